// The map editing window's procedure: commands go to the command table; painting, resizing,
// the arrow keys, the scroll bars and every mouse gesture of every tool are handled here.
#include "shell/editwnd.h"
#include "display/bars.h"
#include "display/cells.h"
#include "display/cellflash.h"
#include "display/grid.h"
#include "display/mapview.h"
#include "display/dimplanes.h"
#include "display/outline.h"
#include "display/overview.h"
#include "display/palette.h"
#include "display/rangedraw.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "model/shapes.h"
#include "model/tiles.h"
#include "model/undo.h"
#include "resources/menu.h"
#include "shell/cellinfo_dlg.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/preview.h"
#include "model/cellattr.h"
#include "shell/history_dlg.h"
#include "shell/keyboard.h"
#include "shell/selmove.h"
#include "shell/viewnav.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

enum { LEFT, RIGHT };

/* A shape gesture (line, rectangle, circle) of one button: from a press that starts it to the
   release. The release draws the rubber band the user saw or, when no band was ever shown, the
   one cell pressed; a release without such a press draws nothing. */
struct ShapeGesture {
    bool pressed = false;
    bool banded = false;
    int16_t pressCell = -1;
};
static ShapeGesture Gesture[2];

static bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }
static bool IsShapeTool() { return EDIT_MODE == TOOL_RECT || EDIT_MODE == TOOL_CIRCLE || EDIT_MODE == TOOL_LINE; }

int16_t ScrollLimit(int16_t n)
{
    int16_t max = 129 - n;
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

static void RefreshToolBar()
{
    if (ToolBarOn)
        UpdateToolBar(MainWnd);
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

// Draws one changed cell at once, or the whole window when an armed duplicate run placed more.
static void ShowPlacedCell(HWND wnd, int16_t cell, bool duplicated)
{
    if (duplicated) {
        InvalidateRect(wnd, nullptr, TRUE);
        return;
    }
    HDC dc = GetDC(wnd);
    ShowCell(dc, cell);
    ReleaseDC(wnd, dc);
}

static void PlaceTile(HWND wnd, int16_t cell, int16_t set, int16_t tile)
{
    bool duplicated = DUP_COUNT > 0;
    SetCellContents(cell, set, static_cast<uint16_t>(tile));
    ShowPlacedCell(wnd, cell, duplicated);
}

/* The Draw tool's stroke of one button: the cell it placed last, or -1 before its first cell and
   after the pointer left the map. A fast hand skips cells between two moves; every cell on the
   line between them is placed too, nearest first, so a stroke has no gaps. */
static int16_t StrokeCell[2] = {-1, -1};

static void StrokeTo(HWND wnd, int button, int16_t cell, int16_t set, int16_t tile)
{
    int16_t last = StrokeCell[button];
    StrokeCell[button] = cell;
    if (last < 0 || last == cell) {
        PlaceTile(wnd, cell, set, tile);
        return;
    }
    std::vector<POINT> between = LineOutline(last, cell);
    auto distance = [last](const POINT &p) {
        return std::max(std::abs(p.x - CellColumn(last)), std::abs(p.y - CellRow(last)));
    };
    std::sort(between.begin(), between.end(),
              [&](const POINT &a, const POINT &b) { return distance(a) < distance(b); });
    for (const POINT &p : between) {
        int16_t c = static_cast<int16_t>(p.y * 128 + p.x);
        if (c != last)
            PlaceTile(wnd, c, set, tile);
    }
}

// Window rectangle covering the whole cells of columns c0..c1 and rows r0..r1.
static RECT CellsRect(int c0, int r0, int c1, int r1)
{
    RECT first = CellRect(static_cast<int16_t>(std::min(c0, c1)), static_cast<int16_t>(std::min(r0, r1)));
    RECT last = CellRect(static_cast<int16_t>(std::max(c0, c1)), static_cast<int16_t>(std::max(r0, r1)));
    return RECT{first.left, first.top, last.right, last.bottom};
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

/* H with a click: the cell's height, as the user sees it (a GAD's raised), becomes the automatic
   height of the next placed objects. */
static void PickUpHeight(int16_t cell)
{
    int32_t v = GetCellContents(cell, PLANE_INFO);
    if (v <= 0)
        return;
    HEIGHT h = DecodeHeight(static_cast<uint16_t>(v), static_cast<uint16_t>(GetCellContents(cell, PLANE_FG1)));
    StoryAdj = h.story;
    FracAdj = h.fraction;
    UseHeight = 1;
    GADAdj = 0;
    UseInc = 0;
}

static void SetToolCursor()
{
    switch (EDIT_MODE) {
    case TOOL_DRAW: SetCursor(hDrawCur); break;
    case TOOL_FILL: SetCursor(hFillCur); break;
    case TOOL_RECT: SetCursor(hSqrCur); break;
    case TOOL_CIRCLE: SetCursor(hCircleCur); break;
    case TOOL_LINE: SetCursor(hLineCur); break;
    case TOOL_PASTE: SetCursor(hPasteCur); break;
    default: SetCursor(LoadCursor(nullptr, IDC_ARROW)); break;
    }
}

// Moves the band of the current shape tool to the cell (show 1) or takes it off the screen
// (show 0). Returns false when the current tool draws no shape.
static bool FrameShape(int16_t cell, int16_t show)
{
    RECT rc;
    int16_t a, b;
    switch (EDIT_MODE) {
    case TOOL_RECT: FrameSquare(cell, &rc, show); return true;
    case TOOL_CIRCLE: FrameCircle(cell, show, &a, &b); return true;
    case TOOL_LINE: FrameLine(cell, show, &a, &b); return true;
    }
    return false;
}

// Moves the rubber band of the shape tool to the cell (drag) and keeps the mouse captured.
static void BandShape(HWND wnd, int button, int16_t cell)
{
    if (!FrameShape(cell, 1))
        return;
    SetCapture(wnd);
    Gesture[button].banded = true;
}

/* Ends a shape gesture: the band's geometry (or the one cell pressed) is drawn with the set and
   value and its area repainted. */
static void FinishShape(HWND wnd, int button, int16_t cell, int16_t set, uint16_t value)
{
    ShapeGesture g = Gesture[button];
    Gesture[button] = ShapeGesture{};
    if (!g.pressed || !IsShapeTool())
        return;
    if (!g.banded) {
        if (g.pressCell == -1)
            return;
        cell = g.pressCell;
    }
    RECT area;
    switch (EDIT_MODE) {
    case TOOL_RECT: {
        RECT rc;
        FrameSquare(cell, &rc, 0);
        RECT cells = PixelsToCells(rc);
        DrawSquare(&cells, set, value);
        area = rc;
        break;
    }
    case TOOL_LINE: {
        int16_t first = -1, second = -1;
        FrameLine(cell, 0, &first, &second);
        if (first < 0 || second < 0)
            return;
        DrawLine(first, second, set, value);
        area = CellsRect(CellColumn(first), CellRow(first), CellColumn(second), CellRow(second));
        break;
    }
    default: {
        int16_t centre = -1, radius = 0;
        FrameCircle(cell, 0, &centre, &radius);
        if (centre < 0)
            return;
        DrawCircle(centre, radius, set, value);
        int16_t cx = CellColumn(centre), cy = CellRow(centre);
        area = CellsRect(cx - radius, cy - radius, cx + radius, cy + radius);
        break;
    }
    }
    InvalidateRect(wnd, &area, TRUE);
}

// Abandons a shape gesture: its band leaves the screen and nothing is drawn.
static void CancelShape(int button, int16_t cell)
{
    bool banded = Gesture[button].banded;
    Gesture[button] = ShapeGesture{};
    if (banded)
        FrameShape(cell, 0);
}

// The press is the shape's anchor, wherever the first move lands.
static void StartShape(int button, int16_t cell)
{
    if (!IsShapeTool())
        return;
    Gesture[button] = ShapeGesture{true, false, cell};
    AnchorFrame(cell);
}

static void MouseMove(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    if (PanMove(wnd, x, y))
        return;
    CurCellNum = GetCell(x, y);
    SetToolCursor();
    if (EDIT_MODE == TOOL_PASTE) {
        RECT outline;
        if (GetClipRect(&outline) == 0)
            ShowClipRect(CurCellNum, &outline, 1);
    }
    ShowTileCaption();
    if (keys & MK_SHIFT) {
        StrokeCell[LEFT] = StrokeCell[RIGHT] = -1;
        return;
    }
    if (IgnoreNextMove == 1) {
        IgnoreNextMove = 0;
        return;
    }
    if (StatusBarOn)
        UpdateStatusBar(CurCellNum, 2);

    int16_t cell = CurCellNum;
    if (cell == -1)
        StrokeCell[LEFT] = StrokeCell[RIGHT] = -1;
    if (keys & MK_LBUTTON) {
        if (cell == -1) {
            DUP_COUNT = 0;
            return;
        }
        int16_t selector = KeyHeld('B') ? 1 : KeyHeld('F') ? 3 : KeyHeld('I') ? 6 : 0;
        bool letter = selector || KeyHeld('H') || KeyHeld('Z');
        if (letter)
            StrokeCell[LEFT] = -1;
        if (selector) {
            SetTileEx(cell, selector);
            RefreshToolBar();
            return;
        }
        if (KeyHeld('H')) {
            PickUpHeight(cell);
            return;
        }
        if (KeyHeld('Z'))
            return;
        switch (EDIT_MODE) {
        case TOOL_EDIT:
            if (SelectionMoving()) {
                FollowSelectionMove(cell);
                break;
            }
            DrawRangeRect(x, y, &RangeRect, 1);
            RangeMoveCount++;
            break;
        case TOOL_DRAW: StrokeTo(wnd, LEFT, cell, CurSet, CurTile); break;
        case TOOL_RECT:
        case TOOL_CIRCLE:
        case TOOL_LINE:
            if (Gesture[LEFT].pressed)
                BandShape(wnd, LEFT, cell);
            break;
        }
        DUP_COUNT = 0;
    }
    if (keys & MK_RBUTTON) {
        if (cell == -1) {
            DUP_COUNT = 0;
            return;
        }
        switch (EDIT_MODE) {
        case TOOL_DRAW:
            StrokeTo(wnd, RIGHT, cell, (keys & MK_CONTROL) ? PLANE_ALL : CurSet, 0);
            DUP_COUNT = 0;
            break;
        case TOOL_RECT:
        case TOOL_CIRCLE:
        case TOOL_LINE:
            if (Gesture[RIGHT].pressed)
                BandShape(wnd, RIGHT, cell);
            break;
        }
    }
}

static void Paste(HWND wnd, WPARAM keys, int16_t cell)
{
    ShowClipRect(0, nullptr, 0);
    PasteClipboard(cell, (keys & MK_CONTROL) ? 1 : 0);
    EDIT_MODE = PrevEditMode;
    RECT rc;
    if (GetClipRect(&rc) == 0) {
        OffsetRect(&rc, (CellColumn(cell) - STARTCELL_X) * GRIDSIZE_X, (CellRow(cell) - STARTCELL_Y) * GRIDSIZE_Y);
        InvalidateRect(wnd, &rc, TRUE);
    }
    if (StatusBarOn)
        UpdateStatusBar(0, 4);
    RefreshToolBar();
}

static void LeftDown(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    Gesture[LEFT] = ShapeGesture{};
    StrokeCell[LEFT] = -1;
    if (keys & MK_SHIFT)
        return;
    UpdateUndo();
    CurCellNum = GetCell(x, y);
    int16_t cell = CurCellNum;
    if (cell == -1) {
        DUP_COUNT = 0;
        StartShape(LEFT, -1);
        return;
    }
    int16_t selector = KeyHeld('B') ? 1 : KeyHeld('F') ? 3 : KeyHeld('I') ? 6 : 0;
    if (selector) {
        SetTileEx(cell, selector);
        RefreshToolBar();
        return;
    }
    if (KeyHeld('C')) {
        CenterOnCell(cell, 0);
        return;
    }
    if (KeyHeld('L')) {
        TargInfo = static_cast<int16_t>(MakeLocation(CellColumn(cell), CellRow(cell)));
        return;
    }
    if (KeyHeld('H')) {
        PickUpHeight(cell);
        return;
    }
    if (KeyHeld('Z')) {
        ZoomAtCell(cell);
        return;
    }
    switch (EDIT_MODE) {
    case TOOL_EDIT:
        if (StartSelectionMove(wnd, cell, keys))
            break;
        if (RangeSelect) {
            RangeOff();
            UpdateWindow(wnd);
        }
        break;
    case TOOL_DRAW:
        PlaceTile(wnd, cell, CurSet, CurTile);
        StrokeCell[LEFT] = cell;
        break;
    case TOOL_FILL:
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        FillMapEx(cell, CurSet, static_cast<uint16_t>(CurTile));
        InvalidateRect(wnd, nullptr, TRUE);
        break;
    case TOOL_PASTE: Paste(wnd, keys, cell); break;
    default: StartShape(LEFT, cell); break;
    }
    DUP_COUNT = 0;
}

static void LeftUp(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    ReleaseCapture();
    StrokeCell[LEFT] = -1;
    if ((keys & MK_SHIFT) || KeyHeld('Z')) {
        CancelShape(LEFT, GetCell(x, y));
        return;
    }
    CurCellNum = GetCell(x, y);
    if (IsShapeTool()) {
        FinishShape(wnd, LEFT, CurCellNum, CurSet, static_cast<uint16_t>(CurTile));
        return;
    }
    if (EDIT_MODE != TOOL_EDIT)
        return;
    if (SelectionMoving()) {
        DropSelectionMove();
        RefreshToolBar();
        return;
    }
    DrawRangeRect(x, y, &RangeRect, 0);
    RangeCells = PixelsToCells(RangeRect);
    if (RangeMoveCount > 3) {
        RangeSelect = 1;
        HDC dc = GetDC(wnd);
        InvertRect(dc, &RangeRect);
        ReleaseDC(wnd, dc);
        HMENU menu = GetMenu(MainWnd);
        for (UINT id : {IDM_CUT, IDM_COPY, IDM_FLIP_LR, IDM_FLIP_TB})
            EnableMenuItem(menu, id, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(menu, IDM_PASTE, MF_BYCOMMAND | MF_GRAYED);
    } else {
        RangeSelect = 0;
    }
    RefreshToolBar();
    RangeMoveCount = 0;
}

static void RightDown(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    if (SelectionMoving()) {
        CancelSelectionMove();
        return;
    }
    Gesture[RIGHT] = ShapeGesture{};
    StrokeCell[RIGHT] = -1;
    UpdateUndo();
    CurCellNum = GetCell(x, y);
    int16_t cell = CurCellNum;
    if (cell == -1) {
        DUP_COUNT = 0;
        StartShape(RIGHT, -1);
        return;
    }
    switch (EDIT_MODE) {
    case TOOL_DRAW:
        PlaceTile(wnd, cell, (keys & MK_CONTROL) ? PLANE_ALL : CurSet, 0);
        StrokeCell[RIGHT] = cell;
        break;
    case TOOL_FILL:
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        FillMapEx(cell, CurSet, 0);
        InvalidateRect(wnd, nullptr, TRUE);
        break;
    default: StartShape(RIGHT, cell); break;
    }
    DUP_COUNT = 0;
}

static void RightUp(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    ReleaseCapture();
    StrokeCell[RIGHT] = -1;
    if (!IsShapeTool()) {
        Gesture[RIGHT] = ShapeGesture{};
        return;
    }
    if (EDIT_MODE == TOOL_RECT)
        CurCellNum = GetCell(x, y);
    FinishShape(wnd, RIGHT, CurCellNum, (keys & MK_CONTROL) ? PLANE_ALL : CurSet, 0);
}

// Shift + double click opens the cell attributes of the cell; a plain double click does nothing.
static void DoubleClick(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    int16_t cell = GetCell(x, y);
    if ((keys & MK_SHIFT) && cell != -1) {
        RunCellAttributes(cell);
        if (GResult == 0)
            DocModified = 1;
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
        LeftDown(wnd, wParam, x, y);
        return 0;
    case WM_LBUTTONUP:
        LeftUp(wnd, wParam, x, y);
        return 0;
    case WM_RBUTTONDOWN:
        RightDown(wnd, wParam, x, y);
        return 0;
    case WM_RBUTTONUP:
        RightUp(wnd, wParam, x, y);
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
