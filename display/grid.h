// Grid geometry of the map editing window: cell pitch, cell-to-pixel conversion, grid lines,
// the one-cell scroll and the zoom levels.
#pragma once
#include "platform/windows.h"
#include <cstdint>

constexpr int16_t MIN_ZOOM = 8;
constexpr int16_t MAX_ZOOM = 64;

int16_t CalculateGrid(HWND wnd);
int16_t GetCellLocation(int16_t cell, int16_t axis);
int16_t CLOC_X(int16_t cell);
int16_t CLOC_Y(int16_t cell);
int16_t DisplayGrid(HWND wnd, const RECT *rect);
int16_t ScrollMap(int16_t direction, int16_t count);

// Cell index under a point of the map editing window, or -1 beyond the map.
int16_t GetCell(int16_t x, int16_t y);
// The cells under a window rectangle of whole cells in the current view (columns left..right-1,
// rows top..bottom-1), and the window rectangle of such cells.
RECT PixelsToCells(const RECT &pixels);
RECT CellsToPixels(const RECT &cells);

// Window rectangle of one cell's pitch square (picture plus its grid line) in the current view.
RECT CellRect(int16_t column, int16_t row);

// Puts the check mark of the zoom group on one item of the main window's menu.
void CheckZoomItem(int16_t command);

// Sets both cell sizes and runs the common zoom tail: CalculateGrid, RangeOff, full repaint.
int16_t ApplyZoom(int16_t size);

// Centres the view on a cell; with clamp 1 the starts are kept within 0 .. 128 - NUMCELLS.
int16_t CenterOnCell(int16_t cell, int16_t clamp);

// Zoom to 40 pixels centred on the cell (the Z-click), checking "&Custom...".
int16_t ZoomAtCell(int16_t cell);
