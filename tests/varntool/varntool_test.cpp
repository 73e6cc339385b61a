// varntool, run as the program itself: output, exit status and the files it leaves.
#include "display/mapimage.h"
#include "levelfile/fileio.h"
#include "levelfile/mapfile.h"
#include "resources/sheetdata.h"
#include "tests/support/levelfile_fixture.h"
#include "tests/varntool/toolrun.h"

// Qt's keyword macros would take the tests' own names (slots).
#define QT_NO_KEYWORDS
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

class VarntoolTest : public testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(VarntoolTest, UsageOnBadArguments)
{
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate", "x"},
        {"list"},
        {"check", "a.lvx"},
        {"check", "a.lvx", "100"},
        {"check", "a.lvx", "-1"},
        {"check", "a.lvx", "1x"},
        {"check", "a.lvx", ""},
        {"copy", "a.lvx", "0", "b.lvx"},
        {"copy", "a.lvx", "0", "b.lvx", "abc"},
        {"new", "a.lvx", "extra"},
    };
    for (const auto &args : bad) {
        ToolRun r = Varntool(args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: varntool"), std::string::npos) << testing::PrintToString(args);
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_FALSE(FileExists("a.lvx"));
    ToolRun help = Varntool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("copy SRC SLOT DST SLOT"), std::string::npos);
}

TEST_F(VarntoolTest, NewWritesTheNewFileLayoutAndNeverOverwrites)
{
    ASSERT_EQ(Varntool({"new", "levels.lvx"}).status, 0);
    EXPECT_EQ(ReadFileBytes("levels.lvx"), BuildNewLevelFile(false));
    ASSERT_EQ(Varntool({"new", "ARENA.CBX"}).status, 0);
    EXPECT_EQ(ReadFileBytes("ARENA.CBX"), BuildNewLevelFile(true));

    WriteFileBytes("keep.lvx", Bytes{1, 2, 3});
    ToolRun r = Varntool({"new", "keep.lvx"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("exists"), std::string::npos);
    EXPECT_EQ(ReadFileBytes("keep.lvx"), (Bytes{1, 2, 3}));
    EXPECT_EQ(Varntool({"new", "no/such/folder/x.lvx"}).status, 2);
}

TEST_F(VarntoolTest, ListShowsEveryLineAsTheMapList)
{
    WriteFileBytes("maps.lvx", BuildLevelFile({FixtureMapSlot(0, "Castle", FixturePlane(1), FixturePlane(2), FixturePlane(3)),
                                               FixtureMapSlot(7, "Tower Top", FixturePlane(0), FixturePlane(4), FixturePlane(0))}));
    ToolRun r = Varntool({"list", "maps.lvx"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "Castle");
    EXPECT_EQ(lines[1], "Empty Map 1");
    EXPECT_EQ(lines[7], "Tower Top");
    EXPECT_EQ(lines[99], "Empty Map 99");
}

TEST_F(VarntoolTest, BadFilesGiveAMessageAndStatus2)
{
    WriteFileBytes("short.lvx", Bytes{'L', 'V', 'X', 0, 1, 1, 0, 0, 9});
    WriteFileBytes("empty.lvx", Bytes{});
    WriteFileBytes("v258.lvx", BuildLevelFile({}, 258));
    Bytes broken = BuildLevelFile({FixtureMapSlot(3, "Broken", FixturePlane(1), FixturePlane(2), FixturePlane(3))});
    SetHeaderField(broken, 3, 16, 1u << 30);   // a background block far past the end
    WriteFileBytes("broken.lvx", broken);
    for (const char *file : {"missing.lvx", "short.lvx", "empty.lvx", "v258.lvx", "."}) {
        for (const std::vector<std::string> &args :
             std::vector<std::vector<std::string>>{{"list", file}, {"check", file, "0"}, {"info", file, "0"},
                                                   {"dump", file, "0"}, {"delete", file, "0"},
                                                   {"copy", file, "0", "out.lvx", "0"}}) {
            ToolRun r = Varntool(args);
            EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
            EXPECT_NE(r.err.find("varntool: "), std::string::npos) << testing::PrintToString(args);
        }
    }
    ToolRun r = Varntool({"check", "broken.lvx", "3"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot be read"), std::string::npos);
    EXPECT_FALSE(FileExists("out.lvx"));
    // A copy of a map that cannot be read creates no target file.
    r = Varntool({"copy", "broken.lvx", "3", "out.lvx", "0"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot be read"), std::string::npos);
    EXPECT_FALSE(FileExists("out.lvx"));
}

// A map with one known fault per plane of thought: a lone switch and no spawn.
FixtureSlot ProblemSlot(int slot)
{
    Plane bg = FilledPlane(108), fg = FilledPlane(0), info = FilledPlane(0);
    bg[0] = 180, bg[1] = 198, bg[2] = 219, bg[3] = 259;
    fg[0] = 93, fg[2] = 104;
    bg[20 * 128 + 10] = 78;
    fg[40 * 128 + 40] = 108;
    fg[40 * 128 + 41] = 80;
    info[40 * 128 + 40] = 0xE201;
    return FixtureMapSlot(slot, "Problems", bg, fg, info, 1);
}

TEST_F(VarntoolTest, CheckPrintsTheErrorListAndCount)
{
    WriteFileBytes("maps.lvx", BuildLevelFile({ProblemSlot(4)}));
    ToolRun r = Varntool({"check", "maps.lvx", "4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"Warning: No reference to switch at cell 10,20",
                                                      "Error: No player spawns present",
                                                      "Number of Problems Found: 2"}));
    // An empty slot is checked as the editor checks a freshly opened empty map.
    r = Varntool({"check", "maps.lvx", "5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.out).back(), "Number of Problems Found: 5");
}

TEST_F(VarntoolTest, InfoPrintsTheThirteenCounts)
{
    WriteFileBytes("maps.lvx", BuildLevelFile({ProblemSlot(0)}));
    ToolRun r = Varntool({"info", "maps.lvx", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "Number of Wall Tiles: 0", "Number of Masked Walls: 0",
                                "Number of Floor Tiles: 16378", "Number of Doors: 0", "Number of GADs: 0",
                                "Number of Pushwalls: 0", "Number of Exits: 1", "Number of Dangers: 0",
                                "Number of Switches/Touchplates: 1", "Number of Weapons: 0",
                                "Number of Powerups: 0", "Number of Enemies: 1", "Total Cells Used: 16379"}));
}

TEST_F(VarntoolTest, DumpPrintsThePlanesWordForWord)
{
    Plane bg = FixturePlane(5), fg = FixturePlane(6), info = FixturePlane(7);
    WriteFileBytes("maps.lvx", BuildLevelFile({FixtureMapSlot(9, "Dumped", bg, fg, info)}));
    ToolRun r = Varntool({"dump", "maps.lvx", "9"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u * 129u);
    const Plane *planes[3] = {&bg, &fg, &info};
    const char *titles[3] = {"background", "foreground", "information"};
    for (int p = 0; p < 3; p++) {
        EXPECT_EQ(lines[p * 129], titles[p]);
        for (int row = 0; row < 128; row++) {
            std::string expected;
            for (int column = 0; column < 128; column++) {
                char word[8];
                std::snprintf(word, sizeof word, column ? " %04x" : "%04x", (*planes[p])[row * 128 + column]);
                expected += word;
            }
            ASSERT_EQ(lines[p * 129 + 1 + row], expected) << titles[p] << " row " << row;
        }
    }
}

TEST_F(VarntoolTest, CopyKeepsPlanesNameAndSafeModeAndCreatesTheTarget)
{
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(2)}));
    ASSERT_EQ(Varntool({"copy", "from.lvx", "2", "to.lvx", "61"}).status, 0);
    Bytes to = ReadFileBytes("to.lvx");
    EXPECT_EQ(HeaderField(to, 61, 0), 1u);
    EXPECT_EQ(HeaderField(to, 61, 12), 1u);   // combat safe mode
    EXPECT_EQ(HeaderName(to, 61), "Problems");
    EXPECT_EQ(Varntool({"dump", "to.lvx", "61"}).out, Varntool({"dump", "from.lvx", "2"}).out);

    // Into a second slot of the same file; the first copy stays.
    ASSERT_EQ(Varntool({"copy", "to.lvx", "61", "to.lvx", "0"}).status, 0);
    EXPECT_EQ(Varntool({"dump", "to.lvx", "0"}).out, Varntool({"dump", "to.lvx", "61"}).out);
    std::vector<std::string> list = Lines(Varntool({"list", "to.lvx"}).out);
    EXPECT_EQ(list[0], "Problems");
    EXPECT_EQ(list[61], "Problems");

    ToolRun empty = Varntool({"copy", "from.lvx", "3", "to.lvx", "5"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("holds no map"), std::string::npos);

    // A map still under a default name keeps it; the copy asks nothing and shows no dialog error.
    WriteFileBytes("named.lvx", BuildLevelFile({FixtureMapSlot(7, "Empty Map 7", FilledPlane(1), FilledPlane(0),
                                                               FilledPlane(0), 0)}));
    ToolRun quiet = Varntool({"copy", "named.lvx", "7", "to.lvx", "8"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(HeaderName(ReadFileBytes("to.lvx"), 8), "Empty Map 7");

    WriteFileBytes("notmaps.lvx", Bytes(50, 7));
    EXPECT_EQ(Varntool({"copy", "from.lvx", "2", "notmaps.lvx", "0"}).status, 2);
    EXPECT_EQ(ReadFileBytes("notmaps.lvx"), Bytes(50, 7));
}

TEST_F(VarntoolTest, DeleteEmptiesTheSlotOnly)
{
    WriteFileBytes("maps.lvx", BuildLevelFile({ProblemSlot(0), ProblemSlot(1)}));
    Bytes before = ReadFileBytes("maps.lvx");
    ASSERT_EQ(Varntool({"delete", "maps.lvx", "1"}).status, 0);
    Bytes after = ReadFileBytes("maps.lvx");
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < after.size(); i++) changed += after[i] != before[i];
    EXPECT_EQ(changed, 1);   // the used flag 1 becomes 0
    EXPECT_EQ(Lines(Varntool({"list", "maps.lvx"}).out)[1], "Empty Map 1");
    ToolRun again = Varntool({"delete", "maps.lvx", "1"});
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("holds no map"), std::string::npos);
}

TEST_F(VarntoolTest, DemoMapsAreRealAndCleanWhereTheySaySo)
{
    ASSERT_EQ(Varntool({"demo", "DEMO.LVX"}).status, 0);
    std::vector<std::string> list = Lines(Varntool({"list", "DEMO.LVX"}).out);
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list[0], "Demo Hall");
    EXPECT_EQ(list[1], "Demo Courtyard");
    EXPECT_EQ(list[2], "Demo Arena");
    EXPECT_EQ(list[3], "Checker Practice");
    EXPECT_EQ(list[4], "Empty Map 4");
    for (const char *slot : {"0", "1", "2"}) {
        ToolRun r = Varntool({"check", "DEMO.LVX", slot});
        EXPECT_EQ(r.status, 0) << "slot " << slot << "\n" << r.out;
        EXPECT_EQ(r.out, "Number of Problems Found: 0\n");
    }
    ToolRun practice = Varntool({"check", "DEMO.LVX", "3"});
    EXPECT_EQ(practice.status, 1);
    EXPECT_EQ(Lines(practice.out).size(), 6u);

    // The first map holds a bit of everything.
    std::vector<std::string> info = Lines(Varntool({"info", "DEMO.LVX", "0"}).out);
    ASSERT_EQ(info.size(), 13u);
    for (const std::string &line : info) EXPECT_EQ(line.find(": 0"), std::string::npos) << line;
    Bytes demo = ReadFileBytes("DEMO.LVX");
    EXPECT_EQ(HeaderField(demo, 2, 12), 1u);   // the arena is in combat safe mode
    EXPECT_EQ(Varntool({"demo", "DEMO.LVX"}).status, 2);   // never overwritten
    EXPECT_EQ(ReadFileBytes("DEMO.LVX"), demo);
}

// Names are printed one line a slot whatever bytes they hold: control characters (and the
// backslash that introduces an escape) come out as escapes, so nothing reaches the terminal as
// a command and line i stays slot i.
TEST_F(VarntoolTest, ListEscapesControlCharactersInNames)
{
    const struct {
        const char *stored, *printed;
    } cases[] = {
        {"Two\nLines", "Two\\nLines"},
        {"Plain Name", "Plain Name"},
        {"Tab\there\r", "Tab\\there\\r"},
        {"Back\\slash", "Back\\\\slash"},
        {"\x1b[2JClear\a", "\\x1b[2JClear\\a"},
        {"Del\x7f C1\x9b", "Del\\x7f C1\\x9b"},
        {"Caf\xe9", "Caf\xe9"},
    };
    std::vector<FixtureSlot> slots;
    for (int k = 0; k < int(std::size(cases)); k++)
        slots.push_back(FixtureMapSlot(k, cases[k].stored, FilledPlane(0), FilledPlane(0), FilledPlane(0)));
    WriteFileBytes("names.lvx", BuildLevelFile(slots));
    ToolRun r = Varntool({"list", "names.lvx"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 100u);
    for (int k = 0; k < int(std::size(cases)); k++) EXPECT_EQ(lines[k], cases[k].printed) << k;
    EXPECT_EQ(lines[99], "Empty Map 99");
}

// A header may claim a block of any length the file has room for, and a sparse file has room
// for a gigabyte at no cost on disk. The map is decoded from its first words in bounded memory:
// it loads under a 200 MB limit on the address space.
TEST_F(VarntoolTest, HugeClaimedBlockLoadsInBoundedMemory)
{
    Bytes file = BuildLevelFile({ProblemSlot(0)});
    const uint32_t huge = 1u << 30;
    const size_t at = file.size();
    const Bytes first(file.begin() + HeaderField(file, 0, 16), file.begin() + HeaderField(file, 0, 16) + HeaderField(file, 0, 28));
    file.insert(file.end(), first.begin(), first.end());
    SetHeaderField(file, 0, 16, uint32_t(at));
    SetHeaderField(file, 0, 28, huge);
    WriteFileBytes("sparse.lvx", file);
    ASSERT_EQ(truncate("sparse.lvx", off_t(at) + huge), 0);
#if defined(__SANITIZE_ADDRESS__)
    const char *limit = "";   // the sanitizer's shadow memory needs more address space than any limit allows
#else
    const char *limit = "ulimit -v 200000; ";
#endif
    ToolRun dump = Varntool({"dump", "sparse.lvx", "0"}, limit);
    EXPECT_EQ(dump.status, 0) << dump.err;
    WriteFileBytes("plain.lvx", BuildLevelFile({ProblemSlot(0)}));
    EXPECT_TRUE(dump.out == Varntool({"dump", "plain.lvx", "0"}).out) << "the planes differ";
    ToolRun check = Varntool({"check", "sparse.lvx", "0"}, limit);
    ASSERT_EQ(check.status, 1) << check.err;
    EXPECT_EQ(Lines(check.out).back(), "Number of Problems Found: 2");
}

// Go-walls whose paths circle through walls: each walk's walls are its lines, and the output stops
// at the list's limit with a line counting the rest.
TEST_F(VarntoolTest, CheckOfCirclingGoWallsIsBounded)
{
    Plane bg = FilledPlane(1), fg = FilledPlane(0), info = FilledPlane(0);
    bg[0] = 180, bg[1] = 198, bg[2] = 219, bg[3] = 259;
    fg[0] = 93, fg[2] = 104;
    auto put = [&fg](int x, int y, uint16_t v) { fg[y * 128 + x] = v; };
    for (int x = 21; x <= 36; x++) {
        put(x, 10, 354);
        put(x, 20, 72);
    }
    put(20, 20, 72);
    put(120, 20, 78);
    put(120, 120, 76);
    put(20, 120, 74);
    for (int n = 1000; n < 1600; n++) bg[n] = 78;   // 600 switches nobody links to
    WriteFileBytes("circles.lvx", BuildLevelFile({FixtureMapSlot(0, "Circles", bg, fg, info)}));
    ToolRun r = Varntool({"check", "circles.lvx", "0"});
    EXPECT_EQ(r.status, 1) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1002u);
    // 600 switches, 16 walks of 9 feeder cells and 2 * (100 + 100) loop cells, and no spawn.
    EXPECT_EQ(lines[1000], "... and 6145 more problems not listed");
    EXPECT_EQ(lines[1001], "Number of Problems Found: 7145");
}

// Under a file-size limit (ulimit -f, in KB) a write past it fails and is reported; the program
// is not killed half-way through a file, and the files it was writing stay as they were.
TEST_F(VarntoolTest, FileSizeLimitIsReportedLikeAFullDisk)
{
    ToolRun created = Varntool({"new", "levels.lvx"}, "ulimit -f 5; ");
    EXPECT_EQ(created.status, 2);
    EXPECT_NE(created.err.find("levels.lvx: cannot be created"), std::string::npos) << created.err;
    ToolRun demo = Varntool({"demo", "demo.lvx"}, "ulimit -f 5; ");
    EXPECT_EQ(demo.status, 2);
    EXPECT_NE(demo.err.find("demo.lvx: cannot be created"), std::string::npos) << demo.err;

    std::vector<FixtureSlot> maps;
    for (int m = 0; m < 10; m++)
        maps.push_back(FixtureMapSlot(m, "Map " + std::to_string(m), FixturePlane(m + 1), FixturePlane(m + 2), FixturePlane(m + 3)));
    const Bytes big = BuildLevelFile(maps);
    WriteFileBytes("big.lvx", big);
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(0)}));
    ToolRun copy = Varntool({"copy", "from.lvx", "0", "big.lvx", "20"}, "ulimit -f " + std::to_string(big.size() / 1024) + "; ");
    EXPECT_EQ(copy.status, 2);
    EXPECT_NE(copy.err.find("the file is unchanged"), std::string::npos) << copy.err;
    EXPECT_TRUE(ReadFileBytes("big.lvx") == big);
    // A picture that outgrows the limit while its rows are deflated and written.
    WriteFileBytes("old.png", Bytes{1, 2, 3});
    ToolRun render = Varntool({"render", "big.lvx", "3", "old.png", "--cell", "64", "--grid"}, "prlimit --fsize=102400 ");
    EXPECT_EQ(render.status, 2);
    EXPECT_NE(render.err.find(std::strerror(EFBIG)), std::string::npos) << render.err;
    EXPECT_TRUE(ReadFileBytes("old.png") == Bytes({1, 2, 3}));

    // Nothing half-written is left behind: the folder holds what it held.
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator("."))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"big.lvx", "from.lvx", "old.png", "varntool.err", "varntool.out"}));
}

// The editor and the generator ignore the signal from their first moment: the kernel shows it in
// the ignored set of the running program.
TEST_F(VarntoolTest, EveryProgramIgnoresTheFileSizeSignal)
{
    std::string missing;
    for (const char *program : {"VARNMD", "RANDVARN.EXE"}) {
        const std::string path = std::string(VARN_BINARY_DIR "/") + program;
        if (access(path.c_str(), X_OK) != 0) {
            missing += std::string(" ") + program;
            continue;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(path.c_str(), program, static_cast<char *>(nullptr));
            _exit(127);
        }
        bool ignored = false, gone = false;
        for (int tries = 0; tries < 100 && !ignored && !gone; tries++) {
            usleep(50000);
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("SigIgn:", 0) == 0)
                    ignored = (std::stoull(line.substr(7), nullptr, 16) >> (SIGXFSZ - 1) & 1) != 0;
            gone = waitpid(pid, nullptr, WNOHANG) == pid;
        }
        if (!gone) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        EXPECT_TRUE(ignored) << program;
    }
    ASSERT_EQ(access(VARN_BINARY_DIR "/VARNMD", X_OK), 0) << "the editor is not built";
    if (!missing.empty())
        GTEST_SKIP() << "not built here, so not checked:" << missing;
}

// A level file of many maps, each slot's planes built from its own seed.
Bytes ManyMaps(int seed, int count)
{
    std::vector<FixtureSlot> maps;
    for (int m = 0; m < count; m++)
        maps.push_back(FixtureMapSlot(m, "Map " + std::to_string(seed + m), FixturePlane(seed + 3 * m + 1),
                                      FixturePlane(seed + 3 * m + 2), FixturePlane(seed + 3 * m + 3)));
    return BuildLevelFile(maps);
}

// The dump of one slot, as varntool prints it.
std::string Dump(const std::string &file, int slot) { return Varntool({"dump", file, std::to_string(slot)}).out; }

// Two programs saving at the same moment from the same folder, each into its own file: each file
// ends up with its own maps and the map copied into it.
TEST_F(VarntoolTest, TwoSavesAtOnceFromOneFolderKeepTheirFilesApart)
{
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(0)}));
    const std::string copied = Dump("from.lvx", 0);
    for (int round = 0; round < 10; round++) {
        const Bytes a = ManyMaps(100, 60), b = ManyMaps(500, 60);
        WriteFileBytes("a.lvx", a);
        WriteFileBytes("b.lvx", b);
        const std::string tool = Quote(VARN_BINARY_DIR "/varntool");
        ASSERT_EQ(std::system((tool + " copy from.lvx 0 a.lvx 70 2>a.err & " + tool + " copy from.lvx 0 b.lvx 71 2>b.err & wait").c_str()), 0);
        EXPECT_EQ(Slurp("a.err") + Slurp("b.err"), "");
        EXPECT_EQ(Dump("a.lvx", 70), copied) << "round " << round;
        EXPECT_EQ(Dump("b.lvx", 71), copied) << "round " << round;
        WriteFileBytes("a.only", a);
        WriteFileBytes("b.only", b);
        EXPECT_EQ(Dump("a.lvx", 5), Dump("a.only", 5)) << "round " << round;
        EXPECT_EQ(Dump("b.lvx", 5), Dump("b.only", 5)) << "round " << round;
        EXPECT_EQ(Lines(Varntool({"list", "b.lvx"}).out)[71], "Problems");
        EXPECT_EQ(Lines(Varntool({"list", "b.lvx"}).out)[70], "Empty Map 70");
    }
}

// Two programs saving into one level file at the same moment (from separate folders): the second
// waits for the first and applies on top of it, so both maps are in the file.
TEST_F(VarntoolTest, TwoSavesIntoOneFileAtOnceBothLand)
{
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(0)}));
    ASSERT_EQ(mkdir("one", 0755), 0);
    ASSERT_EQ(mkdir("two", 0755), 0);
    const std::string tool = Quote(VARN_BINARY_DIR "/varntool");
    for (int round = 0; round < 10; round++) {
        WriteFileBytes("shared.lvx", ManyMaps(900, 60));
        const std::string both = "(cd one && " + tool + " copy ../from.lvx 0 ../shared.lvx 80) & (cd two && " + tool +
                                 " copy ../from.lvx 0 ../shared.lvx 81) & wait";
        ASSERT_EQ(std::system(both.c_str()), 0);
        std::vector<std::string> list = Lines(Varntool({"list", "shared.lvx"}).out);
        ASSERT_EQ(list.size(), 100u);
        EXPECT_EQ(list[80], "Problems") << "round " << round;
        EXPECT_EQ(list[81], "Problems") << "round " << round;
        EXPECT_EQ(list[59], "Map 959");
    }
}

// While another program holds the file's lock, a save waits a few seconds and then fails with a
// message, leaving the file as it was.
TEST_F(VarntoolTest, ASaveThatCannotHaveTheLockFailsWithAMessage)
{
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(0)}));
    const Bytes shared = ManyMaps(900, 3);
    WriteFileBytes("shared.lvx", shared);
    const int fd = open("shared.lvx", O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    // The copy reads the map list and then saves; together they wait the one LOCK_WAIT_MS.
    const auto start = std::chrono::steady_clock::now();
    ToolRun r = Varntool({"copy", "from.lvx", "0", "shared.lvx", "9"});
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    close(fd);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("being saved by another program"), std::string::npos) << r.err;
    EXPECT_TRUE(ReadFileBytes("shared.lvx") == shared);
    EXPECT_GE(waited.count(), LOCK_WAIT_MS);
    EXPECT_LT(waited.count(), LOCK_WAIT_MS + 2500) << "waited more than once";
}

// A save through a symbolic link goes into the file the link names; the link stays a link. A
// hard link is a name of its own: the save replaces the file under the name saved through, and
// the other names keep the old content.
TEST_F(VarntoolTest, SavesThroughLinksWriteTheFileTheyName)
{
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(0)}));
    ASSERT_EQ(mkdir("real", 0755), 0);
    WriteFileBytes("real/levels.lvx", ManyMaps(10, 3));
    ASSERT_EQ(symlink("real/levels.lvx", "link.lvx"), 0);
    ASSERT_EQ(link("real/levels.lvx", "hard.lvx"), 0);
    const Bytes old = ReadFileBytes("hard.lvx");
    ToolRun r = Varntool({"copy", "from.lvx", "0", "link.lvx", "12"});
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st;
    ASSERT_EQ(lstat("link.lvx", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is still a link";
    EXPECT_EQ(Lines(Varntool({"list", "real/levels.lvx"}).out)[12], "Problems");
    EXPECT_TRUE(ReadFileBytes("hard.lvx") == old) << "the other name keeps the old file";
}

// The prefix of a command that must be refused a file given to nobody: "" for a user who is not
// root; for root (who may write anything) nobody, through setpriv, with the folder opened to
// nobody and the file given to nobody. False when root has no setpriv.
bool AsNobody(const std::string &folder, const char *file, std::string *as)
{
    as->clear();
    if (getuid() != 0)
        return true;
    if (access("/usr/bin/setpriv", X_OK) != 0)
        return false;
    EXPECT_EQ(chmod(folder.c_str(), 0777), 0);
    EXPECT_EQ(chown(file, 65534, 65534), 0);
    *as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    return true;
}

// A file the user may not write is refused with a message, even in a folder the user may write,
// and keeps its content and owner. Run as nobody when we are root (root may write anything).
TEST_F(VarntoolTest, AWriteProtectedFileIsRefused)
{
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(0)}));
    const Bytes protectedFile = ManyMaps(300, 3);
    WriteFileBytes("ro.lvx", protectedFile);
    std::string as;
    if (!AsNobody(dir.path(), "ro.lvx", &as))
        GTEST_SKIP() << "running as root without setpriv: no user to be refused";
    ASSERT_EQ(chmod("from.lvx", 0644), 0);
    ASSERT_EQ(chmod("ro.lvx", 0444), 0);
    struct stat before;
    ASSERT_EQ(stat("ro.lvx", &before), 0);
    std::string command = as + Quote(VARN_BINARY_DIR "/varntool") + " copy from.lvx 0 ro.lvx 5 2>ro.err";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
    EXPECT_NE(Slurp("ro.err").find(std::strerror(EACCES)), std::string::npos) << Slurp("ro.err");
    struct stat after;
    ASSERT_EQ(stat("ro.lvx", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was not replaced";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_TRUE(ReadFileBytes("ro.lvx") == protectedFile);
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
}

// Images are written as level files are: through a symbolic link into the file it names, never
// over a FIFO, never over a file the user may not write (run as nobody when we are root).
TEST_F(VarntoolTest, ImagesAreWrittenWithTheCareOfALevelSave)
{
    WriteFileBytes("from.lvx", BuildLevelFile({ProblemSlot(0)}));
    ASSERT_EQ(chmod("from.lvx", 0644), 0);
    const std::vector<std::vector<std::string>> commands = {{"render", "from.lvx", "0", "OUT"},
                                                           {"thumbnail", "from.lvx", "OUT", "64"},
                                                           {"view", "from.lvx", "0", "OUT", "--size", "64x48"}};
    auto run = [&](std::vector<std::string> args, const std::string &out, const std::string &as = "") {
        for (std::string &a : args)
            if (a == "OUT") a = out;
        return Varntool(args, as);
    };
    for (const auto &command : commands) {
        SCOPED_TRACE(command[0]);
        ASSERT_EQ(mkdir("real", 0755), 0);
        WriteFileBytes("real/old.png", Bytes{1, 2, 3});
        ASSERT_EQ(symlink("real/old.png", "link.png"), 0);
        ToolRun r = run(command, "link.png");
        EXPECT_EQ(r.status, 0) << r.err;
        struct stat st;
        ASSERT_EQ(lstat("link.png", &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is still a link";
        EXPECT_GT(ReadFileBytes("real/old.png").size(), 3u) << "the image went into the file the link names";

        ASSERT_EQ(mkfifo("pipe.png", 0644), 0);
        r = run(command, "pipe.png");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
        ASSERT_EQ(lstat("pipe.png", &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still there";

        WriteFileBytes("ro.png", Bytes{4, 5, 6});
        std::string as;
        if (AsNobody(dir.path(), "ro.png", &as)) {
            ASSERT_EQ(chmod("ro.png", 0444), 0);
            r = run(command, "ro.png", as);
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(std::strerror(EACCES)), std::string::npos) << r.err;
            EXPECT_TRUE(ReadFileBytes("ro.png") == Bytes({4, 5, 6}));
            ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
        }
        EXPECT_EQ(std::system("rm -rf real link.png pipe.png ro.png"), 0);
    }
}

// A write into a new file that fails half-way (here at a file-size limit of 12 KB: room for the new
// empty file of 10008 bytes, not for the map) leaves no empty level file behind, and says so; for
// each command that creates the level file it writes into.
TEST_F(VarntoolTest, AFailedWriteIntoANewFileLeavesNoFile)
{
    WriteFileBytes("from.lvx", ManyMaps(40, 1));
    ASSERT_EQ(Varntool({"export", "from.lvx", "0", "map.json"}).status, 0);
    const std::vector<std::string> writes[] = {
        {"copy", "from.lvx", "0", "new.lvx", "3"},
        {"import", "map.json", "new.lvx", "3"},
        {"random", "new.lvx", "3", "TYPE=GAME", "MAZEY=HIGH", "STUFF=HIGH", "ACTORS=MANY", "SEED=10807"},
    };
    for (const auto &args : writes) {
        ToolRun r = Varntool(args, "prlimit --fsize=12288 ");
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find("the file was not created"), std::string::npos) << args[0] << ": " << r.err;
        EXPECT_FALSE(FileExists("new.lvx")) << args[0];
        ASSERT_EQ(Varntool(args).status, 0) << args[0];   // without the limit it works
        EXPECT_EQ(Lines(Varntool({"list", "new.lvx"}).out)[3], args[0] == "random" ? "Random 10807" : "Map 40");
        std::remove("new.lvx");
    }
}

} // namespace

namespace {

TEST_F(VarntoolTest, RandomWritesACleanGeneratedMapIntoASlot)
{
    ToolRun r = Varntool({"random", "levels.lvx", "3", "TYPE=GAME", "MAZEY=HIGH", "STUFF=LOW", "ACTORS=MANY", "SEED=10807"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "") << "a given seed is not printed";
    EXPECT_EQ(Lines(Varntool({"list", "levels.lvx"}).out)[3], "Random 10807");
    EXPECT_EQ(Varntool({"check", "levels.lvx", "3"}).out, "Number of Problems Found: 0\n");

    // The same words give the same map; another seed another one.
    ASSERT_EQ(Varntool({"random", "again.lvx", "0", "TYPE=GAME", "MAZEY=HIGH", "STUFF=LOW", "ACTORS=MANY", "SEED=10807"}).status, 0);
    std::string dump = Varntool({"dump", "levels.lvx", "3"}).out;
    EXPECT_EQ(Varntool({"dump", "again.lvx", "0"}).out, dump);
    ASSERT_EQ(Varntool({"random", "again.lvx", "1", "TYPE=COMM", "SEED=20644"}).status, 0);
    EXPECT_NE(Varntool({"dump", "again.lvx", "1"}).out, dump);
    EXPECT_EQ(Varntool({"check", "again.lvx", "1"}).status, 0);

    // Without a seed one is drawn and printed, so the map can be made again.
    r = Varntool({"random", "again.lvx", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.rfind("SEED=", 0), 0u) << r.out;
    std::string seed = Lines(r.out)[0];
    ASSERT_EQ(Varntool({"random", "again.lvx", "4", seed}).status, 0);
    EXPECT_EQ(Varntool({"dump", "again.lvx", "4"}).out, Varntool({"dump", "again.lvx", "2"}).out);
}

TEST_F(VarntoolTest, RandomRefusesABadWordAndLeavesTheFileAlone)
{
    ASSERT_EQ(Varntool({"new", "levels.lvx"}).status, 0);
    const Bytes before = ReadFileBytes("levels.lvx");
    for (const char *word : {"MAZEY=HUGE", "SEED=99999", "NAME=x.lvx", "type=game"}) {
        ToolRun r = Varntool({"random", "levels.lvx", "0", word});
        EXPECT_EQ(r.status, 2) << word;
        EXPECT_NE(r.err.find(word), std::string::npos) << r.err;
        EXPECT_EQ(ReadFileBytes("levels.lvx"), before) << word;
    }
    EXPECT_EQ(Varntool({"random", "levels.lvx", "100", "SEED=1"}).status, 2);
    EXPECT_FALSE(FileExists("other.lvx"));
    EXPECT_EQ(Varntool({"random", "other.lvx", "0", "SEED=1", "MAZEY=LOW", "STUFF=LOW", "ACTORS=FEW", "TYPE=GAME", "x"}).status, 2);
    EXPECT_FALSE(FileExists("other.lvx"));
}

// A random level that cannot be written says why, in the system's words.
TEST_F(VarntoolTest, RandomFailuresGiveTheSystemsReason)
{
    ToolRun r = Varntool({"random", "no/such/folder.lvx", "0", "SEED=1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(std::strerror(ENOENT)), std::string::npos) << r.err;

    ASSERT_EQ(Varntool({"new", "ro.lvx"}).status, 0);
    const Bytes before = ReadFileBytes("ro.lvx");
    std::string as;
    if (!AsNobody(dir.path(), "ro.lvx", &as))
        GTEST_SKIP() << "running as root without setpriv: no user to be refused";
    ASSERT_EQ(chmod("ro.lvx", 0444), 0);
    const std::string command = as + Quote(VARN_BINARY_DIR "/varntool") + " random ro.lvx 0 SEED=1 2>ro.err";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
    EXPECT_NE(Slurp("ro.err").find("failed (" + std::string(std::strerror(EACCES)) + ")"), std::string::npos)
        << Slurp("ro.err");
    EXPECT_TRUE(ReadFileBytes("ro.lvx") == before);
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
}

// The engine's own messages reach standard error through varntool's notifications, caption first.
TEST_F(VarntoolTest, EngineMessagesGoToStandardError)
{
    Bytes broken = BuildLevelFile({FixtureMapSlot(3, "Broken", FixturePlane(1), FixturePlane(2), FixturePlane(3))});
    SetHeaderField(broken, 3, 16, 1u << 30);
    WriteFileBytes("broken.lvx", broken);
    ToolRun r = Varntool({"dump", "broken.lvx", "3"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Tessellor: Could not read specified number of bytes from map!\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// varntool is built on the engine alone: no windowing library is loaded to run it.
TEST_F(VarntoolTest, LoadsNoQtLibrary)
{
    FILE *ldd = popen("ldd " VARN_BINARY_DIR "/varntool 2>&1", "r");
    ASSERT_NE(ldd, nullptr);
    std::string listing;
    char line[512];
    while (fgets(line, sizeof line, ldd)) listing += line;
    ASSERT_EQ(pclose(ldd), 0) << listing;
    EXPECT_NE(listing.find("libc.so"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("libQt"), std::string::npos) << listing;
}

} // namespace

// ---- map images ----------------------------------------------------------------------------

// The PNG read back, as 0xRRGGBB a pixel; an empty vector when it is no 4-bit indexed PNG.
struct ReadImage {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
};
ReadImage ReadPng(const std::string &path)
{
    ReadImage r;
    QImage img(QString::fromStdString(path), "PNG");
    if (img.isNull() || img.format() != QImage::Format_Indexed8 || img.colorCount() != 16) return r;
    r.width = img.width();
    r.height = img.height();
    for (int y = 0; y < img.height(); y++)
        for (int x = 0; x < img.width(); x++) r.rgb.push_back(img.pixel(x, y) & 0xFFFFFF);
    return r;
}

std::vector<uint32_t> Expected(const Plane &bg, const Plane &fg, const Plane &info, const MapImageOptions &o)
{
    MapImage image;
    EXPECT_EQ(RenderMapImage(bg.data(), fg.data(), info.data(), o, &image), 0);
    std::vector<uint32_t> rgb;
    for (uint8_t p : image.pixels) rgb.push_back(StandardColours[p]);
    return rgb;
}

// Cells of every kind the pictures and markers show, at known places.
void KnownCells(Plane &bg, Plane &fg, Plane &info)
{
    bg = FilledPlane(0);
    fg = FilledPlane(0);
    info = FilledPlane(0);
    for (int c = 0; c < 128; c++) bg[c] = 1, bg[127 * 128 + c] = 300;
    bg[130] = 120, fg[130] = 450, info[131] = 17, fg[200] = 250;
    info[300] = 0xB023, fg[301] = 462, info[301] = 0xB009, info[302] = 0xBA05, info[303] = 0xE203;
    info[304] = 0x1A2B;
}

TEST_F(VarntoolTest, RenderWritesTheMapAsTheRendererDrawsIt)
{
    Plane bg, fg, info;
    KnownCells(bg, fg, info);
    WriteFileBytes("maps.lvx", BuildLevelFile({FixtureMapSlot(7, "Drawn", bg, fg, info)}));

    ToolRun r = Varntool({"render", "maps.lvx", "7", "map.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    ReadImage img = ReadPng("map.png");
    ASSERT_EQ(img.width, 2048);
    ASSERT_EQ(img.height, 2048);
    MapImageOptions o;
    EXPECT_TRUE(img.rgb == Expected(bg, fg, info, o)) << "16 pixels a cell, no grid";
    EXPECT_EQ(img.rgb[0], StandardColours[VarnSheetPixels[0][16]]) << "picture 1 of BackTiles_1 at the corner";

    ASSERT_EQ(Varntool({"render", "maps.lvx", "7", "big.png", "--grid", "--cell", "32", "--planes", "info,bg"}).status, 0);
    img = ReadPng("big.png");
    ASSERT_EQ(img.width, 128 * 33);
    o.cell = 32;
    o.grid = true;
    o.flags.fgTiles = 0;
    EXPECT_TRUE(img.rgb == Expected(bg, fg, info, o)) << "grid lines, markers, no foreground";
}

TEST_F(VarntoolTest, RenderRefusesBadOptionsEmptySlotsAndUnwritableTargets)
{
    Plane bg, fg, info;
    KnownCells(bg, fg, info);
    WriteFileBytes("maps.lvx", BuildLevelFile({FixtureMapSlot(0, "Drawn", bg, fg, info)}));
    const std::vector<std::vector<std::string>> bad = {
        {"render", "maps.lvx", "0", "a.png", "--cell", "7"},
        {"render", "maps.lvx", "0", "a.png", "--cell", "65"},
        {"render", "maps.lvx", "0", "a.png", "--cell", "x"},
        {"render", "maps.lvx", "0", "a.png", "--cell"},
        {"render", "maps.lvx", "0", "a.png", "--planes", "bg,walls"},
        {"render", "maps.lvx", "0", "a.png", "--planes", "bg,bg"},
        {"render", "maps.lvx", "0", "a.png", "--colour"},
        {"render", "maps.lvx", "1", "a.png"},
        {"render", "nosuch.lvx", "0", "a.png"},
    };
    for (const auto &args : bad) {
        ToolRun r = Varntool(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_FALSE(r.err.empty()) << args.back();
        EXPECT_FALSE(FileExists("a.png")) << "nothing written for " << args.back();
    }
    ToolRun r = Varntool({"render", "maps.lvx", "0", "no/such/folder/a.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no/such/folder/a.png"), std::string::npos) << r.err;
}

TEST_F(VarntoolTest, ThumbnailIsTheFirstMapAtTheSizeAskedFor)
{
    Plane bg, fg, info;
    KnownCells(bg, fg, info);
    WriteFileBytes("maps.lvx", BuildLevelFile({FixtureMapSlot(3, "First", bg, fg, info),
                                               FixtureMapSlot(8, "Later", FilledPlane(2), fg, info)}));
    ToolRun r = Varntool({"thumbnail", "maps.lvx", "thumb.png", "1024"});
    ASSERT_EQ(r.status, 0) << r.err;
    ReadImage img = ReadPng("thumb.png");
    ASSERT_EQ(img.width, 1024);
    MapImageOptions o;
    o.cell = 8;
    const std::vector<uint32_t> whole = Expected(bg, fg, info, o);
    EXPECT_TRUE(img.rgb == whole);

    // Smaller sizes take the pixel each falls on; a size that is no whole number of 1 to 1024 is
    // refused.
    for (int size : {256, 100, 1}) {
        SCOPED_TRACE(size);
        r = Varntool({"thumbnail", "maps.lvx", "small.png", std::to_string(size)});
        ASSERT_EQ(r.status, 0) << r.err;
        img = ReadPng("small.png");
        ASSERT_EQ(img.width, size);
        ASSERT_EQ(img.height, size);
        for (int y = 0; y < size; y += 7)
            for (int x = 0; x < size; x += 7)
                ASSERT_EQ(img.rgb[size_t(y * size + x)], whole[size_t(y * 1024 / size * 1024 + x * 1024 / size)]);
    }
    for (const char *bad : {"abc", "-5", "0", "1025", "", "12x"}) {
        r = Varntool({"thumbnail", "maps.lvx", "bad.png", bad});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("bad size"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists("bad.png")) << bad;
    }

    WriteFileBytes("empty.lvx", BuildNewLevelFile());
    EXPECT_EQ(Varntool({"thumbnail", "empty.lvx", "t.png", "128"}).status, 2);
}

namespace {

// A map with every kind the quick fixes mend, and one elevator without a match, which they do not.
FixtureSlot EveryFixableKind(int slot)
{
    Plane bg = FilledPlane(108), fg = FilledPlane(0), info = FilledPlane(0);
    auto at = [](int x, int y) { return size_t(y * 128 + x); };
    const uint16_t settings[4] = {180, 0, 5, 259};   // no ceiling, a brightness of nothing
    for (int n = 0; n < 4; n++) bg[n] = settings[n];
    fg[0] = 93;   // level height 4
    fg[2] = 104;
    bg[at(20, 20)] = 1, fg[at(20, 20)] = 23;                 // an item on a wall
    bg[at(30, 30)] = 1, info[at(30, 30)] = 0xB012;           // a height on a wall
    fg[at(40, 40)] = 23, info[at(40, 40)] = 0xB057;          // story 5 of 4
    bg[at(50, 50)] = 0;                                      // a hole in the floor
    fg[at(60, 60)] = 23, info[at(60, 60)] = 0x0505;          // a link to a floor
    bg[at(10, 30)] = 76, fg[at(11, 30)] = 90;                // an elevator with no match
    return FixtureMapSlot(slot, "Broken", bg, fg, info, 0);  // and no player spawn
}

} // namespace

TEST_F(VarntoolTest, FixMendsEveryFixableKindAndCheckShowsTheRest)
{
    WriteFileBytes("maps.lvx", BuildLevelFile({EveryFixableKind(3)}));
    const Bytes before = ReadFileBytes("maps.lvx");
    ToolRun dry = Varntool({"fix", "maps.lvx", "3", "--dry-run"});
    EXPECT_EQ(dry.status, 1) << dry.err;
    EXPECT_EQ(ReadFileBytes("maps.lvx"), before);

    ToolRun r = Varntool({"fix", "maps.lvx", "3"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, dry.out);
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "fixed: Error: Missing or invalid map settings at cell 1,0",
                                "fixed: Warning: Invalid reference to switch at cell 60,60",
                                "fixed: Error: Map opens to nowhere at cell 50,49",
                                "fixed: Error: Object exceedes level height at cell 40,40",
                                "fixed: Error: No player spawns present",
                                "fixed: Error: Height value cannot be used on background tile at cell 30,30",
                                "fixed: Error: Invalid location for item at cell 20,20",
                            }));
    ToolRun check = Varntool({"check", "maps.lvx", "3"});
    EXPECT_EQ(Lines(check.out), (std::vector<std::string>{"Error: No match to elevator at cell 11,30",
                                                          "Number of Problems Found: 1"}));
    // Nothing left to mend: nothing is written, and the status says what is left.
    const Bytes fixedFile = ReadFileBytes("maps.lvx");
    ToolRun again = Varntool({"fix", "maps.lvx", "3"});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.out.empty());
    EXPECT_EQ(ReadFileBytes("maps.lvx"), fixedFile);
}

TEST_F(VarntoolTest, FixOfACleanMapSucceedsAndBadArgumentsGive2)
{
    ASSERT_EQ(Varntool({"demo", "demo.lvx"}).status, 0);
    ToolRun clean = Varntool({"fix", "demo.lvx", "0"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_TRUE(clean.out.empty());
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"fix", "demo.lvx", "0", "--wet-run"}, {"fix", "demo.lvx"},
          {"fix", "missing.lvx", "0"}, {"fix", "demo.lvx", "7"}})
        EXPECT_EQ(Varntool(args).status, 2) << testing::PrintToString(args);
}
