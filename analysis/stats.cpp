// Map statistics: one pass over the three planes. The ranges here are the counts' own and differ in
// places from the tile categories (foreground 126 and 127 are no enemies here, 211 and 227 are).
#include "analysis/stats.h"

#include "analysis/valuegroups.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/planes.h"

const char NoCountableText[] = "No countable information present.";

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

struct SPAN {
    uint16_t low, high;
};

template <int N> bool InSpans(uint16_t v, const SPAN (&spans)[N])
{
    for (const SPAN &s : spans)
        if (v >= s.low && v <= s.high) return true;
    return false;
}

const SPAN WallSpans[] = {{1, 32}, {36, 75}, {80, 89}, {106, 107}, {224, 233}, {242, 244}};
const SPAN DangerSpans[] = {{61, 61},   {140, 143}, {156, 157}, {174, 175}, {192, 192}, {256, 259},
                            {278, 282}, {284, 284}, {300, 302}, {318, 320}, {336, 338}, {354, 356},
                            {372, 376}, {390, 394}, {412, 413}, {430, 431}};
const SPAN EnemySpans[] = {{108, 120}, {122, 125}, {128, 138}, {144, 155}, {158, 173},
                           {176, 191}, {194, 209}, {211, 227}, {234, 245}, {288, 299},
                           {306, 317}, {324, 335}, {342, 353}, {360, 371}, {378, 389},
                           {396, 411}, {414, 429}};

} // namespace

int16_t GetMapInfo(MAPSTATS *st)
{
    *st = MAPSTATS{};
    for (int n = 5; n < PLANE_WORDS; n++) {
        uint16_t b = hBGPlane[n], f = hFGPlane[n], i = hInfoPlane[n];
        bool wall = InSpans(b, WallSpans);
        st->walls += wall;
        st->pushwalls += wall && InValues(f, 72, 80);
        st->floors += IsFloor(b);
        st->weapons += InValues(f, 46, 56);
        st->switches += IsWallSwitch(b) || IsTouchplate(f);
        st->maskedWalls += IsMaskedWall(b, i);
        st->doors += IsDoor(b);
        st->gads += IsGAD(f);
        st->powerUps += InValues(f, 252, 255);
        st->dangers += InSpans(f, DangerSpans);
        st->enemies += InSpans(f, EnemySpans);
        st->exits += GetInfoKind(i) == INFOKIND_EXIT;
        st->cellsUsed += b || f || i;
    }
    return 0;
}
