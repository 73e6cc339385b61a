// The timed backup: the timer's ticks against the interval, the switch and an empty map; the backup
// file and what is put back afterwards; a failed backup; the Timed Backup dialog.
#include "shell_fixture.h"
#include "display/view.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "shell/backup.h"
#include "resources/menu.h"
#include "shell/globals.h"
#include "shell/winmain.h"
#include "resources/dialogs/Backup_Dlg.h"
#include "resources/dialogs/MapList_Dlg.h"

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class BackupTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        backup = BackupFilePath();
        unlink(backup.c_str());
    }
    void TearDown() override
    {
        Unblock();
        ShellTest::TearDown();
    }
    // Opens slot 1 ("Beta", background 2 everywhere) of a fresh level file and draws tile 5 at (3, 4).
    void OpenAndEdit()
    {
        level = MakeLevelFile("EDIT.LVX");
        TestQueueFileDialogAnswer(level);
        TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
            TestSelectListItem(dlg, MAP_LIST, 1);
            TestClickControl(dlg, IDOK);
        });
        Command(IDM_OPEN);
        ASSERT_EQ(MapEmpty, 0);
        CurSet = 1;
        CurTile = 5;
        Click(VK_LBUTTON, 3, 4);
        ASSERT_EQ(BG(3, 4), 5);
        ASSERT_EQ(DocModified, 1);
    }
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; i++)
            ASSERT_TRUE(TestTimerTick(MainWnd, BACKUP_TIMER));
        TestProcessMessages();
    }
    std::string Title() const
    {
        char title[200] = "";
        GetWindowText(MainWnd, title, sizeof title);
        return title;
    }
    bool BackupExists() const { return FileExists(backup.c_str()) != 0; }
    // Background of a cell as slot 0 of the backup holds it (read into the planes, which are put back).
    uint16_t BackupBG(int column, int row)
    {
        Plane bg = EditorPlane(0), fg = EditorPlane(1), info = EditorPlane(2);
        EXPECT_EQ(LoadMapData(backup.c_str(), 0), 0);
        uint16_t v = BG(column, row);
        SetEditorPlanes(bg, fg, info);
        return v;
    }
    // Writes fail while the file-size limit is low (the signal is ignored, as the programs do).
    void Block()
    {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &unlimited);
        struct rlimit small = {4096, unlimited.rlim_max};
        blocked = setrlimit(RLIMIT_FSIZE, &small) == 0;
        ASSERT_TRUE(blocked);
    }
    void Unblock()
    {
        if (blocked)
            setrlimit(RLIMIT_FSIZE, &unlimited);
        blocked = false;
    }
    struct rlimit unlimited {};
    bool blocked = false;

    std::string backup, level;
};

} // namespace

TEST_F(BackupTest, TheIntervalsTickWritesTheMapIntoSlotZeroAndPutsEverythingBack)
{
    OpenAndEdit();
    BackupInterval = 1;
    RangeSelect = 0;
    Tick();
    ASSERT_TRUE(BackupExists());
    Bytes file = ReadFileBytes(backup);
    EXPECT_EQ(HeaderName(file, 0), "Backup Map");
    EXPECT_EQ(HeaderField(file, 0, 0), 1u);
    EXPECT_EQ(BackupBG(3, 4), 5);
    EXPECT_EQ(BackupBG(9, 9), 2);

    EXPECT_STREQ(Map_File, level.c_str());
    EXPECT_STREQ(Map_Name, "Beta");
    EXPECT_EQ(Map_Num, 1);
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(MapSaved, 1);
    EXPECT_EQ(AutoSaving, 0);
    EXPECT_EQ(MinutesPassed, 0);
    EXPECT_EQ(Title(), "Tessellor - " + level + "*");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(TestDialogLog().size(), 1u);   // only the open's map list
    // The user's own file still holds the map as it was opened.
    Plane bg = EditorPlane(0);
    EXPECT_EQ(LoadMapData(level.c_str(), 1), 0);
    EXPECT_EQ(BG(3, 4), 2);
    SetEditorPlanes(bg, EditorPlane(1), EditorPlane(2));

    // Closing still asks about the unsaved changes.
    TestQueueMessageBoxAnswer(IDCANCEL);
    SendMessage(MainWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Save map before exiting?");
}

std::string PaneText(HWND pane)
{
    char text[200] = "";
    GetWindowText(pane, text, sizeof text);
    return text;
}

// The backup happens behind the user's back: the status bar keeps the map's name and the cell
// under the pointer, and the selection, paste mode, tool and view stay as they were.
TEST_F(BackupTest, ABackupLeavesWhatTheUserIsDoingAlone)
{
    OpenAndEdit();
    BackupInterval = 1;
    STARTCELL_X = 2;
    STARTCELL_Y = 1;
    InvalidateRect(EdWnd, nullptr, TRUE);
    Command(IDM_EDIT);
    Drag(VK_LBUTTON, 3, 2, 6, 4);
    ASSERT_EQ(RangeSelect, 1);
    const RECT selected = RangeCells;
    TestMouseMove(EdWnd, CellX(7), CellY(8));
    TestProcessMessages();
    ASSERT_EQ(PaneText(XWnd), "X=7");
    Tick();
    ASSERT_TRUE(BackupExists());
    EXPECT_EQ(PaneText(FileWnd), "Beta");
    EXPECT_EQ(PaneText(XWnd), "X=7");
    EXPECT_EQ(PaneText(YWnd), "Y=8");
    EXPECT_EQ(PaneText(ModeWnd), "Edit Cells");
    EXPECT_EQ(RangeSelect, 1);
    EXPECT_TRUE(EqualRect(&RangeCells, &selected));
    EXPECT_EQ(EDIT_MODE, TOOL_EDIT);
    EXPECT_EQ(STARTCELL_X, 2);
    EXPECT_EQ(STARTCELL_Y, 1);
    // The next move is taken as ever.
    TestMouseMove(EdWnd, CellX(9), CellY(8));
    TestProcessMessages();
    EXPECT_EQ(PaneText(XWnd), "X=9");

    Command(IDM_COPY);
    Command(IDM_PASTE);
    ASSERT_EQ(EDIT_MODE, TOOL_PASTE);
    Tick();
    EXPECT_EQ(EDIT_MODE, TOOL_PASTE);
    EXPECT_EQ(PaneText(FileWnd), "Beta");
}

TEST_F(BackupTest, NothingIsWrittenBeforeTheIntervalWhileOffOrForANewMap)
{
    OpenAndEdit();
    BackupInterval = 3;
    Tick(2);
    EXPECT_FALSE(BackupExists());
    EXPECT_EQ(MinutesPassed, 2);
    Tick();
    EXPECT_TRUE(BackupExists());
    EXPECT_EQ(MinutesPassed, 0);

    unlink(backup.c_str());
    UseBackup = 0;
    Tick(5);
    EXPECT_FALSE(BackupExists());
    EXPECT_EQ(MinutesPassed, 5);
    // Turned on again, the first tick past the interval writes at once.
    UseBackup = 1;
    Tick();
    EXPECT_TRUE(BackupExists());

    unlink(backup.c_str());
    TestQueueMessageBoxAnswer(IDNO);   // "Save changes to the current map?"
    Command(IDM_NEW);
    ASSERT_EQ(MapEmpty, 1);
    Click(VK_LBUTTON, 2, 2);
    ASSERT_EQ(DocModified, 1);
    BackupInterval = 1;
    Tick(3);
    EXPECT_FALSE(BackupExists());
}

TEST_F(BackupTest, AMapWithoutFileIsBackedUpWithoutAnyDialog)
{
    // As a recovered backup or a random level comes in: no file, no slot of its own.
    MapEmpty = 0;
    DocModified = 1;
    MapSaved = 0;
    strcpy(Map_File, "[No File]");
    strcpy(Map_Name, "[No Map]");
    Put(7, 7, 9);
    BackupInterval = 1;
    CheckMap = 1;   // the map has errors, yet no question comes
    const size_t fileDialogs = TestFileDialogLog().size();
    Tick();
    EXPECT_TRUE(BackupExists());
    EXPECT_EQ(BackupBG(7, 7), 9);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(TestDialogLog().empty());
    EXPECT_EQ(TestFileDialogLog().size(), fileDialogs);
    EXPECT_STREQ(Map_File, "[No File]");
    EXPECT_STREQ(Map_Name, "[No Map]");
    EXPECT_EQ(MapSaved, 0);
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(Title(), "Tessellor - [No File]*");
    // The last-map record is the user's, not the backup's.
    EXPECT_EQ(LastMap[0], 0);
}

TEST_F(BackupTest, AFailedBackupKeepsThePreviousOneAndIsReportedOnce)
{
    OpenAndEdit();
    BackupInterval = 1;
    Tick();
    ASSERT_EQ(BackupBG(3, 4), 5);
    Bytes before = ReadFileBytes(backup);

    CurTile = 6;
    Click(VK_LBUTTON, 3, 4);
    Block();
    TestQueueMessageBoxAnswer(IDOK);
    Tick();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "The timed backup could not be written to " + backup + ": " + std::strerror(EFBIG) + ".");
    EXPECT_EQ(TestMessageBoxLog()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(ReadFileBytes(backup), before);
    EXPECT_EQ(DocModified, 1);
    EXPECT_STREQ(Map_File, level.c_str());
    EXPECT_EQ(MinutesPassed, 0);
    Tick(3);
    EXPECT_EQ(Boxes().size(), 1u);   // once, not every minute

    // Once a backup succeeds, a later failure is reported again.
    Unblock();
    Tick();
    EXPECT_EQ(BackupBG(3, 4), 6);
    Block();
    TestQueueMessageBoxAnswer(IDOK);
    Tick();
    Unblock();
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(BackupTest, ABackupFolderRemovedDuringTheRunIsMadeAgain)
{
    OpenAndEdit();
    std::string folder = backup.substr(0, backup.rfind('/'));
    ASSERT_EQ(std::system(("rm -r '" + folder + "'").c_str()), 0);
    BackupInterval = 1;
    Tick();
    EXPECT_TRUE(BackupExists());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(BackupTest, ATickInsideADialogBacksUpAndLeavesTheDialogsResultAlone)
{
    OpenAndEdit();
    BackupInterval = 1;
    TestQueueDialogDriver("Backup_Dlg", [&](HWND dlg) {
        GResult = 42;
        TestTimerTick(MainWnd, BACKUP_TIMER);
        EXPECT_EQ(GResult, 42);
        EXPECT_TRUE(IsWindow(dlg));
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_TIMED_BACKUP);
    EXPECT_TRUE(BackupExists());
    EXPECT_EQ(BackupInterval, 1);
}

TEST_F(BackupTest, TheDialogReadsThreeCharactersAndRefusesLessThanOneMinute)
{
    const struct {
        const char *typed;
        int16_t interval;   // 0: refused
    } cases[] = {{"1000", 100}, {"5", 5}, {" 7", 7}, {"0", 0}, {"abc", 0}, {"-3", 0}, {"", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        BackupInterval = 10;
        UseBackup = 1;
        TestClearMessageBoxLog();
        std::string shown;
        int16_t between = 0;
        TestQueueDialogDriver("Backup_Dlg", [&](HWND dlg) {
            char text[16] = "";
            GetDlgItemText(dlg, BACKUP_MINUTES_EDIT, text, sizeof text);
            shown = text;
            TestTypeText(dlg, BACKUP_MINUTES_EDIT, c.typed);
            TestClickControl(dlg, BACKUP_ON_BOX);   // off
            if (c.interval == 0)
                TestQueueMessageBoxAnswer(IDOK);
            TestClickControl(dlg, IDOK);
            if (c.interval != 0)
                return;
            // Refused: the dialog is still there and takes a corrected number.
            between = BackupInterval;
            TestTypeText(dlg, BACKUP_MINUTES_EDIT, "4");
            TestClickControl(dlg, IDOK);
        });
        Command(IDM_TIMED_BACKUP);
        EXPECT_EQ(shown, "10");
        EXPECT_EQ(UseBackup, 0);
        if (c.interval == 0) {
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0], "Backup time must not be lower than 1 minute.");
            EXPECT_EQ(TestMessageBoxLog()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
            EXPECT_EQ(between, 10);
            EXPECT_EQ(BackupInterval, 4);
        } else {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(BackupInterval, c.interval);
        }
    }
}

TEST_F(BackupTest, TheDialogOffersTenForANonsenseIntervalAndCancelChangesNothing)
{
    BackupInterval = -5;
    UseBackup = 0;
    std::string shown;
    bool ticked = true;
    TestQueueDialogDriver("Backup_Dlg", [&](HWND dlg) {
        char text[16] = "";
        GetDlgItemText(dlg, BACKUP_MINUTES_EDIT, text, sizeof text);
        shown = text;
        ticked = IsDlgButtonChecked(dlg, BACKUP_ON_BOX) == BST_CHECKED;
        TestTypeText(dlg, BACKUP_MINUTES_EDIT, "25");
        TestClickControl(dlg, BACKUP_ON_BOX);
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_TIMED_BACKUP);
    EXPECT_EQ(shown, "10");
    EXPECT_FALSE(ticked);
    EXPECT_EQ(BackupInterval, -5);
    EXPECT_EQ(UseBackup, 0);
    // Turning the backup off in the dialog leaves the timer running; it only counts.
    TestQueueDialogDriver("Backup_Dlg", [](HWND dlg) {
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_TIMED_BACKUP);
    EXPECT_TRUE(TestTimerTick(MainWnd, BACKUP_TIMER));
}

TEST_F(BackupTest, ANormalEndDeletesTheBackupFile)
{
    OpenAndEdit();
    BackupInterval = 1;
    Tick();
    ASSERT_TRUE(BackupExists());
    Cleanup();
    EXPECT_FALSE(BackupExists());
}

// A dialog's message goes beside the dialog, not over it: the field it speaks of stays in view.
// A box of the main window stays over it.
TEST_F(BackupTest, ADialogsMessageLeavesItsFieldsInView)
{
    RECT dialog{}, field{};
    TestQueueDialogDriver("Backup_Dlg", [&](HWND dlg) {
        GetWindowRect(dlg, &dialog);
        GetWindowRect(GetDlgItem(dlg, BACKUP_MINUTES_EDIT), &field);
        TestTypeText(dlg, BACKUP_MINUTES_EDIT, "0");
        TestQueueMessageBoxAnswer(IDOK);
        TestClickControl(dlg, IDOK);
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_TIMED_BACKUP);
    ASSERT_EQ(Boxes(), std::vector<std::string>{"Backup time must not be lower than 1 minute."});
    const RECT place = TestMessageBoxLog()[0].place;
    ASSERT_FALSE(IsRectEmpty(&place)) << "the box was left over the dialog";
    RECT overlap{}, screen{};
    EXPECT_FALSE(IntersectRect(&overlap, &place, &dialog));
    EXPECT_FALSE(IntersectRect(&overlap, &place, &field));
    GetWindowRect(GetDesktopWindow(), &screen);
    EXPECT_TRUE(IntersectRect(&overlap, &place, &screen) && EqualRect(&overlap, &place)) << "off the screen";

    TestClearMessageBoxLog();
    TestQueueMessageBoxAnswer(IDCANCEL);
    DocModified = 1;
    SendMessage(MainWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(TestMessageBoxLog().size(), 1u);
    EXPECT_TRUE(IsRectEmpty(&TestMessageBoxLog()[0].place));
}
