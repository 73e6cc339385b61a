// The timed backup. Writing the backup file is not built yet; the timer already ticks into here.
#include "shell/backup.h"

int16_t BackupTimerTick() { return 0; }
