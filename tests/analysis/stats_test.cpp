// Map statistics: the thirteen counters, one cell at a time, and the cells that are never counted.
#include "analysis/stats.h"

#include "model/editstate.h"
#include "tests/analysis/analysis_support.h"

#include <gtest/gtest.h>
#include <ostream>

#include <map>
#include <string>

namespace {

// Counters by their dialog label, without the "Number of " and the colon.
std::map<std::string, uint32_t> Counts()
{
    // A fresh struct goes in on each call, and the tests rely on GetMapInfo to set its fields. A
    // nonzero return is recorded as a failure, but the counts are still returned.
    MAPSTATS st;
    EXPECT_EQ(GetMapInfo(&st), 0);
    std::map<std::string, uint32_t> out;
    // The pointer to member in each table row selects the counter, so a label tied to the wrong
    // counter turns up as a wrong count under that label.
    for (const MAPINFOFIELD &f : MapInfoFields) out[f.label] = st.*f.counter;
    return out;
}

// One map cell given as its three plane words. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct OneCell {
    const char *name;
    uint16_t bg, fg, info;
    std::map<std::string, uint32_t> counted;   // everything else 0; used cells always 1
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of OneCell;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const OneCell &c, std::ostream *os) { *os << c.name; }


// These must match the labels in MapInfoFields to the letter, because they are used as map keys: a
// differing one would add a key that Counts() does not return.
const char *Walls = "Number of Wall Tiles:", *Masked = "Number of Masked Walls:", *Floors = "Number of Floor Tiles:",
           *Doors = "Number of Doors:", *Gads = "Number of GADs:", *Push = "Number of Pushwalls:",
           *Exits = "Number of Exits:", *Dangers = "Number of Dangers:",
           *Switches = "Number of Switches/Touchplates:", *Weapons = "Number of Weapons:",
           *Powerups = "Number of Powerups:", *Enemies = "Number of Enemies:";

// Many rows come in pairs around a limit or a condition. Foreground 80 over wall 1 counts a
// pushwall, while over floor 108 it counts only the floor; background 160 together with info 4
// gives one masked wall, not two.
const OneCell Cells[] = {
    {"WallWithPushwall", 1, 80, 0, {{Walls, 1}, {Push, 1}}},
    {"FloorWithPushwall", 108, 80, 0, {{Floors, 1}}},
    {"WallWithPathMarker", 244, 72, 0, {{Walls, 1}, {Push, 1}}},
    {"Background105NoWall", 105, 0, 0, {}},
    {"Background106Wall", 106, 0, 0, {{Walls, 1}}},
    {"FloorEnds", 152, 0, 0, {{Floors, 1}}},
    {"Weapon46", 0, 46, 0, {{Weapons, 1}}},
    {"Weapon56", 0, 56, 0, {{Weapons, 1}}},
    {"WallSwitch", 157, 0, 0, {{Switches, 1}}},
    {"SwitchOnIsNoWall", 79, 0, 0, {{Switches, 1}}},
    {"Touchplate", 0, 71, 0, {{Switches, 1}}},
    {"MaskedBackground", 176, 0, 0, {{Masked, 1}}},
    {"Masked161Not", 161, 0, 0, {}},
    {"CatwalkTile", 0, 0, 1, {{Masked, 1}}},
    {"CatwalkPiece", 0, 0, 9, {{Masked, 1}}},
    {"MaskedOnceForBoth", 160, 0, 4, {{Masked, 1}}},
    {"Door", 156, 0, 0, {{Doors, 1}}},
    {"Gad", 0, 466, 0xB0F6, {{Gads, 1}}},
    {"Powerup", 0, 255, 0, {{Powerups, 1}}},
    {"TurboGoWallIsDanger", 0, 256, 0, {{Dangers, 1}}},
    {"GasIsDanger", 0, 192, 0, {{Dangers, 1}}},
    {"Enemy126Not", 0, 126, 0, {}},
    {"Enemy127Not", 0, 127, 0, {}},
    {"Enemy211", 0, 211, 0, {{Enemies, 1}}},
    {"Enemy227", 0, 227, 0, {{Enemies, 1}}},
    {"Enemy429", 0, 429, 0, {{Enemies, 1}}},
    {"ExitFirst", 0, 0, 0xE200, {{Exits, 1}}},
    {"ExitLast", 0, 0, 0xE2FF, {{Exits, 1}}},
    {"SongNoExit", 0, 0, 0xBA03, {}},
};

class StatsCell : public testing::TestWithParam<OneCell> {};

// Whole maps are compared, so a counter that rises without being listed in the row fails the test
// just as a wrong count does.
TEST_P(StatsCell, CountsOnlyItsCounters)
{
    BlankMap();
    PutBg(40, 40, GetParam().bg);
    PutFg(40, 40, GetParam().fg);
    PutInfo(40, 40, GetParam().info);
    std::map<std::string, uint32_t> expected;
    for (const MAPINFOFIELD &f : MapInfoFields) expected[f.label] = 0;
    for (auto &[label, n] : GetParam().counted) expected[label] = n;
    // The cell is used even when no kind claims it: background 161 or info 0xBA03 leaves the other
    // twelve counters at 0.
    expected["Total Cells Used:"] = 1;
    EXPECT_EQ(Counts(), expected);
}

INSTANTIATE_TEST_SUITE_P(OneCell, StatsCell, testing::ValuesIn(Cells),
                         [](const testing::TestParamInfo<OneCell> &info) { return info.param.name; });

TEST(GetMapInfo, SettingsCellsAreNeverCounted)
{
    BlankMap();
    // Cells 0 to 4 get words that count elsewhere, such as wall 1 and exit 0xE201, so a total of 0
    // shows they were skipped and not merely empty.
    for (int n = 0; n < 5; n++) {
        hBGPlane[n] = 1;
        hFGPlane[n] = 108;
        hInfoPlane[n] = 0xE201;
    }
    EXPECT_EQ(Counts()["Total Cells Used:"], 0u);
    // Cell 5 is the first one past the settings and must count again.
    hBGPlane[5] = 1;
    auto counts = Counts();
    EXPECT_EQ(counts["Total Cells Used:"], 1u);
    EXPECT_EQ(counts[Walls], 1u);
}

TEST(GetMapInfo, WholeMapTotals)
{
    BlankMap();
    for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = 120;
    // These ten cells hold both a floor and an enemy. They raise the enemy count to 10 but not the
    // used total, which takes a cell once however many planes are filled.
    for (int n = 1000; n < 1010; n++) hFGPlane[n] = 150;
    // An exit in the very last cell shows that the scan reaches the end of the planes.
    hInfoPlane[PLANE_WORDS - 1] = 0xE201;
    auto counts = Counts();
    EXPECT_EQ(counts[Floors], PLANE_WORDS - 5u);
    EXPECT_EQ(counts["Total Cells Used:"], PLANE_WORDS - 5u);
    EXPECT_EQ(counts[Enemies], 10u);
    EXPECT_EQ(counts[Exits], 1u);
}

TEST(GetMapInfo, DialogFieldsInControlOrder)
{
    EXPECT_STREQ(MapInfoFields[0].label, "Number of Wall Tiles:");
    EXPECT_STREQ(MapInfoFields[12].label, "Total Cells Used:");
    EXPECT_STREQ(NoCountableText, "No countable information present.");
}

} // namespace
