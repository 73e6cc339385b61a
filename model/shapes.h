// The tools that change many cells at once: line, rectangle, circle and flood fill, and the cells
// their rubber-band outlines cover (the outlines themselves are drawn by display/outline.cpp).
#pragma once
#include "platform/wintypes.h"
#include <cstdint>
#include <vector>

// The draw functions write through SetCellContents, so duplicate runs, link targets and automatic
// heights apply. The line, rectangle and circle suspend the height incrementers while they draw
// and advance them once per shape. Cells that fall off the map are dropped, never wrapped onto the
// neighbouring row. All return 0, or -1 on failure.
int16_t DrawLine(int16_t start, int16_t end, int16_t type, uint16_t value);
// cells: columns left..right-1, rows top..bottom-1 (SquareCells).
int16_t DrawSquare(const RECT *cells, int16_t type, uint16_t value);
int16_t DrawCircle(int16_t centre, int16_t radius, int16_t type, uint16_t value);
// Flood fill from a cell, 4-connected on cell numbers (so a region continues across the left and
// right edges). Returns -1 with nothing changed when its work space cannot be had.
int16_t FillMapEx(int16_t start, int16_t type, uint16_t value);

// Outline geometry: the map cells (column, row) an outline inverts, each exactly once, in no
// particular order. A cell may lie off the map (column or row -1 after a release beyond the map);
// the caller inverts only what is visible.
std::vector<POINT> LineOutline(int16_t start, int16_t end);
std::vector<POINT> SquareOutline(int16_t anchor, int16_t cell);
std::vector<POINT> CircleOutline(int16_t centre, int16_t radius);

// Radius of a circle dragged from centre to cell: the larger of the column and row distances,
// cut so that the circle stays on the map.
int16_t CircleRadius(int16_t centre, int16_t cell);
// The cells of the rectangle with corners anchor and cell (right and bottom exclusive).
RECT SquareCells(int16_t anchor, int16_t cell);
