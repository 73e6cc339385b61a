// Zoom steps: the named levels (8, 16, 24, 32) and the custom sizes above them, 8 pixels apart.
#include "display/zoomstep.h"
#include "display/grid.h"
#include "display/view.h"
#include "resources/menu.h"

int16_t ZoomStepSize(int16_t size, int16_t direction)
{
    int next = direction > 0 ? (size / 8 + 1) * 8 : ((size - 1) / 8) * 8;
    if (next < MIN_ZOOM) next = MIN_ZOOM;
    if (next > MAX_ZOOM) next = MAX_ZOOM;
    return static_cast<int16_t>(next);
}

static int16_t ZoomItemOf(int16_t size)
{
    switch (size) {
    case 8: return IDM_ZOOM_TINY;
    case 16: return IDM_ZOOM_SMALL;
    case 24: return IDM_ZOOM_MEDIUM;
    case 32: return IDM_ZOOM_LARGE;
    }
    return IDM_ZOOM_CUSTOM;
}

// The start that puts map cell `cell` of an axis at window pixel `at` with the pitch, kept on
// the map.
static int16_t StartKeeping(int cell, int at, int pitch)
{
    int start = cell - at / pitch;
    if (start < 0) start = 0;
    if (start > MAP_SIDE - 1) start = MAP_SIDE - 1;
    return static_cast<int16_t>(start);
}

int16_t ZoomStep(int16_t direction, const POINT *anchor)
{
    int16_t size = ZoomStepSize(CELLSIZE_X, direction);
    if (size == CELLSIZE_X)
        return 0;
    int column = 0, row = 0;
    if (anchor) {
        column = anchor->x / GRIDSIZE_X + STARTCELL_X;
        row = anchor->y / GRIDSIZE_Y + STARTCELL_Y;
    }
    CheckZoomItem(ZoomItemOf(size));
    ApplyZoom(size);
    if (anchor) {
        STARTCELL_X = StartKeeping(column, anchor->x, GRIDSIZE_X);
        STARTCELL_Y = StartKeeping(row, anchor->y, GRIDSIZE_Y);
    }
    return 1;
}
