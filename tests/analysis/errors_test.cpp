// The error checker: one small map per rule with the exact Error List lines it must give.
#include "analysis/errors.h"

#include "model/document.h"
#include "model/editstate.h"
#include "tests/analysis/analysis_support.h"

#include <gtest/gtest.h>
#include <ostream>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Draws small maps into the editor's global planes, runs the checker without a window and compares
// the exact lines it gives. Scan turns the collected entries into text, and the rule table pairs a
// drawing with its expected lines for a parameterized test. The path tests also call ValidPath
// directly: it returns 1 for a cell without a go-wall, 0 for a way that closes or is taken as
// closed, and -1 for one that leaves the map. The planes outlive a test, so those that draw begin
// with CleanMap or BlankMap.
std::vector<std::string> Scan(int *count = nullptr)
{
    std::vector<ERRORENTRY> found;
    // The return value counts the problems found, while the vector stops at ERROR_LIST_LIMIT: 1500
    // unlinked switches give 1500 here but 1000 entries. A test that cares about the difference
    // passes count.
    int n = LocateErrorsEx(nullptr, &found);
    std::vector<std::string> lines;
    char text[ERROR_TEXT_SIZE];
    for (const ERRORENTRY &e : found) {
        ErrorEntryText(e.kind, e.message, e.cell, text);
        lines.push_back(text);
    }
    if (count) *count = n;
    return lines;
}

using Lines = std::vector<std::string>;

// One row of the rule table. The expected lines are compared as a whole vector, so their order
// matters and an extra entry fails the row as surely as a missing one.
struct RuleCase {
    const char *name;
    std::function<void()> draw;   // drawn over CleanMap()
    Lines expected;
};
// GoogleTest finds this by argument type and prints the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.name; }


// Works on plain cell indexes, not columns and rows, so a run flows on into the next row: 300
// cells from 1000 go from 104,7 to 19,10.
void Repeat(int first, int cells, const std::function<void(int)> &put)
{
    for (int n = first; n < first + cells; n++) put(n);
}

// The first row proves that CleanMap alone gives no entry, so whatever another row reports comes
// from its own drawing. A link in the info plane holds the column in its high byte and the row in
// its low byte: 0x0A14 names 10,20, and 0x10FF names row 255, past the last row. Names become test
// names, so they must be unique and made of letters, digits and underscores.
const RuleCase RuleCases[] = {
    {"CleanMapHasNoProblems", [] {}, {}},
    // 1. switches nobody links to
    {"SwitchWithoutReference", [] { PutBg(10, 20, 78); },
     {"Warning: No reference to switch at cell 10,20"}},
    {"SwitchReferencedFromAnyCell", [] { PutBg(10, 20, 78); PutInfo(90, 90, 0x0A14); }, {}},
    {"TouchplateWithoutReference", [] { PutFg(3, 40, 68); },
     {"Warning: No reference to switch at cell 3,40"}},
    {"EveryWallSwitchValue",
     [] { PutBg(1, 10, 79); PutBg(2, 10, 157); PutBg(3, 10, 175); PutBg(4, 10, 76); },
     {"Warning: No reference to switch at cell 1,10", "Warning: No reference to switch at cell 2,10",
      "Warning: No reference to switch at cell 3,10", "Warning: No ID for elevator at cell 4,10"}},
    // 2. links that name no switch
    {"LinkToNothing", [] { PutFg(30, 30, 108); PutInfo(30, 30, 0x0A14); },
     {"Warning: Invalid reference to switch at cell 30,30"}},
    {"LinkFromEmptyForegroundIgnored", [] { PutInfo(30, 30, 0x0A14); }, {}},
    {"LinkFromTimedEventIgnored", [] { PutFg(30, 30, 121); PutInfo(30, 30, 0x0A14); }, {}},
    {"LinkToTimedEventIgnored", [] { PutFg(30, 30, 108); PutInfo(30, 30, 0x0A14); PutFg(10, 20, 121); }, {}},
    {"LinkToSwitch", [] { PutFg(30, 30, 108); PutInfo(30, 30, 0x0A14); PutBg(10, 20, 78); }, {}},
    {"LinkToTouchplate", [] { PutFg(30, 30, 108); PutInfo(30, 30, 0x0A14); PutFg(10, 20, 69); }, {}},
    {"LinkPastTheMap", [] { PutFg(30, 30, 108); PutInfo(30, 30, 0x10FF); },
     {"Warning: Invalid reference to switch at cell 30,30"}},
    // 3. floors open to the void
    {"FloorBesideBlank", [] { PutBg(6, 5, 0); },
     {"Error: Map opens to nowhere at cell 6,4", "Error: Map opens to nowhere at cell 5,5",
      "Error: Map opens to nowhere at cell 7,5", "Error: Map opens to nowhere at cell 6,6"}},
    {"BlankSkyTileClosesTheFloor", [] { PutBg(6, 5, 0); PutInfo(6, 5, 13); }, {}},
    {"RightOfColumn127IsNextRow", [] { PutBg(0, 6, 0); },
     {"Error: Map opens to nowhere at cell 0,5", "Error: Map opens to nowhere at cell 127,5",
      "Error: Map opens to nowhere at cell 1,6", "Error: Map opens to nowhere at cell 0,7"}},
    {"SeeThroughWallBesideBlank",
     [] { for (int x = 19; x <= 21; x++) for (int y = 19; y <= 21; y++) PutBg(x, y, 1);
          // The blank at 21,20 needs walls on its other three sides so that only the tile at 20,20
          // opens onto it. Floor left at 22,20 would be reported as well.
          PutBg(20, 20, 160); PutBg(21, 20, 0); PutBg(22, 20, 1); PutBg(21, 19, 1); PutBg(21, 21, 1); },
     {"Error: Map opens to nowhere at cell 20,20"}},
    {"CatwalkOnBlankOpensToNowhere",
     [] { for (int x = 49; x <= 52; x++) for (int y = 49; y <= 51; y++) PutBg(x, y, 1);
          // Two blanks lie side by side inside a closed ring of walls, so no floor outside touches
          // them. What gets reported is the left blank, because of the info value on it.
          PutBg(50, 50, 0); PutInfo(50, 50, 4); PutBg(51, 50, 0); },
     {"Error: Map opens to nowhere at cell 50,50"}},
    {"UnenclosedSkyTile",
     [] { for (int x = 49; x <= 52; x++) for (int y = 49; y <= 51; y++) PutBg(x, y, 1);
          // The same ring and the same two blanks as the catwalk row; only the info value differs,
          // 13 for 4, and turns the error into a warning.
          PutBg(50, 50, 0); PutInfo(50, 50, 13); PutBg(51, 50, 0); },
     {"Warning: Unenclosed sky tile at cell 50,50"}},
    // 4. go-walls
    {"GoWallLoopIsValid", [] { PutBg(10, 5, 1); PutFg(10, 5, 300); SquareLoop(); }, {}},
    {"GoWallThroughWall",
     [] { PutBg(10, 5, 1); PutFg(10, 5, 300); PutBg(12, 5, 1); PutFg(13, 5, 78); PutFg(13, 7, 76);
          // The loop turns one column later than SquareLoop, at 13 instead of 12, so the wall at
          // 12,5 lies in the middle of a leg and not under a marker.
          PutFg(9, 7, 74); PutFg(9, 5, 72); },
     {"Warning: Possible collision at cell 12,5"}},
    {"GoWallThroughEnemy",
     [] { PutBg(10, 5, 1); PutFg(10, 5, 300); SquareLoop(); PutFg(11, 7, 108); },
     {"Warning: Possible collision at cell 11,7"}},
    {"GoWallOverSpawnAndPathIsFree",
     [] { PutBg(10, 5, 1); PutFg(10, 5, 300); SquareLoop(); PutFg(11, 7, 20); },
     {}},
    {"GoWallEscapes", [] { PutBg(10, 120, 1); PutFg(10, 120, 259); },
     {"Error: Path leads to escape for go wall at cell 10,120"}},
    {"GoWallWithoutWallTile", [] { PutFg(10, 5, 300); SquareLoop(); },
     {"Error: No wall tile specified for go wall at cell 10,5"}},
    {"GoWallOnFloorEscapesAndHasNoWall", [] { PutFg(1, 127, 259); },
     {"Error: Path leads to escape for go wall at cell 1,127",
      "Error: No wall tile specified for go wall at cell 1,127"}},
    {"EachWalkReportsItsOwnCollisions",
     [] { PutBg(10, 5, 1); PutFg(10, 5, 354); PutBg(10, 8, 1); PutFg(10, 8, 354); PutBg(10, 20, 1); },
     {"Warning: Possible collision at cell 10,20", "Error: Path leads to escape for go wall at cell 10,5",
      "Warning: Possible collision at cell 10,20", "Error: Path leads to escape for go wall at cell 10,8"}},
    {"LastHundredCellsAreOutside", [] { PutBg(40, 126, 1); PutFg(40, 126, 259); },
     {"Error: Path leads to escape for go wall at cell 40,126"}},
    // 5. and 6. elevators
    {"ElevatorPair", [] { PutBg(20, 20, 76); PutFg(21, 20, 450); PutBg(40, 40, 76); PutFg(40, 41, 450); }, {}},
    {"ElevatorWithoutMatch", [] { PutBg(20, 20, 76); PutFg(21, 20, 450); },
     {"Error: No match to elevator at cell 21,20"}},
    {"ThreeElevatorsOneLabel",
     [] { PutBg(20, 20, 76); PutFg(21, 20, 92); PutFg(19, 20, 92); PutBg(40, 40, 76); PutFg(40, 41, 92); },
     {"Error: Too many elevators with same ID at cell 19,20"}},
    {"LabelAwayFromSwitchIgnored", [] { PutFg(21, 20, 450); }, {}},
    {"ElevatorWithoutId", [] { PutBg(20, 20, 76); },
     {"Warning: No ID for elevator at cell 20,20"}},
    {"ElevatorIdLastCellsUnchecked", [] { PutBg(44, 127, 76); PutBg(27, 127, 76); },
     {"Warning: No ID for elevator at cell 27,127"}},
    // open rule: objects above the level's height (level height 4 in CleanMap)
    {"ObjectAboveLevelHeight", [] { PutInfo(20, 20, 0xB040); },
     {"Error: Object exceedes level height at cell 20,20"}},
    {"ObjectOnTopStory", [] { PutInfo(20, 20, 0xB03F); PutInfo(21, 20, 0xB0F0); }, {}},
    {"TallLevel", [] { hFGPlane[0] = 450; PutInfo(20, 20, 0xB090); PutInfo(21, 20, 0xB08F); },
     {"Error: Object exceedes level height at cell 20,20"}},
    {"OnlyHeightsHaveStories", [] { PutInfo(20, 20, 0x0A54); PutInfo(21, 20, 0xBA16); PutInfo(22, 20, 0xE2E0); }, {}},
    {"SettingsCellsUnchecked", [] { hInfoPlane[5] = 0xB0E0; }, {}},
    {"NoLevelHeightNoHeightCheck", [] { hFGPlane[0] = 0; PutInfo(20, 20, 0xB0E0); },
     {"Warning: Map settings are possibly invalid"}},
    // 7. and 8. settings
    {"MissingSettingCell", [] { hBGPlane[2] = 0; },
     {"Error: Map opens to nowhere at cell 2,1", "Error: Missing or invalid map settings at cell 2,0",
      "Warning: Map settings are possibly invalid"}},
    {"InvalidSettingValue", [] { hBGPlane[2] = 5; }, {"Warning: Map settings are possibly invalid"}},
    {"NoFloorSettingNoWarning", [] { hBGPlane[0] = 0; },
     {"Error: Map opens to nowhere at cell 0,1", "Error: Missing or invalid map settings at cell 0,0"}},
    // 9. spawns
    {"NoSpawn", [] { PutFg(64, 64, 0); }, {"Error: No player spawns present"}},
    {"NetSpawnCounts", [] { PutFg(64, 64, 0); PutFg(3, 3, 277); }, {}},
    // 10. heights off the floor
    {"HeightOnWall", [] { PutBg(30, 30, 1); PutInfo(30, 30, 0xB001); },
     {"Error: Height value cannot be used on background tile at cell 30,30"}},
    {"ZeroHeightOnWallAllowed", [] { PutBg(30, 30, 1); PutInfo(30, 30, 0xB000); }, {}},
    // 11. and 12. limits
    {"MaskedWalls299", [] { Repeat(1000, 299, [](int n) { hBGPlane[n] = 158; }); }, {}},
    {"MaskedWalls300", [] { Repeat(1000, 150, [](int n) { hBGPlane[n] = 176; });
                             // Half the cells count through their background tile and half through
                             // their info value, which shows that both feed one total. The 300th
                             // is cell 1150 + 149 = 1299, or 10 * 128 + 19, so the entry names
                             // 19,10.
                             Repeat(1150, 150, [](int n) { hInfoPlane[n] = 1; }); },
     {"Error: Number of masked walls exceeds 299 at cell 19,10"}},
    {"MaskedWallCountsEachCellOnce",
     [] { Repeat(1000, 300, [](int n) { hBGPlane[n] = 162; hInfoPlane[n] = 1; }); },
     {"Error: Number of masked walls exceeds 299 at cell 19,10"}},
    {"Doors149", [] { Repeat(2000, 149, [](int n) { hBGPlane[n] = 90; }); }, {}},
    {"Doors150", [] { Repeat(2000, 150, [](int n) { hBGPlane[n] = 155; }); },
     {"Error: Number of doors exceeds 149 at cell 101,16"}},
    // 13. items and catwalks on the wrong tiles
    {"EnemyInWall", [] { PutBg(30, 30, 1); PutFg(30, 30, 108); },
     {"Error: Invalid location for item at cell 30,30"}},
    {"KeyInWall", [] { PutBg(30, 30, 1); PutFg(30, 30, 29); },
     {"Error: Invalid location for item at cell 30,30"}},
    {"KeyAndGasInDoorAllowed", [] { PutBg(30, 30, 94); PutFg(30, 30, 32); PutBg(31, 30, 101); PutFg(31, 30, 192); }, {}},
    {"EnemyInDoor", [] { PutBg(30, 30, 94); PutFg(30, 30, 108); },
     {"Error: Invalid location for item at cell 30,30"}},
    {"ExitPushwallFirechuteAnywhere",
     [] { PutBg(30, 30, 1); PutFg(30, 30, 107); PutBg(31, 30, 1); PutFg(31, 30, 80); PutBg(32, 30, 1); PutFg(32, 30, 141); },
     {}},
    {"DiagonalMarkerInWall", [] { PutBg(30, 30, 1); PutFg(30, 30, 73); },
     {"Error: Invalid location for item at cell 30,30"}},
    {"ItemCheckStartsAtCell5", [] { hBGPlane[4] = 1; hBGPlane[5] = 1; hFGPlane[5] = 108; },
     {"Error: Invalid location for item at cell 5,0"}},
    {"CatwalkOnMetalWallOrFloor", [] { PutBg(30, 30, 21); PutInfo(30, 30, 4); PutInfo(31, 30, 9); }, {}},
    {"CatwalkOnOtherWall", [] { PutBg(30, 30, 1); PutInfo(30, 30, 6); },
     {"Error: Invalid wall tile for catwalk at cell 30,30"}},
};

class ErrorRules : public testing::TestWithParam<RuleCase> {};

// CleanMap has to come before the row's drawing, which only changes single cells. The returned
// count can be held against the number of lines because no row comes near the list limit.
TEST_P(ErrorRules, GivesExactlyTheseEntries)
{
    CleanMap();
    GetParam().draw();
    int count = -1;
    Lines lines = Scan(&count);
    EXPECT_EQ(lines, GetParam().expected);
    EXPECT_EQ(count, static_cast<int>(GetParam().expected.size()));
}

// Without this naming function the cases would be numbered by position, and adding a row would
// rename those after it.
INSTANTIATE_TEST_SUITE_P(EachRule, ErrorRules, testing::ValuesIn(RuleCases),
                         [](const testing::TestParamInfo<RuleCase> &info) { return info.param.name; });

TEST(LocateErrors, EmptyUnmodifiedMapIsOnlyEmpty)
{
    BlankMap();
    // Both flags are needed for the short answer. BlankMap leaves them the other way round, as if
    // a map had been loaded and changed, and then the rules would run.
    MapEmpty = 1;
    DocModified = 0;
    int count = 0;
    EXPECT_EQ(Scan(&count), Lines{"Error: Map is empty"});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(LocateErrors(nullptr), 1);
}

// The modified flag alone makes the checker run its rules on a map still marked empty. With no
// floor anywhere nothing opens to nowhere, and the general settings warning stays away, as it does
// in the table when cell 0 is missing.
TEST(LocateErrors, ModifiedBlankMapMissesSettingsAndSpawns)
{
    BlankMap();
    MapEmpty = 1;   // a new map that was edited
    int count = 0;
    EXPECT_EQ(Scan(&count), (Lines{"Error: Missing or invalid map settings at cell 0,0",
                                   "Error: Missing or invalid map settings at cell 1,0",
                                   "Error: Missing or invalid map settings at cell 2,0",
                                   "Error: Missing or invalid map settings at cell 3,0",
                                   "Error: No player spawns present"}));
    EXPECT_EQ(count, 5);
}

TEST(LocateErrors, RulesReportInTheirOrderAndCountWithoutList)
{
    CleanMap();
    PutFg(64, 64, 0);               // rule 9
    PutBg(10, 20, 78);              // rule 1
    PutBg(30, 30, 1);
    PutFg(30, 30, 108);             // rule 13
    PutInfo(30, 30, 0x0A14);        // rule 2 reads this link as naming the switch: no entry
    PutBg(40, 40, 1);
    PutInfo(40, 40, 0xB011);        // rule 10
    // The entries follow the order of the rules, not of the cells: the spawn comes first, and
    // 40,40 stands before 30,30 because heights are checked before items.
    EXPECT_EQ(Scan(), (Lines{"Error: No player spawns present",
                             "Error: Height value cannot be used on background tile at cell 40,40",
                             "Error: Invalid location for item at cell 30,30"}));
    EXPECT_EQ(LocateErrors(nullptr), 3);
}

TEST(LocateErrors, LeavesTheMapAlone)
{
    CleanMap();
    PutBg(10, 5, 1);
    PutFg(10, 5, 300);
    SquareLoop();
    // A blank in the floor next to a working loop gives both the void rule and the path walk
    // something to do, so the comparison covers more than a scan that finds nothing.
    PutBg(6, 5, 0);
    std::vector<uint16_t> before(hBGPlane, hBGPlane + PLANE_WORDS);
    before.insert(before.end(), hFGPlane, hFGPlane + PLANE_WORDS);
    before.insert(before.end(), hInfoPlane, hInfoPlane + PLANE_WORDS);
    int16_t modified = DocModified;
    LocateErrors(nullptr);
    std::vector<uint16_t> after(hBGPlane, hBGPlane + PLANE_WORDS);
    after.insert(after.end(), hFGPlane, hFGPlane + PLANE_WORDS);
    after.insert(after.end(), hInfoPlane, hInfoPlane + PLANE_WORDS);
    EXPECT_EQ(before, after);
    EXPECT_EQ(DocModified, modified);
}

TEST(ValidPath, ResultsAndCollisionCount)
{
    CleanMap();
    int count = 0;
    // CellAt(10, 5) is 5 * 128 + 10 = 650. The largest cell index is 16383, so the cast to int16_t
    // loses nothing.
    EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(10, 5)), &count), 1);   // no go-wall

    PutBg(10, 5, 1);
    PutFg(10, 5, 300);
    SquareLoop();
    // The walk goes east to 12,5, down to 12,7, back to 9,7, up to 9,5 and east again into its
    // start.
    EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(10, 5)), &count), 0);
    EXPECT_EQ(count, 0);

    PutBg(11, 7, 1);   // a wall on the way back
    PutFg(10, 7, 150); // an enemy beside it
    // Both obstacles lie on the leg from 12,7 back to 9,7. A collision is counted but does not
    // stop the walk, so the way still closes and the result stays 0.
    EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(10, 5)), &count), 0);
    EXPECT_EQ(count, 2);

    // Heading west the walk wraps row by row to cell -1, meeting the four settings cells.
    CleanMap();
    // CleanMap has removed the loop, so no marker turns this walk. From column 0 of row 5, cell
    // 640, the next step west is 639, which is column 127 of row 4.
    PutBg(10, 5, 1);
    PutFg(10, 5, 258);
    count = 0;
    EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(10, 5)), &count), -1);
    EXPECT_EQ(count, 4);
}

// Sends one go-wall round the loop with a single object on its return leg at 11,7, so a count of 1
// can only come from that object. What is met matters as well as what moves: 256 passes 257 but
// collides with 300, while 300 passes another 300.
TEST(ValidPath, WhoMayPassWhom)
{
    struct Pass {
        uint16_t mover, other;
        int collisions;
    } passes[] = {{300, 336, 0}, {300, 257, 0}, {256, 257, 0}, {256, 300, 1}, {256, 108, 1}, {300, 300, 0}};
    for (const Pass &p : passes) {
        // Each pair needs a fresh map; otherwise the object of the pair before would still be in
        // the planes.
        CleanMap();
        PutBg(10, 5, 1);
        PutFg(10, 5, p.mover);
        SquareLoop();
        PutFg(11, 7, p.other);
        int count = 0;
        EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(10, 5)), &count), 0);
        EXPECT_EQ(count, p.collisions) << p.mover << " meeting " << p.other;
    }
}

TEST(ValidPath, EndlessLoopEndsAfter200Turns)
{
    CleanMap();
    PutBg(10, 5, 1);
    PutFg(10, 5, 300);
    // East into a square that never leads back to the start.
    PutFg(12, 5, 78);
    // The walk drops from 12,5 through 12,6 to 12,8, then goes round by 14,8, 14,6 and 12,6 for
    // good. The start at 10,5 is not on that round, so only the limit on turns ends the walk, and
    // the result is the same 0 as for a closed way.
    PutFg(12, 8, 72);
    PutFg(14, 8, 74);
    PutFg(14, 6, 76);
    PutFg(12, 6, 78);
    int count = 0;
    EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(10, 5)), &count), 0);
    EXPECT_EQ(count, 0);
}

// Walks from the checker's own examples on a floor map: what ValidPath returns and how many
// collisions it counts.
TEST(ValidPath, Walks)
{
    // Several rows rest on index arithmetic. A south-east step adds 129, so from 127,4, cell 639,
    // the walk lands on 768, which is 0,6, and goes on to the wall at 3,9 while missing the one at
    // 3,8. The last hundred cells, from 16284 on, count as outside: starting at 44,127 a step
    // north comes back in and meets the wall at 44,10, but from 34,127 a step east is still
    // outside, and the wall at 35,127 is not counted.
    const struct {
        const char *name;
        std::function<void()> draw;   // over CleanMap()
        int x, y;                     // the go-wall walked
        int16_t result;
        int collisions;
    } walks[] = {
        {"NoGoWall", [] {}, 10, 5, 1, 0},
        {"SquareBackToTheStart", [] { PutBg(10, 5, 1); PutFg(10, 5, 300); SquareLoop(); }, 10, 5, 0, 0},
        {"WallOnTheSquare",
         [] { PutBg(10, 5, 1); PutFg(10, 5, 300); PutBg(12, 5, 1); PutFg(13, 5, 78); PutFg(13, 7, 76);
              PutFg(9, 7, 74); PutFg(9, 5, 72); },
         10, 5, 0, 1},
        {"OffTheBottom", [] { PutBg(10, 120, 1); PutFg(10, 120, 259); }, 10, 120, -1, 0},
        {"PastAnotherGoWallIntoAWall",
         [] { PutBg(10, 5, 1); PutFg(10, 5, 354); PutBg(10, 8, 1); PutFg(10, 8, 354); PutBg(10, 20, 1); },
         10, 5, -1, 1},
        // A wall met twice in two headings is one collision of the walk.
        {"CrossingAWallTwice",
         [] { PutBg(10, 5, 1); PutFg(10, 5, 300); PutBg(12, 5, 1); PutFg(14, 5, 78); PutFg(14, 7, 76);
              // Going east the walk meets the wall at 12,5; the column from 12,7 up to 12,3 then
              // leads through the same cell again before the way closes by 9,3 and 9,5.
              PutFg(12, 7, 74); PutFg(12, 3, 76); PutFg(9, 3, 78); PutFg(9, 5, 72); },
         10, 5, 0, 1},
        // Long ways over empty floor, in every heading: only what lies on the way counts.
        {"UpAnEmptyColumnPastOneWall", [] { PutFg(100, 100, 257); PutBg(100, 3, 1); PutBg(99, 3, 1); }, 100, 100, -1, 1},
        {"SouthEastWrapsOntoTheRowAfterNext",
         [] { PutBg(120, 2, 1); PutFg(120, 2, 300); PutFg(125, 2, 79); PutBg(3, 9, 1); PutBg(3, 8, 1); }, 120, 2, -1, 1},
        {"FromTheLastCellsNorthStepsIn", [] { PutFg(44, 127, 318); PutBg(44, 10, 1); }, 44, 127, -1, 1},
        {"FromTheLastCellsEastIsOut", [] { PutFg(34, 127, 300); PutBg(35, 127, 1); }, 34, 127, -1, 0},
    };
    for (const auto &w : walks) {
        CleanMap();
        w.draw();
        int count = 0;
        EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(w.x, w.y)), &count), w.result) << w.name;
        EXPECT_EQ(count, w.collisions) << w.name;
    }
}

// A closed way round six markers, one leg in each of six headings and long stretches of empty
// floor between: each leg's wall is met in the order of the way, and walls beside it are not.
TEST(ValidPath, LongLegsInEveryHeading)
{
    CleanMap();
    PutBg(20, 64, 1);
    PutFg(20, 64, 300);
    // The way runs east to 40,64, diagonally up to 60,44, straight up to 60,30, diagonally to
    // 46,16, west to 19,16, down to 19,64 and east into the start.
    const struct { int x, y; uint16_t marker; } turns[] = {
        {40, 64, 73}, {60, 44, 74}, {60, 30, 75}, {46, 16, 76}, {19, 16, 78}, {19, 64, 72}};
    for (const auto &t : turns) PutFg(t.x, t.y, t.marker);
    // One wall per leg, listed in the order the walk meets them: 50,54 is ten diagonal steps from
    // 40,64, and 53,23 is seven from 60,30. The same array later gives the expected lines.
    const int onTheWay[][2] = {{30, 64}, {50, 54}, {60, 37}, {53, 23}, {30, 16}, {19, 40}};
    for (const auto &c : onTheWay) PutBg(c[0], c[1], 1);
    // Walls that must not count. 50,55 and 61,37 lie beside a leg; 60,29, 45,15 and 19,65 are the
    // first cells past a marker, where a walk that missed its turn would end up.
    for (const auto &c : {std::pair{50, 55}, {61, 37}, {19, 65}, {45, 15}, {60, 29}}) PutBg(c.first, c.second, 1);
    int count = 0;
    EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(20, 64)), &count), 0);
    EXPECT_EQ(count, 6);
    Lines collisions;
    // Keeps the collision lines only, so entries from other rules cannot disturb the comparison of
    // order.
    for (const std::string &line : Scan())
        if (line.find("Possible collision") != std::string::npos) collisions.push_back(line);
    Lines expected;
    for (const auto &c : onTheWay)
        expected.push_back("Warning: Possible collision at cell " + std::to_string(c[0]) + "," + std::to_string(c[1]));
    EXPECT_EQ(collisions, expected);
}

// Sixteen go-walls feed into one loop of walls that never leads back to a start: each walk goes
// round it once, reporting every wall on its way once, and ends where it comes back.
TEST(ValidPath, EachCollidingCellOncePerWalk)
{
    CleanMap();
    // Fills a block with wall so that each step of a walk inside it is a collision, which makes
    // the number of entries equal the number of different cells walked.
    for (int y = 5; y < 60; y++)
        for (int x = 5; x < 120; x++) PutBg(x, y, 1);
    for (int x = 21; x <= 36; x++) {
        PutFg(x, 10, 354);   // heading south
        PutFg(x, 20, 72);    // then east along the top of the loop
    }
    PutFg(20, 20, 72);
    PutFg(40, 20, 78);
    PutFg(40, 25, 76);
    PutFg(20, 25, 74);
    int count = 0;
    Lines lines = Scan(&count);
    // The feeder covers rows 11 to 19, 9 cells, and the loop 20 by 5 steps, 50 cells, so a walk
    // gives 59. Sixteen walks give 944 entries, still below the list limit; a larger drawing would
    // be cut off and break the slicing below.
    const int perWalk = 9 + 2 * (20 + 5);   // the feeder below row 10, and the loop
    ASSERT_EQ(lines.size(), size_t(16 * perWalk));
    EXPECT_EQ(count, int(lines.size()));
    for (int walk = 0; walk < 16; walk++) {
        // Entries of one walk stand together, so a slice of 59 lines is one walk. The set drops
        // duplicates and keeps its full size only if no cell was reported twice.
        std::set<std::string> cells(lines.begin() + walk * perWalk, lines.begin() + (walk + 1) * perWalk);
        EXPECT_EQ(cells.size(), size_t(perWalk)) << "walk " << walk;
        EXPECT_EQ(lines[walk * perWalk], "Warning: Possible collision at cell " + std::to_string(21 + walk) + ",11");
    }
}

// A staircase of 223 turns that ends off the bottom edge. Walks that join it part-way share
// what the first walk found, and each still counts its own turns: 200 turns or fewer to the
// edge is an escape, more is taken as closed.
TEST(ValidPath, JoinedWalksCountTheirOwnTurns)
{
    CleanMap();
    // Each step of the stairs is a marker that sends the walk down one cell and another that sends
    // it right one cell. 111 steps make 222 markers, and the one at 113,113 sends the walk off the
    // bottom.
    for (int k = 0; k <= 110; k++) {
        PutFg(2 + k, 2 + k, 78);
        PutFg(2 + k, 3 + k, 72);
    }
    PutFg(113, 113, 78);
    // The stairs run through 64,64 and have overwritten the spawn CleanMap put there; without a
    // new one the scan would add an entry of its own.
    PutFg(5, 100, 19);   // the spawn, off the stairs
    // From 110,1 the walk joins at 110,110 with 7 markers left, and from 50,40 at 50,50 with 127
    // left, so both escape. From 1,2 it enters at the top and has all 223 before it, more than
    // 200, and is taken as closed.
    const struct { int x, y; uint16_t goWall; } starts[] = {{110, 1, 354}, {1, 2, 300}, {50, 40, 354}};
    for (const auto &s : starts) {
        PutBg(s.x, s.y, 1);
        PutFg(s.x, s.y, s.goWall);
    }
    EXPECT_EQ(Scan(), (Lines{"Error: Path leads to escape for go wall at cell 110,1",
                             "Error: Path leads to escape for go wall at cell 50,40"}));
    for (const auto &s : starts) {
        int count = 0;
        EXPECT_EQ(ValidPath(nullptr, static_cast<int16_t>(CellAt(s.x, s.y)), &count), s.x == 1 ? 0 : -1) << s.x;
    }
}

TEST(LocateErrors, ListsAtMostTheLimitAndCountsTheRest)
{
    CleanMap();
    // The switches fill cells 1000 to 2499. The thousandth is 1999, or 15 * 128 + 79, so 79,15 is
    // the last one listed and 500 are left over.
    for (int n = 0; n < 1500; n++) hBGPlane[1000 + n] = 78;   // switches nobody links to
    int count = 0;
    Lines lines = Scan(&count);
    EXPECT_EQ(count, 1500);
    ASSERT_EQ(lines.size(), size_t(ERROR_LIST_LIMIT));
    EXPECT_EQ(lines.back(), "Warning: No reference to switch at cell 79,15");   // cell 1999
    char text[ERROR_TEXT_SIZE];
    UnlistedProblemsText(500, text);
    EXPECT_STREQ(text, "... and 500 more problems not listed");
}

TEST(ErrorEntries, TextAndCellRoundTrip)
{
    char text[ERROR_TEXT_SIZE];
    // The last cell of the map, 16383, makes the longest coordinates, three digits each.
    ErrorEntryText(PROBLEM_ERROR, "Map opens to nowhere", static_cast<int16_t>(CellAt(127, 127)), text);
    EXPECT_STREQ(text, "Error: Map opens to nowhere at cell 127,127");
    int16_t column = -1, row = -1;
    EXPECT_EQ(ErrorEntryCell(text, &column, &row), 0);
    EXPECT_EQ(column, 127);
    EXPECT_EQ(row, 127);

    // A cell of -1 means the problem belongs to no place: the text ends after the message, and
    // reading a cell back from it fails with -1. The kind 3 is worded as a warning.
    ErrorEntryText(3, "No player spawns present", -1, text);
    EXPECT_STREQ(text, "Warning: No player spawns present");
    EXPECT_EQ(ErrorEntryCell(text, &column, &row), -1);

    // Cell 0 is a real place, so the text must name it; a test for a non-zero cell instead of a
    // negative one would lose it.
    ErrorEntryText(PROBLEM_WARNING, "No reference to switch", 0, text);
    EXPECT_STREQ(text, "Warning: No reference to switch at cell 0,0");
}

TEST(ErrorEntries, AddErrorWithoutWindowAddsNothing)
{
    EXPECT_EQ(AddError(nullptr, PROBLEM_ERROR, "Map is empty", -1), -1);
}

} // namespace
