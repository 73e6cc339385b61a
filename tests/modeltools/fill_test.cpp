// Flood fill: whole regions however large, the region rules per type, the fill order, the erase
// fills that change nothing, and the continuation across the left and right map edges.
#include "model/shapes.h"
#include "tools_fixture.h"
#include <random>

namespace {

TEST_F(ToolsTest, FillCoversAWholeEmptyMap)
{
    for (int16_t start : {Cell(64, 64), Cell(0, 0), Cell(127, 127)}) {
        ASSERT_EQ(ClearMap(), 0);
        ASSERT_EQ(FillMapEx(start, 1, 5), 0);
        int filled = 0;
        for (int n = 0; n < PLANE_WORDS; n++) filled += hBGPlane[n] == 5;
        EXPECT_EQ(filled, PLANE_WORDS) << "from " << start;
    }
    ASSERT_EQ(ClearMap(), 0);
    ASSERT_EQ(FillMapEx(Cell(64, 64), 3, 108), 0);
    EXPECT_EQ(Used(hFGPlane).size(), (size_t)PLANE_WORDS);
}

TEST_F(ToolsTest, FillCoversAWindingRegionWithManyPendingCells)
{
    // A serpentine of empty cells between walls: long, one cell wide, with every second row a
    // corridor, so many cells stay pending at once.
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 128; x++) {
            bool wall = y % 2 == 1 && x != (y % 4 == 1 ? 127 : 0);
            hBGPlane[Cell(x, y)] = wall ? 1 : 0;
        }
    ASSERT_EQ(FillMapEx(Cell(5, 0), 1, 2), 0);
    for (int n = 0; n < PLANE_WORDS; n++) ASSERT_NE(hBGPlane[n], 0) << "cell " << n << " left unfilled";
}

TEST_F(ToolsTest, BackgroundFillFollowsTheBackgroundOnly)
{
    for (int x = 10; x <= 14; x++) hBGPlane[Cell(x, 5)] = 7;
    hFGPlane[Cell(12, 5)] = 108;
    hBGPlane[Cell(12, 6)] = 7;   // joins below the middle
    ASSERT_EQ(FillMapEx(Cell(10, 5), 1, 8), 0);
    XYSet eights;
    for (int n = 0; n < PLANE_WORDS; n++)
        if (hBGPlane[n] == 8) eights.insert({n % 128, n / 128});
    EXPECT_EQ(eights, (XYSet{{10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}, {12, 6}}));
    EXPECT_EQ(hFGPlane[Cell(12, 5)], 108);
}

TEST_F(ToolsTest, ObjectFillNeedsBothPlanesToMatch)
{
    for (int x = 10; x <= 14; x++) hBGPlane[Cell(x, 5)] = 7;
    hFGPlane[Cell(12, 5)] = 108;   // splits the row for an object fill
    ASSERT_EQ(FillMapEx(Cell(10, 5), 3, 200), 0);
    EXPECT_EQ(Used(hFGPlane), (XYSet{{10, 5}, {11, 5}, {12, 5}}));
    EXPECT_EQ(hFGPlane[Cell(12, 5)], 108);

    ASSERT_EQ(ClearMap(), 0);
    for (int x = 10; x <= 14; x++) hBGPlane[Cell(x, 5)] = 7;
    hInfoPlane[Cell(13, 5)] = 3;
    ASSERT_EQ(FillMapEx(Cell(10, 5), 6, 2), 0);
    EXPECT_EQ(Used(hInfoPlane), (XYSet{{10, 5}, {11, 5}, {12, 5}, {13, 5}}));
    EXPECT_EQ(hInfoPlane[Cell(13, 5)], 3);
    EXPECT_EQ(hInfoPlane[Cell(12, 5)], 2);
}

TEST_F(ToolsTest, FillContinuesAcrossTheLeftAndRightEdges)
{
    for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = 9;
    for (int x = 120; x <= 127; x++) hBGPlane[Cell(x, 10)] = 3;
    for (int x = 0; x <= 5; x++) hBGPlane[Cell(x, 11)] = 3;
    ASSERT_EQ(FillMapEx(Cell(120, 10), 1, 4), 0);
    for (int x = 120; x <= 127; x++) EXPECT_EQ(hBGPlane[Cell(x, 10)], 4);
    for (int x = 0; x <= 5; x++) EXPECT_EQ(hBGPlane[Cell(x, 11)], 4);
    EXPECT_EQ(hBGPlane[Cell(6, 11)], 9);
}

TEST_F(ToolsTest, FillSetsTheCellAboveNext)
{
    for (int y = 10; y <= 12; y++) hBGPlane[Cell(5, y)] = 7;
    CountPlacements();
    ASSERT_EQ(FillMapEx(Cell(5, 11), 3, 108), 0);
    EXPECT_EQ(hInfoPlane[Cell(5, 11)], 0xB000);
    EXPECT_EQ(hInfoPlane[Cell(5, 10)], 0xB001);
    EXPECT_EQ(hInfoPlane[Cell(5, 12)], 0xB002);
}

TEST_F(ToolsTest, FillWithTheValueAlreadyThereSetsEachCellOnce)
{
    for (int x = 20; x < 25; x++) {
        hBGPlane[Cell(x, 30)] = 2;
        hFGPlane[Cell(x, 30)] = 108;
    }
    CountPlacements();
    ASSERT_EQ(FillMapEx(Cell(22, 30), 3, 108), 0);
    EXPECT_EQ(Placements(), 5);
}

// The order of a fill as a stack that never loses an entry would give it: pop, skip cells filled
// or unfit, fill, push +1, -1, +128, -128.
std::vector<int> ReferenceFillOrder(int start, uint16_t b0, uint16_t o0)
{
    std::vector<int> order, stack{start};
    std::vector<bool> filled(PLANE_WORDS);
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        if (filled[c] || hBGPlane[c] != b0 || hFGPlane[c] != o0) continue;
        filled[c] = true;
        order.push_back(c);
        for (int n : {c + 1, c - 1, c + 128, c - 128})
            if (n >= 0 && n < PLANE_WORDS) stack.push_back(n);
    }
    return order;
}

TEST_F(ToolsTest, FillOrderIsThatOfAnUnboundedStack)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 60; round++) {
        ASSERT_EQ(ClearMap(), 0);
        for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = 3;
        // a 15 x 15 patch of floor with scattered walls, so regions branch and merge
        for (int y = 40; y < 55; y++)
            for (int x = 40; x < 55; x++) hBGPlane[Cell(x, y)] = rng() % 4 == 0 ? 3 : 1;
        int start = Cell(47, 47);
        hBGPlane[start] = 1;
        std::vector<int> expected = ReferenceFillOrder(start, 1, 0);
        ASSERT_LT(expected.size(), 240u);
        ResetLastPlaced();
        CountPlacements();
        ASSERT_EQ(FillMapEx(start, 3, 108), 0);
        for (size_t k = 0; k < expected.size(); k++)
            ASSERT_EQ(hInfoPlane[expected[k]], 0xB000 + k) << "round " << round << ", placement " << k;
        EXPECT_EQ(Used(hFGPlane).size(), expected.size());
    }
}

class EmptyEraseFill : public ToolsTest, public ::testing::WithParamInterface<int16_t> {};

// An erase fill from a cell already empty in the plane it writes changes nothing: in particular a
// foreground erase keeps the information words of the empty region.
TEST_P(EmptyEraseFill, ChangesNothing)
{
    int16_t type = GetParam();
    for (int x = 0; x < 10; x++) hInfoPlane[Cell(x, 3)] = 0x0A05;
    if (type == 6) hFGPlane[Cell(4, 3)] = 108;   // only the information plane is empty there
    if (type == 6) hInfoPlane[Cell(4, 3)] = 0;
    std::vector<uint16_t> bg(hBGPlane, hBGPlane + PLANE_WORDS), fg(hFGPlane, hFGPlane + PLANE_WORDS),
        info(hInfoPlane, hInfoPlane + PLANE_WORDS);
    ASSERT_EQ(FillMapEx(Cell(4, 3), type, 0), 0);
    EXPECT_TRUE(std::equal(bg.begin(), bg.end(), hBGPlane));
    EXPECT_TRUE(std::equal(fg.begin(), fg.end(), hFGPlane));
    EXPECT_TRUE(std::equal(info.begin(), info.end(), hInfoPlane));
    EXPECT_EQ(DocModified, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, EmptyEraseFill, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(ToolsTest, EraseFillClearsANonEmptyRegion)
{
    for (int x = 0; x < 4; x++) {
        hBGPlane[Cell(x, 3)] = 2;
        hFGPlane[Cell(x, 3)] = 108;
        hInfoPlane[Cell(x, 3)] = 0xB004;
    }
    ASSERT_EQ(FillMapEx(Cell(1, 3), 4, 0), 0);
    EXPECT_TRUE(Used(hFGPlane).empty());
    EXPECT_TRUE(Used(hInfoPlane).empty());
    EXPECT_EQ(Used(hBGPlane).size(), 4u);
}

TEST_F(ToolsTest, FillFromBeyondTheMapDoesNothing)
{
    for (int16_t start : {(int16_t)-1, (int16_t)16384, (int16_t)-300}) {
        EXPECT_EQ(FillMapEx(start, 1, 5), 0);
        EXPECT_TRUE(Used(hBGPlane).empty());
    }
}

}  // namespace
