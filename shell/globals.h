// The shell's part of the global state: window handles, cursors, options and dialog results.
#pragma once
#include "model/notify.h"   // APP_CAPTION, the caption of the message boxes
#include "platform/windows.h"
#include <cstdint>

extern int16_t GResult;        // last dialog's outcome: 0 done, other values cancelled or failed
extern char AboutBMP[16];      // resource name of the About picture

extern HINSTANCE hInst;
extern HWND MainWnd, EdWnd, PalWnd, TBWnd, GXWnd, GYWnd;
extern HWND FileWnd, ModeWnd, XWnd, YWnd, SBTileWnd, TileWnd;

extern HCURSOR hDrawCur, hFillCur, hSqrCur, hPasteCur, hLineCur, hCircleCur;
extern HBRUSH hWinBrush;

extern int16_t SaveOnExit, CheckMap, UseBackup, BackupInterval, MinutesPassed, AutoSaving;
extern int16_t IgnoreNextMove, RangeMoveCount;
