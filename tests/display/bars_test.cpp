// Tool bar pictures by state and its zoom buttons; the grid bars' numbers and the status bar;
// the layout of the editing window between the bars.
#include "display_fixture.h"
#include "display/bars.h"
#include "display/grid.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include <cstring>

// The bars keep their state in globals, so SetUp puts the sizes, selection, clipboard, tool and
// tile set back to known values. A test therefore starts with no bars, whatever ran before it.
class BarsTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        TBarSize = GBXSize = GBYSize = SBSize = 0;
        RangeSelect = 0;
        hClipboard = nullptr;
        EDIT_MODE = TOOL_DRAW;
        CurSet = 1;
        CurTile = 0;
        FillShapes = 0;
    }
    void TearDown() override
    {
        // Some tests remove their bars themselves, so only those still open are removed here. This
        // comes before the base TearDown, while the base fixture's set-up still stands.
        if (TBWnd)
            RemoveToolBar();
        if (GXWnd)
            RemoveGridBars();
        if (FileWnd)
            RemoveStatusBar();
        DisplayTest::TearDown();
    }
    // Gives a window's rectangle in client coordinates of MainWnd. Only the top left corner is
    // converted; width and height are the same in both systems and are added back from the screen
    // rectangle.
    static RECT Place(HWND wnd)
    {
        RECT rc{};
        GetWindowRect(wnd, &rc);
        POINT p{rc.left, rc.top};
        ScreenToClient(MainWnd, &p);
        return RECT{p.x, p.y, static_cast<int16_t>(p.x + rc.right - rc.left),
                    static_cast<int16_t>(p.y + rc.bottom - rc.top)};
    }
    // Loads a button picture from the Qt resources. It is converted to RGB32 like the captured
    // window images, because QImage comparison also takes the format into account.
    static QImage Picture(const char *name)
    {
        return QImage(QString(":/pictures/%1.bmp").arg(name)).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(BarsTest, ButtonPicturesFollowTheState)
{
    // A G in the name is the grey picture and a D the pressed one. Grey wins over pressed: Copy
    // without a range stays CopyG_BMP with pressed 1. The current tool and tile set show as
    // pressed even with pressed 0.
    struct Case { const char *what; int16_t id; int16_t pressed; const char *expect; } cases[] = {
        {"no range", TB_CUT, 0, "CutG_BMP"},  {"no range", TB_COPY, 1, "CopyG_BMP"},
        {"no clip", TB_PASTE, 0, "PasteG_BMP"}, {"plain", TB_OPEN, 0, "Open_BMP"},
        {"plain", TB_OPEN, 1, "OpenD_BMP"},    {"draw tool", TB_DRAW, 0, "DrawD_BMP"},
        {"draw tool", TB_EDIT, 0, "Edit_BMP"}, {"set 1", TB_BG1, 0, "BG1D_BMP"},
        {"set 1", TB_BG2, 0, "BG2_BMP"},       {"set 1", TB_BG2, 1, "BG2D_BMP"},
        {"zoom", TB_ZOOMIN, 0, "ZoomIn_BMP"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(ButtonPicture(c.id, c.pressed), c.expect) << c.what;

    RangeSelect = 1;
    CLIPCELL one{};
    // The clipboard points at a local variable here, so it must be set back to null before the
    // test ends.
    hClipboard = &one;
    EXPECT_STREQ(ButtonPicture(TB_CUT, 0), "Cut_BMP");
    EXPECT_STREQ(ButtonPicture(TB_COPY, 1), "CopyD_BMP");
    EXPECT_STREQ(ButtonPicture(TB_PASTE, 0), "PasteG_BMP");   // grey while a range is selected
    RangeSelect = 0;
    EXPECT_STREQ(ButtonPicture(TB_PASTE, 0), "Paste_BMP");
    hClipboard = nullptr;

    // With filled shapes on, Rectangle and Circle change to their Fill pictures. Rectangle is the
    // current tool, so it looks pressed for both values of the argument.
    FillShapes = 1;
    EDIT_MODE = TOOL_RECT;
    EXPECT_STREQ(ButtonPicture(TB_SQUARE, 0), "SquareFillD_BMP");
    EXPECT_STREQ(ButtonPicture(TB_SQUARE, 1), "SquareFillD_BMP");
    EXPECT_STREQ(ButtonPicture(TB_CIRCLE, 0), "CircleFill_BMP");
    // Set 6 belongs to none of the buttons from TB_BG1 to TB_FG3, so none may look pressed.
    // Looking for a capital D is enough, as names such as BG2_BMP have none.
    CurSet = 6;
    for (int16_t id = TB_BG1; id <= TB_FG3; id++)
        EXPECT_EQ(strchr(ButtonPicture(id, 0), 'D'), nullptr) << id;
}

TEST_F(BarsTest, ToolBarButtonsDrawTheirPictures)
{
    ASSERT_NE(ShowToolBar(MainWnd, 1), nullptr);
    EXPECT_EQ(TBarSize, 26);
    EXPECT_EQ(ToolBarOn, 1);
    // Painting happens through messages, so they must be handled before a window image is taken.
    TestProcessMessages();
    // Buttons are 22 pixels apart within a group, with a wider gap between groups: Open starts at
    // 5 and Save at 27, then Undo at 54 instead of 49.
    struct Case { int16_t id; int x; } cases[] = {{TB_OPEN, 5}, {TB_CUT, 81}, {TB_DRAW, 152}, {TB_BG1, 316}, {TB_ZOOMIN, 453}};
    for (const Case &c : cases) {
        HWND button = GetDlgItem(TBWnd, c.id);
        ASSERT_NE(button, nullptr) << c.id;
        RECT rc{};
        GetWindowRect(button, &rc);
        POINT p{rc.left, rc.top};
        ScreenToClient(TBWnd, &p);
        EXPECT_EQ(p.x, c.x) << c.id;
        EXPECT_EQ(p.y, 2) << c.id;
        QImage img = TestWindowImage(button).convertToFormat(QImage::Format_RGB32);
        // The expected picture comes from ButtonPicture itself, whose answers the test above pins
        // down; what is checked here is that the button really draws it. Cut is grey at this
        // point, as no range is selected.
        EXPECT_EQ(img.copy(0, 0, 22, 22), Picture(ButtonPicture(c.id, 0))) << c.id;
    }
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(TBWnd, TB_CUT)));
    // A selection made: after the update Cut shows its normal picture and can be clicked.
    RangeSelect = 1;
    UpdateToolBar(MainWnd);
    TestProcessMessages();
    HWND cut = GetDlgItem(TBWnd, TB_CUT);
    EXPECT_TRUE(IsWindowEnabled(cut));
    EXPECT_EQ(TestWindowImage(cut).convertToFormat(QImage::Format_RGB32).copy(0, 0, 22, 22), Picture("Cut_BMP"));
    RangeSelect = 0;
}

// Resting the pointer on a button shows the name of its command; the bar between buttons shows none.
TEST_F(BarsTest, ToolBarButtonsShowTipsNamingTheirCommands)
{
    ASSERT_NE(ShowToolBar(MainWnd, 1), nullptr);
    TestProcessMessages();
    struct Case { int16_t id; int x; const char *name; } cases[] = {
        {100, 5, "Open"},      {101, 27, "Save"},   {102, 54, "Undo"},        {117, 81, "Cut"},
        {119, 125, "Paste"},   {113, 174, "Edit"},  {112, 240, "Rectangle"},  {116, 289, "Find Errors"},
        {103, 316, "Background Set 1"},             {107, 404, "Foreground Set 3"},
        {108, 431, "Zoom Out"}, {109, 453, "Zoom In"},
    };
    for (const Case &c : cases) {
        // The pointer rests 11 pixels into the button, the middle of its 22, and at 13 from the
        // top, as the buttons start at 2.
        std::string tip = TestHoverToolTip(TBWnd, c.x + 11, 13);
        // A shortcut the menu shows may follow the name in brackets.
        EXPECT_TRUE(tip == c.name || tip.rfind(std::string(c.name) + " (", 0) == 0) << c.id << ": " << tip;
        // The hover text and ButtonTip must agree in full, including a shortcut in brackets if
        // there is one.
        EXPECT_EQ(ButtonTip(c.id), tip) << c.id;
    }
    EXPECT_EQ(TestHoverToolTip(TBWnd, 2, 13), "");     // left of the first button
    EXPECT_EQ(TestHoverToolTip(TBWnd, 49, 13), "");    // in the gap after Save
    EXPECT_EQ(ButtonTip(99), "");
}

TEST_F(BarsTest, ButtonsPostTheirCommands)
{
    ShowToolBar(MainWnd, 1);
    TestProcessMessages();
    struct Case { int16_t id; unsigned command; } cases[] = {
        {TB_OPEN, IDM_OPEN}, {TB_SAVE, IDM_SAVE},  {TB_UNDO, IDM_UNDO},          {TB_DRAW, IDM_DRAW},
        {TB_EDIT, IDM_EDIT}, {TB_CHECK, IDM_FIND_ERRORS}, {TB_FG3, IDM_SET_FG3}, {TB_LINE, IDM_LINE}};
    for (const Case &c : cases) {
        // Emptied for each button, so that a size of 1 proves one click gives exactly one command.
        MainCommands.clear();
        HWND button = GetDlgItem(TBWnd, c.id);
        TestMouseDown(button, VK_LBUTTON, 5, 5);
        TestMouseUp(button, VK_LBUTTON, 5, 5);
        // The command may still be waiting in the queue after the button is released, so messages
        // are handled before MainCommands is read.
        TestProcessMessages();
        ASSERT_EQ(MainCommands.size(), 1u) << c.id;
        EXPECT_EQ(MainCommands[0], c.command) << c.id;
    }
}

TEST_F(BarsTest, ZoomButtonsStepByFourWithinLimits)
{
    // Sizes move by 4 and are held between 8 and 64: 10 less 4 would be 6 and becomes 8, while 64
    // and 8 stay where they are.
    struct Case { int16_t from, id, to; } cases[] = {{32, TB_ZOOMIN, 36}, {64, TB_ZOOMIN, 64}, {10, TB_ZOOMOUT, 8},
                                                     {8, TB_ZOOMOUT, 8}, {24, TB_ZOOMOUT, 20}};
    for (const Case &c : cases) {
        SetView(c.from);
        // Ticks a preset first, so that a tick on Custom afterwards can only come from the button.
        CheckZoomItem(IDM_ZOOM_LARGE);
        // The tool bar is made on the first pass only; the comma expression reads TBWnd after
        // ShowToolBar has set it.
        SendMessage(TBWnd ? TBWnd : (ShowToolBar(MainWnd, 1), TBWnd), WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED), 0);
        EXPECT_EQ(CELLSIZE_X, c.to) << c.from;
        EXPECT_EQ(CELLSIZE_Y, c.to) << c.from;
        UINT custom = GetMenuState(GetMenu(MainWnd), IDM_ZOOM_CUSTOM, MF_BYCOMMAND) & MF_CHECKED;
        // A step that changes the size ticks Custom; one stopped by a limit leaves the menu as it
        // was.
        EXPECT_EQ(custom, c.from == c.to ? 0u : (UINT)MF_CHECKED) << c.from;
        if (c.from != c.to) {
            // The grid pitch is one pixel more than the cell, so a size of 36 gives 37.
            EXPECT_EQ(GRIDSIZE_X, c.to + 1);
        }
    }
}

TEST_F(BarsTest, LayoutMovesTheEditorAsBarsComeAndGo)
{
    RECT client{};
    GetClientRect(MainWnd, &client);
    ShowToolBar(MainWnd, 1);
    ShowGridBars(MainWnd);
    ShowStatusBar(MainWnd);
    RECT ed = Place(EdWnd);
    // The editor takes what the bars leave: the row bar on its left, the tool bar and column bar
    // above it, the status bar below.
    EXPECT_EQ(ed.left, GBYSize);
    EXPECT_EQ(ed.top, GBXSize + 26);
    EXPECT_EQ(ed.right, client.right);
    EXPECT_EQ(ed.bottom, client.bottom - SBSize);
    // Kept from before the removals, so that the later checks measure how far an edge moved.
    int16_t top = ed.top, bottom = ed.bottom;
    RemoveToolBar();
    EXPECT_EQ(Place(EdWnd).top, top - 26);
    UpdateGridBars();
    EXPECT_EQ(Place(GXWnd).top, 0);
    // Copied first, so the check does not depend on what RemoveStatusBar does to the global.
    int16_t sb = SBSize;
    EXPECT_GT(sb, 0);
    RemoveStatusBar();
    EXPECT_EQ(Place(EdWnd).bottom, bottom + sb);
    RemoveGridBars();
    ed = Place(EdWnd);
    EXPECT_EQ(ed.left, 0);
    EXPECT_EQ(ed.top, 0);
}

TEST_F(BarsTest, LabelsAbbreviateAtSmallPitches)
{
    char text[8];
    SetView(8);   // pitch 9
    std::string columns, rows;
    for (int16_t c = 95; c <= 111; c++) {
        ColumnLabel(text, c);
        columns += text;
        columns += ' ';
        RowLabel(text, c);
        rows += text;
        rows += ' ';
    }
    // At this pitch only multiples of ten are numbered. Columns show just the tens digit, so 100
    // gives 0 and 110 gives 1, while rows write the number in full.
    EXPECT_EQ(columns, ". . . . . 0 . . . . . . . . . 1 . ");
    EXPECT_EQ(rows, "- - - - - 100 - - - - - - - - - 110 - ");
    for (int16_t c : {10, 90}) {
        ColumnLabel(text, c);
        EXPECT_EQ(std::string(text), std::to_string(c / 10));
    }
    ColumnLabel(text, 120);
    EXPECT_STREQ(text, "2");
    // Columns below ten have a single digit and are shown even at the smallest pitch.
    ColumnLabel(text, 7);
    EXPECT_STREQ(text, "7");
    SetView(16);   // pitch 17: columns abbreviated, rows in full
    ColumnLabel(text, 13);
    EXPECT_STREQ(text, ".");
    RowLabel(text, 13);
    EXPECT_STREQ(text, "13");
    SetView(32);
    ColumnLabel(text, 13);
    EXPECT_STREQ(text, "13");
}

// Dark pixels in a column range of an image: where a number was written.
static int DarkPixels(const QImage &img, int x0, int x1, int y0, int y1)
{
    int n = 0;
    // The end values x1 and y1 are left out, and the area is cut off at the right and bottom of
    // the image. An area wholly outside it counts 0, and the start values must not be negative.
    for (int y = y0; y < y1 && y < img.height(); y++)
        for (int x = x0; x < x1 && x < img.width(); x++)
            if (qGray(img.pixel(x, y)) < 60)
                n++;
    return n;
}

TEST_F(BarsTest, ColumnNumbersSitOverTheirColumns)
{
    SizeEditor(640, 480);
    SetView(32);
    ShowGridBars(MainWnd);
    UpdateGridBars();
    TestProcessMessages();
    QImage bar = TestWindowImage(GXWnd).convertToFormat(QImage::Format_RGB32);
    // "0" at x = (33 - 8) / 2 + 32 = 44; nothing written left of the editing window.
    EXPECT_GT(DarkPixels(bar, 44, 52, 2, 18), 0);
    EXPECT_EQ(DarkPixels(bar, 3, 30, 3, 17), 0);
    // Column 5 lies five pitches of 33 further right, so its number starts at 44 + 165 = 209.
    EXPECT_GT(DarkPixels(bar, 44 + 5 * 33, 52 + 5 * 33, 2, 18), 0);
    QImage rowsImg = TestWindowImage(GYWnd).convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(DarkPixels(rowsImg, 10, 22, 7, 24), 0);
    // A view starting at column 120 numbers only columns 120 to 127.
    STARTCELL_X = 120;
    UpdateGridBars();
    TestProcessMessages();
    bar = TestWindowImage(GXWnd).convertToFormat(QImage::Format_RGB32);
    // Column 127 is the eighth in view and takes the pixels from 32 + 231 = 263 to 296. Past it,
    // from 298 to 428, would stand columns 128 to 131, which the map does not have.
    EXPECT_GT(DarkPixels(bar, 32 + 7 * 33, 32 + 8 * 33, 2, 18), 0);
    EXPECT_EQ(DarkPixels(bar, 32 + 8 * 33 + 2, 32 + 12 * 33, 3, 17), 0);
}

TEST_F(BarsTest, GridBarsSwallowClicks)
{
    ShowGridBars(MainWnd);
    // The bars answer clicks with 0 and leave the mouse uncaptured, so no drag can begin on them.
    EXPECT_EQ(SendMessage(GXWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)), 0);
    EXPECT_EQ(SendMessage(GYWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5)), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(BarsTest, StatusPanesShowTheState)
{
    ShowStatusBar(MainWnd);
    EXPECT_EQ(StatusBarOn, 1);
    strcpy(Map_File, "x.lvx");
    strcpy(Map_Name, "Hall");
    CurSet = 2;
    // The second set starts at tile 216, so this is its picture 19, the one looked for in the pane
    // below.
    CurTile = 216 + 19;
    UpdateStatusBar(0, 4);
    TestProcessMessages();
    RECT tile = Place(SBTileWnd), file = Place(FileWnd), mode = Place(ModeWnd);
    EXPECT_EQ(file.right - file.left, 150);
    EXPECT_EQ(mode.left, file.right + 4);
    EXPECT_EQ(mode.right - mode.left, 80);
    EXPECT_EQ(tile.right - tile.left, 18);
    QImage pane = TestWindowImage(SBTileWnd).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(AreaEquals(pane, 1, 1, SheetPicture("BackTiles_2", 19)));

    QImage x0 = TestWindowImage(XWnd);
    // Cell 5 * 128 + 7 = 647 is column 7, row 5. The pane is compared as an image, first against
    // cell 0 and then after going back to it, which also shows that old digits are not left
    // behind.
    UpdateStatusBar(5 * 128 + 7, 2);
    TestProcessMessages();
    QImage x7 = TestWindowImage(XWnd);
    EXPECT_NE(x0, x7);
    UpdateStatusBar(0, 2);
    TestProcessMessages();
    EXPECT_EQ(TestWindowImage(XWnd), x0);
    // The texts survive a repaint of the pane.
    InvalidateRect(XWnd, nullptr, TRUE);
    TestProcessMessages();
    EXPECT_EQ(TestWindowImage(XWnd), x0);
    EXPECT_GT(DarkPixels(TestWindowImage(FileWnd).convertToFormat(QImage::Format_RGB32), 2, 148, 2, 16), 0);
}

TEST_F(BarsTest, HiddenStatusBarIgnoresUpdates)
{
    // Without a status bar the update returns 0 and must not create the panes.
    EXPECT_EQ(UpdateStatusBar(0, 4), 0);
    EXPECT_EQ(FileWnd, nullptr);
}

// At Tiny zoom the first row number would start above the bar; it is kept inside, so its top
// looks as it does at Small zoom, where it starts at the bar's top edge.
TEST_F(BarsTest, FirstRowNumberStaysInsideTheBar)
{
    SizeEditor(640, 480);
    ShowGridBars(MainWnd);
    auto top = [this](int16_t size) {
        SetView(size);
        UpdateGridBars();
        // Forces a repaint of the whole bar, so nothing from the previous zoom remains in the
        // captured image.
        InvalidateRect(GYWnd, nullptr, TRUE);
        TestProcessMessages();
        // An 8 pixel wide digit centred in the bar starts here. The strip begins 2 pixels before
        // it and takes only the top 5 rows, where a number starting above the bar would look cut
        // off.
        int x = (GBYSize - 8) / 2;
        return TestWindowImage(GYWnd).convertToFormat(QImage::Format_RGB32).copy(x - 2, 0, 14, 5);
    };
    // The order matters: small is taken first, so the view is still at size 8 when the pitch of 9
    // is checked next.
    QImage small = top(16), tiny = top(8);
    ASSERT_EQ(GRIDSIZE_Y, 9);
    // Without this, two empty strips would pass as equal.
    EXPECT_GT(DarkPixels(small, 0, 14, 0, 5), 0);
    EXPECT_EQ(tiny, small);
}
