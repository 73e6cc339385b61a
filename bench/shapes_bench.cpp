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

// The largest fill there is: every cell of an empty map.
void BM_FillWholeEmptyMap(benchmark::State &state)
{
    PrepareMap();
    for (auto _ : state) {
        state.PauseTiming();
        ClearMap();
        state.ResumeTiming();
        FillMapEx(64 * 128 + 64, 1, 5);
    }
    state.SetItemsProcessed(state.iterations() * PLANE_WORDS);
}
BENCHMARK(BM_FillWholeEmptyMap)->Unit(benchmark::kMillisecond);

// Objects over the whole map: both planes compared, the foreground rules applied to every cell.
void BM_FillWholeEmptyMapWithObjects(benchmark::State &state)
{
    PrepareMap();
    for (auto _ : state) {
        state.PauseTiming();
        ClearMap();
        state.ResumeTiming();
        FillMapEx(0, 3, 108);
    }
    state.SetItemsProcessed(state.iterations() * PLANE_WORDS);
}
BENCHMARK(BM_FillWholeEmptyMapWithObjects)->Unit(benchmark::kMillisecond);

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
