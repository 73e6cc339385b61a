// The Line tool: a line of cells from the press to the release.
#include "shell/tools/shape.h"
#include "shell/tools/tools.h"
#include "display/outline.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/shapes.h"
#include "resources/menu.h"
#include "shell/globals.h"

// A move only needs the band redrawn, so the two ends FrameLine reports are dropped.
static void Frame(int16_t cell, int16_t show)
{
    int16_t a, b;
    FrameLine(cell, show, &a, &b);
}

static bool Draw(int16_t cell, int16_t set, uint16_t value, RECT *area)
{
    // Both ends start at -1, so when FrameLine sets none, the test below returns false before
    // DrawLine runs, and ReleaseShape then repaints nothing.
    int16_t first = -1, second = -1;
    FrameLine(cell, 0, &first, &second);
    if (first < 0 || second < 0)
        return false;
    DrawLine(first, second, set, value);
    *area = CellsRect(CellColumn(first), CellRow(first), CellColumn(second), CellRow(second));
    return true;
}

static const SHAPE LineShape = {Frame, Draw};

// No hover or lose handler: a broken pointer path leaves the anchor in place.
const TOOLDEF LineTool = {
    TOOL_LINE, IDM_LINE, "Line", "Line (erase)", "Draw Line", &hLineCur,
    ShapePress, ShapeMove<LineShape>, ShapeRelease<LineShape>, ShapeCancel<LineShape>, nullptr, ShapeBegin, nullptr,
};
