// varntool's help, diff (lines, the framed image, git's external diff) and the JSON export and
// import, run as the program itself.
#include "tests/support/levelfile_fixture.h"
#include "tests/varntool/toolrun.h"
#include "levelfile/mapfile.h"

#define QT_NO_KEYWORDS
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the built varntool through the shell and judges it by exit status, captured output and
// the files it leaves. A test that needs maps calls WritePair first, which leaves old.lvx and
// new.lvx in the scratch folder and the overwritten cell values in the shared before vector. The
// diff tests then compare the tool's report with those values, while the JSON tests export a map,
// alter the text or leave it, and import it again. Throughout, diff answers 0 for equal maps and 1
// for different ones, and 2 means the request was refused.
class MapToolTest : public testing::Test {
protected:
    // File names in the tests are relative, so they resolve inside this folder; its path is
    // spelled out only where git needs a HOME.
    ScratchDir dir;
    // Two files: old.lvx slot 2 "Keep" and new.lvx slot 2, the same map with three cells changed
    // (one of them in two planes), renamed and in combat safe mode.
    void WritePair()
    {
        // A plane is indexed as y * 128 + x, so cell 3,5 is word 643 and cell 127,127 is word
        // 16383, the last one. old.lvx has to be written before the edits below, because both
        // files are built from these same planes.
        Plane bg = FixturePlane(1), fg = FixturePlane(2), info = FixturePlane(3);
        WriteFileBytes("old.lvx", BuildLevelFile({FixtureMapSlot(2, "Keep", bg, fg, info)}));
        bg[0] = 7;                    // 0,0
        bg[5 * 128 + 3] = 1000;       // 3,5
        info[5 * 128 + 3] = 65535;    // 3,5 too
        fg[127 * 128 + 127] = 9;      // 127,127
        // Taken from freshly built planes, since the local ones already hold the new values. The
        // order is bg 0,0, bg 3,5, fg 127,127, info 3,5, which is why the expected lines use index
        // 3 before index 2.
        before = {FixturePlane(1)[0], FixturePlane(1)[5 * 128 + 3], FixturePlane(2)[127 * 128 + 127],
                  FixturePlane(3)[5 * 128 + 3]};
        WriteFileBytes("new.lvx", BuildLevelFile({FixtureMapSlot(2, "Keep\tTwo", bg, fg, info, 1)}));
    }
    // Empty until WritePair has run.
    std::vector<uint16_t> before;
};

TEST_F(MapToolTest, HelpNamesEveryCommandsArgumentsAndTheVersion)
{
    const struct {
        const char *command, *usage;
    } commands[] = {
        {"new", "new FILE"}, {"check", "check FILE SLOT"}, {"copy", "copy SRC SLOT DST SLOT"},
        {"render", "render FILE SLOT OUT.png [--cell N]"}, {"thumbnail", "thumbnail FILE OUT.png SIZE"},
        {"random", "random FILE SLOT [TYPE=GAME|COMM]"}, {"diff", "diff FILE1 SLOT1 FILE2 SLOT2 [--png OUT.png]"},
        {"export", "export FILE SLOT OUT.json"}, {"import", "import IN.json FILE SLOT"},
    };
    ToolRun all = Varntool({"--help"});
    EXPECT_EQ(all.status, 0);
    // Both forms must agree: the general help contains the usage text somewhere, while the help of
    // one command has to start with it (rfind with position 0 matches only at the beginning).
    for (const auto &c : commands) {
        EXPECT_NE(all.out.find(c.usage), std::string::npos) << c.command;
        ToolRun one = Varntool({"help", c.command});
        EXPECT_EQ(one.status, 0) << c.command;
        EXPECT_EQ(one.out.rfind(std::string("usage: varntool ") + c.usage, 0), 0u) << one.out;
    }
    // An unknown name is an error, so the answer goes to standard error with status 2, and it
    // still mentions a real command.
    ToolRun unknown = Varntool({"help", "frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("import"), std::string::npos);
    ToolRun version = Varntool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "varntool " VARN_VERSION "\n");
    // A command with the wrong arguments names what it takes.
    ToolRun wrong = Varntool({"export", "a.lvx", "0"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("expected: varntool export FILE SLOT OUT.json"), std::string::npos) << wrong.err;
}

TEST_F(MapToolTest, DiffTellsEachChangedCellThenNameCombatAndSummary)
{
    WritePair();
    ToolRun same = Varntool({"diff", "old.lvx", "2", "old.lvx", "2"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "the maps are the same\n");

    ToolRun r = Varntool({"diff", "old.lvx", "2", "new.lvx", "2"});
    EXPECT_EQ(r.status, 1) << r.err;
    // The order is part of the contract: name, combat, then the cells, grouped by cell and not by
    // plane, so info at 3,5 comes before fg at 127,127. The tab in the name is printed as a
    // backslash and a t. The summary counts cell 3,5 once as a cell but under both bg and info,
    // giving 3 cells for 4 changed words.
    const std::vector<std::string> expected = {
        "name: \"Keep\" -> \"Keep\\tTwo\"",
        "combat: off -> on",
        "0,0 bg: " + std::to_string(before[0]) + " -> 7",
        "3,5 bg: " + std::to_string(before[1]) + " -> 1000",
        "3,5 info: " + std::to_string(before[3]) + " -> 65535",
        "127,127 fg: " + std::to_string(before[2]) + " -> 9",
        "3 cells changed (bg 2, fg 1, info 1)",
    };
    EXPECT_EQ(Lines(r.out), expected);

    // These must give 2 and not 1, or a script could take a failed comparison for a real
    // difference. Slot 100 is one past the last slot, 99.
    const std::vector<std::vector<std::string>> bad = {
        {"diff", "old.lvx", "2", "new.lvx"},
        {"diff", "old.lvx", "2", "new.lvx", "100"},
        {"diff", "old.lvx", "2", "new.lvx", "2", "--png"},
        {"diff", "old.lvx", "2", "new.lvx", "2", "--frame", "x.png"},
        {"diff", "old.lvx", "3", "new.lvx", "2"},      // an empty slot
        {"diff", "missing.lvx", "2", "new.lvx", "2"},
    };
    for (const auto &args : bad) {
        ToolRun b = Varntool(args);
        EXPECT_EQ(b.status, 2) << testing::PrintToString(args);
        EXPECT_FALSE(b.err.empty());
    }
}

TEST_F(MapToolTest, DiffImageIsTheRenderOfTheSecondMapWithChangedCellsFramed)
{
    WritePair();
    // Writing the image does not alter the exit status: the maps differ, so it is still 1.
    ASSERT_EQ(Varntool({"diff", "old.lvx", "2", "new.lvx", "2", "--png", "diff.png"}).status, 1);
    ASSERT_EQ(Varntool({"render", "new.lvx", "2", "plain.png"}).status, 0);
    QImage framed("diff.png"), plain("plain.png");
    ASSERT_FALSE(framed.isNull());
    ASSERT_EQ(framed.size(), plain.size());
    const QRgb magenta = qRgb(255, 0, 255);
    // Counts the unequal pixels of one cell at 16 pixels a cell; cell 3,5 covers x 48 to 63 and y
    // 80 to 95.
    auto differingPixels = [&](int cx, int cy) {
        int n = 0;
        for (int y = cy * 16; y < cy * 16 + 16; y++)
            for (int x = cx * 16; x < cx * 16 + 16; x++) n += framed.pixel(x, y) != plain.pixel(x, y);
        return n;
    };
    // Two opposite corners show the frame reaching the cell's own edges, and the middle pixel
    // shows that the cell is outlined, not filled.
    for (auto [cx, cy] : {std::pair{0, 0}, {3, 5}, {127, 127}}) {
        EXPECT_EQ(framed.pixel(cx * 16, cy * 16), magenta);
        EXPECT_EQ(framed.pixel(cx * 16 + 15, cy * 16 + 15), magenta);
        EXPECT_EQ(framed.pixel(cx * 16 + 8, cy * 16 + 8), plain.pixel(cx * 16 + 8, cy * 16 + 8));   // inside: the map
    }
    // Three direct neighbours of framed cells and one cell far from them: a frame must not spill
    // over its cell.
    for (auto [cx, cy] : {std::pair{1, 0}, {3, 6}, {126, 127}, {64, 64}}) EXPECT_EQ(differingPixels(cx, cy), 0) << cx << "," << cy;
}

TEST_F(MapToolTest, GitShowsTheChangedSlotsThroughTheDiffDriver)
{
    WritePair();
    // The variables keep the machine's and the user's git settings out, so the identity a commit
    // needs is given here. The program path is quoted twice because two shells read it: the one
    // started by std::system, then the one git starts for the diff command.
    const std::string git = "env HOME=" + Quote(dir.path()) + " GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null git -c user.name=t -c user.email=t@t "
                            "-c diff.varnmd.command=" + Quote(Quote(VARN_BINARY_DIR "/varntool") + " diff --git") + " ";
    ASSERT_EQ(std::system((git + "init -q repo").c_str()), 0);
    // The pattern lists both cases of each letter, so the upper-case MAPS.LVX gets the driver too.
    ASSERT_EQ(std::system("echo '*.[LlCc][VvBb][Xx] diff=varnmd' >repo/.gitattributes && cp old.lvx repo/MAPS.LVX"), 0);
    ASSERT_EQ(std::system((git + "-C repo add . && " + git + "-C repo commit -qm one").c_str()), 0);
    ASSERT_EQ(std::system("cp new.lvx repo/MAPS.LVX"), 0);
    // Git treats a failing external diff as fatal, so with --git the tool must return 0 even
    // though the maps differ. The shell opens git.out in the scratch folder; -C moves only git
    // itself.
    ASSERT_EQ(std::system((git + "-C repo diff >git.out 2>git.err").c_str()), 0) << Slurp("git.err");
    const std::vector<std::string> lines = Lines(Slurp("git.out"));
    // One heading and the seven lines of the plain diff, now prefixed with the slot. It also
    // guards the indexing below.
    ASSERT_GE(lines.size(), 8u) << Slurp("git.out");
    EXPECT_EQ(lines[0], "varntool diff a/MAPS.LVX b/MAPS.LVX");
    EXPECT_EQ(lines[1], "slot 2: name: \"Keep\" -> \"Keep\\tTwo\"");
    EXPECT_EQ(lines[3], "slot 2: 0,0 bg: " + std::to_string(before[0]) + " -> 7");
    EXPECT_EQ(lines.back(), "slot 2: 3 cells changed (bg 2, fg 1, info 1)");

    // A map added in another slot, and a level file new to the repository (git passes /dev/null).
    ASSERT_EQ(Varntool({"copy", "old.lvx", "2", "repo/MAPS.LVX", "9"}).status, 0);
    ASSERT_EQ(std::system("cp old.lvx repo/MORE.LVX"), 0);
    // Plain git diff passes over untracked files; add -N records the intent to add, which makes
    // MORE.LVX show up.
    ASSERT_EQ(std::system((git + "-C repo add -N MORE.LVX && " + git + "-C repo diff >git.out 2>git.err").c_str()), 0) << Slurp("git.err");
    const std::string out = Slurp("git.out");
    EXPECT_NE(out.find("slot 9: map added \"Keep\""), std::string::npos) << out;
    EXPECT_NE(out.find("varntool diff a/MORE.LVX b/MORE.LVX\nslot 2: map added \"Keep\""), std::string::npos) << out;

    // An unmerged path: git passes the path alone.
    const ToolRun unmerged = Varntool({"diff", "--git", "MAPS.LVX"});
    EXPECT_EQ(unmerged.status, 0) << unmerged.err;
    EXPECT_EQ(unmerged.out, "varntool diff MAPS.LVX: unmerged\n");
}

TEST_F(MapToolTest, ImportOfExportGivesTheSameBytesAndCarriesNameAndCombatFlag)
{
    WritePair();
    ASSERT_EQ(Varntool({"export", "new.lvx", "2", "map.json"}).status, 0);
    const std::string json = Slurp("map.json");
    EXPECT_EQ(json.rfind("{\n  \"format\": \"varnmd-map 1\",\n  \"name\": \"Keep\\tTwo\",\n  \"combat\": true,\n", 0), 0u) << json.substr(0, 120);
    // Each plane takes 128 rows plus an opening and a closing line; the other 5 are the two outer
    // braces, format, name and combat.
    EXPECT_EQ(Lines(json).size(), 3u * 130 + 5);   // one row a line

    // new.lvx was written by our own layout; a save of the same map gives it byte for byte.
    ASSERT_EQ(std::system("cp new.lvx again.lvx"), 0);
    ToolRun r = Varntool({"import", "map.json", "again.lvx", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Both saved.lvx and fresh.lvx start out absent and receive the same map in slot 2, one by
    // copy and one by import, so their bytes can be compared whole.
    ASSERT_EQ(Varntool({"copy", "new.lvx", "2", "saved.lvx", "2"}).status, 0);
    ASSERT_EQ(Varntool({"import", "map.json", "fresh.lvx", "2"}).status, 0);   // created
    EXPECT_EQ(ReadFileBytes("fresh.lvx"), ReadFileBytes("saved.lvx"));
    EXPECT_EQ(Varntool({"diff", "new.lvx", "2", "again.lvx", "2"}).status, 0);
    // Importing over a slot that already holds the map must not drift: the next export repeats the
    // first text exactly.
    ASSERT_EQ(Varntool({"import", "map.json", "again.lvx", "2"}).status, 0);
    EXPECT_EQ(Varntool({"export", "again.lvx", "2", "again.json"}).status, 0);
    EXPECT_EQ(Slurp("again.json"), json);

    // A name beyond ASCII keeps its bytes (Latin-1 in the JSON).
    std::string latin = json;
    // The nine characters replaced include the backslash and the t. The literal is split because
    // the e after \xa9 would otherwise be read as another hex digit. The two UTF-8 bytes C3 A9
    // must end up as the single byte E9 in the header.
    latin.replace(latin.find("Keep\\tTwo"), 9, "K\xc3\xa9" "ep");
    WriteFileBytes("latin.json", Bytes(latin.begin(), latin.end()));
    ASSERT_EQ(Varntool({"import", "latin.json", "again.lvx", "4"}).status, 0);
    EXPECT_EQ(HeaderName(ReadFileBytes("again.lvx"), 4), "K\xe9" "ep");
}

TEST_F(MapToolTest, BadJsonIsRefusedWithLineAndReasonAndNothingIsWritten)
{
    WritePair();
    ASSERT_EQ(Varntool({"export", "old.lvx", "2", "map.json"}).status, 0);
    const std::string good = Slurp("map.json");
    // Changes the first match at or after the given offset in a fresh copy, so the edits do not
    // add up. The text must be present: replace throws when find returns npos.
    auto edit = [&](const std::string &from, const std::string &to, size_t after = 0) {
        std::string t = good;
        t.replace(t.find(from, after), from.size(), to);
        return t;
    };
    // Offset of the indent before the first foreground row; searching from the member's name skips
    // the background rows.
    const size_t row0 = good.find("    [", good.find("\"foreground\""));   // line 136
    std::string shortRow = good, extraRow = good;
    shortRow.erase(row0 + 5, good.find(", ", row0) + 2 - (row0 + 5));
    extraRow.insert(row0, good.substr(row0, good.find('\n', row0) + 1 - row0));
    const std::string half = good.substr(0, good.size() / 2);
    const struct {
        std::string text;
        int line;
        const char *reason;
    } cases[] = {
        {"hello", 1, "not JSON"},
        {half, int(std::count(half.begin(), half.end(), '\n')) + 1, "not JSON"},
        {"[1, 2]", 1, "must be a JSON object"},
        {edit("\"combat\": false", "\"combat\": 0"), 4, "\"combat\" must be true or false"},
        {edit("\"combat\": false", "\"combat\": false, \"colour\": 1"), 4, "unknown member \"colour\""},
        {edit("\"format\": \"varnmd-map 1\",\n", ""), 394, "\"format\" is missing"},
        {edit("varnmd-map 1", "varnmd-map 2"), 2, "this varntool reads"},
        {edit("\"Keep\"", "\"A name far longer than the room\""), 3, "longer than 23 bytes"},
        {edit("\"Keep\"", "\"Ke\\u20acp\""), 3, "beyond Latin-1"},
        {edit("[", "[70000, ", row0), 136, "\"foreground\" row 0: 70000 is out of range"},
        {edit("[", "[-1, ", row0), 136, "out of range"},
        {edit("[", "[1.5, ", row0), 136, "not a whole number"},
        {edit(", ", ", 5, ", row0), 136, "\"foreground\" row 0 has more than 128 values"},
        {shortRow, 136, "\"foreground\" row 0 has 127 values; a row has 128"},
        {extraRow, 264, "\"foreground\" has more than 128 rows"},
    };
    const Bytes before = ReadFileBytes("old.lvx");
    for (const auto &c : cases) {
        WriteFileBytes("bad.json", Bytes(c.text.begin(), c.text.end()));
        ToolRun r = Varntool({"import", "bad.json", "old.lvx", "2"});
        EXPECT_EQ(r.status, 2) << c.reason;
        const std::string where = "bad.json line " + std::to_string(c.line) + ": ";
        EXPECT_NE(r.err.find(where), std::string::npos) << c.reason << "\n" << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(Varntool({"import", "bad.json", "created.lvx", "0"}).status, 2);
    }
    // Checked after all the cases, so a write by any one of them would show, either in the
    // existing file or as a newly created one.
    EXPECT_EQ(ReadFileBytes("old.lvx"), before);
    EXPECT_FALSE(FileExists("created.lvx"));
}

} // namespace
