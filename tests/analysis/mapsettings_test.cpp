// Map settings: which cell layouts conform, how the cells decode into the dialog's fields, and
// what OK writes or refuses.
#include "analysis/mapsettings.h"

#include "model/document.h"
#include "model/editstate.h"
#include "model/undo.h"
#include "platform/testhooks.h"
#include "tests/analysis/analysis_support.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// bg 0..3, fg 0..4, info 4 in a conforming layout.
void ConformingCells()
{
    // Many of these values sit at the top of their range, so a table row can step just past it:
    // 195 is the highest floor, 238 the highest ceiling, 223 is brightness 8, and the low byte
    // 0x18 in cell 4 is song 24.
    BlankMap();
    const uint16_t bg[] = {195, 238, 223, 267}, fg[] = {457, 90, 105, 0, 377};
    for (int n = 0; n < 4; n++) hBGPlane[n] = bg[n];
    for (int n = 0; n < 5; n++) hFGPlane[n] = fg[n];
    hInfoPlane[4] = 0xBA18;
}

// The change is made over ConformingCells, one or a few cells at a time, so a refused layout can
// be put down to that change. Rows about maps without settings call BlankMap themselves and throw
// the conforming cells away.
struct ConformCase {
    const char *name;
    std::function<void()> change;
    int16_t expected;
};
void PrintTo(const ConformCase &c, std::ostream *os) { *os << c.name; }


// Many rows come in pairs around a limit, such as 234 and 239 for the upper ceiling range. Rows
// ending in None show which settings may be left at 0.
const ConformCase ConformCases[] = {
    {"Conforming", [] {}, 1},
    {"NeverSet", [] { BlankMap(); }, 1},
    {"OnlyCell5Set", [] { BlankMap(); hFGPlane[5] = 377; }, 0},   // not all zero, cell 0 missing
    {"FreeCellsAnything", [] { hBGPlane[4] = 999; hBGPlane[5] = 7; hFGPlane[5] = 1; hInfoPlane[5] = 3; }, 1},
    {"FloorLow", [] { hBGPlane[0] = 179; }, 0},
    {"FloorHigh", [] { hBGPlane[0] = 196; }, 0},
    {"CeilingGap", [] { hBGPlane[1] = 214; }, 0},
    {"CeilingSkyLow", [] { hBGPlane[1] = 234; }, 1},
    {"CeilingSkyHigh", [] { hBGPlane[1] = 239; }, 0},
    {"BrightnessZero", [] { hBGPlane[2] = 215; }, 0},
    {"BrightnessMax", [] { hBGPlane[2] = 224; }, 0},
    {"FadeLow", [] { hBGPlane[3] = 251; }, 0},
    {"LevelHeightMissing", [] { hFGPlane[0] = 0; }, 0},
    {"LevelHeightGap", [] { hFGPlane[0] = 98; }, 0},
    {"LevelHeightLowLabel", [] { hFGPlane[0] = 90; }, 1},
    {"SkyNone", [] { hFGPlane[1] = 0; }, 1},
    {"SkyBad", [] { hFGPlane[1] = 449; }, 0},
    {"FogNone", [] { hFGPlane[2] = 0; }, 1},
    {"FogOff", [] { hFGPlane[2] = 104; }, 1},
    {"FogBad", [] { hFGPlane[2] = 106; }, 0},
    {"LightOn", [] { hFGPlane[3] = 139; }, 1},
    {"LightBad", [] { hFGPlane[3] = 138; }, 0},
    {"LightningNone", [] { hFGPlane[4] = 0; }, 1},
    {"LightningBad", [] { hFGPlane[4] = 376; }, 0},
    {"InfoInSettingCell", [] { hInfoPlane[2] = 1; }, 0},
    {"SongNone", [] { hInfoPlane[4] = 0; }, 1},
    {"SongTooHigh", [] { hInfoPlane[4] = 0xBA19; }, 0},
};

class Conformance : public testing::TestWithParam<ConformCase> {};

// The conforming cells must be written first, since each change relies on the other settings being
// valid.
TEST_P(Conformance, Decides)
{
    ConformingCells();
    GetParam().change();
    EXPECT_EQ(MapConforms(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cells, Conformance, testing::ValuesIn(ConformCases),
                         [](const testing::TestParamInfo<ConformCase> &info) { return info.param.name; });

// Gives each test blank planes, a working undo buffer and message boxes that are logged instead of
// waited for. Undo comes first because ApplyMapSettings takes a snapshot before it checks
// anything.
class MapSettings : public testing::Test {
protected:
    void SetUp() override
    {
        AllocUndo();
        UndoActive = 1;
        BlankMap();
        PWallFlag = 0;
        TestHooksEnable(true);
        TestClearMessageBoxLog();
        // A problem the hooks run into becomes a failure of the running test.
        TestSetFailureHandler([](const std::string &what) { ADD_FAILURE() << what; });
    }
    void TearDown() override
    {
        TestSetFailureHandler(nullptr);
        TestHooksEnable(false);
    }

    // Reads the settings of a map that has none, which gives the values the dialog starts with. It
    // blanks the planes, so a test must call it before drawing its own cells.
    MAPSETTINGS Defaults()
    {
        MAPSETTINGS s;
        BlankMap();
        ReadMapSettings(&s);
        return s;
    }

    std::vector<uint16_t> Row0(const uint16_t *plane) { return {plane, plane + 6}; }
};

TEST_F(MapSettings, EmptyMapOpensWithDefaultsAndOkWritesThem)
{
    MAPSETTINGS s = Defaults();
    EXPECT_EQ(s.floor, 180);
    EXPECT_EQ(s.ceiling, 198);
    EXPECT_EQ(s.brightness, 4);
    EXPECT_EQ(s.fadeRate, 8);
    EXPECT_EQ(s.levelHeight, 4);
    EXPECT_EQ(s.skyHeight, 4);
    EXPECT_EQ(s.song, 0);
    EXPECT_EQ(s.fog + s.lightOnWalls + s.lightning + s.safeMode, 0);

    hBGPlane[4] = hBGPlane[5] = 1;   // cells 4 and 5 are cleared in every plane
    hInfoPlane[5] = 0x0A05;
    ASSERT_EQ(ApplyMapSettings(&s), 0);
    // Floor and ceiling are stored as they are, the others with an offset: brightness 4 becomes
    // 215 + 4 = 219, fade rate 8 becomes 251 + 8 = 259, and height 4 becomes 89 + 4 = 93.
    EXPECT_EQ(Row0(hBGPlane), (std::vector<uint16_t>{180, 198, 219, 259, 0, 0}));
    EXPECT_EQ(Row0(hFGPlane), (std::vector<uint16_t>{93, 93, 104, 0, 0, 0}));
    EXPECT_EQ(Row0(hInfoPlane), (std::vector<uint16_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(MapConforms(), 1);
    EXPECT_EQ(DocModified, 1);
    EXPECT_TRUE(TestMessageBoxLog().empty());
}

TEST_F(MapSettings, HeightsAreStoredAsNumberLabels)
{
    // The labels lie in two separate runs: 1 to 8 are stored as 89 + height and 9 to 16 as 441 +
    // height. The four heights are the ends of both runs, where a wrong offset or limit shows.
    const struct {
        int16_t height;
        uint16_t stored;
    } heights[] = {{1, 90}, {8, 97}, {9, 450}, {16, 457}};
    for (auto h : heights) {
        MAPSETTINGS s = Defaults();
        s.levelHeight = h.height;
        s.skyHeight = h.height;
        ASSERT_EQ(ApplyMapSettings(&s), 0);
        EXPECT_EQ(hFGPlane[0], h.stored);
        EXPECT_EQ(hFGPlane[1], h.stored);
        MAPSETTINGS back;
        ReadMapSettings(&back);
        EXPECT_EQ(back.levelHeight, h.height);
        EXPECT_EQ(back.skyHeight, h.height);
    }
}

TEST_F(MapSettings, SkyHeightZeroMeansNoneAndReopensAsFour)
{
    MAPSETTINGS s = Defaults();
    // Zero passes the check although the refusal message speaks of 1 to 16. Reading treats the
    // stored 0 as not set and gives the default, so this value does not survive a round trip.
    s.skyHeight = 0;
    ASSERT_EQ(ApplyMapSettings(&s), 0);
    EXPECT_EQ(hFGPlane[1], 0);
    ReadMapSettings(&s);
    EXPECT_EQ(s.skyHeight, 4);
}

TEST_F(MapSettings, SongIsStoredAfterClearingCell4)
{
    MAPSETTINGS s = Defaults();
    hBGPlane[4] = 12;
    hFGPlane[4] = 377;
    s.song = 5;
    ASSERT_EQ(ApplyMapSettings(&s), 0);
    // The song number goes into the low byte under 0xBA. Cell 4 is cleared in all planes before
    // that; the other order would wipe the song just written.
    EXPECT_EQ(hInfoPlane[4], 0xBA05);
    EXPECT_EQ(hBGPlane[4], 0);
    EXPECT_EQ(hFGPlane[4], 0);   // lightning not ticked
    ReadMapSettings(&s);
    EXPECT_EQ(s.song, 5);

    s.song = -3;                 // accepted, and means no song
    ASSERT_EQ(ApplyMapSettings(&s), 0);
    EXPECT_EQ(hInfoPlane[4], 0);
}

TEST_F(MapSettings, BoxesAndTheirCells)
{
    MAPSETTINGS s = Defaults();
    s.fog = 1;
    s.lightning = 1;
    s.safeMode = 1;
    s.song = 2;
    hFGPlane[5] = 377;            // lightning kept in cell 5 moves to cell 4 when a song is set
    // The ticked boxes go to different places: fog, lightning and light on walls to foreground
    // cells, safe mode to PWallFlag, which is no part of the planes.
    ASSERT_EQ(ApplyMapSettings(&s), 0);
    EXPECT_EQ(hFGPlane[2], 105);
    EXPECT_EQ(hFGPlane[3], 0);
    EXPECT_EQ(hFGPlane[4], 377);
    EXPECT_EQ(hFGPlane[5], 0);
    EXPECT_EQ(hInfoPlane[4], 0xBA02);
    EXPECT_EQ(PWallFlag, 1);
    MAPSETTINGS back;
    ReadMapSettings(&back);
    EXPECT_EQ(back.fog, 1);
    EXPECT_EQ(back.lightning, 1);
    EXPECT_EQ(back.lightOnWalls, 0);
    EXPECT_EQ(back.safeMode, 1);

    // Turns each box the other way on the same map, so a value left over from the first call would
    // show.
    s.fog = 0;
    s.lightOnWalls = 1;
    s.lightning = 0;
    s.safeMode = 0;
    ASSERT_EQ(ApplyMapSettings(&s), 0);
    EXPECT_EQ(hFGPlane[2], 104);
    EXPECT_EQ(hFGPlane[3], 139);
    EXPECT_EQ(hFGPlane[4], 0);
    EXPECT_EQ(PWallFlag, 0);
}

TEST_F(MapSettings, LightningInCell5TicksTheBox)
{
    ConformingCells();
    hFGPlane[4] = 0;
    hFGPlane[5] = 377;
    // Cell 5 is not among the cells the conformance check looks at here, so lightning kept there
    // does not make the layout fail.
    EXPECT_EQ(MapConforms(), 1);
    MAPSETTINGS s;
    ReadMapSettings(&s);
    EXPECT_EQ(s.lightning, 1);
    // Fog shows only while the light-on-walls cell is clear.
    hFGPlane[2] = 105;
    hFGPlane[3] = 139;
    ReadMapSettings(&s);
    EXPECT_EQ(s.fog, 0);
    EXPECT_EQ(s.lightOnWalls, 1);
}

TEST_F(MapSettings, NonConformingCellsDecodeByTheSameArithmetic)
{
    ConformingCells();
    hBGPlane[2] = 5;
    hFGPlane[0] = 500;
    EXPECT_EQ(MapConforms(), 0);
    MAPSETTINGS s;
    ReadMapSettings(&s);
    // The offsets are taken off without a range check: 5 - 215 is -210, and 500 - 441 is 59.
    EXPECT_EQ(s.brightness, -210);
    EXPECT_EQ(s.levelHeight, 59);
}

struct Refusal {
    const char *name;
    std::function<void(MAPSETTINGS &)> change;
    const char *message;   // nullptr: accepted
};
void PrintTo(const Refusal &c, std::ostream *os) { *os << c.name; }


// Values just outside a range are refused and the ends of the upper ceiling range accepted. The
// last row breaks two fields at once and expects the brightness message, since that field is
// checked before the song.
const Refusal Refusals[] = {
    {"FloorZero", [](MAPSETTINGS &s) { s.floor = 0; }, "Floor value must be between 180 and 195."},
    {"Floor1800", [](MAPSETTINGS &s) { s.floor = 1800; }, "Floor value must be between 180 and 195."},
    {"Ceiling239", [](MAPSETTINGS &s) { s.ceiling = 239; },
     "Cieling value must be between 198 and 213 or between 234 and 238."},
    {"Ceiling234", [](MAPSETTINGS &s) { s.ceiling = 234; }, nullptr},
    {"Ceiling238", [](MAPSETTINGS &s) { s.ceiling = 238; }, nullptr},
    {"Brightness9", [](MAPSETTINGS &s) { s.brightness = 9; }, "Brightness Level value must be between 1 and 8."},
    {"Fade0", [](MAPSETTINGS &s) { s.fadeRate = 0; }, "Light Fade Rate value must be between 1 and 16."},
    {"Level17", [](MAPSETTINGS &s) { s.levelHeight = 17; }, "Level Height value must be between 1 and 16."},
    {"LevelZero", [](MAPSETTINGS &s) { s.levelHeight = 0; }, "Level Height value must be between 1 and 16."},
    {"SkyNegative", [](MAPSETTINGS &s) { s.skyHeight = -1; }, "Sky Height value must be between 1 and 16."},
    {"Song25", [](MAPSETTINGS &s) { s.song = 25; }, "Song value must be between 0 and 24."},
    {"FirstFailureWins", [](MAPSETTINGS &s) { s.song = 25; s.brightness = 0; },
     "Brightness Level value must be between 1 and 8."},
};

// The fixture is a plain test class, so the parameter interface is added here to make it usable
// with TEST_P.
class SettingsRefusal : public MapSettings, public testing::WithParamInterface<Refusal> {};

TEST_P(SettingsRefusal, RefusesWithItsMessageAndWritesNothing)
{
    MAPSETTINGS s = Defaults();
    GetParam().change(s);
    hBGPlane[100] = 7;   // differs from the snapshot below once taken
    DocModified = 0;
    // Filled with a value the map does not hold, so the 7 found later at cell 100 can only have
    // come from a new snapshot.
    std::memset(hUndo1, 0xFF, PLANE_BYTES);
    const char *message = GetParam().message;
    EXPECT_STREQ(CheckMapSettings(&s), message);
    // Only a refusal shows a message box, so an answer is queued only then.
    if (message) TestQueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(ApplyMapSettings(&s), message ? -1 : 0);
    EXPECT_EQ(hUndo1[100], 7);   // the snapshot is taken before the fields are checked
    if (!message) {
        EXPECT_EQ(hBGPlane[0], 180);
        return;
    }
    EXPECT_EQ(Row0(hBGPlane), (std::vector<uint16_t>(6, 0)));
    EXPECT_EQ(Row0(hFGPlane), (std::vector<uint16_t>(6, 0)));
    EXPECT_EQ(DocModified, 0);
    ASSERT_EQ(TestMessageBoxLog().size(), 1u);
    EXPECT_EQ(TestMessageBoxLog()[0].text, message);
    EXPECT_EQ(TestMessageBoxLog()[0].caption, "Tessellor");
    // The mask keeps the icon bits of the box type and ignores the buttons.
    EXPECT_EQ(TestMessageBoxLog()[0].type & 0xF0, static_cast<UINT>(MB_ICONINFORMATION));
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsRefusal, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal> &info) { return info.param.name; });

// Reading stops at the first character that does not belong to the number and gives 0 if there is
// none. With four characters at most, the result lies between -999 and 9999 and fits an int16_t.
TEST(SettingFromText, ReadsLikeTheDialog)
{
    EXPECT_EQ(SettingFromText("180"), 180);
    EXPECT_EQ(SettingFromText("abc"), 0);
    EXPECT_EQ(SettingFromText(""), 0);
    EXPECT_EQ(SettingFromText("1800"), 1800);
    EXPECT_EQ(SettingFromText("18005"), 1800);   // a fifth character is not read
    EXPECT_EQ(SettingFromText("-3"), -3);
    EXPECT_EQ(SettingFromText("12ab"), 12);
    EXPECT_EQ(SettingFromText(" 7"), 7);
}

// An edit armed for the map (a duplicate run, a link target, the automatic height) neither spills
// into the settings cells nor is used up by them.
TEST_F(MapSettings, OkLeavesTheArmedEditsForTheMap)
{
    MAPSETTINGS s = Defaults();
    // Arms each pending edit with a value that would leave a trace: a link or a height in the info
    // cells, or floor tiles in cells 6 to 13.
    DUP_MODE = 4;
    DUP_COUNT = 8;
    TargInfo = 0x0A05;
    UseHeight = 1;
    StoryAdj = 2;
    UseInc = 1;
    FracInc = 4;
    EXPECT_EQ(ApplyMapSettings(&s), 0);
    for (int n = 0; n < 6; n++) EXPECT_EQ(hInfoPlane[n], 0) << n;
    for (int n = 6; n < 14; n++) EXPECT_EQ(hBGPlane[n], 0) << "the floor spilled into " << n;
    EXPECT_EQ(MapConforms(), 1);
    EXPECT_EQ(DUP_COUNT, 8);
    EXPECT_EQ(TargInfo, 0x0A05);
    EXPECT_EQ(UseHeight, 1);
    EXPECT_EQ(FracAdj, 0) << "the height did not advance";
    // These globals outlive the test and would change later edits. The checks above do not abort
    // on failure, so this line is reached even then.
    DUP_MODE = DUP_COUNT = TargInfo = UseHeight = StoryAdj = UseInc = FracInc = 0;
}

} // namespace
