// Dragging the selection with the Edit tool moves its cells (Alt: copies them), as one change.
#include "shell_fixture.h"
#include "model/document.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/history.h"
#include "shell/globals.h"

class MoveTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Put(2, 2, 11, 40, 3);
        Put(3, 2, 12);
        Put(2, 3, 0, 41);
        Put(3, 3, 13, 0, 4);
        Put(7, 6, 99, 98, 97);   // lies under the block's new place
        TestProcessMessages();
        Select(2, 2, 3, 3);
    }
    // The four cells of the block with their top-left at (c, r), background, foreground, information.
    void ExpectBlockAt(int c, int r)
    {
        EXPECT_EQ(BG(c, r), 11);
        EXPECT_EQ(FG(c, r), 40);
        EXPECT_EQ(Info(c, r), 3);
        EXPECT_EQ(BG(c + 1, r), 12);
        EXPECT_EQ(FG(c, r + 1), 41);
        EXPECT_EQ(BG(c + 1, r + 1), 13);
        EXPECT_EQ(Info(c + 1, r + 1), 4);
    }
    std::string LastChange()
    {
        HistoryInfo info{};
        return GetHistoryInfo(int16_t(HistoryCount() - 1), &info) ? info.what + std::string(" ") + std::to_string(info.cells) : "";
    }
};

TEST_F(MoveTest, ADragInsideTheSelectionMovesItsCellsAsOneChange)
{
    int16_t before = HistoryCount();
    Drag(VK_LBUTTON, 3, 3, 7, 6);   // grabbed by its lower right cell
    ExpectBlockAt(6, 5);
    EXPECT_EQ(BG(7, 6), 13);   // the block covers what was there, zeros too
    EXPECT_EQ(FG(7, 6), 0);
    for (int c = 2; c <= 3; c++)
        for (int r = 2; r <= 3; r++) {
            EXPECT_EQ(BG(c, r) | FG(c, r) | Info(c, r), 0) << c << "," << r;   // what Cut leaves
        }
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(HistoryCount(), before + 1);
    EXPECT_EQ(LastChange(), "Move 8");
    EXPECT_EQ(RangeSelect, 0);

    Command(IDM_UNDO);
    ExpectBlockAt(2, 2);
    EXPECT_EQ(BG(7, 6), 99);
    EXPECT_EQ(BG(6, 5), 0);
}

TEST_F(MoveTest, AltCopiesAndLeavesTheSelectionWhereItWas)
{
    Hold(VK_MENU);
    Drag(VK_LBUTTON, 2, 2, 6, 5);
    Release(VK_MENU);
    ExpectBlockAt(2, 2);
    ExpectBlockAt(6, 5);
    EXPECT_EQ(LastChange(), "Copy 4");
}

// Cells reaching past the map's edge are dropped; nothing comes back on the next row.
TEST_F(MoveTest, TheBlockNeverWrapsOrLeavesTheMap)
{
    SendMessage(EdWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 128), 0);
    TestProcessMessages();
    ASSERT_GT(STARTCELL_X, 100);
    // The selection lies off the screen now; a new one at the right edge.
    for (int r = 2; r <= 3; r++) {
        Put(125, r, 50 + r);
        Put(126, r, 60 + r);
    }
    TestProcessMessages();
    Select(125, 2, 126, 3);
    Drag(VK_LBUTTON, 125, 2, 127, 2);
    EXPECT_EQ(BG(127, 2), 52);
    EXPECT_EQ(BG(127, 3), 53);
    EXPECT_EQ(BG(125, 2), 0);
    EXPECT_EQ(BG(126, 2), 0);
    for (int r = 2; r <= 4; r++)
        EXPECT_EQ(BG(0, r), 0) << r;   // nothing carried over to the next row's first column
    ExpectBlockAt(2, 2);
}

TEST_F(MoveTest, EscapeOrTheRightButtonPutsEverythingBack)
{
    int16_t before = HistoryCount();
    TestMouseMove(EdWnd, CellX(2), CellY(2));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(2), CellY(2));
    TestMouseMove(EdWnd, CellX(5), CellY(5));
    TestProcessMessages();
    EXPECT_EQ(BG(5, 5), 11);   // the block shows where it would land
    TestKeyDown(EdWnd, VK_ESCAPE);
    TestKeyUp(EdWnd, VK_ESCAPE);
    TestMouseMove(EdWnd, CellX(6), CellY(6));
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(6), CellY(6));
    TestProcessMessages();
    ExpectBlockAt(2, 2);
    EXPECT_EQ(BG(6, 6), 0);
    EXPECT_EQ(BG(7, 6), 99);

    Select(2, 2, 3, 3);
    TestMouseMove(EdWnd, CellX(3), CellY(3));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(3), CellY(3));
    TestMouseMove(EdWnd, CellX(7), CellY(6));
    TestMouseDown(EdWnd, VK_RBUTTON, CellX(7), CellY(6));
    TestMouseUp(EdWnd, VK_RBUTTON, CellX(7), CellY(6));
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(7), CellY(6));
    TestProcessMessages();
    ExpectBlockAt(2, 2);
    EXPECT_EQ(BG(7, 6), 99);
    EXPECT_EQ(HistoryCount(), before);
    EXPECT_EQ(DocModified, 0);
}
