/* The keyboard acts through the window's own mouse messages at the cursor cell's centre, so each
 * tool does exactly what a click does. The gestures that need a held button (a shape, a
 * selection) keep it held from Space until Enter: the cursor's moves in between are drags. */
#include "shell/keyboard.h"
#include "shell/keycursor.h"
#include "display/bars.h"
#include "display/grid.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"

#include <algorithm>

namespace {

HWND Owner = nullptr;   // the editing window the cursor belongs to: a new one starts without it
bool Active = false;
int16_t Column = 0, Row = 0;
UINT Held = 0;   // WM_LBUTTONDOWN or WM_RBUTTONDOWN while a keyboard gesture holds a button

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }
bool DragTool() { return EDIT_MODE == TOOL_EDIT || EDIT_MODE == TOOL_LINE || EDIT_MODE == TOOL_RECT || EDIT_MODE == TOOL_CIRCLE; }

LPARAM CellPoint()
{
    return MAKELPARAM((Column - STARTCELL_X) * GRIDSIZE_X + GRIDSIZE_X / 2, (Row - STARTCELL_Y) * GRIDSIZE_Y + GRIDSIZE_Y / 2);
}

WPARAM HeldFlags()
{
    if (Held == WM_LBUTTONDOWN)
        return MK_LBUTTON;
    return Held == WM_RBUTTONDOWN ? WPARAM(MK_RBUTTON) : 0;
}

RECT CursorRect()
{
    RECT rc = CellRect(Column, Row);
    InflateRect(&rc, 1, 1);
    return rc;
}

// The view keeps the cursor's cell whole on the screen.
void FollowCursor(HWND wnd)
{
    int16_t whole = std::max<int16_t>(1, int16_t(NUMCELLS_X - 1)), wholeRows = std::max<int16_t>(1, int16_t(NUMCELLS_Y - 1));
    if (Column < STARTCELL_X || Column >= STARTCELL_X + whole)
        SendMessage(wnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, std::max(0, Column < STARTCELL_X ? Column : Column - whole + 1)), 0);
    if (Row < STARTCELL_Y || Row >= STARTCELL_Y + wholeRows)
        SendMessage(wnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, std::max(0, Row < STARTCELL_Y ? Row : Row - wholeRows + 1)), 0);
}

void ShowCursor(HWND wnd)
{
    HDC dc = GetDC(wnd);
    DrawKeyboardCursor(dc);
    ReleaseDC(wnd, dc);
    if (StatusBarOn)
        UpdateStatusBar(int16_t(CellIndex(Column, Row)), 2);
}

// The cursor starts at the cell under the mouse, or else at the view's top-left cell.
void Place()
{
    if (Active)
        return;
    Active = true;
    bool inView = CurCellNum >= 0 && CellColumn(CurCellNum) >= STARTCELL_X && CellRow(CurCellNum) >= STARTCELL_Y &&
                  CellColumn(CurCellNum) < STARTCELL_X + NUMCELLS_X && CellRow(CurCellNum) < STARTCELL_Y + NUMCELLS_Y;
    Column = inView ? CellColumn(CurCellNum) : STARTCELL_X;
    Row = inView ? CellRow(CurCellNum) : STARTCELL_Y;
}

void MoveCursor(HWND wnd, int dx, int dy)
{
    bool first = !Active;
    Place();
    if (!first) {
        RECT old = CursorRect();
        InvalidateRect(wnd, &old, TRUE);
        Column = int16_t(std::clamp(Column + dx, 0, 127));
        Row = int16_t(std::clamp(Row + dy, 0, 127));
    }
    FollowCursor(wnd);
    UpdateWindow(wnd);
    if (Held)
        SendMessage(wnd, WM_MOUSEMOVE, HeldFlags(), CellPoint());
    ShowCursor(wnd);
}

void EndGesture(HWND wnd)
{
    UINT up = Held == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP;
    Held = 0;
    SendMessage(wnd, up, 0, CellPoint());
    UpdateWindow(wnd);
    ShowCursor(wnd);
}

// Space: a click of the current tool, or the first corner of a drag that Enter ends.
void Click(HWND wnd, bool right)
{
    Place();
    FollowCursor(wnd);
    if (Held) {
        EndGesture(wnd);
        return;
    }
    UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    WPARAM flags = right ? WPARAM(MK_RBUTTON) : WPARAM(MK_LBUTTON);
    SendMessage(wnd, WM_MOUSEMOVE, 0, CellPoint());
    if (DragTool() && !(right && EDIT_MODE == TOOL_EDIT)) {
        Held = down;
        SendMessage(wnd, down, flags, CellPoint());
        // A rubber band shows from the first move; the cursor's cell is the band's first cell.
        SendMessage(wnd, WM_MOUSEMOVE, flags, CellPoint());
    } else {
        SendMessage(wnd, down, flags, CellPoint());
        SendMessage(wnd, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, CellPoint());
    }
    UpdateWindow(wnd);
    ShowCursor(wnd);
}

} // namespace

bool GetKeyboardCursorCell(int16_t *column, int16_t *row)
{
    if (!Active || Owner != EdWnd)
        return false;
    if (column)
        *column = Column;
    if (row)
        *row = Row;
    return true;
}

bool KeyboardButtonHeld() { return Held != 0 && Owner == EdWnd; }

bool KeyboardCursorKey(HWND wnd, WPARAM vk)
{
    if (wnd != Owner) {
        Owner = wnd;
        Active = false;
        Held = 0;
    }
    if (KeyDown(VK_MENU)) {
        switch (vk) {
        case VK_LEFT: MoveCursor(wnd, -1, 0); return true;
        case VK_RIGHT: MoveCursor(wnd, 1, 0); return true;
        case VK_UP: MoveCursor(wnd, 0, -1); return true;
        case VK_DOWN: MoveCursor(wnd, 0, 1); return true;
        }
        return false;
    }
    if (vk == VK_SPACE) {
        Click(wnd, KeyDown(VK_SHIFT));
        return true;
    }
    if (vk == VK_RETURN && Held) {
        EndGesture(wnd);
        return true;
    }
    return false;
}

void DrawKeyboardCursor(HDC dc)
{
    if (!Active || Owner != EdWnd || !dc)
        return;
    RECT rc = CursorRect();
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    FrameRect(dc, &rc, yellow);
    InflateRect(&rc, -1, -1);
    FrameRect(dc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
    InflateRect(&rc, -1, -1);
    FrameRect(dc, &rc, yellow);
    DeleteObject(HGDIOBJ(yellow));
}

int16_t HereCell()
{
    int16_t column, row;
    if (GetKeyboardCursorCell(&column, &row)) return int16_t(CellIndex(column, row));
    return CurCellNum >= 0 && CurCellNum < PLANE_WORDS ? CurCellNum : int16_t(-1);
}
