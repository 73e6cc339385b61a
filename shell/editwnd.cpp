// The map editing window's procedure: commands go to the command table; painting, resizing,
// the arrow keys and the scroll bars are handled here, every mouse gesture by the current tool's
// entry of the tool table (shell/tools/).
#include "shell/editwnd.h"
#include "display/bars.h"
#include "display/cells.h"
#include "display/cellflash.h"
#include "display/grid.h"
#include "display/mapview.h"
#include "display/dimplanes.h"
#include "display/overview.h"
#include "display/palette.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/undo.h"
#include "shell/cellinfo_dlg.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/preview.h"
#include "shell/history_dlg.h"
#include "shell/keyboard.h"
#include "shell/selmove.h"
#include "shell/viewnav.h"
#include "shell/tools/pickups.h"
#include "shell/tools/tool.h"

#include <cstdio>

int16_t ScrollLimit(int16_t n)
{
    int16_t max = MAP_SIDE + 1 - n;
    return max < 0 ? 0 : max;
}

// One scroll bar of the window: its range follows the cells in view, its thumb the first one,
// and the thumb's length the share of the map in view.
static void SetEdScrollBar(HWND wnd, int bar, int16_t n, int16_t start)
{
    SetScrollRange(wnd, bar, 0, ScrollLimit(n), FALSE);
    SetScrollPage(wnd, bar, n, FALSE);
    SetScrollPos(wnd, bar, start, TRUE);
}

void SetEdScrollBars(HWND wnd)
{
    SetEdScrollBar(wnd, SB_VERT, NUMCELLS_Y, STARTCELL_Y);
    SetEdScrollBar(wnd, SB_HORZ, NUMCELLS_X, STARTCELL_X);
}

// ---- painting -------------------------------------------------------------------------------

void UpdateMainTitle()
{
    char title[PATH_ROOM + 64];
    snprintf(title, sizeof title, "%s - %s%s", APP_CAPTION, Map_File, DocModified == 1 ? "*" : "");
    SetWindowText(MainWnd, title);
}

static void Paint(HWND wnd)
{
    SetEdScrollBars(wnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    CalculateGrid(wnd);
    ShowMap(dc, &ps.rcPaint);
    DrawKeyboardCursor(dc);
    DrawPreviewArrow(dc);
    DrawCellFlash(dc);
    EndPaint(wnd, &ps);

    UpdateMainTitle();
    if (GridBarsOn)
        UpdateGridBars();
}

// ---- scroll bars and keys ------------------------------------------------------------------

/* One scroll request for one axis. Returns true when the view moved by more than the single
   step that ScrollMap already drew (or did not move as a single step). */
static bool ScrollAxis(int16_t &start, int16_t n, int request, int thumb, int16_t backDir, int16_t fwdDir)
{
    int16_t max = ScrollLimit(n);
    switch (request) {
    case SB_LINEUP:
        if (start > 0) {
            start--;
            ScrollMap(backDir, 1);
        }
        return false;
    case SB_LINEDOWN:
        if (start < max) {
            start++;
            ScrollMap(fwdDir, 1);
            return false;
        }
        // Back from beyond the end (a page may pass it): the view jumps, so all of it is drawn.
        if (start > max) {
            start = max;
            return true;
        }
        return false;
    case SB_PAGEUP:
        start = start > n - 2 ? start - (n - 1) : 0;
        return true;
    case SB_PAGEDOWN:
        // A page may pass the last start position; the next step brings the view back.
        start = start < max ? start + (n - 1) : max;
        return true;
    case SB_THUMBPOSITION:
        start = thumb > max ? max : static_cast<int16_t>(thumb);
        return true;
    case SB_TOP:
        start = 0;
        return true;
    case SB_BOTTOM:
        start = max;
        return true;
    }
    return true;
}

static void Scroll(HWND wnd, int bar, WPARAM wParam)
{
    ShowClipRect(0, nullptr, 0);
    int request = LOWORD(wParam);
    if (request == SB_THUMBTRACK || request == SB_ENDSCROLL)
        return;
    // The selection band is placed in window pixels: it leaves the screen before the view moves
    // and is drawn again, from the same cell, by the next move of the drag.
    HideRangeBand();
    bool horizontal = bar == SB_HORZ;
    int16_t &start = horizontal ? STARTCELL_X : STARTCELL_Y;
    int16_t n = horizontal ? NUMCELLS_X : NUMCELLS_Y;
    int16_t before = start;
    bool whole = horizontal ? ScrollAxis(start, n, request, HIWORD(wParam), 2, 1)
                            : ScrollAxis(start, n, request, HIWORD(wParam), 4, 3);
    if (horizontal)
        ShiftRangeAnchor(static_cast<int16_t>((before - start) * GRIDSIZE_X), 0);
    else
        ShiftRangeAnchor(0, static_cast<int16_t>((before - start) * GRIDSIZE_Y));
    SetEdScrollBar(wnd, bar, n, start);
    if (whole || RangeSelect) {
        RangeOff();
        InvalidateRect(wnd, nullptr, TRUE);
    }
}

static void Key(HWND wnd, WPARAM vk)
{
    if (KeyboardCursorKey(wnd, vk))
        return;
    if (vk == VK_ESCAPE && SelectionMoving()) {
        CancelSelectionMove();
        return;
    }
    if (NavigationKey(wnd, vk))
        return;
    switch (vk) {
    case VK_LEFT: PostMessage(wnd, WM_HSCROLL, SB_LINELEFT, 0); break;
    case VK_RIGHT: PostMessage(wnd, WM_HSCROLL, SB_LINERIGHT, 0); break;
    case VK_UP: PostMessage(wnd, WM_VSCROLL, SB_LINEUP, 0); break;
    case VK_DOWN: PostMessage(wnd, WM_VSCROLL, SB_LINEDOWN, 0); break;
    }
}

// ---- the mouse -----------------------------------------------------------------------------

static void MouseMove(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    if (PanMove(wnd, x, y))
        return;
    CurCellNum = GetCell(x, y);
    const TOOLDEF *tool = CurrentTool();
    SetCursor(tool->cursor ? *tool->cursor : LoadCursor(nullptr, IDC_ARROW));
    if (tool->hover)
        tool->hover(CurCellNum);
    ShowTileCaption();
    if (keys & MK_SHIFT) {
        LoseStrokes(LEFT);
        LoseStrokes(RIGHT);
        return;
    }
    if (IgnoreNextMove == 1) {
        IgnoreNextMove = 0;
        return;
    }
    if (StatusBarOn)
        UpdateStatusBar(CurCellNum, 2);

    int16_t cell = CurCellNum;
    if (cell == -1) {
        LoseStrokes(LEFT);
        LoseStrokes(RIGHT);
    }
    if (keys & MK_LBUTTON) {
        if (cell == -1) {
            DUP_COUNT = 0;
            return;
        }
        if (PickUpAtMove(cell))
            return;
        if (tool->move)
            tool->move(wnd, LEFT, keys, x, y, cell);
        DUP_COUNT = 0;
    }
    if (keys & MK_RBUTTON) {
        if (cell == -1) {
            DUP_COUNT = 0;
            return;
        }
        if (tool->move)
            tool->move(wnd, RIGHT, keys, x, y, cell);
    }
}

// A press of either button begins a gesture of the current tool (a left one may be a letter's
// pick-up instead); Shift with the left button does nothing.
static void ButtonDown(HWND wnd, int button, WPARAM keys, int16_t x, int16_t y)
{
    // The right button cancels a selection being moved, whatever it would do else.
    if (button == RIGHT && SelectionMoving()) {
        CancelSelectionMove();
        return;
    }
    BeginGestures(button);
    if (button == LEFT && (keys & MK_SHIFT))
        return;
    UpdateUndo();
    CurCellNum = GetCell(x, y);
    int16_t cell = CurCellNum;
    if (button == LEFT && cell != -1 && PickUpAtPress(cell))
        return;
    const TOOLDEF *tool = CurrentTool();
    if (tool->press)
        tool->press(wnd, button, keys, cell);
    DUP_COUNT = 0;
}

static void ButtonUp(HWND wnd, int button, WPARAM keys, int16_t x, int16_t y)
{
    ReleaseCapture();
    const TOOLDEF *tool = CurrentTool();
    if (button == LEFT && ((keys & MK_SHIFT) || GetKeyState('Z') < 0)) {
        if (tool->cancel)
            tool->cancel(LEFT, GetCell(x, y));
    } else {
        if (button == LEFT)
            CurCellNum = GetCell(x, y);
        if (tool->release)
            tool->release(wnd, button, keys, x, y);
    }
    BeginGestures(button);
}

// Shift + double click opens the cell attributes of the cell; a plain double click does nothing.
static void DoubleClick(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    int16_t cell = GetCell(x, y);
    if ((keys & MK_SHIFT) && cell != -1) {
        RunCellAttributes(cell);
        if (GResult == 0)
            MarkMapModified();
        UpdateMainTitle();
        InvalidateRect(wnd, nullptr, TRUE);
    }
    DUP_COUNT = 0;
}

static LRESULT EditMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int16_t x = static_cast<int16_t>(GET_X_LPARAM(lParam));
    int16_t y = static_cast<int16_t>(GET_Y_LPARAM(lParam));
    switch (msg) {
    case WM_COMMAND:
        RunCommand(wnd, LOWORD(wParam));
        return 0;
    case WM_PAINT:
        Paint(wnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;   // the paint covers its whole region, the part beyond the map included
    case WM_SIZE:
        CalculateGrid(wnd);
        SetEdScrollBars(wnd);
        return 0;
    case WM_DESTROY:
        EndCellFlash();
        PostQuitMessage(static_cast<int>(wParam));
        return 0;
    case WM_NCMOUSEMOVE:
        ShowClipRect(0, nullptr, 0);
        return 0;
    case WM_KEYDOWN:
        Key(wnd, wParam);
        return 0;
    case WM_HSCROLL:
        Scroll(wnd, SB_HORZ, wParam);
        return 0;
    case WM_VSCROLL:
        Scroll(wnd, SB_VERT, wParam);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(wnd, wParam, x, y);
        return 0;
    case WM_LBUTTONDOWN:
        ButtonDown(wnd, LEFT, wParam, x, y);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(wnd, LEFT, wParam, x, y);
        return 0;
    case WM_RBUTTONDOWN:
        ButtonDown(wnd, RIGHT, wParam, x, y);
        return 0;
    case WM_RBUTTONUP:
        ButtonUp(wnd, RIGHT, wParam, x, y);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        WheelTurned(wnd, msg, wParam, x, y);
        return 1;
    case WM_MBUTTONDOWN:
        PanStart(wnd, x, y);
        return 0;
    case WM_MBUTTONUP:
        PanEnd();
        return 0;
    case WM_LBUTTONDBLCLK:
        DoubleClick(wnd, wParam, x, y);
        return 0;
    case WM_TIMER:
        if (CellFlashTimer(wnd, wParam))
            return 0;
        break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// Every message runs in one frame: whatever it changed on the map becomes one history entry.
LRESULT VARNPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const char *name = ChangeNameBefore(msg, wParam);
    LRESULT result = EditMessage(wnd, msg, wParam, lParam);
    NoteEditMessage(msg, wParam, name);
    FollowMapInOverview();
    FollowHighlightedPlane();
    return result;
}
