// File > Test Play and Test Play from Here with a fake game: a script that records its arguments
// and keeps a copy of the level file it is given. The copy must hold the map as it is on screen,
// the user's file must stay as it was, and the private folder must go again.
#include "shell_fixture.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/testplay.h"
#include "shell/winmain.h"
#include "resources/dialogs/TestPlay_Dlg.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Waits for the game to have written both files, at most half a minute.
bool WaitForGame(const std::string &args, const std::string &copy)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream a(args);
        if (FileExists(copy.c_str()) && a && a.peek() != EOF && FileExists((args + ".done").c_str())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> ReadLines(const std::string &path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> PlayFoldersIn(const std::string &folder)
{
    std::vector<std::string> found;
    for (const auto &e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("VARN-play-", 0) == 0) found.push_back(e.path().string());
    return found;
}

class TestPlayTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        tmp = scratch.file("tmp");
        fs::create_directory(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
        fs::create_directory(scratch.file("game folder"));
        game = scratch.file("game folder/fake game.sh");
        args = scratch.file("arguments.txt");
        copy = scratch.file("received.lvx");
        std::ofstream script(game);
        script << "#!/bin/sh\n"
               << "printf '%s\\n' \"$@\" >'" << args << "'\n"
               << "for a in \"$@\"; do [ -f \"$a\" ] && cp \"$a\" '" << copy << "'; done\n"
               << "pwd >'" << args << ".done'\n";
        script.close();
        chmod(game.c_str(), 0755);
        CheckMap = 0;
        level = MakeLevelFile("my levels.lvx");
        ASSERT_EQ(LoadMapData(level.c_str(), 1), 0);
        snprintf(Map_File, sizeof Map_File, "%s", level.c_str());
        snprintf(Map_Name, sizeof Map_Name, "Beta");
        Map_Num = 1;
        MarkMapLoaded();
        before = ReadFileBytes(level);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        unsetenv("TMPDIR");
    }
    void Configure(const std::string &program, const std::string &arguments)
    {
        ASSERT_TRUE(WriteKey("TestPlayProgram", program.c_str()));
        ASSERT_TRUE(WriteKey("TestPlayArguments", arguments.c_str()));
    }
    // Plays and waits for the game; the planes of the slot the game got are then loaded for a look.
    void PlayAndLoadCopy(unsigned command, int slot)
    {
        Command(command);
        ASSERT_TRUE(WaitForGame(args, copy)) << "the game did not run";
        ASSERT_EQ(LoadMapData(copy.c_str(), int16_t(slot)), 0);
    }

    std::string tmp, game, args, copy, level;
    Bytes before;
};

TEST(PlayArguments, EachPlaceholderIsOneWordWhateverItHolds)
{
    const std::string file = "/tmp/a folder/my levels.lvx";
    struct Case {
        const char *line;
        std::vector<std::string> words;
    } cases[] = {
        {"%f", {file}},
        {"", {}},
        {"  -warp %m   %f ", {"-warp", "3", file}},
        {"--start=%x,%y --map %m", {"--start=12,40", "--map", "3"}},
        {"\"two words\" %f", {"two words", file}},
        {"100%% %q", {"100%", "%q"}},
        {"\"\" x", {"", "x"}},
    };
    for (const Case &c : cases) EXPECT_EQ(PlayArguments(c.line, file, 3, 12, 40), c.words) << c.line;
}

// F9 hands the game the map on screen, unsaved changes included, in its slot of a copy of the
// user's file; the user's file and the modified flag stay as they were.
TEST_F(TestPlayTest, TheGameGetsTheUnsavedMapInItsSlotAndTheUserFileStays)
{
    Configure(game, "-file %f -map %m -at %x %y");
    Put(5, 6, 2, 19);   // the map's player spawn
    DocModified = 1;
    CurSet = 1;
    CurTile = 9;
    Click(VK_LBUTTON, 3, 4);
    ASSERT_EQ(BG(3, 4), 9);
    PlayAndLoadCopy(IDM_TEST_PLAY, 1);
    const std::vector<std::string> got = ReadLines(args);
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(fs::path(got[1]).filename(), "my levels.lvx");
    EXPECT_EQ(fs::path(got[1]).parent_path().parent_path(), fs::path(tmp));
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()),
              (std::vector<std::string>{"-map", "1", "-at", "5", "6"}));
    EXPECT_EQ(ReadLines(args + ".done"), std::vector<std::string>{scratch.file("game folder")});
    EXPECT_EQ(BG(3, 4), 9);
    EXPECT_EQ(BG(0, 0), 2);
    EXPECT_EQ(FG(5, 6), 19);
    ASSERT_EQ(LoadMapData(copy.c_str(), 0), 0);   // the other maps come along
    EXPECT_EQ(BG(3, 4), 1);
    EXPECT_EQ(ReadFileBytes(level), before);
    EXPECT_EQ(DocModified, 1);
    // The game's folder is private to the user.
    struct stat st {};
    ASSERT_EQ(stat(fs::path(got[1]).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Shift+F9: the copy's only player spawn stands under the pointer, facing as the map's did; the
// map in memory keeps its own.
TEST_F(TestPlayTest, FromHereMovesTheCopysSpawnToThePointer)
{
    Configure(game, "%f %x %y");
    Put(5, 6, 2, 21);
    Put(9, 9, 2, 20);
    TestMouseMove(EdWnd, CellX(7), CellY(3));
    TestProcessMessages();
    PlayAndLoadCopy(IDM_TEST_PLAY_HERE, 1);
    const std::vector<std::string> got = ReadLines(args);
    EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end()), (std::vector<std::string>{"7", "3"}));
    int spawns = 0;
    for (int n = 0; n < PLANE_WORDS; n++) spawns += hFGPlane[n] >= 19 && hFGPlane[n] <= 22;
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(FG(7, 3), 21);
}

TEST_F(TestPlayTest, FromHereMovesNothingInTheMapInMemory)
{
    Configure(game, "%f");
    Put(5, 6, 2, 21);
    TestMouseMove(EdWnd, CellX(7), CellY(3));
    Command(IDM_TEST_PLAY_HERE);
    ASSERT_TRUE(WaitForGame(args, copy));
    EXPECT_EQ(FG(5, 6), 21);
    EXPECT_EQ(FG(7, 3), 0);
}

// A program that cannot start says why, in the system's words; nothing else happens.
TEST_F(TestPlayTest, AProgramThatCannotStartSaysWhy)
{
    const std::string plain = scratch.file("game folder/not a program");
    WriteFileBytes(plain, {'x'});
    chmod(plain.c_str(), 0644);
    const struct {
        std::string program, reason;
    } cases[] = {{scratch.file("no such game"), "No such file or directory"}, {plain, "Permission denied"}};
    for (const auto &c : cases) {
        Configure(c.program, "%f");
        TestClearMessageBoxLog();
        TestQueueMessageBoxAnswer(IDOK);
        Command(IDM_TEST_PLAY);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"The game program " + c.program + " could not be started: " +
                                                    c.reason + "."});
    }
    EXPECT_EQ(ReadFileBytes(level), before);
}

// Without a program the settings open; what OK stores is used at once. Cancel plays nothing.
TEST_F(TestPlayTest, NoProgramOpensTheSettings)
{
    TestQueueDialogDriver("TestPlay_Dlg", [](HWND dlg) { TestPressEscape(dlg); });
    Command(IDM_TEST_PLAY);
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"TestPlay_Dlg"});
    EXPECT_FALSE(FileExists(copy.c_str()));

    const std::string program = game;
    TestQueueDialogDriver("TestPlay_Dlg", [program](HWND dlg) {
        char text[64] = "";
        GetDlgItemText(dlg, ID_ARGUMENTS, text, sizeof text);
        EXPECT_STREQ(text, "%f");   // the default argument line
        TestTypeText(dlg, ID_PROGRAM, program);
        TestPressEnter(dlg);
    });
    Command(IDM_TEST_PLAY);
    ASSERT_TRUE(WaitForGame(args, copy));
    char stored[512];
    ASSERT_TRUE(ReadKey("TestPlayProgram", stored, sizeof stored));
    EXPECT_EQ(std::string(stored), game);
}

// With Find Errors on Save, a map with problems is asked about first; No opens the Error List.
TEST_F(TestPlayTest, AMapWithErrorsIsAskedAboutAsSaveAsks)
{
    Configure(game, "%f");
    CheckMap = 1;
    TestQueueMessageBoxAnswer(IDNO);
    TestQueueDialogDriver("ErrorList_Dlg", [](HWND dlg) { TestPressEscape(dlg); });
    Command(IDM_TEST_PLAY);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "The current map contains errors and/or warnings.  Do you want to play it anyway?"});
    EXPECT_EQ(TestDialogLog(), std::vector<std::string>{"ErrorList_Dlg"});
    EXPECT_TRUE(PlayFoldersIn(tmp).empty());
}

// The next test play removes the folder of the one before; leaving the editor removes the last.
TEST_F(TestPlayTest, TheFoldersGoAtTheNextPlayAndAtTheEnd)
{
    Configure(game, "%f");
    Command(IDM_TEST_PLAY);
    ASSERT_TRUE(WaitForGame(args, copy));
    const std::vector<std::string> first = PlayFoldersIn(tmp);
    ASSERT_EQ(first.size(), 1u);
    fs::remove(args + ".done");
    Command(IDM_TEST_PLAY);
    ASSERT_TRUE(WaitForGame(args, copy));
    const std::vector<std::string> second = PlayFoldersIn(tmp);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second, first);
    Cleanup();
    EXPECT_TRUE(PlayFoldersIn(tmp).empty());
}

} // namespace
