// The composed map: after edits of every kind, scrolls and changes of zoom, grid and display
// flags, a repaint shows pixel for pixel what a fresh full draw does (the window blacked out,
// the grid lines, every cell drawn over them).
#include "display_fixture.h"
#include "display/cells.h"
#include "display/dimplanes.h"
#include "display/problemmarks.h"
#include "display/grid.h"
#include "display/mapview.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"
#include "shell/globals.h"

using MapViewTest = DisplayTest;

namespace {

QImage FreshDraw()
{
    RECT all{};
    GetClientRect(EdWnd, &all);
    HDC dc = GetDC(EdWnd);
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(EdWnd, dc);
    if (GridState == 1)
        DisplayGrid(EdWnd, &all);
    dc = GetDC(EdWnd);
    DrawMap(dc, &all);
    ReleaseDC(EdWnd, dc);
    return TestWindowImage(EdWnd).convertToFormat(QImage::Format_RGB32);
}

// Walls and floors everywhere, objects on a third, markers, heights, songs and links between.
void Crowd(int seed)
{
    for (int n = 0; n < PLANE_WORDS; n++) {
        hBGPlane[n] = 1 + (n + seed) % 200;
        hFGPlane[n] = n % 3 == 0 ? 18 + (n + seed) % 400 : 0;
        hInfoPlane[n] = n % 7 == 0 ? 1 + n % 17 : n % 11 == 0 ? 0xB023 : n % 13 == 0 ? 0x1A2B : 0;
    }
}

}  // namespace

TEST_F(MapViewTest, RepaintAfterEditsEqualsAFreshDraw)
{
    struct Case { int16_t size, grid, startX, startY; } cases[] = {
        {8, 1, 0, 0}, {16, 0, 3, 5}, {32, 1, 110, 115}, {41, 1, 7, 0}, {64, 0, 120, 120}, {64, 1, 0, 100},
    };
    Crowd(0);
    for (const Case &c : cases) {
        GridState = c.grid;
        SetView(c.size, c.startX, c.startY);
        Repaint();
        const int col = c.startX, row = c.startY;
        // The draw tool's path: the cell set and shown at once.
        SetCellContents(static_cast<int16_t>((row + 1) * 128 + col + 1), 1, 77);
        HDC dc = GetDC(EdWnd);
        ShowCell(dc, static_cast<int16_t>((row + 1) * 128 + col + 1));
        ReleaseDC(EdWnd, dc);
        EXPECT_EQ(Editor(), FreshDraw()) << "after ShowCell, size " << c.size;
        // A reported change of a marker: its square invalidated and painted.
        hInfoPlane[row * 128 + col + 2] = 0xB0FF;
        RECT cells{static_cast<int16_t>(col + 2), static_cast<int16_t>(row), static_cast<int16_t>(col + 3),
                   static_cast<int16_t>(row + 1)};
        NotifyMapChanged(&cells);
        TestProcessMessages();
        EXPECT_EQ(Editor(), FreshDraw()) << "after the reported change, size " << c.size;
        // Planes replaced behind the window's back, as loading and undo do, then a full repaint.
        for (int n = row * 128; n < (row + 4) * 128 && n < PLANE_WORDS; n++)
            hFGPlane[n] = hFGPlane[n] ? 0 : 20;
        EXPECT_EQ(Repaint(), FreshDraw()) << "size " << c.size << " grid " << c.grid << " at " << col << "," << row;
        // One step right: the pixels move and only the uncovered strip is painted.
        if (STARTCELL_X < 127) {
            STARTCELL_X++;
            ScrollMap(1, 1);
            TestProcessMessages();
            QImage scrolled = Editor();
            EXPECT_EQ(scrolled, FreshDraw()) << "scrolled, size " << c.size;
        }
    }
}

TEST_F(MapViewTest, DisplayFlagsAndZoomComposeAgain)
{
    Crowd(5);
    SetView(24, 2, 2);
    Repaint();
    int16_t *flags[] = {&BGTiles_On, &FloorsOn, &FGTiles_On, &InfTiles_On, &TrueHeight};
    for (int16_t *flag : flags) {
        *flag = 0;
        EXPECT_EQ(Repaint(), FreshDraw());
        *flag = 1;
    }
    SetView(33, 2, 2);
    EXPECT_EQ(Repaint(), FreshDraw());
    GridState = 0;
    SetView(33, 2, 2);
    EXPECT_EQ(Repaint(), FreshDraw());
    GridState = 1;
    FreeMapView();
    SizeEditor(1300, 1100);
    SetView(64, 0, 0);
    EXPECT_EQ(Repaint(), FreshDraw());
}

// What the view draws over the cells' values: the Problems panel's marks and the dimmed planes.
TEST_F(MapViewTest, ProblemMarksAndTheHighlightedPlaneComposeAgain)
{
    Crowd(9);
    SetView(32, 0, 0);
    Repaint();
    ProblemCellMarked[2 * 128 + 3] = true;
    EXPECT_EQ(Repaint(), FreshDraw()) << "mark shown";
    ProblemCellMarked[2 * 128 + 3] = false;
    EXPECT_EQ(Repaint(), FreshDraw()) << "mark gone";
    HighlightPlane = 1;
    EXPECT_EQ(Repaint(), FreshDraw()) << "planes dimmed";
    HighlightPlane = 0;
    EXPECT_EQ(Repaint(), FreshDraw()) << "planes at full strength";
}
