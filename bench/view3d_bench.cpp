// First-person frames of the busiest map: a great hall seen along its length, with wall columns,
// a row of doors and a few hundred objects in view. Against the 16.7 ms of a 60 Hz frame.
#include "view3d/raycast.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct Busy {
    std::vector<uint16_t> bg = std::vector<uint16_t>(VIEW_CELLS, 110), fg = std::vector<uint16_t>(VIEW_CELLS, 0),
                          info = std::vector<uint16_t>(VIEW_CELLS, 0);
    VIEWMAP map;
    VIEWER viewer = ViewerAt(64 * VIEW_SIDE + 4, FACING_EAST);
    Busy()
    {
        auto at = [](int x, int y) { return size_t(y * VIEW_SIDE + x); };
        for (int k = 0; k < VIEW_SIDE; k++) {
            bg[at(k, 0)] = bg[at(k, 127)] = bg[at(0, k)] = bg[at(127, k)] = 17;
        }
        bg[at(2, 0)] = 219;   // brightness 4, fade rate 8, fog: every shading at work
        bg[at(3, 0)] = 259;
        fg[at(2, 0)] = 105;
        // Objects of every kind in the view cone, wall columns among them, doors across the far end.
        static const uint16_t kinds[] = {264, 249, 108, 29, 36, 247, 269, 27, 144, 265, 42, 288};
        int k = 0;
        for (int x = 10; x < 110; x += 3)
            for (int y = 64 - (x - 4) / 2; y <= 64 + (x - 4) / 2; y += 3)
                if (y > 0 && y < 127) fg[at(x, y)] = kinds[k++ % 12];
        for (int x = 14; x < 110; x += 17)
            for (int y = 50; y < 80; y += 11) bg[at(x, y)] = 21, fg[at(x, y)] = 0;
        for (int y = 1; y < 127; y++) bg[at(115, y)] = y % 3 ? 17 : 90;
        BuildViewMap(bg.data(), fg.data(), info.data(), &map);
    }
};

void BM_RenderView(benchmark::State &state)
{
    static Busy busy;
    VIEWFRAME frame;
    for (auto _ : state)
        RenderView(busy.map, busy.viewer, int(state.range(0)), int(state.range(1)), VIEW_DEFAULT_FOV, &frame);
    state.counters["objects_seen"] = double(frame.objectsSeen.size());
}
BENCHMARK(BM_RenderView)->Args({640, 400})->Args({1280, 800})->Unit(benchmark::kMillisecond);

void BM_BuildViewMap(benchmark::State &state)
{
    static Busy busy;
    for (auto _ : state) BuildViewMap(busy.bg.data(), busy.fg.data(), busy.info.data(), &busy.map);
}
BENCHMARK(BM_BuildViewMap)->Unit(benchmark::kMicrosecond);

} // namespace
