// The floating tile palette: one tile sheet at natural size, the selected tile framed, hover
// captions, and a magnifier pop-up below the palette while the right button is held.
#include "display/palette.h"
#include "display/bars.h"
#include "display/cells.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "display/handles.h"
#include "resources/menu.h"
#include "platform/access.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

// Shows one tile sheet as a grid of pictures and turns mouse positions on it into picture numbers,
// captions and the selected tile. PALPROC receives the input, PictureAt finds the picture, and
// PickPicture, Hover or ViewTile act on it. Painting and hit testing share SheetOrigin and
// PaletteZoom, so a picture is hit where it is drawn. The filter text hides tiles from painting,
// picking and tips through TileShown. ViewTile must set the magnifier's picture and sheet before
// its window exists, because TILEPROC paints from them.
static int16_t MagnifiedTile = -1;   // picture in the magnifier, -1 when none
static int16_t SheetShown = 0;      // sheet of the picture in the magnifier

// Screen pixels per picture side: 16, 24 or 32, as SetPaletteZoom accepts nothing else. At 16 the
// sheet is copied whole, otherwise picture by picture.
int16_t PaletteZoom = 16;
constexpr int FILTER_HEIGHT = 24;   // the filter field's row below the sheet
static char FilterText[40] = "";

static int SheetWidth() { return SHEET_COLS * PaletteZoom; }
static int SheetHeight() { return SHEET_ROWS * PaletteZoom; }

// The tile set picture k of the shown sheet belongs to: the sheet's own, or the information tiles.
static int16_t SetOfPicture(int16_t k)
{
    return Current_SET == SHEET_FORE1 && k >= 1 && k < 18 ? 6 : Current_SET;
}

// Looks for the filter text anywhere in the tile's name, ignoring case, by trying a match from
// each start. With an empty filter every tile shows; with any text, a tile whose name is empty is
// hidden.
bool TileShown(int16_t k)
{
    if (!FilterText[0])
        return true;
    const char *name = TileName(SetOfPicture(k), static_cast<uint16_t>(k + SheetBase(Current_SET)));
    for (const char *start = name; *start; start++) {
        // The casts to unsigned char matter: tolower is undefined for negative values, which a
        // plain char above 127 may have.
        size_t i = 0;
        while (FilterText[i] && start[i] && tolower(static_cast<unsigned char>(start[i])) ==
                                               tolower(static_cast<unsigned char>(FilterText[i])))
            i++;
        if (!FilterText[i])
            return true;
    }
    return false;
}

static const char *SetPrefix(int16_t set) { return set == 1 || set == 2 ? "BG " : "FG "; }

// buf must hold at least 64 bytes; a longer caption is cut to 63 characters and the terminator.
void FormatTileCaption(char *buf, int16_t set, int16_t value)
{
    snprintf(buf, 64, "%s%d : %s", SetPrefix(set), value, TileName(set, static_cast<uint16_t>(value)));
}

void ShowTileCaption()
{
    char caption[64];
    FormatTileCaption(caption, CurSet, CurTile);
    SetWindowText(PalWnd, caption);
}

// Top-left corner of the sheet, centred in the client area.
static POINT SheetOrigin(HWND wnd)
{
    RECT rc{};
    GetClientRect(wnd, &rc);
    POINT p;
    p.x = (rc.right - rc.left - SheetWidth()) / 2;
    // The filter row is taken off the height first, so the sheet is centred in the space above it.
    p.y = (rc.bottom - rc.top - FILTER_HEIGHT - SheetHeight()) / 2;
    return p;
}

// Picture under a client point, or -1 beside the sheet.
static int16_t PictureAt(HWND wnd, int x, int y)
{
    POINT o = SheetOrigin(wnd);
    x -= o.x;
    y -= o.y;
    if (x < 0 || y < 0 || x >= SheetWidth() || y >= SheetHeight())
        return -1;
    // Whole divisions give row and column: at zoom 24, a point 50 right of and 30 below the corner
    // is in column 2, row 1, so the result is SHEET_COLS + 2.
    return static_cast<int16_t>(y / PaletteZoom * SHEET_COLS + x / PaletteZoom);
}

// Frames the picture of CurTile. Picture 40 is in column 4, row 2, so at zoom 24 its corner lies
// 96 right of and 48 below the sheet's. The origin comes from PalWnd, which must therefore be set
// before the first paint.
static void FrameSelected(HDC dc)
{
    int16_t k = SheetPosition(static_cast<uint16_t>(CurTile));
    POINT o = SheetOrigin(PalWnd);
    int left = o.x + PaletteZoom * (k % 18), top = o.y + PaletteZoom * (k / 18);
    int right = left + PaletteZoom, bottom = top + PaletteZoom;
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    HPEN black = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HPEN yellow = CreatePen(PS_SOLID, 2, RGB(255, 255, 0));
    HGDIOBJ oldPen = SelectObject(dc, (HGDIOBJ)black);
    // The black frame goes first, one pixel down and right, and the yellow one over it, which
    // leaves a dark edge visible on light tiles.
    Rectangle(dc, left + 1, top + 1, right + 1, bottom + 1);
    SelectObject(dc, (HGDIOBJ)yellow);
    Rectangle(dc, left, top, right, bottom);
    // The old pen and brush go back first, because a pen must not be deleted while it is selected
    // into a context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject((HGDIOBJ)black);
    DeleteObject((HGDIOBJ)yellow);
}

// Only adds the frame at the current tile; an earlier frame stays until the sheet is painted
// again.
int16_t DrawTileIndicator()
{
    HDC dc = GetDC(PalWnd);
    if (!dc)
        return 0;
    FrameSelected(dc);
    ReleaseDC(PalWnd, dc);
    return 0;
}

HWND OpenPalWindow(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = PALPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "App_Icon");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = hWinBrush;
    wc.lpszClassName = "Pallette";
    RegisterClass(&wc);

    int16_t width = static_cast<int16_t>(SheetWidth() + GetSystemMetrics(SM_CXFRAME));
    int16_t height = static_cast<int16_t>(SheetHeight() + FILTER_HEIGHT + GetSystemMetrics(SM_CYCAPTION) +
                                          GetSystemMetrics(SM_CXFRAME));
    int16_t x = GetSystemMetrics(SM_CXSCREEN) - width;
    // A tool window of the main window: it stays above it and moves with it.
    HWND wnd = CreateWindowEx(WS_EX_TOOLWINDOW, "Pallette", "Tile Pallette",
                              WS_OVERLAPPED | WS_DLGFRAME | WS_SYSMENU | WS_CAPTION, x, 0, width, height, MainWnd,
                              nullptr, instance, nullptr);
    if (!wnd)
        return nullptr;
    // Set before UpdateWindow, whose WM_PAINT reaches FrameSelected and ShowTileCaption, and both
    // use PalWnd.
    PalWnd = wnd;
    HWND filter = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 2, SheetHeight() + 2, SheetWidth() - 4,
                               FILTER_HEIGHT - 4, wnd, reinterpret_cast<HMENU>(PAL_FILTER), instance, nullptr);
    SetAccessibleName(filter, "Filter tiles by name");
    SetToolTip(filter, "Shows only the tiles whose names contain what is typed here");
    ShowWindow(wnd, SW_SHOWNORMAL);
    UpdateWindow(wnd);
    return wnd;
}

static void PaintPalette(HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    POINT o = SheetOrigin(wnd);
    HBITMAP sheet = SheetBitmap(Current_SET);
    if (PaletteZoom == 16)
        DrawBitmap(dc, sheet, o.x, o.y);
    // Each picture's square is settled here: hidden ones are covered with the window colour, and
    // shown ones are stretched unless the copy above already drew them.
    for (int16_t k = 0; k < SHEET_TILES; k++) {
        int x = o.x + PaletteZoom * (k % SHEET_COLS), y = o.y + PaletteZoom * (k / SHEET_COLS);
        if (!TileShown(k)) {
            RECT rc{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + PaletteZoom),
                    static_cast<int16_t>(y + PaletteZoom)};
            FillRect(dc, &rc, hWinBrush);
        } else if (PaletteZoom != 16) {
            StretchPicture(dc, sheet, k, static_cast<int16_t>(x), static_cast<int16_t>(y), PaletteZoom, PaletteZoom);
        }
    }
    // Comes after the pictures, which would otherwise cover the frame.
    FrameSelected(dc);
    EndPaint(wnd, &ps);
    ShowTileCaption();
}

static void Hover(HWND wnd, WPARAM keys, int16_t x, int16_t y)
{
    int16_t k = PictureAt(wnd, x, y);
    if (k < 0) {
        SetToolTip(wnd, "");
        return;
    }
    if (keys & MK_RBUTTON) {
        // With the mouse captured, the button's release reaches the palette even outside it, so
        // WM_RBUTTONUP can remove the magnifier.
        SetCapture(wnd);
        ViewTile(k, 1, 32);
    }
    int16_t value = k + SheetBase(SheetOfSet(CurSet));
    char caption[64];
    FormatTileCaption(caption, CurSet, value);
    SetWindowText(wnd, caption);
    // The tip names the picture under the pointer by its own set (an information tile's too).
    SetToolTip(wnd, TileShown(k) ? TileName(SetOfPicture(k), static_cast<uint16_t>(k + SheetBase(Current_SET))) : "");
}

// Sizes other than 16, 24 and 32 are ignored. Without a window the size is just stored, and
// OpenPalWindow uses it later.
void SetPaletteZoom(int16_t size)
{
    if (size != 16 && size != 24 && size != 32)
        return;
    PaletteZoom = size;
    if (!PalWnd)
        return;
    RECT rc{};
    GetWindowRect(PalWnd, &rc);
    // A larger palette grows to the left when its right edge would leave the screen.
    int width = SheetWidth() + GetSystemMetrics(SM_CXFRAME);
    // On a screen 1024 wide, a palette at 700 that becomes 600 wide moves to 424. The outer max
    // keeps the left edge visible when the palette is wider than the screen.
    int left = std::max(0, std::min<int>(rc.left, GetSystemMetrics(SM_CXSCREEN) - width));
    MoveWindow(PalWnd, left, rc.top, width,
               SheetHeight() + FILTER_HEIGHT + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME), TRUE);
    MoveWindow(GetDlgItem(PalWnd, PAL_FILTER), 2, SheetHeight() + 2, SheetWidth() - 4, FILTER_HEIGHT - 4, TRUE);
    InvalidateRect(PalWnd, nullptr, TRUE);
}

// Picks picture k as a click on it at natural size would.
static void PickPicture(int16_t k)
{
    // The factor stays 16 at any zoom, since SetTile expects pixels of the unscaled sheet. A point
    // beside the sheet (-1) or a hidden tile picks nothing.
    if (k >= 0 && TileShown(k))
        SetTile(static_cast<int16_t>(16 * (k % SHEET_COLS)), static_cast<int16_t>(16 * (k / SHEET_COLS)));
}

LRESULT PALPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The signed casts keep positions left of or above the window negative, as they can be during
    // capture.
    int16_t x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    switch (msg) {
    case WM_PAINT:
        PaintPalette(wnd);
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off. Closing
        // only minimises the palette, and PalWnd stays valid.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            ShowWindow(wnd, SW_MINIMIZE);
            PalMin = 1;
            return 0;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == PAL_FILTER && HIWORD(wParam) == EN_CHANGE) {
            GetDlgItemText(wnd, PAL_FILTER, FilterText, sizeof FilterText);
            // No erase is needed, as PaintPalette redraws every picture's square, shown or hidden.
            InvalidateRect(wnd, nullptr, FALSE);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (x < 0 || y < 0 || x > SheetWidth() + 2 || y > SheetHeight() + 8)
            return 0;
        Hover(wnd, wParam, x, y);
        break;
    case WM_LBUTTONDOWN:
        PickPicture(PictureAt(wnd, x, y));
        // Choosing a tile in the edit tool also asks for the draw tool; the request is posted, so
        // it is handled after this click.
        if (EDIT_MODE == TOOL_EDIT)
            PostMessage(EdWnd, WM_COMMAND, IDM_DRAW, 0);
        InvalidateRect(wnd, nullptr, FALSE);
        UpdateStatusBar(0, 3);
        break;
    case WM_LBUTTONUP:
        SetWindowPos(wnd, MainWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        // Takes the focus from the filter field if it was there, so that keys go to the main
        // window again.
        SetFocus(MainWnd);
        break;
    case WM_RBUTTONDOWN:
        if (PictureAt(wnd, x, y) >= 0)
            ViewTile(PictureAt(wnd, x, y), 1, 32);
        break;
    case WM_RBUTTONUP:
        ViewTile(0, 0, 0);
        ReleaseCapture();
        break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// Uses the remembered sheet rather than the current one, so a repaint keeps the picture that was
// magnified.
static void DrawMagnified(HDC dc, int16_t size)
{
    StretchPicture(dc, SheetBitmap(SheetShown), MagnifiedTile, 0, 0, size, size);
}

/* Shows picture k of the current set's sheet twice as large (size x size) centred below the
   palette, or removes the pop-up (show 0). The same picture is not shown again. */
int16_t ViewTile(int16_t k, int16_t show, int16_t size)
{
    static bool registered = false;
    // Hover calls this on every move with the right button down; without the test the window would
    // be destroyed and made again each time.
    if (show == 1 && k == MagnifiedTile && TileWnd)
        return 0;
    if (TileWnd) {
        DestroyWindow(TileWnd);
        TileWnd = nullptr;
    }
    if (show == 0) {
        MagnifiedTile = -1;
        return 0;
    }
    MagnifiedTile = k;
    SheetShown = SheetOfSet(CurSet);
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = TILEPROC;
        wc.hInstance = hInst;
        wc.hbrBackground = hWinBrush;
        wc.lpszClassName = "ViewTile";
        registered = RegisterClass(&wc) != 0;
    }
    RECT pal{};
    GetWindowRect(PalWnd, &pal);
    // A palette from 400 to 700 and a size of 32 give 400 + (300 - 32) / 2 = 534.
    int16_t x = pal.left + (pal.right - pal.left - size) / 2;
    TileWnd = CreateWindow("ViewTile", "", WS_POPUP, x, pal.bottom, size, size, PalWnd, nullptr, hInst, nullptr);
    if (!TileWnd)
        return 0;
    // Shown without activation, so the pop-up does not take the focus while the button is held.
    ShowWindow(TileWnd, SW_SHOWNOACTIVATE);
    HDC dc = GetDC(TileWnd);
    if (dc) {
        DrawMagnified(dc, size);
        ReleaseDC(TileWnd, dc);
    }
    return 0;
}

// The magnifier repaints its picture when uncovered; everything else is the default.
LRESULT TILEPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT && MagnifiedTile >= 0) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc{};
        GetClientRect(wnd, &rc);
        DrawMagnified(dc, rc.right - rc.left);
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

int16_t SetTile(int16_t x, int16_t y)
{
    // Must come before the division, which rounds towards zero: -1 would become column or row 0
    // and pick a tile.
    if (x < 0 || y < 0)
        return 0;
    return SetSheetTile(static_cast<int16_t>(x / TILE_PIXELS), static_cast<int16_t>(y / TILE_PIXELS));
}
