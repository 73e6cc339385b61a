// Shortcut keys, the page and end keys, Escape, the wheel, dragging the view with the middle
// button, and freehand strokes faster than one cell a move.
#include "shell_fixture.h"
#include "display/grid.h"
#include "display/view.h"
#include "display/zoomstep.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "resources/menu.h"
#include "shell/editwnd.h"
#include "shell/globals.h"
#include "resources/dialogs/MapList_Dlg.h"
#include <QApplication>
#include <QMenu>
#include <cstring>

// Drives the edit window with simulated keys, wheel turns and mouse moves and checks what they do
// to the view, the zoom, the menus and the map. Input goes to EdWnd through the helpers, which
// then process the waiting messages, so a test may read the results as soon as a helper returns.
// Results are read from the editor's shared globals, such as STARTCELL_X, CELLSIZE_X, EDIT_MODE
// and DocModified, and from the background plane through BG. A test that sends raw mouse events
// must process the messages itself before it checks anything. Hold and Release bracket modifiers
// that have to stay down over several inputs.
class NavigationTest : public ShellTest {
protected:
    // Keys pressed together and let go in reverse order, as a hand does.
    void Chord(std::initializer_list<int> keys)
    {
        // The order given matters: a modifier has to come first in the list, so that it is already
        // down when the letter's key-down arrives.
        for (int vk : keys)
            TestKeyDown(EdWnd, vk);
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            TestKeyUp(EdWnd, *it);
        TestProcessMessages();
    }
    void Key(int vk) { Chord({vk}); }
    void Wheel(int x, int y, int delta, bool horizontal = false)
    {
        TestMouseWheel(EdWnd, x, y, delta, horizontal);
        TestProcessMessages();
    }
    void ScrollToStart(int16_t column, int16_t row)
    {
        // The view is moved by the window's own scroll messages rather than by writing STARTCELL_X
        // and STARTCELL_Y, so the test goes through the same handling as a user's scrolling.
        SendMessage(EdWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, column), 0);
        SendMessage(EdWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row), 0);
        TestProcessMessages();
    }
};

// ---- shortcut keys ---------------------------------------------------------------------------

TEST_F(NavigationTest, MenusShowTheShortcutsBesideTheUnchangedTexts)
{
    // Only presence matters here, so a set will do: texts that occur in more than one menu
    // collapse into one.
    std::set<std::string> shown;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w))
            for (QAction *a : menu->actions())
                shown.insert(a->text().toStdString());
    for (const char *text : {"&Save\tCtrl+S", "Save &As...\tCtrl+Shift+S", "&Undo\tCtrl+Z", "Re&do\tCtrl+Y",
                             "&Contents...\tF1", "Zoom &In\tCtrl++", "&Large\tCtrl+0", "&Exit\tCtrl+Q"})
        EXPECT_TRUE(shown.count(text)) << text;
    // The Win32-style call must still give the bare text for the same Save item, without the tab
    // and the key name that the Qt action shows.
    char text[64] = "";
    GetMenuString(GetMenu(MainWnd), 103, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Save");
}

TEST_F(NavigationTest, CtrlZUndoesAndCtrlYAndCtrlShiftZRedo)
{
    CurTile = 7;
    Click(VK_LBUTTON, 3, 3);
    ASSERT_EQ(BG(3, 3), 7);
    Chord({VK_CONTROL, 'Z'});
    EXPECT_EQ(BG(3, 3), 0);
    Chord({VK_CONTROL, 'Y'});
    EXPECT_EQ(BG(3, 3), 7);
    Chord({VK_CONTROL, 'Z'});
    EXPECT_EQ(BG(3, 3), 0);
    Chord({VK_CONTROL, VK_SHIFT, 'Z'});
    EXPECT_EQ(BG(3, 3), 7);
}

TEST_F(NavigationTest, ShortcutOfAGreyedItemDoesNothing)
{
    // With nothing selected item 101 is grey, so Ctrl+X must neither clear the cell nor bring up a
    // message box.
    ASSERT_TRUE(Greyed(101));
    Put(2, 2, 5);
    Chord({VK_CONTROL, 'X'});
    EXPECT_EQ(BG(2, 2), 5);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(NavigationTest, ZoomKeysStepAndCtrlZeroIsLarge)
{
    // From Large, 32, one step up gives 40, which is none of the named sizes, so the custom item
    // gets the check mark. Two steps down, 40 to 32 to 24, land on Medium and the mark moves
    // there.
    Chord({VK_CONTROL, VK_ADD});
    EXPECT_EQ(CELLSIZE_X, 40);
    EXPECT_TRUE(Checked(IDM_ZOOM_CUSTOM));
    Chord({VK_CONTROL, VK_SUBTRACT});
    Chord({VK_CONTROL, VK_SUBTRACT});
    EXPECT_EQ(CELLSIZE_X, 24);
    EXPECT_TRUE(Checked(IDM_ZOOM_MEDIUM));
    EXPECT_FALSE(Checked(IDM_ZOOM_CUSTOM));
    Chord({VK_CONTROL, '0'});
    EXPECT_EQ(CELLSIZE_X, 32);
    EXPECT_TRUE(Checked(IDM_ZOOM_LARGE));
}

TEST(ZoomSteps, StepsOfEightStopAtTheEndsAndSizesBetweenGoToTheNeighbour)
{
    // Sizes run from 8 to 64 in eights. A size between two steps goes to the nearest step in the
    // given direction, not eight further: 20 becomes 24 or 16, never 28 or 12.
    struct Case {
        int16_t size, direction, expected;
    } cases[] = {{32, 1, 40}, {32, -1, 24}, {8, -1, 8}, {64, 1, 64}, {20, 1, 24}, {20, -1, 16}, {60, 1, 64}, {9, -1, 8}};
    for (const Case &c : cases)
        EXPECT_EQ(ZoomStepSize(c.size, c.direction), c.expected) << c.size << " " << c.direction;
}

// The letters held with a click keep their meaning beside the shortcuts, even with Ctrl down.
TEST_F(NavigationTest, LetterKeysHeldWithAClickStillWork)
{
    Put(6, 2, 33);
    Hold('B');
    Click(VK_LBUTTON, 6, 2);
    Release('B');
    EXPECT_EQ(CurTile, 33);
    // With Z held the same click zooms in a step, from 32 to 40.
    Hold('Z');
    Click(VK_LBUTTON, 6, 2);
    Release('Z');
    EXPECT_EQ(CELLSIZE_X, 40);
    EXPECT_EQ(BG(6, 2), 33);
}

TEST_F(NavigationTest, CtrlSSavesTheOpenMap)
{
    CheckMap = 0;
    std::string path = MakeLevelFile("LEVELS.LVX");
    // Both answers are queued before the command runs, because it opens its dialogs while it is
    // being handled: first the file choice, then the map list.
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        TestSelectListItem(dlg, MAP_LIST, 1);
        TestClickControl(dlg, IDOK);
    });
    Command(102);
    ASSERT_EQ(MapSaved, 1);
    CurTile = 9;
    Click(VK_LBUTTON, 4, 4);
    ASSERT_EQ(DocModified, 1);
    Chord({VK_CONTROL, 'S'});
    EXPECT_EQ(DocModified, 0);
    // Loading the map again from disk replaces the planes in memory, so the 9 found below must
    // have come from the saved file.
    LoadMapData(path.c_str(), 1);
    EXPECT_EQ(BG(4, 4), 9);
}

// ---- page, end and Escape keys -----------------------------------------------------------------

TEST_F(NavigationTest, PageKeysMoveAScreenfulAndHomeEndGoToTheFirstAndLastColumn)
{
    // A page is one row less than the view holds, so the last row seen before becomes the first
    // one after.
    Key(VK_NEXT);
    EXPECT_EQ(STARTCELL_Y, NUMCELLS_Y - 1);
    Key(VK_PRIOR);
    EXPECT_EQ(STARTCELL_Y, 0);
    Hold(VK_SHIFT);
    Key(VK_NEXT);
    EXPECT_EQ(STARTCELL_X, NUMCELLS_X - 1);
    Key(VK_PRIOR);
    EXPECT_EQ(STARTCELL_X, 0);
    Release(VK_SHIFT);
    EXPECT_EQ(STARTCELL_Y, 0);
    Key(VK_END);
    EXPECT_EQ(STARTCELL_X, ScrollLimit(NUMCELLS_X));
    EXPECT_EQ(GetScrollPos(EdWnd, SB_HORZ), ScrollLimit(NUMCELLS_X));
    Key(VK_HOME);
    EXPECT_EQ(STARTCELL_X, 0);
}

TEST_F(NavigationTest, EscapeLeavesPasteModeAndEndsTheSelection)
{
    Command(130);
    Put(1, 1, 4);
    Drag(VK_LBUTTON, 1, 1, 4, 4);
    ASSERT_EQ(RangeSelect, 1);
    Key(VK_ESCAPE);
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_TRUE(Greyed(101));

    // The first Escape ended the selection, so a new one is made before commands 106 and 107 can
    // lead to paste mode, EDIT_MODE 6.
    Drag(VK_LBUTTON, 1, 1, 4, 4);
    Command(106);
    Command(107);
    ASSERT_EQ(EDIT_MODE, 6);
    Key(VK_ESCAPE);
    EXPECT_EQ(EDIT_MODE, 1);
    Click(VK_LBUTTON, 8, 8);
    EXPECT_EQ(BG(8, 8), 0) << "no paste after Escape";
}

// ---- the wheel and the middle button -----------------------------------------------------------

TEST_F(NavigationTest, WheelScrollsThreeCellsANotchAndShiftWheelSideways)
{
    // Starting at 10 leaves room on both sides, so the map's edge cannot cut a step short: 10 + 3
    // = 13, then two notches back give 13 - 6 = 7.
    ScrollToStart(10, 10);
    Wheel(50, 50, -WHEEL_DELTA);
    EXPECT_EQ(STARTCELL_Y, 13);
    Wheel(50, 50, WHEEL_DELTA * 2);
    EXPECT_EQ(STARTCELL_Y, 7);
    Hold(VK_SHIFT);
    Wheel(50, 50, -WHEEL_DELTA);
    Release(VK_SHIFT);
    EXPECT_EQ(STARTCELL_X, 13);
    EXPECT_EQ(STARTCELL_Y, 7);
    Wheel(50, 50, WHEEL_DELTA, true);    // a sideways wheel, to the right
    EXPECT_EQ(STARTCELL_X, 16);
    // A third of a notch is worth one row, so the two together take the view from row 7 to row 5.
    Wheel(50, 50, WHEEL_DELTA / 3);      // parts of a notch add up
    Wheel(50, 50, WHEEL_DELTA / 3);
    EXPECT_EQ(STARTCELL_Y, 5);
    ScrollToStart(0, 0);
    Wheel(50, 50, WHEEL_DELTA);
    EXPECT_EQ(STARTCELL_Y, 0);
}

TEST_F(NavigationTest, CtrlWheelZoomsOneStepKeepingTheCellUnderThePointer)
{
    // The view starts well away from the edges, so that it can shift either way to hold the cell
    // in place.
    ScrollToStart(20, 30);
    int x = CellX(26) + 5, y = CellY(34) - 3;
    int16_t under = GetCell(static_cast<int16_t>(x), static_cast<int16_t>(y));
    ASSERT_EQ(under, Cell(26, 34));
    Hold(VK_CONTROL);
    Wheel(x, y, WHEEL_DELTA);
    EXPECT_EQ(CELLSIZE_X, 40);
    EXPECT_EQ(GetCell(static_cast<int16_t>(x), static_cast<int16_t>(y)), under);
    // Two notches in one message count as two steps: 40 to 32 to 24.
    Wheel(x, y, -2 * WHEEL_DELTA);
    EXPECT_EQ(CELLSIZE_X, 24);
    EXPECT_TRUE(Checked(IDM_ZOOM_MEDIUM));
    EXPECT_EQ(GetCell(static_cast<int16_t>(x), static_cast<int16_t>(y)), under);
    Release(VK_CONTROL);
    EXPECT_EQ(STARTCELL_Y, GetScrollPos(EdWnd, SB_VERT)) << "the bars follow the view";
}

TEST_F(NavigationTest, MiddleDragMovesTheMapWithThePointerAndTouchesNoCell)
{
    ScrollToStart(10, 10);
    int x = CellX(15), y = CellY(14);
    TestMouseDown(EdWnd, VK_MBUTTON, x, y);
    TestMouseMove(EdWnd, x - 3 * GRIDSIZE_X, y - 2 * GRIDSIZE_Y);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, 13);
    EXPECT_EQ(STARTCELL_Y, 12);
    // Seen from where the button went down, the pointer is now 20 columns to the right, which
    // would put the first column at 10 - 20 = -10; it stops at 0. The row is back at its starting
    // 10.
    TestMouseMove(EdWnd, x + 20 * GRIDSIZE_X, y);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, 0) << "kept on the map";
    EXPECT_EQ(STARTCELL_Y, 10);
    TestMouseUp(EdWnd, VK_MBUTTON, x + 20 * GRIDSIZE_X, y);
    // This moves the pointer 20 columns left with the button up; a pan still running would scroll
    // the view away from column 0.
    TestMouseMove(EdWnd, x, y);
    TestProcessMessages();
    EXPECT_EQ(STARTCELL_X, 0) << "the pan ends with the button";
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(GetScrollPos(EdWnd, SB_HORZ), 0);
}

// ---- freehand strokes --------------------------------------------------------------------------

TEST_F(NavigationTest, FastFreehandStrokeDrawsEveryCellBetweenTwoMoves)
{
    CurTile = 6;
    TestMouseMove(EdWnd, CellX(1), CellY(1));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(1), CellY(1));
    TestMouseMove(EdWnd, CellX(9), CellY(5));    // one move, eight columns further
    TestMouseMove(EdWnd, CellX(9), CellY(1));
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(9), CellY(1));
    TestProcessMessages();
    // The slanted line covers eight columns but only four rows, so each column must have a cell,
    // while the test leaves open in which row the line steps down.
    for (int c = 1; c <= 9; c++) {
        int inColumn = 0;
        for (int r = 1; r <= 5; r++)
            inColumn += BG(c, r) == 6;
        EXPECT_GE(inColumn, 1) << "gap in column " << c;
    }
    for (int r = 1; r <= 5; r++)
        EXPECT_EQ(BG(9, r), 6) << r;
    EXPECT_EQ(BG(5, 5), 0) << "only the line";

    // The right button erases along its line the same way; a new stroke does not join the old.
    TestMouseMove(EdWnd, CellX(1), CellY(1));
    TestMouseDown(EdWnd, VK_RBUTTON, CellX(1), CellY(1));
    TestMouseMove(EdWnd, CellX(9), CellY(5));
    TestMouseUp(EdWnd, VK_RBUTTON, CellX(9), CellY(5));
    TestProcessMessages();
    // Erasing follows the slanted line's cells, (9, 5) included, so of the first stroke only its
    // upright part in column 9, rows 1 to 4, is left.
    for (int c = 1; c <= 9; c++)
        for (int r = 1; r <= 5; r++)
            EXPECT_EQ(BG(c, r), c == 9 && r <= 4 ? 6 : 0) << c << "," << r;
}

TEST_F(NavigationTest, StrokeThatLeavesTheMapStartsAgainWhereItComesBack)
{
    Key(VK_END);
    CurTile = 6;
    // Counts the columns from the view's first to the map's end and goes two pixels past them:
    // with a first column of 100 and 33 pixels a cell that is 28 * 33 + 2 = 926.
    int beyond = (128 - STARTCELL_X) * GRIDSIZE_X + 2;   // the black column right of column 127
    TestMouseMove(EdWnd, CellX(STARTCELL_X + 1), CellY(2));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(STARTCELL_X + 1), CellY(2));
    TestMouseMove(EdWnd, beyond, CellY(2));
    // The stroke left at row 2 and returns at row 6, so a line joining the two along the edge
    // would cross (127, 4), the cell checked below.
    TestMouseMove(EdWnd, CellX(127), CellY(6));
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(127), CellY(6));
    TestProcessMessages();
    EXPECT_EQ(BG(127, 6), 6);
    EXPECT_EQ(BG(127, 4), 0) << "no line from the edge across the gap";
}
