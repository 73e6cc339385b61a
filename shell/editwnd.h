// The map editing window: its procedure (commands, painting, scroll bars, keys and the mouse).
#pragma once
#include "platform/windows.h"
#include <cstdint>

LRESULT VARNPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The scroll bars of the editing window: range 0 .. the highest start position, thumbs at the
// start cells.
void SetEdScrollBars(HWND wnd);
// Highest start position of an axis that shows n cells: 129 - n, never below 0.
int16_t ScrollLimit(int16_t n);

// "Tessellor - " and the level file, with "*" while the map has unsaved changes.
void UpdateMainTitle();
