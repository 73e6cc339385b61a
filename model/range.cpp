// The internal clipboard: a block of rows x columns entries, each the source cell number and its
// three plane words, row by row from the block's top-left cell.
#include "model/range.h"

#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"

#include <algorithm>
#include <new>
#include <utility>

int16_t ClipColumns = 0;
int16_t ClipPlanes = CLIP_PLANES_ALL;
// The block's top-left corner when it was copied; left of or above the map for a selection dragged
// past the map's edge.
static int ClipLeft = 0, ClipTop = 0;

namespace {

void SwapValues(CLIPCELL &a, CLIPCELL &b)
{
    std::swap(a.bg, b.bg);
    std::swap(a.fg, b.fg);
    std::swap(a.info, b.info);
}

bool OnClipboard(int k) { return hClipboard[k].cell != CLIP_NOCELL; }

}  // namespace

void FreeClipboard()
{
    delete[] hClipboard;
    hClipboard = nullptr;
    CellsOnClipboard = 0;
    ClipColumns = 0;
}

/* A selection may reach past the map's last row or column (or, dragged with the mouse captured,
 * before its first): those entries keep their place in the block but name no cell (CLIP_NOCELL)
 * and hold zeros, so nothing is read outside the planes and the block keeps its shape. A block of
 * more than CLIP_MAX entries first loses the rows and columns past the map's end, which hold
 * nothing; if it is still too large the copy fails. */
int16_t CopyRange(const RECT *cells)
{
    FreeClipboard();
    if (!cells || !PlanesReady())
        return -1;
    int top = cells->top;
    int left = cells->left;
    int rows = cells->bottom - cells->top;
    int cols = cells->right - cells->left;
    if (rows > 0 && cols > 0 && rows * cols > CLIP_MAX) {
        rows = std::min(rows, TTLCELLS_Y - top);
        cols = std::min(cols, TTLCELLS_X - left);
    }
    if (rows <= 0 || cols <= 0)
        return 0;   // nothing of the map under it: the clipboard stays empty
    if (rows * cols > CLIP_MAX)
        return -1;

    CLIPCELL *block = new (std::nothrow) CLIPCELL[rows * cols]();
    if (!block)
        return -1;
    for (int i = 0; i < rows; i++) {
        for (int j = 0; j < cols; j++) {
            CLIPCELL &e = block[i * cols + j];
            int x = left + j, y = top + i;
            if (!CellOnMap(x, y)) {
                e.cell = CLIP_NOCELL;
                continue;
            }
            int n = CellIndex(x, y);
            e.cell = (uint16_t)n;
            e.bg = hBGPlane[n];
            e.fg = hFGPlane[n];
            e.info = hInfoPlane[n];
        }
    }
    hClipboard = block;
    CellsOnClipboard = (int16_t)(rows * cols);
    ClipColumns = (int16_t)cols;
    ClipPlanes = CLIP_PLANES_ALL;
    ClipLeft = left;
    ClipTop = top;
    NotifyClipboardFilled();   // the command's common ending refreshes the tool bar
    return 0;
}

/* A block from elsewhere names no cell of this map: its entries are numbered in block order, and
 * its corner lies so far off the map that no anchor is taken for it. */
int16_t SetClipboardBlock(int16_t columns, int16_t rows, int16_t planes, const uint16_t *const words[3])
{
    if (columns <= 0 || rows <= 0 || columns > TTLCELLS_X || rows > TTLCELLS_Y || columns * rows > CLIP_MAX)
        return -1;
    const int n = columns * rows;
    CLIPCELL *block = new (std::nothrow) CLIPCELL[n]();
    if (!block)
        return -1;
    for (int k = 0; k < n; k++) {
        block[k].cell = (uint16_t)k;
        block[k].bg = words[0] ? words[0][k] : 0;
        block[k].fg = words[1] ? words[1][k] : 0;
        block[k].info = words[2] ? words[2][k] : 0;
    }
    FreeClipboard();
    hClipboard = block;
    CellsOnClipboard = (int16_t)n;
    ClipColumns = columns;
    ClipPlanes = (int16_t)(planes & CLIP_PLANES_ALL);
    ClipLeft = ClipTop = -4 * TTLCELLS_X;
    NotifyClipboardFilled();
    return 0;
}

int16_t ClearRange()
{
    if (!hClipboard || CellsOnClipboard <= 0)
        return -1;
    for (int k = 0; k < CellsOnClipboard; k++)
        if (OnClipboard(k))
            SetCellContents(hClipboard[k].cell, PLANE_ALL, 0);
    NotifyClipboardFilled();
    return 0;
}

/* The block keeps its shape: cells that would fall past the map's edge are dropped, as the shape
 * tools drop theirs, rather than continuing on the next row. The anchor names a cell; the number of
 * the block's own corner names that corner also when it lies off the map (a flip pastes there). */
int16_t PasteClipboard(int16_t anchor, int16_t all)
{
    if (!hClipboard || CellsOnClipboard <= 0 || ClipColumns <= 0)
        return 0;
    int left = anchor % TTLCELLS_X, top = anchor / TTLCELLS_X;
    if (anchor == CellIndex(ClipLeft, ClipTop)) {
        left = ClipLeft;
        top = ClipTop;
    } else if (anchor < 0) {
        return 0;
    }
    for (int k = 0; k < CellsOnClipboard; k++) {
        if (!OnClipboard(k))
            continue;
        const CLIPCELL &e = hClipboard[k];
        const int column = left + k % ClipColumns, row = top + k / ClipColumns;
        if (!CellOnMap(column, row))
            continue;
        const int target = CellIndex(column, row);
        if ((e.bg != 0 || all == 1) && (ClipPlanes & CLIP_PLANE_BG))
            SetCellContents(target, PLANE_BG1, e.bg);
        if ((e.fg != 0 || all == 1) && (ClipPlanes & CLIP_PLANE_FG))
            SetCellContents(target, PLANE_FG1, e.fg);
        if ((e.info != 0 || all == 1) && (ClipPlanes & CLIP_PLANE_INFO))
            SetCellContents(target, PLANE_INFO, e.info);
    }
    return 0;
}

/* Only the values move; the cell numbers keep their places. The part of a block beyond the map
 * takes no part, so the map part of a selection is mirrored onto itself. */
int16_t FlipRange(int16_t mode)
{
    if (!hClipboard || CellsOnClipboard <= 0 || ClipColumns <= 0)
        return -1;
    const int cols = ClipColumns;
    const int rows = CellsOnClipboard / cols;
    if (mode == 1) {
        for (int i = 0; i < rows; i++) {
            int lo = 0, hi = cols - 1;
            while (lo <= hi && !OnClipboard(i * cols + lo))
                lo++;
            while (hi >= lo && !OnClipboard(i * cols + hi))
                hi--;
            for (; lo < hi; lo++, hi--)
                SwapValues(hClipboard[i * cols + lo], hClipboard[i * cols + hi]);
        }
    } else if (mode == 2) {
        for (int j = 0; j < cols; j++) {
            int lo = 0, hi = rows - 1;
            while (lo <= hi && !OnClipboard(lo * cols + j))
                lo++;
            while (hi >= lo && !OnClipboard(hi * cols + j))
                hi--;
            for (; lo < hi; lo++, hi--)
                SwapValues(hClipboard[lo * cols + j], hClipboard[hi * cols + j]);
        }
    }
    return 0;
}

int16_t GetClipCells(RECT *cells)
{
    if (!hClipboard || CellsOnClipboard <= 0 || ClipColumns <= 0 || !cells)
        return -1;
    *cells = RECT{0, 0, ClipColumns, (int16_t)(CellsOnClipboard / ClipColumns)};
    return 0;
}

int16_t FindTile(int16_t type, int16_t first, uint16_t value)
{
    const uint16_t *plane = PlaneOfType(type);
    if (!plane)
        return -1;
    for (int n = std::max<int>(first, 0); n < PLANE_WORDS; n++)
        if (plane[n] == value)
            return (int16_t)n;
    return -1;
}
