// Start-up, the main window and the map editing window, and the orderly end.
#pragma once
#include "platform/windows.h"
#include "shell/backup.h"
#include <cstdint>

HWND OpenMainWindow(HINSTANCE instance);
HWND OpenEdWindow(HINSTANCE instance);
LRESULT MAINPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
int16_t Cleanup();

// The one optional argument: a level file whose map list opens once the loop runs (Other Map).
// With no argument or more than one nothing is opened.
void TakeCommandLine(int count, const char *first);

// Centres a window on the desktop, keeping its size. Every dialog calls it when it opens.
int16_t CenterDialog(HWND wnd);

// Waits until the clock, counted in whole seconds, has advanced by seconds; messages keep being
// delivered meanwhile and the processor is not kept busy.
int16_t Delay(int16_t seconds);
