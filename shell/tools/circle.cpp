// The Circle tool: a circle around the cell pressed through the cell released (filled while
// FillShapes is on).
#include "shell/tools/shape.h"
#include "shell/tools/tools.h"
#include "display/outline.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/shapes.h"
#include "resources/menu.h"
#include "shell/globals.h"

// Only the outline matters here; the centre and radius FrameCircle hands back are dropped.
static void Frame(int16_t cell, int16_t show)
{
    int16_t a, b;
    FrameCircle(cell, show, &a, &b);
}

// The circle is drawn from the centre and radius FrameCircle reports, the same source as the
// outline. If the centre is still -1, nothing is drawn and area is left unset.
static bool Draw(int16_t cell, int16_t set, uint16_t value, RECT *area)
{
    int16_t centre = -1, radius = 0;
    FrameCircle(cell, 0, &centre, &radius);
    if (centre < 0)
        return false;
    // The changed area is the square around the circle: centre column 10, row 8 and radius 3 give
    // columns 7 to 13 and rows 5 to 11.
    DrawCircle(centre, radius, set, value);
    int16_t cx = CellColumn(centre), cy = CellRow(centre);
    *area = CellsRect(cx - radius, cy - radius, cx + radius, cy + radius);
    return true;
}

static const SHAPE CircleShape = {Frame, Draw};

const TOOLDEF CircleTool = {
    TOOL_CIRCLE, IDM_CIRCLE, "Circle", "Circle (erase)", "Draw Circle", &hCircleCur,
    ShapePress, ShapeMove<CircleShape>, ShapeRelease<CircleShape>, ShapeCancel<CircleShape>, nullptr, ShapeBegin, nullptr,
};
