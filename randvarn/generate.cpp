// Building a random level. The map is solid wall with rooms carved into a square grid of places
// and joined by one-cell corridors, each through one door.
//
// Why the levels are clean by construction:
// - Every room's place leaves two wall cells on each side, and the row and the column through the
//   centre of its place cross the whole room. A corridor runs inside the gap between two rooms
//   (straight along that centre row or column, or with two turns inside the rows both rooms
//   share), so it touches nothing but its own two rooms, once each, at its ends.
// - The rooms are joined as a tree grown from the spawn room. A locked door closes the way into a
//   subtree; its key lies outside that subtree and outside every subtree locked after it, so each
//   key is reached with the keys before it. Extra corridors (loops) join only rooms behind the
//   same locks.
// - Objects stand only on room cells whose eight neighbours are floor of the same room, never
//   next to another object, so no object can close a way.
// - Nothing but walls, floors, doors, keys, spawns and plain objects is written: no switch, link,
//   height, go-wall, elevator or see-through wall, and the settings cells hold conforming values.
// A last walk from the spawn over floors and doors checks the result before it is handed out.
#include "randvarn/generate.h"
#include "levelfile/format.h"
#include "model/tiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int SIDE = MAP_SIDE;
constexpr int CELLS = SIDE * SIDE;
constexpr int AREA_FIRST = 2;     // the grid of places lies inside columns and rows 2..125
constexpr int AREA_SIZE = 124;
constexpr uint16_t PLAYER_SPAWN = 19, NET_SPAWN = 274;   // each of four facings

inline int At(int x, int y) { return y * SIDE + x; }

// A small generator of our own, so a seed gives the same level on every system.
struct RNG {
    uint32_t s;
};

RNG Stream(uint16_t seed, uint32_t salt)
{
    uint32_t z = (uint32_t(seed) + 1u) * 0x9E3779B9u ^ salt * 0x85EBCA6Bu;
    z ^= z >> 16;
    z *= 0x7FEB352Du;
    z ^= z >> 15;
    z *= 0x846CA68Bu;
    z ^= z >> 16;
    return {z ? z : 1u};
}

uint32_t Next(RNG &r)
{
    r.s ^= r.s << 13;
    r.s ^= r.s >> 17;
    r.s ^= r.s << 5;
    return r.s;
}

int Between(RNG &r, int low, int high) { return low + int(Next(r) % uint32_t(high - low + 1)); }
bool Chance(RNG &r, int percent) { return int(Next(r) % 100) < percent; }
uint16_t OneOf(RNG &r, const std::vector<uint16_t> &list) { return list[Next(r) % list.size()]; }

uint16_t Weighted(RNG &r, const std::vector<QGNPICK> &picks)
{
    uint32_t total = 0;
    for (const QGNPICK &p : picks) total += p.weight;
    uint32_t k = Next(r) % total;
    for (const QGNPICK &p : picks) {
        if (k < p.weight) return p.value;
        k -= p.weight;
    }
    return picks.back().value;
}

template <class T>
void Shuffle(RNG &r, std::vector<T> &v)
{
    for (size_t i = v.size(); i > 1; i--) std::swap(v[i - 1], v[Next(r) % i]);
}

struct ROOM {
    int16_t sx, sy;                      // place in the grid
    int16_t cx, cy;                      // centre of the place
    int16_t left, top, right, bottom;    // bounding box, inclusive
    int16_t shape;
    uint16_t floor, wall;
    int16_t parent, depth;
    int16_t lock;                        // lock on the door to the parent, or -1
    uint8_t behind;                      // bit k: reached only through locked door k
};

struct EDGE {
    int16_t a, b;      // a is left of or above b
    int16_t lock;      // -1: a plain door
};

struct Builder {
    const RANDPARAMS *p;
    const QGNDATA *d;
    const QGNLAYOUT *lay;
    const QGNTHEME *theme;
    uint16_t *bg, *fg, *info;
    int16_t owner[CELLS];   // 0 solid, room k + 1, or -(corridor + 1)
    int grid, slot, origin;
    int16_t place[7][7];    // room in each place, or -1
    std::vector<ROOM> rooms;
    std::vector<EDGE> edges;
    RNG layout, tiles, stuff, actors;
    RANDSUMMARY sum;
    char *error;
    size_t errorSize;
};

bool Fail(Builder &b, const char *text)
{
    std::snprintf(b.error, b.errorSize, "%s", text);
    return false;
}

// Grows the set of places from the spawn room's place; each new room hangs on a neighbour already
// taken, which makes the tree of doors.
void ChoosePlaces(Builder &b)
{
    b.grid = b.lay->grid;
    b.slot = AREA_SIZE / b.grid;
    b.origin = AREA_FIRST + (AREA_SIZE - b.grid * b.slot) / 2;
    for (auto &row : b.place)
        for (int16_t &k : row) k = -1;
    int target = std::max(2, (b.grid * b.grid * b.lay->rooms + 50) / 100);
    ROOM first{};
    first.sx = int16_t(Between(b.layout, 0, b.grid - 1));
    first.sy = int16_t(Between(b.layout, 0, b.grid - 1));
    first.parent = -1;
    b.rooms.push_back(first);
    b.place[first.sx][first.sy] = 0;
    static const int step[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    while (int(b.rooms.size()) < target) {
        std::vector<std::pair<int, int>> open;   // (place x * 8 + y, parent)
        for (size_t k = 0; k < b.rooms.size(); k++)
            for (const auto &s : step) {
                int x = b.rooms[k].sx + s[0], y = b.rooms[k].sy + s[1];
                if (x >= 0 && y >= 0 && x < b.grid && y < b.grid && b.place[x][y] < 0) open.push_back({x * 8 + y, int(k)});
            }
        if (open.empty()) break;
        auto [where, parent] = open[Next(b.layout) % open.size()];
        ROOM r{};
        r.sx = int16_t(where / 8);
        r.sy = int16_t(where % 8);
        r.parent = int16_t(parent);
        r.depth = int16_t(b.rooms[parent].depth + 1);
        b.place[r.sx][r.sy] = int16_t(b.rooms.size());
        b.rooms.push_back(r);
    }
}

int16_t ChooseShape(Builder &b)
{
    int total = 0;
    for (uint16_t w : b.d->shapeWeight) total += w;
    int k = int(Next(b.layout) % uint32_t(total));
    for (int16_t s = 0; s < SHAPE_COUNT; s++) {
        if (k < b.d->shapeWeight[s]) return s;
        k -= b.d->shapeWeight[s];
    }
    return SHAPE_RECT;
}

// One side of a room: its size within the place, keeping the place's centre at least two cells
// from either edge and two cells of wall between the room and the place's border.
void Span(Builder &b, int start, int centre, int16_t *low, int16_t *high)
{
    int lo = start + 2, hi = start + b.slot - 3;
    int size = b.slot * Between(b.layout, b.lay->sizeMin, b.lay->sizeMax) / 100;
    size = std::clamp(size, 5, hi - lo + 1);
    int first = Between(b.layout, std::max(lo, centre - size + 3), std::min(centre - 2, hi - size + 1));
    *low = int16_t(first);
    *high = int16_t(first + size - 1);
}

bool InShape(const ROOM &r, int x, int y)
{
    switch (r.shape) {
    case SHAPE_CROSS: {
        int arm = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 6);
        return std::abs(x - r.cx) <= arm || std::abs(y - r.cy) <= arm;
    }
    case SHAPE_OCTAGON: {
        int cut = std::min({r.cx - r.left, r.right - r.cx, r.cy - r.top, r.bottom - r.cy,
                            (std::min(r.right - r.left, r.bottom - r.top) + 1) / 3});
        int dx = std::min(x - r.left, r.right - x), dy = std::min(y - r.top, r.bottom - y);
        return dx + dy >= cut;
    }
    case SHAPE_PILLARS: {
        bool inner = x > r.left && x < r.right && y > r.top && y < r.bottom;
        bool pillar = inner && (x - r.left) % 3 == 2 && (y - r.top) % 3 == 2 && std::abs(x - r.cx) > 1 &&
                      std::abs(y - r.cy) > 1 && x < r.right - 1 && y < r.bottom - 1;
        return !pillar;
    }
    }
    return true;
}

void CarveRooms(Builder &b)
{
    for (size_t k = 0; k < b.rooms.size(); k++) {
        ROOM &r = b.rooms[k];
        int x0 = b.origin + r.sx * b.slot, y0 = b.origin + r.sy * b.slot;
        r.cx = int16_t(x0 + b.slot / 2);
        r.cy = int16_t(y0 + b.slot / 2);
        Span(b, x0, r.cx, &r.left, &r.right);
        Span(b, y0, r.cy, &r.top, &r.bottom);
        r.shape = ChooseShape(b);
        r.floor = OneOf(b.tiles, b.theme->floors);
        r.wall = OneOf(b.tiles, b.theme->walls);
        r.lock = -1;
        for (int y = r.top - 1; y <= r.bottom + 1; y++)
            for (int x = r.left - 1; x <= r.right + 1; x++) {
                bool in = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom && InShape(r, x, y);
                b.bg[At(x, y)] = in ? r.floor : r.wall;
                if (in) b.owner[At(x, y)] = int16_t(k + 1);
            }
        b.sum.rooms++;
    }
}

bool InSubtree(const Builder &b, int room, int top)
{
    for (int k = room; k >= 0; k = b.rooms[k].parent)
        if (k == top) return true;
    return false;
}

/* Locks for a game level, one key kind each. Lock k closes the door into the subtree of a room
   that holds no key placed so far; its key goes into a room outside that subtree. The first lock
   is put on the way to the exit where it can be. */
void ChooseLocks(Builder &b, int exitRoom, std::vector<int> *keyRooms)
{
    int count = b.p->type == RANDTYPE_GAME ? std::min<int>(b.lay->locks, int(b.d->locks.size())) : 0;
    for (int k = 0; k < count; k++) {
        std::vector<int> gates, onWay;
        for (int c = 1; c < int(b.rooms.size()); c++) {
            if (b.rooms[c].lock >= 0) continue;
            bool free = true;
            for (int key : *keyRooms) free = free && !InSubtree(b, key, c);
            if (!free) continue;
            gates.push_back(c);
            if (InSubtree(b, exitRoom, c)) onWay.push_back(c);
        }
        const std::vector<int> &from = k == 0 && !onWay.empty() ? onWay : gates;
        if (from.empty()) break;
        int gate = from[Next(b.layout) % from.size()];
        std::vector<int> outside;
        for (int r = 1; r < int(b.rooms.size()); r++)
            if (!InSubtree(b, r, gate) && r != exitRoom &&
                std::find(keyRooms->begin(), keyRooms->end(), r) == keyRooms->end())
                outside.push_back(r);
        if (outside.empty()) break;
        b.rooms[gate].lock = int16_t(k);
        keyRooms->push_back(outside[Next(b.layout) % outside.size()]);
        b.sum.locks++;
    }
    for (size_t r = 1; r < b.rooms.size(); r++) {
        // Parents come before their children, so the parent's mask is final.
        const ROOM &parent = b.rooms[b.rooms[r].parent];
        b.rooms[r].behind = uint8_t(parent.behind | (b.rooms[r].lock >= 0 ? 1u << b.rooms[r].lock : 0u));
    }
}

// Cells of a corridor from room a to room b (a left of or above b), as a path from a to b. With
// turns allowed it may leave a and enter b on other rows (columns) both rooms share, with the bend
// at least two cells from either room.
std::vector<int> CorridorPath(Builder &b, int ia, int ib, bool turns, bool *turned)
{
    const ROOM &a = b.rooms[ia], &r2 = b.rooms[ib];
    const bool across = r2.sx != a.sx;
    // u runs from a to b, v across; for a vertical corridor the axes swap.
    auto cell = [&](int u, int v) { return across ? At(u, v) : At(v, u); };
    int aEnd = across ? a.right : a.bottom, bStart = across ? r2.left : r2.top;
    int vLow = across ? std::max(a.top, r2.top) : std::max(a.left, r2.left);
    int vHigh = across ? std::min(a.bottom, r2.bottom) : std::min(a.right, r2.right);
    int va = across ? a.cy : a.cx, vb = va;
    *turned = false;
    if (turns && Chance(b.layout, b.lay->turns)) {
        std::vector<int> fromA, intoB;
        for (int v = vLow; v <= vHigh; v++) {
            if (b.owner[cell(aEnd, v)] == ia + 1) fromA.push_back(v);
            if (b.owner[cell(bStart, v)] == ib + 1) intoB.push_back(v);
        }
        if (!fromA.empty() && !intoB.empty()) {
            int ca = fromA[Next(b.layout) % fromA.size()], cb = intoB[Next(b.layout) % intoB.size()];
            if (ca != cb) {
                va = ca;
                vb = cb;
                *turned = true;
            }
        }
    }
    std::vector<int> path;
    if (!*turned) {
        for (int u = aEnd + 1; u < bStart; u++) path.push_back(cell(u, va));
        return path;
    }
    int bend = Between(b.layout, aEnd + 2, bStart - 2);
    int dv = vb > va ? 1 : -1;
    for (int u = aEnd + 1; u <= bend; u++) path.push_back(cell(u, va));
    for (int v = va + dv; v != vb + dv; v += dv) path.push_back(cell(bend, v));
    for (int u = bend + 1; u < bStart; u++) path.push_back(cell(u, vb));
    return path;
}

// A path may be carved when its cells are solid and touch nothing carved but the path itself and
// the two rooms, each at its own end of the path.
bool PathFree(const Builder &b, const std::vector<int> &path, int16_t first, int16_t last)
{
    for (size_t i = 0; i < path.size(); i++) {
        int n = path[i];
        if (b.owner[n] != 0) return false;
        const int around[4] = {n + 1, n - 1, n + SIDE, n - SIDE};
        for (int m : around) {
            int16_t o = b.owner[m];
            if (o == 0) continue;
            if (std::find(path.begin(), path.end(), m) != path.end()) continue;
            if (o == first && i == 0) continue;
            if (o == last && i + 1 == path.size()) continue;
            return false;
        }
    }
    return true;
}

bool Join(Builder &b, EDGE e, int16_t id)
{
    const ROOM &a = b.rooms[e.a];
    bool turned = false;
    std::vector<int> path = CorridorPath(b, e.a, e.b, true, &turned);
    if (turned && !PathFree(b, path, int16_t(e.a + 1), int16_t(e.b + 1)))
        path = CorridorPath(b, e.a, e.b, false, &turned);
    if (path.empty() || !PathFree(b, path, int16_t(e.a + 1), int16_t(e.b + 1))) return false;
    for (int n : path) {
        b.owner[n] = int16_t(-(id + 1));
        b.bg[n] = a.floor;
    }
    int door = Chance(b.layout, 50) ? path.front() : path.back();
    b.bg[door] = e.lock >= 0 ? b.d->locks[e.lock].door : OneOf(b.tiles, b.theme->doors);
    b.sum.corridors++;
    b.sum.doors++;
    b.sum.turns = int16_t(b.sum.turns + (turned ? 2 : 0));
    return true;
}

bool JoinRooms(Builder &b)
{
    for (size_t r = 1; r < b.rooms.size(); r++) {
        int16_t a = int16_t(r), p = b.rooms[r].parent;
        const ROOM &ra = b.rooms[a], &rp = b.rooms[p];
        bool parentFirst = rp.sx < ra.sx || rp.sy < ra.sy;
        b.edges.push_back({parentFirst ? p : a, parentFirst ? a : p, b.rooms[r].lock});
    }
    // Loops: neighbours not yet joined, behind the same locks.
    std::vector<EDGE> extra;
    for (size_t k = 0; k < b.rooms.size(); k++) {
        const ROOM &r = b.rooms[k];
        const int next[2][2] = {{1, 0}, {0, 1}};
        for (const auto &s : next) {
            int x = r.sx + s[0], y = r.sy + s[1];
            if (x >= b.grid || y >= b.grid || b.place[x][y] < 0) continue;
            int16_t o = b.place[x][y];
            if (b.rooms[o].parent == int16_t(k) || r.parent == o || b.rooms[o].behind != r.behind) continue;
            extra.push_back({int16_t(k), o, -1});
        }
    }
    Shuffle(b.layout, extra);
    for (int k = 0; k < b.lay->loops && k < int(extra.size()); k++) b.edges.push_back(extra[k]);
    for (size_t k = 0; k < b.edges.size(); k++)
        if (!Join(b, b.edges[k], int16_t(k))) return Fail(b, "two rooms could not be joined");
    return true;
}

// Dead ends: straight corridors from a room into the middle of an empty place.
void BlindCorridors(Builder &b)
{
    struct Blind {
        int16_t room, dx, dy;
    };
    std::vector<Blind> options;
    for (size_t k = 0; k < b.rooms.size(); k++) {
        const int step[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const auto &s : step) {
            int x = b.rooms[k].sx + s[0], y = b.rooms[k].sy + s[1];
            if (x >= 0 && y >= 0 && x < b.grid && y < b.grid && b.place[x][y] < 0)
                options.push_back({int16_t(k), int16_t(s[0]), int16_t(s[1])});
        }
    }
    Shuffle(b.layout, options);
    int made = 0;
    for (const Blind &o : options) {
        if (made >= b.lay->blind) break;
        const ROOM &r = b.rooms[o.room];
        std::vector<int> path;
        int x = o.dx > 0 ? r.right + 1 : o.dx < 0 ? r.left - 1 : r.cx;
        int y = o.dy > 0 ? r.bottom + 1 : o.dy < 0 ? r.top - 1 : r.cy;
        int endX = r.cx + o.dx * (b.slot - 1), endY = r.cy + o.dy * (b.slot - 1);
        for (; x != endX + o.dx || y != endY + o.dy; x += o.dx, y += o.dy) path.push_back(At(x, y));
        if (!PathFree(b, path, int16_t(o.room + 1), 0)) continue;
        int16_t id = int16_t(-(1000 + made));
        for (int n : path) {
            b.owner[n] = id;
            b.bg[n] = r.floor;
        }
        made++;
        b.sum.deadEnds++;
    }
}

// A cell where an object can stand: inside a room with all eight neighbours floor of that room,
// and no object on or next to it.
bool Free(const Builder &b, int n)
{
    int16_t o = b.owner[n];
    if (o <= 0) return false;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int m = n + dy * SIDE + dx;
            if (b.owner[m] != o || b.fg[m] != 0) return false;
        }
    return true;
}

// Puts value on the free cell of the room nearest its centre; false when the room has none.
bool PutNearCentre(Builder &b, int room, uint16_t value)
{
    const ROOM &r = b.rooms[room];
    int best = -1, bestDistance = 1 << 20;
    for (int y = r.top; y <= r.bottom; y++)
        for (int x = r.left; x <= r.right; x++) {
            int d = std::abs(x - r.cx) + std::abs(y - r.cy);
            if (d < bestDistance && Free(b, At(x, y))) {
                best = At(x, y);
                bestDistance = d;
            }
        }
    if (best < 0) return false;
    b.fg[best] = value;
    return true;
}

// Scatters count things over the free room cells (rooms in skip excluded); returns how many fit.
int Scatter(Builder &b, RNG &rng, int count, int skipRoom, const std::vector<QGNPICK> *table,
            const std::vector<uint16_t> *list)
{
    std::vector<int> cells;
    for (int n = 0; n < CELLS; n++)
        if (b.owner[n] > 0 && b.owner[n] != skipRoom + 1 && Free(b, n)) cells.push_back(n);
    Shuffle(rng, cells);
    int placed = 0;
    for (int n : cells) {
        if (placed >= count) break;
        if (!Free(b, n)) continue;
        b.fg[n] = table ? Weighted(rng, *table) : OneOf(rng, *list);
        placed++;
    }
    return placed;
}

// Spawns for a combat level, spread: each next one in the room farthest from those chosen.
void CombatSpawns(Builder &b)
{
    std::vector<int> chosen{0};
    while (int(chosen.size()) < std::min<int>(b.d->spawns, int(b.rooms.size()))) {
        int best = -1, bestDistance = -1;
        for (int k = 0; k < int(b.rooms.size()); k++) {
            int nearest = 1 << 20;
            for (int c : chosen)
                nearest = std::min(nearest, std::abs(b.rooms[k].cx - b.rooms[c].cx) + std::abs(b.rooms[k].cy - b.rooms[c].cy));
            if (nearest > bestDistance) {
                best = k;
                bestDistance = nearest;
            }
        }
        chosen.push_back(best);
    }
    for (int k : chosen)
        if (PutNearCentre(b, k, uint16_t(NET_SPAWN + Between(b.stuff, 0, 3)))) b.sum.spawns++;
}

void WriteSettings(Builder &b)
{
    const QGNTHEME &t = *b.theme;
    uint16_t ceiling = OneOf(b.tiles, t.ceilings);
    int16_t height = int16_t(Between(b.tiles, t.heightMin, t.heightMax));
    b.bg[0] = OneOf(b.tiles, t.floorTiles);
    b.bg[1] = ceiling;
    b.bg[2] = uint16_t(215 + Between(b.tiles, t.brightMin, t.brightMax));
    b.bg[3] = uint16_t(251 + Between(b.tiles, t.fadeMin, t.fadeMax));
    b.fg[0] = NumberLabel(height);
    b.fg[1] = ceiling >= 234 ? NumberLabel(height) : 0;   // a sky over the level
    b.fg[2] = t.fog ? 105 : 104;
    int song = Between(b.tiles, b.d->songMin, b.d->songMax);
    b.info[4] = song ? uint16_t(0xBA00 | song) : 0;
}

// Cells reached from the spawns over floors and doors, through a locked door only with its key.
std::vector<uint8_t> Walk(const Builder &b, const std::vector<uint16_t> &keys)
{
    std::vector<uint8_t> seen(CELLS, 0);
    std::vector<int> todo;
    for (int n = SIDE; n < CELLS; n++)
        if (GetFGType(b.fg[n]) == FGTYPE_SPAWN) todo.push_back(n), seen[n] = 1;
    while (!todo.empty()) {
        int n = todo.back();
        todo.pop_back();
        const int around[4] = {n + 1, n - 1, n + SIDE, n - SIDE};
        for (int m : around) {
            int16_t type = GetBGType(b.bg[m]);
            if (seen[m] || (type != BGTYPE_FLOOR && type != BGTYPE_DOOR)) continue;
            bool open = true;
            for (const QGNLOCK &l : b.d->locks)
                if (b.bg[m] == l.door && std::find(keys.begin(), keys.end(), l.key) == keys.end()) open = false;
            if (!open) continue;
            seen[m] = 1;
            todo.push_back(m);
        }
    }
    return seen;
}

// The walk every level must pass: again with every key reached, until no new key turns up; then
// every floor cell must have been reached.
bool EveryFloorReached(const Builder &b)
{
    std::vector<uint16_t> keys;
    std::vector<uint8_t> seen;
    for (size_t before = size_t(-1); before != keys.size();) {
        before = keys.size();
        seen = Walk(b, keys);
        for (int n = 0; n < CELLS; n++)
            if (seen[n] && GetFGType(b.fg[n]) == FGTYPE_KEY && std::find(keys.begin(), keys.end(), b.fg[n]) == keys.end())
                keys.push_back(b.fg[n]);
    }
    for (int n = 0; n < CELLS; n++)
        if (GetBGType(b.bg[n]) == BGTYPE_FLOOR && !seen[n]) return false;
    return std::find(seen.begin(), seen.end(), 1) != seen.end();
}

int16_t Refuse(Builder &b, const char *text)
{
    Fail(b, text);
    return -1;
}

} // namespace

int16_t TakeRandomWord(const char *word, RANDPARAMS *params, char *error, size_t errorSize)
{
    struct Choice {
        const char *word;
        int16_t RANDPARAMS::*field;
        int16_t value;
    };
    static const Choice choices[] = {
        {"TYPE=GAME", &RANDPARAMS::type, RANDTYPE_GAME}, {"TYPE=COMM", &RANDPARAMS::type, RANDTYPE_COMBAT},
        {"MAZEY=LOW", &RANDPARAMS::mazey, 0},            {"MAZEY=MED", &RANDPARAMS::mazey, 1},
        {"MAZEY=HIGH", &RANDPARAMS::mazey, 2},           {"STUFF=LOW", &RANDPARAMS::stuff, 0},
        {"STUFF=MED", &RANDPARAMS::stuff, 1},            {"STUFF=HIGH", &RANDPARAMS::stuff, 2},
        {"ACTORS=FEW", &RANDPARAMS::actors, 0},          {"ACTORS=NORMAL", &RANDPARAMS::actors, 1},
        {"ACTORS=MANY", &RANDPARAMS::actors, 2},
    };
    for (const Choice &c : choices)
        if (std::strcmp(word, c.word) == 0) {
            params->*c.field = c.value;
            return 0;
        }
    if (std::strncmp(word, "SEED=", 5) == 0) {
        const char *digits = word + 5;
        size_t n = std::strlen(digits);
        if (n > 0 && n <= 5 && std::strspn(digits, "0123456789") == n && std::atoi(digits) <= 32767) {
            params->seed = uint16_t(std::atoi(digits));
            return 0;
        }
        std::snprintf(error, errorSize, "bad seed in \"%s\": a seed is a number from 0 to 32767", word);
        return -1;
    }
    std::snprintf(error, errorSize,
                  "unknown word \"%s\" (TYPE=GAME|COMM, MAZEY=LOW|MED|HIGH, STUFF=LOW|MED|HIGH, "
                  "ACTORS=FEW|NORMAL|MANY, NAME=path, NUMLEVELS=1, SEED=0..32767)",
                  word);
    return -1;
}

int16_t GenerateLevel(const RANDPARAMS *params, const QGNDATA *data, uint16_t *bg, uint16_t *fg, uint16_t *info,
                      int16_t *safeMode, RANDSUMMARY *summary, char *error, size_t errorSize)
{
    static Builder b;   // the owner plane is too large for every stack
    b = Builder{};
    b.p = params;
    b.d = data;
    b.lay = &data->layout[params->mazey];
    b.bg = bg;
    b.fg = fg;
    b.info = info;
    b.error = error;
    b.errorSize = errorSize;
    b.layout = Stream(params->seed, 1);
    b.tiles = Stream(params->seed, 2);
    b.stuff = Stream(params->seed, 3);
    b.actors = Stream(params->seed, 4);
    b.theme = &data->themes[Next(b.tiles) % data->themes.size()];
    std::fill(bg, bg + CELLS, b.theme->walls[0]);
    std::fill(fg, fg + CELLS, uint16_t(0));
    std::fill(info, info + CELLS, uint16_t(0));

    ChoosePlaces(b);
    CarveRooms(b);
    int exitRoom = 0;
    for (int k = 0; k < int(b.rooms.size()); k++)
        if (b.rooms[k].depth > b.rooms[exitRoom].depth) exitRoom = k;
    std::vector<int> keyRooms;
    ChooseLocks(b, exitRoom, &keyRooms);
    if (!JoinRooms(b)) return -1;
    BlindCorridors(b);

    // The things that make the level: spawns, exit and keys, on the centres of their rooms.
    if (params->type == RANDTYPE_GAME) {
        PutNearCentre(b, 0, uint16_t(PLAYER_SPAWN + Between(b.stuff, 0, 3)));
        b.sum.spawns = 1;
        if (!PutNearCentre(b, exitRoom, EXIT_TILE)) return Refuse(b, "no room for the exit");
        for (size_t k = 0; k < keyRooms.size(); k++)
            if (!PutNearCentre(b, keyRooms[k], data->locks[k].key)) return Refuse(b, "no room for a key");
    } else {
        CombatSpawns(b);
    }
    for (size_t k = 0; k < b.rooms.size(); k++) b.sum.objects = int16_t(b.sum.objects + PutNearCentre(b, int(k), OneOf(b.stuff, b.theme->lights)));

    std::vector<int> dead(b.rooms.size(), 0);
    for (const EDGE &e : b.edges) dead[e.a]++, dead[e.b]++;
    for (int n : dead) b.sum.deadEnds = int16_t(b.sum.deadEnds + (n == 1));
    for (int n = 0; n < CELLS; n++) b.sum.floorCells += GetBGType(bg[n]) == BGTYPE_FLOOR;

    auto share = [&](int perThousand) { return (b.sum.floorCells * perThousand + 500) / 1000; };
    b.sum.objects = int16_t(b.sum.objects + Scatter(b, b.stuff, share(data->objects[params->stuff]), -1, nullptr,
                                                      &b.theme->objects));
    const QGNTABLE &items = data->items[params->stuff];
    if (!items.picks.empty()) b.sum.items = int16_t(Scatter(b, b.stuff, share(items.perThousand), -1, &items.picks, nullptr));
    const QGNTABLE &enemies = data->enemies[params->actors];
    if (params->type == RANDTYPE_GAME && !enemies.picks.empty())
        b.sum.enemies = int16_t(Scatter(b, b.actors, share(enemies.perThousand), 0, &enemies.picks, nullptr));

    WriteSettings(b);
    *safeMode = params->type == RANDTYPE_COMBAT ? 1 : 0;
    if (!EveryFloorReached(b)) return Refuse(b, "the level failed its own walk");
    if (summary) *summary = b.sum;
    return 0;
}
