// The settings store as start-up reads it and the editor writes it: stored texts and the globals
// and check marks they give, window places kept on the screen, the round trip through
// SaveSettings, the last-map record and the file association. Each test has settings folders of
// its own; the store file is written by the test itself.
#include "shell_fixture.h"
#include "display/grid.h"
#include "display/view.h"
#include "model/document.h"
#include "model/cellattr.h"
#include "model/decimal.h"
#include "resources/menu.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/winmain.h"
#include "resources/dialogs/MapList_Dlg.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Stored = std::map<std::string, std::string>;

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_DATA_DIRS at folders of the test's own while it runs.
class SettingsTest : public ShellTest {
protected:
    // The editor isn't started here: ShellTest::SetUp is left to Start, so that a test can write
    // its store file first. The three variables are kept before Point changes them, one that is
    // not set being kept as an empty text.
    void SetUp() override
    {
        needRoom = false;   // stored zooms and places make small views
        // With ownStore left true, ShellTest::SetUp would set the three variables to its scratch
        // folder and undo what Point had just chosen.
        ownStore = false;   // each start points at folders of its own
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            saved[name] = getenv(name) ? getenv(name) : "";
        Point(dir.path());
    }
    void TearDown() override
    {
        // A test that fails before its first start has no windows or planes to take down. The
        // variables are put back last, after the editor has ended in the test's own folders.
        if (started)
            ShellTest::TearDown();
        for (auto &[name, value] : saved)
            setenv(name.c_str(), value.c_str(), 1);
    }
    // Sets base and the environment together, so that the paths built by Store and the tests match
    // those the program looks in. It creates no folder, and a run that has already read its store
    // keeps what it read.
    void Point(const QString &folder)
    {
        base = folder;
        setenv("XDG_CONFIG_HOME", (base + "/config").toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_HOME", (base + "/data").toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_DIRS", (base + "/system").toLocal8Bit().constData(), 1);
    }
    // The store file as a person or another version of the program might leave it.
    void Store(const Stored &keys)
    {
        QDir().mkpath(base + "/config/VARNMapper");
        std::string ini = "; left by the test\n";
        // Each key becomes a section of its own with the text as its unnamed value: Zoom with 16
        // gives "[VARNMapper\Zoom]" and then "@=16". The text goes in as it is, so a test can
        // store blanks, letters or numbers out of range.
        for (const auto &[key, text] : keys)
            ini += "[VARNMapper\\" + key + "]\n@=" + text + "\n";
        QFile f(base + "/config/VARNMapper/settings.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.data(), qint64(ini.size()));
    }
    // A start on a store holding just these keys, in folders of its own (the layer reads a store
    // file once a run).
    void Start(const Stored &keys = {})
    {
        // QTemporaryDir removes its folder when it is destroyed, so the folders of earlier starts
        // are held in copies until the test object goes.
        copies.push_back(std::make_unique<QTemporaryDir>());
        Point(copies.back()->path());
        // The file must be there before ShellTest::SetUp, which opens the main window and with it
        // reads the settings. A run still open is not ended here: a test that starts twice calls
        // ShellTest::TearDown in between.
        Store(keys);
        // Set before the start itself, so that TearDown also clears up after a start that failed
        // halfway.
        started = true;
        ShellTest::SetUp();
        TestProcessMessages();
    }
    // Ends this run as the tests end one, then starts again on a copy of the settings folders, so
    // that what comes back was read from the files.
    void Restart()
    {
        // The old run ends before the copy is made, so whatever it writes while closing is copied
        // too.
        ShellTest::TearDown();
        copies.push_back(std::make_unique<QTemporaryDir>());
        const QString copy = copies.back()->path();
        // base still names the old folder here, which is why Point comes after the copy. The "/."
        // copies what is in the folder, not the folder itself, so config and data land directly
        // under the new one.
        ASSERT_EQ(system(("cp -a '" + base + "/.' '" + copy + "/'").toLocal8Bit().constData()), 0);
        Point(copy);
        ShellTest::SetUp();
        TestProcessMessages();
    }
    std::string Key(const char *name)
    {
        char buf[200] = "";
        // RegQueryValue takes the size of the buffer in n and puts the length of the text there,
        // so n has to be set before each call.
        LONG n = sizeof buf;
        std::string path = std::string("VARNMapper\\") + name;
        return RegQueryValue(HKEY_CLASSES_ROOT, path.c_str(), buf, &n) == ERROR_SUCCESS ? buf : "<none>";
    }
    std::string MenuText(UINT id)
    {
        char buf[64] = "";
        return GetMenuString(GetMenu(MainWnd), id, buf, sizeof buf, MF_BYCOMMAND) > 0 ? buf : "<none>";
    }
    static RECT Place(HWND wnd)
    {
        // Cleared first, so a window that does not exist gives an empty rectangle instead of stray
        // values. The numbers are screen coordinates, which lets Place be compared with Screen and
        // with the stored WinX and WinY.
        RECT r{};
        GetWindowRect(wnd, &r);
        return r;
    }
    static RECT Screen() { return Place(GetDesktopWindow()); }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QTemporaryDir>> copies;
    QString base;   // the folder XDG_CONFIG_HOME and XDG_DATA_HOME are in now
    std::map<std::string, std::string> saved;
    bool started = false;
};

// The position of an item in its menu (for the place of the last-map entry).
int PositionOf(HMENU menu, UINT id, HMENU *popup)
{
    // Looks one level deep, in the popups of the menu bar. A bar item without a popup gives a null
    // sub and its inner loop is skipped. popup is written only when the item is found, so the
    // caller must check for -1 before using it.
    for (int p = 0; p < GetMenuItemCount(menu); p++) {
        HMENU sub = GetSubMenu(menu, p);
        for (int i = 0; sub && i < GetMenuItemCount(sub); i++)
            if (GetMenuItemID(sub, i) == id) {
                *popup = sub;
                return i;
            }
    }
    return -1;
}

} // namespace

TEST_F(SettingsTest, AnEmptyStoreGivesTheFirstStartsDefaults)
{
    // The store file exists but holds nothing except its comment line, so each value has to come
    // from start-up's own default.
    Start();
    // DefaultState sets SaveOnExit to 1 before the window opens, so the 0 seen here shows that
    // start-up itself turned it off.
    EXPECT_EQ(SaveOnExit, 0);
    EXPECT_FALSE(Checked(IDM_SAVE_ON_EXIT));
    EXPECT_EQ(CELLSIZE_X, 32);
    EXPECT_TRUE(Checked(IDM_ZOOM_LARGE));
    EXPECT_EQ(GridState, 1);
    EXPECT_EQ(GridBarsOn, 1);
    EXPECT_EQ(ToolBarOn, 1);
    EXPECT_EQ(StatusBarOn, 1);
    EXPECT_EQ(UseBackup, 1);
    EXPECT_EQ(CheckMap, 1);
    EXPECT_EQ(BackupInterval, 10);
    for (UINT id : {IDM_SHOW_GRID, IDM_SHOW_GRIDBARS, IDM_SHOW_TOOLBAR, IDM_SHOW_STATUSBAR, IDM_CHECK_ON_SAVE})
        EXPECT_TRUE(Checked(id)) << id;
    // A tick can be delivered only if start-up has set the timer, so this tells that the timed
    // backup is running and not merely switched on in UseBackup.
    EXPECT_TRUE(TestTimerTick(MainWnd, BACKUP_TIMER));
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "<none>");
}

// Ties a stored key to its menu item and its global. The global is held by address, so one table
// serves for all the starts and is read afresh after each.
struct SwitchCase {
    const char *key;
    UINT item;
    int16_t *global;
};

TEST_F(SettingsTest, SwitchesAreOnUnlessTheirKeyHoldsAnotherNumberThanOne)
{
    const SwitchCase switches[] = {{"ShowGrid", IDM_SHOW_GRID, &GridState},       {"ShowGridBars", IDM_SHOW_GRIDBARS, &GridBarsOn},
                                   {"ShowToolBar", IDM_SHOW_TOOLBAR, &ToolBarOn},    {"ShowStatusBar", IDM_SHOW_STATUSBAR, &StatusBarOn},
                                   {"UseBackup", IDM_TIMED_BACKUP, &UseBackup},      {"CheckOnSave", IDM_CHECK_ON_SAVE, &CheckMap}};
    // The text is read as a number and compared with 1: " 1" and "1xyz" both read as 1 and switch
    // on, while "2", "-1" and "abc" switch off. A key that is present but holds no number is
    // therefore off, though a missing key is on.
    const struct {
        const char *text;
        int16_t on;
    } texts[] = {{"1", 1}, {"0", 0}, {"abc", 0}, {"2", 0}, {"-1", 0}, {" 1", 1}, {"1xyz", 1}, {"", 0}};
    for (const auto &t : texts) {
        SCOPED_TRACE(std::string("stored text '") + t.text + "'");
        Stored keys;
        // All six switches get the same text in one start, so eight starts cover the whole table.
        for (const SwitchCase &s : switches)
            keys[s.key] = t.text;
        if (started)
            ShellTest::TearDown();
        Start(keys);
        for (const SwitchCase &s : switches) {
            EXPECT_EQ(*s.global, t.on) << s.key;
            // The timed backup item carries no check mark even when the backup is on, so it is
            // expected unchecked for each text; its state is seen in UseBackup and the timer.
            EXPECT_EQ(Checked(s.item), t.on == 1 && s.item != IDM_TIMED_BACKUP) << s.key;
        }
        // A bar that is off must also give up its room: its size is 0, so that the map editing
        // window can use the space.
        EXPECT_EQ(GBXSize == 0, t.on == 0);
        EXPECT_EQ(TBarSize == 0, t.on == 0);
        EXPECT_EQ(SBSize == 0, t.on == 0);
        // The timer is started only when the backup is on.
        EXPECT_EQ(TestTimerTick(MainWnd, BACKUP_TIMER) != FALSE, t.on == 1);
    }
}

TEST_F(SettingsTest, SaveOnCloseIsOnOnlyForOne)
{
    // The missing key means off here, the reverse of the other switches. "11" is off because the
    // second digit is read as well and 11 is not 1; "+1" is on because a sign is part of the
    // number.
    const struct {
        const char *text;
        int16_t on;
    } cases[] = {{"1", 1}, {"0", 0}, {"abc", 0}, {"11", 0}, {"+1", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (started)
            ShellTest::TearDown();
        Start({{"SaveOnClose", c.text}});
        EXPECT_EQ(SaveOnExit, c.on);
        EXPECT_EQ(Checked(IDM_SAVE_ON_EXIT), c.on == 1);
    }
}

TEST_F(SettingsTest, ZoomIsTakenFromEightToSixtyFourAndNamedSizesRunTheirCommand)
{
    // 7 and 65 lie just outside the range and fall back to 32, while 8 and 64 are its ends and are
    // taken. Within it 8, 16, 24 and 32 tick their named item, and 40 and 64 tick the custom one.
    // "0016x" reads as 16: leading zeros count for nothing and the letter ends the number.
    const struct {
        const char *text;
        int16_t size;
        UINT ticked;
    } cases[] = {{"7", 32, IDM_ZOOM_LARGE},    {"65", 32, IDM_ZOOM_LARGE},   {"999", 32, IDM_ZOOM_LARGE},
                 {"abc", 32, IDM_ZOOM_LARGE},  {"-16", 32, IDM_ZOOM_LARGE},  {"64", 64, IDM_ZOOM_CUSTOM},
                 {"8", 8, IDM_ZOOM_TINY},      {"16", 16, IDM_ZOOM_SMALL},   {"24", 24, IDM_ZOOM_MEDIUM},
                 {"32", 32, IDM_ZOOM_LARGE},   {"40", 40, IDM_ZOOM_CUSTOM},  {"16000", 32, IDM_ZOOM_LARGE}, {"0016x", 16, IDM_ZOOM_SMALL}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("Zoom '") + c.text + "'");
        if (started)
            ShellTest::TearDown();
        Start({{"Zoom", c.text}});
        EXPECT_EQ(CELLSIZE_X, c.size);
        EXPECT_EQ(CELLSIZE_Y, c.size);
        // Goes through the five zoom items, so a mark left on a second one fails as surely as a
        // missing mark.
        for (UINT id : {IDM_ZOOM_TINY, IDM_ZOOM_SMALL, IDM_ZOOM_MEDIUM, IDM_ZOOM_LARGE, IDM_ZOOM_CUSTOM})
            EXPECT_EQ(Checked(id), id == c.ticked) << id;
    }
}

TEST_F(SettingsTest, BackupTimeIsTakenAsStoredAndMissingGivesTen)
{
    // No range is applied, unlike the zoom: 0 and -5 come through as they are. "12345" gives 1234
    // because just the first four characters of the text are read. A present key without a number
    // gives 0, not the default of 10.
    const struct {
        const char *text;
        int16_t minutes;
    } cases[] = {{"0", 0}, {"-5", -5}, {"abc", 0}, {"3", 3}, {"12345", 1234}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (started)
            ShellTest::TearDown();
        Start({{"BackupTime", c.text}});
        EXPECT_EQ(BackupInterval, c.minutes);
    }
}

TEST_F(SettingsTest, WindowPlacesAreKeptOnTheScreen)
{
    // The first two cases push both windows off opposite corners. The last two leave out PalX and
    // PalY, so there the palette is checked at the place start-up gives it by itself.
    const struct {
        Stored keys;
        const char *what;
    } cases[] = {
        {{{"WinX", "-30000"}, {"WinY", "-30000"}, {"WinWidth", "400"}, {"WinHeight", "300"}, {"PalX", "-30000"}, {"PalY", "-30000"}},
         "far left and above"},
        {{{"WinX", "9999"}, {"WinY", "9999"}, {"WinWidth", "400"}, {"WinHeight", "300"}, {"PalX", "9999"}, {"PalY", "9999"}},
         "far right and below"},
        {{{"WinX", "10"}, {"WinY", "10"}, {"WinWidth", "-5"}, {"WinHeight", "abc"}}, "no size"},
        {{{"WinX", "10"}, {"WinY", "10"}, {"WinWidth", "300"}, {"WinHeight", "9999"}}, "taller than the screen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (started)
            ShellTest::TearDown();
        Start(c.keys);
        RECT s = Screen();
        for (HWND wnd : {MainWnd, PalWnd}) {
            RECT r = Place(wnd);
            EXPECT_GE(r.left, s.left);
            EXPECT_GE(r.top, s.top);
            EXPECT_LE(r.right, s.right);
            EXPECT_LE(r.bottom, s.bottom);
            // A stored size of -5 or "abc" must not leave a window too small to take hold of; 100
            // pixels each way is the least the test accepts.
            EXPECT_GE(r.right - r.left, 100);
            EXPECT_GE(r.bottom - r.top, 100);
        }
        // None of the stored widths is that of the screen, so pulling a window back onto it must
        // not end in a maximized one.
        EXPECT_FALSE(IsZoomed(MainWnd));
    }
}

TEST_F(SettingsTest, AStoredPlaceIsTakenAndAFullWidthMaximizes)
{
    Start({{"WinX", "30"}, {"WinY", "40"}, {"WinWidth", "500"}, {"WinHeight", "350"}, {"PalX", "200"}, {"PalY", "50"}});
    RECT s = Screen(), main = Place(MainWnd), pal = Place(PalWnd);
    // The expected corner is 30 or the left edge of the screen, whichever is further right, since
    // a place outside the screen would be moved in. The same goes for the top.
    EXPECT_EQ(main.left, std::max<int>(30, s.left));
    EXPECT_EQ(main.top, std::max<int>(40, s.top));
    EXPECT_EQ(main.right - main.left, 500);
    EXPECT_EQ(main.bottom - main.top, 350);
    EXPECT_EQ(pal.left, 200);
    EXPECT_EQ(pal.top, 50);

    ShellTest::TearDown();
    char width[12];
    // The width has to be measured from the running desktop, since a window stored as wide as the
    // screen is the sign for maximized. The height of 300 shows that the width alone decides.
    snprintf(width, sizeof width, "%d", s.right - s.left);
    Start({{"WinX", "0"}, {"WinY", "0"}, {"WinWidth", width}, {"WinHeight", "300"}});
    EXPECT_TRUE(IsZoomed(MainWnd));

    // Three of the four keys are not enough.
    ShellTest::TearDown();
    // WinHeight is missing, so the place as a whole is dropped and the width of 500 must not show
    // up either.
    Start({{"WinX", "30"}, {"WinY", "40"}, {"WinWidth", "500"}});
    EXPECT_NE(Place(MainWnd).right - Place(MainWnd).left, 500);
}

TEST_F(SettingsTest, AnUnreadableOrDamagedStoreStartsWithTheDefaults)
{
    // A folder where the file should be.
    QDir().mkpath(base + "/config/VARNMapper/settings.ini");
    // ShellTest::SetUp is called directly because Start would move on to new folders and write a
    // proper file there. started is set by hand for the same reason, so that TearDown closes this
    // run.
    started = true;
    ShellTest::SetUp();
    EXPECT_EQ(CELLSIZE_X, 32);
    EXPECT_EQ(BackupInterval, 10);
    ShellTest::TearDown();

    // Binary noise for a value and a file cut in the middle of a section name.
    copies.push_back(std::make_unique<QTemporaryDir>());
    Point(copies.back()->path());
    QDir().mkpath(base + "/config/VARNMapper");
    QFile f(base + "/config/VARNMapper/settings.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Zoom stands complete before the damage and must still be read, which shows that the damage
    // does not cost the records ahead of it.
    f.write("[VARNMapper\\Zoom]\n@=16\n[VARNMapper\\BackupTime]\n@=");
    // The length is given because the bytes include a zero, at which a plain string would end: 5
    // bytes up to the line break and 16 for "[VARNMapper\Show" make 21. The section name stops
    // before its bracket, so ShowGrid stays at its default.
    f.write(QByteArray("\xff\xfe\0\x01\n[VARNMapper\\Show", 21));
    f.close();
    ShellTest::SetUp();
    TestProcessMessages();
    EXPECT_EQ(CELLSIZE_X, 16);
    EXPECT_EQ(BackupInterval, 0);   // present, and no number
    EXPECT_EQ(GridState, 1);
}

TEST_F(SettingsTest, SaveSettingsAndAnotherStartGiveTheSameEditor)
{
    Start();
    Command(IDM_SAVE_ON_EXIT);   // Save Settings on Exit on
    Command(IDM_SHOW_GRID);   // grid off
    Command(IDM_SHOW_TOOLBAR);   // tool bar off
    Command(IDM_CHECK_ON_SAVE);   // Find Errors on Save off
    Command(IDM_ZOOM_SMALL);
    // Set directly, as the commands do not cover them here. The timer of this run is not touched
    // by that, so the test for a stopped timer waits until after the restart.
    UseBackup = 0;
    BackupInterval = 7;
    MoveWindow(MainWnd, 20, 30, 520, 380, TRUE);
    MoveWindow(PalWnd, 250, 40, 300, 260, TRUE);
    // Moving a window can leave messages behind; they are handled before the places are measured,
    // so that the rectangles are those SaveSettings will store.
    TestProcessMessages();
    RECT main = Place(MainWnd), pal = Place(PalWnd);
    Command(IDM_SAVE_SETTINGS);
    // No box means the write succeeded, as a failed one is reported. The Key lines that follow
    // look at the stored texts, before the restart looks at what is made of them.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Key("SaveOnClose"), "1");
    EXPECT_EQ(Key("Zoom"), "16");
    EXPECT_EQ(Key("ShowGrid"), "0");
    EXPECT_EQ(Key("ShowGridBars"), "1");
    EXPECT_EQ(Key("BackupTime"), "7");

    Restart();
    EXPECT_EQ(SaveOnExit, 1);
    EXPECT_TRUE(Checked(IDM_SAVE_ON_EXIT));
    EXPECT_EQ(GridState, 0);
    EXPECT_FALSE(Checked(IDM_SHOW_GRID));
    EXPECT_EQ(ToolBarOn, 0);
    EXPECT_EQ(TBarSize, 0);
    // With the tool bar off its window is not created at all, so more than its height is checked.
    EXPECT_FALSE(IsWindow(TBWnd));
    EXPECT_EQ(GridBarsOn, 1);
    EXPECT_EQ(CheckMap, 0);
    EXPECT_FALSE(Checked(IDM_CHECK_ON_SAVE));
    EXPECT_EQ(CELLSIZE_X, 16);
    EXPECT_TRUE(Checked(IDM_ZOOM_SMALL));
    EXPECT_EQ(UseBackup, 0);
    EXPECT_FALSE(TestTimerTick(MainWnd, BACKUP_TIMER));
    EXPECT_EQ(BackupInterval, 7);
    RECT main2 = Place(MainWnd), pal2 = Place(PalWnd);
    EXPECT_EQ(main2.left, main.left);
    EXPECT_EQ(main2.top, main.top);
    EXPECT_EQ(main2.right, main.right);
    EXPECT_EQ(main2.bottom, main.bottom);
    EXPECT_EQ(pal2.left, pal.left);
    EXPECT_EQ(pal2.top, pal.top);
}

TEST_F(SettingsTest, ClosingWritesTheSettingsOnlyWithSaveOnExitOn)
{
    Start();
    // The grid goes off in memory while SaveOnExit is 0, so a close must leave no ShowGrid key at
    // all.
    Command(IDM_SHOW_GRID);
    SendMessage(MainWnd, WM_CLOSE, 0, 0);
    TestProcessMessages();
    EXPECT_EQ(Key("ShowGrid"), "<none>");
    // Nothing was saved, so the grid is on again after this start and the command below turns it
    // off once more, this time with SaveOnExit on.
    Restart();
    Command(IDM_SAVE_ON_EXIT);
    Command(IDM_SHOW_GRID);
    SendMessage(MainWnd, WM_CLOSE, 0, 0);
    TestProcessMessages();
    EXPECT_EQ(Key("ShowGrid"), "0");
    EXPECT_EQ(Key("SaveOnClose"), "1");
    // File, Exit ends without writing them.
    Restart();
    // The saved 0 was loaded, so this turns the grid on. If Exit wrote the settings, ShowGrid
    // would be "1"; that it is still "0" shows that it does not, even with SaveOnExit on.
    Command(IDM_SHOW_GRID);
    Command(IDM_EXIT);
    EXPECT_TRUE(TakeQuit());
    EXPECT_EQ(Key("ShowGrid"), "0");
}

TEST_F(SettingsTest, SettingsThatCannotBeWrittenAreReported)
{
    Start();
    // The store's folder is taken by a file, so nothing can be written under it.
    QDir(base + "/config/VARNMapper").removeRecursively();
    QFile blocker(base + "/config/VARNMapper");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_SAVE_SETTINGS);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "The settings could not be saved.");
}

TEST_F(SettingsTest, ALastMapThatCannotBeRecordedIsReportedOnce)
{
    Start();
    std::string path = MakeLevelFile("KEPT.LVX");
    // Opens the first map of the file as a person would. The answers are queued before the command
    // because the dialogs run inside it and return only when they are answered.
    auto open = [&] {
        TestQueueFileDialogAnswer(path);
        TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
            TestSelectListItem(dlg, MAP_LIST, 0);
            TestClickControl(dlg, IDOK);
        });
        Command(IDM_OPEN);
    };
    QDir(base + "/config/VARNMapper").removeRecursively();
    QFile blocker(base + "/config/VARNMapper");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // One answer is queued for two opens: the second failure must not bring up a box, and the
    // count of 1 below holds it to that.
    TestQueueMessageBoxAnswer(IDOK);
    open();
    open();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "The last map could not be recorded in the settings.");
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "Alpha");   // the menu offers it all the same
    EXPECT_STREQ(Map_Name, "Alpha");
}

TEST_F(SettingsTest, OpeningAMapRecordsItAndTheNextStartOffersIt)
{
    Start();
    std::string path = MakeLevelFile("LAST.LVX");
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        // Row 2 is the third map in the file, "Castle", the same number that is then stored as
        // LastMapNum.
        TestSelectListItem(dlg, MAP_LIST, 2);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_OPEN);
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "Castle");
    EXPECT_EQ(Key("LastMap"), "Castle");
    EXPECT_EQ(Key("LastMapNum"), "2");
    EXPECT_EQ(Key("LastFile"), path);
    HMENU popup = nullptr;
    // popup is the menu that holds the entry; it is kept to count its items again after the second
    // open.
    int at = PositionOf(GetMenu(MainWnd), IDM_LAST_MAP, &popup);
    ASSERT_GE(at, 0);
    EXPECT_EQ(GetMenuItemID(popup, at + 2), UINT(IDM_EXIT));   // then the separator, then "&Exit"
    int items = GetMenuItemCount(popup);

    // Another open replaces the entry instead of adding one.
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        TestSelectListItem(dlg, MAP_LIST, 1);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_OPEN);
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "Beta");
    // The same count as before means the old entry was replaced. A second one would also push
    // "&Exit" further from its place.
    EXPECT_EQ(GetMenuItemCount(popup), items);

    Restart();
    EXPECT_STREQ(LastFile, path.c_str());
    EXPECT_STREQ(LastMap, "Beta");
    EXPECT_EQ(LastMapNum, 1);
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "Beta");
    Command(IDM_LAST_MAP);
    // MakeLevelFile fills the background of "Beta" with 2, so this cell proves that the right map
    // was loaded and not just its name shown.
    EXPECT_EQ(BG(5, 5), 2);
    EXPECT_STREQ(Map_Name, "Beta");
    EXPECT_EQ(MapSaved, 1);
}

TEST_F(SettingsTest, ANonsenseLastMapNumberFailsToLoadWithAMessage)
{
    std::string path = MakeLevelFile("ODD.LVX");
    Start({{"LastFile", path}, {"LastMap", "X"}, {"LastMapNum", "12"}});
    EXPECT_EQ(LastMapNum, 12);
    ShellTest::TearDown();
    // The number is kept as it was stored, negative or not, and start-up does not complain; the
    // error comes when the entry is chosen.
    Start({{"LastFile", path}, {"LastMap", "X"}, {"LastMapNum", "-300"}});
    EXPECT_EQ(LastMapNum, -300);
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_LAST_MAP);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), "Error loading map!");
    // DefaultState leaves MapEmpty at 1, and a failed load must not mark the planes as holding a
    // map.
    EXPECT_EQ(MapEmpty, 1);
}

TEST_F(SettingsTest, AssociateAsksUntilAnsweredYesAndThenWritesTheDesktopsFiles)
{
    Start();
    // After No, nothing may be written, so the next call has the same reason to ask again.
    TestQueueMessageBoxAnswer(IDNO);
    Associate();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Would you like Tessellor to load when activating a VARN level icon?");
    EXPECT_EQ(TestMessageBoxLog()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_FALSE(QFile::exists(base + "/data/applications/varnmapper.desktop"));

    TestQueueMessageBoxAnswer(IDYES);
    Associate();
    EXPECT_EQ(Boxes().size(), 2u);
    QFile desktop(base + "/data/applications/varnmapper.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    char program[1024] = "";
    GetModuleFileName(hInst, program, sizeof program);
    // The entry must name the running program by its full path, in quotes in case the path has
    // blanks. %f is where the desktop puts the chosen file.
    EXPECT_TRUE(desktop.readAll().contains(("Exec=\"" + std::string(program) + "\" %f").c_str()));
    QFile package(base + "/data/mime/packages/varnmapper-level.xml");
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    QByteArray xml = package.readAll();
    for (const char *part : {"*.lvx", "*.cbx", "*.qgn", "value=\"LVX\"", "value=\"CBX\""})
        EXPECT_TRUE(xml.contains(part)) << part;

    Associate();   // set up: no question
    EXPECT_EQ(Boxes().size(), 2u);

    // Another program taking .LVX over brings the question back.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".LVX", REG_SZ, "Other", 5), ERROR_SUCCESS);
    TestQueueMessageBoxAnswer(IDNO);
    Associate();
    EXPECT_EQ(Boxes().size(), 3u);
}

TEST_F(SettingsTest, AssociateAsksNothingWhereTheInstalledPackagesDesktopEntryIs)
{
    Start();
    // Point set XDG_DATA_DIRS to this folder, so an entry here is found as one installed for the
    // whole system, apart from the user's own under data.
    QDir().mkpath(base + "/system/applications");
    QFile entry(base + "/system/applications/" VARN_APP_ID ".desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Tessellor\nExec=VARNMD %f\n");
    entry.close();
    Associate();
    EXPECT_TRUE(Boxes().empty());
    // Nothing may be written to the user's folder either, where a second entry would stand beside
    // the installed one.
    EXPECT_FALSE(QFile::exists(base + "/data/applications/varnmapper.desktop"));
    EXPECT_FALSE(QFile::exists(base + "/data/mime/packages/varnmapper-level.xml"));
}

TEST(NumberFromText, ReadsTheLeadingNumberAsTypedOrStored)
{
    // Blanks before the number are skipped, but one after the sign ends it, so "- 3" gives 0.
    // 70000 does not fit 16 bits and keeps its low part: 70000 - 65536 = 4464.
    const struct {
        const char *text;
        int16_t value;
    } cases[] = {{"", 0}, {"abc", 0}, {"12", 12}, {"  7x", 7}, {"-5", -5}, {"+3", 3}, {"- 3", 0}, {"70000", 4464}};
    for (const auto &c : cases)
        EXPECT_EQ(NumberFromText(c.text, 16), c.value) << c.text;
    EXPECT_EQ(NumberFromText("12345", 4), 1234);   // only as far as the field or key allows
}

// The question offers "Don't ask again" beside Yes and No; ticked, it is kept in the settings and
// the question stays away at the next starts, whatever was answered.
TEST_F(SettingsTest, DontAskAgainIsKeptAndTheQuestionStaysAway)
{
    const struct {
        int answer;
        bool associated;
    } answers[] = {{IDNO, false}, {IDYES, true}};
    for (const auto &a : answers) {
        SCOPED_TRACE(a.answer);
        Start();
        // The second argument ticks the check box along with the answer.
        TestQueueMessageBoxAnswer(a.answer, true);
        Associate();
        ASSERT_EQ(TestMessageBoxLog().size(), 1u);
        EXPECT_EQ(TestMessageBoxLog()[0].check, "&Don't ask again");
        EXPECT_EQ(TestMessageBoxLog()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(Key("AskAssociate"), "0");
        // The tick silences the question but does not change the answer: No still writes nothing
        // and Yes still writes the files.
        EXPECT_EQ(QFile::exists(base + "/data/applications/varnmapper.desktop"), a.associated);
        Restart();
        TestClearMessageBoxLog();
        // Gives .LVX to another program, which would otherwise bring the question back even after
        // Yes. So it is the stored AskAssociate that keeps it away.
        EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".LVX", REG_SZ, "Other", 5), ERROR_SUCCESS);
        Associate();
        EXPECT_TRUE(Boxes().empty()) << "asked again";
        ShellTest::TearDown();
        // The run has just been ended, so TearDown must not end it a second time should the test
        // stop before the next Start.
        started = false;
    }
    // Not ticked, No asks again at the next start.
    Start();
    TestQueueMessageBoxAnswer(IDNO, false);
    Associate();
    Restart();
    TestClearMessageBoxLog();
    TestQueueMessageBoxAnswer(IDNO);
    Associate();
    // The log was emptied at the restart, so the one box is the question asked again by the new
    // run.
    EXPECT_EQ(Boxes().size(), 1u);
}
