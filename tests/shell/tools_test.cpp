// Every tool's mouse gestures with both buttons and the modifier keys, the letter keys, and what
// the cells look like on the screen afterwards.
#include "shell_fixture.h"
#include "display/cells.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "model/tiles.h"
#include "shell/globals.h"
#include "resources/menu.h"

// Drives the editing window with made-up mouse and key events and checks the three planes, the
// selection and the pixels that result. A test picks a tool with Command, holds a key if it needs
// one, makes the gesture, and reads the cells through BG, FG and Info. SetUp makes tile 5 of set 1
// the current one, which is why a left-button draw is expected to leave 5. The screen drawn during
// a gesture is held against an earlier picture or a full repaint, so that leftover marks show up.
// PasteTest adds a copied range of two cells to this start.
class ToolTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CurSet = 1;
        CurTile = 5;
    }
    QImage Screen() { return TestWindowImage(EdWnd); }
    // The picture of a cell as the screen shows it.
    QImage CellPicture(const QImage &screen, int column, int row)
    {
        // The position counts from the first cell in view, so with STARTCELL_X at 10 column 12
        // begins at two grid steps. The steps are GRIDSIZE but the piece is CELLSIZE, so what lies
        // between cells stays out.
        return screen.copy((column - STARTCELL_X) * GRIDSIZE_X, (row - STARTCELL_Y) * GRIDSIZE_Y, CELLSIZE_X, CELLSIZE_Y);
    }
    // Gives the reference picture: the whole window painted afresh from the map, against which the
    // direct drawing of a gesture is compared. It paints over the screen, so take the picture of
    // the gesture first.
    QImage Repainted()
    {
        InvalidateRect(EdWnd, nullptr, TRUE);
        TestProcessMessages();
        return Screen();
    }
};

TEST_F(ToolTest, DrawClickAndDragPlaceTheTileAndTheRightButtonErasesItsPlane)
{
    Command(IDM_DRAW);
    Click(VK_LBUTTON, 2, 2);
    EXPECT_EQ(BG(2, 2), 5);
    EXPECT_EQ(DocModified, 1);
    Drag(VK_LBUTTON, 3, 4, 7, 4);
    for (int c = 3; c <= 7; c++)
        EXPECT_EQ(BG(c, 4), 5) << c;
    // Puts values in all three planes of one cell on the way of the right drag, to show that only
    // the background is erased.
    Put(5, 4, 5, 40, 3);
    Drag(VK_RBUTTON, 4, 4, 6, 4);
    for (int c = 4; c <= 6; c++)
        EXPECT_EQ(BG(c, 4), 0) << c;
    EXPECT_EQ(FG(5, 4), 40);   // the foreground is another plane
    EXPECT_EQ(BG(3, 4), 5);
    EXPECT_EQ(BG(7, 4), 5);
}

TEST_F(ToolTest, CtrlRightDragErasesAllThreePlanesOfEveryCellPassed)
{
    for (int c = 1; c <= 4; c++)
        Put(c, 6, 9, 40, 3);
    Hold(VK_CONTROL);
    Drag(VK_RBUTTON, 1, 6, 3, 6);
    for (int c = 1; c <= 3; c++) {
        EXPECT_EQ(BG(c, 6), 0);
        EXPECT_EQ(FG(c, 6), 0);
        EXPECT_EQ(Info(c, 6), 0);
    }
    // Column 4 was filled like the others but lies beyond the end of the drag.
    EXPECT_EQ(BG(4, 6), 9);
}

TEST_F(ToolTest, ShiftClicksAndDragsLeaveTheMapAlone)
{
    Hold(VK_SHIFT);
    for (unsigned tool : {IDM_DRAW, IDM_FILL, IDM_RECTANGLE, IDM_LINE}) {
        Command(tool);
        Click(VK_LBUTTON, 2, 2);
        Drag(VK_LBUTTON, 3, 3, 6, 6);
    }
    // The block of 10 by 10 cells covers the click at 2,2 and the drag from 3,3 to 6,6.
    for (int c = 0; c < 10; c++)
        for (int r = 0; r < 10; r++)
            ASSERT_EQ(BG(c, r), 0) << c << "," << r;
    EXPECT_EQ(DocModified, 0);
}

TEST_F(ToolTest, ADrawnCellShowsAtOnceAsARepaintWouldShowIt)
{
    QImage before = Screen();
    Click(VK_LBUTTON, 3, 2);
    ASSERT_FALSE(TestPendingPaint(EdWnd, nullptr)) << "a drawn cell must not wait for a repaint";
    // The picture is taken before Repainted runs. The next check, that the cell changed at all,
    // keeps two equal but untouched pictures from passing.
    QImage drawn = CellPicture(Screen(), 3, 2);
    EXPECT_NE(drawn, CellPicture(before, 3, 2));
    EXPECT_EQ(drawn, CellPicture(Repainted(), 3, 2));
    // Erasing it brings the black of an empty cell back.
    Click(VK_RBUTTON, 3, 2);
    EXPECT_EQ(CellPicture(Screen(), 3, 2), CellPicture(before, 3, 2));
}

TEST_F(ToolTest, FillFloodsTheRegionAndTheRightButtonErasesIt)
{
    for (int c = 0; c < 128; c++)
        Put(c, 3, 1);   // a wall row shuts rows 0..2 off
    Command(IDM_FILL);
    // The click is inside the upper region, which must fill to its far corners, 0,0 and 127,2,
    // while the wall row and the rows beneath it stay.
    Click(VK_LBUTTON, 2, 1);
    EXPECT_EQ(BG(0, 0), 5);
    EXPECT_EQ(BG(127, 2), 5);
    EXPECT_EQ(BG(2, 4), 0);
    EXPECT_EQ(BG(2, 3), 1);
    // The region is now made of 5s, so the right button floods the same cells again and writes 0.
    Click(VK_RBUTTON, 2, 1);
    EXPECT_EQ(BG(0, 0), 0);
    EXPECT_EQ(BG(127, 2), 0);
    EXPECT_EQ(BG(2, 3), 1);
}

TEST_F(ToolTest, RectangleShowsItsRubberBandAndDrawsItsBorderOnRelease)
{
    Command(IDM_RECTANGLE);
    QImage before = Screen();
    TestMouseMove(EdWnd, CellX(2), CellY(2));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(2), CellY(2));
    // The gesture is spelled out so that the band can be looked at while the button is still down.
    TestMouseMove(EdWnd, CellX(2) + 1, CellY(2));
    TestMouseMove(EdWnd, CellX(3), CellY(3));
    TestMouseMove(EdWnd, CellX(5), CellY(4));
    TestProcessMessages();
    // Cell 5,2 takes its column from the pointer and its row from the press, so it is a corner
    // that the pointer did not touch itself.
    EXPECT_NE(CellPicture(Screen(), 5, 2), CellPicture(before, 5, 2)) << "the band marks its corner";
    EXPECT_EQ(BG(5, 2), 0) << "the band does not touch the map";
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(5), CellY(4));
    TestProcessMessages();
    for (int c = 2; c <= 5; c++) {
        EXPECT_EQ(BG(c, 2), 5);
        EXPECT_EQ(BG(c, 4), 5);
    }
    EXPECT_EQ(BG(2, 3), 5);
    EXPECT_EQ(BG(5, 3), 5);
    EXPECT_EQ(BG(3, 3), 0) << "outlined unless Fill Shapes is on";
    EXPECT_EQ(CellPicture(Screen(), 3, 3), CellPicture(before, 3, 3)) << "the band leaves no mark";
}

TEST_F(ToolTest, FilledRectangleAndRightButtonErasesWithCtrlInAllPlanes)
{
    Command(IDM_RECTANGLE);
    Command(IDM_FILL_SHAPES);
    Drag(VK_LBUTTON, 1, 1, 3, 3);
    for (int c = 1; c <= 3; c++)
        for (int r = 1; r <= 3; r++)
            EXPECT_EQ(BG(c, r), 5);
    // The cell gets a foreground and information value, so the plain right button, which spares
    // them, can be told from the one with Ctrl.
    Put(2, 2, 5, 40, 3);
    Drag(VK_RBUTTON, 2, 2, 3, 3);
    EXPECT_EQ(BG(2, 2), 0);
    EXPECT_EQ(FG(2, 2), 40);
    Put(2, 2, 5, 40, 3);
    Hold(VK_CONTROL);
    Drag(VK_RBUTTON, 1, 1, 2, 2);
    EXPECT_EQ(BG(1, 1), 0);
    EXPECT_EQ(FG(2, 2), 0);
    EXPECT_EQ(Info(2, 2), 0);
    // Cell 3,3 was emptied by the first erasing and 1,3 lies outside both, so only the latter
    // still holds the 5 of the filled rectangle.
    EXPECT_EQ(BG(3, 3), 0);
    EXPECT_EQ(BG(1, 3), 5);
}

// A release with no drag draws the one cell clicked, never a shape from a missing anchor.
TEST_F(ToolTest, ShapeClickedWithoutADrawDrawsTheOneCellClicked)
{
    for (unsigned tool : {IDM_RECTANGLE, IDM_LINE, IDM_CIRCLE}) {
        // Each tool starts from an empty map; otherwise the cell left by the tool before would
        // pass for its own.
        ClearMap();
        Command(tool);
        TestMouseDown(EdWnd, VK_LBUTTON, CellX(6), CellY(5));
        TestMouseUp(EdWnd, VK_LBUTTON, CellX(6), CellY(5));
        TestProcessMessages();
        int count = 0;
        // Goes over all 128 times 128 cells, so a shape drawn from a wrong start is noticed
        // wherever it lands.
        for (int n = 0; n < 16384; n++)
            count += hBGPlane[n] != 0;
        EXPECT_EQ(count, 1) << tool;
        EXPECT_EQ(BG(6, 5), 5) << tool;
    }
}

TEST_F(ToolTest, ReleaseWithoutAPressInTheWindowDrawsNothing)
{
    Command(IDM_RECTANGLE);
    // Both buttons are released with no press before them, as when the press went to another
    // window.
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(6), CellY(5));
    TestMouseUp(EdWnd, VK_RBUTTON, CellX(6), CellY(5));
    TestProcessMessages();
    EXPECT_EQ(BG(6, 5), 0);
    EXPECT_EQ(DocModified, 0);
}

// With the view scrolled, a band dragged past the window's left edge covers columns the user
// cannot see; the rectangle drawn is the band's, not a reduced one.
TEST_F(ToolTest, RectangleDraggedPastTheLeftEdgeDrawsTheWholeBand)
{
    // The view is moved by setting the global, so a repaint must follow before the screen matches
    // it.
    STARTCELL_X = 10;
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    Command(IDM_RECTANGLE);
    TestMouseMove(EdWnd, CellX(12), CellY(3));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(12), CellY(3));
    TestMouseMove(EdWnd, CellX(12) + 1, CellY(3));
    TestMouseMove(EdWnd, CellX(11), CellY(4));
    TestMouseMove(EdWnd, CellX(10), CellY(5));
    // Half a cell left of the window must count as one column before the first, 10 - 1 = 9. A
    // division that cuts towards zero would give column 10 and lose a column of the rectangle.
    TestMouseMove(EdWnd, -GRIDSIZE_X / 2, CellY(5));   // column 9, left of the window
    TestMouseUp(EdWnd, VK_LBUTTON, -GRIDSIZE_X / 2, CellY(5));
    TestProcessMessages();
    for (int c = 9; c <= 12; c++) {
        EXPECT_EQ(BG(c, 3), 5) << c;
        EXPECT_EQ(BG(c, 5), 5) << c;
    }
    EXPECT_EQ(BG(9, 4), 5);
    EXPECT_EQ(BG(12, 4), 5);
    EXPECT_EQ(BG(8, 5), 0);
}

// Beyond the map the band stays where the user last saw it, and the release draws that.
TEST_F(ToolTest, ShapeReleasedBeyondTheMapDrawsTheBandLastShown)
{
    Command(IDM_LINE);
    TestMouseMove(EdWnd, CellX(2), CellY(1));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(2), CellY(1));
    TestMouseMove(EdWnd, CellX(2) - 1, CellY(1));
    TestMouseMove(EdWnd, CellX(1), CellY(1));
    TestMouseMove(EdWnd, CellX(0), CellY(1));
    // The view starts at column 0, so this point lies off the map; the last end the band could
    // show is column 0.
    TestMouseMove(EdWnd, -40, CellY(1));
    TestMouseUp(EdWnd, VK_LBUTTON, -40, CellY(1));
    TestProcessMessages();
    EXPECT_EQ(BG(0, 1), 5);
    EXPECT_EQ(BG(1, 1), 5);
    EXPECT_EQ(BG(2, 1), 5);
    // With rows of 128 cells stored one after another, column -1 of row 1 would be word 128 - 1 =
    // 127, the last cell of row 0.
    EXPECT_EQ(BG(127, 0), 0) << "nothing wraps onto the row above";
}

TEST_F(ToolTest, LineAndCircleDrawWhatTheirBandsShowed)
{
    Command(IDM_LINE);
    Drag(VK_LBUTTON, 0, 0, 5, 2);
    // The line falls 2 rows over 5 columns, and each row is 2 * c / 5 cut down: column 2 gives 0.8
    // and stays in row 0, column 3 gives 1.2 and goes to row 1, column 4 gives 1.6 and stays
    // there.
    for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}})
        EXPECT_EQ(BG(c, r), 5) << c << "," << r;
    ClearMap();
    Command(IDM_CIRCLE);
    // The press is the centre and the distance to the release the radius, so the circle reaches
    // from 4 to 8 in both directions.
    Drag(VK_LBUTTON, 6, 6, 8, 6);   // radius 2
    EXPECT_EQ(BG(6, 4), 5);
    EXPECT_EQ(BG(8, 6), 5);
    EXPECT_EQ(BG(6, 8), 5);
    EXPECT_EQ(BG(4, 6), 5);
    EXPECT_EQ(BG(6, 6), 0);
    // The same gesture with the right button must meet the same cells, now to empty them.
    Drag(VK_RBUTTON, 6, 6, 8, 6);
    EXPECT_EQ(BG(6, 4), 0);
    EXPECT_EQ(BG(8, 6), 0);
}

// A shape starts where the button went down, not where the first move lands: here the first move
// already lies 20 pixels on, in the next cell.
TEST_F(ToolTest, TheShapeIsAnchoredAtThePress)
{
    auto gesture = [this](int c0, int r0, int c1, int r1) {
        TestMouseMove(EdWnd, CellX(c0), CellY(r0));
        TestMouseDown(EdWnd, VK_LBUTTON, CellX(c0), CellY(r0));
        // Moves down only when the gesture ends in another row; a level line or the circle's
        // radius keeps its row.
        TestMouseMove(EdWnd, CellX(c0) + 20, CellY(r0) + (r1 != r0 ? 20 : 0));
        TestMouseMove(EdWnd, CellX(c1), CellY(r1));
        TestMouseUp(EdWnd, VK_LBUTTON, CellX(c1), CellY(r1));
        TestProcessMessages();
    };
    Command(IDM_LINE);
    gesture(2, 2, 6, 2);
    for (int c = 2; c <= 6; c++)
        EXPECT_EQ(BG(c, 2), 5) << "line at " << c;
    ClearMap();
    Command(IDM_RECTANGLE);
    gesture(2, 2, 6, 5);
    for (int c = 2; c <= 6; c++) {
        EXPECT_EQ(BG(c, 2), 5) << "top at " << c;
        EXPECT_EQ(BG(c, 5), 5) << "bottom at " << c;
    }
    // The left side stands in the column of the press; the cell inside it stays empty, as the
    // shape is only outlined.
    EXPECT_EQ(BG(2, 4), 5);
    EXPECT_EQ(BG(3, 3), 0);
    ClearMap();
    Command(IDM_CIRCLE);
    gesture(6, 6, 8, 6);   // centre 6,6, radius 2
    EXPECT_EQ(BG(6, 4), 5);
    EXPECT_EQ(BG(4, 6), 5);
    EXPECT_EQ(BG(6, 8), 5);
    EXPECT_EQ(BG(8, 6), 5);
}

TEST_F(ToolTest, ShiftOrZAtTheReleaseTakesTheBandAwayAndDrawsNothing)
{
    Command(IDM_RECTANGLE);
    QImage before = Screen();
    TestMouseMove(EdWnd, CellX(2), CellY(2));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(2), CellY(2));
    TestMouseMove(EdWnd, CellX(4), CellY(4));
    // Z goes down only after the drag has begun, since a press with Z already held zooms and would
    // start no band.
    Hold('Z');
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(4), CellY(4));
    TestProcessMessages();
    EXPECT_EQ(BG(2, 2), 0);
    // Compares the whole window, so a band cell left anywhere fails the test.
    EXPECT_EQ(Screen(), before);
}

TEST_F(ToolTest, EditClickSelectsNothingAndADragOfFourMovesSelects)
{
    Command(IDM_EDIT);
    Click(VK_LBUTTON, 2, 2);
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_TRUE(Greyed(IDM_CUT));
    Drag(VK_LBUTTON, 1, 1, 3, 2);   // five moves
    EXPECT_EQ(RangeSelect, 1);
    // RangeRect is in pixels of the window, and its right and bottom edges lie just past the last
    // cell: columns 1 to 3 end at 4 grid steps, rows 1 to 2 at 3.
    EXPECT_EQ(RangeRect.left, 1 * GRIDSIZE_X);
    EXPECT_EQ(RangeRect.top, 1 * GRIDSIZE_Y);
    EXPECT_EQ(RangeRect.right, 4 * GRIDSIZE_X);
    EXPECT_EQ(RangeRect.bottom, 3 * GRIDSIZE_Y);
    for (UINT id : {IDM_CUT, IDM_COPY, IDM_FLIP_LR, IDM_FLIP_TB})
        EXPECT_FALSE(Greyed(id)) << id;
    // A selection alone does not allow pasting, as nothing has been copied yet.
    EXPECT_TRUE(Greyed(IDM_PASTE));
    // The next press ends the selection.
    Click(VK_LBUTTON, 8, 8);
    EXPECT_EQ(RangeSelect, 0);
    EXPECT_TRUE(Greyed(IDM_CUT));
}

// Starts each test with two cells on the clipboard: the first holds background 7 and foreground
// 40, the second zeros in all planes. The pair 6,6 and 7,6 is filled as the target, so a zero that
// is written can be told from one that is skipped.
class PasteTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        Put(1, 1, 7, 40, 0);
        Put(2, 1, 0, 0, 0);
        Command(IDM_EDIT);
        TestMouseMove(EdWnd, CellX(1), CellY(1));
        TestMouseDown(EdWnd, VK_LBUTTON, CellX(1), CellY(1));
        // A click or a very short drag selects nothing. Three moves of one pixel and one into the
        // next cell make up the four moves that a selection takes, while the range stays two cells
        // wide.
        for (int dx = 1; dx <= 3; dx++)
            TestMouseMove(EdWnd, CellX(1) + dx, CellY(1));
        TestMouseMove(EdWnd, CellX(2), CellY(1));
        TestMouseUp(EdWnd, VK_LBUTTON, CellX(2), CellY(1));
        TestProcessMessages();
        ASSERT_EQ(RangeSelect, 1);
        Command(IDM_COPY);
        ASSERT_EQ(CellsOnClipboard, 2);
        ASSERT_FALSE(Greyed(IDM_PASTE));
        // Set only after the copy, so that these values are not what is pasted.
        Put(6, 6, 3, 0, 0);
        Put(7, 6, 3, 50, 0);
    }
};

TEST_F(PasteTest, PasteWithoutCtrlKeepsTheCellsUnderZeros)
{
    Command(IDM_PASTE);
    EXPECT_EQ(EDIT_MODE, TOOL_PASTE);
    TestMouseMove(EdWnd, CellX(6), CellY(6));
    Click(VK_LBUTTON, 6, 6);
    EXPECT_EQ(BG(6, 6), 7);
    EXPECT_EQ(FG(6, 6), 40);
    // The second copied cell is all zeros, so both planes of the target keep what they had, 3 and
    // 50.
    EXPECT_EQ(BG(7, 6), 3);
    EXPECT_EQ(FG(7, 6), 50);
    EXPECT_EQ(EDIT_MODE, TOOL_EDIT) << "back to the tool from before";
}

TEST_F(PasteTest, PasteWithCtrlWritesTheZerosToo)
{
    Command(IDM_PASTE);
    // Ctrl is held for the click that places the cells; the Paste command was given without it.
    Hold(VK_CONTROL);
    Click(VK_LBUTTON, 6, 6);
    EXPECT_EQ(BG(6, 6), 7);
    EXPECT_EQ(BG(7, 6), 0);
    EXPECT_EQ(FG(7, 6), 0);
}

TEST_F(PasteTest, ThePreviewFollowsThePointerAndLeavesNoMark)
{
    QImage before = Repainted();
    Command(IDM_PASTE);
    TestMouseMove(EdWnd, CellX(9), CellY(9));
    TestProcessMessages();
    // The pointer is on 9,9, so 10,9 lies under the second cell of the range: the preview shows
    // the whole width, not only the cell pointed at.
    EXPECT_NE(CellPicture(Screen(), 10, 9), CellPicture(before, 10, 9));
    Command(IDM_DRAW);   // any command ends paste mode
    EXPECT_EQ(EDIT_MODE, TOOL_DRAW);
    EXPECT_EQ(Screen(), before);
}

TEST_F(ToolTest, BFAndIClicksPickTheTileOfThatPlane)
{
    Put(4, 4, 220, 300, 0);
    Hold('B');
    Click(VK_LBUTTON, 4, 4);
    // The set follows from the plane and the value together: background 220 belongs to set 2 and
    // foreground 300 to set 4, whereas the foreground 30 of the next test belongs to set 3.
    EXPECT_EQ(CurSet, 2);
    EXPECT_EQ(CurTile, 220);
    EXPECT_EQ(BG(4, 4), 220) << "picking changes nothing";
    Release('B');
    Hold('F');
    Click(VK_LBUTTON, 4, 4);
    EXPECT_EQ(CurSet, 4);
    EXPECT_EQ(CurTile, 300);
    Release('F');
    Hold('I');
    Click(VK_LBUTTON, 4, 4);
    // Zero in the information plane is a tile that can be picked, tile 0 of set 3.
    EXPECT_EQ(CurSet, 3);
    EXPECT_EQ(CurTile, 0);
}

// Picking up from a cell that holds no tile of that plane (a link in the information plane, a
// value that may not be chosen) leaves the current tile as it was: the palette's sheet and frame,
// its caption and what the next draw places keep naming one tile.
TEST_F(ToolTest, PickingUpNoTileKeepsPaletteCaptionAndDrawInAgreement)
{
    const struct {
        int vk;
        uint16_t bg, fg, info;
    } cells[] = {{'I', 108, 40, 0x0A14}, {'I', 108, 0, 0xB012}, {'B', 105, 0, 0}, {'F', 108, 273, 0}};
    for (const auto &c : cells) {
        Command(IDM_DRAW);
        // Every round first picks foreground 30 again, so the state that must survive is the same
        // for each of the four cells.
        Put(4, 4, 5, 30, 0);
        Hold('F');
        Click(VK_LBUTTON, 4, 4);   // foreground 30 becomes the current tile
        Release('F');
        Put(6, 6, c.bg, c.fg, c.info);
        Hold(c.vk);
        Click(VK_LBUTTON, 6, 6);
        Release(c.vk);
        EXPECT_EQ(CurSet, 3) << char(c.vk) << " on " << c.bg << "/" << c.fg << "/" << c.info;
        EXPECT_EQ(CurTile, 30);
        EXPECT_EQ(Current_SET, SheetOfSet(CurSet)) << "the palette shows the current tile's sheet";
        // The start of the sheet plus the tile's position in it must lead back to the tile's own
        // number.
        EXPECT_EQ(SheetBase(Current_SET) + SheetPosition(uint16_t(CurTile)), CurTile) << "and frames it";
        // The caption is brought up to date by a move over the map, so one is needed before it is
        // read.
        TestMouseMove(EdWnd, CellX(8), CellY(8));
        char caption[64] = "";
        GetWindowText(PalWnd, caption, sizeof caption);
        EXPECT_EQ(std::string(caption), std::string("FG 30 : ") + FGName(30));
        Click(VK_LBUTTON, 8, 8);
        EXPECT_EQ(FG(8, 8), 30) << "the next draw places the tile named";
        // Without this the 30 at 8,8 would still be there in the next round, and the check of the
        // draw would pass by itself.
        ClearMap();
    }
}

TEST_F(ToolTest, CCentresTheViewOnTheCellWithoutLimits)
{
    Hold('C');
    // Only the press is sent and no messages are run, so the bare result of the centring can be
    // read. With 21 columns counted, column 3 gives 3 - 10 = -7.
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(3), CellY(2));
    EXPECT_EQ(STARTCELL_X, 3 - (NUMCELLS_X - 1) / 2);
    EXPECT_EQ(STARTCELL_Y, 2 - (NUMCELLS_Y - 1) / 2);
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(3), CellY(2));
    EXPECT_EQ(BG(3, 2), 0);
    TestProcessMessages();
    EXPECT_GE(STARTCELL_X, 0) << "raised to 0 before the map is drawn";
}

TEST_F(ToolTest, LMakesTheCellTheLinkTarget)
{
    Hold('L');
    Click(VK_LBUTTON, 9, 4);
    // The column goes into the high byte and the row into the low one: 9 * 256 + 4 = 2308.
    EXPECT_EQ(TargInfo, 9 * 256 + 4);
    EXPECT_EQ(DocModified, 0);
}

TEST_F(ToolTest, HPicksUpTheHeightWithTheGadCorrection)
{
    struct Case {
        uint16_t info, fg;
        int16_t story, frac;
    };
    // The low byte is a signed height in sixteenths of a story, and the GAD tile adds 10 to it.
    // 0x1A is 26, or 1 story and 10; with the tile it is 36, or 2 and 4. 0xF4 is -12 and becomes
    // -2, written as -1 story and 14, so the fraction does not go below zero.
    const Case cases[] = {
        {0xB0F4, GAD_FIRST, -1, 14},
        {0xB01A, GAD_FIRST, 2, 4},
        {0xB01A, 0, 1, 10},
    };
    Hold('H');
    for (const Case &k : cases) {
        StoryAdj = FracAdj = UseHeight = 0;
        // Both are switched on beforehand to show that picking up a height switches them off.
        GADAdj = UseInc = 1;
        Put(5, 5, 0, k.fg, k.info);
        Click(VK_LBUTTON, 5, 5);
        EXPECT_EQ(StoryAdj, k.story) << std::hex << k.info;
        EXPECT_EQ(FracAdj, k.frac) << std::hex << k.info;
        EXPECT_EQ(UseHeight, 1);
        EXPECT_EQ(GADAdj, 0);
        EXPECT_EQ(UseInc, 0);
    }
    UseHeight = 0;
    Put(5, 5, 0, 0, 0);
    Click(VK_LBUTTON, 5, 5);
    EXPECT_EQ(UseHeight, 0) << "no height in the cell: nothing changes";
}

TEST_F(ToolTest, ZZoomsToFortyCentredOnTheCell)
{
    Hold('Z');
    Click(VK_LBUTTON, 60, 0 + 3);
    EXPECT_EQ(CELLSIZE_X, 40);
    EXPECT_TRUE(Checked(IDM_ZOOM_CUSTOM));
    EXPECT_FALSE(Checked(IDM_ZOOM_LARGE));
    // Centring on row 3 would put the first row above the map, so the view stops at 0.
    EXPECT_EQ(STARTCELL_Y, 0) << "clamped";
    EXPECT_EQ(BG(60, 3), 0);
}

// A button still held from a file dialog's double click must not draw on the map.
TEST_F(ToolTest, FirstMoveAfterAFileCommandDoesNothing)
{
    TestMouseMove(EdWnd, CellX(3), CellY(3));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(3), CellY(3));
    // Set while the button is down: the next move uses the flag up and draws nothing at 4,3, and
    // the one after it draws again at 5,3.
    IgnoreNextMove = 1;
    TestMouseMove(EdWnd, CellX(4), CellY(3));
    EXPECT_EQ(IgnoreNextMove, 0);
    EXPECT_EQ(BG(4, 3), 0);
    TestMouseMove(EdWnd, CellX(5), CellY(3));
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(5), CellY(3));
    EXPECT_EQ(BG(5, 3), 5);
}

TEST_F(ToolTest, MovingOverTheMapCaptionsThePaletteWithTheSelectedTile)
{
    CurSet = 3;
    CurTile = 30;
    TestMouseMove(EdWnd, CellX(1), CellY(1));
    char caption[64] = "";
    GetWindowText(PalWnd, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), std::string("FG 30 : ") + FGName(30));
}

// A one-cell scroll (an arrow key) in the middle of a drag moves the screen under the rubber
// band. Once the gesture ends, the screen must be exactly what a fresh paint draws (with the
// selection highlight for the Edit tool): no band cell left inverted. The selection still starts
// at the cell pressed.
TEST_F(ToolTest, ScrollingDuringADragLeavesNoStaleBand)
{
    // Neighbouring cells get different tiles, so a cell shifted or left over by the scroll cannot
    // look right by chance: 6,6 gets 1 + 12 % 7 = 6 and 7,6 gets 7.
    for (int c = 0; c < 20; c++)
        for (int r = 0; r < 16; r++)
            Put(c, r, static_cast<uint16_t>(1 + (c + r) % 7));
    for (unsigned tool : {IDM_EDIT, IDM_RECTANGLE, IDM_LINE, IDM_CIRCLE}) {
        SCOPED_TRACE(tool);
        Command(tool);
        // The tool before left the view scrolled by one cell each way, and the positions below
        // count on a view that starts at 0,0.
        STARTCELL_X = STARTCELL_Y = 0;
        Repainted();
        TestMouseMove(EdWnd, CellX(6), CellY(6));
        TestMouseDown(EdWnd, VK_LBUTTON, CellX(6), CellY(6));
        for (int i = 6; i <= 10; i++)
            TestMouseMove(EdWnd, CellX(i) + 1, CellY(i) + 1);
        for (int vk : {VK_DOWN, VK_RIGHT}) {
            TestKeyDown(EdWnd, vk);
            TestKeyUp(EdWnd, vk);
            TestProcessMessages();
        }
        // If the keys did not scroll, the rest would only test a plain drag, so the round ends
        // here.
        ASSERT_EQ(STARTCELL_X, 1);
        ASSERT_EQ(STARTCELL_Y, 1);
        TestMouseMove(EdWnd, CellX(8), CellY(8));
        TestMouseMove(EdWnd, CellX(8) + 1, CellY(8) + 1);
        TestMouseUp(EdWnd, VK_LBUTTON, CellX(8) + 1, CellY(8) + 1);
        TestProcessMessages();
        // Taken before Repainted, which would wipe out the very marks the test looks for.
        QImage shown = Screen();
        QImage fresh = Repainted();
        if (tool == IDM_EDIT) {
            ASSERT_EQ(RangeSelect, 1);
            // The press was on cell 6, which after the scroll stands 5 grid steps from the edge.
            // The release on column 8 puts the right edge at the start of column 9, 8 steps in.
            EXPECT_EQ(RangeRect.left, (6 - STARTCELL_X) * GRIDSIZE_X);
            EXPECT_EQ(RangeRect.top, (6 - STARTCELL_Y) * GRIDSIZE_Y);
            EXPECT_EQ(RangeRect.right, (9 - STARTCELL_X) * GRIDSIZE_X);
            // The fresh paint has no highlight, so it is added by hand: the mask flips the three
            // colours of each selected pixel and leaves its alpha alone.
            for (int y = RangeRect.top; y < RangeRect.bottom; y++)
                for (int x = RangeRect.left; x < RangeRect.right; x++)
                    fresh.setPixel(x, y, fresh.pixel(x, y) ^ 0x00FFFFFF);
        }
        EXPECT_TRUE(shown == fresh) << "band cells left on the screen";
        Command(IDM_EDIT);
    }
}
