// The file commands with their questions and answers, the map list and map name dialogs, and the
// last-map item of the File menu.
#include "shell_fixture.h"
#include "analysis/errors.h"
#include "display/view.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"
#include "resources/dialogs/ErrorList_Dlg.h"
#include "resources/dialogs/MapList_Dlg.h"
#include "resources/dialogs/MapName_Dlg.h"
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>

// Drives the File menu against a level file on disk and checks the editor's globals, its message
// boxes and what the file then holds. A test first queues the answers for the file dialog, the
// message boxes and the named dialogs, then sends the command, which runs through them before it
// returns. The checks rely on the level file holding Alpha, Beta and Castle in slots 0, 1 and 2,
// with background values 1, 2 and 3. Reading a slot back goes through the live planes, so the
// background is put back after each such read.
class FileTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // With this on, saving a map with errors raises a question, and Beta has errors; a test
        // about that question turns it on itself.
        CheckMap = 0;
        path = MakeLevelFile("LEVELS.LVX");
    }
    // Opens slot of path through the File menu.
    void Open(int slot)
    {
        // A modified map raises its save question ahead of these dialogs, so a test that expects
        // the question queues its answer before calling Open.
        TestQueueFileDialogAnswer(path);
        TestQueueDialogDriver("MapList_Dlg", [slot](HWND dlg) {
            TestSelectListItem(dlg, MAP_LIST, slot);
            TestClickControl(dlg, IDOK);
        });
        Command(IDM_OPEN);
    }
    std::string MenuText(UINT id)
    {
        char text[64] = "";
        GetMenuString(GetMenu(MainWnd), id, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
    // The map stored in a slot, read back into the planes.
    uint16_t StoredBG(const std::string &file, int slot, int column, int row)
    {
        // The load writes over the live planes, so the 128 x 128 background cells are copied aside
        // and put back. Without this, a check between two saves would make the second save write
        // the stored map instead of the edited one. Only the background is kept, so check the
        // other planes before calling this.
        std::vector<uint16_t> keep(hBGPlane, hBGPlane + 16384);
        LoadMapData(file.c_str(), static_cast<int16_t>(slot));
        uint16_t v = BG(column, row);
        std::copy(keep.begin(), keep.end(), hBGPlane);
        return v;
    }
    std::string path;
};

TEST_F(FileTest, OpenLoadsTheChosenSlotAndRecordsItAsTheLastMap)
{
    // An unmodified map is opened without a save question. The two values below start away from 0
    // so that their reset by the load can be seen.
    DocModified = 0;
    STARTCELL_X = 7;
    MinutesPassed = 4;
    Open(2);
    EXPECT_EQ(GResult, 0);
    EXPECT_STREQ(Map_File, path.c_str());
    EXPECT_STREQ(Map_Name, "Castle");
    EXPECT_EQ(Map_Num, 2);
    EXPECT_EQ(BG(9, 9), 3);
    EXPECT_EQ(MapEmpty, 0);
    EXPECT_EQ(MapSaved, 1);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(STARTCELL_X, 0);
    EXPECT_EQ(MinutesPassed, 0);
    EXPECT_EQ(IgnoreNextMove, 1);
    EXPECT_STREQ(LastFile, path.c_str());
    EXPECT_STREQ(LastMap, "Castle");
    EXPECT_EQ(LastMapNum, 2);
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "Castle");
    // Stops the test here, because taking the last record of an empty log is undefined.
    ASSERT_FALSE(TestFileDialogLog().empty());
    const FileDialogRecord &fd = TestFileDialogLog().back();
    EXPECT_FALSE(fd.save);
    EXPECT_EQ(fd.defExt, "LVX");
    char title[128] = "";
    GetWindowText(MainWnd, title, sizeof title);
    EXPECT_EQ(std::string(title), "Tessellor - " + path);
}

TEST_F(FileTest, OpeningTwiceReplacesTheLastMapItem)
{
    Open(0);
    Open(1);
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "Beta");
    HMENU file = GetSubMenu(GetMenu(MainWnd), 0);
    // MenuText looks an item up by its identifier and would not reveal a second one, so the whole
    // File menu is counted.
    int items = 0;
    for (int i = 0; i < GetMenuItemCount(file); i++)
        items += GetMenuItemID(file, i) == 200;
    EXPECT_EQ(items, 1);
}

TEST_F(FileTest, CancelledFileDialogChangesNothing)
{
    // The 9 marks the map in memory: had anything been loaded, this cell would hold 1, 2 or 3.
    Put(1, 1, 9);
    TestQueueFileDialogCancel();
    Command(IDM_OPEN);
    EXPECT_EQ(GResult, 1);
    EXPECT_STREQ(Map_File, "[No File]");
    EXPECT_EQ(BG(1, 1), 9);
    EXPECT_EQ(MapSaved, 0);
    EXPECT_TRUE(LastMap[0] == 0);
}

TEST_F(FileTest, CancelInTheMapListKeepsTheMap)
{
    Put(1, 1, 9);
    TestQueueFileDialogAnswer(path);
    // The file has been chosen by now, so this cancels at the second step; Map_File must still not
    // name the chosen file.
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) { TestClickControl(dlg, IDCANCEL); });
    Command(IDM_OPEN);
    EXPECT_EQ(GResult, 1);
    EXPECT_EQ(BG(1, 1), 9);
    EXPECT_STREQ(Map_File, "[No File]");
}

TEST_F(FileTest, DoubleClickOnALineOpensIt)
{
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) { TestDoubleClickListItem(dlg, MAP_LIST, 1); });
    Command(IDM_OPEN);
    EXPECT_STREQ(Map_Name, "Beta");
    EXPECT_EQ(BG(0, 0), 2);
}

TEST_F(FileTest, TheListSelectsTheCurrentMapByNameIgnoringCase)
{
    const struct {
        const char *name;
        int line;
    } cases[] = {{"castle", 2}, {"[New Map]", 0}, {"Empty Map 9", 0}, {"Nowhere", 0}, {"Be", 1}};
    for (auto c : cases) {
        strcpy(Map_Name, c.name);
        // Neither a line nor LB_ERR, which is -1, so a driver that did not run cannot pass for a
        // selection.
        int selected = -5;
        TestQueueFileDialogAnswer(path);
        TestQueueDialogDriver("MapList_Dlg", [&](HWND dlg) {
            selected = static_cast<int>(SendDlgItemMessage(dlg, MAP_LIST, LB_GETCURSEL, 0, 0));
            TestClickControl(dlg, IDCANCEL);
        });
        Command(IDM_OPEN);
        EXPECT_EQ(selected, c.line) << c.name;
    }
}

TEST_F(FileTest, MissingFileIsCreatedOnYesAndRefusedOnNo)
{
    std::string fresh = scratch.file("NEW.LVX");
    std::vector<std::string> lines;
    TestQueueFileDialogAnswer(fresh);
    TestQueueMessageBoxAnswer(IDYES);
    TestQueueDialogDriver("MapList_Dlg", [&](HWND dlg) {
        int n = static_cast<int>(SendDlgItemMessage(dlg, MAP_LIST, LB_GETCOUNT, 0, 0));
        // With 100 lines, i takes the values 0 and 99, so just the first and the last line are
        // read; a shorter list would give one text instead of two.
        for (int i = 0; i < n; i += 99) {
            char text[32] = "";
            SendDlgItemMessage(dlg, MAP_LIST, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_OPEN);
    EXPECT_EQ(Boxes().at(0), "File does not exist.  Create it?");
    EXPECT_TRUE(FileExists(fresh.c_str()));
    EXPECT_EQ(lines, (std::vector<std::string>{"Empty Map 0", "Empty Map 99"}));

    // The second half compares the whole list of boxes, so those of the first half must go.
    TestClearMessageBoxLog();
    std::string other = scratch.file("OTHER.LVX");
    TestQueueFileDialogAnswer(other);
    TestQueueMessageBoxAnswer(IDNO);
    // Refusing to create the file leads to a second box, which needs its own answer.
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_OPEN);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"File does not exist.  Create it?", "Incorrect Map Version!"}));
    EXPECT_EQ(GResult, 1);
    EXPECT_FALSE(FileExists(other.c_str()));
}

TEST_F(FileTest, OtherMapListsTheCurrentFileWithoutAFileDialog)
{
    Open(0);
    // Open has already logged a file dialog of its own, so the count is compared from here.
    size_t dialogs = TestFileDialogLog().size();
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        TestSelectListItem(dlg, MAP_LIST, 1);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_OTHER_MAP);
    EXPECT_EQ(TestFileDialogLog().size(), dialogs);
    EXPECT_STREQ(Map_Name, "Beta");
    EXPECT_EQ(OtherMap, 0);
}

TEST_F(FileTest, OtherMapWithoutAFileAsksForOne)
{
    size_t dialogs = TestFileDialogLog().size();
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) { TestClickControl(dlg, IDOK); });
    Command(IDM_OTHER_MAP);
    EXPECT_EQ(TestFileDialogLog().size(), dialogs + 1);
    EXPECT_STREQ(Map_Name, "Alpha");
}

TEST_F(FileTest, DeleteEmptiesTheSlotAndLeavesTheMapInMemory)
{
    // The slot deleted below is the one this map came from, which shows that deleting touches the
    // file and not the planes.
    Open(1);
    std::string after;
    int selected = -1;
    TestQueueMessageBoxAnswer(IDYES);
    TestQueueDialogDriver("MapList_Dlg", [&](HWND dlg) {
        TestSelectListItem(dlg, MAP_LIST, 1);
        TestClickControl(dlg, DELETE_BUTTON);
        char text[32] = "";
        SendDlgItemMessage(dlg, MAP_LIST, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
        after = text;
        selected = static_cast<int>(SendDlgItemMessage(dlg, MAP_LIST, LB_GETCURSEL, 0, 0));
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_OTHER_MAP);
    EXPECT_EQ(Boxes().back(), "Are you sure you want to delete the selected map?");
    EXPECT_EQ(after, "Empty Map 1");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(MapExists(path.c_str(), 1), 0);
    EXPECT_EQ(Map_Num, 1);
    EXPECT_EQ(BG(0, 0), 2);
}

TEST_F(FileTest, SaveWritesTheOpenMapBackIntoItsSlot)
{
    Open(1);
    // Differs from Beta's 2 and Alpha's 1, so the value at the clicked cell tells which map was
    // written where.
    CurTile = 9;
    Click(VK_LBUTTON, 4, 4);
    ASSERT_EQ(DocModified, 1);
    Command(IDM_SAVE);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(StoredBG(path, 1, 4, 4), 9);
    EXPECT_EQ(StoredBG(path, 0, 4, 4), 1);
    // The one entry comes from Open; a second would mean that Save had asked for a slot.
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"MapList_Dlg"}) << "no map list for a map that has its slot";
}

TEST_F(FileTest, SaveOfAMapWithErrorsAsksAndNoOpensTheErrorListInstead)
{
    Open(1);
    CheckMap = 1;
    // Without errors Save would ask nothing, and the answer queued below would be left for a later
    // box.
    ASSERT_NE(LocateErrors(nullptr), 0) << "the fixture map must have errors";
    CurTile = 9;
    Click(VK_LBUTTON, 4, 4);
    TestQueueMessageBoxAnswer(IDNO);
    std::vector<std::string> lines;
    TestQueueDialogDriver("ErrorList_Dlg", [&lines](HWND dlg) {
        int n = static_cast<int>(SendDlgItemMessage(dlg, ERROR_LIST_BOX, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; i++) {
            char text[96] = "";
            SendDlgItemMessage(dlg, ERROR_LIST_BOX, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
        TestClickControl(dlg, CLOSE_BUTTON);
    });
    // Drops the map list logged by Open, so that the log compared below holds just what Save
    // opened.
    TestClearDialogLog();
    Command(IDM_SAVE);
    EXPECT_EQ(Boxes().back(), "The current map contains errors and/or warnings.  Do you want to save anyway?");
    ASSERT_EQ(TestDialogLog(), std::vector<std::string>{"ErrorList_Dlg"}) << "No opens the Error List";
    EXPECT_EQ(static_cast<int>(lines.size()), LocateErrors(nullptr));
    EXPECT_EQ(DocModified, 1);
    // The file still has Beta's own 2 after No. StoredBG puts the edited background back, which is
    // why the second Save can write the 9.
    EXPECT_EQ(StoredBG(path, 1, 4, 4), 2);
    TestQueueMessageBoxAnswer(IDYES);
    Command(IDM_SAVE);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(StoredBG(path, 1, 4, 4), 9);
}

TEST_F(FileTest, SaveOfANewMapWhoseListIsCancelledKeepsTheLastMapRecord)
{
    Put(1, 1, 9);
    DocModified = 1;
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) { TestClickControl(dlg, IDCANCEL); });
    Command(IDM_SAVE);
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(MapSaved, 0);
    EXPECT_TRUE(LastMap[0] == 0);
    // GetMenuState returns -1 for an item that does not exist: the cancelled save must not have
    // added one.
    EXPECT_EQ(GetMenuState(GetMenu(MainWnd), IDM_LAST_MAP, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(FileTest, SaveAsAsksBeforeReplacingAMap)
{
    Put(1, 1, 9);
    // A map that already has a name is saved without the name dialog, so no driver is queued for
    // it.
    strcpy(Map_Name, "Mine");
    TestQueueFileDialogAnswer(path);
    TestQueueMessageBoxAnswer(IDNO);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        TestSelectListItem(dlg, MAP_LIST, 2);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_SAVE_AS);
    EXPECT_EQ(Boxes().back(), "There is already a map at this location. Replace it?");
    EXPECT_EQ(GResult, 1);
    // Castle's own 3 is still in the slot, while the map in memory keeps its 9 for the second try.
    EXPECT_EQ(StoredBG(path, 2, 1, 1), 3);
    EXPECT_EQ(MapSaved, 0);

    TestClearMessageBoxLog();
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        // Slot 5 holds no map, so no answer is queued for the question about replacing.
        TestSelectListItem(dlg, MAP_LIST, 5);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_SAVE_AS);
    EXPECT_TRUE(Boxes().empty()) << "an empty slot is not asked about";
    EXPECT_EQ(StoredBG(path, 5, 1, 1), 9);
    EXPECT_EQ(Map_Num, 5);
    EXPECT_STREQ(Map_File, path.c_str());
    EXPECT_EQ(MapSaved, 1);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(LastMapNum, 5);
    EXPECT_EQ(MenuText(IDM_LAST_MAP), "Mine");
    const FileDialogRecord &fd = TestFileDialogLog().back();
    EXPECT_TRUE(fd.save);
}

TEST_F(FileTest, SavingANewMapAsksForItsName)
{
    Put(1, 1, 9);
    TestQueueFileDialogAnswer(path);
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) {
        TestSelectListItem(dlg, MAP_LIST, 7);
        TestClickControl(dlg, IDOK);
    });
    // The map still has no name of its own, so the save also asks for one, and what is typed here
    // must reach both Map_Name and the file's list.
    TestQueueDialogDriver("MapName_Dlg", [](HWND dlg) {
        TestTypeText(dlg, NAME_EDIT, "Tower");
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_SAVE_AS);
    EXPECT_STREQ(Map_Name, "Tower");
    // One entry for each of the 100 slots; a name of 21 characters and its terminator take 22 of
    // the 24 bytes.
    char names[100][24];
    ASSERT_EQ(ReadMapList(path.c_str(), names), 0);
    EXPECT_STREQ(names[7], "Tower");
}

TEST_F(FileTest, NewAfterARefusedSaveKeepsTheMap)
{
    Open(1);
    CheckMap = 1;
    Click(VK_LBUTTON, 4, 4);
    TestQueueMessageBoxAnswer(IDYES);   // save changes?
    TestQueueMessageBoxAnswer(IDNO);    // save a map with errors?
    TestQueueDialogDriver("ErrorList_Dlg", [](HWND dlg) { TestPressEscape(dlg); });
    TestClearDialogLog();
    // The command passes through both questions and the Error List. As nothing was saved in the
    // end, it must stop before clearing the planes.
    Command(IDM_NEW);
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"ErrorList_Dlg"});
    EXPECT_EQ(BG(0, 0), 2);
    EXPECT_STREQ(Map_Name, "Beta");
    EXPECT_EQ(DocModified, 1);
}

TEST_F(FileTest, NewClearsTheMapAndItsFile)
{
    Open(1);
    Click(VK_LBUTTON, 4, 4);
    TestQueueMessageBoxAnswer(IDNO);
    Command(IDM_NEW);
    EXPECT_EQ(Boxes().back(), "Save changes to the current map?");
    EXPECT_EQ(BG(0, 0), 0);
    EXPECT_STREQ(Map_Name, "[New Map]");
    EXPECT_STREQ(Map_File, "[No File]");
    // New leaves the slot number from Open(1) as it was; that the map has no place in a file shows
    // in Map_File and MapSaved.
    EXPECT_EQ(Map_Num, 1);
    EXPECT_EQ(MapEmpty, 1);
    EXPECT_EQ(MapSaved, 0);
    EXPECT_EQ(DocModified, 0);
    Command(IDM_UNDO);
    EXPECT_EQ(BG(0, 0), 2) << "New can be undone";
}

TEST_F(FileTest, OpenWithUnsavedChangesSavesFirstAndGoesOn)
{
    Open(1);
    CurTile = 9;
    Click(VK_LBUTTON, 4, 4);
    // Queued ahead of Open, whose first step is this question. The save must reach slot 1 before
    // Alpha replaces the planes and the slot number.
    TestQueueMessageBoxAnswer(IDYES);
    Open(0);
    EXPECT_EQ(Boxes().back(), "The current map has not been saved.  Save it now?");
    EXPECT_EQ(StoredBG(path, 1, 4, 4), 9);
    EXPECT_STREQ(Map_Name, "Alpha");
}

// The map saved on Yes is shown as saved while the file and map are being chosen.
TEST_F(FileTest, TitleLosesItsStarAsSoonAsTheOpenHasSaved)
{
    Open(1);
    Click(VK_LBUTTON, 4, 4);
    char title[160] = "";
    GetWindowText(MainWnd, title, sizeof title);
    ASSERT_EQ(std::string(title), "Tessellor - " + path + "*");
    TestQueueMessageBoxAnswer(IDYES);
    TestQueueFileDialogAnswer(path);
    // Taken from inside the map list, because the title after the command would not tell when the
    // star went.
    std::string during;
    TestQueueDialogDriver("MapList_Dlg", [&during](HWND dlg) {
        char text[160] = "";
        GetWindowText(MainWnd, text, sizeof text);
        during = text;
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_OPEN);
    EXPECT_EQ(during, "Tessellor - " + path);
}

TEST_F(FileTest, LastMapItemReopensTheLastMap)
{
    Open(2);
    TestQueueMessageBoxAnswer(IDNO);
    // Clears the planes and the file name, so that what is checked below can only come from the
    // reload.
    Command(IDM_NEW);
    STARTCELL_X = 4;
    Command(IDM_LAST_MAP);
    EXPECT_EQ(BG(0, 0), 3);
    EXPECT_STREQ(Map_Name, "Castle");
    EXPECT_STREQ(Map_File, path.c_str());
    EXPECT_EQ(Map_Num, 2);
    EXPECT_EQ(MapSaved, 1);
    EXPECT_EQ(STARTCELL_X, 0);
}

TEST_F(FileTest, LastMapThatCannotBeLoadedIsReportedAndTheMapStays)
{
    Open(2);
    Put(1, 1, 9);
    // Cleared so that no save question comes before the error box and takes its answer.
    DocModified = 0;
    // The last-map record still names the file, so the menu item is there but its load must fail.
    remove(path.c_str());
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_LAST_MAP);
    EXPECT_EQ(Boxes().back(), "Error loading map!");
    EXPECT_EQ(BG(1, 1), 9);
    EXPECT_EQ(DocModified, 0);
}

// A load that fails part-way must not leave a mixture of two maps behind a file name that a
// plain Save would then overwrite.
TEST_F(FileTest, FailedLoadBringsBackTheMapFromBefore)
{
    Open(0);
    Put(1, 1, 9);
    DocModified = 1;
    std::string broken = scratch.file("BROKEN.LVX");
    // A background of 4 occurs in none of the other maps here, so any cell left over from this
    // file can be recognised.
    FixtureSlot slot = FixtureMapSlot(0, "Broken", FilledPlane(4), FilledPlane(0), FilledPlane(0));
    Bytes bytes = BuildLevelFile({slot});
    PutLe32(bytes, 8 + 28 + 4, 1000000);   // the foreground block runs past the end of the file
    WriteFileBytes(broken, bytes);
    TestQueueFileDialogAnswer(broken);
    TestQueueMessageBoxAnswer(IDNO);   // save the changes first?
    TestQueueMessageBoxAnswer(IDOK);   // the load's own message
    TestQueueDialogDriver("MapList_Dlg", [](HWND dlg) { TestClickControl(dlg, IDOK); });
    Command(IDM_OPEN);
    EXPECT_NE(GResult, 0);
    EXPECT_EQ(BG(1, 1), 9);
    // Alpha's own 1; a 4 would mean that the background of the broken file had stayed.
    EXPECT_EQ(BG(5, 5), 1);
    EXPECT_STREQ(Map_File, path.c_str());
    EXPECT_STREQ(Map_Name, "Alpha");
    EXPECT_EQ(DocModified, 1);
}

// Undo after Open goes back to the map from before, in its own file and slot: a plain Save then
// writes it there and leaves the slot that was opened alone.
TEST_F(FileTest, UndoAfterOpenBringsBackTheMapWithItsFileAndSlot)
{
    Open(0);
    Put(1, 1, 9);
    DocModified = 1;
    TestQueueMessageBoxAnswer(IDNO);   // save the changes first?
    Open(1);
    ASSERT_STREQ(Map_Name, "Beta");
    // Read before any save, as the value slot 1 must still hold at the end.
    const uint16_t beta = StoredBG(path, 1, 5, 5);
    Command(IDM_UNDO);
    EXPECT_STREQ(Map_Name, "Alpha");
    EXPECT_STREQ(Map_File, path.c_str());
    EXPECT_EQ(Map_Num, 0);
    EXPECT_EQ(BG(1, 1), 9);
    EXPECT_EQ(DocModified, 1);
    Command(IDM_SAVE);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(StoredBG(path, 0, 1, 1), 9) << "the map went back into its own slot";
    EXPECT_EQ(StoredBG(path, 1, 5, 5), beta) << "the slot opened last is untouched";
    // Beta has one value throughout, so (1, 1) matches (5, 5) unless the 9 was written into the
    // wrong slot.
    EXPECT_EQ(StoredBG(path, 1, 1, 1), StoredBG(path, 1, 5, 5));

    // The last-map item replaces the map the same way.
    snprintf(LastFile, sizeof LastFile, "%s", path.c_str());
    // Open(1) recorded Beta as the last map. The record is pointed at Castle by hand, so that the
    // item loads a third map from slot 2.
    snprintf(LastMap, sizeof LastMap, "Castle");
    LastMapNum = 2;
    Put(2, 2, 11);
    TestQueueMessageBoxAnswer(IDNO);
    Command(IDM_LAST_MAP);
    // Without this, an item that did nothing would look like a successful Undo, since the slot
    // number would be 0 either way.
    ASSERT_EQ(Map_Num, 2);
    Command(IDM_UNDO);
    EXPECT_EQ(Map_Num, 0);
    EXPECT_STREQ(Map_Name, "Alpha");
    EXPECT_EQ(BG(2, 2), 11);
}

// A save that fails (here past the file-size limit) says so, naming the file and the system's
// reason; the map stays modified and nothing is left behind. Yes to saving before exit that
// fails keeps the program running.
TEST_F(FileTest, AFailedSaveIsReportedAndTheMapStaysModified)
{
    Open(0);
    Put(1, 1, 9);
    DocModified = 1;
    const Bytes before = ReadFileBytes(path);
    // By default this signal ends the process; ignored, the write past the limit fails with EFBIG,
    // which the save can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays as it was, since the soft one can be
    // raised again no further than that.
    struct rlimit small = {4096, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_SAVE);
    TestQueueMessageBoxAnswer(IDYES);   // save before exiting?
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_EXIT);
    // Put back before the assertions below, because one that fails returns at once and would leave
    // the later tests under the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    const std::string failed = "Error during save!\n\nThe map could not be saved into " + path + ": " +
                               std::strerror(EFBIG) + ".\nIt is still unsaved.";
    EXPECT_EQ(boxes[0], failed);
    EXPECT_EQ(boxes[1], "Save map before exiting?");
    EXPECT_EQ(boxes[2], failed);
    EXPECT_FALSE(TakeQuit()) << "the window stays open";
    EXPECT_EQ(DocModified, 1);
    char title[200] = "";
    GetWindowText(MainWnd, title, sizeof title);
    EXPECT_EQ(std::string(title).back(), '*');
    EXPECT_EQ(ReadFileBytes(path), before);
    // rfind from position 0 matches only at the start of a name, so npos means that the entry does
    // not begin with this prefix.
    for (const auto &entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().rfind("VRNMAP11.", 0), std::string::npos) << entry.path();
}

TEST_F(ShellTest, MapNameDialogKeepsTwentyOneCharactersAndRefusesAnEmptyName)
{
    TestQueueDialogDriver("MapName_Dlg", [](HWND dlg) {
        // Twenty-two letters, one more than is kept: the V is dropped and the name ends in U.
        TestTypeText(dlg, NAME_EDIT, "ABCDEFGHIJKLMNOPQRSTUV");
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_MAP_NAME);
    EXPECT_STREQ(Map_Name, "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(DocModified, 1);

    // Cleared after the first renaming, so that a refused or cancelled dialog that marks the map
    // modified would show.
    DocModified = 0;
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueDialogDriver("MapName_Dlg", [](HWND dlg) {
        TestTypeText(dlg, NAME_EDIT, "");
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_MAP_NAME);
    EXPECT_EQ(Boxes().back(), "You must enter at least one character.");
    // A refused name gives -1 and a cancelled dialog gives 1, as the last part shows; the name
    // stays in both cases.
    EXPECT_EQ(GResult, -1);
    EXPECT_STREQ(Map_Name, "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(DocModified, 0);

    std::string shown;
    TestQueueDialogDriver("MapName_Dlg", [&](HWND dlg) {
        char text[32] = "";
        GetDlgItemText(dlg, NAME_EDIT, text, sizeof text);
        shown = text;
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_MAP_NAME);
    EXPECT_EQ(shown, "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(GResult, 1);
    EXPECT_EQ(DocModified, 0);
}
