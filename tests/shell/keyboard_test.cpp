// Editing without the mouse: the keyboard's cell cursor, Space and Shift+Space as clicks of the
// current tool, Enter ending a shape.
#include "shell_fixture.h"
#include "display/bars.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/history.h"
#include "shell/globals.h"
#include "shell/keycursor.h"

class KeyboardTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CurSet = 1;
        CurTile = 5;
        TestMouseMove(EdWnd, CellX(2), CellY(2));   // the cursor starts under the mouse
        TestProcessMessages();
    }
    void Press(int vk)
    {
        TestKeyDown(EdWnd, vk);
        TestKeyUp(EdWnd, vk);
        TestProcessMessages();
    }
    // Alt+arrow, n times.
    void Steer(int vk, int n)
    {
        Hold(VK_MENU);
        for (int i = 0; i < n; i++)
            Press(vk);
        Release(VK_MENU);
    }
    std::string LastChange()
    {
        HistoryInfo info{};
        return GetHistoryInfo(int16_t(HistoryCount() - 1), &info) ? info.what + std::string(" ") + std::to_string(info.cells) : "";
    }
};

TEST_F(KeyboardTest, SpaceAndEnterDrawALineAlongTheCursorsWay)
{
    int16_t column = -1, row = -1;
    EXPECT_FALSE(GetKeyboardCursorCell(&column, &row));
    Command(IDM_LINE);
    Steer(VK_RIGHT, 1);   // the first step shows the cursor where the mouse was
    ASSERT_TRUE(GetKeyboardCursorCell(&column, &row));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 2);
    Press(VK_SPACE);
    Steer(VK_RIGHT, 4);
    Steer(VK_DOWN, 2);
    EXPECT_EQ(BG(2, 2), 0);   // nothing drawn before the shape ends
    Press(VK_RETURN);
    ASSERT_TRUE(GetKeyboardCursorCell(&column, &row));
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(BG(2, 2), 5);
    EXPECT_EQ(BG(6, 4), 5);
    int drawn = 0;
    for (int c = 0; c < 10; c++)
        for (int r = 0; r < 10; r++)
            drawn += BG(c, r) == 5;
    EXPECT_EQ(drawn, 5);
    EXPECT_EQ(LastChange(), "Line 5");

    // The status bar's column and row show the cursor's cell, as the mouse's cell shows there.
    QImage shown = TestWindowImage(XWnd);
    TestMouseMove(EdWnd, CellX(9), CellY(8));
    TestProcessMessages();
    EXPECT_NE(TestWindowImage(XWnd), shown);
    UpdateStatusBar(Cell(6, 4), 2);
    EXPECT_EQ(TestWindowImage(XWnd), shown);
}

TEST_F(KeyboardTest, SpaceDrawsShiftSpaceErasesAndTheViewFollowsTheCursor)
{
    Command(IDM_DRAW);
    Steer(VK_DOWN, 1);
    Press(VK_SPACE);
    EXPECT_EQ(BG(2, 2), 5);
    Steer(VK_DOWN, 1);
    Press(VK_SPACE);
    EXPECT_EQ(BG(2, 3), 5);
    Hold(VK_SHIFT);
    Press(VK_SPACE);
    Release(VK_SHIFT);
    EXPECT_EQ(BG(2, 3), 0);
    EXPECT_EQ(BG(2, 2), 5);

    // Far past the view's last row the view scrolls, and stops at the map's last row.
    Steer(VK_DOWN, NUMCELLS_Y + 3);
    int16_t column = 0, row = 0;
    GetKeyboardCursorCell(&column, &row);
    EXPECT_EQ(row, 3 + NUMCELLS_Y + 3);
    EXPECT_GT(STARTCELL_Y, 0);
    EXPECT_LT(row, STARTCELL_Y + NUMCELLS_Y);
    Steer(VK_DOWN, 130);
    GetKeyboardCursorCell(&column, &row);
    EXPECT_EQ(row, 127);
    Steer(VK_UP, 127);
    EXPECT_EQ(STARTCELL_Y, 0);
}

// "From Here" commands (Test Play, 3-D Preview) start at the keyboard cursor once it is placed,
// else at the cell under the pointer.
TEST_F(KeyboardTest, HereIsTheKeyboardCursorOnceItIsPlacedElseThePointer)
{
    EXPECT_EQ(HereCell(), Cell(2, 2));
    Steer(VK_RIGHT, 1);   // shows the cursor at the pointer's cell
    Steer(VK_RIGHT, 3);
    Steer(VK_DOWN, 1);
    TestMouseMove(EdWnd, CellX(9), CellY(8));
    TestProcessMessages();
    EXPECT_EQ(HereCell(), Cell(5, 3));
}
