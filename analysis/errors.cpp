// The error checker. Rules run in a fixed order, each over the cells in increasing number, so the
// Error List reads the same for the same map every time.
#include "analysis/errors.h"

#include "analysis/mapsettings.h"
#include "analysis/occupied.h"
#include "analysis/valuegroups.h"
#include "model/document.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"
#include "model/tiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// The scan's destination besides the list window and the count; set only during LocateErrorsEx.
std::vector<ERRORENTRY> *Found = nullptr;
int Listed = 0;   // entries given to the list and to Found in this scan

// The cells of the scan that hold anything, in increasing order: the only ones a rule starts from.
int Cells[PLANE_WORDS];
int CellCount = 0;
std::span<const int> Occupied() { return {Cells, size_t(CellCount)}; }

// Past ERROR_LIST_LIMIT entries a problem is only counted.
void Report(HWND list, int16_t kind, const char *message, int cell, int *count)
{
    ++*count;
    if (Listed >= ERROR_LIST_LIMIT) return;
    Listed++;
    AddError(list, kind, message, static_cast<int16_t>(cell));
    if (Found) Found->push_back({kind, message, static_cast<int16_t>(cell)});
}

bool IsLocation(uint16_t i) { return GetInfoKind(i) == INFOKIND_LOCATION; }
bool IsTurboGoWall(uint16_t f) { return InValues(f, 256, 259); }
bool IsGoWall(uint16_t f) { return f == 300 || f == 318 || f == 336 || f == 354; }
bool IsSpawn(uint16_t f) { return InValues(f, 19, 22) || InValues(f, 274, 277); }

constexpr uint16_t SKY_TILE = 13;
constexpr uint16_t TIMED_EVENT = 121;
constexpr uint16_t ELEVATOR_SWITCH = 76;

void CheckSwitchReferences(HWND list, int *count)
{
    // Which cells some location value names; one pass instead of one per switch.
    static bool named[PLANE_WORDS];
    std::memset(named, 0, sizeof named);
    for (int n : Occupied()) {
        uint16_t v = hInfoPlane[n];
        if (!IsLocation(v)) continue;
        int column = InfoHighByte(v), row = InfoLowByte(v);
        if (column < TTLCELLS_X && row < TTLCELLS_Y) named[CellIndex(column, row)] = true;
    }
    for (int n : Occupied())
        if ((IsWallSwitch(hBGPlane[n]) || IsTouchplate(hFGPlane[n])) && !named[n])
            Report(list, PROBLEM_WARNING, "No reference to switch", n, count);
}

void CheckLinks(HWND list, int *count)
{
    for (int n : Occupied()) {
        uint16_t v = hInfoPlane[n];
        if (!IsLocation(v)) continue;
        // A timed event's value is a time, and an empty cell's link is harmless.
        if (hFGPlane[n] == 0 || hFGPlane[n] == TIMED_EVENT) continue;
        int t = CellIndex(InfoHighByte(v), InfoLowByte(v));
        if (t < PLANE_WORDS) {
            if (IsWallSwitch(hBGPlane[t]) || IsTouchplate(hFGPlane[t])) continue;
            if (hFGPlane[t] == TIMED_EVENT) continue;
        }
        Report(list, PROBLEM_WARNING, "Invalid reference to switch", n, count);
    }
}

void CheckEnclosure(HWND list, int *count)
{
    for (int n : Occupied()) {
        uint16_t b = hBGPlane[n], i = hInfoPlane[n];
        if (!IsFloor(b) && !IsSeeThrough(b) && !IsCatwalk(i) && i != SKY_TILE) continue;
        int around[4];
        Neighbours(n, around);
        for (int m : around) {
            if (hBGPlane[m] == 0 && hInfoPlane[m] != SKY_TILE) {
                if (i == SKY_TILE)
                    Report(list, PROBLEM_WARNING, "Unenclosed sky tile", n, count);
                else
                    Report(list, PROBLEM_ERROR, "Map opens to nowhere", n, count);
                break;
            }
        }
    }
}

int16_t WalkGoWall(HWND list, int start, int *count);
void ForgetWalks();

void CheckGoWalls(HWND list, int *count)
{
    ForgetWalks();
    for (int n : Occupied()) {
        uint16_t f = hFGPlane[n];
        if (!IsTurboGoWall(f) && !IsGoWall(f)) continue;
        if (WalkGoWall(list, n, count) == -1)
            Report(list, PROBLEM_ERROR, "Path leads to escape for go wall", n, count);
        if (hBGPlane[n] == 0 || IsFloor(hBGPlane[n]))
            Report(list, PROBLEM_ERROR, "No wall tile specified for go wall", n, count);
    }
}

bool BesideElevatorSwitch(int n)
{
    int around[4];
    Neighbours(n, around);
    for (int m : around)
        if (hBGPlane[m] == ELEVATOR_SWITCH) return true;
    return false;
}

// Each elevator label beside a switch must occur exactly twice: the two ends of one ride.
void CheckElevators(HWND list, int *count)
{
    int found[NUMBER_LABELS + 1] = {}, first[NUMBER_LABELS + 1] = {};
    for (int n : Occupied()) {
        const int16_t k = LabelNumber(hFGPlane[n]);
        if (k == 0 || !BesideElevatorSwitch(n)) continue;
        if (found[k]++ == 0) first[k] = n;
    }
    for (int16_t k = 1; k <= NUMBER_LABELS; k++) {
        if (found[k] == 0) continue;
        if (found[k] < 2) Report(list, PROBLEM_ERROR, "No match to elevator", first[k], count);
        if (found[k] > 2) Report(list, PROBLEM_ERROR, "Too many elevators with same ID", first[k], count);
    }
}

void CheckElevatorIds(HWND list, int *count)
{
    // The last 100 cells are not looked at: like the go-wall paths, this rule takes them as outside.
    for (int n : Occupied()) {
        if (n >= 16284 || hBGPlane[n] != ELEVATOR_SWITCH) continue;
        int around[4];
        Neighbours(n, around);
        bool labelled = false;
        for (int m : around) labelled = labelled || hFGPlane[m] != 0;
        if (!labelled) Report(list, PROBLEM_WARNING, "No ID for elevator", n, count);
    }
}

/*
 * The level height is the number label in foreground cell 0 (1 to 16 stories). A height value
 * names the story an object stands on, counted from 0, so a level of L stories holds stories 0
 * to L-1 and an object on story L or above is outside it. Only true height values are looked at:
 * the bits of a link, time, song or exit say nothing about height. A map without a valid level
 * height gets its own settings error and is not tested here.
 */
void CheckObjectHeights(HWND list, int *count)
{
    const int levelHeight = LabelNumber(hFGPlane[0]);
    if (levelHeight == 0)
        return;
    for (int n : Occupied()) {
        uint16_t v = hInfoPlane[n];
        if (n < 6 || GetInfoKind(v) != INFOKIND_HEIGHT) continue;
        int story = DecodeHeight(v, 0).story;
        if (story >= levelHeight) Report(list, PROBLEM_ERROR, "Object exceedes level height", n, count);
    }
}

void CheckSettingsAndSpawns(HWND list, int *count)
{
    for (int n = 0; n < 4; n++)
        if (hBGPlane[n] == 0) Report(list, PROBLEM_ERROR, "Missing or invalid map settings", n, count);
    if (MapConforms() == 0 && hBGPlane[0] != 0)
        Report(list, PROBLEM_WARNING, "Map settings are possibly invalid", -1, count);
    bool spawn = false;
    for (int n : Occupied()) {
        if ((spawn = IsSpawn(hFGPlane[n]))) break;
    }
    if (!spawn) Report(list, PROBLEM_ERROR, "No player spawns present", -1, count);
}

void CheckHeightTiles(HWND list, int *count)
{
    for (int n : Occupied())
        if (GetInfoKind(hInfoPlane[n]) == INFOKIND_HEIGHT && hInfoPlane[n] != INFO_HEIGHT_BASE && !IsFloor(hBGPlane[n]))
            Report(list, PROBLEM_ERROR, "Height value cannot be used on background tile", n, count);
}

// The game's limits: 299 masked walls and 149 doors; the first cell past a limit is reported.
void CheckLimits(HWND list, int *count)
{
    int masked = 0;
    for (int n : Occupied()) {
        if (!IsMaskedWall(hBGPlane[n], hInfoPlane[n])) continue;
        if (++masked == 300) {
            Report(list, PROBLEM_ERROR, "Number of masked walls exceeds 299", n, count);
            break;
        }
    }
    int doors = 0;
    for (int n : Occupied()) {
        if (!IsDoor(hBGPlane[n])) continue;
        if (++doors == 150) {
            Report(list, PROBLEM_ERROR, "Number of doors exceeds 149", n, count);
            break;
        }
    }
}

bool ItemMayStandAnywhere(uint16_t f)
{
    return InValues(f, 140, 143) || IsTurboGoWall(f) || IsGoWall(f) || f == 72 || f == 74 || f == 76 ||
           f == 78 || f == 80;
}

void CheckPlacements(HWND list, int *count)
{
    for (int n : Occupied()) {
        uint16_t b = hBGPlane[n], f = hFGPlane[n], i = hInfoPlane[n];
        if (n < 5) continue;
        if (!ItemMayStandAnywhere(f)) {
            bool keyInDoor = GetBGType(b) == BGTYPE_DOOR && (GetFGType(f) == FGTYPE_KEY || f == 192);
            if (!IsFloor(b) && b != 0 && f != 0 && f != EXIT_TILE && !keyInDoor)
                Report(list, PROBLEM_ERROR, "Invalid location for item", n, count);
        }
        if (IsCatwalk(i) && b != 21 && b != 0 && !IsFloor(b))
            Report(list, PROBLEM_ERROR, "Invalid wall tile for catwalk", n, count);
    }
}

} // namespace

void ErrorEntryText(int16_t kind, const char *message, int16_t cell, char *text)
{
    const char *lead = kind == PROBLEM_ERROR ? "Error: " : "Warning: ";
    if (cell < 0)
        std::snprintf(text, ERROR_TEXT_SIZE, "%s%s", lead, message);
    else
        std::snprintf(text, ERROR_TEXT_SIZE, "%s%s at cell %d,%d", lead, message, cell % TTLCELLS_X,
                      cell / TTLCELLS_X);
}

void UnlistedProblemsText(int unlisted, char *text)
{
    std::snprintf(text, ERROR_TEXT_SIZE, "... and %d more problems not listed", unlisted);
}

int16_t ErrorEntryCell(const char *text, int16_t *column, int16_t *row)
{
    const char *at = text ? std::strstr(text, "at cell") : nullptr;
    if (!at) return -1;
    const char *p = at + std::strlen("at cell");
    *column = static_cast<int16_t>(std::atoi(p));
    const char *comma = std::strchr(p, ',');
    *row = static_cast<int16_t>(comma ? std::atoi(comma + 1) : 0);
    return 0;
}

int16_t AddError(HWND list, int16_t kind, const char *message, int16_t cell)
{
    if (!list) return -1;
    char text[ERROR_TEXT_SIZE];
    ErrorEntryText(kind, message, cell, text);
    return NotifyErrorLine(list, text);
}

namespace {

constexpr int DIRECTIONS = 8;   // 0 east, 1 north-east, 2 north, ... 7 south-east, as the path markers 72 to 79
constexpr int STEPS[DIRECTIONS] = {1, -127, -128, -129, -1, 127, 128, 129};
constexpr int LAST_INSIDE = 16283;   // a path beyond this cell has left the map
constexpr int TURN_LIMIT = 200;
// All walks of one scan together meet at most this many cells that hold something (crossing
// empty cells costs nothing); ordinary maps need a small part of it, a map built to make every
// walk cross the whole map through walls many times does not get minutes of work.
constexpr int SCAN_MEETING_LIMIT = 1 << 21;

/*
 * What a cell is to a walking go-wall, from its two values. A wall or other obstacle in the
 * background, or a thing on a floor, is in the way of a mover, unless it is a go-wall: go-walls
 * pass through go-walls of their own kind, and plain ones through turbo ones. Then a go-wall (a
 * possible start) and a path marker. An empty cell is 0: nothing happens there.
 */
enum : uint8_t { IN_TURBO_WAY = 1, IN_PLAIN_WAY = 2, GO_WALL_CELL = 4, PATH_MARKER = 8 };

uint8_t WhatCellIs(uint16_t b, uint16_t f)
{
    const int16_t bt = GetBGType(b), ft = GetFGType(f);
    const bool turbo = IsTurboGoWall(f), plain = IsGoWall(f);
    const bool obstacle = (bt != BGTYPE_FLOOR && bt != BGTYPE_EMPTY) ||
                          (bt == BGTYPE_FLOOR && f != 0 && ft != FGTYPE_EMPTY && ft != FGTYPE_PATH && ft != FGTYPE_SPAWN);
    return uint8_t((obstacle && !turbo ? IN_TURBO_WAY : 0) | (obstacle && !turbo && !plain ? IN_PLAIN_WAY : 0) |
                   (turbo || plain ? GO_WALL_CELL : 0) | (InValues(f, 72, 79) ? PATH_MARKER : 0));
}

/*
 * A walk goes in a straight line from cell number to cell number by one of four strides, and
 * only the cells that are something to a go-wall can change it. So a walk jumps from one such
 * cell to the next on its line: lines[s] holds them ordered by line (the cell number modulo the
 * stride) and along it, at[s][cell] is a cell's place there. A walk costs the cells it meets,
 * not the empty ones it crosses.
 *
 * Walks are numbered, on from scan to scan; a marker or cell marked with the walk under way has
 * been passed or reported by it. Marking instead of clearing keeps a walk's cost to what it meets.
 */
constexpr int STRIDES = 4;
constexpr int STRIDE[STRIDES] = {1, 127, 128, 129};
int StrideOf(int d) { return d % 4; }   // 1 and 5 go by 127, 2 and 6 by 128, 3 and 7 by 129

struct GOWALLWALKS {
    uint32_t passed[PLANE_WORDS];
    uint32_t reported[PLANE_WORDS];
    uint8_t cell[PLANE_WORDS];
    uint16_t lines[STRIDES][PLANE_WORDS];
    uint16_t at[STRIDES][PLANE_WORDS];
    uint8_t lineOf[STRIDES][PLANE_WORDS];   // the line of the cell at a place, to find a line's end
    int something;                          // cells in each of lines[]
    bool linesBuilt[STRIDES];
    uint32_t walk;
    int meetingsLeft;
};
GOWALLWALKS *Walks = nullptr;

void ForgetWalks()
{
    if (!Walks || Walks->walk > UINT32_MAX - PLANE_WORDS) {   // new, or its numbers about to run out
        if (!Walks) Walks = new GOWALLWALKS;
        std::memset(Walks->passed, 0, sizeof Walks->passed);
        std::memset(Walks->reported, 0, sizeof Walks->reported);
        Walks->walk = 0;
    }
    Walks->meetingsLeft = SCAN_MEETING_LIMIT;
    Walks->something = 0;
    std::memset(Walks->linesBuilt, 0, sizeof Walks->linesBuilt);
    std::memset(Walks->cell, 0, sizeof Walks->cell);
    for (int n : Occupied())
        if ((Walks->cell[n] = WhatCellIs(hBGPlane[n], hFGPlane[n])))
            Walks->lines[0][Walks->something++] = uint16_t(n);
}

// The line order of one stride: the cells by line and then cell (for the others than 1, a
// counting sort of the cells in increasing order), made when a walk first jumps by it.
void BuildLines(int s)
{
    GOWALLWALKS &w = *Walks;
    const int stride = STRIDE[s];
    if (s > 0) {
        int begin[129 + 1] = {};
        for (int k = 0; k < w.something; k++) begin[w.lines[0][k] % stride + 1]++;
        for (int r = 0; r < stride; r++) begin[r + 1] += begin[r];
        for (int k = 0; k < w.something; k++) {
            const uint16_t n = w.lines[0][k];
            w.lines[s][begin[n % stride]++] = n;
        }
    }
    for (int k = 0; k < w.something; k++) {
        const uint16_t n = w.lines[s][k];
        w.at[s][n] = uint16_t(k);
        w.lineOf[s][k] = uint8_t(n % stride);
    }
    w.linesBuilt[s] = true;
}

int StartDirection(uint16_t f)
{
    switch (f) {
    case 256: case 300: return 0;
    case 257: case 318: return 2;
    case 258: case 336: return 4;
    default: return 6;
    }
}

// From p in heading d: the next cell on the way that is something, or -1 when the way leaves the
// map first.
int NextOnTheWay(int p, int d)
{
    GOWALLWALKS &w = *Walks;
    const int step = p + STEPS[d];
    if (step < 0 || step > LAST_INSIDE) return -1;
    if (w.cell[step]) return step;   // on a crowded map, mostly
    const int s = StrideOf(d);
    if (!w.linesBuilt[s]) BuildLines(s);
    const int k = w.at[s][p], next = STEPS[d] > 0 ? k + 1 : k - 1;
    if (next < 0 || next >= w.something || w.lineOf[s][next] != w.lineOf[s][k]) return -1;
    const int q = w.lines[s][next];
    return q > LAST_INSIDE ? -1 : q;
}

/*
 * Walks the go-wall's path cell by cell, turning at path markers, until it is back at its start in
 * its first heading (closed, valid), steps off the map (cells 16284 and beyond count as outside) or
 * turns more than 200 times (taken as closed). A walk that comes back to any other state it has
 * passed would go round the same cells until its turns run out: it ends there, as closed, and so
 * meets each state once and reports each colliding cell once. Such a state is always at a marker
 * (anywhere else a heading has one way in), and a marker has one heading out: a walk marks the
 * markers it passes.
 */
int16_t WalkGoWall(HWND list, int start, int *count)
{
    const uint16_t own = hFGPlane[start];
    if (!IsTurboGoWall(own) && !IsGoWall(own)) return 1;
    const uint32_t walk = ++Walks->walk;
    const uint8_t inWay = IsTurboGoWall(own) ? IN_TURBO_WAY : IN_PLAIN_WAY;
    const int first = StartDirection(own);
    int p = start, d = first, turns = 0;
    for (;;) {
        p = NextOnTheWay(p, d);
        if (p < 0) return -1;
        if (Walks->meetingsLeft-- <= 0) return 0;
        if (p == start) {
            if (d == first) return 0;
            continue;
        }
        const uint8_t c = Walks->cell[p];
        if ((c & inWay) && Walks->reported[p] != walk) {
            Walks->reported[p] = walk;
            Report(list, PROBLEM_WARNING, "Possible collision", p, count);
        }
        if (c & PATH_MARKER) {
            if (Walks->passed[p] == walk) return 0;
            Walks->passed[p] = walk;
            const int before = d;
            d = hFGPlane[p] - 72;
            if (d != before && ++turns > TURN_LIMIT) return 0;
        }
    }
}

} // namespace

void Neighbours(int n, int out[4])
{
    const int steps[4] = {1, TTLCELLS_X, -1, -TTLCELLS_X};
    for (int k = 0; k < 4; k++) {
        int m = n + steps[k];
        out[k] = m < 0 || m >= PLANE_WORDS ? n : m;
    }
}

int16_t ValidPath(HWND list, int16_t start, int *count)
{
    if (start < 0 || start >= PLANE_WORDS) return 1;
    CellCount = OccupiedCells(0, PLANE_WORDS, Cells);
    ForgetWalks();
    Listed = 0;
    return WalkGoWall(list, start, count);
}

int LocateErrors(HWND list) { return LocateErrorsEx(list, nullptr); }

int LocateErrorsEx(HWND list, std::vector<ERRORENTRY> *found)
{
    Found = found;
    Listed = 0;
    int count = 0;
    if (MapEmpty == 1 && DocModified == 0) {
        Report(list, PROBLEM_ERROR, "Map is empty", -1, &count);
    } else {
        CellCount = OccupiedCells(0, PLANE_WORDS, Cells);
        CheckSwitchReferences(list, &count);
        CheckLinks(list, &count);
        CheckEnclosure(list, &count);
        CheckGoWalls(list, &count);
        CheckElevators(list, &count);
        CheckElevatorIds(list, &count);
        CheckObjectHeights(list, &count);
        CheckSettingsAndSpawns(list, &count);
        CheckHeightTiles(list, &count);
        CheckLimits(list, &count);
        CheckPlacements(list, &count);
    }
    if (count > Listed && list) {
        char text[ERROR_TEXT_SIZE];
        UnlistedProblemsText(count - Listed, text);
        NotifyErrorLine(list, text);
    }
    Found = nullptr;
    return count;
}
