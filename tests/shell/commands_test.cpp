// The command frame and its endings, check marks and greyed items, the view commands, the
// clipboard commands, undo and the scroll bars and arrow keys.
#include "shell_fixture.h"
#include "display/view.h"
#include "levelfile/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "shell/editwnd.h"
#include "shell/globals.h"

TEST_F(ShellTest, AnyCommandEndsPasteModeAndPasteTwiceKeepsTheEarlierTool)
{
    CellsOnClipboard = 0;
    Command(111);   // Fill
    Command(107);
    Command(107);
    EXPECT_EQ(EDIT_MODE, 6);
    EXPECT_EQ(PrevEditMode, 3);
    Command(4242);  // not in the table
    EXPECT_EQ(EDIT_MODE, 3);
    Command(107);
    Command(146);
    EXPECT_EQ(EDIT_MODE, 4);
    EXPECT_TRUE(Checked(146));
    EXPECT_FALSE(Checked(111));
}

TEST_F(ShellTest, ToolCommandsCheckExactlyOneTool)
{
    const struct {
        unsigned id;
        int16_t mode;
    } tools[] = {{130, 1}, {109, 2}, {111, 3}, {143, 7}, {146, 4}, {147, 5}};
    for (auto t : tools) {
        Command(t.id);
        EXPECT_EQ(EDIT_MODE, t.mode);
        for (auto other : tools)
            EXPECT_EQ(Checked(other.id), other.id == t.id) << t.id << " " << other.id;
    }
}

TEST_F(ShellTest, UnknownCommandOnlyRefreshesBarsAndPalette)
{
    TestProcessMessages();
    ValidateRect(PalWnd, nullptr);
    ValidateRect(EdWnd, nullptr);
    int16_t mode = EDIT_MODE, set = CurSet;
    Command(6);   // Auto Link comes with its dialog later
    EXPECT_TRUE(TestDialogLog().empty());
    EXPECT_EQ(EDIT_MODE, mode);
    EXPECT_EQ(CurSet, set);
    SendMessage(MainWnd, WM_COMMAND, 999, 0);
    EXPECT_TRUE(TestPendingPaint(PalWnd, nullptr));
    EXPECT_FALSE(TestPendingPaint(EdWnd, nullptr));
}

TEST_F(ShellTest, TileSetCommandsResetTheTileOnlyWhenTheSetChanges)
{
    struct Step {
        unsigned id;
        int16_t before, tileBefore;
        int16_t set, tile;
    };
    const Step steps[] = {
        {125, 1, 30, 1, 30},   {126, 1, 30, 2, 216}, {126, 2, 220, 2, 220}, {127, 6, 5, 3, 5},
        {127, 4, 300, 3, 0},   {128, 3, 40, 4, 216}, {129, 4, 300, 5, 432}, {125, 5, 440, 1, 0},
    };
    for (const Step &s : steps) {
        CurSet = s.before;
        CurTile = s.tileBefore;
        Command(s.id);
        EXPECT_EQ(CurSet, s.set) << s.id;
        EXPECT_EQ(CurTile, s.tile) << s.id;
        EXPECT_EQ(Current_SET, s.set) << s.id;
        for (unsigned id = 125; id <= 129; id++)
            EXPECT_EQ(Checked(id), id == s.id);
    }
}

TEST_F(ShellTest, TileSetCommandBringsBackAClosedPalette)
{
    SendMessage(PalWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    TestProcessMessages();
    ASSERT_TRUE(IsIconic(PalWnd));
    ASSERT_EQ(PalMin, 1);
    Command(127);
    EXPECT_FALSE(IsIconic(PalWnd));
    EXPECT_EQ(PalMin, 0);
}

TEST_F(ShellTest, ZoomCommandsSetTheCellSizeAndCheckOneLevel)
{
    const struct {
        unsigned id;
        int16_t size;
    } zooms[] = {{114, 8}, {115, 16}, {118, 24}, {119, 32}};
    for (auto z : zooms) {
        Command(z.id);
        EXPECT_EQ(CELLSIZE_X, z.size);
        EXPECT_EQ(GRIDSIZE_X, z.size + 1);
        RECT rc{};
        GetClientRect(EdWnd, &rc);
        EXPECT_EQ(NUMCELLS_X, rc.right / GRIDSIZE_X + 1);
        for (unsigned id : {114u, 115u, 118u, 119u, 120u})
            EXPECT_EQ(Checked(id), id == z.id);
    }
}

TEST_F(ShellTest, CancelledCustomZoomStillChecksCustomAndRecomputesTheGrid)
{
    TestQueueDialogDriver("Zoom_Dlg", [](HWND dlg) { TestClickControl(dlg, IDCANCEL); });
    Command(120);
    EXPECT_TRUE(Checked(120));
    EXPECT_FALSE(Checked(119));
    EXPECT_EQ(CELLSIZE_X, 32);
    TestQueueDialogDriver("Zoom_Dlg", [](HWND dlg) {
        TestTypeText(dlg, 101, "20");
        TestClickControl(dlg, IDOK);
    });
    Command(120);
    EXPECT_EQ(CELLSIZE_X, 20);
    EXPECT_EQ(GRIDSIZE_X, 21);
}

TEST_F(ShellTest, ShowCommandsToggleTheirFlagAndCheckMark)
{
    const struct {
        unsigned id;
        int16_t *flag;
    } toggles[] = {{1, &BGTiles_On}, {2, &FGTiles_On}, {3, &InfTiles_On}, {7, &FloorsOn}, {116, &GridState},
                   {149, &FillShapes}, {150, &CheckMap}, {142, &SaveOnExit}};
    for (auto t : toggles) {
        int16_t before = *t.flag;
        Command(t.id);
        EXPECT_EQ(*t.flag, before ? 0 : 1) << t.id;
        EXPECT_EQ(Checked(t.id), *t.flag == 1) << t.id;
        Command(t.id);
        EXPECT_EQ(*t.flag, before) << t.id;
    }
}

TEST_F(ShellTest, GridOffMakesThePitchTheCellSize)
{
    Command(116);
    EXPECT_EQ(GridState, 0);
    EXPECT_EQ(GRIDSIZE_X, CELLSIZE_X);
    Command(116);
    EXPECT_EQ(GRIDSIZE_X, CELLSIZE_X + 1);
}

TEST_F(ShellTest, HidingTheBarsMovesTheEditingWindowAndShowingBringsThemBack)
{
    Command(139);
    Command(117);
    EXPECT_EQ(GridBarsOn, 0);
    EXPECT_EQ(ToolBarOn, 0);
    EXPECT_FALSE(Checked(139));
    EXPECT_FALSE(Checked(117));
    RECT rc{};
    GetWindowRect(EdWnd, &rc);
    POINT p{rc.left, rc.top};
    ScreenToClient(MainWnd, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    Command(121);
    EXPECT_EQ(StatusBarOn, 0);
    Command(139);
    Command(117);
    Command(121);
    EXPECT_EQ(GridBarsOn, 1);
    EXPECT_EQ(ToolBarOn, 1);
    EXPECT_EQ(StatusBarOn, 1);
    EXPECT_TRUE(Checked(139));
    EXPECT_TRUE(IsWindow(TBWnd));
}

TEST_F(ShellTest, UndoTakesBackTheLastPress)
{
    CurTile = 5;
    Click(VK_LBUTTON, 1, 1);
    Click(VK_LBUTTON, 2, 1);
    Command(4);
    EXPECT_EQ(BG(1, 1), 5);
    EXPECT_EQ(BG(2, 1), 0);
}

class RangeCommandTest : public ShellTest {
protected:
    // Selects columns 1..3 of rows 1..2 with the Edit tool.
    void SetUp() override
    {
        ShellTest::SetUp();
        Put(1, 1, 11);
        Put(2, 1, 12, 40);
        Put(3, 2, 13, 0, 3);
        Command(130);
        TestMouseMove(EdWnd, CellX(1), CellY(1));
        TestMouseDown(EdWnd, VK_LBUTTON, CellX(1), CellY(1));
        for (int dx = 1; dx <= 3; dx++)
            TestMouseMove(EdWnd, CellX(1) + dx, CellY(1));
        TestMouseMove(EdWnd, CellX(3), CellY(2));
        TestMouseUp(EdWnd, VK_LBUTTON, CellX(3), CellY(2));
        TestProcessMessages();
        ASSERT_EQ(RangeSelect, 1);
    }
};

TEST_F(RangeCommandTest, CutErasesTheSelectionAndEnablesPaste)
{
    Command(101);
    EXPECT_EQ(BG(1, 1), 0);
    EXPECT_EQ(FG(2, 1), 0);
    EXPECT_EQ(Info(3, 2), 0);
    EXPECT_EQ(CellsOnClipboard, 6);
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_FALSE(Greyed(107));
    EXPECT_TRUE(Greyed(101));
}

// The tool bar's clipboard buttons follow the end of the selection like the menu does, also
// after Copy, whose command has no ending: Paste can be clicked at once.
TEST_F(RangeCommandTest, CopyKeepsTheMapAndEndsTheSelection)
{
    HWND cut = GetDlgItem(TBWnd, 117), paste = GetDlgItem(TBWnd, 119);
    ASSERT_TRUE(IsWindowEnabled(cut));
    ASSERT_FALSE(IsWindowEnabled(paste));
    Command(106);
    EXPECT_EQ(BG(1, 1), 11);
    EXPECT_EQ(CellsOnClipboard, 6);
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_FALSE(Greyed(107));
    EXPECT_FALSE(IsWindowEnabled(cut));
    EXPECT_TRUE(IsWindowEnabled(paste));
}

TEST_F(RangeCommandTest, FlipsMirrorTheSelectionInPlace)
{
    Command(108);
    EXPECT_EQ(BG(3, 1), 11);
    EXPECT_EQ(BG(1, 1), 0);
    EXPECT_EQ(BG(2, 1), 12);
    EXPECT_EQ(BG(1, 2), 13);
    EXPECT_EQ(Info(1, 2), 3);
    EXPECT_EQ(RangeSelect, 0);
    Command(4);
    EXPECT_EQ(BG(1, 1), 11) << "one undo step for the flip";
}

TEST_F(RangeCommandTest, TopBottomFlip)
{
    Command(113);
    EXPECT_EQ(BG(1, 2), 11);
    EXPECT_EQ(FG(2, 2), 40);
    EXPECT_EQ(BG(3, 1), 13);
}

TEST_F(RangeCommandTest, ScrollingEndsTheSelection)
{
    SendMessage(EdWnd, WM_HSCROLL, SB_LINERIGHT, 0);
    TestProcessMessages();
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_TRUE(Greyed(101));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(TBWnd, 117)));
}

// ---- scroll bars and arrow keys -----------------------------------------------------------

TEST_F(ShellTest, ArrowKeysScrollOneCellAndStopAtTheEdges)
{
    int16_t max = ScrollLimit(NUMCELLS_X);
    TestKeyDown(EdWnd, VK_RIGHT);
    TestKeyUp(EdWnd, VK_RIGHT);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, 1);
    EXPECT_EQ(GetScrollPos(EdWnd, SB_HORZ), 1);
    TestKeyDown(EdWnd, VK_LEFT);
    TestKeyDown(EdWnd, VK_LEFT);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, 0);
    TestKeyDown(EdWnd, VK_DOWN);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_Y, 1);
    TestKeyDown(EdWnd, VK_UP);
    TestKeyDown(EdWnd, VK_UP);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_Y, 0);
    STARTCELL_X = max;
    SendMessage(EdWnd, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(STARTCELL_X, max);
    int lo = -1, hi = -1;
    GetScrollRange(EdWnd, SB_HORZ, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, max);
}

// A one-cell scroll moves the pixels and leaves only the uncovered column to paint.
TEST_F(ShellTest, OneStepScrollRepaintsOnlyTheUncoveredStrip)
{
    TestProcessMessages();
    SendMessage(EdWnd, WM_HSCROLL, SB_LINERIGHT, 0);
    RECT pending{};
    ASSERT_TRUE(TestPendingPaint(EdWnd, &pending));
    RECT client{};
    GetClientRect(EdWnd, &client);
    EXPECT_EQ(pending.right - pending.left, GRIDSIZE_X);
    EXPECT_EQ(pending.right, client.right);
}

TEST_F(ShellTest, PageDownMayPassTheEndAndOneStepReturns)
{
    int16_t max = ScrollLimit(NUMCELLS_Y);
    STARTCELL_Y = max - 1;
    SendMessage(EdWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(STARTCELL_Y, max - 1 + NUMCELLS_Y - 1);
    SendMessage(EdWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(STARTCELL_Y, max);
    SendMessage(EdWnd, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(STARTCELL_Y, max - (NUMCELLS_Y - 1));
    SendMessage(EdWnd, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(STARTCELL_Y, 0);
    SendMessage(EdWnd, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(STARTCELL_Y, max);
    SendMessage(EdWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), 0);
    EXPECT_EQ(STARTCELL_Y, max);
    SendMessage(EdWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 0);
    EXPECT_EQ(STARTCELL_Y, max);
    SendMessage(EdWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    EXPECT_EQ(STARTCELL_Y, 3);
}

// The step back from beyond the end jumps by more than one cell: the screen must show the
// view the start position now names, not the one from before.
TEST_F(ShellTest, OneStepBackFromBeyondTheEndRedrawsTheView)
{
    int16_t max = ScrollLimit(NUMCELLS_Y);
    for (int c = 0; c < 4; c++)
        SetCellContents(static_cast<int16_t>(max * 128 + c), 1, 5);
    STARTCELL_Y = max - 1;
    SendMessage(EdWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    TestProcessMessages();
    ASSERT_GT(STARTCELL_Y, max);
    SendMessage(EdWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    TestProcessMessages();
    ASSERT_EQ(STARTCELL_Y, max);
    QImage shown = TestWindowImage(EdWnd);
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    EXPECT_TRUE(shown == TestWindowImage(EdWnd)) << "the screen still shows the view from beyond the end";
}

TEST_F(ShellTest, WhenTheWholeMapFitsEveryScrollStaysAtZero)
{
    Command(114);   // Tiny
    if (NUMCELLS_X < 129)
        GTEST_SKIP() << "the offscreen screen is too narrow for the whole map at Tiny zoom";
    for (WORD request : {SB_LINERIGHT, SB_PAGERIGHT, SB_BOTTOM})
        SendMessage(EdWnd, WM_HSCROLL, request, 0);
    EXPECT_EQ(STARTCELL_X, 0);
}

TEST_F(ShellTest, ScrollBarRequestsFromTheBarItself)
{
    TestScrollRequest(EdWnd, SB_HORZ, SB_PAGERIGHT);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, NUMCELLS_X - 1);
    EXPECT_EQ(GetScrollPos(EdWnd, SB_HORZ), NUMCELLS_X - 1);
}

// The thumbs show the share of the map's columns and rows in view, at every zoom; the range and
// position stay the cells' own.
TEST_F(ShellTest, ScrollThumbsShowTheShareOfTheMapInView)
{
    for (unsigned zoom : {119u, 118u, 115u}) { // Large, Medium, Small
        Command(zoom);
        SCOPED_TRACE(CELLSIZE_X);
        struct Bar {
            int bar;
            int16_t cells;
        } bars[] = {{SB_HORZ, NUMCELLS_X}, {SB_VERT, NUMCELLS_Y}};
        for (const Bar &b : bars) {
            int thumb = 0, groove = 0;
            ASSERT_TRUE(TestScrollThumb(EdWnd, b.bar, &thumb, &groove));
            ASSERT_GT(groove, 0);
            EXPECT_NEAR(double(thumb) / groove, b.cells / 129.0, 0.03);
            EXPECT_EQ(GetScrollPage(EdWnd, b.bar), b.cells);
            int lo = -1, hi = -1;
            GetScrollRange(EdWnd, b.bar, &lo, &hi);
            EXPECT_EQ(hi, ScrollLimit(b.cells));
        }
    }
    int thumb = 0, groove = 0, smallThumb = 0;
    TestScrollThumb(EdWnd, SB_HORZ, &smallThumb, &groove);
    Command(119);
    TestScrollThumb(EdWnd, SB_HORZ, &thumb, &groove);
    EXPECT_LT(thumb, smallThumb) << "zooming in shows less of the map";
}
