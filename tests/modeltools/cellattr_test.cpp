// Information value kinds: every range boundary, the fields the Cell Attributes dialog shows,
// the words it stores, and the GAD height shift both ways.
#include "model/cellattr.h"
#include <gtest/gtest.h>

namespace {

// Checks the header's encoding of one 16-bit information word, whose value range decides its kind.
// Three table-driven suites cover classifying a word, splitting it into dialog fields and building
// it from them; each pairs a case struct with a fixture and a list of literal expectations. Two
// sweeps then run encoder and decoder against each other, so an error the two share would show
// only in the tables. The foreground value travels beside the word because heights are stored
// shifted under foregrounds 461 to 466. No test touches the map planes or depends on another.
struct KindCase {
    uint16_t info;
    int16_t kind;
};

class InfoKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(InfoKind, ByRange) { EXPECT_EQ(GetInfoKind(GetParam().info), GetParam().kind) << std::hex << GetParam().info; }

// Ranges are tested on both sides of each edge, since neighbouring words can differ in kind:
// 0xBA18 is song 24, while 0xBA19 is already other.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, InfoKind,
    ::testing::Values(KindCase{0, INFOKIND_NONE}, KindCase{1, INFOKIND_TILE}, KindCase{17, INFOKIND_TILE},
                      KindCase{18, INFOKIND_OTHER}, KindCase{23, INFOKIND_OTHER}, KindCase{24, INFOKIND_LOCATION},
                      KindCase{0x0A05, INFOKIND_LOCATION}, KindCase{0x7F7F, INFOKIND_LOCATION},
                      KindCase{0x8080, INFOKIND_LOCATION}, KindCase{0x8081, INFOKIND_OTHER},
                      KindCase{0xAFFF, INFOKIND_OTHER}, KindCase{0xB000, INFOKIND_HEIGHT},
                      KindCase{0xB0FF, INFOKIND_HEIGHT}, KindCase{0xB100, INFOKIND_OTHER},
                      KindCase{0xB9FF, INFOKIND_OTHER}, KindCase{0xBA00, INFOKIND_SONG},
                      KindCase{0xBA18, INFOKIND_SONG}, KindCase{0xBA19, INFOKIND_OTHER},
                      KindCase{0xE1FF, INFOKIND_OTHER}, KindCase{0xE200, INFOKIND_EXIT},
                      KindCase{0xE2FF, INFOKIND_EXIT}, KindCase{0xE300, INFOKIND_OTHER},
                      KindCase{0xFFFF, INFOKIND_OTHER}));

struct DecodeCase {
    // The foreground matters only to height words: it decides whether the stored sixteenths are
    // shifted by 10.
    uint16_t info, fg;
    INFOFIELDS fields;
};

class InfoDecode : public ::testing::TestWithParam<DecodeCase> {};

// Fields are compared one by one, so a failure tells which of them is wrong.
TEST_P(InfoDecode, ShowsTheFields)
{
    const DecodeCase &c = GetParam();
    INFOFIELDS f = DecodeInfoValue(c.info, c.fg);
    EXPECT_EQ(f.kind, c.fields.kind);
    EXPECT_EQ(f.first, c.fields.first);
    EXPECT_EQ(f.second, c.fields.second);
}

// For a height the low byte holds story and sixteenths, with story nibble F meaning -1. Under
// foreground 461, 0xB0F8 is story -1 plus 8, and the 10 added back make 18 sixteenths, which
// carries into story 0, fraction 2. Foregrounds 460 and 467 lie just outside the shifted range and
// leave -1 and 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfoDecode,
    ::testing::Values(DecodeCase{0, 0, {INFOKIND_NONE, 0, 0}}, DecodeCase{13, 0, {INFOKIND_TILE, 13, 0}},
                      DecodeCase{0x0A05, 0, {INFOKIND_LOCATION, 10, 5}},
                      DecodeCase{0x7F7F, 108, {INFOKIND_LOCATION, 127, 127}},
                      DecodeCase{0x003B, 121, {INFOKIND_LOCATION, 0, 59}},
                      DecodeCase{0xB0F4, 108, {INFOKIND_HEIGHT, -1, 4}},
                      DecodeCase{0xB0F4, 461, {INFOKIND_HEIGHT, -1, 14}},
                      DecodeCase{0xB0F8, 461, {INFOKIND_HEIGHT, 0, 2}},
                      DecodeCase{0xB0F8, 460, {INFOKIND_HEIGHT, -1, 8}},
                      DecodeCase{0xB0F8, 467, {INFOKIND_HEIGHT, -1, 8}},
                      DecodeCase{0xB000, 0, {INFOKIND_HEIGHT, 0, 0}},
                      DecodeCase{0xB0EF, 466, {INFOKIND_HEIGHT, 15, 9}},   // story 14 lifted past 14
                      DecodeCase{0xBA07, 0, {INFOKIND_SONG, 7, 0}}, DecodeCase{0xBA18, 0, {INFOKIND_SONG, 24, 0}},
                      DecodeCase{0xE202, 0, {INFOKIND_EXIT, 2, 0}}, DecodeCase{0xE2FF, 0, {INFOKIND_EXIT, 255, 0}},
                      DecodeCase{20, 0, {INFOKIND_OTHER, 0, 0}}));

struct EncodeCase {
    int16_t kind, first, second;
    // The old word survives only when the kind is other; the tile and none cases pass 0x0A05 to
    // show that it is dropped.
    uint16_t fg, old, info;
};

class InfoEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(InfoEncode, StoresTheWord)
{
    const EncodeCase &c = GetParam();
    EXPECT_EQ(EncodeInfoValue(c.kind, c.first, c.second, c.fg, c.old), c.info) << std::hex << c.info;
}

// Story 2, fraction 3 is 35 sixteenths, 0x23; foreground 462 takes off 10, leaving 0x19. Row 300
// is 0x012C, whose high bit coincides with column 1, so the parts are combined by OR: adding them
// would give 0x022C.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfoEncode,
    ::testing::Values(EncodeCase{INFOKIND_HEIGHT, -1, 0, 0, 0, 0xB0F0}, EncodeCase{INFOKIND_HEIGHT, 2, 3, 462, 0, 0xB019},
                      EncodeCase{INFOKIND_HEIGHT, 2, 3, 108, 0, 0xB023}, EncodeCase{INFOKIND_HEIGHT, 0, 2, 461, 0, 0xB0F8},
                      EncodeCase{INFOKIND_HEIGHT, -7, 5, 0, 0, 0xB0F5},   // any negative story is -1
                      EncodeCase{INFOKIND_HEIGHT, 16, 0, 0, 0, 0xB100},   // a story above 15 spills over
                      EncodeCase{INFOKIND_SONG, 7, 0, 0, 0, 0xBA07}, EncodeCase{INFOKIND_SONG, 0, 0, 0, 0, 0xBA00},
                      EncodeCase{INFOKIND_SONG, 256, 0, 0, 0, 0xBB00},    // not masked
                      EncodeCase{INFOKIND_EXIT, 2, 0, 0, 0, 0xE202}, EncodeCase{INFOKIND_LOCATION, 127, 127, 0, 0, 0x7F7F},
                      EncodeCase{INFOKIND_LOCATION, 10, 5, 0, 0, 0x0A05},
                      EncodeCase{INFOKIND_LOCATION, 1, 300, 0, 0, 0x012C | 0x0100},   // row spills into the column
                      EncodeCase{INFOKIND_TILE, 13, 0, 0, 0x0A05, 13}, EncodeCase{INFOKIND_TILE, 0, 0, 0, 0x0A05, 0},
                      EncodeCase{INFOKIND_NONE, 5, 5, 0, 0x0A05, 0},
                      EncodeCase{INFOKIND_OTHER, 5, 5, 0, 20, 20}));   // no kind selected keeps the word

TEST(InfoHeight, EveryStorableHeightRoundTrips)
{
    for (uint16_t fg : {0, 108, 460, 461, 463, 466, 467}) {
        bool gad = fg >= 461 && fg <= 466;
        // Stories stop at 14 because 15 would need nibble F, which already stands for -1.
        for (int16_t s = -1; s <= 14; s++)
            for (int16_t f = 0; f <= 15; f++) {
                // a GAD's stored height sits 10 sixteenths lower: below story -1 it cannot be held
                if (gad && s == -1 && f < 10) continue;
                uint16_t v = EncodeHeight(s, f, fg);
                // Stops the test at once, as decoding a word outside the height range would prove
                // nothing.
                ASSERT_EQ(GetInfoKind(v), INFOKIND_HEIGHT);
                HEIGHT h = DecodeHeight(v, fg);
                EXPECT_EQ(h.story, s) << fg << ": " << s << "/" << f;
                EXPECT_EQ(h.fraction, f) << fg << ": " << s << "/" << f;
            }
    }
    // and every stored word decodes to a height that encodes back to it
    for (uint16_t v = 0xB000; v <= 0xB0FF; v++)
        for (uint16_t fg : {108, 461}) {
            // Reaches words the first sweep never builds: 0xB0EF under 461 decodes to story 15,
            // fraction 9, and must encode back to 0xB0EF.
            HEIGHT h = DecodeHeight(v, fg);
            EXPECT_EQ(EncodeHeight(h.story, h.fraction, fg), v) << std::hex << v << " " << std::dec << fg;
        }
}

TEST(InfoBytes, LocationsAndTimesRoundTrip)
{
    // Columns and rows end at 127, the last on a 128 by 128 map, so each fits its own byte without
    // overlap.
    for (int16_t x = 0; x < 128; x++)
        for (int16_t y = 0; y < 128; y++) {
            uint16_t v = MakeLocation(x, y);
            ASSERT_EQ(InfoHighByte(v), x);
            ASSERT_EQ(InfoLowByte(v), y);
            // column 0 with a row below 24 is an information tile or no kind: not a link
            ASSERT_EQ(GetInfoKind(v) == INFOKIND_LOCATION, v >= 24) << x << "," << y;
        }
    // 24 is the last song, since 0xBA19 is no longer a song word, whereas exit levels use the
    // whole low byte.
    for (int16_t song = 0; song <= 24; song++) EXPECT_EQ(DecodeInfoValue(MakeSong(song), 0).first, song);
    for (int16_t level = 0; level <= 255; level++) EXPECT_EQ(DecodeInfoValue(MakeExit(level), 0).first, level);
}

}  // namespace
