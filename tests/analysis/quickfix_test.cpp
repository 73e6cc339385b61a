// Quick fixes: each fixable entry on a small map, mended; the entry goes and only the cells the
// mend names change.
#include "analysis/quickfix.h"

#include "model/document.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "tests/analysis/analysis_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A changed plane word: plane 0 background, 1 foreground, 2 information.
struct Word {
    int plane, x, y;
    uint16_t value;
    bool operator==(const Word &o) const { return plane == o.plane && x == o.x && y == o.y && value == o.value; }
};
void PrintTo(const Word &w, std::ostream *os) { *os << "plane " << w.plane << " at " << w.x << "," << w.y << " = " << w.value; }

struct FixCase {
    const char *name;
    std::function<void()> draw;   // over CleanMap()
    const char *message;
    int x, y;                     // the entry's cell, or -1
    std::vector<Word> changes;    // every word the fix changes, in plane and cell order
};
void PrintTo(const FixCase &c, std::ostream *os) { *os << c.name; }

std::vector<ERRORENTRY> Entries()
{
    std::vector<ERRORENTRY> found;
    LocateErrorsEx(nullptr, &found);
    return found;
}

bool Listed(const char *message, int cell)
{
    for (const ERRORENTRY &e : Entries())
        if (e.cell == cell && std::strcmp(e.message, message) == 0) return true;
    return false;
}

struct Planes {
    std::vector<uint16_t> words[3];
    Planes()
    {
        const uint16_t *p[3] = {hBGPlane, hFGPlane, hInfoPlane};
        for (int k = 0; k < 3; k++) words[k].assign(p[k], p[k] + PLANE_WORDS);
    }
    std::vector<Word> ChangedSince(const Planes &before) const
    {
        std::vector<Word> out;
        for (int k = 0; k < 3; k++)
            for (int n = 0; n < PLANE_WORDS; n++)
                if (words[k][n] != before.words[k][n]) out.push_back({k, n % 128, n / 128, words[k][n]});
        return out;
    }
};

const FixCase FixCases[] = {
    {"ItemOnAWallIsRemoved", [] { PutBg(20, 20, 1); PutFg(20, 20, 23); }, "Invalid location for item", 20, 20,
     {{1, 20, 20, 0}}},
    {"HeightOnAWallIsCleared", [] { PutBg(30, 30, 1); PutInfo(30, 30, 0xB012); },
     "Height value cannot be used on background tile", 30, 30, {{2, 30, 30, 0}}},
    // Level height 4: stories 0 to 3; story 5 goes down to 3, its fraction kept.
    {"ObjectAboveTheLevelIsLowered", [] { PutFg(40, 40, 23); PutInfo(40, 40, 0xB057); },
     "Object exceedes level height", 40, 40, {{2, 40, 40, 0xB037}}},
    {"BadBrightnessIsReplacedOthersKept", [] { hBGPlane[2] = 5; hFGPlane[1] = 95; },
     "Map settings are possibly invalid", -1, -1, {{0, 2, 0, 219}}},
    {"MissingCeilingIsWrittenOthersKept", [] { hBGPlane[1] = 0; hBGPlane[0] = 190; },
     "Missing or invalid map settings", 1, 0, {{0, 1, 0, 198}}},
    // The hole is closed with the wall the map uses most (5 twice, 7 once).
    {"OpeningIsWalledWithTheCommonestWall",
     [] { PutBg(10, 10, 5); PutBg(11, 10, 5); PutBg(12, 10, 7); PutBg(50, 50, 0); },
     "Map opens to nowhere", 50, 49, {{0, 50, 50, 5}}},
    {"LinkToNothingIsRemoved", [] { PutFg(60, 60, 23); PutInfo(60, 60, MakeLocation(5, 5)); },
     "Invalid reference to switch", 60, 60, {{2, 60, 60, 0}}},
    // The middle of the view is (70, 70) here; it holds an object, and of the four free floors
    // next to it the one of the lowest cell number, (70, 69), is taken.
    {"SpawnGoesNearTheMiddle", [] { PutFg(64, 64, 0); PutFg(70, 70, 23); },
     "No player spawns present", -1, -1, {{1, 70, 69, 19}}},
};

class FixTest : public testing::TestWithParam<FixCase> {};

TEST_P(FixTest, TheEntryGoesAndNothingElseChanges)
{
    const FixCase &c = GetParam();
    CleanMap();
    c.draw();
    const int cell = c.x < 0 ? -1 : CellAt(c.x, c.y);
    ASSERT_TRUE(Listed(c.message, cell)) << "the fixture does not give the entry";
    ASSERT_TRUE(ProblemHasFix(c.message));
    const Planes before;
    DocModified = 0;
    const ERRORENTRY entry{PROBLEM_ERROR, c.message, int16_t(cell)};
    EXPECT_EQ(FixProblem(entry, int16_t(CellAt(70, 70))), int(c.changes.size()));
    EXPECT_EQ(Planes().ChangedSince(before), c.changes);
    EXPECT_FALSE(Listed(c.message, cell));
    EXPECT_EQ(DocModified, 1);
    // Mended once, it is no longer listed and a second press changes nothing.
    EXPECT_EQ(FixProblem(entry, int16_t(CellAt(70, 70))), 0);
}

INSTANTIATE_TEST_SUITE_P(QuickFix, FixTest, testing::ValuesIn(FixCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Entries without a sound mend offer none and change nothing.
TEST(QuickFix, UnfixableKindsOfferNothing)
{
    CleanMap();
    PutBg(10, 30, 76);
    PutFg(11, 30, 90);   // an elevator with no match
    ASSERT_TRUE(Listed("No match to elevator", CellAt(11, 30)));
    for (const char *m : {"No match to elevator", "Too many elevators with same ID", "Number of doors exceeds 149",
                          "Possible collision", "No reference to switch"})
        EXPECT_FALSE(ProblemHasFix(m)) << m;
    const Planes before;
    EXPECT_EQ(FixProblem({PROBLEM_ERROR, "No match to elevator", int16_t(CellAt(11, 30))}, 0), 0);
    EXPECT_EQ(FixAllOfKind("No match to elevator", 0), 0);
    EXPECT_TRUE(Planes().ChangedSince(before).empty());
}

// An entry that is no longer listed (the map changed since the list was made) is left alone.
// An opening beside the settings cells is left to the settings mend: no wall goes into them.
TEST(QuickFix, NoWallGoesIntoTheSettingsCells)
{
    CleanMap();
    hBGPlane[3] = 0;
    ASSERT_TRUE(Listed("Map opens to nowhere", CellAt(4, 0)));
    const Planes before;
    EXPECT_EQ(FixProblem({PROBLEM_ERROR, "Map opens to nowhere", int16_t(CellAt(4, 0))}, 0), 0);
    EXPECT_TRUE(Planes().ChangedSince(before).empty());
}

// An entry whose problem is no longer on the map: a wall with no item, an item now on a floor.
TEST(QuickFix, AStaleEntryIsNotMended)
{
    for (const auto &put : {std::function<void()>([] { PutBg(20, 20, 1); }), std::function<void()>([] { PutFg(20, 20, 23); })}) {
        CleanMap();
        put();
        const Planes before;
        EXPECT_EQ(FixProblem({PROBLEM_ERROR, "Invalid location for item", int16_t(CellAt(20, 20))}, 0), 0);
        EXPECT_TRUE(Planes().ChangedSince(before).empty());
    }
}

// Fix All mends every entry of the kind, and only those.
TEST(QuickFix, FixAllMendsEveryEntryOfItsKind)
{
    CleanMap();
    for (int x = 20; x < 25; x++) {
        PutBg(x, 20, 1);
        PutFg(x, 20, 23);
    }
    PutBg(30, 30, 1);
    PutInfo(30, 30, 0xB012);
    EXPECT_EQ(FixAllOfKind("Invalid location for item", 0), 5);
    std::map<std::string, int> kinds;
    for (const ERRORENTRY &e : Entries()) kinds[e.message]++;
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"Height value cannot be used on background tile", 1}}));
}

// Everything fixable at once: written settings bring out the heights their level height limits,
// and a second pass lowers them.
TEST(QuickFix, FixEverythingLeavesOnlyTheUnfixable)
{
    CleanMap();
    for (int n = 0; n < 6; n++) hBGPlane[n] = hFGPlane[n] = hInfoPlane[n] = 0;
    hBGPlane[4] = hBGPlane[5] = 108;
    PutFg(64, 64, 0);
    PutFg(40, 40, 23);
    PutInfo(40, 40, 0xB0A0);   // story 10: above the 4 stories the settings will give
    PutBg(10, 30, 76);
    PutFg(11, 30, 90);
    std::vector<ERRORENTRY> fixed;
    EXPECT_GT(FixEverything(int16_t(CellAt(64, 64)), &fixed), 0);
    std::vector<std::string> messages;
    for (const ERRORENTRY &e : fixed) messages.push_back(e.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Missing or invalid map settings", "No player spawns present",
                                                  "Object exceedes level height"}));
    const std::vector<ERRORENTRY> left = Entries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_STREQ(left[0].message, "No match to elevator");
    EXPECT_EQ(hFGPlane[CellAt(64, 64)], 19);
}

} // namespace
