// Line, rectangle and circle: the cells they set, outlined and filled, that their outlines show
// the same cells, that the heights advance once per shape, and that nothing wraps off the map.
#include "display/outline.h"
#include "model/shapes.h"
#include "tools_fixture.h"

namespace {

// Outlines may name cells off the 128 by 128 map while drawing drops them, so tests near an edge
// cut the outline down before comparing.
XYSet OnMapPart(const XYSet &s)
{
    XYSet out;
    for (auto [x, y] : s)
        if (x >= 0 && x < 128 && y >= 0 && y < 128) out.insert({x, y});
    return out;
}

struct LineCase {
    XY from, to;
    XYSet cells;
};

class LineTest : public ToolsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, SetsTheSteppedCellsAndItsOutlineShowsThem)
{
    const LineCase &c = GetParam();
    int16_t a = Cell(c.from.first, c.from.second), b = Cell(c.to.first, c.to.second);
    ASSERT_EQ(DrawLine(a, b, 1, 9), 0);
    EXPECT_EQ(Used(hBGPlane), c.cells);
    EXPECT_EQ(Points(LineOutline(a, b)), c.cells);
    // Points folds repeated points into one, so the raw count is what shows that the outline names
    // no cell twice.
    EXPECT_EQ(LineOutline(a, b).size(), c.cells.size());
}

// The longer axis moves one cell a step while the other adds its slope, cut down to a whole
// number. From (0,0) to (5,2) the slope is 2/5, so the rows run 0, 0.4, 0.8, 1.2, 1.6, 2 and land
// on 0, 0, 0, 1, 1, 2. The steep line from (0,0) to (1,12) steps by rows instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTest,
    ::testing::Values(
        LineCase{{7, 7}, {7, 7}, {{7, 7}}},
        LineCase{{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}}},
        LineCase{{6, 0}, {0, 3}, {{6, 0}, {5, 0}, {4, 1}, {3, 1}, {2, 2}, {1, 2}, {0, 3}}},
        // twelve additions of the rounded 1/12 stay below 1: the line ends one column short
        LineCase{{0, 0}, {1, 12}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6},
                                   {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 12}}},
        LineCase{{20, 5}, {20, 1}, {{20, 1}, {20, 2}, {20, 3}, {20, 4}, {20, 5}}},
        LineCase{{3, 3}, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{{125, 9}, {127, 9}, {{125, 9}, {126, 9}, {127, 9}}}));

TEST_F(ToolsTest, ShapeCellsShareOneHeightAndAdvanceItOnce)
{
    CountPlacements();
    // Set after CountPlacements, which puts it back to 1. The line has six cells, so an advance
    // per cell would bring FracAdj to 12; one advance for the whole line leaves 2.
    FracInc = 2;
    DrawLine(Cell(0, 0), Cell(5, 2), 3, 108);
    EXPECT_EQ(FracAdj, 2);
    EXPECT_EQ(FracInc, 2);
    EXPECT_EQ(StoryInc, 0);
    for (auto [x, y] : Used(hFGPlane)) EXPECT_EQ(hInfoPlane[Cell(x, y)], 0xB000) << x << "," << y;

    // The line's cells and its advance would spoil the next count, so the map is emptied and the
    // counters restart, at one sixteenth per advance again.
    ASSERT_EQ(ClearMap(), 0);
    CountPlacements();
    FillShapes = 1;
    // Columns 10 to 13 and rows 10 to 12 make 4 x 3 = 12 cells, set for a single advance.
    RECT r = SquareCells(Cell(10, 10), Cell(13, 12));
    DrawSquare(&r, 3, 108);
    EXPECT_EQ(Used(hFGPlane).size(), 12u);
    EXPECT_EQ(Placements(), 1);
    for (auto [x, y] : Used(hFGPlane)) EXPECT_EQ(hInfoPlane[Cell(x, y)], 0xB000);

    ASSERT_EQ(ClearMap(), 0);
    CountPlacements();
    // FillShapes is still 1 here, so this circle is filled.
    DrawCircle(Cell(40, 40), 3, 3, 108);
    EXPECT_EQ(Placements(), 1);
    for (auto [x, y] : Used(hFGPlane)) EXPECT_EQ(hInfoPlane[Cell(x, y)], 0xB000);
}

// Equal ends leave no longer axis and no slope, yet the cell must still be set and count as one
// placement.
TEST_F(ToolsTest, LineFromACellToItselfSetsItAndAdvancesOnce)
{
    CountPlacements();
    DrawLine(Cell(9, 9), Cell(9, 9), 3, 108);
    EXPECT_EQ(Used(hFGPlane), (XYSet{{9, 9}}));
    EXPECT_EQ(hInfoPlane[Cell(9, 9)], 0xB000);
    EXPECT_EQ(Placements(), 1);
}

struct SquareCase {
    XY anchor, cell;
    int16_t fill;
    XYSet cells;
};

XYSet Block(int x0, int y0, int x1, int y1)
{
    XYSet s;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) s.insert({x, y});
    return s;
}

class SquareTest : public ToolsTest, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(SquareTest, SetsItsBorderOrBlock)
{
    const SquareCase &c = GetParam();
    int16_t a = Cell(c.anchor.first, c.anchor.second), b = Cell(c.cell.first, c.cell.second);
    FillShapes = c.fill;
    RECT r = SquareCells(a, b);
    ASSERT_EQ(DrawSquare(&r, 1, 4), 0);
    EXPECT_EQ(Used(hBGPlane), c.cells);
    // A filled block is more than its border, so the outline comparison is kept for unfilled
    // squares.
    if (!c.fill) {
        EXPECT_EQ(Points(SquareOutline(a, b)), c.cells);
        EXPECT_EQ(SquareOutline(a, b).size(), c.cells.size());
    }
}

// The square from (12,13) to (10,10) has its anchor at the lower right, so the corners must be put
// in order first. Its 3 x 4 cells less the 1 x 2 inside leave 10 border cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, SquareTest,
    ::testing::Values(SquareCase{{8, 8}, {8, 8}, 0, {{8, 8}}}, SquareCase{{8, 8}, {8, 8}, 1, {{8, 8}}},
                      SquareCase{{2, 4}, {6, 4}, 0, Block(2, 4, 6, 4)},
                      SquareCase{{6, 4}, {6, 9}, 0, Block(6, 4, 6, 9)},
                      SquareCase{{12, 13}, {10, 10}, 0,
                                 {{10, 10}, {11, 10}, {12, 10}, {10, 13}, {11, 13}, {12, 13},
                                  {10, 11}, {10, 12}, {12, 11}, {12, 12}}},
                      SquareCase{{10, 10}, {12, 13}, 1, Block(10, 10, 12, 13)},
                      SquareCase{{0, 0}, {127, 127}, 0,
                                 [] {
                                     // The four edges share their corners, and merge skips a cell
                                     // already present, so the border holds 4 x 128 - 4 = 508
                                     // cells.
                                     XYSet s = Block(0, 0, 127, 0);
                                     s.merge(Block(0, 127, 127, 127));
                                     s.merge(Block(0, 0, 0, 127));
                                     s.merge(Block(127, 0, 127, 127));
                                     return s;
                                 }()}));

// Pixels come from taking off the first visible cell and multiplying by the grid size of 33.
// Columns 5 to 9 in a view starting at 3 give left (5 - 3) x 33 = 66 and right (9 + 1 - 3) x 33 =
// 231, since right and bottom lie one cell past the last. Either order of the corners must give
// the same rectangle.
TEST_F(ToolsTest, SquareRectPlacesTheCornersInTheView)
{
    STARTCELL_X = 3;
    STARTCELL_Y = 2;
    for (auto [a, b] : std::vector<std::pair<int16_t, int16_t>>{{Cell(5, 6), Cell(9, 4)}, {Cell(9, 4), Cell(5, 6)}}) {
        RECT r = SquareRect(a, b);
        EXPECT_EQ(r.left, 2 * 33);
        EXPECT_EQ(r.top, 2 * 33);
        EXPECT_EQ(r.right, 7 * 33);
        EXPECT_EQ(r.bottom, 5 * 33);
    }
    // a click without a drag has no anchor: the one cell
    RECT one = SquareRect(-1, Cell(5, 6));
    EXPECT_EQ(one.left, 2 * 33);
    EXPECT_EQ(one.right, 3 * 33);
    EXPECT_EQ(one.top, 4 * 33);
    EXPECT_EQ(one.bottom, 5 * 33);
}

TEST_F(ToolsTest, SquareReachingLeftOfTheViewIsDrawnWhole)
{
    STARTCELL_X = 10;
    RECT r = SquareCells(Cell(5, 5), Cell(12, 7));
    // Confirms the premise: column 5 in a view starting at 10 lies at -5 x 33 pixels. DrawSquare
    // gets cells instead of pixels, so the view must not clip it.
    ASSERT_LT(SquareRect(Cell(5, 5), Cell(12, 7)).left, 0);
    DrawSquare(&r, 1, 4);
    EXPECT_EQ(Used(hBGPlane), Points(SquareOutline(Cell(5, 5), Cell(12, 7))));
}

TEST_F(ToolsTest, ShapesReleasedBeyondTheMapNeverWrapToAnotherRow)
{
    // A release outside the map names column -1 of row 0; the outline's off-map column shows
    // nothing, and drawing must not put it into column 127 of the row above instead.
    RECT r = SquareCells(Cell(3, 2), -1);
    DrawSquare(&r, 1, 4);
    EXPECT_EQ(Used(hBGPlane), OnMapPart(Points(SquareOutline(Cell(3, 2), -1))));
    // The square covers rows 0 to 2. Column -1 of row 1 would be cell 128 - 1 = 127, which is
    // column 127 of row 0, and column -1 of row 2 would be cell 255, column 127 of row 1.
    EXPECT_EQ(hBGPlane[Cell(127, 0)], 0);
    EXPECT_EQ(hBGPlane[Cell(127, 1)], 0);

    ASSERT_EQ(ClearMap(), 0);
    DrawLine(Cell(4, 3), -1, 1, 4);
    EXPECT_EQ(Used(hBGPlane), OnMapPart(Points(LineOutline(Cell(4, 3), -1))));
    // Checked without the outline, because drawing and outline could wrap alike and still agree.
    for (int y = 0; y < 128; y++) EXPECT_EQ(hBGPlane[Cell(127, y)], 0);

    // DrawCircle keeps no circle on the map by itself: what falls off is dropped
    ASSERT_EQ(ClearMap(), 0);
    DrawCircle(Cell(1, 10), 4, 1, 4);
    EXPECT_EQ(Used(hBGPlane), OnMapPart(Points(CircleOutline(Cell(1, 10), 4))));
    for (int y = 0; y < 128; y++) EXPECT_EQ(hBGPlane[Cell(127, y)], 0);
}

TEST_F(ToolsTest, DrawSquareRefusesNoRectangle)
{
    EXPECT_EQ(DrawSquare(nullptr, 1, 4), -1);
    EXPECT_TRUE(Used(hBGPlane).empty());
}

struct CircleCase {
    int16_t radius;
    int16_t fill;
    XYSet offsets;   // relative to the centre
};

class CircleTest : public ToolsTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleTest, SetsTheRing)
{
    const CircleCase &c = GetParam();
    FillShapes = c.fill;
    DrawCircle(Cell(50, 60), c.radius, 1, 4);
    XYSet expected;
    for (auto [dx, dy] : c.offsets) expected.insert({50 + dx, 60 + dy});
    EXPECT_EQ(Used(hBGPlane), expected);
    if (!c.fill) {
        EXPECT_EQ(Points(CircleOutline(Cell(50, 60), c.radius)), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircleTest,
    ::testing::Values(
        CircleCase{0, 0, {{0, 0}}}, CircleCase{0, 1, {{0, 0}}},
        CircleCase{1, 0, {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}},
        CircleCase{1, 1, {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}},
        CircleCase{2, 0, {{-1, -2}, {0, -2}, {1, -2}, {-1, 2}, {0, 2}, {1, 2},
                          {-2, -1}, {-2, 0}, {-2, 1}, {2, -1}, {2, 0}, {2, 1}}},
        CircleCase{-1, 0, {}}));

TEST_F(ToolsTest, CircleOutlinesHaveNoTwinsAndMatchTheDrawnCircle)
{
    // 63 is the largest radius that fits around (64,64): it reaches columns 1 to 127, so the
    // outline needs no cutting.
    for (int16_t r = 0; r <= 63; r++) {
        ASSERT_EQ(ClearMap(), 0);
        DrawCircle(Cell(64, 64), r, 1, 4);
        std::vector<POINT> outline = CircleOutline(Cell(64, 64), r);
        EXPECT_EQ(Points(outline), Used(hBGPlane)) << "radius " << r;
        EXPECT_EQ(Points(outline).size(), outline.size()) << "radius " << r;
    }
}

TEST_F(ToolsTest, FilledCircleIsTheColumnRunsBetweenItsRing)
{
    FillShapes = 1;
    for (int16_t r : {3, 7, 20}) {
        ASSERT_EQ(ClearMap(), 0);
        DrawCircle(Cell(64, 64), r, 1, 4);
        // Top and bottom row of the ring in each column. The first point of a column sets both
        // ends and later ones widen them.
        std::map<int, std::pair<int, int>> span;
        for (const POINT &p : CircleOutline(Cell(64, 64), r)) {
            auto it = span.find(p.x);
            if (it == span.end()) span[p.x] = {p.y, p.y};
            else it->second = {std::min<int>(it->second.first, p.y), std::max<int>(it->second.second, p.y)};
        }
        XYSet expected;
        for (auto [x, s] : span)
            for (int y = s.first; y <= s.second; y++) expected.insert({x, y});
        EXPECT_EQ(Used(hBGPlane), expected) << "radius " << r;
    }
}

struct RadiusCase {
    XY centre, cell;
    int16_t radius;
};

class RadiusTest : public ToolsTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(RadiusTest, KeepsTheCircleOnTheMap)
{
    const RadiusCase &c = GetParam();
    EXPECT_EQ(CircleRadius(Cell(c.centre.first, c.centre.second), Cell(c.cell.first, c.cell.second)), c.radius);
}

// The radius is the larger of the column and row distances, limited by the nearest map edge. From
// (64,64) to (60,71) they are 4 and 7, giving 7. From (120,64) to (120,84) the distance is 20, but
// column 127 is 7 away, so the radius is 7.
INSTANTIATE_TEST_SUITE_P(Cases, RadiusTest,
                         ::testing::Values(RadiusCase{{3, 60}, {13, 60}, 3}, RadiusCase{{120, 64}, {120, 84}, 7},
                                           RadiusCase{{64, 64}, {70, 62}, 6}, RadiusCase{{64, 64}, {64, 64}, 0},
                                           RadiusCase{{64, 64}, {60, 71}, 7}, RadiusCase{{10, 2}, {30, 2}, 2}));

}  // namespace
