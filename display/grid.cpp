// Grid geometry of the map editing window: pitch, cell positions, grid lines, one-cell scrolls
// and zoom changes.
#include "display/grid.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "model/editstate.h"
#include "display/handles.h"
#include "resources/menu.h"
#include "model/planes.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

int16_t CalculateGrid(HWND wnd)
{
    RECT rc{};
    GetClientRect(wnd, &rc);
    GRIDSIZE_X = GridState == 1 ? CELLSIZE_X + 1 : CELLSIZE_X;
    GRIDSIZE_Y = GridState == 1 ? CELLSIZE_Y + 1 : CELLSIZE_Y;
    NUMCELLS_X = (rc.right - rc.left) / GRIDSIZE_X + 1;
    NUMCELLS_Y = (rc.bottom - rc.top) / GRIDSIZE_Y + 1;
    return 0;
}

int16_t GetCellLocation(int16_t cell, int16_t axis)
{
    int16_t row = CellRow(cell);
    int16_t column = CellColumn(cell);
    if (row < 0) row = 0;
    if (row > TTLCELLS_Y - 1) row = TTLCELLS_Y - 1;
    if (column < 0) column = 0;
    if (column > TTLCELLS_X - 1) column = TTLCELLS_X - 1;
    if (axis == 1)
        return column * GRIDSIZE_X;
    return row * GRIDSIZE_Y;
}

int16_t CLOC_X(int16_t cell) { return GetCellLocation(cell, 1); }
int16_t CLOC_Y(int16_t cell) { return GetCellLocation(cell, 2); }

RECT CellRect(int16_t column, int16_t row)
{
    RECT rc;
    rc.left = (column - STARTCELL_X) * GRIDSIZE_X;
    rc.top = (row - STARTCELL_Y) * GRIDSIZE_Y;
    rc.right = rc.left + GRIDSIZE_X;
    rc.bottom = rc.top + GRIDSIZE_Y;
    return rc;
}

/* Draws the grid lines inside rect. Lines stop at the far edges of column and row 127, so the
   window beyond the map stays black. */
int16_t DisplayGrid(HWND wnd, const RECT *rect)
{
    CalculateGrid(wnd);
    HDC dc = GetDC(wnd);
    if (!dc)
        return -1;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, (HGDIOBJ)pen);

    int16_t columns = NUMCELLS_X, xEnd = rect->right;
    if (STARTCELL_X + NUMCELLS_X >= TTLCELLS_X) {
        columns = TTLCELLS_X - STARTCELL_X;
        xEnd = (TTLCELLS_X - STARTCELL_X) * GRIDSIZE_X;
    }
    int16_t rows = NUMCELLS_Y, yEnd = rect->bottom;
    if (STARTCELL_Y + NUMCELLS_Y >= TTLCELLS_Y) {
        rows = TTLCELLS_Y - STARTCELL_Y;
        yEnd = (TTLCELLS_Y - STARTCELL_Y) * GRIDSIZE_Y;
    }
    for (int16_t i = 0; i <= columns; i++) {
        int16_t x = i * GRIDSIZE_X - 1;
        if (rect->left <= x && x <= rect->right) {
            MoveTo(dc, x, rect->top);
            LineTo(dc, x, yEnd);
        }
    }
    for (int16_t i = 0; i <= rows; i++) {
        int16_t y = i * GRIDSIZE_Y - 1;
        if (rect->top <= y && y <= rect->bottom) {
            MoveTo(dc, rect->left, y);
            LineTo(dc, xEnd, y);
        }
    }
    SelectObject(dc, oldPen);
    DeleteObject((HGDIOBJ)pen);
    ReleaseDC(wnd, dc);
    return 0;
}

/* Moves the window contents by whole cells after the start position changed; the platform
   invalidates only the uncovered strip, which the next paint draws. */
int16_t ScrollMap(int16_t direction, int16_t count)
{
    int dx = 0, dy = 0;
    switch (direction) {
    case 1: dx = -count * GRIDSIZE_X; break;
    case 2: dx = count * GRIDSIZE_X; break;
    case 3: dy = -count * GRIDSIZE_Y; break;
    case 4: dy = count * GRIDSIZE_Y; break;
    default: return 0;
    }
    ScrollWindow(EdWnd, dx, dy, nullptr, nullptr);
    return 0;
}

void CheckZoomItem(int16_t command)
{
    HMENU menu = GetMenu(MainWnd);
    static const int16_t items[] = {IDM_ZOOM_TINY, IDM_ZOOM_SMALL, IDM_ZOOM_MEDIUM, IDM_ZOOM_LARGE,
                                    IDM_ZOOM_CUSTOM};
    for (int16_t id : items)
        CheckMenuItem(menu, id, MF_BYCOMMAND | (id == command ? MF_CHECKED : MF_UNCHECKED));
}

int16_t ApplyZoom(int16_t size)
{
    CELLSIZE_X = CELLSIZE_Y = size;
    CalculateGrid(EdWnd);
    RangeOff();
    InvalidateRect(EdWnd, nullptr, TRUE);
    return 0;
}

int16_t CenterOnCell(int16_t cell, int16_t clamp)
{
    int16_t row = CellRow(cell);
    int16_t column = CellColumn(cell);
    STARTCELL_X = column - (NUMCELLS_X - 1) / 2;
    STARTCELL_Y = row - (NUMCELLS_Y - 1) / 2;
    if (clamp) {
        if (STARTCELL_X > TTLCELLS_X - NUMCELLS_X) STARTCELL_X = TTLCELLS_X - NUMCELLS_X;
        if (STARTCELL_Y > TTLCELLS_Y - NUMCELLS_Y) STARTCELL_Y = TTLCELLS_Y - NUMCELLS_Y;
        if (STARTCELL_X < 0) STARTCELL_X = 0;
        if (STARTCELL_Y < 0) STARTCELL_Y = 0;
    }
    InvalidateRect(EdWnd, nullptr, TRUE);
    return 0;
}

int16_t ZoomAtCell(int16_t cell)
{
    CELLSIZE_X = CELLSIZE_Y = 40;
    CheckZoomItem(IDM_ZOOM_CUSTOM);
    CalculateGrid(EdWnd);
    return CenterOnCell(cell, 1);
}

/* Rounds toward minus infinity, so that a point left of or above the window (the mouse is
 * captured while dragging) lies in the column or row before the first visible one: beyond the
 * map that is -1 and never a cell of the neighbouring row. */
int16_t GetCell(int16_t x, int16_t y)
{
    if (GRIDSIZE_X <= 0 || GRIDSIZE_Y <= 0) return -1;
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int column = floorDiv(x, GRIDSIZE_X) + STARTCELL_X;
    int row = floorDiv(y, GRIDSIZE_Y) + STARTCELL_Y;
    if (column < 0 || column >= TTLCELLS_X || row < 0 || row >= TTLCELLS_Y) return -1;
    return int16_t(CellIndex(column, row));
}

RECT PixelsToCells(const RECT &pixels)
{
    if (GRIDSIZE_X <= 0 || GRIDSIZE_Y <= 0)
        return RECT{0, 0, 0, 0};
    RECT cells;
    cells.left = (int16_t)(pixels.left / GRIDSIZE_X + STARTCELL_X);
    cells.top = (int16_t)(pixels.top / GRIDSIZE_Y + STARTCELL_Y);
    cells.right = (int16_t)(cells.left + (pixels.right - pixels.left) / GRIDSIZE_X);
    cells.bottom = (int16_t)(cells.top + (pixels.bottom - pixels.top) / GRIDSIZE_Y);
    return cells;
}

RECT CellsToPixels(const RECT &cells)
{
    return RECT{(int16_t)((cells.left - STARTCELL_X) * GRIDSIZE_X), (int16_t)((cells.top - STARTCELL_Y) * GRIDSIZE_Y),
                (int16_t)((cells.right - STARTCELL_X) * GRIDSIZE_X), (int16_t)((cells.bottom - STARTCELL_Y) * GRIDSIZE_Y)};
}
