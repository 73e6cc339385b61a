// varntool, run as the program itself: output, exit status and the files it leaves.
#include "display/mapimage.h"
#include "levelfile/mapfile.h"
#include "resources/sheetdata.h"
#include "tests/support/levelfile_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

std::string Quote(const std::string &arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Slurp(const std::string &path)
{
    const Bytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs varntool in the current (scratch) folder with the arguments.
ToolRun Varntool(const std::vector<std::string> &args)
{
    std::string command = Quote(VARN_BINARY_DIR "/varntool");
    for (const std::string &a : args) command += " " + Quote(a);
    command += " >varntool.out 2>varntool.err";
    int raw = std::system(command.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp("varntool.out");
    r.err = Slurp("varntool.err");
    return r;
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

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

TEST_F(VarntoolTest, ThumbnailIsTheFirstMapAtTheSmallestCell)
{
    Plane bg, fg, info;
    KnownCells(bg, fg, info);
    WriteFileBytes("maps.lvx", BuildLevelFile({FixtureMapSlot(3, "First", bg, fg, info),
                                               FixtureMapSlot(8, "Later", FilledPlane(2), fg, info)}));
    ToolRun r = Varntool({"thumbnail", "maps.lvx", "thumb.png", "256"});
    ASSERT_EQ(r.status, 0) << r.err;
    ReadImage img = ReadPng("thumb.png");
    ASSERT_EQ(img.width, 1024);
    MapImageOptions o;
    o.cell = 8;
    EXPECT_TRUE(img.rgb == Expected(bg, fg, info, o));

    WriteFileBytes("empty.lvx", BuildNewLevelFile());
    EXPECT_EQ(Varntool({"thumbnail", "empty.lvx", "t.png", "128"}).status, 2);
}
