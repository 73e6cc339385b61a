// Speed of the map editing window's drawing on Qt's offscreen platform: full repaints at the
// extreme zooms (from the composed map, and composing it), a one-cell edit, a draw-tool drag and
// a one-cell scroll.
#include "display/cells.h"
#include "display/grid.h"
#include "display/mapview.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"
#include "platform/testhooks.h"
#include "resources/resources.h"
#include "shell/globals.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// What the paint does: 2 the editor's paint (from the composed map, nothing erased first), 1 the
// grid lines alone over the erase, 0 the erase and the platform's own work alone.
int PaintParts = 2;

LRESULT BENCHEDITPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        if (PaintParts >= 2) {
            CalculateGrid(wnd);
            ShowMap(dc, &ps.rcPaint);
        } else if (GridState == 1 && PaintParts >= 1) {
            DisplayGrid(wnd, &ps.rcPaint);
        }
        EndPaint(wnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND && PaintParts >= 2)
        return 1;
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// One editing window of the given client size over a crowded map, made once per size.
void Editor(int width, int height, int16_t cellSize)
{
    static QApplication *app = nullptr;
    if (!app) {
        static int argc = 1;
        static char name[] = "varnbench";
        static char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        VarnInitResources();
        hInst = GetProgramInstance();
        AllocateMap();
        LoadGraphics(hInst);
        WNDCLASS wc{};
        wc.lpfnWndProc = BENCHEDITPROC;
        wc.hInstance = hInst;
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "BenchEdit";
        RegisterClass(&wc);
        // Every cell holds a wall or floor, a third an object, some a marker or a height.
        for (int n = 0; n < PLANE_WORDS; n++) {
            hBGPlane[n] = 1 + n % 200;
            hFGPlane[n] = n % 3 == 0 ? 18 + n % 400 : 0;
            hInfoPlane[n] = n % 7 == 0 ? 1 + n % 17 : n % 11 == 0 ? 0xB023 : n % 13 == 0 ? 0x1A2B : 0;
        }
    }
    if (EdWnd)
        DestroyWindow(EdWnd);
    EdWnd = CreateWindow("BenchEdit", "", WS_OVERLAPPED, 0, 0, width, height, nullptr, nullptr, hInst, nullptr);
    ShowWindow(EdWnd, SW_SHOW);
    RECT rc{};
    GetClientRect(EdWnd, &rc);
    if (rc.right != width || rc.bottom != height)
        MoveWindow(EdWnd, 0, 0, width + (width - rc.right), height + (height - rc.bottom), FALSE);
    GridState = 1;
    CELLSIZE_X = CELLSIZE_Y = cellSize;
    STARTCELL_X = STARTCELL_Y = 0;
    CalculateGrid(EdWnd);
    TestProcessMessages();
}

void FullRepaint(benchmark::State &state, int width, int height, int16_t cellSize, int parts = 2)
{
    Editor(width, height, cellSize);
    PaintParts = parts;
    for (auto _ : state) {
        InvalidateRect(EdWnd, nullptr, TRUE);
        TestProcessMessages();
    }
    PaintParts = 2;
    state.counters["cells"] = (128 < NUMCELLS_X ? 128 : NUMCELLS_X) * (128 < NUMCELLS_Y ? 128 : NUMCELLS_Y);
}

// All 16384 cells on the screen at Tiny zoom: 128 x 9 pixels each way.
void BM_FullRepaintTiny(benchmark::State &state) { FullRepaint(state, 1152, 1152, 8); }
// A 1600 x 1000 window at Large zoom.
void BM_FullRepaintLarge(benchmark::State &state) { FullRepaint(state, 1600, 1000, 32); }
// The first repaint at a zoom: every piece of the composed map made and drawn.
void ComposeRepaint(benchmark::State &state, int width, int height, int16_t cellSize)
{
    Editor(width, height, cellSize);
    for (auto _ : state) {
        FreeMapView();
        InvalidateRect(EdWnd, nullptr, TRUE);
        TestProcessMessages();
    }
}
void BM_ComposeRepaintTiny(benchmark::State &state) { ComposeRepaint(state, 1152, 1152, 8); }
void BM_ComposeRepaintLarge(benchmark::State &state) { ComposeRepaint(state, 1600, 1000, 32); }

// The cell step cells after the n-th, counted over the cells the window shows from its top-left
// corner, so every edit of a benchmark lands where it is drawn.
int16_t ShownCellAfter(int *n, int step)
{
    *n = (*n + step) % (NUMCELLS_X * NUMCELLS_Y);
    return int16_t(CellIndex(*n % NUMCELLS_X, *n / NUMCELLS_X));
}

// One cell changed by an edit that reports it (a dialog, a fill of one cell): its pitch square
// is invalidated and painted.
void BM_RepaintOneCellEdit(benchmark::State &state)
{
    Editor(1600, 1000, 32);
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    int shown = 0;
    uint16_t value = 1;
    for (auto _ : state) {
        const int16_t cell = ShownCellAfter(&shown, 37);
        value = value % 200 + 1;
        SetCellContents(cell, 1, value);
        RECT cells{static_cast<int16_t>(CellColumn(cell)), static_cast<int16_t>(CellRow(cell)),
                   static_cast<int16_t>(CellColumn(cell) + 1), static_cast<int16_t>(CellRow(cell) + 1)};
        NotifyMapChanged(&cells);
        TestProcessMessages();
    }
}

// The same repaints with the paint drawing only the grid, or nothing.
void BM_RepaintGridOnlyTiny(benchmark::State &state) { FullRepaint(state, 1152, 1152, 8, 1); }
void BM_RepaintEraseOnlyTiny(benchmark::State &state) { FullRepaint(state, 1152, 1152, 8, 0); }
void BM_RepaintGridOnlyLarge(benchmark::State &state) { FullRepaint(state, 1600, 1000, 32, 1); }
void BM_RepaintEraseOnlyLarge(benchmark::State &state) { FullRepaint(state, 1600, 1000, 32, 0); }

// DrawMap alone at Large zoom on the crowded map (its marker texts included).
void BM_DrawMapLarge(benchmark::State &state)
{
    Editor(1600, 1000, 32);
    RECT all{0, 0, 1600, 1000};
    for (auto _ : state) {
        HDC dc = GetDC(EdWnd);
        DrawMap(dc, &all);
        ReleaseDC(EdWnd, dc);
    }
}

// DrawMap alone into the window, without the erase and the grid.
void BM_DrawMapTiny(benchmark::State &state)
{
    Editor(1152, 1152, 8);
    RECT all{0, 0, 1152, 1152};
    for (auto _ : state) {
        HDC dc = GetDC(EdWnd);
        DrawMap(dc, &all);
        ReleaseDC(EdWnd, dc);
    }
}

// A draw-tool drag: each mouse move sets a cell and draws it, and only it.
void BM_DrawDragCell(benchmark::State &state)
{
    Editor(1600, 1000, 32);
    int shown = 0;
    uint16_t value = 1;
    for (auto _ : state) {
        const int16_t cell = ShownCellAfter(&shown, 1);
        value = value % 200 + 1;
        SetCellContents(cell, 1, value);
        HDC dc = GetDC(EdWnd);
        ShowCell(dc, cell);
        ReleaseDC(EdWnd, dc);
    }
}

// Moves that stay inside one cell draw nothing.
void BM_DrawDragSameCell(benchmark::State &state)
{
    Editor(1600, 1000, 32);
    for (auto _ : state) {
        SetCellContents(200, 1, 5);
        HDC dc = GetDC(EdWnd);
        ShowCell(dc, 200);
        ReleaseDC(EdWnd, dc);
    }
}

// One step right and back: the pixels move and only the uncovered column is painted.
void BM_ScrollOneCell(benchmark::State &state)
{
    Editor(1600, 1000, 32);
    for (auto _ : state) {
        STARTCELL_X = 1;
        ScrollMap(1, 1);
        TestProcessMessages();
        STARTCELL_X = 0;
        ScrollMap(2, 1);
        TestProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// A short text through TextOut, as the bars and the marker atlas draw them.
void BM_TextOut(benchmark::State &state)
{
    Editor(1600, 1000, 32);
    HDC dc = GetDC(EdWnd);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 255, 0));
    for (auto _ : state)
        TextOut(dc, 100, 100, "Ex12", 4);
    ReleaseDC(EdWnd, dc);
}

}  // namespace

BENCHMARK(BM_FullRepaintTiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOneCellEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeRepaintTiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeRepaintLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintGridOnlyTiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintEraseOnlyTiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintGridOnlyLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintEraseOnlyLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMapTiny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMapLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDragCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDragSameCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollOneCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextOut)->Unit(benchmark::kMicrosecond);
