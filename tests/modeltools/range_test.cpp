// The clipboard: copy, cut, paste and flip round trips, selections reaching beyond the map, the
// clipboard's size on screen and the search for a value.
#include "model/range.h"
#include "display/rangedraw.h"
#include "tools_fixture.h"

namespace {

// Fills a block with distinct words in all three planes: bg 1000 + k, fg 2000 + k, info 3000 + k.
void Paint(int x0, int y0, int cols, int rows)
{
    int k = 0;
    for (int y = y0; y < y0 + rows; y++)
        for (int x = x0; x < x0 + cols; x++, k++) {
            int n = y * 128 + x;
            hBGPlane[n] = 1000 + k;
            hFGPlane[n] = 2000 + k;
            hInfoPlane[n] = 3000 + k;
        }
}

TEST_F(ToolsTest, CopyStoresTheBlockRowByRow)
{
    Paint(10, 20, 3, 2);
    RECT r = CellsRect(10, 20, 12, 21);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(CellsOnClipboard, 6);
    EXPECT_EQ(ClipColumns, 3);
    const XY order[] = {{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(hClipboard[k].cell, Cell(order[k].first, order[k].second));
        EXPECT_EQ(hClipboard[k].bg, 1000 + k);
        EXPECT_EQ(hClipboard[k].fg, 2000 + k);
        EXPECT_EQ(hClipboard[k].info, 3000 + k);
    }
    RECT size;
    ASSERT_EQ(GetClipRect(&size), 0);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.right, 3 * 33);
    EXPECT_EQ(size.bottom, 2 * 33);
}

TEST_F(ToolsTest, CopyFollowsTheScrolledView)
{
    STARTCELL_X = 40;
    STARTCELL_Y = 50;
    Paint(42, 51, 2, 2);
    RECT r = CellsRect(42, 51, 43, 52);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(CellsOnClipboard, 4);
    EXPECT_EQ(hClipboard[0].cell, Cell(42, 51));
    EXPECT_EQ(hClipboard[3].cell, Cell(43, 52));
}

// Past column 127 the block does not wrap onto column 0 of the next rows: those cells are dropped.
TEST_F(ToolsTest, PastePastColumn127DropsWhatFallsOff)
{
    Paint(10, 20, 3, 2);
    RECT r = CellsRect(10, 20, 12, 21);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(ClearMap(), 0);
    ASSERT_EQ(PasteClipboard(Cell(126, 5), 0), 0);
    const XYSet pasted{{126, 5}, {127, 5}, {126, 6}, {127, 6}};
    EXPECT_EQ(Used(hBGPlane), pasted);
    EXPECT_EQ(Used(hFGPlane), pasted);
    EXPECT_EQ(Used(hInfoPlane), pasted);
    EXPECT_EQ(hBGPlane[Cell(127, 5)], 1001);
    EXPECT_EQ(hFGPlane[Cell(127, 6)], 2004);
    EXPECT_EQ(hInfoPlane[Cell(126, 6)], 3003);
    ASSERT_EQ(PasteClipboard(Cell(127, 127), 1), 0);   // one cell of the block is on the map
    EXPECT_EQ(hBGPlane[Cell(127, 127)], 1000);
    EXPECT_EQ(Used(hBGPlane).size(), pasted.size() + 1);
}

TEST_F(ToolsTest, PasteBelowTheMapDropsWhatFallsOff)
{
    Paint(10, 20, 3, 3);
    RECT r = CellsRect(10, 20, 12, 22);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(ClearMap(), 0);
    ASSERT_EQ(PasteClipboard(Cell(50, 126), 1), 0);
    EXPECT_EQ(Used(hBGPlane), (XYSet{{50, 126}, {51, 126}, {52, 126}, {50, 127}, {51, 127}, {52, 127}}));
}

TEST_F(ToolsTest, PasteLeavesZerosTransparentUnlessAll)
{
    hBGPlane[Cell(5, 5)] = 50;
    RECT r = CellsRect(5, 5, 5, 5);
    ASSERT_EQ(CopyRange(&r), 0);
    hBGPlane[Cell(5, 5)] = 0;
    ASSERT_EQ(ClearMap(), 0);

    hBGPlane[Cell(30, 30)] = 1;
    hFGPlane[Cell(30, 30)] = 108;
    ASSERT_EQ(PasteClipboard(Cell(30, 30), 0), 0);
    EXPECT_EQ(hBGPlane[Cell(30, 30)], 50);
    EXPECT_EQ(hFGPlane[Cell(30, 30)], 108);

    // an empty block keeps the wall without Control and erases it with it
    r = CellsRect(60, 60, 60, 60);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(PasteClipboard(Cell(30, 30), 0), 0);
    EXPECT_EQ(hBGPlane[Cell(30, 30)], 50);
    ASSERT_EQ(PasteClipboard(Cell(30, 30), 1), 0);
    EXPECT_EQ(hBGPlane[Cell(30, 30)], 0);
    EXPECT_EQ(hFGPlane[Cell(30, 30)], 0);
    EXPECT_EQ(hInfoPlane[Cell(30, 30)], 0);
}

TEST_F(ToolsTest, CutErasesExactlyTheCopiedCells)
{
    Paint(8, 8, 4, 3);
    Paint(12, 8, 1, 3);   // the neighbour column stays
    RECT r = CellsRect(8, 8, 11, 10);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(ClearRange(), 0);
    EXPECT_EQ(Used(hBGPlane), (XYSet{{12, 8}, {12, 9}, {12, 10}}));
    EXPECT_EQ(Used(hFGPlane), Used(hBGPlane));
    EXPECT_EQ(Used(hInfoPlane), Used(hBGPlane));
    EXPECT_EQ(CellsOnClipboard, 12);

    // and the cut block comes back where it was
    ASSERT_EQ(PasteClipboard(Cell(8, 8), 0), 0);
    EXPECT_EQ(hBGPlane[Cell(8, 8)], 1000);
    EXPECT_EQ(hInfoPlane[Cell(11, 10)], 3011);
}

TEST_F(ToolsTest, NoClipboardChangesNothing)
{
    Paint(0, 0, 4, 4);
    RECT size{1, 2, 3, 4};
    EXPECT_EQ(FlipRange(1), -1);
    EXPECT_EQ(GetClipRect(&size), -1);
    EXPECT_EQ(size.left, 1);
    EXPECT_EQ(ClearRange(), -1);
    EXPECT_EQ(PasteClipboard(Cell(0, 0), 1), 0);
    EXPECT_EQ(Used(hBGPlane).size(), 16u);
    EXPECT_EQ(DocModified, 0);
}

// Flip a painted block in place: copy, flip, paste at the top-left with all, as the menu does.
std::vector<uint16_t> FlipBlock(int x0, int y0, int cols, int rows, int16_t mode)
{
    Paint(x0, y0, cols, rows);
    RECT r = ToolsTest::CellsRect(x0, y0, x0 + cols - 1, y0 + rows - 1);
    EXPECT_EQ(CopyRange(&r), 0);
    EXPECT_EQ(FlipRange(mode), 0);
    EXPECT_EQ(PasteClipboard((int16_t)(y0 * 128 + x0), 1), 0);
    std::vector<uint16_t> out;
    for (int y = y0; y < y0 + rows; y++)
        for (int x = x0; x < x0 + cols; x++) out.push_back(hBGPlane[y * 128 + x] - 1000);
    return out;
}

struct FlipCase {
    int cols, rows;
    int16_t mode;
    std::vector<uint16_t> result;   // block order after the flip, as indices of the original
};

class FlipTest : public ToolsTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTest, MirrorsTheValues)
{
    const FlipCase &c = GetParam();
    EXPECT_EQ(FlipBlock(20, 30, c.cols, c.rows, c.mode), c.result);
    // the cells keep their numbers; the values of all three planes moved together
    for (int k = 0; k < CellsOnClipboard; k++) {
        EXPECT_EQ(hClipboard[k].cell, Cell(20 + k % c.cols, 30 + k / c.cols));
        EXPECT_EQ(hClipboard[k].fg - 2000, hClipboard[k].bg - 1000);
        EXPECT_EQ(hClipboard[k].info - 3000, hClipboard[k].bg - 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FlipTest,
                         ::testing::Values(FlipCase{3, 2, 1, {2, 1, 0, 5, 4, 3}}, FlipCase{4, 1, 1, {3, 2, 1, 0}},
                                           FlipCase{1, 3, 1, {0, 1, 2}},    // one column: unchanged
                                           FlipCase{3, 2, 2, {3, 4, 5, 0, 1, 2}},
                                           FlipCase{4, 1, 2, {0, 1, 2, 3}}, // one row: unchanged
                                           FlipCase{1, 3, 2, {2, 1, 0}},    // one column: reversed
                                           FlipCase{2, 3, 2, {4, 5, 2, 3, 0, 1}},
                                           FlipCase{2, 2, 9, {0, 1, 2, 3}})); // no such mode

TEST_F(ToolsTest, FlippingTwiceRestores)
{
    Paint(0, 0, 5, 4);
    RECT r = CellsRect(0, 0, 4, 3);
    ASSERT_EQ(CopyRange(&r), 0);
    std::vector<CLIPCELL> before(hClipboard, hClipboard + CellsOnClipboard);
    for (int16_t mode : {1, 1, 2, 2, 1, 2, 1, 2}) ASSERT_EQ(FlipRange(mode), 0);
    for (int k = 0; k < CellsOnClipboard; k++) {
        EXPECT_EQ(hClipboard[k].bg, before[k].bg);
        EXPECT_EQ(hClipboard[k].info, before[k].info);
    }
}

// A selection dragged over the black part of the window beyond the map's last column and row:
// the block keeps rows x columns entries in row order, the entries beyond the map hold nothing
// and name no cell, so a cut erases only map cells and a paste writes only what was copied.
TEST_F(ToolsTest, SelectionBeyondTheMapsEdgeReadsOnlyTheMap)
{
    STARTCELL_X = 120;
    STARTCELL_Y = 122;
    for (int y = 124; y < 128; y++)
        for (int x = 125; x < 128; x++) hBGPlane[Cell(x, y)] = (uint16_t)(x * 100 + y);
    hBGPlane[Cell(0, 125)] = 77;   // where column 128 of row 124 would alias
    RECT r = CellsRect(125, 124, 130, 129);   // 6 columns, 6 rows: 3 x 4 of them on the map
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(CellsOnClipboard, 36);
    ASSERT_EQ(ClipColumns, 6);
    for (int k = 0; k < 36; k++) {
        int x = 125 + k % 6, y = 124 + k / 6;
        bool onMap = x < 128 && y < 128;
        EXPECT_EQ(hClipboard[k].cell, onMap ? Cell(x, y) : CLIP_NOCELL) << k;
        EXPECT_EQ(hClipboard[k].bg, onMap ? x * 100 + y : 0) << k;
        EXPECT_EQ(hClipboard[k].fg, 0);
    }
    RECT size;
    ASSERT_EQ(GetClipRect(&size), 0);
    EXPECT_EQ(size.right, 6 * 33);
    EXPECT_EQ(size.bottom, 6 * 33);

    ASSERT_EQ(ClearRange(), 0);
    EXPECT_EQ(Used(hBGPlane), (XYSet{{0, 125}}));

    ASSERT_EQ(PasteClipboard(Cell(10, 10), 1), 0);
    XYSet pasted = Used(hBGPlane);
    pasted.erase({0, 125});
    EXPECT_EQ(pasted.size(), 12u);
    EXPECT_EQ(hBGPlane[Cell(10, 10)], 125 * 100 + 124);
    EXPECT_EQ(hBGPlane[Cell(12, 13)], 127 * 100 + 127);
    EXPECT_EQ(hBGPlane[Cell(13, 10)], 0);
}

TEST_F(ToolsTest, FlippingASelectionBeyondTheEdgeMirrorsItsMapPart)
{
    STARTCELL_X = 120;
    for (int x = 125; x < 128; x++) hBGPlane[Cell(x, 0)] = (uint16_t)x;
    RECT r = CellsRect(125, 0, 129, 0);   // two columns beyond the map
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(FlipRange(1), 0);
    ASSERT_EQ(PasteClipboard(Cell(125, 0), 1), 0);
    EXPECT_EQ(hBGPlane[Cell(125, 0)], 127);
    EXPECT_EQ(hBGPlane[Cell(126, 0)], 126);
    EXPECT_EQ(hBGPlane[Cell(127, 0)], 125);
    EXPECT_EQ(Used(hBGPlane).size(), 3u);   // nothing wrapped onto row 1
}

TEST_F(ToolsTest, SelectionLeftOfTheMapPastesBackInPlace)
{
    // dragged past the window's left edge with the view at column 0: the block starts at column -2
    Paint(0, 5, 3, 2);
    RECT r = CellsRect(-2, 5, 2, 6);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(CellsOnClipboard, 10);
    EXPECT_EQ(hClipboard[0].cell, CLIP_NOCELL);
    EXPECT_EQ(hClipboard[2].cell, Cell(0, 5));
    ASSERT_EQ(FlipRange(1), 0);
    // the menu pastes at the selection's top-left cell, here column -2 of row 5
    ASSERT_EQ(PasteClipboard((int16_t)(5 * 128 - 2), 1), 0);
    EXPECT_EQ(hBGPlane[Cell(0, 5)], 1002);
    EXPECT_EQ(hBGPlane[Cell(2, 5)], 1000);
    EXPECT_EQ(hBGPlane[Cell(1, 6)], 1004);
    EXPECT_EQ(Used(hBGPlane).size(), 6u);
}

TEST_F(ToolsTest, SelectionLargerThanTheMapCopiesTheWholeMap)
{
    GRIDSIZE_X = GRIDSIZE_Y = 9;   // tiny zoom: the window shows more than the map
    for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = (uint16_t)(n + 1);
    RECT r = CellsRect(0, 0, 199, 149);
    ASSERT_EQ(CopyRange(&r), 0);
    ASSERT_EQ(CellsOnClipboard, (int16_t)16384);
    ASSERT_EQ(ClipColumns, 128);
    for (int k = 0; k < PLANE_WORDS; k++) ASSERT_EQ(hClipboard[k].bg, k + 1);
    ASSERT_EQ(ClearRange(), 0);
    EXPECT_TRUE(Used(hBGPlane).empty());
}

TEST_F(ToolsTest, EmptySelectionLeavesTheClipboardEmpty)
{
    Paint(0, 0, 2, 2);
    RECT full = CellsRect(0, 0, 1, 1);
    ASSERT_EQ(CopyRange(&full), 0);
    RECT none{33, 33, 33, 66};
    EXPECT_EQ(CopyRange(&none), 0);
    EXPECT_EQ(CellsOnClipboard, 0);
    EXPECT_EQ(hClipboard, nullptr);
    EXPECT_EQ(ClearRange(), -1);
}

struct FindCase {
    int16_t type, first;
    uint16_t value;
    int16_t found;
};

class FindTest : public ToolsTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindsTheFirstCellAtOrAfter)
{
    ASSERT_EQ(ClearMap(), 0);
    for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = hFGPlane[n] = hInfoPlane[n] = 1;
    hBGPlane[300] = 0;
    hBGPlane[9000] = 0;
    hFGPlane[40] = 108;
    hFGPlane[16383] = 108;
    hInfoPlane[5] = 0xBA07;
    const FindCase &c = GetParam();
    EXPECT_EQ(FindTile(c.type, c.first, c.value), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTest,
    ::testing::Values(FindCase{1, 0, 0, 300}, FindCase{1, 300, 0, 300}, FindCase{1, 301, 0, 9000},
                      FindCase{1, 9001, 0, -1},   // never wraps to cell 0
                      FindCase{3, 0, 108, 40}, FindCase{3, 41, 108, 16383}, FindCase{3, 16383, 108, 16383},
                      FindCase{3, 16384, 108, -1}, FindCase{3, 30000, 1, -1}, FindCase{6, 0, 0xBA07, 5},
                      FindCase{6, 6, 0xBA07, -1}, FindCase{1, -5, 1, 0},   // before the map: from cell 0
                      FindCase{7, 0, 1, -1}, FindCase{0, 0, 1, -1}));

}  // namespace
