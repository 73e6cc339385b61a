// The range selection rubber band, the paste preview and the end of a selection. Both are drawn
// by inverting a rectangle of the map editing window and removed by inverting it again.
#include "display/rangedraw.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "model/clipcells.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "platform/clipboard.h"
#include "model/range.h"
#include "display/grid.h"
#include "display/handles.h"
#include "resources/menu.h"

static int16_t RangeAnchorX = -1, RangeAnchorY = -1, RangeLastCell = -1, RangeShown = 0;
static RECT RangeShownRect{};

static int16_t ClipLastCell = -1, ClipShown = 0;
static RECT ClipShownRect{};

static void InvertOnEditor(const RECT *rc)
{
    HDC dc = GetDC(EdWnd);
    if (!dc)
        return;
    InvertRect(dc, rc);
    ReleaseDC(EdWnd, dc);
}

static int16_t SnapX(int16_t x) { return x / GRIDSIZE_X * GRIDSIZE_X; }
static int16_t SnapY(int16_t y) { return y / GRIDSIZE_Y * GRIDSIZE_Y; }

/* Moves the selection outline to the pointer during a drag (show 1) and ends it (show 0). The
   whole area is inverted, snapped to whole cells; it is redrawn only when the pointer enters
   another cell. On show 0 the rectangle last shown is written out. */
int16_t DrawRangeRect(int16_t x, int16_t y, RECT *rect, int16_t show)
{
    int16_t cell = GetCell(x, y);
    if (show == 1 && cell == RangeLastCell)
        return 0;
    HideRangeBand();
    if (show == 0) {
        RangeAnchorX = RangeAnchorY = -1;
        if (rect)
            *rect = RangeShownRect;
        RangeLastCell = -1;
        return 0;
    }
    if (RangeAnchorX == -1) {
        RangeAnchorX = SnapX(x);
        RangeAnchorY = SnapY(y);
    }
    int16_t cx = SnapX(x), cy = SnapY(y);
    RECT rc;
    rc.left = cx < RangeAnchorX ? cx : RangeAnchorX;
    rc.right = (cx > RangeAnchorX ? cx : RangeAnchorX) + GRIDSIZE_X;
    rc.top = cy < RangeAnchorY ? cy : RangeAnchorY;
    rc.bottom = (cy > RangeAnchorY ? cy : RangeAnchorY) + GRIDSIZE_Y;
    InvertOnEditor(&rc);
    RangeShown = 1;
    RangeLastCell = cell;
    RangeShownRect = rc;
    if (rect)
        *rect = rc;
    return 0;
}

int16_t HideRangeBand()
{
    if (!RangeShown)
        return 0;
    InvertOnEditor(&RangeShownRect);
    RangeShown = 0;
    RangeLastCell = -1;
    return 0;
}

int16_t ShiftRangeAnchor(int16_t dx, int16_t dy)
{
    if (RangeAnchorX == -1)
        return 0;
    RangeAnchorX += dx;
    RangeAnchorY += dy;
    return 0;
}

int16_t GetClipRect(RECT *rect)
{
    RECT cells;
    if (!rect || GetClipCells(&cells) != 0)
        return -1;
    *rect = CellsToPixels(RECT{STARTCELL_X, STARTCELL_Y, (int16_t)(STARTCELL_X + cells.right), (int16_t)(STARTCELL_Y + cells.bottom)});
    return 0;
}

/* Moves the paste preview (the clipboard block's rectangle placed at the cell) or removes it
   when called without a rectangle or with show 0. */
int16_t ShowClipRect(int16_t cell, RECT *rect, int16_t show)
{
    if (rect && cell == ClipLastCell)
        return 0;
    if (ClipShown) {
        InvertOnEditor(&ClipShownRect);
        ClipShown = 0;
    }
    if (!rect || show == 0) {
        ClipLastCell = -1;
        ClipShownRect = RECT{};
        return 0;
    }
    int16_t row = CellRow(cell);
    int16_t column = CellColumn(cell);
    int16_t dx = (column - STARTCELL_X) * GRIDSIZE_X;
    int16_t dy = (row - STARTCELL_Y) * GRIDSIZE_Y;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    ClipShownRect = *rect;
    InvertOnEditor(rect);
    ClipShown = 1;
    ClipLastCell = cell;
    return 0;
}

/* Ends the selection: its area is repainted (which removes the highlight), the range commands
   are greyed and Paste follows the clipboard, in the menu and on the tool bar. */
int16_t RangeOff()
{
    if (EdWnd && RangeRect.right > RangeRect.left && RangeRect.bottom > RangeRect.top)
        InvalidateRect(EdWnd, &RangeRect, TRUE);
    RangeSelect = 0;
    HMENU menu = GetMenu(MainWnd);
    static const UINT rangeItems[] = {IDM_CUT, IDM_COPY, IDM_FLIP_LR, IDM_FLIP_TB};
    for (UINT id : rangeItems)
        EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, IDM_PASTE, MF_BYCOMMAND | (PasteAvailable() ? MF_ENABLED : MF_GRAYED));
    // The clipboard buttons follow the same state; some callers (Copy, a scroll) refresh nothing.
    if (ToolBarOn)
        UpdateToolBar(MainWnd);
    return 0;
}

bool PasteAvailable()
{
    return CellsOnClipboard > 0 || ClipboardHolds(CELLS_MIME_TYPE) == CLIPBOARD_HOLDS;
}

static RECT MoveFrameShown{};
static bool MoveFrameOn = false;

static void InvertOutline(const RECT &rc)
{
    const int16_t w = 2;
    const RECT sides[] = {{rc.left, rc.top, rc.right, int16_t(rc.top + w)},
                          {rc.left, int16_t(rc.bottom - w), rc.right, rc.bottom},
                          {rc.left, int16_t(rc.top + w), int16_t(rc.left + w), int16_t(rc.bottom - w)},
                          {int16_t(rc.right - w), int16_t(rc.top + w), rc.right, int16_t(rc.bottom - w)}};
    for (const RECT &side : sides)
        InvertOnEditor(&side);
}

void ShowMoveFrame(const RECT *rect)
{
    if (MoveFrameOn)
        InvertOutline(MoveFrameShown);
    MoveFrameOn = rect != nullptr;
    if (rect) {
        MoveFrameShown = *rect;
        InvertOutline(MoveFrameShown);
    }
}
