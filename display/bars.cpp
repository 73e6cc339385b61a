// The grid bars (rulers numbering the visible columns and rows), the five-pane status bar and the
// layout that fits the map editing window between the bars.
#include "display/bars.h"
#include "display/cells.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "display/handles.h"
#include "model/planes.h"
#include <cstdio>
#include <cstring>

// Puts button and static controls along the edges of the main window and subclasses them, so that
// each control paints itself first and the numbers, text or tile picture are drawn on top.
// GBXSize, GBYSize, SBSize and TBarSize are the shared layout state: showing or removing a bar
// sets its size first and then calls PlaceEdWindow, which gives the editing window what is left.
// Status values are stored before they are drawn, so a later paint message can draw them again
// without the caller.
WNDPROC OldGridXProc = nullptr, OldGridYProc = nullptr;

// What each status pane shows, kept so that a pane repainted by the platform shows it again.
enum { PANE_FILE, PANE_MODE, PANE_X, PANE_Y, PANE_TILE, PANES };
// Holds at most 31 characters a pane; snprintf cuts longer names. The tile pane draws from
// PaneSheet and PanePicture instead.
static char PaneText[PANES][32];
// A negative PanePicture means there is no tile to draw.
static int16_t PaneSheet = 0, PanePicture = -1;
static WNDPROC OldPaneProc[PANES];

static HWND PaneWnd(int pane)
{
    switch (pane) {
    case PANE_FILE: return FileWnd;
    case PANE_MODE: return ModeWnd;
    case PANE_X: return XWnd;
    case PANE_Y: return YWnd;
    case PANE_TILE: return SBTileWnd;
    }
    return nullptr;
}

static void ClientSize(HWND wnd, int &w, int &h)
{
    // Zeroed first, so a call that leaves the rectangle untouched yields a size of 0 by 0.
    RECT rc{};
    GetClientRect(wnd, &rc);
    w = rc.right - rc.left;
    h = rc.bottom - rc.top;
}

// Height of the screen's system font; the bars grow when it is not 16 pixels.
static int16_t SystemFontHeight()
{
    HDC dc = GetDC(nullptr);
    TEXTMETRIC tm{};
    if (dc) {
        GetTextMetrics(dc, &tm);
        ReleaseDC(nullptr, dc);
    }
    // Without a screen device context this is 0, which the callers treat like any height other
    // than 16: they choose the larger bars.
    return tm.tmHeight;
}

void PlaceEdWindow(BOOL repaint)
{
    int w, h;
    ClientSize(MainWnd, w, h);
    // GBXSize is the height of the column bar and GBYSize the width of the row bar, hence the
    // crossed use. With sizes 20 and 32, a status bar of 20, no toolbar and a 640 by 480 client
    // area, the window lands at 32, 20 and measures 608 by 440.
    MoveWindow(EdWnd, GBYSize, GBXSize + TBarSize, w - GBYSize, h - GBXSize - SBSize - TBarSize, repaint);
}

// Puts proc in front of the window's procedure and returns the procedure it now passes to.
static WNDPROC Subclass(HWND wnd, WNDPROC proc)
{
    return reinterpret_cast<WNDPROC>(SetWindowLong(wnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

// ---- grid bars ----------------------------------------------------------------------------

void ColumnLabel(char *buf, int16_t c)
{
    // buf must hold 8 bytes. Cells narrower than 24 pixels have room for one character only, so
    // from column 10 on just the tens are marked: 20 gives "2", 21 gives ".", and 120 gives "2"
    // again because the hundred is dropped.
    if (GRIDSIZE_X >= 24 || c <= 9) {
        snprintf(buf, 8, "%d", c);
        return;
    }
    int16_t v = c >= 100 ? c - 100 : c;
    if (v % 10 == 0)
        snprintf(buf, 8, "%d", v / 10);
    else
        strcpy(buf, ".");
}

void RowLabel(char *buf, int16_t r)
{
    // Rows lower than 16 pixels show a number only at multiples of ten, and a dash otherwise.
    if (GRIDSIZE_Y < 16 && r % 10 != 0)
        strcpy(buf, "-");
    else
        snprintf(buf, 8, "%d", r);
}

// A white copy one pixel right and down, then the black text.
static void EmbossedText(HDC dc, int x, int y, const char *text)
{
    int len = static_cast<int>(strlen(text));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, x + 1, y + 1, text, len);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, x, y, text, len);
}

// The last, partly visible column or row gets no number.
static void NumberColumns(HWND wnd)
{
    HDC dc = GetDC(wnd);
    if (!dc)
        return;
    char text[8];
    for (int16_t i = 0; i < NUMCELLS_X - 1 && STARTCELL_X + i < TTLCELLS_X; i++) {
        ColumnLabel(text, STARTCELL_X + i);
        // Centres the label at an assumed 8 pixels a character. GBYSize is added because this bar
        // also spans the corner above the row bar, while the editing window starts to the right of
        // it.
        int x = (GRIDSIZE_X - 8 * static_cast<int>(strlen(text))) / 2 + GBYSize + i * GRIDSIZE_X;
        EmbossedText(dc, x, 2, text);
    }
    ReleaseDC(wnd, dc);
}

static void NumberRows(HWND wnd)
{
    HDC dc = GetDC(wnd);
    if (!dc)
        return;
    char text[8];
    for (int16_t i = 0; i < NUMCELLS_Y - 1 && STARTCELL_Y + i < TTLCELLS_Y; i++) {
        RowLabel(text, STARTCELL_Y + i);
        int x = (GBYSize - 8 * static_cast<int>(strlen(text))) / 2;
        int y = (GRIDSIZE_Y - 18) / 2 + i * GRIDSIZE_Y;
        // Below 18 pixels a pitch puts the first number above the bar; keep it inside.
        EmbossedText(dc, x, y < 0 ? 0 : y, text);
    }
    ReleaseDC(wnd, dc);
}

/* The bars are push buttons that never look pressed: clicks are swallowed, everything else goes
   to the button first, and a paint is followed by the numbers. */
static LRESULT GridBarMessage(WNDPROC old, void (*number)(HWND), HWND wnd, UINT msg, WPARAM wParam,
                              LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)
        return 0;
    // The button has to finish its paint before the numbers are drawn, or it would cover them. By
    // then it has also validated the update region, so the numbering uses GetDC rather than
    // BeginPaint.
    LRESULT result = old ? CallWindowProc(old, wnd, msg, wParam, lParam) : DefWindowProc(wnd, msg, wParam, lParam);
    if (msg == WM_PAINT)
        number(wnd);
    else if (msg == WM_MOUSEMOVE)
        ShowClipRect(0, nullptr, 0);
    return result;
}

LRESULT GRIDXPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return GridBarMessage(OldGridXProc, NumberColumns, wnd, msg, wParam, lParam);
}

LRESULT GRIDYPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return GridBarMessage(OldGridYProc, NumberRows, wnd, msg, wParam, lParam);
}

static HWND CreateGridBar(HWND mainWnd, int x, int y, int w, int h, WNDPROC proc, WNDPROC &old)
{
    HWND bar = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, y, w, h, mainWnd, nullptr,
                            hInst, nullptr);
    if (!bar)
        return nullptr;
    // Subclassed before the UpdateWindow below, so that the first forced paint already brings the
    // numbers.
    old = Subclass(bar, proc);
    ShowWindow(bar, SW_SHOW);
    UpdateWindow(bar);
    return bar;
}

int16_t ShowGridBars(HWND mainWnd)
{
    GridBarsOn = 1;
    bool normalFont = SystemFontHeight() == 16;
    // Both sizes must be set before the bars are created and the editing window is placed, since
    // those steps read them.
    GBXSize = normalFont ? 20 : 24;
    GBYSize = normalFont ? 32 : 36;
    int w, h;
    ClientSize(mainWnd, w, h);
    GXWnd = CreateGridBar(mainWnd, 0, TBarSize, w, GBXSize, GRIDXPROC, OldGridXProc);
    if (!GXWnd)
        return -1;
    GYWnd = CreateGridBar(mainWnd, 0, GBXSize + TBarSize, GBYSize, h, GRIDYPROC, OldGridYProc);
    if (!GYWnd)
        return -1;
    PlaceEdWindow(TRUE);
    return 0;
}

int16_t UpdateGridBars()
{
    int w, h;
    ClientSize(MainWnd, w, h);
    // Both moves skip repainting; the invalidation below then redraws each bar whole, so labels
    // from an earlier scroll position or cell size do not remain.
    MoveWindow(GXWnd, 0, TBarSize, w, GBXSize, FALSE);
    MoveWindow(GYWnd, 0, TBarSize + GBXSize, GBYSize, h - GBXSize - SBSize - TBarSize, FALSE);
    InvalidateRect(GXWnd, nullptr, TRUE);
    InvalidateRect(GYWnd, nullptr, TRUE);
    return 0;
}

int16_t RemoveGridBars()
{
    GridBarsOn = 0;
    // Zero sizes make PlaceEdWindow hand the room of the bars back to the editing window.
    GBXSize = GBYSize = 0;
    DestroyWindow(GXWnd);
    DestroyWindow(GYWnd);
    GXWnd = GYWnd = nullptr;
    PlaceEdWindow(TRUE);
    return 0;
}

// ---- status bar ---------------------------------------------------------------------------

static void DrawPane(int pane)
{
    HWND wnd = PaneWnd(pane);
    HDC dc = GetDC(wnd);
    if (!dc)
        return;
    if (pane == PANE_TILE) {
        // The picture starts at 1, 1 to leave the one-pixel frame visible.
        if (PanePicture >= 0)
            StretchPicture(dc, SheetBitmap(PaneSheet), PanePicture, 1, 1, 16, 16);
    } else {
        RECT rc{};
        GetClientRect(wnd, &rc);
        // Shrunk by a pixel on each side so that the fill does not erase the black frame.
        InflateRect(&rc, -1, -1);
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        // The text is drawn with a transparent background, so the old text must be painted over
        // first.
        FillRect(dc, &rc, face);
        DeleteObject((HGDIOBJ)face);
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        DrawText(dc, PaneText[pane], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The previous font goes back before the device context is released; the stock font is not
        // ours to delete.
        SelectObject(dc, oldFont);
    }
    ReleaseDC(wnd, dc);
}

static int PaneOf(HWND wnd)
{
    // The test of wnd matters because PaneWnd returns nullptr for panes that do not exist, and a
    // null window would otherwise match one.
    for (int p = 0; p < PANES; p++)
        if (wnd && PaneWnd(p) == wnd)
            return p;
    return -1;
}

// A pane repaints its frame itself and then what the status bar last wrote into it.
static LRESULT PANEPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int pane = PaneOf(wnd);
    WNDPROC old = pane >= 0 ? OldPaneProc[pane] : nullptr;
    LRESULT result = old ? CallWindowProc(old, wnd, msg, wParam, lParam) : DefWindowProc(wnd, msg, wParam, lParam);
    if (msg == WM_PAINT && pane >= 0)
        DrawPane(pane);
    return result;
}

int16_t ShowStatusBar(HWND mainWnd)
{
    SBSize = SystemFontHeight() == 16 ? 20 : 24;
    StatusBarOn = 1;
    PlaceEdWindow(TRUE);
    UpdateGridBars();
    int w, h;
    ClientSize(mainWnd, w, h);
    // These are only the starting positions; UpdateStatusBar lays the panes out again on each
    // call.
    struct { HWND *wnd; int x, width; } panes[PANES] = {
        {&FileWnd, GetSystemMetrics(SM_CXBORDER), 150}, {&ModeWnd, 204, 128}, {&XWnd, 334, 50},
        {&YWnd, 386, 50}, {&SBTileWnd, 450, 18},
    };
    for (int p = 0; p < PANES; p++) {
        HWND pane = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, panes[p].x, h - SBSize - 1,
                                 panes[p].width, SBSize, mainWnd, nullptr, hInst, nullptr);
        *panes[p].wnd = pane;
        if (!pane)
            return -1;
        Ctl3dSubclassCtl(pane);
        PaneText[p][0] = 0;
        // PANEPROC finds its pane by window handle, so the handle is stored before the procedure
        // is replaced. The old procedure must be recorded before UpdateWindow below sends a paint.
        OldPaneProc[p] = Subclass(pane, PANEPROC);
        ShowWindow(pane, SW_SHOW);
        UpdateWindow(pane);
    }
    PanePicture = -1;
    return 0;
}

int16_t RemoveStatusBar()
{
    for (int p = 0; p < PANES; p++)
        DestroyWindow(PaneWnd(p));
    // Cleared only after the loop, which looks the handles up through PaneWnd. A null FileWnd also
    // tells UpdateStatusBar that there is no bar.
    FileWnd = ModeWnd = XWnd = YWnd = SBTileWnd = nullptr;
    StatusBarOn = 0;
    SBSize = 0;
    PlaceEdWindow(TRUE);
    return 0;
}

// Supplies the text of the mode pane; while it is null the pane stays blank.
const char *(*ModePaneText)(int16_t mode) = nullptr;

// The panes draw their texts themselves; as window texts they are also there to be read.
static void ShowPaneText(int pane)
{
    // Setting the window text can make the control draw it in its own way, so our drawing comes
    // second.
    SetWindowText(PaneWnd(pane), PaneText[pane]);
    DrawPane(pane);
}

// code selects what is refreshed: 0 the file name, 1 the mode, 2 the position, 3 the tile, 4 all
// of them. cell is read only for 2 and 4, but the panes are moved whatever the code.
int16_t UpdateStatusBar(int16_t cell, int16_t code)
{
    if (!FileWnd)
        return 0;
    int w, h;
    ClientSize(MainWnd, w, h);
    // The panes are two pixels lower than the bar and sit on the bottom edge: an SBSize of 20 in a
    // client area 480 high gives height 18 at y 462.
    int ph = SBSize - 2, y = h - ph;
    int x = GetSystemMetrics(SM_CXBORDER) + 4;
    static const int widths[PANES] = {150, 80, 40, 40, 18};
    for (int p = 0; p < PANES; p++) {
        MoveWindow(PaneWnd(p), x, y, widths[p], ph, TRUE);
        // Leaves 4 pixels between panes. With a border of 1 they start at 5, 159, 243, 287 and
        // 331.
        x += widths[p] + 4;
    }
    if (code == 0 || code == 4) {
        snprintf(PaneText[PANE_FILE], sizeof PaneText[0], "%s", Map_File[0] ? Map_Name : "");
        ShowPaneText(PANE_FILE);
    }
    if (code == 1 || code == 4) {
        snprintf(PaneText[PANE_MODE], sizeof PaneText[0], "%s", ModePaneText ? ModePaneText(EDIT_MODE) : "");
        ShowPaneText(PANE_MODE);
    }
    if (code == 2 || code == 4) {
        snprintf(PaneText[PANE_X], sizeof PaneText[0], "X=%d", CellColumn(cell));
        snprintf(PaneText[PANE_Y], sizeof PaneText[0], "Y=%d", CellRow(cell));
        ShowPaneText(PANE_X);
        ShowPaneText(PANE_Y);
    }
    if (code == 3 || code == 4) {
        PaneSheet = SheetOfSet(CurSet);
        // Turns the tile number into an index within its sheet, and both values are kept for later
        // repaints.
        PanePicture = CurTile - SheetBase(PaneSheet);
        DrawPane(PANE_TILE);
    }
    return 0;
}
