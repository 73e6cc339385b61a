// The planes: allocation, reading, SetCellContents (plain writes, link targets, automatic
// heights, duplicated runs across the map's edges) and GetCell.
#include "display/grid.h"
#include "model_fixture.h"
#include "shell/globals.h"
#include <string>
#include <vector>

namespace {

class Planes : public ModelTest {};

// SetUp has already allocated, so this is a second call: it must keep the same three planes and
// clear them, so that pointers held elsewhere stay good.
TEST_F(Planes, AllocateIsZeroFilledAndKeepsItsPlanes)
{
    uint16_t *bg = hBGPlane, *fg = hFGPlane, *info = hInfoPlane;
    hBGPlane[0] = 1;
    hFGPlane[16383] = 2;
    hInfoPlane[700] = 3;
    ASSERT_EQ(AllocateMap(), 0);
    EXPECT_EQ(hBGPlane, bg);
    EXPECT_EQ(hFGPlane, fg);
    EXPECT_EQ(hInfoPlane, info);
    EXPECT_EQ(UsedWords(), 0);
}

TEST_F(Planes, ClearAndFree)
{
    // The | 1 makes each word nonzero; plain i would leave word 0 empty.
    for (int i = 0; i < PLANE_WORDS; i++) hBGPlane[i] = hFGPlane[i] = hInfoPlane[i] = uint16_t(i | 1);
    EXPECT_EQ(ClearMap(), 0);
    EXPECT_EQ(UsedWords(), 0);
    EXPECT_EQ(FreeMap(), 0);
    EXPECT_EQ(hBGPlane, nullptr);
    // Without planes, clearing, reading and writing report -1 and DocModified stays 0, while
    // freeing again still returns 0.
    EXPECT_EQ(ClearMap(), -1);
    EXPECT_EQ(GetCellContents(0, 1), -1);
    EXPECT_EQ(SetCellContents(0, 1, 5), -1);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(FreeMap(), 0);
}

TEST_F(Planes, GetCellContentsByType)
{
    const int cell = Cell(127, 127);
    hBGPlane[cell] = 180;
    hFGPlane[cell] = 461;
    hInfoPlane[cell] = 0xB0F6;
    // Types 1 and 2 read the background, 3 to 5 the foreground, 6 the information plane, the
    // others nothing. 0xB0F6 comes back as 45302; in a signed 16-bit result a word of 0xFFFF could
    // not be told from the -1 of a failure.
    const int32_t expected[] = {-1, 180, 180, 461, 461, 461, 0xB0F6, -1, -1};
    for (int16_t type = 0; type <= 8; type++) EXPECT_EQ(GetCellContents(cell, type), expected[type]) << type;
    EXPECT_EQ(GetCellContents(-1, 1), -1);
    EXPECT_EQ(GetCellContents(16384, 1), -1);
}

TEST_F(Planes, BackgroundWriteMarksModifiedOnce)
{
    EXPECT_EQ(SetCellContents(0, 1, 180), 0);
    EXPECT_EQ(hBGPlane[0], 180);
    EXPECT_EQ(UsedWords(), 1);
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(SetCellContents(1, 2, 230), 0);
    EXPECT_EQ(hBGPlane[1], 230);
    EXPECT_EQ(DocModified, 1);
}

// The first change puts "*" into the main window's title; later ones leave the title alone.
TEST_F(Planes, FirstChangeMarksTitle)
{
    MainWnd = CreateWindow("STATIC", "Tessel", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(MainWnd, nullptr);
    char title[200] = "";
    SetCellContents(0, 1, 180);
    GetWindowText(MainWnd, title, sizeof title);
    EXPECT_EQ(std::string(title), "Tessellor - /tmp/TEST.LVX*");
    SetWindowText(MainWnd, "unchanged");
    SetCellContents(1, 1, 180);
    GetWindowText(MainWnd, title, sizeof title);
    EXPECT_EQ(std::string(title), "unchanged");
    DestroyWindow(MainWnd);
    // MainWnd is global, so a later test's first change would otherwise go to a destroyed window.
    MainWnd = nullptr;
}

// A start outside the map returns 0, not -1, and writes nothing even with a run of 3 pending; -1
// is the answer for runs that leave the map and for missing planes.
TEST_F(Planes, CellOutsideMapIsIgnored)
{
    DUP_MODE = 4;
    DUP_COUNT = 3;
    for (int cell : {-1, 16384, 40000}) EXPECT_EQ(SetCellContents(cell, 7, 9), 0);
    EXPECT_EQ(UsedWords(), 0);
    EXPECT_EQ(DocModified, 0);
}

TEST_F(Planes, EraseClearsAllPlanesWithoutLinkTarget)
{
    const int cell = Cell(5, 5);
    hBGPlane[cell] = 1;
    hFGPlane[cell] = 108;
    hInfoPlane[cell] = 0x0A05;
    TargInfo = 0x0A05;
    // Type 7 with value 0 empties all three planes, and because the value is 0 the link target is
    // not put into the information word.
    SetCellContents(cell, 7, 0);
    EXPECT_EQ(UsedWords(), 0);
}

TEST_F(Planes, LinkTargetFollowsEveryNonzeroWrite)
{
    TargInfo = 0x0A05;
    SetCellContents(Cell(1, 1), 1, 5);
    EXPECT_EQ(hInfoPlane[Cell(1, 1)], 0x0A05);
    // It overrides the automatic height too.
    UseHeight = 1;
    SetCellContents(Cell(2, 1), 3, 108);
    EXPECT_EQ(hInfoPlane[Cell(2, 1)], 0x0A05);
    // An information tile is replaced by the target as well; a zero write keeps its own result.
    SetCellContents(Cell(3, 1), 6, 7);
    EXPECT_EQ(hInfoPlane[Cell(3, 1)], 0x0A05);
    hInfoPlane[Cell(4, 1)] = 9;
    SetCellContents(Cell(4, 1), 1, 0);
    EXPECT_EQ(hInfoPlane[Cell(4, 1)], 9);
    // A target with the high bit set (column 128 and more never occurs, but the word is kept).
    TargInfo = int16_t(0x8080);
    // As int16_t this target is negative, so a test for greater than zero would miss it.
    SetCellContents(Cell(5, 1), 1, 5);
    EXPECT_EQ(hInfoPlane[Cell(5, 1)], 0x8080);
}

TEST_F(Planes, ForegroundWithoutAutomaticHeight)
{
    const int cell = Cell(9, 9);
    SetCellContents(cell, 5, 461);
    EXPECT_EQ(hFGPlane[cell], 461);
    // 461 is a GAD and gets a height word even with UseHeight off: the same 0xB0F6 that a GAD at
    // story 0 gets with it on.
    EXPECT_EQ(hInfoPlane[cell], 0xB0F6);
    SetCellContents(cell, 3, 108);
    EXPECT_EQ(hInfoPlane[cell], 0xB0F6);   // an ordinary object leaves the information word
    SetCellContents(cell, 4, 0);
    EXPECT_EQ(hFGPlane[cell], 0);
    EXPECT_EQ(hInfoPlane[cell], 0);
}

// With automatic height a zero write still stores a height word, 0xB000 + 2 * 16 + 3 = 0xB023,
// where without it the word would be cleared.
TEST_F(Planes, ZeroGetsTheHeightWhenAutomatic)
{
    UseHeight = 1;
    StoryAdj = 2;
    FracAdj = 3;
    SetCellContents(Cell(9, 9), 3, 0);
    EXPECT_EQ(hInfoPlane[Cell(9, 9)], 0xB023);
}

struct HeightCase {
    const char *name;
    int16_t useInc, storyAdj, fracAdj, fracInc, storyInc, gadAdj;
    uint16_t value;
    std::vector<uint16_t> words;   // information words of successive placements
    int16_t storyAfter, fracAfter;
};

// A word is 0xB000 plus story * 16 + fraction, kept to one byte. With increments the height is
// held within 0 to 239 (story 14, fraction 15) and stepped after each placement: fraction 12 plus
// 4 carries into story 1, giving 0xB010. A GAD is stored 10 lower, or 12 with GADAdj 1, and may
// wrap: 0 - 10 is 0xF6. The lowering comes after the limits, so story -1 with increments gives 0 -
// 12, which is 0xF4.
const HeightCase HeightCases[] = {
    {"fraction steps", 1, 0, 0, 4, 0, 0, 108, {0xB000, 0xB004, 0xB008, 0xB00C, 0xB010}, 1, 4},
    {"story steps", 1, 0, 0, 0, 1, 0, 108, {0xB000, 0xB010, 0xB020}, 3, 0},
    {"no increments", 0, 5, 7, 4, 1, 0, 108, {0xB057, 0xB057}, 5, 7},
    {"GAD lowered", 0, 1, 0, 0, 0, 0, 461, {0xB006, 0xB006}, 1, 0},
    {"GAD lowered more", 0, 1, 0, 0, 0, 1, 466, {0xB004}, 1, 0},
    {"GAD at story 0", 0, 0, 0, 0, 0, 0, 461, {0xB0F6, 0xB0F6}, 0, 0},
    {"fraction down a story", 1, 3, 0, -1, 0, 0, 108, {0xB030, 0xB02F}, 2, 14},
    {"story -1 as 15", 0, -1, 0, 0, 0, 0, 108, {0xB0F0}, -1, 0},
    {"top clamp", 1, 14, 15, 1, 0, 0, 108, {0xB0EF, 0xB0EF}, 14, 15},
    {"story climbs past top", 1, 13, 0, 0, 2, 0, 108, {0xB0D0, 0xB0EF}, 14, 15},
    {"bottom with increments", 1, 0, 0, -1, 0, 0, 108, {0xB000, 0xB000}, 0, 0},
    {"story step below 0", 1, 0, 5, 0, -1, 0, 108, {0xB005, 0xB000}, 0, 0},
    {"GAD near top with increments", 1, 14, 8, 4, 0, 1, 461, {0xB0DC, 0xB0E0}, 14, 15},
    {"GAD at bottom with increments", 1, -1, 0, -4, 0, 1, 461, {0xB0F4, 0xB0F4}, 0, 0},
};

// Each placement goes into a new cell so that the draw tool's same-cell rule stays out of the way.
TEST_F(Planes, AutomaticHeightSequences)
{
    for (const HeightCase &c : HeightCases) {
        // Placements advance StoryAdj and FracAdj and fill cells that the next row uses again, so
        // each row starts afresh.
        SetUp();
        UseHeight = 1;
        UseInc = c.useInc;
        StoryAdj = c.storyAdj;
        FracAdj = c.fracAdj;
        FracInc = c.fracInc;
        StoryInc = c.storyInc;
        GADAdj = c.gadAdj;
        for (size_t i = 0; i < c.words.size(); i++) {
            const int cell = Cell(int(i), 20);
            SetCellContents(cell, 3, c.value);
            EXPECT_EQ(hFGPlane[cell], c.value) << c.name;
            EXPECT_EQ(hInfoPlane[cell], c.words[i]) << c.name << ", placement " << i;
        }
        EXPECT_EQ(StoryAdj, c.storyAfter) << c.name;
        EXPECT_EQ(FracAdj, c.fracAfter) << c.name;
    }
}

TEST_F(Planes, DrawToolAppliesHeightOncePerCell)
{
    UseHeight = UseInc = 1;
    FracInc = 4;
    const int cell = Cell(30, 30);
    SetCellContents(cell, 3, 108);
    // The second tile replaces 108 but keeps the height word and takes no step; otherwise dragging
    // within one cell would use up heights.
    SetCellContents(cell, 3, 110);
    EXPECT_EQ(hFGPlane[cell], 110);
    EXPECT_EQ(hInfoPlane[cell], 0xB000);
    EXPECT_EQ(FracAdj, 4);
    SetCellContents(Cell(31, 30), 3, 108);
    EXPECT_EQ(hInfoPlane[Cell(31, 30)], 0xB004);
    EXPECT_EQ(FracAdj, 8);

    // Other tools place again in the same cell.
    EDIT_MODE = TOOL_RECT;
    SetCellContents(Cell(31, 30), 3, 108);
    EXPECT_EQ(hInfoPlane[Cell(31, 30)], 0xB008);
    EXPECT_EQ(FracAdj, 12);
}

TEST_F(Planes, PlacingWithoutHeightForgetsTheLastCell)
{
    const int cell = Cell(30, 30);
    UseHeight = 1;
    SetCellContents(cell, 3, 108);
    UseHeight = 0;
    // This placement makes the editor forget the cell; if it were still remembered, the last one
    // would skip the height and leave 0xB000.
    SetCellContents(cell, 3, 108);
    UseHeight = 1;
    StoryAdj = 4;
    SetCellContents(cell, 3, 108);
    EXPECT_EQ(hInfoPlane[cell], 0xB040);
}

struct DupCase {
    const char *name;
    // Mode 1 runs up, 2 down, 3 left, 4 right, 0 nowhere. The count includes the first cell, and 0
    // still writes that one.
    int16_t mode, count;
    int startX, startY;
    std::vector<int> cells;   // as column, row pairs flattened: x0, y0, x1, y1, ...
    int16_t result;
};

// Left and right move one word, so a run passes from column 127 to column 0 of the next row; up
// and down move 128 words. Leaving the map returns -1 but keeps the cells written so far. A run
// that ends exactly at the edge returns 0.
const DupCase DupCases[] = {
    {"right across the edge", 4, 5, 126, 10, {126, 10, 127, 10, 0, 11, 1, 11, 2, 11}, 0},
    {"left across the edge", 3, 4, 1, 5, {1, 5, 0, 5, 127, 4, 126, 4}, 0},
    {"down off the bottom", 2, 5, 3, 125, {3, 125, 3, 126, 3, 127}, -1},
    {"up off the top", 1, 3, 7, 0, {7, 0}, -1},
    {"up to the top exactly", 1, 3, 4, 2, {4, 2, 4, 1, 4, 0}, 0},
    {"left off cell 0", 3, 3, 1, 0, {1, 0, 0, 0}, -1},
    {"right off the last cell", 4, 3, 126, 127, {126, 127, 127, 127}, -1},
    {"down whole column", 2, 127, 0, 0, {}, 0},
    {"no direction", 0, 4, 50, 50, {50, 50}, 0},
    {"single cell", 4, 0, 50, 50, {50, 50}, 0},
    {"count of one", 2, 1, 50, 127, {50, 127}, 0},
};

TEST_F(Planes, DuplicatedRuns)
{
    for (const DupCase &c : DupCases) {
        SetUp();
        DUP_MODE = c.mode;
        DUP_COUNT = c.count;
        std::vector<int> expected;
        for (size_t i = 0; i + 1 < c.cells.size(); i += 2) expected.push_back(Cell(c.cells[i], c.cells[i + 1]));
        // No cells listed stands for a column from row 0: here rows 0 to 126, as the count is 127.
        if (c.cells.empty())
            for (int y = 0; y < c.count; y++) expected.push_back(Cell(c.startX, y));
        EXPECT_EQ(SetCellContents(Cell(c.startX, c.startY), 1, 17), c.result) << c.name;
        for (int cell : expected) EXPECT_EQ(hBGPlane[cell], 17) << c.name << ", cell " << cell;
        EXPECT_EQ(UsedWords(), int(expected.size())) << c.name;
        // The run is used up even when cut short, so the next write places one cell.
        EXPECT_EQ(DUP_COUNT, 0) << c.name;
        EXPECT_EQ(DocModified, 1) << c.name;
    }
}

// A run of foreground objects gets successive heights, one for every cell of the run.
TEST_F(Planes, DuplicatedRunAdvancesHeight)
{
    UseHeight = UseInc = 1;
    FracInc = 4;
    DUP_MODE = 2;
    DUP_COUNT = 3;
    SetCellContents(Cell(8, 8), 3, 108);
    EXPECT_EQ(hInfoPlane[Cell(8, 8)], 0xB000);
    EXPECT_EQ(hInfoPlane[Cell(8, 9)], 0xB004);
    EXPECT_EQ(hInfoPlane[Cell(8, 10)], 0xB008);
    EXPECT_EQ(FracAdj, 12);
}

struct GetCellCase {
    int16_t grid, startX, startY, x, y;
    int expected;
};

// Pixels left of or above the view divide downwards: with start column 5, x -1 and -34 give column
// 4 and -35 gives 3. Column and row each have their own limit; start 100 plus 28 would otherwise
// become column 0 of the next row. A grid of 0 gives -1 instead of a division by zero.
const GetCellCase GetCellCases[] = {
    {34, 0, 0, 0, 0, 0},               {34, 0, 0, 33, 33, 0},
    {34, 0, 0, 34, 0, 1},              {34, 0, 0, 0, 34, 128},
    {34, 0, 0, 34 * 127 + 33, 34 * 127 + 33, 16383},
    {34, 0, 0, 34 * 128, 0, -1},       {34, 0, 0, 0, 34 * 128, -1},
    {34, 0, 0, -1, 0, -1},             {34, 0, 0, 0, -1, -1},
    {34, 0, 0, -33, 5, -1},            {34, 5, 0, -1, 0, 4},
    {34, 5, 3, -34, -34, 2 * 128 + 4}, {34, 5, 0, -35, 0, 3},
    {34, 100, 0, 34 * 28, 0, -1},      {34, 100, 0, 34 * 27, 0, 127},
    {34, 0, 120, 0, 34 * 8, -1},       {34, 0, 120, 0, 34 * 7 + 33, 127 * 128},
    {9, 10, 20, 18, 27, 23 * 128 + 12}, {0, 0, 0, 5, 5, -1},
    {34, 0, 0, -32768, -32768, -1},    {34, 0, 0, 32767, 0, -1},
};

TEST_F(Planes, GetCellAtEdges)
{
    for (const GetCellCase &c : GetCellCases) {
        GRIDSIZE_X = GRIDSIZE_Y = c.grid;
        STARTCELL_X = c.startX;
        STARTCELL_Y = c.startY;
        EXPECT_EQ(GetCell(c.x, c.y), c.expected)
            << "grid " << c.grid << " start " << c.startX << "," << c.startY << " point " << c.x << "," << c.y;
    }
}

}  // namespace
