// Start-up: the windows and their layout, the first paint, the last-map item, the backup file
// left by a crash, the command-line argument and the two ways out.
#include "shell_fixture.h"
#include "display/palette.h"
#include "display/view.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/editstate.h"
#include "shell/backup.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/winmain.h"
#include "resources/menu.h"
#include "resources/dialogs/MapList_Dlg.h"
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs the editor's start, its resizing and its two ways out against real windows and compares
// what the user would see with the shared globals, such as Map_File, Map_Name and DocModified. A
// test first queues the answers and dialog drivers, then sends the command or message, lets the
// message loop run, and only then reads the logs, since a box or dialog blocks until it is
// answered. The backup tests plant their files before they call ShellTest::SetUp, because the
// start itself looks for them.
static RECT Client(HWND wnd)
{
    RECT rc{};
    GetClientRect(wnd, &rc);
    return rc;
}

// Only the top left corner is converted to the parent's client coordinates; the size is then added
// to it. With the parent's client area at 100,50 on the screen, a window at 138,96 to 738,396
// gives 38,46 to 638,346. The casts are needed because the sums are int and a braced RECT accepts
// no narrowing.
static RECT InParent(HWND wnd)
{
    RECT rc{};
    GetWindowRect(wnd, &rc);
    POINT p{rc.left, rc.top};
    ScreenToClient(GetParent(wnd), &p);
    return RECT{p.x, p.y, static_cast<int16_t>(p.x + rc.right - rc.left), static_cast<int16_t>(p.y + rc.bottom - rc.top)};
}

static int SystemFontHeight()
{
    // A null window gives the context of the whole screen, and it has to be released with the same
    // null window.
    HDC dc = GetDC(nullptr);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

TEST_F(ShellTest, MainWindowLeavesRoomForThePaletteAndFillsTheScreenHeight)
{
    RECT desk{}, main{};
    GetClientRect(GetDesktopWindow(), &desk);
    GetWindowRect(MainWnd, &main);
    int deskW = desk.right - desk.left;
    // A desktop narrower than 750 is taken whole. Otherwise the window gives up 288 pixels and one
    // frame: a desktop 1024 wide with a frame of 4 leaves 732.
    int expected = deskW < 750 ? deskW : deskW - 288 - GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(main.right - main.left, expected);
    EXPECT_EQ(main.bottom - main.top, desk.bottom - desk.top);
    EXPECT_TRUE(IsWindow(PalWnd));
    EXPECT_TRUE(IsWindow(TBWnd));
    EXPECT_TRUE(IsWindow(GXWnd));
    EXPECT_TRUE(IsWindow(FileWnd));
}

TEST_F(ShellTest, EditingWindowSitsBetweenTheBarsWithTheFontsSizes)
{
    // The expected sizes hang on the system font of the machine the test runs on, so both sets are
    // accepted, each only with its own font height.
    bool bigFont = SystemFontHeight() != 16;
    EXPECT_EQ(GBXSize, bigFont ? 24 : 20);
    EXPECT_EQ(GBYSize, bigFont ? 38 : 32);
    EXPECT_EQ(SBSize, bigFont ? 24 : 20);
    EXPECT_EQ(TBarSize, 26);
    RECT main = Client(MainWnd), ed = InParent(EdWnd);
    // GBYSize is the width of the bar at the left and GBXSize the height of the one on top. With
    // the font of height 16 the window starts at 32,46 (20 + 26) and is 66 lower than the client
    // area (20 + 20 + 26).
    EXPECT_EQ(ed.left, GBYSize);
    EXPECT_EQ(ed.top, GBXSize + TBarSize);
    EXPECT_EQ(ed.right - ed.left, main.right - GBYSize);
    EXPECT_EQ(ed.bottom - ed.top, main.bottom - GBXSize - SBSize - TBarSize);
}

TEST_F(ShellTest, FirstPaintTitlesTheMainWindowAndGreysTheRangeCommands)
{
    char title[128] = "";
    GetWindowText(MainWnd, title, sizeof title);
    EXPECT_STREQ(title, "Tessellor - [No File]");
    EXPECT_STREQ(Map_Name, "[New Map]");
    for (UINT id : {IDM_CUT, IDM_COPY, IDM_PASTE, IDM_FLIP_LR, IDM_FLIP_TB})
        EXPECT_TRUE(Greyed(id)) << id;
    EXPECT_TRUE(Checked(IDM_DRAW));
    EXPECT_TRUE(Checked(IDM_ZOOM_LARGE));
    EXPECT_TRUE(TestTimerTick(MainWnd, BACKUP_TIMER));
    // GetMenuState returns -1 for an item the menu does not hold, so this asks that the last-map
    // item is absent, not merely greyed.
    EXPECT_EQ(GetMenuState(GetMenu(MainWnd), IDM_LAST_MAP, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(ShellTest, ModifiedMapShowsAStarInTheTitle)
{
    DocModified = 1;
    // The flag is set behind the editor's back, so the test relies on the paint of the editing
    // window to bring the main window's title up to date.
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    char title[128] = "";
    GetWindowText(MainWnd, title, sizeof title);
    EXPECT_STREQ(title, "Tessellor - [No File]*");
}

TEST_F(ShellTest, ResizingTheMainWindowMovesTheEditingWindowAndItsGrid)
{
    RECT before = Client(MainWnd);
    MoveWindow(MainWnd, 0, 0, 700, 500, TRUE);
    TestProcessMessages();
    RECT main = Client(MainWnd), ed = Client(EdWnd);
    // If the new size happened to equal the old one, the checks below would pass without any
    // resizing, so the test stops here.
    ASSERT_NE(main.right, before.right);
    RECT place = InParent(EdWnd);
    EXPECT_EQ(place.right - place.left, main.right - GBYSize);
    // The count is the whole cells that fit plus one for the cell cut off at the edge. A width of
    // 650 with a grid of 20 gives 32 + 1 = 33.
    EXPECT_EQ(NUMCELLS_X, ed.right / GRIDSIZE_X + 1);
    EXPECT_EQ(NUMCELLS_Y, ed.bottom / GRIDSIZE_Y + 1);
}

TEST_F(ShellTest, CenterDialogCentresAWindowOnTheDesktopKeepingItsSize)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "CentreBox";
    RegisterClass(&wc);
    // The box starts far from the centre and has odd sizes, so it must really move and the halves
    // must round as the integer division below does: 1024 - 301 = 723 gives a left edge of 361.
    HWND box = CreateWindow("CentreBox", "box", WS_POPUP | WS_CAPTION, 3, 4, 301, 201, nullptr, nullptr, hInst, nullptr);
    ShowWindow(box, SW_SHOW);
    RECT desk{}, before{}, after{};
    GetWindowRect(GetDesktopWindow(), &desk);
    GetWindowRect(box, &before);
    CenterDialog(box);
    GetWindowRect(box, &after);
    int w = before.right - before.left, h = before.bottom - before.top;
    EXPECT_EQ(after.right - after.left, w);
    EXPECT_EQ(after.bottom - after.top, h);
    EXPECT_EQ(after.left, (desk.right - desk.left - w) / 2);
    EXPECT_EQ(after.top, (desk.bottom - desk.top - h) / 2);
    // The box has no owner, so it would not go with the editor's windows and must be destroyed
    // here.
    DestroyWindow(box);
}

TEST_F(ShellTest, AboutDialogShowsItsPictureBelowTheTop)
{
    QImage shot;
    // The dialog is modal, so the driver must be queued before the command and must close it, or
    // Command would not return. The picture is taken inside the driver while the dialog still
    // exists; capturing the local by reference works because Command is still running then.
    TestQueueDialogDriver("About_Dlg", [&](HWND dlg) {
        TestProcessMessages();
        shot = TestWindowImage(dlg);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_ABOUT);
    ASSERT_FALSE(shot.isNull());
    // Above the picture the dialog's own background; 25 pixels down the picture begins.
    QRgb top = shot.pixel(shot.width() / 2, 5);
    int differing = 0;
    for (int x = 0; x < shot.width(); x++)
        differing += shot.pixel(x, 40) != top;
    // Asking for more than 20 differing pixels in the row keeps a few border pixels at the sides
    // from passing as the picture.
    EXPECT_GT(differing, 20);
}

TEST_F(ShellTest, CommandLineFileOpensItsMapListOnceTheLoopRuns)
{
    std::string path = MakeLevelFile("ARG.LVX");
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        TestSelectListItem(dlg, MAP_LIST, 1);
        TestClickControl(dlg, IDOK);
    });
    // The log may already hold entries, so its length is compared before and after: the file named
    // by the argument must not lead to a file dialog.
    const size_t fileDialogs = TestFileDialogLog().size();
    TakeCommandLine(1, path.c_str());
    TestProcessMessages();
    EXPECT_EQ(TestFileDialogLog().size(), fileDialogs);
    EXPECT_STREQ(Map_File, path.c_str());
    EXPECT_STREQ(Map_Name, "Beta");
    // The names could be set without loading anything; the wall value of the second map shows that
    // its planes were read.
    EXPECT_EQ(BG(5, 5), 2);
}

TEST_F(ShellTest, MissingCommandLineFileIsReportedAndKept)
{
    std::string path = scratch.file("NOPE.LVX");
    TestQueueMessageBoxAnswer(IDOK);
    TakeCommandLine(1, path.c_str());
    TestProcessMessages();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "The map file specified on the command line could not be found.");
    // The type also carries the button bits, so the mask keeps only the icon for the comparison.
    EXPECT_EQ(TestMessageBoxLog()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_STREQ(Map_File, path.c_str());
    // Without a file there are no maps to choose from, so the map list must not open although the
    // path stays in Map_File.
    EXPECT_TRUE(TestDialogLog().empty());
}

TEST_F(ShellTest, TwoCommandLineArgumentsOpenNothing)
{
    // The test makes no such file, so an attempt to open it would raise the message box that the
    // test above expects.
    TakeCommandLine(2, "A.LVX");
    TestProcessMessages();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_STREQ(Map_File, "[No File]");
}

// Backups in the state folder as editors leave them: name, the note of the map it backs up, the
// time it was written, and whether a running editor (here the test, through the lock) holds it.
class BackupStartTest : public ShellTest {
protected:
    // Does not call ShellTest::SetUp. The editor looks for backups as it starts, so each test
    // plants its files first and then starts it by calling ShellTest::SetUp itself.
    void SetUp() override
    {
        char dir[4096];
        GetWindowsDirectory(dir, sizeof dir);
        folder = dir;
    }
    void TearDown() override
    {
        // Closing the descriptors lets the locks go. In the command below the quotes take a folder
        // name with spaces, while the star stays outside them so that the shell expands it.
        for (int fd : locks) close(fd);
        std::system(("rm -f '" + folder + "'/KLXBACK*").c_str());
        ShellTest::TearDown();
    }
    std::string Plant(const std::string &name, uint16_t wall, time_t saved, const std::string &note = "", bool held = false)
    {
        const std::string path = folder + "/" + name;
        // One wall value fills the whole background plane, so reading any cell later tells which
        // of the planted backups was loaded.
        Plane walls = FilledPlane(wall), none = FilledPlane(0);
        WriteFileBytes(path, BuildLevelFile({FixtureMapSlot(0, "Backup Map", walls, none, none)}));
        // Cuts the last three characters but keeps the dot: KLXBACK-101.BK! becomes "KLXBACK-101."
        // and takes inf for the note and lck for the lock.
        const std::string stem = path.substr(0, path.size() - 3);
        if (!note.empty())
            WriteFileBytes(stem + "inf", Bytes(note.begin(), note.end()));
        if (held) {
            // The lock belongs to this opening of the file and not to the process, so the test can
            // play another editor within the same process. It lasts only while the descriptor
            // stays open, which is why that is kept in locks.
            const int fd = open((stem + "lck").c_str(), O_RDWR | O_CREAT, 0600);
            EXPECT_EQ(flock(fd, LOCK_EX), 0);
            locks.push_back(fd);
        }
        // The time is set after the content is written, since writing would stamp the file with
        // the present moment.
        struct timespec times[2] = {{saved, 0}, {saved, 0}};
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    }
    static std::string Question(const char *map, const char *file, time_t saved)
    {
        char when[64];
        strftime(when, sizeof when, "%Y-%m-%d %H:%M", localtime(&saved));
        return std::string("A backup file was found.  Would you like to open it?\n\nMap: ") + map + "\nFile: " + file +
               "\nSaved: " + when;
    }
    std::string folder;
    std::vector<int> locks;
};

TEST_F(BackupStartTest, OnlyBackupsNoRunningEditorHoldsAreOfferedNewestFirst)
{
    // The clock is read once, so the planted times and those in the expected questions agree. The
    // backups are planted out of order, and the held one is the newest, so it would be asked about
    // first if its lock were ignored.
    const time_t now = time(nullptr);
    const std::string older = Plant("KLXBACK-101.BK!", 7, now - 7200, "/maps/castle.lvx\nKeep\n");
    const std::string newer = Plant("KLXBACK-102.BK!", 8, now - 60, "/maps/long way/caves.lvx\nDeep Caves\n");
    const std::string live = Plant("KLXBACK-103.BK!", 9, now, "/maps/live.lvx\nLive\n", true);
    const std::string old = Plant(BACKUP_FILE, 10, now - 86400);
    // The first answer refuses the backup of a minute ago, the second takes the one of two hours
    // ago. The day-old one is then not asked about.
    TestQueueMessageBoxAnswer(IDNO);
    TestQueueMessageBoxAnswer(IDYES);
    ShellTest::SetUp();
    ASSERT_EQ(Boxes().size(), 2u) << "the held backup is not offered; the one taken ends the questions";
    EXPECT_EQ(Boxes()[0], Question("Deep Caves", "/maps/long way/caves.lvx", now - 60));
    EXPECT_EQ(Boxes()[1], Question("Keep", "/maps/castle.lvx", now - 7200));
    EXPECT_EQ(BG(3, 3), 7);
    // The map taken counts as changed and not saved, and it gets neither the file nor the name
    // from the note, although the question showed both.
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(MapSaved, 0);
    EXPECT_STREQ(Map_File, "[No File]");
    EXPECT_STREQ(Map_Name, "[No Map]");
    EXPECT_EQ(MapEmpty, 0);
    char pane[100] = "";
    GetWindowText(FileWnd, pane, sizeof pane);
    EXPECT_STREQ(pane, "[No Map]") << "the status bar names the map";

    // A normal end removes what this editor took and its own backup; the others stay.
    BackupInterval = 1;
    ASSERT_TRUE(TestTimerTick(MainWnd, BACKUP_TIMER));
    TestProcessMessages();
    const std::string own = BackupFilePath();
    ASSERT_TRUE(FileExists(own.c_str()));
    EXPECT_NE(own, older);
    Cleanup();
    EXPECT_FALSE(FileExists(own.c_str()));
    EXPECT_FALSE(FileExists(older.c_str()));
    for (const std::string &kept : {newer, live, old}) EXPECT_TRUE(FileExists(kept.c_str())) << kept;
}

TEST_F(BackupStartTest, EachEditorWritesABackupOfItsOwnAndHoldsItWhileItRuns)
{
    const std::string other = Plant("KLXBACK-104.BK!", 9, time(nullptr), "/maps/live.lvx\nLive\n", true);
    const Bytes before = ReadFileBytes(other);
    // An editor that ended abnormally before its first backup left only its lock file.
    const std::string orphan = folder + "/KLXBACK-105.lck";
    WriteFileBytes(orphan, {});
    ShellTest::SetUp();
    EXPECT_TRUE(Boxes().empty()) << "another running editor's backup is not offered";
    EXPECT_FALSE(FileExists(orphan.c_str())) << "a lock nobody holds, of no backup, is removed";
    EXPECT_TRUE(FileExists((folder + "/KLXBACK-104.lck").c_str()));
    MarkMapGenerated();
    BackupInterval = 1;
    ASSERT_TRUE(TestTimerTick(MainWnd, BACKUP_TIMER));
    TestProcessMessages();
    const std::string own = BackupFilePath();
    ASSERT_TRUE(FileExists(own.c_str()));
    EXPECT_EQ(ReadFileBytes(other), before) << "the other editor's backup is not written";
    // Opened without O_CREAT, so a missing lock file fails the assertion and is not made by the
    // test itself.
    const int fd = open((own.substr(0, own.size() - 3) + "lck").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the call fail at once. Without it the test would wait for a lock that this
    // same process holds, and hang.
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "this editor holds its backup";
    close(fd);
    Cleanup();
    EXPECT_FALSE(FileExists(own.c_str()));
    EXPECT_EQ(ReadFileBytes(other), before) << "nor removed";
}

TEST_F(ShellTest, ClosingAskesAboutUnsavedChangesAndCancelKeepsRunning)
{
    DocModified = 1;
    TestQueueMessageBoxAnswer(IDCANCEL);
    SendMessage(MainWnd, WM_CLOSE, 0, 0);
    TestProcessMessages();
    EXPECT_TRUE(IsWindow(MainWnd));
    EXPECT_FALSE(TakeQuit());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Save map before exiting?");
}

TEST_F(ShellTest, ClosingWithACancelledSaveKeepsRunning)
{
    DocModified = 1;
    // Yes leads on to the file dialog, as the map has no file yet; cancelling that must stop the
    // closing just as Cancel in the box does.
    TestQueueMessageBoxAnswer(IDYES);
    TestQueueFileDialogCancel();
    SendMessage(MainWnd, WM_CLOSE, 0, 0);
    TestProcessMessages();
    EXPECT_TRUE(IsWindow(MainWnd));
    EXPECT_FALSE(TakeQuit());
}

TEST_F(ShellTest, ClosingWithoutChangesDestroysTheWindowsAndQuitsWithZero)
{
    // The handle is copied first, so the check below does not depend on what MainWnd holds once
    // the window is gone.
    HWND main = MainWnd;
    SendMessage(MainWnd, WM_CLOSE, 0, 0);
    TestProcessMessages();
    // Starts at a value other than the expected 0, so a code that was not filled in cannot pass.
    int code = 99;
    EXPECT_FALSE(IsWindow(main));
    EXPECT_TRUE(TakeQuit(&code));
    EXPECT_EQ(code, 0);
}

TEST_F(ShellTest, ExitQuitsWithMinusOneAndKeepsTheWindows)
{
    Command(IDM_EXIT);
    int code = 0;
    EXPECT_TRUE(TakeQuit(&code));
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(IsWindow(MainWnd));
}

TEST_F(ShellTest, ExitWithUnsavedChangesAndACancelledSaveKeepsRunning)
{
    // The flag is set once for three attempts: the two cancelled ones must leave the map modified,
    // or the next exit would not ask. Only No lets the editor go.
    DocModified = 1;
    TestQueueMessageBoxAnswer(IDYES);
    TestQueueFileDialogCancel();
    Command(IDM_EXIT);
    EXPECT_FALSE(TakeQuit());
    TestQueueMessageBoxAnswer(IDCANCEL);
    Command(IDM_EXIT);
    EXPECT_FALSE(TakeQuit());
    TestQueueMessageBoxAnswer(IDNO);
    Command(IDM_EXIT);
    EXPECT_TRUE(TakeQuit());
}

TEST_F(ShellTest, MinimizingTheMainWindowTakesThePaletteAlongAndRestoringBringsItBack)
{
    // The message is sent directly, so this tests the handler alone; the main window itself is not
    // minimized.
    SendMessage(MainWnd, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_TRUE(IsIconic(PalWnd));
    EXPECT_EQ(PalAutoMin, 1);
    SendMessage(MainWnd, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_FALSE(IsIconic(PalWnd));
    EXPECT_EQ(PalAutoMin, 0);
}

// The palette is a tool window kept above the main window. When the user moves the main window the
// palette moves by as much; a move by the program (the settings, centring) leaves it in its place.
TEST_F(ShellTest, ThePaletteStaysAboveTheMainWindowAndFollowsItsMoves)
{
    EXPECT_TRUE(TestStaysAbove(PalWnd, MainWnd));
    RECT pal{}, main{};
    GetWindowRect(PalWnd, &pal);
    GetWindowRect(MainWnd, &main);
    EXPECT_EQ(pal.top, 0);
    EXPECT_EQ(pal.right, GetSystemMetrics(SM_CXSCREEN));
    TestDragWindow(MainWnd, main.left + 25, main.top + 15);
    TestProcessMessages();
    RECT moved{};
    GetWindowRect(MainWnd, &moved);
    // Shows that the drag really moved the main window before the palette is compared with it.
    ASSERT_EQ(moved.left, main.left + 25);
    GetWindowRect(PalWnd, &moved);
    EXPECT_EQ(moved.left, pal.left + 25);
    EXPECT_EQ(moved.top, pal.top + 15);
    EXPECT_EQ(moved.right - moved.left, pal.right - pal.left);
    EXPECT_EQ(moved.bottom - moved.top, pal.bottom - pal.top);
    // A click on the palette puts it beside the main window in the stacking order: still above.
    TestMouseDown(PalWnd, VK_LBUTTON, 40, 20);
    TestMouseUp(PalWnd, VK_LBUTTON, 40, 20);
    TestProcessMessages();
    EXPECT_TRUE(TestStaysAbove(PalWnd, MainWnd));
    // Puts the main window back by 25 and 15 pixels as a program would. A palette that followed
    // would return to its first place, so the offsets below must still hold.
    MoveWindow(MainWnd, main.left, main.top, main.right - main.left, main.bottom - main.top, TRUE);
    TestProcessMessages();
    RECT still{};
    GetWindowRect(PalWnd, &still);
    EXPECT_EQ(still.left, pal.left + 25);
    EXPECT_EQ(still.top, pal.top + 15);
}

// The map, the palette and the tool bar reach the screen at the screen's whole scale: each pixel
// drawn is a block of its own colour (run once more at two device pixels a pixel).
TEST_F(ShellTest, MapPaletteAndToolBarAreShownAtAWholeScale)
{
    Put(1, 1, 5, 20, 0);
    Put(2, 1, 12);
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    // The tool bar is its buttons (its own image lies under them).
    for (HWND wnd : {EdWnd, PalWnd, GetDlgItem(TBWnd, 100), GetDlgItem(TBWnd, 110), GetDlgItem(TBWnd, 109)}) {
        ASSERT_NE(wnd, nullptr);
        const int k = TestScreenScale(wnd);
        ASSERT_GE(k, 1) << "the screen's device pixel ratio is not whole";
        // In the scaled run this makes sure that the scale took effect; at a scale of 1 the
        // comparison would say nothing about blocks.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
            EXPECT_EQ(k, 2);
        }
        QImage drawn = TestWindowImage(wnd), shown = TestScreenImage(wnd);
        if (shown.isNull())
            GTEST_SKIP() << "this platform cannot read the screen back";
        ASSERT_EQ(shown.size(), drawn.size() * k);
        // The palette's filter field below its sheet is a control that Qt draws, not our image.
        const int rows = wnd == PalWnd ? 12 * PaletteZoom * k : shown.height();
        int wrong = 0;
        // Each device pixel is compared with the drawn pixel it belongs to. At a scale of 2,
        // columns 6 and 7 both divide to column 3 of the drawing.
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < shown.width(); x++)
                wrong += shown.pixel(x, y) != drawn.pixel(x / k, y / k);
        EXPECT_EQ(wrong, 0) << "device pixels that are not their pixel's colour";
    }
}

TEST_F(ShellTest, DelayWaitsWholeSecondsWhileMessagesArrive)
{
    bool ran = false;
    // The timer takes a plain function pointer, so its lambda can capture nothing; a static
    // pointer is what it can reach the local through.
    static bool *flag;
    flag = &ran;
    SetTimer(MainWnd, 5, 10, [](HWND, UINT, UINT_PTR, DWORD) { *flag = true; });
    // Two clock seconds wait at least one whole second, long enough for a 10 ms timer under any load.
    time_t start = time(nullptr);
    Delay(2);
    // The timer must end before the test returns, since its callback writes through flag into a
    // local variable.
    KillTimer(MainWnd, 5);
    EXPECT_GE(time(nullptr) - start, 2);
    EXPECT_TRUE(ran);
}
