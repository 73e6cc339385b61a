// The map window's picture kept composed at the current zoom, grid lines included, so a repaint is
// copies and a changed cell is drawn once.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// Paints rect of the map window into dc: the cells that changed since they were last composed
// are drawn again, the rest copied; the window beyond the map is black.
void ShowMap(HDC dc, const RECT *rect);

// Shows one cell after a change; a repeated call for the same unchanged cell does nothing.
void ShowCell(HDC dc, int16_t cell);

// Forgets every composed picture (the next paint composes again) and frees their memory.
void FreeMapView();
