/* The moved block is written into the planes while it is dragged, so it shows as it will land,
 * over what lies under it; every step first puts back the cells of the step before from the
 * undo snapshot the press took. Cells are written word by word, as undo writes them: a move
 * carries cells as they are, with none of the armed duplicate, link or height edits. The history
 * notes the change once, at the release, because a button is held until then. */
#include "shell/selmove.h"
#include "display/grid.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "shell/editwnd.h"
#include "shell/globals.h"
#include "shell/history_dlg.h"
#include "model/document.h"

#include <algorithm>

namespace {

struct Move {
    bool active = false;
    bool copy = false;
    int left = 0, top = 0, columns = 0, rows = 0;   // the selection, in cells of the map
    int grabX = 0, grabY = 0;                       // the pressed cell within it
    int atX = 0, atY = 0;                           // the block's top-left now
};
Move M;

uint16_t *Plane(int p) { return p == 0 ? hBGPlane : p == 1 ? hFGPlane : hInfoPlane; }
const uint16_t *Before(int p) { return p == 0 ? hUndo1 : p == 1 ? hUndo2 : hUndo3; }

RECT BlockPixels(int left, int top)
{
    return CellsToPixels(RECT{int16_t(left), int16_t(top), int16_t(left + M.columns), int16_t(top + M.rows)});
}

// The map as the move shows it with the block's top-left at (x, y): the cells it leaves behind
// emptied as Cut empties them, then the block over what lies there. Cells past the edge drop.
void Place(int x, int y)
{
    for (int r = 0; r < M.rows; r++)
        for (int c = 0; c < M.columns; c++) {
            int from = CellIndex(M.left + c, M.top + r);
            if (!M.copy)
                for (int p = 0; p < 3; p++)
                    Plane(p)[from] = 0;
        }
    for (int r = 0; r < M.rows; r++)
        for (int c = 0; c < M.columns; c++) {
            if (!CellOnMap(x + c, y + r))
                continue;
            int from = CellIndex(M.left + c, M.top + r), to = CellIndex(x + c, y + r);
            for (int p = 0; p < 3; p++)
                Plane(p)[to] = Before(p)[from];
        }
}

// Puts back, from the snapshot, every cell the block at (x, y) and the emptied selection touched.
void Restore(int x, int y)
{
    for (int r = 0; r < M.rows; r++)
        for (int c = 0; c < M.columns; c++) {
            int from = CellIndex(M.left + c, M.top + r);
            for (int p = 0; p < 3; p++)
                Plane(p)[from] = Before(p)[from];
            if (!CellOnMap(x + c, y + r))
                continue;
            int to = CellIndex(x + c, y + r);
            for (int p = 0; p < 3; p++)
                Plane(p)[to] = Before(p)[to];
        }
}

void Repaint(int x, int y)
{
    RECT a = BlockPixels(M.left, M.top), b = BlockPixels(x, y), both;
    UnionRect(&both, &a, &b);
    InvalidateRect(EdWnd, &both, TRUE);
}

// The frame round the block where it is now (show 0 takes it away).
void Frame(bool show)
{
    if (!show) {
        ShowMoveFrame(nullptr);
        return;
    }
    UpdateWindow(EdWnd);   // the frame is inverted over the cells as they now look
    RECT rc = BlockPixels(M.atX, M.atY);
    ShowMoveFrame(&rc);
}

} // namespace

bool SelectionMoving() { return M.active; }

bool StartSelectionMove(HWND wnd, int16_t cell)
{
    if (!RangeSelect || M.active || cell < 0 || !UndoActive || !hUndo1)
        return false;
    int left = RangeCells.left, top = RangeCells.top, right = RangeCells.right, bottom = RangeCells.bottom;
    // Only the part of a selection on the map moves.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min<int>(right, TTLCELLS_X);
    bottom = std::min<int>(bottom, TTLCELLS_Y);
    int column = CellColumn(cell), row = CellRow(cell);
    if (column < left || column >= right || row < top || row >= bottom)
        return false;
    M = Move{};
    M.active = true;
    M.copy = GetKeyState(VK_MENU) < 0;
    M.left = M.atX = left;
    M.top = M.atY = top;
    M.columns = right - left;
    M.rows = bottom - top;
    M.grabX = column - left;
    M.grabY = row - top;
    NameGesture(M.copy ? "Copy" : "Move");
    RangeOff();
    SetCapture(wnd);
    Place(M.atX, M.atY);
    Repaint(M.atX, M.atY);
    Frame(true);
    return true;
}

void FollowSelectionMove(int16_t cell)
{
    if (!M.active || cell < 0)
        return;
    int x = CellColumn(cell) - M.grabX, y = CellRow(cell) - M.grabY;
    if (x == M.atX && y == M.atY)
        return;
    Frame(false);
    Restore(M.atX, M.atY);
    Repaint(M.atX, M.atY);
    M.atX = x;
    M.atY = y;
    Place(x, y);
    Repaint(x, y);
    Frame(true);
}

void DropSelectionMove()
{
    if (!M.active)
        return;
    Frame(false);
    M.active = false;
    ReleaseCapture();
    for (int p = 0; p < 3; p++)
        if (std::mismatch(Plane(p), Plane(p) + PLANE_WORDS, Before(p)).first != Plane(p) + PLANE_WORDS) {
            MarkMapModified();
            break;
        }
}

void CancelSelectionMove()
{
    if (!M.active)
        return;
    Frame(false);
    Restore(M.atX, M.atY);
    Repaint(M.atX, M.atY);
    M.active = false;
    ReleaseCapture();
}
