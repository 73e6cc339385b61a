// The shell's part of the global state: cursors, options and dialog results (the window
// handles are display/handles.h's).
#pragma once
#include "display/handles.h"
#include "model/notify.h"   // APP_CAPTION, the caption of the message boxes
#include "platform/windows.h"
#include <cstdint>

extern int16_t GResult;        // last dialog's outcome: 0 done, other values cancelled or failed
extern char AboutBMP[16];      // resource name of the About picture

extern HCURSOR hDrawCur, hFillCur, hSqrCur, hPasteCur, hLineCur, hCircleCur;

extern int16_t SaveOnExit, CheckMap, UseBackup, BackupInterval, MinutesPassed, AutoSaving;
extern int16_t IgnoreNextMove, RangeMoveCount;
