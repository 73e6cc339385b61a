// The Rectangle tool: a rectangle with corners at the cells pressed and released (filled while
// FillShapes is on).
#include "shell/tools/shape.h"
#include "shell/tools/tools.h"
#include "display/grid.h"
#include "display/outline.h"
#include "model/editstate.h"
#include "model/shapes.h"
#include "resources/menu.h"
#include "shell/globals.h"

static void Frame(int16_t cell, int16_t show)
{
    RECT rc;
    FrameSquare(cell, &rc, show);
}

static bool Draw(int16_t cell, int16_t set, uint16_t value, RECT *area)
{
    RECT rc;
    FrameSquare(cell, &rc, 0);
    RECT cells = PixelsToCells(rc);
    DrawSquare(&cells, set, value);
    *area = rc;
    return true;
}

static const SHAPE RectShape = {Frame, Draw};

// The right button's release takes the cell under the pointer; the line's and the circle's take
// the last move's.
static void Release(HWND wnd, int button, WPARAM keys, int16_t x, int16_t y)
{
    if (button == RIGHT)
        CurCellNum = GetCell(x, y);
    ReleaseShape(RectShape, wnd, button, keys);
}

const TOOLDEF RectangleTool = {
    TOOL_RECT, IDM_RECTANGLE, "Rectangle", "Rectangle (erase)", "Draw Square", &hSqrCur,
    ShapePress, ShapeMove<RectShape>, Release, ShapeCancel<RectShape>, nullptr, ShapeBegin, nullptr,
};
