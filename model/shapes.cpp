// Line, rectangle, circle and flood fill, and the cells of their rubber-band outlines. The draw
// functions and the outlines share one geometry per shape, so an outline shows exactly the cells
// its shape will set on its border.
#include "model/shapes.h"

#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

// Cells of a line by 32-bit float stepping, whose rounding decides which cells a line covers: the
// major axis advances one cell a step, the minor axis follows rounded accumulators (so for some
// slopes the last cell lies one short of or beyond the end in the minor axis).
template <class Visit>
void ForLineCells(int x0, int y0, int x1, int y1, Visit visit)
{
    float dx = (float)(x1 - x0);
    float dy = (float)(y1 - y0);
    float steps = std::max(std::fabs(dx), std::fabs(dy));
    float xinc = (dx == 0.0f || steps == 0.0f) ? 0.0f : dx / steps;
    float yinc = (dy == 0.0f || steps == 0.0f) ? 0.0f : dy / steps;
    float xacc = 0.0f, yacc = 0.0f;
    for (int i = 0; (float)i <= steps; i++) {
        visit(x0 + (int)std::floor(xacc), y0 + (int)std::floor(yacc));
        xacc = xacc + xinc;
        yacc = yacc + yinc;
    }
}

// Circle by integer midpoint stepping, as mirrored pairs of points: a filled circle is the
// vertical runs between the two points of each pair. Calls pair(ax, ay, bx, by) in drawing order
// and returns the final point in *fx, *fy (false when the circle has no point: negative radius).
template <class Pair>
bool ForCirclePairs(int cx, int cy, int r, Pair pair, int *fx, int *fy)
{
    if (r < 0)
        return false;
    int x = 0, y = r, d = -r;
    while (x < y) {
        pair(cx + x, cy + y, cx + x, cy - y);
        pair(cx - x, cy + y, cx - x, cy - y);
        pair(cx + y, cy + x, cx + y, cy - x);
        pair(cx - y, cy - x, cx - y, cy + x);
        *fx = cx - y;
        *fy = cy - x;
        if (d < 0) {
            d = d + 4 * x + 6;
        } else {
            d = d + 4 * (x - y) + 10;
            y = y - 1;
        }
        x = x + 1;
    }
    if (x == y) {
        pair(cx + x, cy + y, cx + x, cy - y);
        pair(cx - x, cy + y, cx - x, cy - y);
        *fx = cx - x;
        *fy = cy + y;
    }
    return true;
}

// One shape being drawn: the height incrementers are held at 0 while its cells are set, so every
// cell gets the same height; Finish restores them and sets the final cell once more, which advances
// the heights once per shape. Cells off the map are dropped rather than wrapped to another row;
// when the final cell is off the map the last cell set stands in for it.
struct ShapeRun {
    int16_t type;
    uint16_t value;
    int16_t savedStory, savedFrac;
    int lastSet = -1;

    ShapeRun(int16_t t, uint16_t v) : type(t), value(v), savedStory(StoryInc), savedFrac(FracInc)
    {
        StoryInc = 0;
        FracInc = 0;
    }
    void Set(int x, int y)
    {
        if (!CellOnMap(x, y))
            return;
        lastSet = CellIndex(x, y);
        SetCellContents(lastSet, type, value);
    }
    void Finish(int fx, int fy, bool hasFinal)
    {
        StoryInc = savedStory;
        FracInc = savedFrac;
        int final = hasFinal && CellOnMap(fx, fy) ? CellIndex(fx, fy) : lastSet;
        if (final >= 0)
            SetCellContents(final, type, value);
    }
};

void DrawLineXY(int x0, int y0, int x1, int y1, int16_t type, uint16_t value)
{
    ShapeRun run(type, value);
    int fx = x0, fy = y0;
    ForLineCells(x0, y0, x1, y1, [&](int x, int y) {
        run.Set(x, y);
        fx = x;
        fy = y;
    });
    run.Finish(fx, fy, true);
}

// Keeps each point once: every outline cell is inverted exactly once, so inverting again restores
// the screen.
std::vector<POINT> Distinct(std::vector<POINT> cells)
{
    auto key = [](const POINT &p) { return ((int32_t)p.y << 16) | (uint16_t)p.x; };
    std::sort(cells.begin(), cells.end(), [&](const POINT &a, const POINT &b) { return key(a) < key(b); });
    cells.erase(std::unique(cells.begin(), cells.end(),
                            [](const POINT &a, const POINT &b) { return a.x == b.x && a.y == b.y; }),
                cells.end());
    return cells;
}

POINT Pt(int x, int y) { return POINT{(int16_t)x, (int16_t)y}; }

}  // namespace

int16_t DrawLine(int16_t start, int16_t end, int16_t type, uint16_t value)
{
    DrawLineXY(CellColumn(start), CellRow(start), CellColumn(end), CellRow(end), type, value);
    return 0;
}

/* The parts beyond the map are dropped. */
int16_t DrawSquare(const RECT *cells, int16_t type, uint16_t value)
{
    if (!cells)
        return -1;
    int left = cells->left;
    int top = cells->top;
    int right = cells->right - 1;
    int bottom = cells->bottom - 1;
    if (right < left || bottom < top)
        return 0;

    ShapeRun run(type, value);
    for (int j = left; j <= right; j++) {
        run.Set(j, top);
        run.Set(j, bottom);
    }
    for (int i = top; i <= bottom; i++) {
        run.Set(left, i);
        run.Set(right, i);
        if (FillShapes)
            DrawLineXY(left, i, right, i, type, value);
    }
    run.Finish(right, bottom, true);
    return 0;
}

int16_t DrawCircle(int16_t centre, int16_t radius, int16_t type, uint16_t value)
{
    ShapeRun run(type, value);
    int fx = 0, fy = 0;
    bool any = ForCirclePairs(
        CellColumn(centre), CellRow(centre), radius,
        [&](int ax, int ay, int bx, int by) {
            run.Set(ax, ay);
            run.Set(bx, by);
            if (FillShapes)
                DrawLineXY(ax, ay, bx, by, type, value);
        },
        &fx, &fy);
    run.Finish(fx, fy, any);
    return 0;
}

namespace {

// Work space of one fill. The pending cells form a stack in which each cell appears at most once:
// pushing a cell that is already pending moves it to the top. The older entry could never have
// done anything (the newer one is popped first and fills the cell or finds it unfit), so the order
// of filling is that of an unbounded stack, yet the stack never holds more than the map's cells.
struct FillWork {
    enum : uint8_t { IDLE = 0, PENDING = 1, FILLED = 2 };
    int16_t below[PLANE_WORDS];   // next pending cell down the stack, -1 at the bottom
    int16_t above[PLANE_WORDS];   // next pending cell up the stack, -1 at the top
    uint8_t state[PLANE_WORDS];
    int16_t top;

    void Push(int c)
    {
        if (state[c] == FILLED)
            return;
        if (state[c] == PENDING) {
            if (top == c)
                return;
            // c lies below the top, so a cell lies above it
            below[above[c]] = below[c];
            if (below[c] != -1)
                above[below[c]] = above[c];
        }
        below[c] = top;
        above[c] = -1;
        if (top != -1)
            above[top] = (int16_t)c;
        top = (int16_t)c;
        state[c] = PENDING;
    }
    int Pop()
    {
        int c = top;
        top = below[c];
        if (top != -1)
            above[top] = -1;
        state[c] = IDLE;
        return c;
    }
};

}  // namespace

/* Fills the 4-connected region (on cell numbers) of cells that match the start cell: same
 * background and, unless the type is 1, the same second value (information for type 6, else
 * foreground). Each cell is filled at most once. Neighbours are pushed +1, -1, +128, -128, so the
 * cell above is filled next. An erase fill of a plane that is already empty at the start changes
 * nothing. */
int16_t FillMapEx(int16_t start, int16_t type, uint16_t value)
{
    if (!PlanesReady())
        return -1;
    if (start < 0 || start >= PLANE_WORDS)
        return 0;

    FillWork *work = new (std::nothrow) FillWork;
    if (!work) {
        NotifyMessage("Not enough memory for fill buffer!", APP_CAPTION, NOTE_WARNING);
        return -1;
    }

    const uint16_t *second = type == PLANE_INFO ? hInfoPlane : hFGPlane;
    const uint16_t b0 = hBGPlane[start];
    const uint16_t o0 = second[start];
    bool bgOnly = type == PLANE_BG1;
    bool emptyAlready = false;
    if (value == 0) {
        if (type == PLANE_BG1 || type == PLANE_BG2)
            emptyAlready = b0 == 0;
        else if (type == PLANE_FG1 || type == PLANE_FG2 || type == PLANE_FG3 || type == PLANE_INFO)
            emptyAlready = o0 == 0;
    }

    if (!emptyAlready) {
        std::fill(std::begin(work->state), std::end(work->state), (uint8_t)FillWork::IDLE);
        work->top = -1;
        work->Push(start);
        while (work->top != -1) {
            int c = work->Pop();
            if (hBGPlane[c] != b0 || (!bgOnly && second[c] != o0))
                continue;
            SetCellContents(c, type, value);
            work->state[c] = FillWork::FILLED;
            if (c + 1 < PLANE_WORDS)
                work->Push(c + 1);
            if (c - 1 >= 0)
                work->Push(c - 1);
            if (c + TTLCELLS_X < PLANE_WORDS)
                work->Push(c + TTLCELLS_X);
            if (c - TTLCELLS_X >= 0)
                work->Push(c - TTLCELLS_X);
        }
    }
    delete work;
    return 0;
}

std::vector<POINT> LineOutline(int16_t start, int16_t end)
{
    std::vector<POINT> cells;
    ForLineCells(CellColumn(start), CellRow(start), CellColumn(end), CellRow(end),
                 [&](int x, int y) { cells.push_back(Pt(x, y)); });
    return Distinct(std::move(cells));
}

std::vector<POINT> SquareOutline(int16_t anchor, int16_t cell)
{
    if (anchor < 0)
        anchor = cell;
    int left = std::min(CellColumn(anchor), CellColumn(cell));
    int right = std::max(CellColumn(anchor), CellColumn(cell));
    int top = std::min(CellRow(anchor), CellRow(cell));
    int bottom = std::max(CellRow(anchor), CellRow(cell));
    std::vector<POINT> cells;
    for (int j = left; j <= right; j++) {
        cells.push_back(Pt(j, top));
        cells.push_back(Pt(j, bottom));
    }
    for (int i = top + 1; i < bottom; i++) {
        cells.push_back(Pt(left, i));
        cells.push_back(Pt(right, i));
    }
    return Distinct(std::move(cells));
}

std::vector<POINT> CircleOutline(int16_t centre, int16_t radius)
{
    std::vector<POINT> cells;
    int fx, fy;
    ForCirclePairs(
        CellColumn(centre), CellRow(centre), radius,
        [&](int ax, int ay, int bx, int by) {
            cells.push_back(Pt(ax, ay));
            cells.push_back(Pt(bx, by));
        },
        &fx, &fy);
    return Distinct(std::move(cells));
}

int16_t CircleRadius(int16_t centre, int16_t cell)
{
    int cx = CellColumn(centre), cy = CellRow(centre);
    int r = std::max(std::abs(CellColumn(cell) - cx), std::abs(CellRow(cell) - cy));
    r = std::min({r, cx, cy, TTLCELLS_X - 1 - cx, TTLCELLS_Y - 1 - cy});
    return (int16_t)r;
}

/* Without an anchor (a click with no drag) the rectangle is the one cell, as the line and circle
 * tools do. */
RECT SquareCells(int16_t anchor, int16_t cell)
{
    if (anchor < 0)
        anchor = cell;
    RECT r;
    r.left = std::min(CellColumn(anchor), CellColumn(cell));
    r.top = std::min(CellRow(anchor), CellRow(cell));
    r.right = (int16_t)(std::max(CellColumn(anchor), CellColumn(cell)) + 1);
    r.bottom = (int16_t)(std::max(CellRow(anchor), CellRow(cell)) + 1);
    return r;
}
