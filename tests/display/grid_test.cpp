// Grid geometry: pitch, cell positions, grid lines, the one-cell scroll and zoom changes.
#include "display_fixture.h"
#include "display/grid.h"
#include "shell/zoom_dlg.h"
#include "display/view.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include "resources/dialogs/Zoom_Dlg.h"

using GridTest = DisplayTest;

TEST_F(GridTest, PitchAndVisibleCellsFollowGridState)
{
    SizeEditor(640, 480);
    SetView(32);
    EXPECT_EQ(GRIDSIZE_X, 33);
    EXPECT_EQ(NUMCELLS_X, 20);   // 640 / 33 + 1
    EXPECT_EQ(NUMCELLS_Y, 15);   // 480 / 33 + 1
    GridState = 0;
    // GridState takes effect only when the grid is recomputed. Without the line the pitch is the
    // cell size itself, and 640 / 32 + 1 gives 21 columns.
    CalculateGrid(EdWnd);
    EXPECT_EQ(GRIDSIZE_X, 32);
    EXPECT_EQ(GRIDSIZE_Y, 32);
    EXPECT_EQ(NUMCELLS_X, 21);
}

TEST_F(GridTest, CellLocationIsMapAbsoluteAndClamped)
{
    // The view starts at (10, 10) to show that the start is not subtracted: column 5 still lies at
    // 5 * 33 = 165.
    SetView(32, 10, 10);
    EXPECT_EQ(CLOC_X(2 * 128 + 5), 165);
    EXPECT_EQ(CLOC_Y(2 * 128 + 5), 66);
    EXPECT_EQ(GetCellLocation(2 * 128 + 5, 7), 66);   // any other axis gives the row
    EXPECT_EQ(CLOC_Y(20000), 127 * 33);                 // rows beyond the map clamp to 127
    EXPECT_EQ(CLOC_X(-1), 0);
}

TEST_F(GridTest, GridLinesLieRightOfAndBelowEachPicture)
{
    // At this pitch the picture of column c starts at c * 33 and its line follows at c * 33 + 32;
    // rows work the same way.
    SetView(32);
    SetCell(5, 2, 1);
    QImage img = Repaint();
    const QRgb grey = qRgb(128, 128, 128);
    // The picture of (5, 2) covers (165, 66)-(196, 97); its lines are at x = 197 and y = 98.
    EXPECT_EQ(img.pixel(197, 70) & 0xFFFFFF, grey & 0xFFFFFF);
    EXPECT_EQ(img.pixel(170, 98) & 0xFFFFFF, grey & 0xFFFFFF);
    EXPECT_TRUE(AreaEquals(img, 165, 66, Scaled(SheetPicture("BackTiles_1", 1), 32, 32)));
    EXPECT_EQ(img.pixel(164, 70) & 0xFFFFFF, grey & 0xFFFFFF);   // line of column 5 at x = 164
}

TEST_F(GridTest, NoGridLinesWithGridOff)
{
    GridState = 0;
    SetView(32);
    QImage img = Repaint();
    EXPECT_EQ(CountColour(img, 0, 0, img.width(), img.height(), qRgb(128, 128, 128)), 0);
}

TEST_F(GridTest, LinesStopAtTheMapEdgeOnTinyZoom)
{
    // The window must be larger than the whole map, 128 * 9 = 1152 pixels each way, or there would
    // be no area beyond the edge to check.
    SizeEditor(1300, 1200);
    SetView(8);
    QImage img = Repaint();
    const int edge = 128 * 9;   // right edge of column 127 plus its line
    EXPECT_EQ(img.pixel(edge - 1, 10) & 0xFFFFFF, qRgb(128, 128, 128) & 0xFFFFFF);
    EXPECT_EQ(CountColour(img, edge, 0, img.width() - edge, img.height(), qRgb(128, 128, 128)), 0);
    EXPECT_EQ(CountColour(img, 0, edge, img.width(), img.height() - edge, qRgb(128, 128, 128)), 0);
}

TEST_F(GridTest, OneCellScrollInvalidatesOnlyTheUncoveredStrip)
{
    SizeEditor(640, 480);
    SetView(32);
    // Leaves no paint pending, so the area found after each scroll comes from that scroll alone.
    Repaint();
    // Each strip is one pitch of 33 wide or high, on the side the view moves towards: direction 1
    // uncovers the right edge from 640 - 33 = 607, direction 3 the bottom from 480 - 33 = 447.
    struct Case { int16_t direction; RECT strip; } cases[] = {
        {1, {607, 0, 640, 480}}, {2, {0, 0, 33, 480}}, {3, {0, 447, 640, 480}}, {4, {0, 0, 640, 33}},
    };
    for (const Case &c : cases) {
        ScrollMap(c.direction, 1);
        RECT pending{};
        ASSERT_TRUE(TestPendingPaint(EdWnd, &pending)) << c.direction;
        EXPECT_EQ(pending.left, c.strip.left) << c.direction;
        EXPECT_EQ(pending.top, c.strip.top) << c.direction;
        EXPECT_EQ(pending.right, c.strip.right) << c.direction;
        EXPECT_EQ(pending.bottom, c.strip.bottom) << c.direction;
        // Paints the strip, so that it is not joined to the one of the next case.
        TestProcessMessages();
    }
    // An unknown direction must leave nothing to paint.
    ScrollMap(5, 1);
    EXPECT_FALSE(TestPendingPaint(EdWnd, nullptr));
}

TEST_F(GridTest, ScrollMovesThePixels)
{
    SetView(32);
    SetCell(1, 0, 1);
    QImage before = Repaint();
    // The caller moves the view start first; ScrollMap then shifts the pixels to match.
    STARTCELL_X = 1;
    ScrollMap(1, 1);
    // Editor() handles no messages, so the picture now at x = 0 was moved there from x = 33 and
    // not drawn by a WM_PAINT.
    QImage after = Editor();
    EXPECT_TRUE(AreaEquals(after, 0, 0, before.copy(33, 0, 32, 32)));
}

TEST_F(GridTest, ZoomHelpersKeepTheTopLeftCellAndCheckOneItem)
{
    // Column 100 plus the 38 columns visible at size 16 reaches past the map, yet the start must
    // stay where it is.
    SetView(32, 100, 5);
    CheckZoomItem(IDM_ZOOM_SMALL);
    ApplyZoom(16);
    EXPECT_EQ(STARTCELL_X, 100);
    EXPECT_EQ(STARTCELL_Y, 5);
    EXPECT_EQ(GRIDSIZE_X, 17);
    HMENU menu = GetMenu(MainWnd);
    for (UINT id : {IDM_ZOOM_TINY, IDM_ZOOM_SMALL, IDM_ZOOM_MEDIUM, IDM_ZOOM_LARGE, IDM_ZOOM_CUSTOM})
        EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED, id == IDM_ZOOM_SMALL ? MF_CHECKED : 0u) << id;
}

TEST_F(GridTest, ZoomAtCellCentresAndClamps)
{
    SizeEditor(640, 480);
    SetView(32);
    ZoomAtCell(64 * 128 + 64);
    EXPECT_EQ(CELLSIZE_X, 40);
    EXPECT_EQ(NUMCELLS_X, 16);   // 640 / 41 + 1
    // With 16 columns showing, the cell is placed seven columns in from the left, so the view
    // starts at 57.
    EXPECT_EQ(STARTCELL_X, 64 - 7);
    EXPECT_EQ(GetMenuState(GetMenu(MainWnd), IDM_ZOOM_CUSTOM, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
    // Centring on the last cell would show columns beyond 127, so the start stops where the last
    // visible column is the map's last: 128 - 16 = 112.
    ZoomAtCell(127 * 128 + 127);
    EXPECT_EQ(STARTCELL_X, 128 - NUMCELLS_X);
    EXPECT_EQ(STARTCELL_Y, 128 - NUMCELLS_Y);
    ZoomAtCell(0);
    EXPECT_EQ(STARTCELL_X, 0);
    CenterOnCell(0, 0);   // the C-click does not clamp
    EXPECT_EQ(STARTCELL_X, -7);
}

// The Custom Zoom dialog refuses values outside 8..64 and text without digits.
TEST_F(GridTest, CustomZoomDialogChecksItsRange)
{
    // The cases sit on both sides of each limit. "20px" is accepted as 20 because digits at the
    // front are enough.
    struct Case { const char *text; bool accepted; int16_t size; } cases[] = {
        {"7", false, 0}, {"65", false, 0}, {"abc", false, 0}, {"8", true, 8}, {"64", true, 64}, {"20px", true, 20},
    };
    for (const Case &c : cases) {
        // An accepted case changes the size, so each case starts again from 32, which the dialog
        // must show when it opens.
        CELLSIZE_X = CELLSIZE_Y = 32;
        TestClearMessageBoxLog();
        std::string shown;
        // Queued before DialogBox, which is modal and returns only once the driver has closed the
        // dialog.
        TestQueueDialogDriver("Zoom_Dlg", [&](HWND dlg) {
            char buf[16] = "";
            GetDlgItemText(dlg, ZOOM_SIZE_EDIT, buf, sizeof buf);
            shown = buf;
            TestTypeText(dlg, ZOOM_SIZE_EDIT, c.text);
            // The answer has to be waiting before OK is clicked, as the refusal opens a message
            // box during that click.
            if (!c.accepted)
                TestQueueMessageBoxAnswer(IDOK);
            TestClickControl(dlg, IDOK);
            // A refused value leaves the dialog open, so Cancel is needed to end it.
            if (!c.accepted)
                TestClickControl(dlg, IDCANCEL);
        });
        // The value is neither 0 nor 1, so a dialog that sets no result fails the checks below.
        GResult = -5;
        DialogBox(hInst, "Zoom_Dlg", MainWnd, ZOOMPROC);
        EXPECT_EQ(shown, "32") << c.text;
        if (c.accepted) {
            EXPECT_EQ(GResult, 0) << c.text;
            EXPECT_EQ(CELLSIZE_X, c.size) << c.text;
            EXPECT_EQ(CELLSIZE_Y, c.size) << c.text;
            EXPECT_TRUE(TestMessageBoxLog().empty()) << c.text;
        } else {
            EXPECT_EQ(GResult, 1) << c.text;
            EXPECT_EQ(CELLSIZE_X, 32) << c.text;
            ASSERT_EQ(TestMessageBoxLog().size(), 1u) << c.text;
            EXPECT_EQ(TestMessageBoxLog()[0].text, "Size value must be between 8 and 64.");
            EXPECT_EQ(TestMessageBoxLog()[0].caption, "Tessellor");
            EXPECT_EQ(TestMessageBoxLog()[0].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
        }
    }
}
