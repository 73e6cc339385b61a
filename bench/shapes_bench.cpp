// Speed of the flood fill and the shapes on a whole map.
#include "model/editstate.h"
#include "model/planes.h"
#include "model/shapes.h"
#include <benchmark/benchmark.h>

namespace {

void PrepareMap()
{
    AllocateMap();
    DUP_MODE = DUP_COUNT = 0;
    TargInfo = 0;
    UseHeight = UseInc = 0;
}

// The largest fills there are, over every cell of an empty map: the background alone (start
// cell, type 1), and objects (type 3), where both planes are compared and the foreground rules
// apply to every cell.
void BM_FillWholeEmptyMap(benchmark::State &state)
{
    PrepareMap();
    const int16_t start = int16_t(state.range(0)), type = int16_t(state.range(1));
    const uint16_t value = uint16_t(state.range(2));
    for (auto _ : state) {
        state.PauseTiming();
        ClearMap();
        state.ResumeTiming();
        FillMapEx(start, type, value);
    }
    state.SetItemsProcessed(state.iterations() * PLANE_WORDS);
}
BENCHMARK(BM_FillWholeEmptyMap)->Args({64 * 128 + 64, 1, 5})->Args({0, 3, 108})->Unit(benchmark::kMillisecond);

void BM_FilledCircleRadius63(benchmark::State &state)
{
    PrepareMap();
    FillShapes = 1;
    for (auto _ : state)
        DrawCircle(64 * 128 + 64, 63, 1, 5);
    FillShapes = 0;
}
BENCHMARK(BM_FilledCircleRadius63)->Unit(benchmark::kMicrosecond);

}  // namespace
