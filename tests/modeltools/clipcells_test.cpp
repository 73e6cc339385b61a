// The clipboard block in our MIME type's layout: what is written reads back exactly, and nothing
// but exactly one block of the layout is read.
#include "tools_fixture.h"
#include "model/clipcells.h"
#include <string>

class ClipCellsTest : public ToolsTest {};

TEST_F(ClipCellsTest, WhatIsWrittenReadsBackWordForWord)
{
    hBGPlane[Cell(3, 4)] = 0x1234;
    hFGPlane[Cell(4, 4)] = 0xFFFE;
    hInfoPlane[Cell(3, 5)] = 0x8001;
    RECT rc{3, 4, 5, 6};   // columns 3..4, rows 4..5
    ASSERT_EQ(CopyRange(&rc), 0);
    std::string bytes = EncodeClipCells();
    ASSERT_EQ(bytes.size(), 12u + 3 * 2 * 4);
    FreeClipboard();
    ASSERT_EQ(ReadClipCells(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()), CELLS_READ);
    EXPECT_EQ(EncodeClipCells(), bytes);
    ClearMap();
    PasteClipboard(Cell(10, 10), 1);
    EXPECT_EQ(hBGPlane[Cell(10, 10)], 0x1234);
    EXPECT_EQ(hFGPlane[Cell(11, 10)], 0xFFFE);
    EXPECT_EQ(hInfoPlane[Cell(10, 11)], 0x8001);
}

// A block holding only some planes writes only those, whatever the all flag says.
TEST_F(ClipCellsTest, APlaneTheBlockDoesNotHoldIsLeftAlone)
{
    const uint8_t block[] = {'V', 'R', 'N', 'C', 1, 0, 2, 0, 1, 0, 2, 0, 0x22, 0, 0, 0};   // foreground only
    hBGPlane[Cell(0, 0)] = 7;
    hFGPlane[Cell(1, 0)] = 9;
    ASSERT_EQ(ReadClipCells(block, sizeof block), CELLS_READ);
    PasteClipboard(Cell(0, 0), 1);
    EXPECT_EQ(hBGPlane[Cell(0, 0)], 7);
    EXPECT_EQ(hFGPlane[Cell(0, 0)], 0x22);
    EXPECT_EQ(hFGPlane[Cell(1, 0)], 0);
}

TEST_F(ClipCellsTest, AnythingButOneWholeBlockIsRefusedAndTheClipboardStays)
{
    const uint8_t good[] = {'V', 'R', 'N', 'C', 1, 0, 1, 0, 1, 0, 1, 0, 5, 0};
    ASSERT_EQ(ReadClipCells(good, sizeof good), CELLS_READ);
    const struct {
        std::string bytes;
        int16_t result;
    } cases[] = {
        {"", CELLS_MALFORMED},
        {"VRNC", CELLS_MALFORMED},
        {std::string("XRNC\1\0\1\0\1\0\1\0\5\0", 14), CELLS_MALFORMED},            // not ours
        {std::string("VRNC\2\0\1\0\1\0\1\0\5\0", 14), CELLS_MALFORMED},            // another version
        {std::string("VRNC\1\0\1\0\1\0\1\0\5", 13), CELLS_MALFORMED},              // cut short
        {std::string("VRNC\1\0\1\0\1\0\1\0\5\0\0\0", 16), CELLS_MALFORMED},        // too long
        {std::string("VRNC\1\0\0\0\1\0\1\0", 12), CELLS_MALFORMED},                // no columns
        {std::string("VRNC\1\0\1\0\1\0\0\0", 12), CELLS_MALFORMED},                // no planes
        {std::string("VRNC\1\0\1\0\1\0\x10\0\5\0", 14), CELLS_MALFORMED},          // an unknown plane
        {std::string("VRNC\1\0\x81\0\1\0\1\0", 12), CELLS_OVERSIZED},              // 129 columns
        {std::string("VRNC\1\0\1\0\xFF\xFF\1\0", 12), CELLS_OVERSIZED},            // 65535 rows
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ReadClipCells(reinterpret_cast<const uint8_t *>(c.bytes.data()), c.bytes.size()), c.result)
            << c.bytes.size();
        EXPECT_EQ(CellsOnClipboard, 1);
        EXPECT_EQ(hClipboard[0].bg, 5);
    }
}
