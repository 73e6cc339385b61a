// Tools > Problems: the panel's caption and list follow the map (scanned at the refresh tick, once
// however many changes came before it), Go To moves the view, Fix and Fix All are one change each,
// and the listed cells are marked on the map while the panel is open.
#include "shell_fixture.h"
#include "analysis/errors.h"
#include "display/cellflash.h"
#include "display/grid.h"
#include "display/problemmarks.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/history.h"
#include "shell/globals.h"
#include "shell/problems.h"

#include <string>
#include <vector>

namespace {

class ProblemsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Only the test's own ticks refresh the panel.
        ProblemsRefreshMs = 3600 * 1000;
        FloorMap();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ProblemsRefreshMs = 100;
    }
    // Conforming settings, floor everywhere else and one spawn: no problems.
    void FloorMap()
    {
        for (int n = 4; n < PLANE_WORDS; n++) hBGPlane[n] = 108;
        const uint16_t settings[4] = {180, 198, 219, 259};
        for (int n = 0; n < 4; n++) hBGPlane[n] = settings[n];
        hFGPlane[0] = 93;
        hFGPlane[2] = 104;
        hFGPlane[64 * 128 + 64] = 19;
        MapEmpty = 0;
        DocModified = 1;
    }
    HWND Panel() const { return ProblemsWindow(); }
    std::string Caption() const
    {
        char text[64] = "";
        GetWindowText(Panel(), text, sizeof text);
        return text;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        HWND list = GetDlgItem(Panel(), PROBLEMS_LIST);
        LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; i++) {
            char text[ERROR_TEXT_SIZE] = "";
            SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
            lines.push_back(text);
        }
        return lines;
    }
    void Tick()
    {
        TestTimerTick(Panel(), 1);
        TestProcessMessages();
    }
    void Select(int line) { TestSelectListItem(Panel(), PROBLEMS_LIST, line); }
    void Press(int id)
    {
        SendMessage(GetDlgItem(Panel(), id), BM_CLICK, 0, 0);
        TestProcessMessages();
    }
    // An item standing on a wall: "Invalid location for item".
    void ItemOnWall(int column, int row) { Put(column, row, 1, 23); }
};

TEST_F(ProblemsTest, CaptionAndListFollowTheMapAtTheTick)
{
    ItemOnWall(20, 3);
    Command(IDM_PROBLEMS);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Panel()));
    EXPECT_EQ(Caption(), "Problems - 1");
    EXPECT_EQ(Lines(), std::vector<std::string>{"Error: Invalid location for item at cell 20,3"});

    // Draw a tile over it and drop a second item on a wall: nothing is scanned until the tick,
    // and then once for both changes.
    const int scans = ProblemsScans();
    CurSet = 1;
    CurTile = 108;
    Click(VK_LBUTTON, 20, 3);
    ItemOnWall(2, 5);
    ItemOnWall(4, 5);
    EXPECT_EQ(ProblemsScans(), scans);
    EXPECT_EQ(Caption(), "Problems - 1");
    Tick();
    EXPECT_EQ(ProblemsScans(), scans + 1);
    EXPECT_EQ(Caption(), "Problems - 2");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Error: Invalid location for item at cell 2,5",
                                                "Error: Invalid location for item at cell 4,5"}));
    // A tick without a change scans nothing.
    Tick();
    EXPECT_EQ(ProblemsScans(), scans + 1);
}

TEST_F(ProblemsTest, ListedCellsAreMarkedWhileThePanelIsOpen)
{
    ItemOnWall(2, 5);
    Command(IDM_PROBLEMS);
    EXPECT_TRUE(ProblemCellMarked[5 * 128 + 2]);
    EXPECT_FALSE(ProblemCellMarked[5 * 128 + 3]);
    // The mark is drawn over the cell's picture: its top-right corner turns red.
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    QImage shown = TestWindowImage(EdWnd);
    const int right = (2 - STARTCELL_X) * GRIDSIZE_X + CELLSIZE_X - 1, top = (5 - STARTCELL_Y) * GRIDSIZE_Y;
    EXPECT_EQ(shown.pixel(right, top) & 0xFFFFFF, 0xFF0000u);
    SendMessage(Panel(), WM_CLOSE, 0, 0);
    TestProcessMessages();
    EXPECT_FALSE(IsWindowVisible(Panel()));
    EXPECT_FALSE(ProblemCellMarked[5 * 128 + 2]);
    EXPECT_NE(TestWindowImage(EdWnd).pixel(right, top) & 0xFFFFFF, 0xFF0000u);
}

// Enter and a double click on an entry go to its cell: the view is centred on it.
TEST_F(ProblemsTest, EnterAndDoubleClickGoToTheCell)
{
    ItemOnWall(100, 90);
    ItemOnWall(60, 110);
    Command(IDM_PROBLEMS);
    Select(1);
    TestKeyDown(GetDlgItem(Panel(), PROBLEMS_LIST), VK_RETURN);
    TestKeyUp(GetDlgItem(Panel(), PROBLEMS_LIST), VK_RETURN);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, 60 - (NUMCELLS_X - 1) / 2);
    EXPECT_EQ(STARTCELL_Y, 110 - (NUMCELLS_Y - 1) / 2);
    TestDoubleClickListItem(Panel(), PROBLEMS_LIST, 0);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, 100 - (NUMCELLS_X - 1) / 2);
    EXPECT_EQ(STARTCELL_Y, 90 - (NUMCELLS_Y - 1) / 2);
    // The cell is marked as Find Next marks it: the flash's yellow ring just left of its square.
    const RECT rc = CellRect(100, 90);
    EXPECT_EQ(TestWindowImage(EdWnd).pixel(rc.left - 2, (rc.top + rc.bottom) / 2) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_TRUE(TestTimerTick(EdWnd, CELL_FLASH_TIMER));
}

// Fix mends the selected entry, Fix All every entry of its kind; each press is one history entry
// and one Undo takes it back.
TEST_F(ProblemsTest, FixAndFixAllAreOneChangeEach)
{
    ItemOnWall(2, 5);
    ItemOnWall(4, 5);
    ItemOnWall(6, 5);
    Put(8, 5, 1, 0, 0xB012);   // a height on a wall
    Command(IDM_PROBLEMS);
    ASSERT_EQ(Caption(), "Problems - 4");
    const int16_t entries = HistoryCount();

    // The height rule lists before the items: line 2 is the item at 4,5.
    Select(2);
    Press(PROBLEMS_FIX);
    EXPECT_EQ(FG(4, 5), 0);
    EXPECT_EQ(FG(2, 5), 23);
    EXPECT_EQ(Caption(), "Problems - 3");
    EXPECT_EQ(HistoryCount(), entries + 1);

    Select(1);
    Press(PROBLEMS_FIX_ALL);
    EXPECT_EQ(FG(2, 5), 0);
    EXPECT_EQ(FG(6, 5), 0);
    EXPECT_EQ(Info(8, 5), 0xB012);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Error: Height value cannot be used on background tile at cell 8,5"});
    EXPECT_EQ(HistoryCount(), entries + 2);

    Command(IDM_UNDO);
    EXPECT_EQ(FG(2, 5), 23);
    EXPECT_EQ(FG(6, 5), 23);
    EXPECT_EQ(FG(4, 5), 0);
    Tick();
    EXPECT_EQ(Caption(), "Problems - 3");
}

// An entry without a mend leaves Fix and Fix All greyed; one without a cell leaves Go To greyed.
TEST_F(ProblemsTest, ButtonsFollowTheSelectedEntry)
{
    Put(10, 30, 76);
    Put(11, 30, 108, 90);   // an elevator without a match
    hFGPlane[64 * 128 + 64] = 0;   // and no spawn
    Command(IDM_PROBLEMS);
    ASSERT_EQ(Lines(), (std::vector<std::string>{"Error: No match to elevator at cell 11,30",
                                                "Error: No player spawns present"}));
    Select(0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Panel(), PROBLEMS_GOTO)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Panel(), PROBLEMS_FIX)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Panel(), PROBLEMS_FIX_ALL)));
    Select(1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Panel(), PROBLEMS_GOTO)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Panel(), PROBLEMS_FIX)));
    Press(PROBLEMS_FIX);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Error: No match to elevator at cell 11,30"});
}

} // namespace
