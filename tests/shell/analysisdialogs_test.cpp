// Map Settings, the Error List and Map Information, opened from the menu and the tool bar.
#include "dlg_support.h"
#include "shell_fixture.h"
#include "analysis/errors.h"
#include "analysis/mapsettings.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"
#include "resources/menu.h"
#include "display/toolbar.h"
#include "resources/dialogs/ErrorList_Dlg.h"
#include "resources/dialogs/MapSettings_Dlg.h"

#include <functional>

namespace {

using AnalysisDialogTest = ShellTest;

// The tests open the analysis dialogs through the shell's commands, menu and tool bar, and check
// what they show and what they leave in the map. Answers for message boxes and a driver for the
// dialog are queued first, then the command runs, and the driver works the controls while the
// dialog is open. Afterwards the tests look at the planes, the editor's globals and the logs of
// boxes, dialogs and help calls. This order matters, because the results are read as soon as the
// command returns.
std::vector<std::string> ListLines(HWND dlg)
{
    std::vector<std::string> lines;
    int n = static_cast<int>(SendDlgItemMessage(dlg, 101, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; i++) {
        char text[ERROR_TEXT_SIZE] = "";
        SendDlgItemMessage(dlg, 101, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

// The order matches the list of expected texts in the first test, where field i is compared with
// text i.
const int SettingFields[] = {103, 104, 105, 106, 107, 108, 110};
const int SettingBoxes[] = {101, 102, 109, 111};

TEST_F(AnalysisDialogTest, MapSettingsOfANewMapShowTheDefaultsAndOkWritesThem)
{
    TestQueueDialogDriver("MapSettings_Dlg", [](HWND dlg) {
        const char *shown[] = {"180", "198", "4", "8", "4", "4", "0"};
        for (int i = 0; i < 7; i++)
            EXPECT_EQ(ItemText(dlg, SettingFields[i]), shown[i]) << SettingFields[i];
        for (int id : SettingBoxes)
            EXPECT_FALSE(ItemChecked(dlg, id)) << id;
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, FLOOR_EDIT));
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_MAP_SETTINGS);
    EXPECT_TRUE(Boxes().empty());
    // The words a new map's defaults turn into. Floor 180 and ceiling 198 are stored as they are,
    // while the brightness shown as 4 is stored as 219.
    const uint16_t bg[] = {180, 198, 219, 259, 0, 0}, fg[] = {93, 93, 104, 0, 0, 0};
    for (int n = 0; n < 6; n++) {
        EXPECT_EQ(hBGPlane[n], bg[n]) << n;
        EXPECT_EQ(hFGPlane[n], fg[n]) << n;
        EXPECT_EQ(hInfoPlane[n], 0) << n;
    }
    // 0 stands for a dialog ended by OK. The refused and cancelled runs in the tests below leave
    // 1.
    EXPECT_EQ(GResult, 0);
    EXPECT_EQ(DocModified, 1);
    Command(IDM_UNDO);
    EXPECT_EQ(hBGPlane[0], 0) << "one Undo takes the settings back";
}

TEST_F(AnalysisDialogTest, MapSettingsRefusesARangeAndStaysOpenWithNothingWritten)
{
    // Each row holds a field, a text it must refuse and the exact message. Every value is outside
    // its range or not a number.
    const struct {
        int field;
        const char *text;
        const char *message;
    } refusals[] = {
        {104, "239", "Cieling value must be between 198 and 213 or between 234 and 238."},
        {103, "abc", "Floor value must be between 180 and 195."},
        {103, "18005", "Floor value must be between 180 and 195."},   // reads 1800
        {108, "17", "Sky Height value must be between 1 and 16."},
        {110, "25", "Song value must be between 0 and 24."},
    };
    for (auto r : refusals) {
        TestClearMessageBoxLog();
        TestQueueMessageBoxAnswer(IDOK);
        // The row is captured by reference, which works because the driver runs inside Command,
        // before the loop moves on.
        TestQueueDialogDriver("MapSettings_Dlg", [&r](HWND dlg) {
            TestTypeText(dlg, r.field, r.text);
            TestClickControl(dlg, IDOK);
            // A refusal must not end the dialog, so the driver has to cancel it to let Command
            // return.
            EXPECT_TRUE(IsWindowVisible(dlg));
            TestClickControl(dlg, IDCANCEL);
        });
        Command(IDM_MAP_SETTINGS);
        EXPECT_EQ(Boxes(), std::vector<std::string>{r.message}) << r.text;
        // Compares the icon bits alone, leaving the box's buttons out of the check.
        EXPECT_EQ(TestMessageBoxLog().back().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        EXPECT_EQ(hBGPlane[0], 0);
        EXPECT_EQ(GResult, 1);
        EXPECT_EQ(DocModified, 0);
    }

    // 234 and a fifth character typed: "2345" is not a ceiling, "234" followed by a blank is.
    TestQueueDialogDriver("MapSettings_Dlg", [](HWND dlg) {
        TestTypeText(dlg, CEILING_EDIT, "234 9");
        TestTypeText(dlg, SONG_NUMBER_EDIT, "5");
        TestClickControl(dlg, SAFE_BOX);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_MAP_SETTINGS);
    EXPECT_EQ(hBGPlane[1], 234);
    // The typed song number 5 is the low byte of the word.
    EXPECT_EQ(hInfoPlane[4], 0xBA05);
    EXPECT_EQ(PWallFlag, 1);
}

TEST_F(AnalysisDialogTest, MapSettingsWarnsOfCellsThatDoNotConform)
{
    // A word that is no valid brightness, which is enough to make the settings cells fail the
    // check.
    hBGPlane[2] = 5;
    TestQueueMessageBoxAnswer(IDCANCEL);
    Command(IDM_MAP_SETTINGS);
    EXPECT_EQ(Boxes(), std::vector<std::string>{NonConformingText});
    EXPECT_EQ(TestMessageBoxLog().back().type & (MB_ICONMASK | MB_TYPEMASK), UINT(MB_ICONSTOP | MB_OKCANCEL));
    // The dialog is in the log although no driver was queued to close it. It is started, gives the
    // warning, and ends by itself when the answer is Cancel.
    EXPECT_TRUE(TestDialogLog() == std::vector<std::string>{"MapSettings_Dlg"});
    EXPECT_EQ(GResult, 1);
    EXPECT_EQ(DocModified, 0);

    TestQueueMessageBoxAnswer(IDOK);
    TestQueueDialogDriver("MapSettings_Dlg", [](HWND dlg) {
        // The raw word is shown without being corrected. The default 4 is stored as 219, an offset
        // of 215, so 5 reads as 5 - 215 = -210.
        EXPECT_EQ(ItemText(dlg, BRIGHTNESS_EDIT), "-210");
        TestClickControl(dlg, IDCANCEL);
    });
    Command(IDM_MAP_SETTINGS);
    EXPECT_EQ(hBGPlane[2], 5);
}

TEST_F(AnalysisDialogTest, MapSettingsBoxesSheetButtonsAndHelp)
{
    // Help calls are counted from here, so entries already in the log do not matter.
    size_t helps = TestHelpLog().size();
    TestQueueDialogDriver("MapSettings_Dlg", [helps](HWND dlg) {
        TestClickControl(dlg, FOG_BOX);
        TestClickControl(dlg, WALLS_BOX);
        EXPECT_FALSE(ItemChecked(dlg, FOG_BOX)) << "light on walls clears fog";
        // The third click of the sequence leaves fog ticked and light on walls clear, and that is
        // the state OK writes below.
        TestClickControl(dlg, FOG_BOX);
        EXPECT_FALSE(ItemChecked(dlg, WALLS_BOX)) << "fog clears light on walls";
        TestClickControl(dlg, 113);
        EXPECT_EQ(CurSet, 2);
        TestClickControl(dlg, LAST_SET_BUTTON);
        EXPECT_EQ(CurSet, 5);
        TestClickControl(dlg, SETTINGS_HELP);
        // Stops the driver if the help call is missing, since the next lines read the last entry
        // of the log.
        ASSERT_EQ(TestHelpLog().size(), helps + 1);
        EXPECT_EQ(TestHelpLog().back().data, 8u);
        EXPECT_EQ(TestHelpLog().back().wnd, dlg);
        TestClickControl(dlg, LIGHTNING_BOX);
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_MAP_SETTINGS);
    // The two boxes left ticked, fog and lightning, show in the planes: 105 where the default is
    // 104, and 377 in cell 4 where the default is 0.
    EXPECT_EQ(hFGPlane[2], 105);
    EXPECT_EQ(hFGPlane[3], 0);
    EXPECT_EQ(hFGPlane[4], 377);
}

// A duplicate run, link target or automatic height armed for the next edit on the map would
// otherwise spill the floor tile over row 0 and put words into the settings' information cells.
TEST_F(AnalysisDialogTest, MapSettingsKeepTheArmedEditsForTheMap)
{
    // These cells follow directly after the settings cells 0 to 5, so a duplicate run of eight
    // starting at any of those would overwrite some of the 21s.
    for (int c = 6; c < 12; c++)
        Put(c, 0, 21);
    DUP_MODE = 4;
    DUP_COUNT = 8;
    TargInfo = 0x0A05;
    UseHeight = 1;
    StoryAdj = 2;
    UseInc = 1;
    FracInc = 4;
    TestQueueDialogDriver("MapSettings_Dlg", [](HWND dlg) { TestClickControl(dlg, IDOK); });
    Command(IDM_MAP_SETTINGS);
    for (int c = 6; c < 12; c++)
        EXPECT_EQ(BG(c, 0), 21) << c;
    for (int n = 0; n < 4; n++)
        EXPECT_EQ(hInfoPlane[n], 0) << n;
    EXPECT_EQ(MapConforms(), 1);
    // Beyond leaving the map alone, the dialog must not use up the armed values: they have to be
    // there for the next edit the user makes.
    EXPECT_EQ(DUP_COUNT, 8);
    EXPECT_EQ(TargInfo, 0x0A05);
    EXPECT_EQ(StoryAdj, 2);
    EXPECT_EQ(FracAdj, 0) << "the height did not advance";
}

TEST_F(AnalysisDialogTest, ErrorListShowsTheProblemsAndGoesToTheCellOfOne)
{
    DocModified = 1;
    // The rest of the map is empty, so the list is this one warning, four settings cells without
    // valid words and the missing player spawn: six entries.
    Put(60, 70, 78);   // a wall switch nobody links to
    std::vector<std::string> lines;
    // Answers the box that the direct command below brings up.
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueDialogDriver("ErrorList_Dlg", [&lines](HWND dlg) {
        lines = ListLines(dlg);
        EXPECT_EQ(ItemText(dlg, COUNT_TEXT), "Number of Problems Found: 6");
        EXPECT_EQ(SendDlgItemMessage(dlg, ERROR_LIST_BOX, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, ERROR_LIST_BOX));
        EXPECT_TRUE(ItemEnabled(dlg, GOTO_BUTTON));
        // Entry 5 is the missing spawn, which belongs to no cell. The indexes used here rely on
        // the order of the list checked after the dialog closes.
        TestSelectListItem(dlg, ERROR_LIST_BOX, 5);
        EXPECT_FALSE(ItemEnabled(dlg, GOTO_BUTTON)) << "an entry without a cell";
        TestPressEnter(dlg);   // the default button is greyed: nothing happens
        EXPECT_TRUE(IsWindowVisible(dlg));
        // Sends the command straight to the dialog, past the greyed button, to reach the handler's
        // own check. That gives the message "No cell to go to." and leaves the dialog open.
        SendMessage(dlg, WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), 0);
        EXPECT_TRUE(IsWindowVisible(dlg));
        TestSelectListItem(dlg, ERROR_LIST_BOX, 0);
        EXPECT_TRUE(ItemEnabled(dlg, GOTO_BUTTON));
        TestClickControl(dlg, GOTO_BUTTON);
    });
    TestChooseMenuItem(MainWnd, IDM_FIND_ERRORS);
    TestProcessMessages();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Warning: No reference to switch at cell 60,70", "Error: Missing or invalid map settings at cell 0,0",
                         "Error: Missing or invalid map settings at cell 1,0", "Error: Missing or invalid map settings at cell 2,0",
                         "Error: Missing or invalid map settings at cell 3,0", "Error: No player spawns present"}));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"No cell to go to."});
    // The view is placed so that the cell lies in the middle: with 21 cells across, it starts at
    // 60 - 10 = 50.
    EXPECT_EQ(STARTCELL_X, 60 - (NUMCELLS_X - 1) / 2);
    EXPECT_EQ(STARTCELL_Y, 70 - (NUMCELLS_Y - 1) / 2);
}

TEST_F(AnalysisDialogTest, ErrorListClosesByCloseEscapeAndTheCloseBoxAndHasHelp)
{
    size_t helps = TestHelpLog().size();
    // Three ways out of the dialog, each run against a freshly opened list.
    const std::function<void(HWND)> closers[] = {
        [](HWND dlg) { TestClickControl(dlg, CLOSE_BUTTON); },
        [](HWND dlg) { TestPressEscape(dlg); },
        [](HWND dlg) { TestCloseBox(dlg); },
    };
    for (const auto &close : closers) {
        // Set again for each round, to a value that would show if closing the list scrolled the
        // map as Go To does.
        STARTCELL_X = STARTCELL_Y = 4;
        TestQueueDialogDriver("ErrorList_Dlg", [&close](HWND dlg) {
            TestClickControl(dlg, ERRORS_HELP);
            EXPECT_TRUE(IsWindowVisible(dlg));
            close(dlg);
        });
        Command(IDM_FIND_ERRORS);
        EXPECT_EQ(STARTCELL_X, 4);
        EXPECT_EQ(STARTCELL_Y, 4);
    }
    // One help click in each of the three rounds.
    ASSERT_EQ(TestHelpLog().size(), helps + 3);
    EXPECT_EQ(TestHelpLog().back().command, UINT(HELP_CONTEXT));
    EXPECT_EQ(TestHelpLog().back().data, 13u);
}

TEST_F(AnalysisDialogTest, TheToolBarButtonOpensTheErrorListAndACleanMapSaysSo)
{
    // Valid settings and one player spawn take away the errors an empty map gives.
    MAPSETTINGS s{180, 198, 4, 8, 4, 4, 0, 0, 0, 0, 0};
    ApplyMapSettings(&s);
    Put(10, 10, 0, 19);   // a player spawn
    DocModified = 1;
    // Makes sure the map really is clean before the button is pressed; otherwise the list would
    // stay open and the message expected below would not come.
    ASSERT_EQ(LocateErrors(nullptr), 0);
    TestQueueMessageBoxAnswer(IDOK);
    HWND button = GetDlgItem(TBWnd, TB_CHECK);
    ASSERT_NE(button, nullptr);
    TestMouseDown(button, VK_LBUTTON, 5, 5);
    TestMouseUp(button, VK_LBUTTON, 5, 5);
    TestProcessMessages();
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"ErrorList_Dlg"});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"No errors or warnings were found."});
    // The message belongs to the main window, not to the list, which closes without a driver.
    EXPECT_EQ(TestMessageBoxLog().back().owner, MainWnd);
    EXPECT_EQ(TestCurrentDialog(), nullptr) << "the list closed again";
}

TEST_F(AnalysisDialogTest, MapInformationShowsTheCountsOfTheMap)
{
    hBGPlane[0] = 180;   // settings cells are never counted
    hFGPlane[4] = 377;
    // Put takes column, row, background, object and information word. A cell can count in two
    // groups, as this one does for wall and pushwall.
    Put(10, 10, 1, 80);              // wall, pushwall
    Put(11, 10, 1);                  // wall
    Put(12, 10, 108, 46);            // floor, weapon
    Put(13, 10, 108, 461, 0xB0F6);   // floor, GAD
    Put(14, 10, 33);                 // door
    Put(15, 10, 78);                 // switch
    Put(16, 10, 0, 0, 0xE201);       // exit
    Put(17, 10, 0, 108);             // enemy
    Put(18, 10, 0, 252);             // power-up
    Put(19, 10, 0, 61);              // danger
    Put(20, 10, 0, 0, 1);            // masked wall
    std::vector<std::string> shown;
    TestQueueDialogDriver("MapInfo_Dlg", [&shown](HWND dlg) {
        EXPECT_EQ(Caption(dlg), "Map Information");
        // Reads the 13 fields in the order of the ids. The first twelve add up to 14 while the
        // last shows 11 cells, because the cells at columns 10, 12 and 13 count twice.
        for (int id = 101; id <= 113; id++)
            shown.push_back(ItemText(dlg, id));
        TestClickControl(dlg, IDOK);
    });
    Command(IDM_MAP_INFO);
    // walls, masked, floors, doors, GADs, pushwalls, exits, dangers, switches, weapons, power-ups,
    // enemies, cells used
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "11"}));

    ClearMap();
    // The only word on the map is in a settings cell, so there is still nothing to count.
    hBGPlane[3] = 180;
    TestQueueMessageBoxAnswer(IDOK);
    // Clears the entry of the first opening, so that the log checked below holds the second one
    // alone.
    TestClearDialogLog();
    Command(IDM_MAP_INFO);
    EXPECT_EQ(Boxes().back(), "No countable information present.");
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"MapInfo_Dlg"});
}

} // namespace
