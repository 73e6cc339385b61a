// The timed backup of the map being edited, driven by the main window's one-minute timer.
#pragma once
#include <cstdint>

// Called on every tick of the backup timer.
int16_t BackupTimerTick();
