// The Overview tool window: the whole map small, in each cell's colours, with the part the map
// editing window shows framed; a click or a drag there moves the view.
#pragma once
#include "platform/windows.h"
#include <cstdint>

extern HWND OverviewWnd;   // null while the overview is closed

// Opens the overview (a tool window of the main window) or closes it again.
void ToggleOverview();
// After every message of the map editing window: cells that changed since the overview last
// drew them are drawn again, and a moved view moves the frame.
void FollowMapInOverview();
LRESULT OVERVIEWPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Pixels a cell takes in the overview (1 or 2, by the screen's size).
int16_t OverviewScale();
