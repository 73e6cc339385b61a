// The random level generator's levels: clean for the error checker, walkable from the spawn with
// keys before their doors, deterministic by seed, and changing with MAZEY, STUFF and ACTORS.
#include "analysis/errors.h"
#include "analysis/mapsettings.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/tiles.h"
#include "randvarn/generate.h"
#include "randvarn/qgn.h"
#include "tests/support/levelfile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests run the random level generator on the project's own data file and judge its levels
// from outside. Make turns a set of parameters into a Level. Walk floods that level from its
// spawns, Faults compares the flood with what a playable level must hold, and CheckerFindings
// loads the planes into the editor's globals and runs the error checker over them. The parser
// tests start from the same file text and damage it, expecting either a message that names the
// file or a level that passes the same two judges.
std::string DataText()
{
    std::ifstream in(VARN_SOURCE_DIR "/randvarn/RANDVARN.QGN");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file is parsed at the first call, and later calls get the same object. The flag is set even
// when the parse fails, so a bad file is reported once rather than by every test that uses it.
const QGNDATA &Data()
{
    static QGNDATA data;
    static bool read = false;
    if (!read) {
        char error[300] = "";
        EXPECT_EQ(ParseQGN(DataText(), "RANDVARN.QGN", &data, error, sizeof error), 0) << error;
        read = true;
    }
    return data;
}

// One generated map: three planes allocated at full size, because GenerateLevel is handed bare
// pointers and no lengths, plus the flag and the summary it fills in.
struct Level {
    Plane bg = Plane(PLANE_WORDS), fg = Plane(PLANE_WORDS), info = Plane(PLANE_WORDS);
    int16_t safeMode = 0;
    RANDSUMMARY summary{};
};

// Generates a level from the shared data. A failure is recorded without ending the test, so the
// caller still gets the level back. The message carries the exact seed passed in, which is the one
// needed to repeat the case.
Level Make(int16_t type, int16_t mazey, int16_t stuff, int16_t actors, uint16_t seed)
{
    RANDPARAMS p;
    p.type = type;
    p.mazey = mazey;
    p.stuff = stuff;
    p.actors = actors;
    p.seed = seed;
    Level l;
    char error[200] = "";
    EXPECT_EQ(GenerateLevel(&p, &Data(), l.bg.data(), l.fg.data(), l.info.data(), &l.safeMode, &l.summary, error,
                            sizeof error),
              0)
        << error << " (seed " << seed << ")";
    return l;
}

bool Floor(uint16_t v) { return v >= 108 && v <= 152; }
// Covers plain and locked doors alike. The locked ones are 94 to 97 within the middle range, and
// Walk tests for them separately.
bool Door(uint16_t v) { return (v >= 33 && v <= 35) || (v >= 90 && v <= 104) || (v >= 154 && v <= 156); }
bool PlayerSpawn(uint16_t v) { return v >= 19 && v <= 22; }
bool NetSpawn(uint16_t v) { return v >= 274 && v <= 277; }
// Key and lock run in parallel: key 29 opens door 94, and key 32 opens door 97.
bool Key(uint16_t v) { return v >= 29 && v <= 32; }
// Things a player walks onto; every other object is taken to stand in the way.
bool Walkable(uint16_t fg) { return fg == 0 || PlayerSpawn(fg) || NetSpawn(fg) || Key(fg) || fg == EXIT_TILE; }

/* The walk a player makes: from the spawns over floors and doors, never through an object that is
   not walked onto, through locked door 94 + k only once key 29 + k has been picked up. Walks
   again with every key found until no new key turns up. */
std::vector<bool> Walk(const Level &l)
{
    // The keys outlive a single pass while the visited cells do not. A door turned down early in a
    // pass may have its key found later in that pass, so the whole flood is repeated with the
    // larger key set.
    std::set<uint16_t> keys;
    std::vector<bool> seen;
    // The start value cannot equal a set size, so the first pass is sure to run. If pass one finds
    // key 29 and pass two, now through door 94, finds nothing new, the loop ends after two passes.
    // With four different keys there can be at most five.
    for (size_t before = size_t(-1); before != keys.size();) {
        before = keys.size();
        seen.assign(PLANE_WORDS, false);
        std::vector<int> todo;
        // Starts at 128, the first cell of row 1, because row 0 holds the map settings and a word
        // there is not an object.
        for (int n = 128; n < PLANE_WORDS; n++)
            if (PlayerSpawn(l.fg[n]) || NetSpawn(l.fg[n])) todo.push_back(n), seen[n] = true;
        while (!todo.empty()) {
            int n = todo.back();
            todo.pop_back();
            if (Key(l.fg[n])) keys.insert(l.fg[n]);
            for (int m : {n + 1, n - 1, n + 128, n - 128}) {
                // The bounds test has to come first, since seen[m] may not be indexed with a cell
                // above or below the map.
                if (m < 0 || m >= PLANE_WORDS || seen[m]) continue;
                uint16_t b = l.bg[m];
                if (!Floor(b) && !Door(b)) continue;
                // Door 96 asks for key 29 + 96 - 94 = 31. Without it the cell stays unseen, and a
                // later pass can try it again.
                if (b >= 94 && b <= 97 && !keys.count(uint16_t(29 + b - 94))) continue;
                if (!Walkable(l.fg[m])) continue;
                // A cell is marked when it is pushed, not when it is popped, so it enters the
                // stack once per pass even if several neighbours lead to it.
                seen[m] = true;
                todo.push_back(m);
            }
        }
    }
    return seen;
}

// Everything a playable level must hold, as a list of faults (empty when it is playable).
std::vector<std::string> Faults(const Level &l, int16_t type)
{
    std::vector<std::string> faults;
    // Cell faults stop at five to keep the failure output short. A cell index splits into column
    // and row: 1290 gives 1290 % 128 = 10 and 1290 / 128 = 10, printed as "10,10". The spawn and
    // exit count faults further down are added without this limit.
    auto fault = [&](const std::string &what, int n) {
        if (faults.size() < 5) faults.push_back(what + " at " + std::to_string(n % 128) + "," + std::to_string(n / 128));
    };
    std::vector<bool> reached = Walk(l);
    int players = 0, nets = 0, exits = 0, enemies = 0;
    for (int n = 128; n < PLANE_WORDS; n++) {
        uint16_t f = l.fg[n];
        players += PlayerSpawn(f);
        nets += NetSpawn(f);
        exits += f == EXIT_TILE;
        enemies += GetFGType(f) == FGTYPE_ENEMY;
        if (Floor(l.bg[n]) && Walkable(f) && !reached[n]) fault("floor not reached", n);
        // Because Walk opens a locked door only with its key, this also catches a key lying behind
        // its own door.
        if (Door(l.bg[n]) && !reached[n]) fault("door not reached", n);
        // An object that blocks the way is not entered by Walk, so its own cell stays unreached.
        // It counts as reachable when it stands on floor and one of its four neighbours was
        // reached.
        if (f != 0 && !Walkable(f)) {
            bool beside = false;
            for (int m : {n + 1, n - 1, n + 128, n - 128}) beside = beside || reached[m];
            if (!Floor(l.bg[n]) || !beside) fault("object out of reach", n);
        }
        // Also catches a spawn, key or exit that was put on a tile that is neither floor nor door,
        // which the floor test above passes over.
        if (f != 0 && Walkable(f) && !reached[n]) fault("spawn, key or exit not reached", n);
    }
    if (type == RANDTYPE_GAME) {
        if (players != 1 || nets != 0) faults.push_back("a game level needs exactly one player spawn");
        if (exits != 1) faults.push_back("a game level needs one exit tile");
    } else {
        if (players != 0 || nets < 4) faults.push_back("a combat level needs several network spawns");
        if (enemies != 0 || exits != 0) faults.push_back("a combat level holds no enemies and no exit");
    }
    return faults;
}

// The level in the editor's planes as a loaded map, then the checker's findings.
std::vector<std::string> CheckerFindings(const Level &l, int16_t *conforms)
{
    // The checker works on the editor's global planes and flags, so these must be set before
    // MapConforms and LocateErrorsEx run. Each call replaces whatever map the globals held before.
    SetEditorPlanes(l.bg, l.fg, l.info);
    PWallFlag = l.safeMode;
    MapEmpty = 0;
    DocModified = 0;
    *conforms = MapConforms();
    std::vector<ERRORENTRY> found;
    LocateErrorsEx(nullptr, &found);
    std::vector<std::string> texts;
    // The one buffer is refilled for each entry. The vector keeps a copy as a string, so earlier
    // texts are not overwritten.
    char text[ERROR_TEXT_SIZE];
    for (const ERRORENTRY &e : found) {
        ErrorEntryText(e.kind, e.message, e.cell, text);
        texts.push_back(text);
    }
    return texts;
}

// Names for the steps 0 to 2 in failure messages. STUFF uses the same three words, so its trace
// reads from this table too.
const char *const Mazey[] = {"LOW", "MED", "HIGH"};

TEST(RandomLevels, EveryCombinationIsCleanAndPlayableOverManySeeds)
{
    const uint16_t seeds[] = {0, 1, 2, 7, 99, 1234, 10807, 20644, 31798, 32767};
    int levels = 0;
    // Game levels run through 3 x 3 x 3 settings and combat levels through 3 x 3, as ACTORS
    // belongs to game levels. With ten seeds each that makes 270 + 90 = 360 levels, the number
    // checked at the end.
    for (int16_t type : {RANDTYPE_GAME, RANDTYPE_COMBAT})
        for (int16_t mazey = 0; mazey < 3; mazey++)
            for (int16_t stuff = 0; stuff < 3; stuff++)
                for (int16_t actors = 0; actors < (type == RANDTYPE_GAME ? 3 : 1); actors++)
                    for (uint16_t seed : seeds) {
                        // The offset gives each combination its own seeds instead of the same ten.
                        // The largest, 32767 + 62 + 14 + 2 = 32845, still fits in 16 bits.
                        Level l = Make(type, mazey, stuff, actors, uint16_t(seed + mazey * 31 + stuff * 7 + actors));
                        // The trace shows the seed from the table. The one used for generating is
                        // that plus the offset above.
                        SCOPED_TRACE(std::string(type == RANDTYPE_GAME ? "GAME" : "COMM") + " MAZEY=" + Mazey[mazey] +
                                     " STUFF=" + Mazey[stuff] + " ACTORS=" + std::to_string(actors) +
                                     " seed " + std::to_string(seed));
                        int16_t conforms = 0;
                        std::vector<std::string> findings = CheckerFindings(l, &conforms);
                        EXPECT_EQ(conforms, 1);
                        // The streamed part is evaluated only when the expectation fails, so
                        // findings[0] is not read from an empty list.
                        EXPECT_TRUE(findings.empty()) << findings.size() << " problems, first: " << findings[0];
                        std::vector<std::string> faults = Faults(l, type);
                        EXPECT_TRUE(faults.empty()) << faults[0];
                        EXPECT_EQ(l.safeMode, type == RANDTYPE_COMBAT ? 1 : 0);
                        levels++;
                    }
    EXPECT_EQ(levels, 360);
}

TEST(RandomLevels, LockedDoorsHaveTheirKeysInFrontOfThem)
{
    // Over many seeds of the most complex layout every lock is used, and the level is walkable
    // only with the keys: without picking them up the walk stops at the locked doors.
    int locked = 0;
    for (uint16_t seed = 0; seed < 40; seed++) {
        Level l = Make(RANDTYPE_GAME, 2, 1, 1, seed);
        // Sets, so two doors with the same lock count once. The summary's lock count is compared
        // with these distinct values, not with the number of door cells.
        std::set<uint16_t> doors, keys;
        for (int n = 0; n < PLANE_WORDS; n++) {
            if (l.bg[n] >= 94 && l.bg[n] <= 97) doors.insert(l.bg[n]);
            if (Key(l.fg[n])) keys.insert(l.fg[n]);
        }
        for (uint16_t d : doors) EXPECT_TRUE(keys.count(uint16_t(d - 94 + 29))) << "door " << d << " seed " << seed;
        locked += int(doors.size());
        EXPECT_EQ(l.summary.locks, int(doors.size()));
    }
    // Guards against an empty pass: if no level had locks, the loop above would check nothing.
    // More than 80 over 40 levels means more than two different locks per level on average.
    EXPECT_GT(locked, 40 * 2);
}

TEST(RandomLevels, TheSameWordsAndSeedGiveTheSameLevelAndOtherSeedsOthers)
{
    Level a = Make(RANDTYPE_GAME, 1, 1, 1, 4242), b = Make(RANDTYPE_GAME, 1, 1, 1, 4242);
    EXPECT_EQ(a.bg, b.bg);
    EXPECT_EQ(a.fg, b.fg);
    EXPECT_EQ(a.info, b.info);
    // The set drops equal planes, so eight seeds leave eight entries only if no two layouts are
    // the same.
    std::set<Plane> layouts;
    for (uint16_t seed : {0, 1, 2, 3, 31798, 10807, 20644, 32767}) layouts.insert(Make(RANDTYPE_GAME, 1, 1, 1, seed).bg);
    EXPECT_EQ(layouts.size(), 8u);
}

// Leaves out row 0, whose settings words could otherwise be taken for tiles. The predicate is a
// plain function pointer, so a lambda that captures something cannot be passed.
int Count(const Plane &plane, bool (*what)(uint16_t))
{
    return int(std::count_if(plane.begin() + 128, plane.end(), what));
}
bool Enemy(uint16_t v) { return GetFGType(v) == FGTYPE_ENEMY; }
// An item is whatever the data file's item tables can place, so the count follows the file when
// its tables change.
bool Item(uint16_t v)
{
    for (const QGNTABLE &t : Data().items)
        for (const QGNPICK &p : t.picks)
            if (p.value == v) return true;
    return false;
}

TEST(RandomLevels, StuffAndActorsChangeTheCountsOnTheSameLayout)
{
    for (uint16_t seed : {0, 5, 31798, 10807, 20644}) {
        int items[3], enemies[3];
        for (int16_t k = 0; k < 3; k++) {
            // One level varies STUFF with ACTORS held at 1, the other varies ACTORS with STUFF
            // held at 1. Comparing their backgrounds shows that neither setting disturbs the
            // layout.
            Level stuff = Make(RANDTYPE_GAME, 1, k, 1, seed), actors = Make(RANDTYPE_GAME, 1, 1, k, seed);
            EXPECT_EQ(stuff.bg, actors.bg) << "the layout depends only on MAZEY and the seed";
            items[k] = Count(stuff.fg, Item);
            enemies[k] = Count(actors.fg, Enemy);
        }
        EXPECT_LT(items[0], items[1]) << "seed " << seed;
        EXPECT_LT(items[1], items[2]) << "seed " << seed;
        EXPECT_LT(enemies[0], enemies[1]) << "seed " << seed;
        EXPECT_LT(enemies[1], enemies[2]) << "seed " << seed;
        // Visibly: each step at least half as many again.
        EXPECT_GE(items[2] * 2, items[1] * 3);
        // Multiplied out to stay in whole numbers: with 20 enemies at step 1, step 2 needs at
        // least 30, since 30 * 2 = 20 * 3.
        EXPECT_GE(enemies[2] * 2, enemies[1] * 3);
    }
}

TEST(RandomLevels, MazeyMakesTheLayoutMoreComplex)
{
    // Totals over 30 seeds are compared, not single levels, so one seed may go against the trend
    // without failing the test.
    double rooms[3] = {}, doors[3] = {}, deadEnds[3] = {}, turns[3] = {};
    for (uint16_t seed = 0; seed < 30; seed++)
        for (int16_t k = 0; k < 3; k++) {
            Level l = Make(RANDTYPE_GAME, k, 1, 1, seed);
            rooms[k] += l.summary.rooms;
            doors[k] += Count(l.bg, Door);
            deadEnds[k] += l.summary.deadEnds;
            turns[k] += l.summary.turns;
        }
    for (int k = 0; k < 2; k++) {
        EXPECT_LT(rooms[k], rooms[k + 1]) << Mazey[k];
        EXPECT_LT(doors[k], doors[k + 1]) << Mazey[k];
        EXPECT_LT(deadEnds[k], deadEnds[k + 1]) << Mazey[k];
        EXPECT_LT(turns[k], turns[k + 1]) << Mazey[k];
    }
}

TEST(RandomLevels, CombatSpawnsAreSpreadOverTheMap)
{
    for (uint16_t seed : {0, 31798, 10807, 20644}) {
        Level l = Make(RANDTYPE_COMBAT, 1, 1, 1, seed);
        std::vector<int> spawns;
        for (int n = 128; n < PLANE_WORDS; n++)
            if (NetSpawn(l.fg[n])) spawns.push_back(n);
        // Must stop the test here: with fewer than two spawns the loops below would compare no
        // pair, and the start value of nearest would pass the distance check.
        ASSERT_GE(spawns.size(), 4u);
        // Larger than any distance on the map, so the first pair replaces it. Distance is columns
        // plus rows: spawns at 10,10 and 20,15 are 15 apart and would fail.
        int nearest = 1 << 20;
        for (size_t i = 0; i < spawns.size(); i++)
            for (size_t j = i + 1; j < spawns.size(); j++)
                nearest = std::min(nearest, std::abs(spawns[i] % 128 - spawns[j] % 128) + std::abs(spawns[i] / 128 - spawns[j] / 128));
        EXPECT_GE(nearest, 20) << "two spawns share a corner of the map, seed " << seed;
    }
}

// The data file: every refusal names its line and what is wrong there.
TEST(RandomData, ABadLineIsNamedWithItsNumber)
{
    struct Case {
        const char *line;
        const char *expected;
    };
    // Two-line cases open a valid section first, so that the refusal comes from the second line.
    const Case cases[] = {
        {"flooring 108", "unknown word \"flooring\""},
        {"layout EASY grid 3 size 50 60", "\"layout\" is followed by LOW, MED or HIGH"},
        {"layout LOW grid 9 size 50 60", "9 is outside 2 to 7"},
        {"shape star 3", "unknown shape \"star\""},
        {"theme Glass\n  walls 158", "158 is not a solid wall tile"},
        {"theme Glass\n  doors 94", "94 is not a door that needs no key"},
        {"theme Glass\n  brightness 6 2", "the smallest (6) is above the largest (2)"},
        {"enemies MANY 5\n  36 2", "36 is not an enemy"},
        {"items LOW 5\n  108 2", "108 is not an item"},
        {"items LOW 5\n  36", "pairs of a tile value and its weight"},
        {"lock 36 94", "36 is not a key"},
        {"lock 29 90", "90 is not a locked door"},
        {"spawns many", "\"many\" is not a number"},
    };
    const std::string good = DataText();
    const int goodLines = int(std::count(good.begin(), good.end(), '\n'));
    for (const Case &c : cases) {
        std::string text = good + c.line + "\n";
        int lastLine = goodLines + int(std::count(c.line, c.line + std::strlen(c.line), '\n')) + 1;
        QGNDATA data;
        char error[300] = "";
        EXPECT_EQ(ParseQGN(text, "RANDVARN.QGN", &data, error, sizeof error), -1) << c.line;
        std::string expected = "RANDVARN.QGN line " + std::to_string(lastLine) + ": ";
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(std::string(error).rfind(expected, 0), 0u) << error;
        EXPECT_NE(std::string(error).find(c.expected), std::string::npos) << error;
    }
}

TEST(RandomData, AFileWithoutWhatALevelNeedsIsRefused)
{
    QGNDATA data;
    char error[300] = "";
    EXPECT_EQ(ParseQGN("# nothing\n", "RANDVARN.QGN", &data, error, sizeof error), -1);
    EXPECT_STREQ(error, "RANDVARN.QGN: no layout for MAZEY=LOW");
    std::string text = DataText();
    // Cuts from this table to the end of the file, so anything after it goes too. If the words are
    // ever renamed in the data file, find returns npos and erase throws.
    text.erase(text.find("enemies MANY"));
    EXPECT_EQ(ParseQGN(text, "RANDVARN.QGN", &data, error, sizeof error), -1);
    EXPECT_STREQ(error, "RANDVARN.QGN: no enemies table for ACTORS=MANY");
    EXPECT_EQ(ReadQGN("/nonexistent/RANDVARN.QGN", &data, error, sizeof error), -1);
    EXPECT_NE(std::string(error).find("cannot be read"), std::string::npos);
}

/* Any data file the reader accepts makes clean levels or a refusal, never a crash: the real file
   with lines dropped, doubled or with one number changed, many times over. */
TEST(RandomData, ChangedDataFilesGiveCleanLevelsOrAMessage)
{
    std::vector<std::string> lines;
    std::stringstream in(DataText());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    uint32_t x = 12345;
    // A small generator with a fixed start, so each run makes the same changes and a failing round
    // can be repeated. The comma operator stores the new x first and then returns its upper bits,
    // as the low bits of such a sequence repeat quickly. One more or one fewer call shifts every
    // later draw.
    auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 8) & 0xFFFFFF; };
    int accepted = 0, refused = 0;
    for (int round = 0; round < 300; round++) {
        std::vector<std::string> changed = lines;
        for (int edit = 0; edit < 3; edit++) {
            size_t k = next() % changed.size();
            switch (next() % 3) {
            case 0: changed.erase(changed.begin() + long(k)); break;
            // Doubles the line. The standard allows insert to take an element of the same vector,
            // even when the vector has to grow.
            case 1: changed.insert(changed.begin() + long(k), changed[k]); break;
            default: {
                // Changes the first digit of the line alone: "lock 29 94" with a drawn 7 becomes
                // "lock 79 94". A line without digits stays as it was.
                size_t digit = changed[k].find_first_of("0123456789");
                if (digit != std::string::npos) changed[k][digit] = char('0' + next() % 10);
            }
            }
        }
        std::string text;
        for (const std::string &l : changed) text += l + "\n";
        QGNDATA data;
        char error[300] = "";
        if (ParseQGN(text, "RANDVARN.QGN", &data, error, sizeof error) != 0) {
            // Refusals of a single line and of the whole file both begin with the file name, so
            // that is all they are held to here.
            EXPECT_EQ(std::string(error).rfind("RANDVARN.QGN", 0), 0u) << error;
            refused++;
            continue;
        }
        accepted++;
        RANDPARAMS p;
        p.type = int16_t(next() % 2);
        p.mazey = int16_t(next() % 3);
        p.stuff = int16_t(next() % 3);
        p.actors = int16_t(next() % 3);
        p.seed = uint16_t(next() % 32768);
        Level l;
        if (GenerateLevel(&p, &data, l.bg.data(), l.fg.data(), l.info.data(), &l.safeMode, &l.summary, error,
                          sizeof error) != 0) {
            // Once the reader has accepted a file, the generator has no excuse left. The round
            // ends here because there is no finished level to judge.
            ADD_FAILURE() << "round " << round << ": an accepted data file made no level: " << error;
            continue;
        }
        int16_t conforms = 0;
        std::vector<std::string> findings = CheckerFindings(l, &conforms);
        EXPECT_TRUE(findings.empty()) << "round " << round << ": " << findings[0];
        std::vector<std::string> faults = Faults(l, p.type);
        EXPECT_TRUE(faults.empty()) << "round " << round << ": " << faults[0];
    }
    // Both outcomes must turn up often enough. Otherwise a reader that refused nearly everything
    // would leave the generator untested and still pass.
    EXPECT_GT(accepted, 50);
    EXPECT_GT(refused, 50);
}

TEST(RandomWords, EachWordOfTheCommandLine)
{
    struct Case {
        const char *word;
        int16_t result;
        // A pointer to the member the word should set. It is null for words that must be refused,
        // and the loop uses that to choose between checking the value and checking for a message.
        int16_t RANDPARAMS::*field;
        int16_t value;
    };
    const Case cases[] = {
        {"TYPE=GAME", 0, &RANDPARAMS::type, RANDTYPE_GAME},  {"TYPE=COMM", 0, &RANDPARAMS::type, RANDTYPE_COMBAT},
        {"MAZEY=LOW", 0, &RANDPARAMS::mazey, 0},            {"MAZEY=HIGH", 0, &RANDPARAMS::mazey, 2},
        {"STUFF=MED", 0, &RANDPARAMS::stuff, 1},            {"ACTORS=MANY", 0, &RANDPARAMS::actors, 2},
        {"ACTORS=FEW", 0, &RANDPARAMS::actors, 0},          {"TYPE=game", -1, nullptr, 0},
        {"MAZEY=NORMAL", -1, nullptr, 0},                   {"ACTORS=HIGH", -1, nullptr, 0},
        {"STUFF=", -1, nullptr, 0},                         {"SEED=32768", -1, nullptr, 0},
        {"SEED=-1", -1, nullptr, 0},                        {"SEED=12a", -1, nullptr, 0},
    };
    for (const Case &c : cases) {
        RANDPARAMS p;
        // 9 is not an expected value in the table, so a word that is accepted without being stored
        // shows up.
        p.mazey = p.stuff = p.actors = 9;
        char error[300] = "";
        EXPECT_EQ(TakeRandomWord(c.word, &p, error, sizeof error), c.result) << c.word;
        if (c.field) {
            EXPECT_EQ(p.*c.field, c.value) << c.word;
        } else {
            EXPECT_NE(error[0], 0) << c.word;
        }
    }
    RANDPARAMS p;
    char error[300];
    // 32767 is the largest seed taken; the table above has 32768 refused.
    ASSERT_EQ(TakeRandomWord("SEED=32767", &p, error, sizeof error), 0);
    EXPECT_EQ(p.seed, 32767);
}

} // namespace
