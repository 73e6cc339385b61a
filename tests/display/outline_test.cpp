// Rubber bands: the shape outlines, the range selection and the paste preview invert cells of the
// editing window and restore every pixel when they are erased.
#include "display_fixture.h"
#include "display/grid.h"
#include "display/outline.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/range.h"
#include "model/shapes.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include <set>

// Drags are played by calling the frame routines directly: a first call with flag 1 sets the
// anchor, later ones move the far end, and flag 0 erases the band and delivers the result. SetUp
// paints a map of varying tiles and keeps the picture in base; Inverted compares a later picture
// with it and returns the cells found complemented. Tests hold that set against SquareOutline,
// CircleOutline or cells written out by hand. The routines remember the drag between calls, so a
// test ends one before it starts the next.
class OutlineTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        SetView(16);
        // A patterned map so that inverting shows everywhere.
        for (int r = 0; r < 40; r++)
            for (int c = 0; c < 40; c++)
                SetCell(c, r, 1 + (c + r) % 7, 0, 0);
        base = Repaint();
    }
    // The packed form the shape routines take, 128 cells to a row: column 5 of row 2 is 2 * 128 +
    // 5 = 261.
    static int Cell(int c, int r) { return r * 128 + c; }
    // The set of cells (column, row) whose whole pitch square differs from base.
    std::set<std::pair<int, int>> Inverted(const QImage &img)
    {
        std::set<std::pair<int, int>> cells;
        for (int r = 0; r < 25; r++)
            for (int c = 0; c < 30; c++) {
                int x = c * GRIDSIZE_X, y = r * GRIDSIZE_Y;
                // One sample pixel, 3 in from the cell's corner on both axes, decides for the
                // cell. It must be the exact complement of base, so a cell merely painted
                // differently does not count; the mask drops the alpha byte.
                if ((img.pixel(x + 3, y + 3) & 0xFFFFFF) == ((~base.pixel(x + 3, y + 3)) & 0xFFFFFF))
                    cells.insert({c, r});
            }
        return cells;
    }
    static std::set<std::pair<int, int>> AsSet(const std::vector<POINT> &v)
    {
        std::set<std::pair<int, int>> s;
        for (const POINT &p : v)
            s.insert({p.x, p.y});
        return s;
    }
    QImage base;
};

TEST_F(OutlineTest, InvertCircleRectCoversThePitchSquare)
{
    InvertCircleRect(2, 3);
    QImage img = Editor();
    // Cell (2, 3) spans x 34 to 50 and y 51 to 67. Both extreme corners must be inverted, while x
    // = 51 already belongs to the next cell and must not change.
    EXPECT_EQ(img.pixel(2 * 17, 3 * 17) & 0xFFFFFF, ~base.pixel(2 * 17, 3 * 17) & 0xFFFFFF);
    EXPECT_EQ(img.pixel(2 * 17 + 16, 3 * 17 + 16) & 0xFFFFFF, ~base.pixel(2 * 17 + 16, 3 * 17 + 16) & 0xFFFFFF);
    EXPECT_EQ(img.pixel(2 * 17 + 17, 3 * 17) & 0xFFFFFF, base.pixel(2 * 17 + 17, 3 * 17) & 0xFFFFFF);
    // Inverting is its own undo: the second call on the same cell brings back the old pixels.
    InvertCircleRect(2, 3);
    EXPECT_EQ(Editor(), base);
}

TEST_F(OutlineTest, SquareOutlineFollowsTheDragAndReleaseRestores)
{
    RECT rc{};
    FrameSquare(Cell(2, 2), &rc, 1);
    FrameSquare(Cell(6, 5), &rc, 1);
    EXPECT_EQ(Inverted(Editor()), AsSet(SquareOutline(Cell(2, 2), Cell(6, 5))));
    QImage during = Editor();
    FrameSquare(Cell(6, 5), &rc, 1);   // the same cell again: nothing changes
    EXPECT_EQ(Editor(), during);
    // The new outline is narrower and taller than the last, so cells such as (6, 5) must be
    // restored as well as new ones inverted.
    FrameSquare(Cell(4, 8), &rc, 1);   // drag back over the anchor's column
    EXPECT_EQ(Inverted(Editor()), AsSet(SquareOutline(Cell(2, 2), Cell(4, 8))));
    FrameSquare(Cell(4, 8), &rc, 0);
    EXPECT_EQ(Editor(), base);
    // The rectangle is in pixels with right and bottom exclusive. From anchor (2, 2) to (4, 8) it
    // is 34, 34, 85, 153, where 85 is (4 + 1) * 17.
    EXPECT_EQ(rc.left, 2 * 17);
    EXPECT_EQ(rc.top, 2 * 17);
    EXPECT_EQ(rc.right, 5 * 17);
    EXPECT_EQ(rc.bottom, 9 * 17);
}

TEST_F(OutlineTest, SquareReleasedWithoutDragIsTheCellClicked)
{
    RECT rc{};
    // A release with no earlier call of the drag: anchor and far end are both this cell, giving
    // 119, 51, 136, 68.
    FrameSquare(Cell(7, 3), &rc, 0);
    EXPECT_EQ(rc.left, 7 * 17);
    EXPECT_EQ(rc.top, 3 * 17);
    EXPECT_EQ(rc.right, 8 * 17);
    EXPECT_EQ(rc.bottom, 4 * 17);
    EXPECT_EQ(Editor(), base);
}

// Released beyond the map, a shape is what the user last saw on the screen.
TEST_F(OutlineTest, ReleaseBeyondTheMapKeepsTheShownOutline)
{
    RECT rc{};
    FrameSquare(Cell(1, 1), &rc, 1);
    FrameSquare(Cell(3, 4), &rc, 1);
    // -1 is the cell number for a pointer beyond the map. It must neither move the outline nor be
    // taken as the far end on release.
    FrameSquare(-1, &rc, 1);
    EXPECT_EQ(Inverted(Editor()), AsSet(SquareOutline(Cell(1, 1), Cell(3, 4))));
    FrameSquare(-1, &rc, 0);
    EXPECT_EQ(Editor(), base);
    EXPECT_EQ(rc.right, 4 * 17);
    EXPECT_EQ(rc.bottom, 5 * 17);

    int16_t start = 0, end = 0;
    FrameLine(Cell(1, 1), 1, &start, &end);
    FrameLine(Cell(5, 2), 1, &start, &end);
    FrameLine(-1, 0, &start, &end);
    EXPECT_EQ(start, Cell(1, 1));
    EXPECT_EQ(end, Cell(5, 2));
    EXPECT_EQ(Editor(), base);
}

TEST_F(OutlineTest, LineOutlineIsTheLinesCells)
{
    // No cell has the number -5, so the checks below show that the routine wrote both values.
    int16_t start = -5, end = -5;
    FrameLine(Cell(0, 0), 1, &start, &end);
    FrameLine(Cell(5, 2), 1, &start, &end);
    // The rows agree with the integer division column * 2 / 5: column 2 gives 4 / 5 = 0, column 3
    // gives 6 / 5 = 1 and column 5 gives 2.
    std::set<std::pair<int, int>> expect{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}};
    EXPECT_EQ(Inverted(Editor()), expect);
    FrameLine(Cell(5, 2), 0, &start, &end);
    EXPECT_EQ(start, Cell(0, 0));
    EXPECT_EQ(end, Cell(5, 2));
    EXPECT_EQ(Editor(), base);
    // A new drag starts from its own first cell.
    FrameLine(Cell(9, 9), 1, &start, &end);
    EXPECT_EQ(start, Cell(9, 9));
    FrameLine(Cell(9, 9), 0, &start, &end);
}

TEST_F(OutlineTest, CircleOutlineAndRadius)
{
    int16_t centre = 0, radius = 0;
    FrameCircle(Cell(10, 10), 1, &centre, &radius);
    FrameCircle(Cell(12, 11), 1, &centre, &radius);
    EXPECT_EQ(radius, 2);
    EXPECT_EQ(Inverted(Editor()).size(), 12u);   // the ring of radius 2
    EXPECT_EQ(Inverted(Editor()), AsSet(CircleOutline(Cell(10, 10), 2)));
    FrameCircle(Cell(11, 10), 1, &centre, &radius);
    EXPECT_EQ(Inverted(Editor()).size(), 8u);
    FrameCircle(Cell(11, 10), 0, &centre, &radius);
    EXPECT_EQ(centre, Cell(10, 10));
    EXPECT_EQ(radius, 1);
    EXPECT_EQ(Editor(), base);
    // Ten columns of drag yield only radius 3: the centre is in column 3, and a larger circle
    // would reach left of column 0.
    FrameCircle(Cell(3, 60), 1, &centre, &radius);
    FrameCircle(Cell(13, 60), 0, &centre, &radius);
    EXPECT_EQ(radius, 3);
}

TEST_F(OutlineTest, RangeRectInvertsTheWholeAreaAndRestores)
{
    RECT rc{};
    // This routine takes window pixels, not cell numbers: 40 / 17 is 2, and 100 / 17 and 70 / 17
    // are 5 and 4.
    DrawRangeRect(40, 40, &rc, 1);     // cell (2, 2)
    DrawRangeRect(100, 70, &rc, 1);    // cell (5, 4)
    std::set<std::pair<int, int>> expect;
    for (int r = 2; r <= 4; r++)
        for (int c = 2; c <= 5; c++)
            expect.insert({c, r});
    EXPECT_EQ(Inverted(Editor()), expect);
    QImage during = Editor();
    DrawRangeRect(101, 71, &rc, 1);    // same cell: nothing changes
    EXPECT_EQ(Editor(), during);
    // Pixel 20 is in cell 1, so the range now runs from (1, 1) to the anchor (2, 2). The anchor
    // cell stays inside, which is why right and bottom are 3 * 17 and not 2 * 17.
    DrawRangeRect(20, 20, &rc, 1);     // up-left of the anchor
    EXPECT_EQ(rc.left, 17);
    EXPECT_EQ(rc.top, 17);
    EXPECT_EQ(rc.right, 3 * 17);
    EXPECT_EQ(rc.bottom, 3 * 17);
    // A fresh rectangle on release: its right edge of 51 comes from the anchor, so the range must
    // be remembered apart from the caller's rectangle.
    RECT out{};
    DrawRangeRect(20, 20, &out, 0);
    EXPECT_EQ(Editor(), base);
    EXPECT_EQ(out.left, 17);
    EXPECT_EQ(out.right, 3 * 17);
}

TEST_F(OutlineTest, PastePreviewFollowsTheCellAndIsRemoved)
{
    // Three cells by two at the origin. ShowClipRect moves the rectangle it is given to the target
    // cell, so rc is set back to block before it is passed again.
    RECT block{0, 0, 3 * 17, 2 * 17};
    RECT rc = block;
    ShowClipRect(Cell(4, 5), &rc, 1);
    EXPECT_EQ(rc.left, 4 * 17);
    EXPECT_EQ(rc.top, 5 * 17);
    std::set<std::pair<int, int>> expect{{4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}};
    EXPECT_EQ(Inverted(Editor()), expect);
    rc = block;
    ShowClipRect(Cell(4, 5), &rc, 1);   // same cell: untouched
    EXPECT_EQ(Inverted(Editor()), expect);
    rc = block;
    ShowClipRect(Cell(1, 1), &rc, 1);
    // A block at (1, 1) covers columns 1 to 3 and rows 1 to 2, clear of the old place, so (4, 5)
    // must be back to normal.
    EXPECT_EQ(Inverted(Editor()).count({1, 1}), 1u);
    EXPECT_EQ(Inverted(Editor()).count({4, 5}), 0u);
    ShowClipRect(0, nullptr, 0);
    EXPECT_EQ(Editor(), base);
    ShowClipRect(0, nullptr, 0);   // nothing shown: nothing happens
    EXPECT_EQ(Editor(), base);
}

TEST_F(OutlineTest, RangeOffGreysTheRangeItemsAndRepaintsTheSelection)
{
    HMENU menu = GetMenu(MainWnd);
    // The items are enabled first, so that finding them grey later is the work of RangeOff.
    for (UINT id : {101u, 106u, 108u, 113u, 107u})
        EnableMenuItem(menu, id, MF_BYCOMMAND | MF_ENABLED);
    RangeSelect = 1;
    RangeRect = RECT{17, 17, 51, 51};
    // The selection's inversion is made by hand here, over cells 1 and 2 both ways, to match
    // RangeRect.
    HDC dc = GetDC(EdWnd);
    InvertRect(dc, &RangeRect);
    ReleaseDC(EdWnd, dc);
    CellsOnClipboard = 0;
    RangeOff();
    EXPECT_EQ(RangeSelect, 0);
    for (UINT id : {101u, 106u, 108u, 113u, 107u})
        EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED, (UINT)MF_GRAYED) << id;
    // The repaint arrives as a message, so the queue is emptied before the window is compared with
    // base.
    TestProcessMessages();
    EXPECT_EQ(Editor(), base);
    // The state of the paste item follows CellsOnClipboard: with 4 cells there it must not be grey
    // after RangeOff, even though no range is selected any more.
    CellsOnClipboard = 4;
    RangeOff();
    EXPECT_EQ(GetMenuState(menu, IDM_PASTE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    CellsOnClipboard = 0;
}
