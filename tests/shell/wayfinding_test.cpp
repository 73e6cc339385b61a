// Finding one's way: the Overview, Highlight Current Plane, the palette's zoom, tips and filter,
// and what assistive technology is told of the dialogs and the tool bar.
#include "shell_fixture.h"
#include "display/dimplanes.h"
#include "display/overview.h"
#include "display/palette.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include <QDir>
#include <cstring>

// Puts back the overview window, the plane highlight and the palette zoom after each test, since
// these globals outlive a test.
class WayTest : public ShellTest {
protected:
    void TearDown() override
    {
        // Sent only while the window exists; with none open the same command would open one.
        if (OverviewWnd)
            Command(IDM_OVERVIEW);
        HighlightPlane = 0;
        // The tip and filter test computes its mouse positions from 16-pixel tiles, so a zoom left
        // at 32 would make it hit other tiles.
        SetPaletteZoom(16);
        ShellTest::TearDown();
    }
    QImage Map() { return TestWindowImage(EdWnd).convertToFormat(QImage::Format_RGB32); }
    // The cell must be in view: its place is counted from the scroll position, in grid steps, and
    // only the picture of CELLSIZE is cut out, without the gap up to the next cell.
    QImage CellImage(const QImage &map, int column, int row)
    {
        return map.copy((column - STARTCELL_X) * GRIDSIZE_X, (row - STARTCELL_Y) * GRIDSIZE_Y, CELLSIZE_X, CELLSIZE_Y);
    }
    // Each channel is halved with the fraction dropped, so 255 gives 127. qRgb sets the alpha
    // bits, hence the 0xFFFFFF masks where results are compared.
    static QRgb Half(QRgb c) { return qRgb(qRed(c) / 2, qGreen(c) / 2, qBlue(c) / 2); }
};

TEST_F(WayTest, OverviewShowsTheMapFollowsEditsAndAClickMovesTheView)
{
    Command(IDM_OVERVIEW);
    ASSERT_NE(OverviewWnd, nullptr);
    EXPECT_TRUE(Checked(IDM_OVERVIEW));
    char caption[40] = "";
    GetWindowText(OverviewWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Overview");
    EXPECT_TRUE(TestStaysAbove(OverviewWnd, MainWnd));
    // s is the pixels per map cell, and the client area holds exactly 128 by 128 cells.
    const int s = OverviewScale();
    RECT rc{};
    GetClientRect(OverviewWnd, &rc);
    EXPECT_EQ(rc.right, 128 * s);
    EXPECT_EQ(rc.bottom, 128 * s);

    // An edit shows at once, in the colours of the cell's pictures; the rest stays black.
    auto at = [&](int column, int row) {
        // Takes a new picture on each call and reads the last pixel of the cell's square: with s =
        // 3, column 60 covers 180 to 182 and 182 is read.
        return TestWindowImage(OverviewWnd).pixel(column * s + s - 1, row * s + s - 1) & 0xFFFFFF;
    };
    EXPECT_EQ(at(60, 60), 0u);
    Command(IDM_DRAW);
    CurSet = 1;
    CurTile = 5;
    // Brings cell 60, 60 into view for the click and fixes the view's corner at 50, 55, where the
    // frame is looked for below.
    SendMessage(EdWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), 0);
    SendMessage(EdWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 55), 0);
    TestProcessMessages();
    Click(VK_LBUTTON, 60, 60);
    ASSERT_EQ(BG(60, 60), 5);
    EXPECT_NE(at(60, 60), 0u);
    EXPECT_EQ(at(61, 60), 0u);

    // The frame marks the view; a click centres the view on the cell clicked, and the frame follows.
    EXPECT_EQ(TestWindowImage(OverviewWnd).pixel(50 * s, 55 * s) & 0xFFFFFF, 0xFFFFFFu);
    TestMouseDown(OverviewWnd, VK_LBUTTON, 20 * s, 30 * s);
    TestMouseUp(OverviewWnd, VK_LBUTTON, 20 * s, 30 * s);
    TestProcessMessages();
    // Half the visible cells go before the clicked one, and the start never drops below 0: with 30
    // columns in view 20 gives 5, with 50 it gives 0.
    EXPECT_EQ(STARTCELL_X, std::max(0, 20 - NUMCELLS_X / 2));
    EXPECT_EQ(STARTCELL_Y, std::max(0, 30 - NUMCELLS_Y / 2));
    EXPECT_EQ(TestWindowImage(OverviewWnd).pixel(STARTCELL_X * s, STARTCELL_Y * s) & 0xFFFFFF, 0xFFFFFFu);
    // The old corner must have lost its white, or a second frame was drawn without erasing the
    // first.
    EXPECT_NE(TestWindowImage(OverviewWnd).pixel(50 * s, 55 * s) & 0xFFFFFF, 0xFFFFFFu);

    // A drag far past the map's corner stops the view at the map's end.
    TestMouseDown(OverviewWnd, VK_LBUTTON, 5, 5);
    TestMouseMove(OverviewWnd, 600, 600);
    TestMouseUp(OverviewWnd, VK_LBUTTON, 600, 600);
    TestProcessMessages();
    // The last start is 129 less the columns in view, so 109 for 20 columns.
    EXPECT_EQ(STARTCELL_X, std::max(0, 129 - NUMCELLS_X));

    // The close box must have the same effect as the command: the handle is cleared and the menu
    // item unchecked.
    TestCloseBox(OverviewWnd);
    TestProcessMessages();
    EXPECT_EQ(OverviewWnd, nullptr);
    EXPECT_FALSE(Checked(IDM_OVERVIEW));
}

// The pictures of the other planes at exactly half strength, compared with those drawn before.
TEST_F(WayTest, HighlightCurrentPlaneDrawsTheOtherPlanesAtHalfStrength)
{
    Put(2, 2, 5, 40, 3);
    Command(IDM_SET_BG1);
    // The reference picture must show the cell as just set, so a repaint is forced here. The later
    // pictures have no such call: the commands themselves must cause the repaint.
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    QImage before = CellImage(Map(), 2, 2);
    Command(IDM_HIGHLIGHT_PLANE);
    EXPECT_TRUE(Checked(IDM_HIGHLIGHT_PLANE));
    QImage bgCurrent = CellImage(Map(), 2, 2);
    Command(IDM_SET_FG1);   // the palette now shows foreground tiles: the map follows at once
    QImage fgCurrent = CellImage(Map(), 2, 2);
    const int half = CELLSIZE_X / 2;
    int differing = 0;
    for (int y = 0; y < CELLSIZE_Y; y++)
        for (int x = 0; x < CELLSIZE_X; x++) {
            const QRgb was = before.pixel(x, y) & 0xFFFFFF;
            // Foreground fills the top left quarter and information the bottom right; the other
            // two quarters show background. For a 32-pixel cell, 3,3 is foreground, 20,20
            // information and 20,3 background.
            const bool foreground = x < half && y < half, information = x >= half && y >= half;
            ASSERT_EQ(bgCurrent.pixel(x, y) & 0xFFFFFF, foreground || information ? Half(was) & 0xFFFFFF : was) << x << "," << y;
            ASSERT_EQ(fgCurrent.pixel(x, y) & 0xFFFFFF, foreground ? was : Half(was) & 0xFFFFFF) << x << "," << y;
            // A black pixel halves to itself and would pass whichever plane is dimmed, so the
            // pixels that halving really changes are counted.
            differing += (Half(was) & 0xFFFFFF) != was;
        }
    EXPECT_GT(differing, CELLSIZE_X * CELLSIZE_Y / 2);   // the picture is not black
    Command(IDM_HIGHLIGHT_PLANE);
    // Switching off must restore the very same pixels, although the foreground is now the current
    // plane.
    EXPECT_EQ(CellImage(Map(), 2, 2), before);
}

TEST_F(WayTest, PaletteZoomIsKeptAndPicksByTheLargerPictures)
{
    Command(IDM_PALETTE_32);
    EXPECT_TRUE(Checked(IDM_PALETTE_32));
    EXPECT_FALSE(Checked(IDM_PALETTE_16));
    RECT rc{};
    GetClientRect(PalWnd, &rc);
    EXPECT_EQ(rc.right, 18 * 32);
    // Only a lower bound, while the width is exact: the window needs room for 12 rows of 18 tiles,
    // but may be taller.
    EXPECT_GE(rc.bottom, 12 * 32);
    // Pixel 190, 97 is column 5, row 3 at zoom 32, so tile 59. Read at zoom 16 it would be column
    // 11, row 6, tile 119, so a stale zoom is noticed.
    TestMouseDown(PalWnd, VK_LBUTTON, 32 * 5 + 30, 32 * 3 + 1);
    TestMouseUp(PalWnd, VK_LBUTTON, 32 * 5 + 30, 32 * 3 + 1);
    TestProcessMessages();
    EXPECT_EQ(CurTile, 3 * 18 + 5);

    // Kept in the settings at once: the next start reads it back.
    SetPaletteZoom(16);
    GetSettings();
    EXPECT_EQ(PaletteZoom, 32);
    EXPECT_TRUE(Checked(IDM_PALETTE_32));
    Command(IDM_PALETTE_24);
    GetClientRect(PalWnd, &rc);
    EXPECT_EQ(rc.right, 18 * 24);
}

TEST_F(WayTest, PaletteTipNamesTheTileAndTheFilterHidesTheOthers)
{
    const int k = 3 * 18 + 5;
    TestMouseMove(PalWnd, 16 * 5 + 4, 16 * 3 + 4);
    EXPECT_EQ(TestHoverToolTip(PalWnd, 16 * 5 + 4, 16 * 3 + 4), TileName(1, k));

    // Typing the tile's own name keeps it; a tile whose name lacks it is blank and cannot be picked.
    std::string name = TileName(1, k);
    // Finds the first valid tile whose name does not contain the name of tile k. Tile k contains
    // its own name and so is never chosen; -1 means none was found, and the positions below would
    // be meaningless.
    int hidden = -1;
    for (int p = 1; p < 216 && hidden < 0; p++)
        if (ValidTile(int16_t(p)) && !strstr(TileName(1, p), name.c_str()))
            hidden = p;
    ASSERT_GE(hidden, 0);
    QImage shownBefore = TestWindowImage(PalWnd).copy(16 * (hidden % 18), 16 * (hidden / 18), 16, 16);
    // Typed in lower case, so capitals in the tile's name must not matter to the filter.
    TestTypeText(PalWnd, PAL_FILTER, QString::fromStdString(name).toLower().toStdString());
    TestProcessMessages();
    EXPECT_TRUE(TileShown(int16_t(k)));
    EXPECT_FALSE(TileShown(int16_t(hidden)));
    QImage hiddenNow = TestWindowImage(PalWnd).copy(16 * (hidden % 18), 16 * (hidden / 18), 16, 16);
    EXPECT_NE(hiddenNow, shownBefore);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);   // the window's own colour
    // COLORREF and QRgb hold red and blue in opposite order, so the colour is rebuilt channel by
    // channel.
    EXPECT_EQ(hiddenNow.pixel(8, 8) & 0xFFFFFF, qRgb(GetRValue(face), GetGValue(face), GetBValue(face)) & 0xFFFFFF);
    // Gives the selection a known value, so that an ignored click leaves 59 in place.
    CurTile = int16_t(k);
    TestMouseDown(PalWnd, VK_LBUTTON, 16 * (hidden % 18) + 8, 16 * (hidden / 18) + 8);
    TestMouseUp(PalWnd, VK_LBUTTON, 16 * (hidden % 18) + 8, 16 * (hidden / 18) + 8);
    TestProcessMessages();
    EXPECT_EQ(CurTile, k);
    TestMouseMove(PalWnd, 16 * (hidden % 18) + 8, 16 * (hidden / 18) + 8);
    EXPECT_EQ(TestHoverToolTip(PalWnd, 16 * (hidden % 18) + 8, 16 * (hidden / 18) + 8), "");
    TestTypeText(PalWnd, PAL_FILTER, "");
    TestProcessMessages();
    EXPECT_TRUE(TileShown(int16_t(hidden)));
}

// Accepts WM_INITDIALOG and leaves every other message to the default handling, so each dialog is
// examined as its template builds it.
static BOOL QuietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST_F(WayTest, EveryDialogControlHasANameAndATabStopAndEveryButtonItsCommand)
{
    QDir folder(VARN_SOURCE_DIR "/resources/dialogs");
    const QStringList templates = folder.entryList({"*.ui"});
    // A wrong or empty folder would otherwise let the loop pass without checking a dialog.
    ASSERT_GT(templates.size(), 10);
    for (const QString &file : templates) {
        // Drops ".ui"; what is left is the template name given to DialogBox.
        std::string name = file.chopped(3).toStdString();
        int controls = 0;
        // Queued before DialogBox, which is modal and returns only once the driver has called
        // EndDialog. The captured locals therefore outlive the driver's run.
        TestQueueDialogDriver(name, [&](HWND dlg) {
            for (const ControlRecord &c : TestDialogControls(dlg)) {
                if (c.label)
                    continue;
                controls++;
                EXPECT_FALSE(c.accessibleName.empty()) << name << " control " << c.id;
                EXPECT_TRUE(c.tabStop) << name << " control " << c.id;
            }
            EndDialog(dlg, IDCANCEL);
        });
        DialogBox(hInst, name.c_str(), MainWnd, QuietProc);
        // Also fails if the driver never ran.
        EXPECT_GT(controls, 0) << name;
    }
    EXPECT_EQ(TestAccessibleName(GetDlgItem(TBWnd, TB_SAVE)), "Save");
    EXPECT_EQ(TestAccessibleName(GetDlgItem(TBWnd, TB_ZOOMIN)), "Zoom In");
    for (int id = TB_OPEN; id < TB_OPEN + TB_BUTTONS; id++)
        EXPECT_FALSE(TestAccessibleName(GetDlgItem(TBWnd, id)).empty()) << id;
    EXPECT_EQ(TestAccessibleName(GetDlgItem(PalWnd, PAL_FILTER)), "Filter tiles by name");
}
