// The windows of the editor and what their classes share, read by the drawing code and set as
// the windows are made (shell/winmain.cpp).
#pragma once
#include "platform/windows.h"

extern HINSTANCE hInst;
extern HWND MainWnd, EdWnd, PalWnd, TBWnd, GXWnd, GYWnd;
extern HWND FileWnd, ModeWnd, XWnd, YWnd, SBTileWnd, TileWnd;
extern HBRUSH hWinBrush;
