// File > Random...: the two file checks, the question, the dialog's marks, the parameter string,
// the start of the generator, the wait for its level file and the loading of that level, with
// fake generators started through the layer's hook and once the real RANDVARN.EXE.
#include "shell_fixture.h"
#include "shell/help.h"
#include "analysis/errors.h"
#include "display/view.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/editstate.h"
#include "resources/menu.h"
#include "shell/globals.h"
#include "shell/random_dlg.h"
#include <chrono>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs File > Random... from the menu command to the loaded map, mostly with a fake generator. The
// hook's handler receives the start record, reads the level path from its NAME= word and writes a
// level there, which the editor waits for, loads and deletes. Box answers, the dialog driver and
// the handler must be in place before the command, because the whole sequence runs inside that one
// call. The fixture plants the two files the editor looks for and undoes the shared settings
// afterwards.
const char MissingProgram[] =
    "The program RANDVARN.EXE could not be found.  Make sure it is in the same directory as VARNMD.EXE and try again.";
const char MissingData[] =
    "The file RANDVARN.QGN could not be found.  Make sure it is in the same directory as VARNMD.EXE and try again.";

// The path after NAME=, its words joined again as the generator joins them.
std::string NamedPath(const ShellExecuteRecord &r)
{
    std::string path;
    bool inName = false;
    for (const std::string &a : r.arguments) {
        // NUMLEVELS= follows the path in the parameter string, so it ends the collecting; without
        // this stop it and the seed would be joined to the path.
        if (a.rfind("NUMLEVELS=", 0) == 0) break;
        if (a.rfind("NAME=", 0) == 0) {
            inName = true;
            path = a.substr(5);
        } else if (inName) {
            // An empty word still adds its blank, so runs of blanks survive: "NAME=/x/my", "" and
            // "state/K" give "/x/my  state/K".
            path += " " + a;
        }
    }
    return path;
}

// A level file whose slot 0 is floor everywhere with a spawn, written as the generator writes:
// complete under another name, then renamed.
void WriteGeneratedLevel(const std::string &path)
{
    Plane bg = FilledPlane(108), fg = FilledPlane(0), none = FilledPlane(0);
    // Planes hold 128 cells a row, so this is column 64 of row 64, the cell read later as FG(64,
    // 64).
    fg[64 * 128 + 64] = 19;
    WriteFileBytes(path + ".part", BuildLevelFile({FixtureMapSlot(0, "Random 7", bg, fg, none)}));
    // The rename makes the finished file appear under its final name in one step, so an editor
    // already waiting for that name can't load half a level. A failed assertion leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(rename((path + ".part").c_str(), path.c_str()), 0);
}

// Fixture for the dialog tests. It keeps what must outlast a single call: the expected level path,
// the log position at the start, the dialog's initial marks and the thread of the slow generator.
class RandomTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        snprintf(StartDir, sizeof StartDir, "%s", scratch.path().c_str());
        // One byte is enough here: the files only have to exist, since a handler takes the place
        // of the program in the tests that start it.
        WriteFileBytes(scratch.file("RANDVARN.EXE"), {'#'});
        WriteFileBytes(scratch.file("RANDVARN.QGN"), {'#'});
        output = std::string(BackupDir) + "/KLXRAND.LVX";
        unlink(output.c_str());
        // The timeout test expects a single attempt to last at least 900 ms, so 11 leave ample
        // room for the slow generator's 1500 ms.
        RandomWaitAttempts = 11;
        Put(3, 3, 7);   // the map before the random level
        // The log can already hold starts from before this test; Starts() returns only the entries
        // from this position on.
        starts = TestShellExecuteLog().size();
    }
    void TearDown() override
    {
        // The join comes first: destroying a std::thread that is still joinable ends the program,
        // and the thread may still be writing its level.
        if (slow.joinable()) slow.join();
        // Handlers capture the test object or its locals, so none may stay set for the next test.
        TestSetShellExecuteHandler(nullptr);
        RandomWaitAttempts = 11;
        ShellTest::TearDown();
    }
    // Runs File > Random... and the dialog: clicks the buttons, then OK (or Cancel).
    void Random(std::vector<int> clicks = {}, int close = IDOK)
    {
        TestQueueDialogDriver("Random_Dlg", [clicks, close, this](HWND dlg) {
            // The marks are read before any click, so they show what the dialog offers by itself.
            // Here 101, 105, 109 and 113 correspond to GAME, MED, MED and NORMAL in the parameter
            // string.
            for (int id : {101, 105, 109, 113}) marks.push_back(IsDlgButtonChecked(dlg, id) != 0);
            for (int id : clicks) TestClickControl(dlg, id);
            TestClickControl(dlg, close);
        });
        Command(IDM_RANDOM);
    }
    // Program starts since the test began.
    std::vector<ShellExecuteRecord> Starts() const
    {
        const auto &log = TestShellExecuteLog();
        return std::vector<ShellExecuteRecord>(log.begin() + long(starts), log.end());
    }
    std::string output;
    size_t starts = 0;
    std::vector<bool> marks;
    std::thread slow;
};

TEST(RandomSeedTest, TheHundredthsOfTheTimeGiveTheSeed)
{
    const int hundredths[] = {0, 25, 50, 75, 1, 2, 99};
    // Different times may share a seed: 0, 25, 50 and 75 all give 0, while 1 gives 31798.
    const uint16_t seeds[] = {0, 0, 0, 0, 31798, 10807, 20644};
    for (int i = 0; i < 7; i++) EXPECT_EQ(RandomSeed(hundredths[i]), seeds[i]) << hundredths[i];
    for (int t = 0; t < 100; t++) EXPECT_LE(RandomSeed(t), 32767);
}

TEST_F(RandomTest, AMissingProgramOrDataFileIsNamedAndNothingOpens)
{
    unlink(scratch.file("RANDVARN.EXE").c_str());
    DocModified = 1;   // the file checks come before the question
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_RANDOM);
    EXPECT_EQ(Boxes(), std::vector<std::string>{MissingProgram});
    WriteFileBytes(scratch.file("RANDVARN.EXE"), {'#'});
    unlink(scratch.file("RANDVARN.QGN").c_str());
    TestClearMessageBoxLog();
    TestQueueMessageBoxAnswer(IDOK);
    Command(IDM_RANDOM);
    EXPECT_EQ(Boxes(), std::vector<std::string>{MissingData});
    EXPECT_TRUE(TestDialogLog().empty());
    EXPECT_TRUE(Starts().empty());
    EXPECT_EQ(TestMessageBoxLog()[0].type & MB_ICONEXCLAMATION, unsigned(MB_ICONEXCLAMATION));
}

TEST_F(RandomTest, OKStartsTheGeneratorWithTheParameterStringAndLoadsItsLevel)
{
    TestSetShellExecuteHandler([](const ShellExecuteRecord &r) {
        WriteGeneratedLevel(NamedPath(r));
        // ShellExecute reports success by a value above 32, so 42 counts as started.
        return 42;
    });
    // Nonzero values, so that the resets to 0 checked below can be seen to happen.
    MinutesPassed = 6;
    STARTCELL_X = 9;
    Random();
    EXPECT_EQ(marks, (std::vector<bool>{true, true, true, true}));
    std::vector<ShellExecuteRecord> s = Starts();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].file, std::string(StartDir) + "/RANDVARN.EXE");
    EXPECT_EQ(s[0].showState, SW_SHOWMINIMIZED);
    ASSERT_EQ(s[0].arguments.size(), 7u);
    const std::vector<std::string> words(s[0].arguments.begin(), s[0].arguments.begin() + 6);
    EXPECT_EQ(words, (std::vector<std::string>{"TYPE=GAME", "MAZEY=MED", "STUFF=MED", "ACTORS=NORMAL",
                                               "NAME=" + output, "NUMLEVELS=1"}));
    // The seed depends on the clock at the moment of the start, so the seventh word is looked up
    // among the seeds of all 100 possible hundredths.
    std::set<std::string> seeds;
    for (int t = 0; t < 100; t++) seeds.insert("SEED=" + std::to_string(RandomSeed(t)));
    EXPECT_TRUE(seeds.count(s[0].arguments[6])) << s[0].arguments[6];

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(BG(3, 3), 108);
    EXPECT_EQ(FG(64, 64), 19);
    EXPECT_EQ(MapEmpty, 0);
    // The level counts as unsaved work without a file name, although it was just read from a file.
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(MapSaved, 0);
    EXPECT_STREQ(Map_File, "[No File]");
    EXPECT_STREQ(Map_Name, "[No Map]");
    EXPECT_EQ(STARTCELL_X, 0);
    EXPECT_EQ(MinutesPassed, 0);
    EXPECT_FALSE(FileExists(output.c_str())) << "the level file is removed after loading";

    Command(IDM_UNDO);   // Undo brings the map from before back
    EXPECT_EQ(BG(3, 3), 7);
}

TEST_F(RandomTest, CombatLeavesOutTheEnemyCount)
{
    TestSetShellExecuteHandler([](const ShellExecuteRecord &r) {
        WriteGeneratedLevel(NamedPath(r));
        return 42;
    });
    Random({102, 106, 108, 114});
    std::vector<ShellExecuteRecord> s = Starts();
    ASSERT_EQ(s.size(), 1u);
    // Button 114 is clicked too, but no ACTORS= word follows from it: five fixed words and the
    // seed make six.
    ASSERT_EQ(s[0].arguments.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(s[0].arguments.begin(), s[0].arguments.begin() + 5),
              (std::vector<std::string>{"TYPE=COMM", "MAZEY=HIGH", "STUFF=LOW", "NAME=" + output, "NUMLEVELS=1"}));
}

TEST_F(RandomTest, AGeneratorThatWritesNothingLeavesTheMapAfterTheWait)
{
    RandomWaitAttempts = 1;
    WriteGeneratedLevel(output);   // left by an earlier run: never taken for the new level
    TestSetShellExecuteHandler([](const ShellExecuteRecord &) { return 42; });
    DocModified = 0;
    TestQueueMessageBoxAnswer(IDOK);
    auto start = std::chrono::steady_clock::now();
    Random();
    // The lower bound shows that the editor did wait before giving up; 900 ms leaves slack below a
    // full second.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error loading map!"});
    EXPECT_EQ(BG(3, 3), 7);
    EXPECT_EQ(DocModified, 0);
    EXPECT_STREQ(Map_File, "[No File]");
    EXPECT_STREQ(Map_Name, "[New Map]");
    EXPECT_FALSE(FileExists(output.c_str()));
}

TEST_F(RandomTest, AGeneratorThatWritesGarbageLeavesTheMapAsItWas)
{
    TestSetShellExecuteHandler([](const ShellExecuteRecord &r) {
        // A directory that promises slot 0 but whose plane blocks lie beyond the end of the file.
        Bytes bytes = BuildLevelFile({FixtureMapSlot(0, "Junk", FilledPlane(5), FilledPlane(0), FilledPlane(0))});
        bytes.resize(bytes.size() - 20);
        WriteFileBytes(NamedPath(r), bytes);
        return 42;
    });
    // Two answers are queued because the loader may show a box of its own first; only the text of
    // the last box is fixed.
    TestQueueMessageBoxAnswer(IDOK);
    TestQueueMessageBoxAnswer(IDOK);
    Random();
    std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Error loading map!");
    EXPECT_EQ(BG(3, 3), 7);
    EXPECT_EQ(BG(100, 100), 0) << "nothing of the broken level stays in the map";
    EXPECT_FALSE(FileExists(output.c_str()));
}

TEST_F(RandomTest, ASlowGeneratorsLevelIsTakenWhenItComes)
{
    TestSetShellExecuteHandler([this](const ShellExecuteRecord &r) {
        std::string path = NamedPath(r);
        // The path is captured by copy, since the thread runs on after the handler and its record
        // are gone.
        slow = std::thread([path] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            WriteGeneratedLevel(path);
        });
        return 42;
    });
    HWND pal = PalWnd;
    Random();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(BG(3, 3), 108);
    EXPECT_TRUE(IsWindow(pal)) << "the windows stay alive during the wait";
    EXPECT_FALSE(FileExists(output.c_str()));
}

TEST_F(RandomTest, AStartThatFailsIsReportedAndNothingIsWaitedFor)
{
    // A result of 32 or less means the start failed. The run must then end in under a second, with
    // no wait for a file.
    TestSetShellExecuteHandler([](const ShellExecuteRecord &) { return 2; });
    TestQueueMessageBoxAnswer(IDOK);
    auto start = std::chrono::steady_clock::now();
    Random();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error creating random level."});
    EXPECT_EQ(BG(3, 3), 7);
}

TEST_F(RandomTest, ALeftoverFinishedWindowIsClosed)
{
    WNDCLASS wc{};
    // DefWindowProc destroys a window that receives WM_CLOSE, so a polite request is enough to
    // make this one disappear.
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "LeftoverGenerator";
    RegisterClass(&wc);
    HWND leftover = CreateWindow("LeftoverGenerator", "Finished - randvarn", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, hInst, nullptr);
    ASSERT_TRUE(IsWindow(leftover));
    TestSetShellExecuteHandler([](const ShellExecuteRecord &r) {
        WriteGeneratedLevel(NamedPath(r));
        return 42;
    });
    Random();
    EXPECT_FALSE(IsWindow(leftover));
}

TEST_F(RandomTest, CancelChangesNothingButRestartsTheBackupCount)
{
    // Set to 5 so that the return to 0 shows even though the dialog is cancelled.
    MinutesPassed = 5;
    DocModified = 0;
    const size_t helps = TestHelpLog().size();
    Random({998}, IDCANCEL);   // Help first: the dialog stays, the help opens on its page
    ASSERT_EQ(TestHelpLog().size(), helps + 1);
    EXPECT_EQ(TestHelpLog().back().command, UINT(HELP_CONTEXT));
    EXPECT_EQ(TestHelpLog().back().data, HELP_TOPIC_RANDOM);
    EXPECT_EQ(TestHelpViewerPage(), "qrc:/help/topic-15.html");
    WinHelp(MainWnd, HELP_FILE, HELP_QUIT, 0);
    EXPECT_TRUE(Starts().empty());
    EXPECT_EQ(BG(3, 3), 7);
    EXPECT_EQ(MinutesPassed, 0);
    EXPECT_EQ(DocModified, 0);
}

TEST_F(RandomTest, UnsavedChangesAreAskedAboutFirst)
{
    DocModified = 1;
    TestQueueMessageBoxAnswer(IDCANCEL);
    Command(IDM_RANDOM);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The current map has not been saved.  Save it now?"});
    // The low four bits of the type hold the button set; the mask drops the icon bits.
    EXPECT_EQ(TestMessageBoxLog()[0].type & 0xF, unsigned(MB_YESNOCANCEL));
    EXPECT_TRUE(TestDialogLog().empty());

    TestClearMessageBoxLog();
    TestQueueMessageBoxAnswer(IDNO);
    Random({}, IDCANCEL);
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"Random_Dlg"});
}

TEST_F(RandomTest, ABackupFolderTooLongForTheParameterStringGivesWayToAShortPrivateOne)
{
    std::string deep = scratch.path() + "/" + std::string(60, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    snprintf(BackupDir, sizeof BackupDir, "%s", deep.c_str());
    std::string used;
    TestSetShellExecuteHandler([&used](const ShellExecuteRecord &r) {
        used = NamedPath(r);
        WriteGeneratedLevel(used);
        return 42;
    });
    Random({102});
    EXPECT_TRUE(Boxes().empty());
    // rfind with position 0 matches only at the start, so this tests the prefix. The next check
    // compares lengths alone, because the six characters shown as X vary.
    ASSERT_EQ(used.rfind("/tmp/VARN-", 0), 0u) << used;
    EXPECT_EQ(used.size(), std::string("/tmp/VARN-XXXXXX/KLXRAND.LVX").size());
    EXPECT_EQ(BG(3, 3), 108);
    EXPECT_FALSE(FileExists(used.c_str()));
    EXPECT_FALSE(FileExists(used.substr(0, used.rfind('/')).c_str())) << "the private folder is removed";
    size_t length = 0;
    const std::vector<ShellExecuteRecord> s = Starts();
    ASSERT_EQ(s.size(), 1u);
    // Each word is counted with one blank after it and the last blank is taken off again, which
    // gives the length of the joined string: words of 9 and 8 give 10 + 9 - 1 = 18.
    for (const std::string &a : s[0].arguments) length += a.size() + 1;
    EXPECT_LE(length - 1, RANDOM_PARAMETERS_MAX);
    // BackupDir is global and outlives the test, so it is filled in again here.
    GetWindowsDirectory(BackupDir, sizeof BackupDir);
}

// The real generator, started as a program, with blanks in the backup folder's path (the layer
// splits the parameter string at every blank; the generator joins the path again).
TEST_F(RandomTest, TheRealGeneratorsLevelIsCleanAndOnTheMap)
{
    snprintf(StartDir, sizeof StartDir, "%s", VARN_BINARY_DIR);
    std::string spaced = scratch.path() + "/my  state";
    ASSERT_EQ(mkdir(spaced.c_str(), 0700), 0);
    snprintf(BackupDir, sizeof BackupDir, "%s", spaced.c_str());
    // No handler is set, so this start runs the program found in StartDir.
    Random({106, 110, 114});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(DocModified, 1);
    EXPECT_EQ(LocateErrors(nullptr), 0);
    int spawns = 0;
    // Counting begins at 128, leaving out row 0, and ends with the last of the 128 x 128 cells.
    // The four values 19 to 22 count as spawns.
    for (int n = 128; n < 16384; n++) spawns += hFGPlane[n] >= 19 && hFGPlane[n] <= 22;
    EXPECT_EQ(spawns, 1);
    EXPECT_FALSE(FileExists((spaced + "/KLXRAND.LVX").c_str()));
    GetWindowsDirectory(BackupDir, sizeof BackupDir);
}

} // namespace

// A program folder deeper than a short path buffer still finds the generator beside the editor.
TEST_F(RandomTest, ADeepProgramFolderStillFindsTheGenerator)
{
    std::string deep = scratch.path();
    while (deep.size() < 300) {
        deep += "/a-rather-long-folder-name";
        // mkdir makes one level at a time, so each is created as the path grows. A step adds 26
        // characters, so the loop ends with a path of 300 to 325.
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    WriteFileBytes(deep + "/RANDVARN.EXE", {'#'});
    WriteFileBytes(deep + "/RANDVARN.QGN", {'#'});
    snprintf(StartDir, sizeof StartDir, "%s", deep.c_str());
    TestSetShellExecuteHandler([](const ShellExecuteRecord &r) {
        WriteGeneratedLevel(NamedPath(r));
        return 42;
    });
    Random();
    EXPECT_TRUE(Boxes().empty());
    const std::vector<ShellExecuteRecord> s = Starts();
    ASSERT_EQ(s.size(), 1u);
    // Comparing the full path shows that nothing was cut off on the way from StartDir to the
    // start.
    EXPECT_EQ(s[0].file, deep + "/RANDVARN.EXE");
    EXPECT_EQ(BG(3, 3), 108);
}
