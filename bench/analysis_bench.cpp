// Speed of the error checker on a crowded map: hundreds of switches and links, go-walls on long
// loops, elevators for every label, and every rule with something to look at.
#include "analysis/errors.h"
#include "analysis/stats.h"

#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/tiles.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void Put(uint16_t *plane, int x, int y, uint16_t v) { plane[y * 128 + x] = v; }

void CrowdedMap()
{
    AllocateMap();   // allocates once, then clears
    for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = 108;
    const uint16_t settings[4] = {180, 198, 219, 259};
    std::memcpy(hBGPlane, settings, sizeof settings);
    hFGPlane[0] = 93;
    hFGPlane[2] = 104;
    Put(hFGPlane, 64, 126, 19);
    MarkMapGenerated();

    // 600 switches in rows 2..31 (every other column), each linked from a guard in rows 66..95.
    int linked = 0;
    for (int y = 2; y < 32; y++)
        for (int x = 2; x < 128 && linked < 600; x += 6, linked++) {
            Put(hBGPlane, x, y, 78);
            Put(hFGPlane, x + 1, y, 68);   // and a touchplate beside it, never linked
            int gx = (linked * 5) % 120 + 4, gy = 66 + linked / 24;
            Put(hFGPlane, gx, gy, 108);
            Put(hInfoPlane, gx, gy, static_cast<uint16_t>(x << 8 | y));
        }
    // 40 go-walls, each on a rectangular loop of about 100 cells in rows 34..63.
    for (int k = 0; k < 40; k++) {
        int x0 = 2 + (k % 10) * 12, y0 = 34 + (k / 10) * 7;
        Put(hBGPlane, x0, y0, 1);
        Put(hFGPlane, x0, y0, k % 2 ? 300 : 256);
        Put(hFGPlane, x0 + 10, y0, 78);
        Put(hFGPlane, x0 + 10, y0 + 5, 76);
        Put(hFGPlane, x0 - 1, y0 + 5, 74);
        Put(hFGPlane, x0 - 1, y0, 72);
    }
    // Elevators for all 16 labels, two ends each, in rows 100..115.
    for (int k = 1; k <= 16; k++) {
        uint16_t label = NumberLabel(static_cast<int16_t>(k));
        int y = 99 + k;
        Put(hBGPlane, 10, y, 76);
        Put(hFGPlane, 11, y, label);
        Put(hBGPlane, 100, y, 76);
        Put(hFGPlane, 101, y, label);
    }
    // Heights, doors and masked walls for the counting rules.
    for (int x = 20; x < 90; x++) Put(hInfoPlane, x, 120, 0xB013);
    for (int x = 20; x < 120; x++) Put(hBGPlane, x, 118, x % 2 ? 90 : 158);
}

void BM_LocateErrorsCrowded(benchmark::State &state)
{
    CrowdedMap();
    int count = 0;
    for (auto _ : state) {
        count = LocateErrors(nullptr);
        benchmark::DoNotOptimize(count);
    }
    state.counters["problems"] = count;
}
BENCHMARK(BM_LocateErrorsCrowded)->Unit(benchmark::kMillisecond);

// What the Problems panel does at a refresh tick after a change: compare the planes with those it
// saw, then scan with the entries kept for its list.
void BM_ProblemsRefreshCrowded(benchmark::State &state)
{
    CrowdedMap();
    static uint16_t seen[3][PLANE_WORDS];
    std::vector<ERRORENTRY> entries;
    for (auto _ : state) {
        bool same = std::memcmp(seen[0], hBGPlane, PLANE_BYTES) == 0 && std::memcmp(seen[1], hFGPlane, PLANE_BYTES) == 0 &&
                    std::memcmp(seen[2], hInfoPlane, PLANE_BYTES) == 0;
        benchmark::DoNotOptimize(same);
        std::memcpy(seen[0], hBGPlane, PLANE_BYTES);
        std::memcpy(seen[1], hFGPlane, PLANE_BYTES);
        std::memcpy(seen[2], hInfoPlane, PLANE_BYTES);
        entries.clear();
        benchmark::DoNotOptimize(LocateErrorsEx(nullptr, &entries));
        seen[0][0] ^= 1;   // the next tick finds a change again
    }
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_ProblemsRefreshCrowded)->Unit(benchmark::kMillisecond);

// Hostile maps: the checker's time must not depend on how many go-walls a map holds or how often
// their paths pass the same walls. Goal: under 100 ms for any map.
void WalledMap()
{
    AllocateMap();
    for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = 1;
    MapEmpty = 0;
    DocModified = 1;
}

// 8000 go-walls of all eight kinds among path markers pointing every way.
void GoWallFlood()
{
    WalledMap();
    const uint16_t goWalls[8] = {256, 257, 258, 259, 300, 318, 336, 354};
    uint32_t seed = 12345;
    for (int n = 0; n < PLANE_WORDS; n++) {
        seed = seed * 1103515245u + 12345u;
        if (n % 2 == 0 && n / 2 < 8000)
            hFGPlane[n] = goWalls[(seed >> 16) % 8];
        else if ((seed >> 16) % 5 == 0)
            hFGPlane[n] = uint16_t(72 + (seed >> 20) % 8);
    }
}

// Sixteen go-walls feeding a loop of walls that never leads back to them: every walk goes round
// and round until its turns run out.
void CollisionFlood()
{
    WalledMap();
    for (int x = 21; x <= 36; x++) {
        Put(hFGPlane, x, 10, 354);
        Put(hFGPlane, x, 20, 72);
    }
    Put(hFGPlane, 20, 20, 72);
    Put(hFGPlane, 120, 20, 78);
    Put(hFGPlane, 120, 120, 76);
    Put(hFGPlane, 20, 120, 74);
}

// Go-walls heading east in every other cell of a walled map: each walk runs on to the end of the
// map through the walls between them, far more cells met together than a scan's limit.
void EastwardFlood()
{
    WalledMap();
    for (int n = 0; n < PLANE_WORDS; n += 2) hFGPlane[n] = 300;
}

void BM_LocateErrorsHostile(benchmark::State &state)
{
    void (*const draw[])() = {GoWallFlood, CollisionFlood, EastwardFlood};
    const char *const labels[] = {"8000 go-walls", "16 go-walls on a loop of walls", "8192 go-walls heading east"};
    draw[state.range(0)]();
    std::vector<ERRORENTRY> found;
    int count = 0;
    for (auto _ : state) {
        found.clear();
        count = LocateErrorsEx(nullptr, &found);
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(labels[state.range(0)]);
    state.counters["problems"] = count;
    state.counters["listed"] = double(found.size());
}
BENCHMARK(BM_LocateErrorsHostile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_GetMapInfoCrowded(benchmark::State &state)
{
    CrowdedMap();
    MAPSTATS st;
    for (auto _ : state) {
        GetMapInfo(&st);
        benchmark::DoNotOptimize(st);
    }
}
BENCHMARK(BM_GetMapInfoCrowded)->Unit(benchmark::kMicrosecond);

} // namespace
