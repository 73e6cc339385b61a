// The settings store and the recent-file record. Until the store is written these keep the
// defaults the program starts with and the last map in memory only.
#pragma once
#include <cstdint>

int16_t GetSettings();
int16_t SaveSettings();
int16_t Associate();
// Records the most recently opened or saved map (LastFile, LastMap, LastMapNum) and offers it in
// the File menu.
int16_t UpdateLastFile(const char *file, const char *mapName, int16_t mapNum);
