// Speed of the error checker on a crowded map: hundreds of switches and links, go-walls on long
// loops, elevators for every label, and every rule with something to look at.
#include "analysis/errors.h"
#include "analysis/stats.h"

#include "levelfile/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/tiles.h"

#include <benchmark/benchmark.h>

#include <cstring>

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
