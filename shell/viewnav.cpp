// View navigation of the map editing window. Every move of the view goes through the window's own
// scroll requests, so the range selection, the paste outline and the repaint are handled as for
// the scroll bars.
#include "shell/viewnav.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "display/zoomstep.h"
#include "model/editstate.h"
#include "shell/commands.h"
#include "shell/editwnd.h"
#include "shell/globals.h"

namespace {

// Cells a notch of the wheel scrolls, and how far a turn went towards the next cell or zoom step
// (touch pads send small parts of a notch).
constexpr int WHEEL_CELLS = 3;
int ScrollRest = 0, ZoomRest = 0;

struct Pan {
    bool on = false;
    int16_t x = 0, y = 0;           // where the button went down
    int16_t startX = 0, startY = 0; // the view then
};
Pan PanState;

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

// Moves one axis to a start position, kept within the scroll range; nothing when it is there.
void ScrollTo(HWND wnd, UINT msg, int position, int16_t start, int16_t n)
{
    int16_t max = ScrollLimit(n);
    if (position < 0) position = 0;
    if (position > max) position = max;
    if (position != start)
        SendMessage(wnd, msg, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
}

} // namespace

bool NavigationKey(HWND wnd, WPARAM vk)
{
    UINT axis = ShiftHeld() ? WM_HSCROLL : WM_VSCROLL;
    switch (vk) {
    case VK_PRIOR: PostMessage(wnd, axis, SB_PAGEUP, 0); return true;
    case VK_NEXT: PostMessage(wnd, axis, SB_PAGEDOWN, 0); return true;
    case VK_HOME: PostMessage(wnd, WM_HSCROLL, SB_TOP, 0); return true;
    case VK_END: PostMessage(wnd, WM_HSCROLL, SB_BOTTOM, 0); return true;
    case VK_ESCAPE:
        if (EDIT_MODE == TOOL_PASTE) {
            ShowClipRect(0, nullptr, 0);
            EDIT_MODE = PrevEditMode;
        }
        CommonEnding();
        return true;
    }
    return false;
}

void WheelTurned(HWND wnd, UINT msg, WPARAM wParam, int16_t x, int16_t y)
{
    WPARAM keys = LOWORD(wParam);
    int delta = static_cast<int16_t>(HIWORD(wParam));
    if ((keys & MK_CONTROL) && msg == WM_MOUSEWHEEL) {
        ZoomRest += delta;
        POINT at{x, y};
        for (; ZoomRest >= WHEEL_DELTA; ZoomRest -= WHEEL_DELTA)
            ZoomStep(1, &at);
        for (; ZoomRest <= -WHEEL_DELTA; ZoomRest += WHEEL_DELTA)
            ZoomStep(-1, &at);
        return;
    }
    // A sideways wheel counts to the right; the ordinary wheel, away from the user, scrolls up
    // (with Shift: left).
    bool sideways = msg == WM_MOUSEHWHEEL || (keys & MK_SHIFT);
    if (msg == WM_MOUSEHWHEEL)
        delta = -delta;
    UINT axis = sideways ? WM_HSCROLL : WM_VSCROLL;
    ScrollRest += delta * WHEEL_CELLS;
    for (; ScrollRest >= WHEEL_DELTA; ScrollRest -= WHEEL_DELTA)
        SendMessage(wnd, axis, SB_LINEUP, 0);
    for (; ScrollRest <= -WHEEL_DELTA; ScrollRest += WHEEL_DELTA)
        SendMessage(wnd, axis, SB_LINEDOWN, 0);
}

void PanStart(HWND wnd, int16_t x, int16_t y)
{
    PanState = Pan{true, x, y, STARTCELL_X, STARTCELL_Y};
    SetCapture(wnd);
}

bool PanMove(HWND wnd, int16_t x, int16_t y)
{
    if (!PanState.on)
        return false;
    if (!(GetKeyState(VK_MBUTTON) < 0)) {
        PanEnd();
        return false;
    }
    // The map follows the pointer: dragging right shows the columns to the left.
    int column = PanState.startX - (x - PanState.x) / GRIDSIZE_X;
    int row = PanState.startY - (y - PanState.y) / GRIDSIZE_Y;
    ScrollTo(wnd, WM_HSCROLL, column, STARTCELL_X, NUMCELLS_X);
    ScrollTo(wnd, WM_VSCROLL, row, STARTCELL_Y, NUMCELLS_Y);
    return true;
}

void PanEnd()
{
    if (!PanState.on)
        return;
    PanState.on = false;
    ReleaseCapture();
}
