// Walking: each axis of a move on its own, so a move into a wall at a slant keeps its part along
// the wall (the slide players expect), in steps short enough that no thin wall is passed.
#include "view3d/walker.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
constexpr float STEP = 0.25f;
constexpr float GAP = 0.001f;   // kept between the viewer's edge and a wall

// Whether a viewer centred at (x, y) overlaps a cell it may not enter.
bool Overlaps(const VIEWMAP &map, float x, float y, uint8_t keys)
{
    const int x0 = int(std::floor(x - VIEWER_RADIUS)), x1 = int(std::floor(x + VIEWER_RADIUS));
    const int y0 = int(std::floor(y - VIEWER_RADIUS)), y1 = int(std::floor(y + VIEWER_RADIUS));
    for (int cy = y0; cy <= y1; cy++)
        for (int cx = x0; cx <= x1; cx++)
            if (!CellPassable(map, cx, cy, keys)) return true;
    return false;
}

// One axis: the whole step, or up to the edge of the cell that stops it.
float StepAxis(float at, float delta, const VIEWMAP &map, const VIEWER &v, bool alongX)
{
    const float to = at + delta;
    if (!(alongX ? Overlaps(map, to, v.y, v.keys) : Overlaps(map, v.x, to, v.keys))) return to;
    if (delta > 0) {
        const float edge = std::floor(to + VIEWER_RADIUS) - VIEWER_RADIUS - GAP;
        return edge > at ? edge : at;
    }
    const float edge = std::floor(to - VIEWER_RADIUS) + 1 + VIEWER_RADIUS + GAP;
    return edge < at ? edge : at;
}

} // namespace

VIEWER ViewerAt(int cell, int16_t facing)
{
    VIEWER v;
    v.x = float(cell % VIEW_SIDE) + 0.5f;
    v.y = float(cell / VIEW_SIDE) + 0.5f;
    v.angle = float(facing & 3) * PI / 2;
    return v;
}

VIEWER StartViewer(const VIEWMAP &map)
{
    if (map.spawnCell >= 0) return ViewerAt(map.spawnCell, map.spawnFacing);
    for (int n = 0; n < VIEW_CELLS; n++)
        if (CellPassable(map, n % VIEW_SIDE, n / VIEW_SIDE, 0) && map.kind[n] == VCELL_OPEN)
            return ViewerAt(n, FACING_EAST);
    return VIEWER{};
}

int16_t ViewerFacing(const VIEWER &v)
{
    const int quarter = int(std::lround(v.angle / (PI / 2)));
    return int16_t(((quarter % 4) + 4) % 4);
}

bool CellPassable(const VIEWMAP &map, int x, int y, uint8_t keys)
{
    if (x < 0 || y < 0 || x >= VIEW_SIDE || y >= VIEW_SIDE) return false;
    const int n = y * VIEW_SIDE + x;
    if (map.solid[n] || map.kind[n] == VCELL_WALL) return false;
    return map.lock[n] == 0 || (keys >> (map.lock[n] - 1) & 1);
}

bool DoorOpen(const VIEWMAP &map, const VIEWER &v, int cell)
{
    const float dx = float(cell % VIEW_SIDE) + 0.5f - v.x, dy = float(cell / VIEW_SIDE) + 0.5f - v.y;
    return dx * dx + dy * dy < DOOR_REACH * DOOR_REACH &&
           CellPassable(map, cell % VIEW_SIDE, cell / VIEW_SIDE, v.keys);
}

void MoveViewer(const VIEWMAP &map, VIEWER *v, float forward, float right, float turn)
{
    v->angle = std::remainder(v->angle + turn, 2 * PI);
    // Rows grow southwards, so north (angle pi/2) is -y; right of east is south.
    const float cx = std::cos(v->angle), cy = -std::sin(v->angle);
    float dx = cx * forward - cy * right, dy = cy * forward + cx * right;
    const int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / STEP));
    for (int i = 0; i < steps; i++) {
        const float sx = dx / float(steps - i), sy = dy / float(steps - i);
        dx -= sx;
        dy -= sy;
        v->x = StepAxis(v->x, sx, map, *v, true);
        v->y = StepAxis(v->y, sy, map, *v, false);
        const int cell = int(v->y) * VIEW_SIDE + int(v->x);
        if (map.key[cell]) v->keys = uint8_t(v->keys | 1 << (map.key[cell] - 1));
    }
}
