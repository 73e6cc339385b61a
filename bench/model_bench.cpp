// Undo snapshot and restore (three plane copies, taken on every mouse press) and the longest
// single edit of SetCellContents.
#include "model/editstate.h"
#include "model/planes.h"
#include "model/undo.h"
#include <benchmark/benchmark.h>

namespace {

void PrepareMap()
{
    AllocateMap();
    AllocUndo();
    UndoActive = 1;
    for (int i = 0; i < PLANE_WORDS; i++) {
        hBGPlane[i] = uint16_t(i % 268);
        hFGPlane[i] = uint16_t(i % 468);
        hInfoPlane[i] = uint16_t(i);
    }
}

void BM_UpdateUndo(benchmark::State &state)
{
    PrepareMap();
    for (auto _ : state) {
        UpdateUndo();
        benchmark::DoNotOptimize(hUndo3[16383]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3 * PLANE_BYTES);
}
BENCHMARK(BM_UpdateUndo);

void BM_UndoMap(benchmark::State &state)
{
    PrepareMap();
    UpdateUndo();
    for (auto _ : state) {
        UndoMap();
        benchmark::DoNotOptimize(hInfoPlane[16383]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3 * PLANE_BYTES);
}
BENCHMARK(BM_UndoMap);

// A duplicated run down a whole column with automatic heights: the longest single edit.
void BM_SetCellContentsColumnRun(benchmark::State &state)
{
    PrepareMap();
    UseHeight = UseInc = 1;
    FracInc = 1;
    for (auto _ : state) {
        StoryAdj = FracAdj = 0;
        DUP_MODE = 2;
        DUP_COUNT = 127;
        SetCellContents(5, 3, 108);
    }
    UseHeight = UseInc = 0;
    FracInc = 0;
    DUP_MODE = 0;
}
BENCHMARK(BM_SetCellContentsColumnRun);

}  // namespace
