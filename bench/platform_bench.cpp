// Speed of the drawing layer: a full map repaint is 16384 cell copies out of a tile sheet.
#include "platform/windows.h"

#include <benchmark/benchmark.h>

namespace {

struct Surfaces {
    HDC sheetDc, targetDc;
    HBITMAP sheet, target;
    Surfaces()
    {
        sheetDc = CreateCompatibleDC(nullptr);
        targetDc = CreateCompatibleDC(nullptr);
        sheet = CreateCompatibleBitmap(nullptr, 288, 192);
        target = CreateCompatibleBitmap(nullptr, 128 * 4, 128 * 4);
        SelectObject(sheetDc, sheet);
        SelectObject(targetDc, target);
        for (int i = 0; i < 288; i += 7) SetPixel(sheetDc, i, i % 192, RGB(i, 255 - i, 3));
    }
    ~Surfaces()
    {
        DeleteDC(sheetDc);
        DeleteDC(targetDc);
        DeleteObject(sheet);
        DeleteObject(target);
    }
};

// 16384 cells of 4 x 4 pixels, each a 16 x 16 picture scaled down.
void BM_FullRepaintStretch4x4(benchmark::State &state)
{
    Surfaces s;
    for (auto _ : state) {
        for (int cell = 0; cell < 16384; ++cell) {
            int k = cell % 216;
            StretchBlt(s.targetDc, (cell % 128) * 4, (cell / 128) * 4, 4, 4, s.sheetDc, (k % 18) * 16, (k / 18) * 16, 16, 16, SRCCOPY);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 16384);
}
BENCHMARK(BM_FullRepaintStretch4x4)->Unit(benchmark::kMillisecond);

// The same at the 1:1 zoom: plain copies of 16 x 16.
void BM_FullRepaintBitBlt16(benchmark::State &state)
{
    Surfaces s;
    HBITMAP big = CreateCompatibleBitmap(nullptr, 128 * 16, 128 * 16);
    SelectObject(s.targetDc, big);
    for (auto _ : state) {
        for (int cell = 0; cell < 16384; ++cell) {
            int k = cell % 216;
            BitBlt(s.targetDc, (cell % 128) * 16, (cell / 128) * 16, 16, 16, s.sheetDc, (k % 18) * 16, (k / 18) * 16, SRCCOPY);
        }
        benchmark::ClobberMemory();
    }
    SelectObject(s.targetDc, s.target);
    DeleteObject(big);
    state.SetItemsProcessed(state.iterations() * 16384);
}
BENCHMARK(BM_FullRepaintBitBlt16)->Unit(benchmark::kMillisecond);

// Rubber bands: inverting a 200 x 200 rectangle.
void BM_InvertRect(benchmark::State &state)
{
    Surfaces s;
    RECT r{10, 10, 210, 210};
    for (auto _ : state) InvertRect(s.targetDc, &r);
}
BENCHMARK(BM_InvertRect);

} // namespace
