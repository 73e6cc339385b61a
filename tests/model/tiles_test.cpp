// The tile catalogue: categories at every range boundary, names, sheet positions and picking.
#include "model_fixture.h"
#include "display/palette.h"
#include <set>
#include <string>

namespace {

struct TypeCase {
    uint16_t value;
    int16_t type;
};

// Both ends of every range and the values just outside them.
const TypeCase BGCases[] = {
    {0, BGTYPE_EMPTY}, {1, BGTYPE_WALL}, {32, BGTYPE_WALL}, {33, BGTYPE_DOOR}, {35, BGTYPE_DOOR},
    {36, BGTYPE_WALL}, {75, BGTYPE_WALL}, {76, BGTYPE_SWITCH}, {77, BGTYPE_OTHER}, {78, BGTYPE_SWITCH},
    {79, BGTYPE_SWITCH}, {80, BGTYPE_WALL}, {89, BGTYPE_WALL}, {90, BGTYPE_DOOR}, {104, BGTYPE_DOOR},
    {105, BGTYPE_WALL}, {106, BGTYPE_OTHER}, {107, BGTYPE_WALL}, {108, BGTYPE_FLOOR}, {152, BGTYPE_FLOOR},
    {153, BGTYPE_OTHER}, {154, BGTYPE_DOOR}, {156, BGTYPE_DOOR}, {157, BGTYPE_SWITCH}, {158, BGTYPE_WALL},
    {160, BGTYPE_WALL}, {161, BGTYPE_OTHER}, {162, BGTYPE_WALL}, {174, BGTYPE_WALL}, {175, BGTYPE_SWITCH},
    {176, BGTYPE_WALL}, {179, BGTYPE_WALL}, {180, BGTYPE_OTHER}, {223, BGTYPE_OTHER}, {224, BGTYPE_WALL},
    {233, BGTYPE_WALL}, {234, BGTYPE_OTHER}, {241, BGTYPE_OTHER}, {242, BGTYPE_WALL}, {244, BGTYPE_WALL},
    {245, BGTYPE_OTHER}, {267, BGTYPE_OTHER}, {268, BGTYPE_OTHER}, {32767, BGTYPE_OTHER},
    {32768, BGTYPE_OTHER}, {65535, BGTYPE_OTHER},
};

// Values from 468 on lie past the name table, and 0xB0F6 is a height word of the information
// plane; they must come out as other, not fall into a range.
const TypeCase FGCases[] = {
    {0, FGTYPE_EMPTY}, {1, FGTYPE_OTHER}, {18, FGTYPE_OTHER}, {19, FGTYPE_SPAWN}, {22, FGTYPE_SPAWN},
    {23, FGTYPE_OTHER}, {28, FGTYPE_OTHER}, {29, FGTYPE_KEY}, {32, FGTYPE_KEY}, {33, FGTYPE_OTHER},
    {47, FGTYPE_OTHER}, {48, FGTYPE_WEAPON}, {56, FGTYPE_WEAPON}, {57, FGTYPE_OTHER}, {67, FGTYPE_OTHER},
    {68, FGTYPE_TOUCHPLATE}, {71, FGTYPE_TOUCHPLATE}, {72, FGTYPE_PATH}, {79, FGTYPE_PATH},
    {80, FGTYPE_OTHER}, {95, FGTYPE_OTHER}, {96, FGTYPE_WEAPON}, {97, FGTYPE_OTHER}, {107, FGTYPE_OTHER},
    {108, FGTYPE_ENEMY}, {120, FGTYPE_ENEMY}, {121, FGTYPE_OTHER}, {122, FGTYPE_ENEMY}, {138, FGTYPE_ENEMY},
    {139, FGTYPE_OTHER}, {143, FGTYPE_OTHER}, {144, FGTYPE_ENEMY}, {155, FGTYPE_ENEMY}, {156, FGTYPE_OTHER},
    {157, FGTYPE_OTHER}, {158, FGTYPE_ENEMY}, {173, FGTYPE_ENEMY}, {174, FGTYPE_OTHER}, {175, FGTYPE_OTHER},
    {176, FGTYPE_ENEMY}, {191, FGTYPE_ENEMY}, {192, FGTYPE_OTHER}, {193, FGTYPE_OTHER}, {194, FGTYPE_ENEMY},
    {209, FGTYPE_ENEMY}, {210, FGTYPE_OTHER}, {211, FGTYPE_OTHER}, {212, FGTYPE_ENEMY}, {226, FGTYPE_ENEMY},
    {227, FGTYPE_OTHER}, {233, FGTYPE_OTHER}, {234, FGTYPE_ENEMY}, {245, FGTYPE_ENEMY}, {246, FGTYPE_OTHER},
    {255, FGTYPE_OTHER}, {256, FGTYPE_GOWALL}, {259, FGTYPE_GOWALL}, {260, FGTYPE_OTHER}, {273, FGTYPE_OTHER},
    {274, FGTYPE_SPAWN}, {277, FGTYPE_SPAWN}, {278, FGTYPE_OTHER}, {287, FGTYPE_OTHER}, {288, FGTYPE_ENEMY},
    {299, FGTYPE_ENEMY}, {300, FGTYPE_GOWALL}, {301, FGTYPE_OTHER}, {305, FGTYPE_OTHER}, {306, FGTYPE_ENEMY},
    {317, FGTYPE_ENEMY}, {318, FGTYPE_GOWALL}, {319, FGTYPE_OTHER}, {323, FGTYPE_OTHER}, {324, FGTYPE_ENEMY},
    {335, FGTYPE_ENEMY}, {336, FGTYPE_GOWALL}, {337, FGTYPE_OTHER}, {341, FGTYPE_OTHER}, {342, FGTYPE_ENEMY},
    {353, FGTYPE_ENEMY}, {354, FGTYPE_GOWALL}, {355, FGTYPE_OTHER}, {359, FGTYPE_OTHER}, {360, FGTYPE_ENEMY},
    {371, FGTYPE_ENEMY}, {372, FGTYPE_OTHER}, {377, FGTYPE_OTHER}, {378, FGTYPE_ENEMY}, {389, FGTYPE_ENEMY},
    {390, FGTYPE_OTHER}, {395, FGTYPE_OTHER}, {396, FGTYPE_ENEMY}, {411, FGTYPE_ENEMY}, {412, FGTYPE_OTHER},
    {413, FGTYPE_OTHER}, {414, FGTYPE_ENEMY}, {429, FGTYPE_ENEMY}, {430, FGTYPE_OTHER}, {460, FGTYPE_OTHER},
    {461, FGTYPE_GAD}, {466, FGTYPE_GAD}, {467, FGTYPE_OTHER}, {468, FGTYPE_OTHER}, {32768, FGTYPE_OTHER},
    {0xB0F6, FGTYPE_OTHER}, {65535, FGTYPE_OTHER},
};

TEST(TileCategories, BackgroundRangeBoundaries)
{
    for (const TypeCase &c : BGCases) EXPECT_EQ(GetBGType(c.value), c.type) << "background " << c.value;
}

TEST(TileCategories, ForegroundRangeBoundaries)
{
    for (const TypeCase &c : FGCases) EXPECT_EQ(GetFGType(c.value), c.type) << "foreground " << c.value;
}

TEST(TileCategories, NegativeSixteenBitValuesAreOther)
{
    int16_t negative = -1;
    // -1 becomes 65535 as uint16_t, so it lands above the ranges instead of below them.
    EXPECT_EQ(GetBGType(uint16_t(negative)), BGTYPE_OTHER);
    EXPECT_EQ(GetFGType(uint16_t(negative)), FGTYPE_OTHER);
}

struct NameCase {
    bool background;
    uint16_t value;
    const char *name;
};

// Texts are compared exactly, with their trailing spaces and mixed capitals. "[Not used]" at
// background 105 is an entry of the table, whereas 268, the first value past its end, gets "[Not
// Used]", as do 300 and 65535.
const NameCase NameCases[] = {
    {true, 0, "[Blank Tile] "},   {true, 1, "Brown Wall"},       {true, 44, "Lava wall"},
    {true, 94, "Locked Door(Gold)"}, {true, 95, "Locked Door(Silver)"}, {true, 105, "[Not used]"},
    {true, 163, "Window Wall Broke"}, {true, 168, "Window Wall"}, {true, 230, "[Maps to Waterfall]"},
    {true, 252, "Fade Rate"},     {true, 267, "Fade Rate"},      {true, 268, "[Not Used]"},
    {true, 300, "[Not Used]"},    {true, 65535, "[Not Used]"},
    {false, 0, "[Blank Tile]"},   {false, 5, "Bottom Catwalk"}, {false, 17, "Face South "},
    {false, 18, "[Not Used]"},    {false, 90, "1"},              {false, 97, "8"},
    {false, 285, "Brown Pushpillar"}, {false, 357, "Brown Pushpillar"}, {false, 359, "Dark Pushpillar"},
    {false, 318, "Go-Wall"},      {false, 300, "Go-wall"},       {false, 356, "Path Spinblades"},
    {false, 450, "9"},            {false, 457, "16"},            {false, 462, "Elevater GAD"},
    {false, 467, "[Not Used]"},   {false, 468, "[Not Used]"},
};

TEST(TileNames, ExactTexts)
{
    for (const NameCase &c : NameCases)
        EXPECT_STREQ(c.background ? BGName(c.value) : FGName(c.value), c.name) << c.value;
}

TEST(TileNames, TileNameChoosesTableBySet)
{
    EXPECT_STREQ(TileName(1, 1), "Brown Wall");
    EXPECT_STREQ(TileName(2, 267), "Fade Rate");
    EXPECT_STREQ(TileName(3, 1), "Through Catwalk");
    EXPECT_STREQ(TileName(6, 1), "Through Catwalk");
    EXPECT_STREQ(TileName(5, 461), "GAD");
    // Set 1 reads the background names, which end at 267, so 461 has no name here though set 5
    // calls it GAD.
    EXPECT_STREQ(TileName(1, 461), "[Not Used]");
}

// Entry v starts v * 20 bytes into its table and is NUL-terminated within its 20 bytes.
TEST(TileNames, TablesAreTwentyBytesAnEntry)
{
    static_assert(sizeof(BGText) == 268 * 20 && sizeof(FGText) == 468 * 20);
    const char *bg = &BGText[0][0], *fg = &FGText[0][0];
    for (int v = 0; v < BG_TILES; v++) {
        EXPECT_EQ(BGText[v], bg + v * 20);
        // The end mark must be among the 20 bytes, so a text has at most 19 characters; strlen
        // below would otherwise run on into the next entry.
        EXPECT_NE(std::memchr(BGText[v], 0, 20), nullptr) << v;
        EXPECT_GT(std::strlen(BGText[v]), 0u) << v;
    }
    for (int v = 0; v < FG_TILES; v++) {
        EXPECT_EQ(FGText[v], fg + v * 20);
        EXPECT_NE(std::memchr(FGText[v], 0, 20), nullptr) << v;
        EXPECT_GT(std::strlen(FGText[v]), 0u) << v;
    }
}

// The names we chose for roles: every enemy, weapon, key and boss has a real name, and the
// ones that must differ do.
TEST(TileNames, RolesAreNamed)
{
    for (int v = 0; v < FG_TILES; v++) {
        if (GetFGType(v) == FGTYPE_ENEMY || GetFGType(v) == FGTYPE_KEY) {
            EXPECT_STRNE(FGText[v], "[Not Used]") << v;
        }
    }
    std::set<std::string> weapons;
    // The set drops equal names, so 9 means that values 48 to 56 all differ; the bosses are
    // counted the same way.
    for (int v = 48; v <= 56; v++) weapons.insert(FGText[v]);
    EXPECT_EQ(weapons.size(), 9u);
    std::set<std::string> bosses;
    for (int v = 99; v <= 103; v++) {
        // rfind with position 0 can match only at the start, so 0 means the name begins with the
        // prefix.
        EXPECT_EQ(std::string(FGText[v]).rfind("BOSS: ", 0), 0u) << v;
        bosses.insert(FGText[v]);
    }
    EXPECT_EQ(bosses.size(), 5u);
    for (int v : {260, 261}) {
        std::string name = FGText[v];
        // The suffix has 6 characters; with a shorter name size() - 6 would wrap round and substr
        // would throw.
        ASSERT_GE(name.size(), 6u);
        EXPECT_EQ(name.substr(name.size() - 6), " (Off)") << v;
    }
    // These fall under FGTYPE_OTHER, which the loop over enemies and keys passes by, so they are
    // listed one by one.
    for (int v : {36, 37, 46, 98, 210, 252, 253, 254, 262}) EXPECT_STRNE(FGText[v], "[Not Used]") << v;
    EXPECT_STRNE(BGText[45], "[Not Used]");
    EXPECT_STRNE(BGText[97], "[Not Used]");
    EXPECT_STRNE(FGText[36], FGText[37]);
}

// The number labels carry the names "1" to "16"; every other value is no label.
TEST(TileNames, NumberLabelsAreTheTilesOneToSixteen)
{
    for (int16_t k = 1; k <= NUMBER_LABELS; k++) {
        // The labels lie in two runs, 1 to 8 at 90 to 97 and 9 to 16 at 450 to 457, so a plain
        // offset from k does not reach both.
        const uint16_t v = NumberLabel(k);
        EXPECT_STREQ(FGText[v], std::to_string(k).c_str()) << k;
        EXPECT_EQ(LabelNumber(v), k);
    }
    EXPECT_EQ(NumberLabel(8), 97);
    EXPECT_EQ(NumberLabel(9), 450);
    // Values on either side of both runs, where a loose bound would show. 0 can mean no label
    // because the labels start at 1.
    for (uint16_t v : {0, 89, 98, 449, 458, 0xFFFF}) EXPECT_EQ(LabelNumber(v), 0) << v;
}

// A sheet has 216 places, 18 across and 12 down. A value is its sheet's base plus its position:
// 467 is 432 + 35, the last foreground tile. Set 6 has no sheet of its own but shares the first
// foreground sheet with set 3.
TEST(TileSheets, PositionsAndBases)
{
    EXPECT_EQ(SheetBase(SHEET_BACK1), 0);
    EXPECT_EQ(SheetBase(SHEET_BACK2), 216);
    EXPECT_EQ(SheetBase(SHEET_FORE1), 0);
    EXPECT_EQ(SheetBase(SHEET_FORE2), 216);
    EXPECT_EQ(SheetBase(SHEET_FORE3), 432);
    EXPECT_EQ(SheetOfSet(6), SHEET_FORE1);
    EXPECT_EQ(SheetOfSet(4), SHEET_FORE2);
    EXPECT_EQ(SheetPosition(215), 215);
    EXPECT_EQ(SheetPosition(216), 0);
    EXPECT_EQ(SheetPosition(431), 215);
    EXPECT_EQ(SheetPosition(467), 35);
}

struct ValidCase {
    int16_t sheet, p, valid;
};

// Positions count within the shown sheet: 51 on the second background sheet is 216 + 51 = 267, the
// last background value, and 52 is refused. Gaps inside a table are refused too, such as position
// 57 of the second foreground sheet, value 273. The last two rows use sheet numbers outside 1 to
// 5, where even position 0 is refused.
const ValidCase ValidCases[] = {
    {SHEET_BACK1, 0, 1},   {SHEET_BACK1, 104, 1}, {SHEET_BACK1, 105, 0}, {SHEET_BACK1, 106, 1},
    {SHEET_BACK1, 153, 0}, {SHEET_BACK1, 196, 0}, {SHEET_BACK1, 197, 0}, {SHEET_BACK1, 198, 1},
    {SHEET_BACK1, 214, 0}, {SHEET_BACK1, 215, 0}, {SHEET_BACK2, 0, 1},   {SHEET_BACK2, 23, 1},
    {SHEET_BACK2, 24, 0},  {SHEET_BACK2, 25, 0},  {SHEET_BACK2, 28, 1},  {SHEET_BACK2, 29, 0},
    {SHEET_BACK2, 35, 0},  {SHEET_BACK2, 36, 1},  {SHEET_BACK2, 51, 1},  {SHEET_BACK2, 52, 0},
    {SHEET_BACK2, 215, 0}, {SHEET_FORE1, 0, 1},   {SHEET_FORE1, 9, 1},   {SHEET_FORE1, 10, 0},
    {SHEET_FORE1, 17, 1},  {SHEET_FORE1, 18, 0},  {SHEET_FORE1, 80, 1},  {SHEET_FORE1, 81, 0},
    {SHEET_FORE1, 88, 0},  {SHEET_FORE1, 89, 1},  {SHEET_FORE1, 215, 1}, {SHEET_FORE2, 56, 1},
    {SHEET_FORE2, 57, 0},  {SHEET_FORE2, 215, 1}, {SHEET_FORE3, 0, 1},   {SHEET_FORE3, 35, 1},
    {SHEET_FORE3, 36, 0},  {SHEET_FORE1, -1, 0},  {SHEET_FORE1, 216, 0}, {0, 0, 0},
    {6, 0, 0},
};

TEST(TileSheets, ValidTileByShownSheet)
{
    for (const ValidCase &c : ValidCases) {
        Current_SET = c.sheet;
        EXPECT_EQ(ValidTile(c.p), c.valid) << "sheet " << c.sheet << " position " << c.p;
    }
}

class TilePick : public ModelTest {};

struct PickCase {
    int16_t sheet, p;
    int16_t set, value;
};

// The first foreground sheet feeds two sets: positions 1 to 17 choose set 6, the information
// tiles, while 0, 19 and 215 choose set 3. The value is base plus position, so 35 on the third
// foreground sheet is 432 + 35 = 467.
const PickCase PickCases[] = {
    {SHEET_FORE1, 0, 3, 0},     {SHEET_FORE1, 1, 6, 1},     {SHEET_FORE1, 5, 6, 5},
    {SHEET_FORE1, 17, 6, 17},   {SHEET_FORE1, 19, 3, 19},   {SHEET_FORE1, 215, 3, 215},
    {SHEET_FORE2, 0, 4, 216},   {SHEET_FORE3, 0, 5, 432},   {SHEET_FORE3, 35, 5, 467},
    {SHEET_BACK1, 17, 1, 17},   {SHEET_BACK1, 18, 1, 18},   {SHEET_BACK2, 51, 2, 267},
};

// Every pixel of a picture selects it; the return value is the value chosen.
TEST_F(TilePick, SetTileSelectsSetAndValue)
{
    for (const PickCase &c : PickCases) {
        for (int corner = 0; corner < 2; corner++) {
            Current_SET = c.sheet;
            CurSet = 99;
            CurTile = -5;
            // Top left pixel, then the bottom right one, 15 further each way. Position 19 is
            // column 1, row 1, so the points are (16, 16) and (31, 31).
            int16_t x = int16_t(c.p % 18 * 16 + corner * 15), y = int16_t(c.p / 18 * 16 + corner * 15);
            EXPECT_EQ(SetTile(x, y), c.value) << "position " << c.p;
            EXPECT_EQ(CurSet, c.set) << "position " << c.p;
            EXPECT_EQ(CurTile, c.value) << "position " << c.p;
        }
    }
}

struct RefusedCase {
    int16_t sheet, x, y;
};

// Invalid tiles and points off the sheet change nothing; a point just right of the last column
// must not pick the first tile of the next row.
const RefusedCase RefusedCases[] = {
    {SHEET_FORE1, 18 % 18 * 16 + 3, 18 / 18 * 16 + 3},   // value 18
    {SHEET_BACK2, 52 % 18 * 16 + 3, 52 / 18 * 16 + 3},   // value 268
    {SHEET_FORE1, 10 * 16 + 3, 3},                        // value 10
    {SHEET_BACK1, 288, 0},  {SHEET_BACK1, 289, 20},  {SHEET_BACK1, -1, 5},  {SHEET_BACK1, 5, -1},
    {SHEET_BACK1, 5, 192},  {SHEET_BACK1, -15, -15},
};

// -15 / 16 is 0 in C++, so a point just off the top left would pick tile 0 unless negative
// coordinates are refused first. The sheet ends at 18 * 16 = 288 across and 12 * 16 = 192 down,
// both already outside.
TEST_F(TilePick, SetTileRefusesAndChangesNothing)
{
    for (const RefusedCase &c : RefusedCases) {
        Current_SET = c.sheet;
        CurSet = 2;
        CurTile = 230;
        // 0 is also what choosing the blank tile returns, so only the unchanged CurSet and CurTile
        // tell a refusal apart.
        EXPECT_EQ(SetTile(c.x, c.y), 0) << c.x << "," << c.y;
        EXPECT_EQ(CurSet, 2);
        EXPECT_EQ(CurTile, 230);
    }
}

struct PickUpCase {
    uint16_t bg, fg, info;
    // Numbered as for GetCellContents: 1 and 2 pick from the background, 3 to 5 from the
    // foreground, 6 from the information plane.
    int16_t selector;
    int16_t sheet, set, tile;   // tile -1: no tile there; sheet, set and tile stay (BackTiles_1, 1, 123)
};

// Sheet and set follow from the tile, not from the selector: background 230 gives set 2 with
// selector 1 as well as 2. A foreground tile wins over the information word (19 over 7). With
// foreground 0, an information word that is a tile, such as 7, is picked instead, and one that is
// not, such as 20, leaves the blank tile of set 3. Heights like 0xB004 and link targets like
// 0x0A05 are no tiles.
const PickUpCase PickUpCases[] = {
    {0, 215, 0, 3, SHEET_FORE1, 3, 215},       {0, 0, 7, 3, SHEET_FORE1, 6, 7},
    {0, 0, 7, 5, SHEET_FORE1, 6, 7},           {0, 0, 20, 3, SHEET_FORE1, 3, 0},
    {0, 19, 7, 3, SHEET_FORE1, 3, 19},         {0, 300, 0, 4, SHEET_FORE2, 4, 300},
    {0, 440, 0, 3, SHEET_FORE3, 5, 440},       {0, 18, 0, 3, SHEET_BACK1, 1, -1},
    {0, 273, 0, 3, SHEET_BACK1, 1, -1},        {0, 500, 0, 3, SHEET_BACK1, 1, -1},
    {0, 0, 0xB004, 6, SHEET_BACK1, 1, -1},     {0, 0, 0x0A05, 6, SHEET_BACK1, 1, -1},
    {0, 0, 24, 6, SHEET_BACK1, 1, -1},         {0, 0, 12, 6, SHEET_FORE1, 6, 12},
    {110, 0, 0, 1, SHEET_BACK1, 1, 110},       {230, 0, 0, 1, SHEET_BACK2, 2, 230},
    {230, 0, 0, 2, SHEET_BACK2, 2, 230},       {250, 0, 0, 1, SHEET_BACK1, 1, -1},
    {105, 0, 0, 1, SHEET_BACK1, 1, -1},        {40000, 0, 0, 1, SHEET_BACK1, 1, -1},
};

TEST_F(TilePick, SetTileExPicksUpFromCell)
{
    const int cell = Cell(40, 77);
    for (const PickUpCase &c : PickUpCases) {
        hBGPlane[cell] = c.bg;
        hFGPlane[cell] = c.fg;
        hInfoPlane[cell] = c.info;
        // Put back for each row, since a row without a tile is recognised by these three staying
        // as they are.
        CurSet = 1;
        CurTile = 123;
        Current_SET = SHEET_BACK1;
        // Finding no tile is no error: the call still returns 0.
        EXPECT_EQ(SetTileEx(cell, c.selector), 0);
        EXPECT_EQ(Current_SET, c.sheet) << c.bg << "/" << c.fg << "/" << c.info << " selector " << c.selector;
        EXPECT_EQ(CurSet, c.set) << c.bg << "/" << c.fg << "/" << c.info << " selector " << c.selector;
        EXPECT_EQ(CurTile, c.tile < 0 ? 123 : c.tile) << c.bg << "/" << c.fg << "/" << c.info;
    }
}

TEST_F(TilePick, SetTileExRefusesBadSelectorCellOrPlanes)
{
    CurSet = 1;
    CurTile = 9;
    // Unlike a cell without a tile, a wrong selector, a cell outside 0 to 16383 or missing planes
    // give -1.
    for (int16_t selector : {0, 7, -1}) EXPECT_EQ(SetTileEx(0, selector), -1);
    EXPECT_EQ(SetTileEx(-1, 1), -1);
    EXPECT_EQ(SetTileEx(16384, 3), -1);
    // Comes after the other calls because the planes are gone from here on; the next SetUp
    // allocates them again.
    FreeMap();
    EXPECT_EQ(SetTileEx(0, 1), -1);
    EXPECT_EQ(CurSet, 1);
    EXPECT_EQ(CurTile, 9);
}

}  // namespace
