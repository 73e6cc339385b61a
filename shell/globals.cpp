// Definitions of the shell's global state declared in shell/globals.h.
#include "shell/globals.h"

int16_t GResult = 0;
char AboutBMP[16] = "About_BMP";

HCURSOR hDrawCur = nullptr, hFillCur = nullptr, hSqrCur = nullptr, hPasteCur = nullptr, hLineCur = nullptr,
        hCircleCur = nullptr;

int16_t SaveOnExit = 1, CheckMap = 1, UseBackup = 1, BackupInterval = 10, MinutesPassed = 0, AutoSaving = 0;
int16_t IgnoreNextMove = 0, RangeMoveCount = 0;
