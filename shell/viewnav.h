// Moving the view of the map editing window beyond the scroll bars and arrow keys: page and end
// keys, Escape, the wheel and dragging with the middle button.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// PageUp/PageDown (a screenful up or down, with Shift left or right), Home/End (the first or last
// column) and Escape (leaves paste mode, ends a range selection). Returns false for other keys.
bool NavigationKey(HWND wnd, WPARAM vk);

// WM_MOUSEWHEEL / WM_MOUSEHWHEEL: the wheel scrolls (Shift: sideways), Ctrl+wheel zooms one step
// keeping the cell under the pointer in place.
void WheelTurned(HWND wnd, UINT msg, WPARAM wParam, int16_t x, int16_t y);

// A drag with the middle button moves the map with the pointer in whole cells.
void PanStart(HWND wnd, int16_t x, int16_t y);
// True while a pan runs (the move is then the pan's alone).
bool PanMove(HWND wnd, int16_t x, int16_t y);
void PanEnd();
