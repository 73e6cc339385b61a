// Rubber-band outlines of the line, rectangle and circle tools. An outline is drawn by inverting
// each of its cells once and erased by inverting them again, so the screen comes back exactly.
// The cells come from the shape geometry in model/shapes.h, the same the draw functions set.
#include "display/outline.h"
#include "display/grid.h"
#include "display/view.h"
#include "model/planes.h"
#include "model/shapes.h"
#include "display/handles.h"
#include <vector>

// The state of one outline kind between calls: idle while anchor is -1.
struct Outline {
    int16_t anchor = -1;
    int16_t last = -1;
    int16_t shown = 0;
    int16_t shownCell = -1;   // the cell the shown outline was dragged to
};
static Outline Square, Line, Circle;

static void InvertCells(const std::vector<POINT> &cells)
{
    HDC dc = GetDC(EdWnd);
    if (!dc)
        return;
    for (const POINT &p : cells) {
        // Off the map (a release beyond its edge) there is nothing to mark.
        if (!CellOnMap(p.x, p.y))
            continue;
        RECT rc = CellRect(p.x, p.y);
        InvertRect(dc, &rc);
    }
    ReleaseDC(EdWnd, dc);
}

int16_t InvertCircleRect(int16_t column, int16_t row)
{
    InvertCells({POINT{column, row}});
    return 0;
}

// The cells of one outline kind, from its anchor to the cell the pointer is in.
using OutlineCells = std::vector<POINT> (*)(int16_t anchor, int16_t cell);

/* Steps shared by the three outlines: erases the shown outline and, while show is 1, draws the
   one to cell. Returns false when nothing needs doing (the pointer stayed in its cell). A pointer
   beyond the map (cell -1) while an outline is shown keeps that outline, so a release there draws
   what the user saw. */
static bool Redraw(Outline &o, int16_t &cell, int16_t show, OutlineCells cells)
{
    if (cell == -1 && o.shown)
        cell = o.shownCell;
    if (cell == o.last && show == 1 && o.shown)
        return false;
    o.last = cell;
    // A shape released without a drag has no anchor: it is the one cell clicked.
    if (o.anchor == -1)
        o.anchor = cell;
    if (o.shown) {
        InvertCells(cells(o.anchor, o.shownCell));
        o.shown = 0;
    }
    if (show == 1)
        InvertCells(cells(o.anchor, cell));
    return true;
}

static void EndFrame(Outline &o, int16_t cell, int16_t show)
{
    if (show == 1) {
        o.shownCell = cell;
        o.shown = 1;
        return;
    }
    o.anchor = -1;
    o.last = -1;
    o.shownCell = -1;
}

void AnchorFrame(int16_t cell)
{
    for (Outline *o : {&Square, &Line, &Circle})
        if (!o->shown)
            o->anchor = cell;
}

RECT SquareRect(int16_t anchor, int16_t cell) { return CellsToPixels(SquareCells(anchor, cell)); }

int16_t FrameSquare(int16_t cell, RECT *rect, int16_t show)
{
    Outline &o = Square;
    if (!Redraw(o, cell, show, SquareOutline))
        return 0;
    if (rect)
        *rect = SquareRect(o.anchor, cell);
    EndFrame(o, cell, show);
    return 0;
}

int16_t FrameLine(int16_t cell, int16_t show, int16_t *start, int16_t *end)
{
    Outline &o = Line;
    if (!Redraw(o, cell, show, LineOutline))
        return 0;
    if (start)
        *start = o.anchor;
    if (end)
        *end = cell;
    EndFrame(o, cell, show);
    return 0;
}

static std::vector<POINT> CircleCells(int16_t centre, int16_t cell)
{
    return CircleOutline(centre, CircleRadius(centre, cell));
}

int16_t FrameCircle(int16_t cell, int16_t show, int16_t *centre, int16_t *radius)
{
    Outline &o = Circle;
    if (!Redraw(o, cell, show, CircleCells))
        return 0;
    if (centre)
        *centre = o.anchor;
    if (radius)
        *radius = CircleRadius(o.anchor, cell);
    EndFrame(o, cell, show);
    return 0;
}
