// The Overview: every cell as one or two pixels in the mean colours of the pictures its look
// shows, the view as a frame. It keeps the words it drew last, so after a message only the cells
// that changed are drawn again; a moved view or other display flags draw it whole.
#include "display/overview.h"
#include "display/celllook.h"
#include "display/mapimage.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "resources/menu.h"
#include "resources/sheetdata.h"
#include "display/handles.h"

#include <algorithm>

HWND OverviewWnd = nullptr;

namespace {

uint16_t Seen[3][PLANE_WORDS];   // the words the overview shows
struct ShownView {
    int16_t x, y, columns, rows, flags;
    bool operator==(const ShownView &) const = default;
};
ShownView Shown{-1, -1, 0, 0, 0};

ShownView CurrentView()
{
    int16_t flags = int16_t(BGTiles_On | FloorsOn << 1 | FGTiles_On << 2 | InfTiles_On << 3 | TrueHeight << 4);
    return ShownView{STARTCELL_X, STARTCELL_Y, NUMCELLS_X, NUMCELLS_Y, flags};
}

// The mean colour of picture k of a sheet, 0xRRGGBB.
uint32_t MeanColour(int16_t sheet, int16_t k)
{
    static uint32_t mean[SHEET_COUNT][216];
    static bool ready = false;
    if (!ready) {
        for (int s = 0; s < SHEET_COUNT; s++)
            for (int p = 0; p < 216; p++) {
                uint32_t r = 0, g = 0, b = 0;
                for (int y = 0; y < 16; y++)
                    for (int x = 0; x < 16; x++) {
                        uint32_t c = StandardColours[VarnSheetPixels[s][(16 * (p / 18) + y) * SHEET_W + 16 * (p % 18) + x]];
                        r += c >> 16;
                        g += c >> 8 & 0xFF;
                        b += c & 0xFF;
                    }
                mean[s][p] = (r / 256) << 16 | (g / 256) << 8 | b / 256;
            }
        ready = true;
    }
    if (sheet < SHEET_BACK1 || sheet > SHEET_FORE3 || k < 0 || k >= 216)
        return 0;
    return mean[sheet - SHEET_BACK1][k];
}

/* The cell's colours as a 2 x 2 block: its look at two pixels a cell puts the background over
   all four, the foreground in the top left and the information icon in the bottom right. */
void CellColours(int cell, uint32_t block[4])
{
    const CellFlags flags{BGTiles_On, FloorsOn, FGTiles_On, InfTiles_On, TrueHeight};
    CellLook look;
    GetCellLook(hBGPlane[cell], hFGPlane[cell], hInfoPlane[cell], 2, 2, 2, flags, &look);
    block[0] = block[1] = block[2] = block[3] = 0;
    for (int i = 0; i < look.pictures; i++) {
        const CellPicture &p = look.picture[i];
        uint32_t c = MeanColour(p.sheet, p.k);
        for (int y = p.y; y < p.y + p.size && y < 2; y++)
            for (int x = p.x; x < p.x + p.size && x < 2; x++)
                block[y * 2 + x] = c;
    }
}

COLORREF Ref(uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

void DrawOverviewCell(HDC dc, int cell, int16_t scale)
{
    uint32_t block[4];
    CellColours(cell, block);
    int x = cell % TTLCELLS_X * scale, y = cell / TTLCELLS_X * scale;
    if (scale == 1) {
        SetPixel(dc, x, y, Ref(block[0]));
        return;
    }
    for (int i = 0; i < 4; i++)
        SetPixel(dc, x + i % 2, y + i / 2, Ref(block[i]));
}

void Remember(int cell)
{
    Seen[0][cell] = hBGPlane[cell];
    Seen[1][cell] = hFGPlane[cell];
    Seen[2][cell] = hInfoPlane[cell];
}

// The view's frame, in white with a black edge outside so it shows on light and dark maps alike.
void DrawViewFrame(HDC dc, int16_t scale)
{
    RECT rc{int16_t(STARTCELL_X * scale), int16_t(STARTCELL_Y * scale),
            int16_t(std::min(STARTCELL_X + NUMCELLS_X, int(TTLCELLS_X)) * scale),
            int16_t(std::min(STARTCELL_Y + NUMCELLS_Y, int(TTLCELLS_Y)) * scale)};
    HBRUSH white = HBRUSH(GetStockObject(WHITE_BRUSH)), black = HBRUSH(GetStockObject(BLACK_BRUSH));
    FrameRect(dc, &rc, white);
    InflateRect(&rc, 1, 1);
    FrameRect(dc, &rc, black);
}

void PaintOverview(HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    int16_t scale = OverviewScale();
    if (hBGPlane && hFGPlane && hInfoPlane) {
        for (int cell = 0; cell < PLANE_WORDS; cell++) {
            DrawOverviewCell(dc, cell, scale);
            Remember(cell);
        }
        DrawViewFrame(dc, scale);
    }
    EndPaint(wnd, &ps);
    Shown = CurrentView();
}

// The view centred on the cell under a point of the overview, through the window's own scroll requests.
void MoveViewTo(int x, int y)
{
    int16_t scale = OverviewScale();
    int column = std::max(0, std::min(x / scale, TTLCELLS_X - 1));
    int row = std::max(0, std::min(y / scale, TTLCELLS_Y - 1));
    int left = std::max(0, column - NUMCELLS_X / 2), top = std::max(0, row - NUMCELLS_Y / 2);
    SendMessage(EdWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, left), 0);
    SendMessage(EdWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
    FollowMapInOverview();
}

void CloseOverview()
{
    if (OverviewWnd)
        DestroyWindow(OverviewWnd);
    OverviewWnd = nullptr;
    CheckMenuItem(GetMenu(MainWnd), IDM_OVERVIEW, MF_BYCOMMAND | MF_UNCHECKED);
}

} // namespace

int16_t OverviewScale()
{
    return GetSystemMetrics(SM_CYSCREEN) >= 720 ? 2 : 1;
}

void FollowMapInOverview()
{
    if (!OverviewWnd || !hBGPlane || !hFGPlane || !hInfoPlane)
        return;
    if (!(CurrentView() == Shown)) {
        InvalidateRect(OverviewWnd, nullptr, FALSE);
        return;
    }
    HDC dc = nullptr;
    int16_t scale = OverviewScale();
    for (int cell = 0; cell < PLANE_WORDS; cell++) {
        if (Seen[0][cell] == hBGPlane[cell] && Seen[1][cell] == hFGPlane[cell] && Seen[2][cell] == hInfoPlane[cell])
            continue;
        if (!dc)
            dc = GetDC(OverviewWnd);
        DrawOverviewCell(dc, cell, scale);
        Remember(cell);
    }
    if (dc) {
        DrawViewFrame(dc, scale);
        ReleaseDC(OverviewWnd, dc);
    }
}

void ToggleOverview()
{
    if (OverviewWnd) {
        CloseOverview();
        return;
    }
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = OVERVIEWPROC;
        wc.hInstance = hInst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "Overview";
        registered = RegisterClass(&wc) != 0;
    }
    int16_t side = int16_t(TTLCELLS_X * OverviewScale());
    int16_t width = side + GetSystemMetrics(SM_CXFRAME);
    int16_t height = side + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME);
    RECT pal{};
    GetWindowRect(PalWnd, &pal);
    HWND wnd = CreateWindowEx(WS_EX_TOOLWINDOW, "Overview", "Overview", WS_OVERLAPPED | WS_DLGFRAME | WS_SYSMENU | WS_CAPTION,
                              GetSystemMetrics(SM_CXSCREEN) - width, pal.bottom, width, height, MainWnd, nullptr, hInst,
                              nullptr);
    if (!wnd)
        return;
    OverviewWnd = wnd;
    CheckMenuItem(GetMenu(MainWnd), IDM_OVERVIEW, MF_BYCOMMAND | MF_CHECKED);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    UpdateWindow(wnd);
}

LRESULT OVERVIEWPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_PAINT:
        PaintOverview(wnd);
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(wnd);
        MoveViewTo(x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON)
            MoveViewTo(x, y);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        SetFocus(MainWnd);
        return 0;
    case WM_CLOSE:
        CloseOverview();
        return 0;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}
