// Map statistics: one pass over the three planes. The ranges here are the counts' own and differ in
// places from the tile categories (foreground 126 and 127 are no enemies here, 211 and 227 are).
#include "analysis/stats.h"

#include "analysis/occupied.h"
#include "analysis/valuegroups.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/planes.h"

// Counts what the map holds by table look-up. The value ranges are turned once into bit masks, one
// for each possible value of each plane, and GetMapInfo then walks the occupied cells and adds the
// bits found there to the counters. One cell can raise several counters, so the counts need not
// add up to the cells used.
const char NoCountableText[] = "No countable information present.";

// A row left out would still compile, but leave a null label and a null member pointer at the end.
const MAPINFOFIELD MapInfoFields[MAPINFO_FIELDS] = {
    {"Number of Wall Tiles:", &MAPSTATS::walls},
    {"Number of Masked Walls:", &MAPSTATS::maskedWalls},
    {"Number of Floor Tiles:", &MAPSTATS::floors},
    {"Number of Doors:", &MAPSTATS::doors},
    {"Number of GADs:", &MAPSTATS::gads},
    {"Number of Pushwalls:", &MAPSTATS::pushwalls},
    {"Number of Exits:", &MAPSTATS::exits},
    {"Number of Dangers:", &MAPSTATS::dangers},
    {"Number of Switches/Touchplates:", &MAPSTATS::switches},
    {"Number of Weapons:", &MAPSTATS::weapons},
    {"Number of Powerups:", &MAPSTATS::powerUps},
    {"Number of Enemies:", &MAPSTATS::enemies},
    {"Total Cells Used:", &MAPSTATS::cellsUsed},
};

namespace {

// Both ends are inclusive, so a single value is written twice, as in {61, 61}.
struct SPAN {
    uint16_t low, high;
};

template <int N> bool InSpans(uint16_t v, const SPAN (&spans)[N])
{
    for (const SPAN &s : spans)
        if (v >= s.low && v <= s.high) return true;
    return false;
}

// The gaps matter: 33 to 35 and 90 to 104 are doors, 78 and 79 switches, each counted apart from
// walls.
const SPAN WallSpans[] = {{1, 32}, {36, 75}, {80, 89}, {106, 107}, {224, 233}, {242, 244}};
const SPAN DangerSpans[] = {{61, 61},   {140, 143}, {156, 157}, {174, 175}, {192, 192}, {256, 259},
                            {278, 282}, {284, 284}, {300, 302}, {318, 320}, {336, 338}, {354, 356},
                            {372, 376}, {390, 394}, {412, 413}, {430, 431}};
const SPAN EnemySpans[] = {{108, 120}, {122, 125}, {128, 138}, {144, 155}, {158, 173},
                           {176, 191}, {194, 209}, {211, 227}, {234, 245}, {288, 299},
                           {306, 317}, {324, 335}, {342, 353}, {360, 371}, {378, 389},
                           {396, 411}, {414, 429}};

// What each value counts as, one bit a count, taken from the ranges above once: a cell then
// costs three look-ups and no comparisons, whatever the map holds.
enum : uint8_t { WALL = 1, FLOOR = 2, SWITCH = 4, DOOR = 8, MASKED = 16 };                         // background
// Seven of the eight bits are taken; more than one further count here needs a wider type in
// VALUEBITS.
enum : uint8_t { PUSH_MARK = 1, WEAPON = 2, TOUCHPLATE = 4, GAD = 8, POWER_UP = 16, DANGER = 32, ENEMY = 64 };  // foreground
enum : uint8_t { EXIT = 1, MASKED_INFO = 2 };                                                        // information

// Each table has an entry for all 65536 word values, so a plane value indexes it without a range
// check.
struct VALUEBITS {
    uint8_t bg[65536], fg[65536], info[65536];
};

// The first call builds the tables and later calls reuse them; they are never freed.
const VALUEBITS &ValueBits()
{
    static VALUEBITS *bits = [] {
        auto *t = new VALUEBITS;
        // The counter is wider than 16 bits because a uint16_t would wrap to 0 after 65535 and
        // never end the loop.
        for (uint32_t v = 0; v < 65536; v++) {
            const uint16_t w = uint16_t(v);
            // IsMaskedWall is the OR of a background and an information part, taken apart here.
            t->bg[v] = uint8_t((InSpans(w, WallSpans) ? WALL : 0) | (IsFloor(w) ? FLOOR : 0) |
                               (IsWallSwitch(w) ? SWITCH : 0) | (IsDoor(w) ? DOOR : 0) | (IsMaskedWall(w, 0) ? MASKED : 0));
            t->fg[v] = uint8_t((InValues(w, 72, 80) ? PUSH_MARK : 0) | (InValues(w, 46, 56) ? WEAPON : 0) |
                               (IsTouchplate(w) ? TOUCHPLATE : 0) | (IsGAD(w) ? GAD : 0) |
                               (InValues(w, 252, 255) ? POWER_UP : 0) | (InSpans(w, DangerSpans) ? DANGER : 0) |
                               (InSpans(w, EnemySpans) ? ENEMY : 0));
            t->info[v] = uint8_t((GetInfoKind(w) == INFOKIND_EXIT ? EXIT : 0) | (IsMaskedWall(0, w) ? MASKED_INFO : 0));
        }
        return t;
    }();
    return *bits;
}

// Gives 0 or 1. which must be a single bit: with bits 40 and which 8, 40 & 8 is 8, and 8 / 8 is 1.
inline uint32_t Bit(uint8_t bits, uint8_t which) { return (bits & which) / which; }

} // namespace

int16_t GetMapInfo(MAPSTATS *st)
{
    *st = MAPSTATS{};
    const VALUEBITS &bits = ValueBits();
    // Static to keep this large array off the stack, so two calls must not run at the same time.
    static int cells[PLANE_WORDS];
    const int count = OccupiedCells(5, PLANE_WORDS, cells);
    for (int k = 0; k < count; k++) {
        const int n = cells[k];
        const uint8_t b = bits.bg[hBGPlane[n]], f = bits.fg[hFGPlane[n]], i = bits.info[hInfoPlane[n]];
        st->walls += Bit(b, WALL);
        // A push mark counts only on a wall: background 40 with foreground 72 adds 1, floor 108
        // with the same mark adds 0.
        st->pushwalls += Bit(b, WALL) & Bit(f, PUSH_MARK);
        st->floors += Bit(b, FLOOR);
        st->weapons += Bit(f, WEAPON);
        // Joined with OR, so switch 78 under touchplate 68 adds 1, not 2.
        st->switches += Bit(b, SWITCH) | Bit(f, TOUCHPLATE);
        st->maskedWalls += Bit(b, MASKED) | Bit(i, MASKED_INFO);
        st->doors += Bit(b, DOOR);
        st->gads += Bit(f, GAD);
        st->powerUps += Bit(f, POWER_UP);
        st->dangers += Bit(f, DANGER);
        st->enemies += Bit(f, ENEMY);
        st->exits += Bit(i, EXIT);
    }
    st->cellsUsed = uint32_t(count);
    return 0;
}
