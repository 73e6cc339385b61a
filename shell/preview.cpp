// The 3-D Preview window. The frame is drawn by view3d (as varntool view draws it) and only
// copied to the window here. A timer a few dozen times a second walks the viewer by the keys held
// and compares the planes with the copy the view was built from, so every change of the map,
// whichever way it came, shows within a tick; the window never holds up the editor between ticks.
#include "shell/preview.h"

#include "display/grid.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"
#include "shell/keycursor.h"
#include "shell/settings.h"
#include "view3d/raycast.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

HWND PreviewWnd = nullptr;

namespace {

constexpr UINT_PTR TICK_TIMER = 1;
constexpr UINT TICK_MS = 20;
constexpr int DEFAULT_WIDTH = 640, DEFAULT_HEIGHT = 400;
constexpr float WALK = 3.0f, RUN = 6.5f;            // cells a second
constexpr float TURN = 2.2f, RUN_TURN = 3.6f;       // radians a second
constexpr float TAP_SECONDS = 0.06f;                // what one press moves before the keys are watched

struct PREVIEW {
    VIEWMAP map;
    VIEWER viewer;
    VIEWFRAME frame;
    uint16_t bg[PLANE_WORDS], fg[PLANE_WORDS], info[PLANE_WORDS];   // the planes the map was built from
    bool stale = true;                                               // the frame must be drawn again
    RECT arrow{};                                                    // where the arrow was drawn
    uint8_t pressed[256] = {};                                       // walk keys down, repeats aside
    std::chrono::steady_clock::time_point lastTick;
};
PREVIEW *Preview = nullptr;

// Rectangles and points of the layer are 16 bits wide.
RECT Rect(int l, int t, int r, int b) { return RECT{int16_t(l), int16_t(t), int16_t(r), int16_t(b)}; }

bool Held(int vk) { return GetKeyState(vk) < 0; }
// A walk key counts while it is held since it went down in this window: a key held down in
// another window, or whose release went there, does not walk the viewer.
bool Down(int vk) { return Preview->pressed[vk & 0xFF] && Held(vk); }

void TakePlanes()
{
    std::memcpy(Preview->bg, hBGPlane, sizeof Preview->bg);
    std::memcpy(Preview->fg, hFGPlane, sizeof Preview->fg);
    std::memcpy(Preview->info, hInfoPlane, sizeof Preview->info);
    BuildViewMap(Preview->bg, Preview->fg, Preview->info, &Preview->map);
    Preview->stale = true;
}

bool PlanesChanged()
{
    return std::memcmp(Preview->bg, hBGPlane, sizeof Preview->bg) != 0 ||
           std::memcmp(Preview->fg, hFGPlane, sizeof Preview->fg) != 0 ||
           std::memcmp(Preview->info, hInfoPlane, sizeof Preview->info) != 0;
}

// The arrow's box on the map editing window: the viewer's cell and a cell around it.
RECT ArrowBox()
{
    const RECT cell = CellRect(int16_t(Preview->viewer.x), int16_t(Preview->viewer.y));
    const int w = cell.right - cell.left, h = cell.bottom - cell.top;
    return Rect(cell.left - w, cell.top - h, cell.right + w, cell.bottom + h);
}

// The arrow moves on the map: where it was and where it is now are drawn again.
void ShowViewerMoved()
{
    Preview->stale = true;
    InvalidateRect(PreviewWnd, nullptr, FALSE);
    if (!IsWindow(EdWnd)) return;
    InvalidateRect(EdWnd, &Preview->arrow, TRUE);
    const RECT now = ArrowBox();
    InvalidateRect(EdWnd, &now, TRUE);
}

// One move by the keys held, over the given seconds.
void Walk(float seconds)
{
    const bool run = Held(VK_SHIFT);
    const float step = (run ? RUN : WALK) * seconds, turn = (run ? RUN_TURN : TURN) * seconds;
    float forward = 0, right = 0, left = 0;
    if (Down(VK_UP) || Down('W')) forward += step;
    if (Down(VK_DOWN) || Down('S')) forward -= step;
    // Shift turns the arrows into side steps; Q and E always step sideways.
    const bool sideways = run;
    if (Down(VK_LEFT)) (sideways ? right -= step : left += turn);
    if (Down(VK_RIGHT)) (sideways ? right += step : left -= turn);
    if (Down('A')) left += turn;
    if (Down('D')) left -= turn;
    if (Down('Q')) right -= step;
    if (Down('E')) right += step;
    if (forward == 0 && right == 0 && left == 0) return;
    MoveViewer(Preview->map, &Preview->viewer, forward, right, left);
    ShowViewerMoved();
}

bool IsWalkKey(WPARAM vk)
{
    return vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == 'W' || vk == 'A' || vk == 'S' ||
           vk == 'D' || vk == 'Q' || vk == 'E';
}

void Tick()
{
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::min(0.1f, std::chrono::duration<float>(now - Preview->lastTick).count());
    Preview->lastTick = now;
    if (PlanesChanged()) {
        TakePlanes();
        InvalidateRect(PreviewWnd, nullptr, FALSE);
    }
    Walk(seconds);
}

void Paint(HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT client{};
    GetClientRect(wnd, &client);
    const int w = std::clamp<int>(client.right - client.left, VIEW_MIN_SIZE, VIEW_MAX_SIZE);
    const int h = std::clamp<int>(client.bottom - client.top, VIEW_MIN_SIZE, VIEW_MAX_SIZE);
    VIEWFRAME &f = Preview->frame;
    if (Preview->stale || f.width != w || f.height != h) {
        RenderView(Preview->map, Preview->viewer, w, h, VIEW_DEFAULT_FOV, &f);
        Preview->stale = false;
    }
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = f.width;
    bmi.bmiHeader.biHeight = -f.height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, DWORD(f.width), DWORD(f.height), 0, 0, 0, UINT(f.height), f.pixels.data(), &bmi,
                      DIB_RGB_COLORS);
    EndPaint(wnd, &ps);
}

// The window's place from the settings, kept on the screen; stored is false when the settings
// had none and the place is the default one.
RECT StoredPlace(bool *stored)
{
    RECT screen{}, main{};
    GetWindowRect(GetDesktopWindow(), &screen);
    GetWindowRect(MainWnd, &main);
    int16_t x = 0, y = 0, w = 0, h = 0;
    RECT r = Rect(main.left + 40, main.top + 60, main.left + 40 + DEFAULT_WIDTH, main.top + 60 + DEFAULT_HEIGHT);
    if (ReadSettingNumber("PreviewX", &x) && ReadSettingNumber("PreviewY", &y) &&
        ReadSettingNumber("PreviewWidth", &w) && ReadSettingNumber("PreviewHeight", &h) && w >= 100 && h >= 80) {
        r = Rect(x, y, x + w, y + h);
        *stored = true;
    }
    const int sw = screen.right - screen.left, sh = screen.bottom - screen.top;
    const int width = std::min<int>(r.right - r.left, sw), height = std::min<int>(r.bottom - r.top, sh);
    const int left = std::clamp<int>(r.left, screen.left, screen.right - width);
    const int top = std::clamp<int>(r.top, screen.top, screen.bottom - height);
    return Rect(left, top, left + width, top + height);
}

void KeepPlace(HWND wnd)
{
    RECT r{};
    GetWindowRect(wnd, &r);
    WriteSettingNumber("PreviewX", r.left);
    WriteSettingNumber("PreviewY", r.top);
    WriteSettingNumber("PreviewWidth", r.right - r.left);
    WriteSettingNumber("PreviewHeight", r.bottom - r.top);
}

void StartAt(int16_t cell)
{
    Preview->viewer = cell >= 0 ? ViewerAt(cell, ViewerFacing(Preview->viewer)) : StartViewer(Preview->map);
    ShowViewerMoved();
}

bool Create()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = PREVIEWPROC;
        wc.hInstance = hInst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "VARNPreview";
        registered = RegisterClass(&wc) != 0;
    }
    bool stored = false;
    const RECT r = StoredPlace(&stored);
    PreviewWnd = CreateWindowEx(WS_EX_TOOLWINDOW, "VARNPreview", "3-D Preview",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, MainWnd, nullptr, hInst, nullptr);
    if (!PreviewWnd) return false;
    // The first time the picture itself gets the default size, the frame around it added.
    RECT outer{}, client{};
    GetWindowRect(PreviewWnd, &outer);
    GetClientRect(PreviewWnd, &client);
    if (!stored && (client.right != DEFAULT_WIDTH || client.bottom != DEFAULT_HEIGHT))
        SetWindowPos(PreviewWnd, nullptr, outer.left, outer.top,
                     DEFAULT_WIDTH + (outer.right - outer.left) - client.right,
                     DEFAULT_HEIGHT + (outer.bottom - outer.top) - client.bottom, SWP_NOZORDER);
    return true;
}

} // namespace

void OpenPreview(bool here)
{
    if (!IsWindow(PreviewWnd)) {
        Preview = new PREVIEW;
        TakePlanes();
        Preview->viewer = StartViewer(Preview->map);
        Preview->lastTick = std::chrono::steady_clock::now();
        if (!Create()) {
            delete Preview;
            Preview = nullptr;
            MessageBox(MainWnd, "The 3-D Preview could not be opened.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        SetTimer(PreviewWnd, TICK_TIMER, TICK_MS, nullptr);
        ShowWindow(PreviewWnd, SW_SHOW);
    }
    if (here) StartAt(HereCell());
    else ShowViewerMoved();
    BringWindowToTop(PreviewWnd);
    SetFocus(PreviewWnd);
}

void DrawPreviewArrow(HDC dc)
{
    if (!Preview || !IsWindow(PreviewWnd)) return;
    const VIEWER &v = Preview->viewer;
    const RECT cell = CellRect(int16_t(v.x), int16_t(v.y));
    const float size = float(cell.right - cell.left);
    const float cx = float(cell.left) + (v.x - std::floor(v.x)) * size;
    const float cy = float(cell.top) + (v.y - std::floor(v.y)) * size;
    const float dx = std::cos(v.angle), dy = -std::sin(v.angle), len = std::max(6.0f, size * 0.8f);
    auto at = [&](float along, float across) {
        return POINT{int16_t(std::lround(cx + dx * along - dy * across)), int16_t(std::lround(cy + dy * along + dx * across))};
    };
    const POINT tail = at(-len / 2, 0), tip = at(len / 2, 0), wing1 = at(len / 6, -len / 3), wing2 = at(len / 6, len / 3);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 0));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(pen));
    MoveTo(dc, tail.x, tail.y);
    LineTo(dc, tip.x, tip.y);
    LineTo(dc, wing1.x, wing1.y);
    MoveTo(dc, tip.x, tip.y);
    LineTo(dc, wing2.x, wing2.y);
    SelectObject(dc, old);
    DeleteObject(reinterpret_cast<HGDIOBJ>(pen));
    Preview->arrow = ArrowBox();
}

LRESULT PREVIEWPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        if (Preview) {
            Paint(wnd);
            return 0;
        }
        break;
    case WM_SIZE:
        InvalidateRect(wnd, nullptr, FALSE);
        return 0;
    case WM_TIMER:
        if (wParam == TICK_TIMER && Preview) Tick();
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            DestroyWindow(wnd);
        } else if (Preview && IsWalkKey(wParam) && !Preview->pressed[wParam & 0xFF]) {
            // A press moves at once, so a tap shorter than a tick walks a little too.
            Preview->pressed[wParam & 0xFF] = 1;
            Walk(TAP_SECONDS);
        }
        return 0;
    case WM_KEYUP:
        if (Preview) Preview->pressed[wParam & 0xFF] = 0;
        return 0;
    case WM_KILLFOCUS:
        if (Preview) std::memset(Preview->pressed, 0, sizeof Preview->pressed);
        return 0;
    case WM_CLOSE:
        DestroyWindow(wnd);
        return 0;
    case WM_DESTROY:
        KillTimer(wnd, TICK_TIMER);
        KeepPlace(wnd);
        if (Preview && IsWindow(EdWnd)) InvalidateRect(EdWnd, &Preview->arrow, TRUE);
        delete Preview;
        Preview = nullptr;
        PreviewWnd = nullptr;
        return 0;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}
