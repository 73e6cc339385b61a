// The tile palette: picking, the selected-tile frame, hover captions and the magnifier.
#include "display_fixture.h"
#include "display/cells.h"
#include "display/palette.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "shell/globals.h"
#include "resources/menu.h"

// Mouse messages are sent to a real palette window and the outcome is read from the globals CurSet
// and CurTile, the window caption and the painted pixels. A sheet is 18 by 12 pictures of 16
// pixels, so a point becomes row * 18 + column, and the second and third sheets of a kind add 216
// and 432. SetUp chooses set, sheet and tool before opening the window; tests that need another
// sheet change the globals afterwards. Messages have to be processed before a caption or picture
// is read.
class PaletteTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // These come before OpenPalWindow because the first caption and picture depend on them:
        // the sheet test expects "BG 0" without any click.
        CurSet = 1;
        CurTile = 0;
        Current_SET = SHEET_BACK1;
        EDIT_MODE = TOOL_DRAW;
        ASSERT_NE(OpenPalWindow(hInst), nullptr);
        TestProcessMessages();
    }
    void TearDown() override
    {
        ViewTile(0, 0, 0);
        DestroyWindow(PalWnd);
        // The handle is dead after DestroyWindow and must not be carried into the next test.
        PalWnd = nullptr;
        DisplayTest::TearDown();
    }
    static std::string Caption()
    {
        char buf[80] = "";
        GetWindowText(PalWnd, buf, sizeof buf);
        return buf;
    }
    static std::string Expected(const char *prefix, int value, const char *name)
    {
        return std::string(prefix) + std::to_string(value) + " : " + name;
    }
};

TEST_F(PaletteTest, WindowShowsTheSheetAtNaturalSize)
{
    RECT rc{};
    GetClientRect(PalWnd, &rc);
    ASSERT_EQ(rc.right - rc.left, 288);
    ASSERT_EQ(rc.bottom - rc.top, 192 + 24);   // the sheet, and the filter field's row below it
    QImage img = TestWindowImage(PalWnd).convertToFormat(QImage::Format_RGB32);
    // Column 5 of row 3 is picture 3 * 18 + 5 = 59, expected at pixel (80, 48) with no margin.
    EXPECT_TRUE(AreaEquals(img, 16 * 5, 16 * 3, SheetPicture("BackTiles_1", 3 * 18 + 5)));
    // The corner pictures are whole: nothing of the sheet is cut off at the edges.
    EXPECT_TRUE(AreaEquals(img, 16 * 17, 0, SheetPicture("BackTiles_1", 17)));
    EXPECT_TRUE(AreaEquals(img, 0, 16 * 11, SheetPicture("BackTiles_1", 11 * 18)));
    EXPECT_TRUE(AreaEquals(img, 16 * 17, 16 * 11, SheetPicture("BackTiles_1", 11 * 18 + 17)));
    EXPECT_EQ(Caption(), Expected("BG ", 0, BGText[0]));
}

TEST_F(PaletteTest, ClickPicksTheTileFramesItAndNamesIt)
{
    Current_SET = SHEET_BACK2;
    CurSet = 2;
    // Point (40, 20) is column 2 of row 1, which is 20 on the sheet; the second background sheet
    // adds 216, giving 236.
    TestMouseDown(PalWnd, VK_LBUTTON, 40, 20);
    TestMouseUp(PalWnd, VK_LBUTTON, 40, 20);
    TestProcessMessages();
    EXPECT_EQ(CurSet, 2);
    EXPECT_EQ(CurTile, 236);
    EXPECT_EQ(Caption(), Expected("BG ", 236, BGText[236]));
    RECT rc{};
    GetClientRect(PalWnd, &rc);
    int x0 = (rc.right - 288) / 2, y0 = (rc.bottom - 192) / 2;
    QImage img = TestWindowImage(PalWnd).convertToFormat(QImage::Format_RGB32);
    // The yellow frame with its black shadow around (32, 16)-(48, 32).
    EXPECT_GT(CountColour(img, x0 + 31, y0 + 15, 19, 19, qRgb(255, 255, 0)), 30);
    EXPECT_EQ(CountColour(img, x0 + 64, y0 + 64, 32, 32, qRgb(255, 255, 0)) <
                  CountColour(img, x0 + 31, y0 + 15, 19, 19, qRgb(255, 255, 0)),
              true);
}

TEST_F(PaletteTest, InformationTilesAreTheirOwnSet)
{
    Current_SET = SHEET_FORE1;
    CurSet = 3;
    EDIT_MODE = TOOL_EDIT;
    TestMouseDown(PalWnd, VK_LBUTTON, 5 * 16 + 3, 4);
    TestMouseUp(PalWnd, VK_LBUTTON, 5 * 16 + 3, 4);
    TestProcessMessages();
    // The set goes from 3 to 6 although the sheet is the first foreground one. The tile number
    // stays the plain sheet position, 83 / 16 = 5, and the name still comes from FGText.
    EXPECT_EQ(CurSet, 6);
    EXPECT_EQ(CurTile, 5);
    EXPECT_EQ(Caption(), Expected("FG ", 5, FGText[5]));
}

TEST_F(PaletteTest, HoverNamesTheTileUnderThePointer)
{
    // The points fall on column 3 of row 11, column 10 of row 4 and column 1 of row 0. With sheet
    // offsets 0, 216 and 432 they give 201, 298 and 433.
    struct Case { int16_t set, sheet; int x, y; int value; } cases[] = {
        {1, SHEET_BACK1, 16 * 3 + 2, 16 * 11 + 2, 198 + 3},
        {2, SHEET_BACK2, 16 * 10, 16 * 4, 216 + 4 * 18 + 10},   // 298: beyond the names
        {5, SHEET_FORE3, 20, 2, 433},
    };
    for (const Case &c : cases) {
        CurSet = c.set;
        Current_SET = c.sheet;
        TestMouseMove(PalWnd, c.x, c.y);
        TestProcessMessages();
        // Sets 1 and 2 take background names, higher ones foreground names. The value is compared
        // with the table's size before it is used as an index, since a sheet can hold more
        // pictures than there are names.
        const char *name = c.set <= 2 ? (c.value < BG_TILES ? BGText[c.value] : "[Not Used]")
                                      : (c.value < FG_TILES ? FGText[c.value] : "[Not Used]");
        EXPECT_EQ(Caption(), Expected(c.set <= 2 ? "BG " : "FG ", c.value, name)) << c.value;
    }
    std::string before = Caption();
    // 295 / 16 is 18, one past the last column. Without a bounds check it would pass for picture
    // 18, the first of the next row.
    TestMouseMove(PalWnd, 295, 10);   // outside the sheet: caption stays
    TestProcessMessages();
    EXPECT_EQ(Caption(), before);
}

TEST_F(PaletteTest, MagnifierShowsThePictureTwiceAsLargeBelowThePalette)
{
    // Point (37, 21) is column 2 of row 1, picture 20.
    TestMouseDown(PalWnd, VK_RBUTTON, 16 * 2 + 5, 16 + 5);
    TestProcessMessages();
    ASSERT_NE(TileWnd, nullptr);
    RECT pal{}, tile{};
    GetWindowRect(PalWnd, &pal);
    GetWindowRect(TileWnd, &tile);
    EXPECT_EQ(tile.top, pal.bottom);
    EXPECT_EQ(tile.right - tile.left, 32);
    // The magnifier is centred under the palette, half of the width left over on either side.
    EXPECT_EQ(tile.left, pal.left + (pal.right - pal.left - 32) / 2);
    QImage img = TestWindowImage(TileWnd).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(AreaEquals(img, 0, 0, Scaled(SheetPicture("BackTiles_1", 20), 32, 32)));
    // Dragging with the button held follows the picture under the pointer.
    TestMouseMove(PalWnd, 16 * 7 + 1, 1);
    TestProcessMessages();
    // Checked again because the window may have been made anew for the new picture.
    ASSERT_NE(TileWnd, nullptr);
    img = TestWindowImage(TileWnd).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(AreaEquals(img, 0, 0, Scaled(SheetPicture("BackTiles_1", 7), 32, 32)));
    TestMouseUp(PalWnd, VK_RBUTTON, 16 * 7 + 1, 1);
    TestProcessMessages();
    EXPECT_EQ(TileWnd, nullptr);
}

TEST_F(PaletteTest, CloseBoxOnlyMinimizes)
{
    PalMin = 0;
    // The message a click on the close box produces. The window must survive it, and PalMin must
    // record that it is minimized.
    SendMessage(PalWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(PalWnd));
    EXPECT_TRUE(IsIconic(PalWnd));
    EXPECT_EQ(PalMin, 1);
    // PalMin is global, so it is put back for later tests.
    PalMin = 0;
}

TEST_F(PaletteTest, ClickWithTheEditToolSwitchesToDraw)
{
    EDIT_MODE = TOOL_EDIT;
    HWND editor = EdWnd;
    EdWnd = MainWnd;   // the test main window records the command posted to the editor
    TestMouseDown(PalWnd, VK_LBUTTON, 20, 4);
    TestMouseUp(PalWnd, VK_LBUTTON, 20, 4);
    // The command is posted, so it reaches MainCommands only once the queue has been processed.
    TestProcessMessages();
    // Put back before the assertions: a failing ASSERT leaves the test at once, and TearDown must
    // find the real editor window.
    EdWnd = editor;
    ASSERT_FALSE(MainCommands.empty());
    EXPECT_EQ(MainCommands.back(), unsigned(IDM_DRAW));
}
