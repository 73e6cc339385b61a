// The gesture the shape tools share: a press anchors the band, moves drag it, the release draws
// the band the user saw or, when no band was ever shown, the one cell pressed; a release without
// such a press draws nothing.
#include "shell/tools/shape.h"
#include "display/grid.h"
#include "display/outline.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <algorithm>

struct ShapeGesture {
    bool pressed = false;
    bool banded = false;
    int16_t pressCell = -1;
};
static ShapeGesture Gesture[2];

RECT CellsRect(int c0, int r0, int c1, int r1)
{
    RECT first = CellRect(static_cast<int16_t>(std::min(c0, c1)), static_cast<int16_t>(std::min(r0, r1)));
    RECT last = CellRect(static_cast<int16_t>(std::max(c0, c1)), static_cast<int16_t>(std::max(r0, r1)));
    return RECT{first.left, first.top, last.right, last.bottom};
}

// The press is the shape's anchor, wherever the first move lands.
void PressShape(int button, int16_t cell)
{
    Gesture[button] = ShapeGesture{true, false, cell};
    AnchorFrame(cell);
}

// Moves the rubber band to the cell (drag) and keeps the mouse captured.
void MoveShape(const SHAPE &shape, HWND wnd, int button, int16_t cell)
{
    if (!Gesture[button].pressed)
        return;
    shape.frame(cell, 1);
    SetCapture(wnd);
    Gesture[button].banded = true;
}

/* Ends the gesture: the band's geometry (or the one cell pressed) is drawn and its area
   repainted. */
void ReleaseShape(const SHAPE &shape, HWND wnd, int button, WPARAM keys)
{
    ShapeGesture g = Gesture[button];
    Gesture[button] = ShapeGesture{};
    if (!g.pressed)
        return;
    int16_t cell = CurCellNum;
    if (!g.banded) {
        if (g.pressCell == -1)
            return;
        cell = g.pressCell;
    }
    int16_t set = button == RIGHT && (keys & MK_CONTROL) ? PLANE_ALL : CurSet;
    uint16_t value = button == LEFT ? static_cast<uint16_t>(CurTile) : 0;
    RECT area;
    if (shape.draw(cell, set, value, &area))
        InvalidateRect(wnd, &area, TRUE);
}

// Abandons the gesture: its band leaves the screen and nothing is drawn.
void CancelShape(const SHAPE &shape, int button, int16_t cell)
{
    bool banded = Gesture[button].banded;
    Gesture[button] = ShapeGesture{};
    if (banded)
        shape.frame(cell, 0);
}

void ShapePress(HWND, int button, WPARAM, int16_t cell) { PressShape(button, cell); }
void ShapeBegin(int button) { Gesture[button] = ShapeGesture{}; }
