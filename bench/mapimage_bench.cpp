// Whole-map images in the process: drawing the busy map at 16 pixels a cell, and writing it.
#include "display/mapimage.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// Overwrites all three planes with a fixed pattern, so every run works on the same map.
// Backgrounds run from 1 to 267, odd cells get a foreground from 18 to 467, and the info words
// repeat every eight cells. Cell 1, for example, gets background 8, foreground 31 and info 17.
void BusyMap()
{
    AllocateMap();
    static const uint16_t markers[] = {5, 17, 0xB023, 0xBA05, 0xE203, 0x1A2B, 0, 0xB0F5};
    for (int n = 0; n < PLANE_WORDS; n++) {
        hBGPlane[n] = static_cast<uint16_t>(1 + n * 7 % 267);
        hFGPlane[n] = n % 2 ? static_cast<uint16_t>(18 + n * 13 % 450) : 0;
        hInfoPlane[n] = markers[n % 8];
    }
}

void BM_RenderMapImage(benchmark::State &state)
{
    BusyMap();
    MapImageOptions o;
    o.cell = static_cast<int16_t>(state.range(0));
    MapImage image;
    for (auto _ : state)
        RenderMapImage(hBGPlane, hFGPlane, hInfoPlane, o, &image);
}
BENCHMARK(BM_RenderMapImage)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_WriteMapPng(benchmark::State &state)
{
    BusyMap();
    MapImage image;
    // Drawn once, ahead of the loop, so that the timing covers only the writing.
    RenderMapImage(hBGPlane, hFGPlane, hInfoPlane, MapImageOptions{}, &image);
    std::string path = "/tmp/varn-bench-map.png", error;
    for (auto _ : state)
        WriteMapPng(path.c_str(), image, &error);
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteMapPng)->Unit(benchmark::kMillisecond);

} // namespace
