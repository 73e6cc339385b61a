// The command frame and its endings, check marks and greyed items, the view commands, the
// clipboard commands, undo and the scroll bars and arrow keys.
#include "shell_fixture.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "shell/editwnd.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include "display/toolbar.h"
#include "resources/dialogs/Zoom_Dlg.h"

// Sends menu commands, key and mouse input and scroll messages to the editor's windows, then
// checks the global state together with what the user would see: check marks, greyed items, button
// states, pending paint and window images. The tests share the editor's globals, so several of
// them set a starting value directly or toggle a setting back. Order matters around messages: a
// dialog's driver is queued before the command that opens the dialog, and pending paint is read
// before messages are processed again. The range tests start from a fixture that drags out a real
// selection.
TEST_F(ShellTest, AnyCommandEndsPasteModeAndPasteTwiceKeepsTheEarlierTool)
{
    // Paste is expected to enter its mode even with a cell count of zero.
    CellsOnClipboard = 0;
    Command(IDM_FILL);   // Fill
    Command(IDM_PASTE);
    // The second Paste runs while the mode is already TOOL_PASTE. Saving that as the earlier tool
    // would lose Fill and leave nothing to return to.
    Command(IDM_PASTE);
    EXPECT_EQ(EDIT_MODE, TOOL_PASTE);
    EXPECT_EQ(PrevEditMode, TOOL_FILL);
    Command(4242);  // not in the table
    EXPECT_EQ(EDIT_MODE, TOOL_FILL);
    Command(IDM_PASTE);
    // Leaving paste mode through a tool command must end on the new tool, not on the restored
    // Fill, and the check mark must follow.
    Command(IDM_RECTANGLE);
    EXPECT_EQ(EDIT_MODE, TOOL_RECT);
    EXPECT_TRUE(Checked(IDM_RECTANGLE));
    EXPECT_FALSE(Checked(IDM_FILL));
}

TEST_F(ShellTest, ToolCommandsCheckExactlyOneTool)
{
    const struct {
        unsigned id;
        int16_t mode;
    } tools[] = {{IDM_EDIT, TOOL_EDIT}, {IDM_DRAW, TOOL_DRAW}, {IDM_FILL, TOOL_FILL},
                 {IDM_LINE, TOOL_LINE}, {IDM_RECTANGLE, TOOL_RECT}, {IDM_CIRCLE, TOOL_CIRCLE}};
    for (auto t : tools) {
        Command(t.id);
        EXPECT_EQ(EDIT_MODE, t.mode);
        // Every command is checked against all six items, so a mark left behind by the previous
        // tool fails as well as a missing one.
        for (auto other : tools)
            EXPECT_EQ(Checked(other.id), other.id == t.id) << t.id << " " << other.id;
    }
}

TEST_F(ShellTest, UnknownCommandOnlyRefreshesBarsAndPalette)
{
    TestProcessMessages();
    // Both windows start with nothing left to paint, so whatever is pending after the command was
    // caused by it.
    ValidateRect(PalWnd, nullptr);
    ValidateRect(EdWnd, nullptr);
    int16_t mode = EDIT_MODE, set = CurSet;
    // Sent straight to the window procedure, with no message processing afterwards that could
    // paint the palette before its pending area is checked.
    SendMessage(MainWnd, WM_COMMAND, 999, 0);
    EXPECT_TRUE(TestDialogLog().empty());
    EXPECT_EQ(EDIT_MODE, mode);
    EXPECT_EQ(CurSet, set);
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
    // Each row gives the set and tile before the command and those expected after it. A tile
    // survives when its set is chosen again, as 220 does in set 2; otherwise the set's first tile
    // is taken: 0, 216 or 432. Going from set 6 to set 3 is different: tile 5 is kept although the
    // set number changes.
    const Step steps[] = {
        {IDM_SET_BG1, 1, 30, 1, 30},  {IDM_SET_BG2, 1, 30, 2, 216}, {IDM_SET_BG2, 2, 220, 2, 220},
        {IDM_SET_FG1, 6, 5, 3, 5},    {IDM_SET_FG1, 4, 300, 3, 0},  {IDM_SET_FG2, 3, 40, 4, 216},
        {IDM_SET_FG3, 4, 300, 5, 432}, {IDM_SET_BG1, 5, 440, 1, 0},
    };
    for (const Step &s : steps) {
        CurSet = s.before;
        CurTile = s.tileBefore;
        Command(s.id);
        EXPECT_EQ(CurSet, s.set) << s.id;
        EXPECT_EQ(CurTile, s.tile) << s.id;
        EXPECT_EQ(Current_SET, s.set) << s.id;
        // Counts through the ids, so the five tile set items must keep consecutive ids in this
        // order.
        for (unsigned id = IDM_SET_BG1; id <= IDM_SET_FG3; id++)
            EXPECT_EQ(Checked(id), id == s.id);
    }
}

TEST_F(ShellTest, TileSetCommandBringsBackAClosedPalette)
{
    SendMessage(PalWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    TestProcessMessages();
    // Closing the palette only minimizes it. Without this starting state the checks after the
    // command would prove nothing.
    ASSERT_TRUE(IsIconic(PalWnd));
    ASSERT_EQ(PalMin, 1);
    Command(IDM_SET_FG1);
    EXPECT_FALSE(IsIconic(PalWnd));
    EXPECT_EQ(PalMin, 0);
}

TEST_F(ShellTest, ZoomCommandsSetTheCellSizeAndCheckOneLevel)
{
    const struct {
        unsigned id;
        int16_t size;
    } zooms[] = {{IDM_ZOOM_TINY, 8}, {IDM_ZOOM_SMALL, 16}, {IDM_ZOOM_MEDIUM, 24}, {IDM_ZOOM_LARGE, 32}};
    for (auto z : zooms) {
        Command(z.id);
        EXPECT_EQ(CELLSIZE_X, z.size);
        EXPECT_EQ(GRIDSIZE_X, z.size + 1);
        RECT rc{};
        GetClientRect(EdWnd, &rc);
        // The count includes the column cut off at the right edge. With a client width of 320 and
        // a pitch of 33, 320 / 33 is 9, plus 1 gives 10 columns.
        EXPECT_EQ(NUMCELLS_X, rc.right / GRIDSIZE_X + 1);
        for (unsigned id : {IDM_ZOOM_TINY, IDM_ZOOM_SMALL, IDM_ZOOM_MEDIUM, IDM_ZOOM_LARGE, IDM_ZOOM_CUSTOM})
            EXPECT_EQ(Checked(id), id == z.id);
    }
}

TEST_F(ShellTest, CancelledCustomZoomStillChecksCustomAndRecomputesTheGrid)
{
    // Queued first because the dialog is answered while the command is still running.
    TestQueueDialogDriver("Zoom_Dlg", [](HWND dlg) { TestClickControl(dlg, IDCANCEL); });
    Command(IDM_ZOOM_CUSTOM);
    // The check mark moves to Custom even though Cancel leaves the cell size at 32, so mark and
    // size are independent here.
    EXPECT_TRUE(Checked(IDM_ZOOM_CUSTOM));
    EXPECT_FALSE(Checked(IDM_ZOOM_LARGE));
    EXPECT_EQ(CELLSIZE_X, 32);
    TestQueueDialogDriver("Zoom_Dlg", [](HWND dlg) {
        TestTypeText(dlg, ZOOM_SIZE_EDIT, "20");
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_ZOOM_CUSTOM);
    EXPECT_EQ(CELLSIZE_X, 20);
    EXPECT_EQ(GRIDSIZE_X, 21);
}

TEST_F(ShellTest, ShowCommandsToggleTheirFlagAndCheckMark)
{
    const struct {
        unsigned id;
        int16_t *flag;
    } toggles[] = {{IDM_SHOW_BG, &BGTiles_On},      {IDM_SHOW_FG, &FGTiles_On},
                   {IDM_SHOW_INFO, &InfTiles_On},    {IDM_SHOW_FLOORS, &FloorsOn},
                   {IDM_SHOW_GRID, &GridState},      {IDM_FILL_SHAPES, &FillShapes},
                   {IDM_CHECK_ON_SAVE, &CheckMap},   {IDM_SAVE_ON_EXIT, &SaveOnExit}};
    for (auto t : toggles) {
        int16_t before = *t.flag;
        // The first command flips the flag from whichever value it had, and the second puts it
        // back, so one row does not change the settings the next row runs with.
        Command(t.id);
        EXPECT_EQ(*t.flag, before ? 0 : 1) << t.id;
        EXPECT_EQ(Checked(t.id), *t.flag == 1) << t.id;
        Command(t.id);
        EXPECT_EQ(*t.flag, before) << t.id;
    }
}

TEST_F(ShellTest, GridOffMakesThePitchTheCellSize)
{
    Command(IDM_SHOW_GRID);
    EXPECT_EQ(GridState, 0);
    // The grid line takes one pixel of the pitch: a cell size of 32 gives 33 with the grid and 32
    // without it.
    EXPECT_EQ(GRIDSIZE_X, CELLSIZE_X);
    Command(IDM_SHOW_GRID);
    EXPECT_EQ(GRIDSIZE_X, CELLSIZE_X + 1);
}

TEST_F(ShellTest, HidingTheBarsMovesTheEditingWindowAndShowingBringsThemBack)
{
    Command(IDM_SHOW_GRIDBARS);
    Command(IDM_SHOW_TOOLBAR);
    EXPECT_EQ(GridBarsOn, 0);
    EXPECT_EQ(ToolBarOn, 0);
    EXPECT_FALSE(Checked(IDM_SHOW_GRIDBARS));
    EXPECT_FALSE(Checked(IDM_SHOW_TOOLBAR));
    RECT rc{};
    GetWindowRect(EdWnd, &rc);
    POINT p{rc.left, rc.top};
    // The window's rectangle is in screen coordinates and has to be converted before it can be
    // compared with the main window's client origin.
    ScreenToClient(MainWnd, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    Command(IDM_SHOW_STATUSBAR);
    EXPECT_EQ(StatusBarOn, 0);
    Command(IDM_SHOW_GRIDBARS);
    Command(IDM_SHOW_TOOLBAR);
    Command(IDM_SHOW_STATUSBAR);
    EXPECT_EQ(GridBarsOn, 1);
    EXPECT_EQ(ToolBarOn, 1);
    EXPECT_EQ(StatusBarOn, 1);
    EXPECT_TRUE(Checked(IDM_SHOW_GRIDBARS));
    EXPECT_TRUE(IsWindow(TBWnd));
}

TEST_F(ShellTest, UndoTakesBackTheLastPress)
{
    CurTile = 5;
    Click(VK_LBUTTON, 1, 1);
    Click(VK_LBUTTON, 2, 1);
    // Each press is an undo step of its own, so one Undo clears the second cell and leaves the
    // first.
    Command(IDM_UNDO);
    EXPECT_EQ(BG(1, 1), 5);
    EXPECT_EQ(BG(2, 1), 0);
}

// Gives each test a 3 by 2 selection with values in all three planes and some empty cells. Row 1
// holds background 11, 12, 0 with foreground 40 in the middle; row 2 holds 0, 0, 13 with
// information 3 at the end. The uneven layout makes a mirrored or lost cell show up.
class RangeCommandTest : public ShellTest {
protected:
    // Selects columns 1..3 of rows 1..2 with the Edit tool.
    void SetUp() override
    {
        ShellTest::SetUp();
        Put(1, 1, 11);
        Put(2, 1, 12, 40);
        Put(3, 2, 13, 0, 3);
        Command(IDM_EDIT);
        TestMouseMove(EdWnd, CellX(1), CellY(1));
        TestMouseDown(EdWnd, VK_LBUTTON, CellX(1), CellY(1));
        for (int dx = 1; dx <= 3; dx++)
            TestMouseMove(EdWnd, CellX(1) + dx, CellY(1));
        TestMouseMove(EdWnd, CellX(3), CellY(2));
        TestMouseUp(EdWnd, VK_LBUTTON, CellX(3), CellY(2));
        TestProcessMessages();
        // A fatal failure in SetUp keeps the test body from running, so no command is tried
        // without a selection.
        ASSERT_EQ(RangeSelect, 1);
    }
};

TEST_F(RangeCommandTest, CutErasesTheSelectionAndEnablesPaste)
{
    Command(IDM_CUT);
    EXPECT_EQ(BG(1, 1), 0);
    EXPECT_EQ(FG(2, 1), 0);
    EXPECT_EQ(Info(3, 2), 0);
    // Three columns by two rows: the empty cells count too.
    EXPECT_EQ(CellsOnClipboard, 6);
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_FALSE(Greyed(IDM_PASTE));
    EXPECT_TRUE(Greyed(IDM_CUT));
}

// The tool bar's clipboard buttons follow the end of the selection like the menu does, also
// after Copy, whose command has no ending: Paste can be clicked at once.
TEST_F(RangeCommandTest, CopyKeepsTheMapAndEndsTheSelection)
{
    HWND cut = GetDlgItem(TBWnd, TB_CUT), paste = GetDlgItem(TBWnd, TB_PASTE);
    // These states before Copy make the later checks meaningful: both buttons must change because
    // of the command.
    ASSERT_TRUE(IsWindowEnabled(cut));
    ASSERT_FALSE(IsWindowEnabled(paste));
    Command(IDM_COPY);
    EXPECT_EQ(BG(1, 1), 11);
    EXPECT_EQ(CellsOnClipboard, 6);
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_FALSE(Greyed(IDM_PASTE));
    EXPECT_FALSE(IsWindowEnabled(cut));
    EXPECT_TRUE(IsWindowEnabled(paste));
}

TEST_F(RangeCommandTest, FlipsMirrorTheSelectionInPlace)
{
    Command(IDM_FLIP_LR);
    // Within columns 1 to 3, column c moves to 4 - c, so 1 and 3 trade places and 2 stays. All
    // planes move together: information 3 goes from column 3 to column 1 along with background 13.
    EXPECT_EQ(BG(3, 1), 11);
    EXPECT_EQ(BG(1, 1), 0);
    EXPECT_EQ(BG(2, 1), 12);
    EXPECT_EQ(BG(1, 2), 13);
    EXPECT_EQ(Info(1, 2), 3);
    EXPECT_EQ(RangeSelect, 0);
    Command(IDM_UNDO);
    EXPECT_EQ(BG(1, 1), 11) << "one undo step for the flip";
}

TEST_F(RangeCommandTest, TopBottomFlip)
{
    Command(IDM_FLIP_TB);
    // Row r moves to 3 - r, so the two rows trade places while the columns stay.
    EXPECT_EQ(BG(1, 2), 11);
    EXPECT_EQ(FG(2, 2), 40);
    EXPECT_EQ(BG(3, 1), 13);
}

TEST_F(RangeCommandTest, ScrollingEndsTheSelection)
{
    SendMessage(EdWnd, WM_HSCROLL, SB_LINERIGHT, 0);
    TestProcessMessages();
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_TRUE(Greyed(IDM_CUT));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(TBWnd, TB_CUT)));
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
    // The first press returns from 1 to 0; the second has to stop at the edge instead of going to
    // -1.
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
    // Values the range cannot have, so a call that fills in nothing fails the checks.
    int lo = -1, hi = -1;
    GetScrollRange(EdWnd, SB_HORZ, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, max);
}

// A one-cell scroll moves the pixels and leaves only the uncovered column to paint.
TEST_F(ShellTest, OneStepScrollRepaintsOnlyTheUncoveredStrip)
{
    // Paints what is outstanding first; otherwise the pending rectangle could cover more than the
    // strip the scroll uncovers.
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
    // A page is one row less than the view and is not held to the limit. With 10 rows in view, max
    // - 1 + 9 ends at max + 8. The line down that follows then goes back to max rather than one
    // further.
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
    // Tracking the thumb leaves the position alone; only the final thumb position request moves
    // the view.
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
    // Marks the start of the row that is on top when the view begins at max. The index is row *
    // 128 + column, so a view still drawn from a later row would lack these tiles.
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
    // Forces a complete repaint to compare with: the image after scrolling must equal the view
    // drawn from scratch.
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    EXPECT_TRUE(shown == TestWindowImage(EdWnd)) << "the screen still shows the view from beyond the end";
}

TEST_F(ShellTest, WhenTheWholeMapFitsEveryScrollStaysAtZero)
{
    // A main window wide enough for all 128 columns and the one beyond at Tiny zoom.
    MoveWindow(MainWnd, 0, 0, 1700, 600, TRUE);
    TestProcessMessages();
    Command(IDM_ZOOM_TINY);   // Tiny
    // At Tiny the pitch is 9 with the grid on, so 129 columns need a client width of at least 128
    // * 9 = 1152 pixels.
    ASSERT_GE(NUMCELLS_X, 129);
    for (WORD request : {SB_LINERIGHT, SB_PAGERIGHT, SB_BOTTOM})
        SendMessage(EdWnd, WM_HSCROLL, request, 0);
    EXPECT_EQ(STARTCELL_X, 0);
}

TEST_F(ShellTest, ScrollBarRequestsFromTheBarItself)
{
    TestScrollRequest(EdWnd, SB_HORZ, SB_PAGERIGHT);
    TestProcessMessages();
    // A page to the right keeps one column in view: 20 visible columns move the start by 19.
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
            // Filled in anew for each zoom, because the command changes how many cells are
            // visible.
            int16_t cells;
        } bars[] = {{SB_HORZ, NUMCELLS_X}, {SB_VERT, NUMCELLS_Y}};
        for (const Bar &b : bars) {
            int thumb = 0, groove = 0;
            ASSERT_TRUE(TestScrollThumb(EdWnd, b.bar, &thumb, &groove));
            ASSERT_GT(groove, 0);
            // The map's 128 cells and the one beyond make 129. With 20 cells in view the thumb
            // should take about 0.155 of the groove; the tolerance leaves room for whole pixels.
            EXPECT_NEAR(double(thumb) / groove, b.cells / 129.0, 0.03);
            EXPECT_EQ(GetScrollPage(EdWnd, b.bar), b.cells);
            int lo = -1, hi = -1;
            GetScrollRange(EdWnd, b.bar, &lo, &hi);
            EXPECT_EQ(hi, ScrollLimit(b.cells));
        }
    }
    int thumb = 0, groove = 0, smallThumb = 0;
    // The loop ended at Small, so this thumb is measured there before the command switches to
    // Large.
    TestScrollThumb(EdWnd, SB_HORZ, &smallThumb, &groove);
    Command(119);
    TestScrollThumb(EdWnd, SB_HORZ, &thumb, &groove);
    EXPECT_LT(thumb, smallThumb) << "zooming in shows less of the map";
}
