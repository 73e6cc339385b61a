// The tile catalogue: name tables and categories of every plane value, and the selection of the
// current tile from a sheet position or from a cell.
#include "model/tiles.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"
#include <cstddef>

namespace {

// Turns lists of value ranges into full lookup tables during compilation and answers name and
// category queries from them by direct index. Selection works in sheet positions: SheetBase turns
// a position into a plane value, ChoosableValue rules on it, and SelectPosition stores the result
// in CurSet and CurTile. Both ways in, SetSheetTile by column and row and SetTileEx by map cell,
// go through SelectPosition and then call NotifyTileChanged. Current_SET is the shared state:
// SelectPosition and ValidTile read positions against it, so it must name the right sheet before
// they run.
struct ValueRange {
    uint16_t first, last;
    const char *name;
};

// The struct is there because a function cannot return a bare array; BuildNames hands the whole
// table back by value.
template <int N>
struct NameTable {
    char text[N][TILENAME_LEN];
};

// Builds a name table at compile time from ranges of values. A name longer than 19 characters
// or a value left without a name stops the build.
template <int N, std::size_t R>
consteval NameTable<N> BuildNames(const ValueRange (&ranges)[R])
{
    // The braces zero the table, so the bytes after each name's NUL are zero as well.
    NameTable<N> table{};
    bool named[N] = {};
    for (const ValueRange &r : ranges) {
        int len = 0;
        while (r.name[len]) len++;
        // The NUL needs the twentieth byte, so a length of 20 is already too long. The checks on
        // r.last and r.first come before the loop below indexes with them. A throw reached in a
        // consteval function is no constant expression, which is how it becomes a compile error.
        if (len >= TILENAME_LEN || r.last >= N || r.first > r.last) throw "bad name range";
        for (int v = r.first; v <= r.last; v++) {
            // Overlapping ranges are refused too, so a value added in the middle of a range means
            // splitting that range.
            if (named[v]) throw "value named twice";
            named[v] = true;
            // The loop runs to len inclusive to copy the NUL.
            for (int i = 0; i <= len; i++) table.text[v][i] = r.name[i];
        }
    }
    // Catches gaps: after BG_TILES or FG_TILES is raised, the build fails until the new values
    // have names.
    for (bool n : named)
        if (!n) throw "value without a name";
    return table;
}

// Serves both as a table entry and as the answer BGName and FGName give for a value past the
// table.
constexpr const char *NotUsed = "[Not Used]";

// Our own creatures and items where the catalogue names them only by role.
#define BOSS1 "Gatekeeper"
// These are macros because the tables join them to neighbouring literals, which works only with
// literals. The tightest use is "Locked Door(" BOSS3 ")": 12 + 6 + 1 = 19 characters, so a name
// longer than "Marrow" does not compile.
#define BOSS3 "Marrow"   // boss 3 is the Marrow Queen; the fourth key, its door and larvae carry her name
// Expands to one row of Enemy, five strings in the order of the enum EASY to HARD.
#define ENEMY(n) n, n " (Path)", n " (Sight)", n " (Sneaky)", n " Hard"

// Both ends of a range are inclusive. The order of entries is free, but together they must cover 0
// to 267 exactly once.
constexpr ValueRange BGNames[] = {
    {0, 0, "[Blank Tile] "}, {1, 4, "Brown Wall"}, {5, 8, "Monastery Wall"}, {9, 10, "Slab Wall"},
    {11, 11, "Firechute Wall"}, {12, 12, "Firechute Target"}, {13, 16, "Red-Brown Wall"},
    {17, 20, "Brick Wall"}, {21, 24, "Metal Wall"}, {25, 28, "Castle Wall"}, {29, 32, "Brick Wall"},
    {33, 33, "Snake Door (L)"}, {34, 34, "Snake Door (M)"}, {35, 35, "Snake Door (R)"},
    {36, 36, "Gray Wall"}, {37, 37, "Brown Wall"}, {38, 38, "Gray Wall"}, {39, 41, "Brown Wall"},
    {42, 42, "Gray Wall"}, {43, 43, "Brown Wall"}, {44, 44, "Lava wall"}, {45, 45, BOSS3 " Firechute"},
    {46, 46, "Brown Wall"}, {47, 47, "Exit Stairs Wall"}, {48, 48, "Enter Stairs Wall"},
    {49, 52, "Bedrock Wall"}, {53, 53, "Green Wall"}, {54, 54, "Earthen Wall"}, {55, 55, "Zarnu Wall"},
    {56, 56, "Lt. Brown Wall"}, {57, 57, "Parquet Wall"}, {58, 58, "Ribbed Wall"},
    {59, 59, "Red-Brown Wall"}, {60, 60, "Wood Slat Wall"}, {61, 61, "Gray Wall"}, {62, 62, "Brown Wall"},
    {63, 63, "Vert. Bricks Wall"}, {64, 64, "Gray/Brown Wall"}, {65, 68, "Castle Wall"},
    {69, 71, "Rock Wall"}, {72, 72, "Map Connector"}, {73, 73, NotUsed}, {74, 75, "Elevator Wall"},
    {76, 76, "Elevator Switch"}, {77, 77, NotUsed}, {78, 78, "Switch (Off)"}, {79, 79, "Switch (On)"},
    {80, 84, "Brown Wall"}, {85, 86, "Rock Wall"}, {87, 88, "Gray Wall"}, {89, 89, "Metal Wall"},
    {90, 90, "Wood Door"}, {91, 91, "Zarnu Door"}, {92, 93, "Metal Door"}, {94, 94, "Locked Door(Gold)"},
    {95, 95, "Locked Door(Silver)"}, {96, 96, "Locked Door(Iron)"}, {97, 97, "Locked Door(" BOSS3 ")"},
    {98, 100, "[Maps to Door]"}, {101, 101, "Snake Door"}, {102, 102, "Elevator Door"},
    {103, 104, "[Maps to Door]"}, {105, 105, "[Not used]"}, {106, 107, "Light Wall"}, {108, 152, "Floor"},
    {153, 153, NotUsed}, {154, 154, "Tech Door (L)"}, {155, 155, "Tech Door (M)"},
    {156, 156, "Tech Door (R)"}, {157, 157, "High Switch (Off)"}, {158, 158, "Window (L)"},
    {159, 159, "Window (M)"}, {160, 160, "Window (R)"}, {161, 161, NotUsed}, {162, 162, "Window Wall"},
    {163, 163, "Window Wall Broke"}, {164, 164, "Window Wall"}, {165, 165, "Window Wall Broke"},
    {166, 166, "Window Wall"}, {167, 167, "Window Wall Broke"}, {168, 168, "Window Wall"},
    {169, 169, "Window Wall Broke"}, {170, 170, "Dog Wall"}, {171, 171, "Peekhole Wall"}, {172, 172, "Arch"},
    {173, 173, "Secret Arch"}, {174, 174, "Barred Arch"}, {175, 175, "High Switch (On)"},
    {176, 176, "Broken Window (L)"}, {177, 177, "Broken Window (M)"}, {178, 178, "Broken Window (R)"},
    {179, 179, "Fence"}, {180, 195, "Floor (Settings)"}, {196, 197, NotUsed},
    {198, 213, "Ceiling (Settings)"}, {214, 215, NotUsed}, {216, 223, "Light Level"},
    {224, 227, "Light Wall"}, {228, 228, "Waterfall"}, {229, 229, "YDNBH Wall"},
    {230, 230, "[Maps to Waterfall]"}, {231, 231, "Pneumatic Wall"}, {232, 232, "Chain Belt Wall"},
    {233, 233, "Lava Wall"}, {234, 238, "Sky"}, {239, 241, NotUsed}, {242, 242, "Light Wall"},
    {243, 243, "Exit Hallway (L)"}, {244, 244, "Exit Hallway (R)"}, {245, 251, NotUsed},
    {252, 267, "Fade Rate"},
};

// Enemy kinds 1 to 9, each with its variants: easy, on a path, by sight, sneaky, hard.
constexpr const char *Enemy[10][5] = {
    {}, {ENEMY("Sentry")}, {ENEMY("Bruiser")}, {ENEMY("Prowler")}, {ENEMY("Trooper")}, {ENEMY("Thug")},
    {ENEMY("Shade")}, {ENEMY("Crawler")}, {ENEMY("Lurker")}, {ENEMY("Hound")},
};
// Column indexes into Enemy; their order must match the strings that ENEMY produces, or variants
// get each other's names without any build error.
enum { EASY, PATH, SIGHT, SNEAKY, HARD };

// Must cover 0 to 467 exactly once. Entries 1 to 17 name information tiles, which is why TileName
// can use this table for set 6 as well.
constexpr ValueRange FGNames[] = {
    {0, 0, "[Blank Tile]"}, {1, 1, "Through Catwalk"}, {2, 2, "1 Time Jump Pad"},
    {3, 3, "Periodic Jump Pad"}, {4, 4, "Top Catwalk"}, {5, 5, "Bottom Catwalk"},
    {6, 6, "Top/Bottom Catwalk"}, {7, 7, "Top/Mid Catwalk"}, {8, 8, "Middle Catwalk"},
    {9, 9, "Bottom/Mid Catwalk"}, {10, 10, NotUsed}, {11, 11, "Arch of Objects"}, {12, 12, "Ray of Objects"},
    {13, 13, "Sky Tile"}, {14, 14, "Face East"}, {15, 15, "Face North"}, {16, 16, "Face West"},
    {17, 17, "Face South "}, {18, 18, NotUsed}, {19, 22, "Player 1 Spawn"}, {23, 26, "Ceiling Light"},
    {27, 27, "Chandelier"}, {28, 28, "Floor Lamp"}, {29, 29, "Gold Key"}, {30, 30, "Silver Key"},
    {31, 31, "Iron Key"}, {32, 32, BOSS3 " Key"}, {33, 35, "Corpse"}, {36, 36, "Bread Loaf"},
    {37, 37, "Roast Fowl"}, {38, 38, "Small Crystal"}, {39, 39, "Large Crystal"}, {40, 40, "1 Up"},
    {41, 41, "3 Up"}, {42, 42, "Gray Brazier"}, {43, 43, "Light Pole"}, {44, 44, "Healing Basin"},
    {45, 45, "Empty Healing Basin"}, {46, 46, "Warding Charm"}, {47, 47, "Statue With Knife"},
    {48, 48, "Sidearm"}, {49, 49, "Repeater"}, {50, 50, "Shotgun"}, {51, 51, "Long Rifle"},
    {52, 52, "Grenade Tube"}, {53, 53, "Flame Thrower"}, {54, 54, "Arc Caster"}, {55, 55, "Rocket Tube"},
    {56, 56, "Heavy Cannon"}, {57, 60, "Life Item"}, {61, 61, "TNT"}, {62, 62, "Bonus Barrel"},
    {63, 63, "Brown Brazier"}, {64, 64, "Fire Urn"}, {65, 67, "Developer Ball"}, {68, 71, "Touchplate"},
    {72, 72, "Path East"}, {73, 73, "Path North-East"}, {74, 74, "Path North"}, {75, 75, "Path North-West"},
    {76, 76, "Path West"}, {77, 77, "Path South-West"}, {78, 78, "Path South"},
    {79, 79, "Path South-East"}, {80, 80, "Pushwall"}, {81, 88, NotUsed}, {89, 89, "Four Way Gun"},
    {90, 90, "1"}, {91, 91, "2"}, {92, 92, "3"}, {93, 93, "4"}, {94, 94, "5"}, {95, 95, "6"}, {96, 96, "7"},
    {97, 97, "8"}, {98, 98, BOSS1 " Switch"}, {99, 99, "BOSS: " BOSS1}, {100, 100, "BOSS: Brass Tyrant"},
    {101, 101, "BOSS: " BOSS3 " Queen"}, {102, 102, "BOSS: Slag Colossus"}, {103, 103, "BOSS: Last Warden"},
    {104, 104, "No Fog"}, {105, 105, "Fog"}, {106, 106, "Alternate Exit"}, {107, 107, "Exit Tile"},
    {108, 111, Enemy[1][EASY]}, {112, 115, Enemy[1][PATH]}, {116, 119, Enemy[1][SIGHT]},
    {120, 120, Enemy[1][SNEAKY]}, {121, 121, "Timed Event"}, {122, 125, "Random Guard"},
    {126, 137, Enemy[1][HARD]}, {138, 138, Enemy[1][SNEAKY]}, {139, 139, "Light Sourcing"},
    {140, 143, "Firechute"}, {144, 155, Enemy[2][EASY]}, {156, 157, "Ceiling Spinblade"},
    {158, 161, "Patrol Robot"}, {162, 173, Enemy[2][HARD]}, {174, 175, "Floor Spinblade"},
    {176, 179, "Patrol Robot Hard"}, {180, 191, Enemy[3][EASY]}, {192, 192, "GAS Icon"},
    {193, 193, "Jump Pad"}, {194, 197, "Gun Emplacement"}, {198, 209, Enemy[3][HARD]},
    {210, 210, "Head of Orin Bask"}, {211, 211, "Four-Way Gun"}, {212, 215, "Gun Emplacement"},
    {216, 227, Enemy[4][EASY]}, {228, 231, "Garbage"}, {232, 232, "Floor Grating"},
    {233, 233, "Metal Scraps"}, {234, 245, Enemy[4][HARD]}, {246, 246, "Key Pedestal"}, {247, 247, "Table"},
    {248, 248, "Stool"}, {249, 249, "Brown Pillar"}, {250, 250, "Gray Pillar"}, {251, 251, "Dark Pillar"},
    {252, 252, "Stealth Mode"}, {253, 253, "Shield Mode"}, {254, 254, "Fury Mode"},
    {255, 255, "Random Powerup"}, {256, 259, "Turbo Go-wall"}, {260, 260, "Cloak (Off)"},
    {261, 261, "Flight (Off)"}, {262, 262, BOSS3 " Larvae"}, {263, 263, "Collector Item"}, {264, 264, "Tree"},
    {265, 265, "Plant"}, {266, 266, "Urn"}, {267, 267, "Statue"}, {268, 268, "Bed"}, {269, 269, "Barrel"},
    {270, 270, "Bulletproof Vest"}, {271, 271, "Asbestos Vest"}, {272, 272, "Gas Mask"},
    {273, 273, NotUsed}, {274, 277, "Modem/Net Spawn"}, {278, 281, "Rolling Boulder"},
    {282, 282, "Heat Pit"}, {283, 283, "Zarnu Pole"}, {284, 284, "Pit Trap"},
    {285, 285, "Brown Pushpillar"}, {286, 286, "Gray Pushpillar"}, {287, 287, "Dark Pushpillar"},
    {288, 299, Enemy[5][EASY]}, {300, 300, "Go-wall"}, {301, 302, "Path Spinblades"},
    {303, 303, "Brown Pushpillar"}, {304, 304, "Gray Pushpillar"}, {305, 305, "Dark Pushpillar"},
    {306, 317, Enemy[5][HARD]}, {318, 318, "Go-Wall"}, {319, 320, "Path Spinblades"},
    {321, 321, "Brown Pushpillar"}, {322, 322, "Gray Pushpillar"}, {323, 323, "Dark Pushpillar"},
    {324, 335, Enemy[6][EASY]}, {336, 336, "Go-Wall"}, {337, 338, "Path Spinblades"},
    {339, 339, "Brown Pushpillar"}, {340, 340, "Gray Pushpillar"}, {341, 341, "Dark Pushpillar"},
    {342, 353, Enemy[6][HARD]}, {354, 354, "Go-Wall"}, {355, 356, "Path Spinblades"},
    {357, 357, "Brown Pushpillar"}, {358, 358, "Gray Pushpillar"}, {359, 359, "Dark Pushpillar"},
    {360, 371, Enemy[7][EASY]}, {372, 372, "Firejet"}, {373, 376, "Path Firejet"}, {377, 377, "Lightning"},
    {378, 389, Enemy[7][HARD]}, {390, 390, "Floor Firejet"}, {391, 394, "Path Firejet"},
    {395, 395, "Roll Boulder End"}, {396, 407, Enemy[8][EASY]}, {408, 411, Enemy[9][EASY]},
    {412, 412, "Ceiling Stabbers"}, {413, 413, "Ceiling Cylinder"}, {414, 425, Enemy[8][HARD]},
    {426, 429, Enemy[9][HARD]}, {430, 430, "Floor Stabbers"}, {431, 431, "Floor Cylinders"},
    {432, 449, NotUsed}, {450, 450, "9"}, {451, 451, "10"}, {452, 452, "11"}, {453, 453, "12"},
    {454, 454, "13"}, {455, 455, "14"}, {456, 456, "15"}, {457, 457, "16"}, {458, 458, NotUsed},
    {459, 459, "Last Icon"}, {460, 460, "Wind [Not Used]"}, {461, 461, "GAD"}, {462, 462, "Elevater GAD"},
    {463, 466, "Path GAD"}, {467, 467, NotUsed},
};

// As constexpr objects the tables are complete before any code runs, so a lookup needs no set-up
// call.
constexpr NameTable<BG_TILES> BGTable = BuildNames<BG_TILES>(BGNames);
constexpr NameTable<FG_TILES> FGTable = BuildNames<FG_TILES>(FGNames);

// Same inclusive range form as ValueRange, with a category code in place of the name.
struct CategoryRange {
    uint16_t first, last;
    int16_t code;
};

template <int N>
struct CategoryTable {
    int16_t code[N];
};

// Values not listed fall into the "other" category.
template <int N, std::size_t R>
consteval CategoryTable<N> BuildCategories(const CategoryRange (&ranges)[R], int16_t otherCode)
{
    // Zero is a real category (BGTYPE_EMPTY, FGTYPE_EMPTY), so the zeroed table has to be filled
    // with otherCode before the ranges are applied.
    CategoryTable<N> table{};
    for (int16_t &c : table.code) c = otherCode;
    for (const CategoryRange &r : ranges) {
        if (r.last >= N || r.first > r.last) throw "bad category range";
        // Unlike BuildNames, overlaps are accepted here: the later range in the list wins.
        for (int v = r.first; v <= r.last; v++) table.code[v] = r.code;
    }
    return table;
}

// Grouped by category, not by value. The snake doors 33 to 35 therefore split the wall run into 1
// to 32 and 36 to 75. Values in no range, such as the sky at 234 to 238, come out as BGTYPE_OTHER.
constexpr CategoryRange BGCategories[] = {
    {0, 0, BGTYPE_EMPTY},
    {1, 32, BGTYPE_WALL}, {36, 75, BGTYPE_WALL}, {80, 89, BGTYPE_WALL}, {105, 105, BGTYPE_WALL},
    {107, 107, BGTYPE_WALL}, {158, 160, BGTYPE_WALL}, {162, 174, BGTYPE_WALL}, {176, 179, BGTYPE_WALL},
    {224, 233, BGTYPE_WALL}, {242, 244, BGTYPE_WALL},
    {108, 152, BGTYPE_FLOOR},
    {33, 35, BGTYPE_DOOR}, {90, 104, BGTYPE_DOOR}, {154, 156, BGTYPE_DOOR},
    {76, 76, BGTYPE_SWITCH}, {78, 79, BGTYPE_SWITCH}, {157, 157, BGTYPE_SWITCH}, {175, 175, BGTYPE_SWITCH},
};

// The breaks between enemy ranges matter: 121 (Timed Event), 139 to 143 (Light Sourcing,
// Firechute) and the spinblades at 156, 157, 174 and 175 sit among the enemies but are
// FGTYPE_OTHER.
constexpr CategoryRange FGCategories[] = {
    {0, 0, FGTYPE_EMPTY},
    {48, 56, FGTYPE_WEAPON}, {96, 96, FGTYPE_WEAPON},
    {108, 120, FGTYPE_ENEMY}, {122, 138, FGTYPE_ENEMY}, {144, 155, FGTYPE_ENEMY}, {158, 173, FGTYPE_ENEMY},
    {176, 191, FGTYPE_ENEMY}, {194, 209, FGTYPE_ENEMY}, {212, 226, FGTYPE_ENEMY}, {234, 245, FGTYPE_ENEMY},
    {288, 299, FGTYPE_ENEMY}, {306, 317, FGTYPE_ENEMY}, {324, 335, FGTYPE_ENEMY}, {342, 353, FGTYPE_ENEMY},
    {360, 371, FGTYPE_ENEMY}, {378, 389, FGTYPE_ENEMY}, {396, 411, FGTYPE_ENEMY}, {414, 429, FGTYPE_ENEMY},
    {72, 79, FGTYPE_PATH},
    {19, 22, FGTYPE_SPAWN}, {274, 277, FGTYPE_SPAWN},
    {256, 259, FGTYPE_GOWALL}, {300, 300, FGTYPE_GOWALL}, {318, 318, FGTYPE_GOWALL},
    {336, 336, FGTYPE_GOWALL}, {354, 354, FGTYPE_GOWALL},
    {68, 71, FGTYPE_TOUCHPLATE},
    {29, 32, FGTYPE_KEY},
    {461, 466, FGTYPE_GAD},
};

constexpr CategoryTable<BG_TILES> BGTypes = BuildCategories<BG_TILES>(BGCategories, BGTYPE_OTHER);
constexpr CategoryTable<FG_TILES> FGTypes = BuildCategories<FG_TILES>(FGCategories, FGTYPE_OTHER);

bool IsBackgroundSheet(int16_t sheet) { return sheet == SHEET_BACK1 || sheet == SHEET_BACK2; }

// Refuses what may not be chosen; the caller has checked that p lies on the sheet.
bool ChoosableValue(int16_t sheet, int value)
{
    // The same number means different things on the two kinds of sheet, so the sheet picks the
    // list: 105 is refused as a background but is "Fog" in the foreground.
    if (IsBackgroundSheet(sheet)) {
        switch (value) {
        // The refusals are listed by value and do not follow the name tables; renaming a value to
        // or from "[Not Used]" leaves its choice unchanged.
        case 105: case 153: case 196: case 197: case 214: case 215: case 240: case 241:
            return false;
        }
        // The second background sheet has 216 positions but values only up to 267, so position 52
        // (216 + 52 = 268) and those after it are refused.
        return !(value >= 245 && value <= 251) && value < BG_TILES;
    }
    if (value == 10 || value == 18 || (value >= 81 && value <= 88) || value == 273) return false;
    // Likewise on the third foreground sheet: position 35 is 467, the last value, and position 36
    // is refused.
    return value < FG_TILES;
}

// Selects position p of the shown sheet as the current tile; false when it cannot be chosen.
// The caller tells the outside.
bool SelectPosition(int p)
{
    // The range is tested before p is narrowed to int16_t, so a large p cannot wrap into a valid
    // position. ValidTile also rejects a Current_SET outside the five sheets, so the switch below
    // always finds a case.
    if (p < 0 || p >= SHEET_TILES || !ValidTile(int16_t(p))) return false;
    int16_t value = int16_t(p + SheetBase(Current_SET));
    switch (Current_SET) {
    case SHEET_BACK1: CurSet = 1; break;
    case SHEET_BACK2: CurSet = 2; break;
    // The first foreground sheet serves two sets: positions 1 to 17 are information tiles (set 6),
    // while position 0 and those from 18 on are foreground (set 3).
    case SHEET_FORE1: CurSet = (p >= 1 && p < INFO_TILES) ? 6 : 3; break;
    case SHEET_FORE2: CurSet = 4; break;
    case SHEET_FORE3: CurSet = 5; break;
    }
    // Reached only after every check has passed, so a refused position leaves CurSet and CurTile
    // as they were.
    CurTile = value;
    return true;
}

}  // namespace

// A reference gives other files the table without a copy and keeps both dimensions in the type,
// although the table itself is local to this file.
const char (&BGText)[BG_TILES][TILENAME_LEN] = BGTable.text;
const char (&FGText)[FG_TILES][TILENAME_LEN] = FGTable.text;

// The parameter is unsigned, so a negative number passed in arrives as 32768 or more (-1 becomes
// 65535) and fails the bound test instead of indexing before the table.
int16_t GetBGType(uint16_t value) { return value < BG_TILES ? BGTypes.code[value] : BGTYPE_OTHER; }
int16_t GetFGType(uint16_t value) { return value < FG_TILES ? FGTypes.code[value] : FGTYPE_OTHER; }

// The pointer refers to static storage: it stays valid for the whole run and must not be freed.
const char *BGName(uint16_t value) { return value < BG_TILES ? BGText[value] : NotUsed; }
const char *FGName(uint16_t value) { return value < FG_TILES ? FGText[value] : NotUsed; }
const char *TileName(int16_t set, uint16_t value) { return set == 1 || set == 2 ? BGName(value) : FGName(value); }

// The labels lie in two runs, so the offset changes after 8: k = 8 gives 97 and k = 9 gives 450. k
// is not checked; 0 would give 89, which is no label.
uint16_t NumberLabel(int16_t k) { return uint16_t(k <= 8 ? 89 + k : 441 + k); }

// Inverse of NumberLabel: 97 gives 8 and 450 gives 9. Zero can mean "no label" because labels
// start at 1.
int16_t LabelNumber(uint16_t value)
{
    if (value >= 90 && value <= 97) return int16_t(value - 89);
    if (value >= 450 && value <= 457) return int16_t(value - 441);
    return 0;
}

// A sheet number outside the five gets 0, the same as the first sheets, so callers have to check
// the sheet themselves.
int16_t SheetBase(int16_t sheet)
{
    if (sheet == SHEET_BACK2 || sheet == SHEET_FORE2) return SHEET_TILES;
    if (sheet == SHEET_FORE3) return 2 * SHEET_TILES;
    return 0;
}

// Sets 1 to 5 carry the number of their own sheet and pass through unchanged.
int16_t SheetOfSet(int16_t set) { return set == 6 ? SHEET_FORE1 : set; }

int16_t SheetPosition(uint16_t value)
{
    // The higher sheet is tested first; otherwise 450 would become 234, a position beyond the 216
    // of a sheet. Here it becomes 18.
    if (value >= 2 * SHEET_TILES) return int16_t(value - 2 * SHEET_TILES);
    if (value >= SHEET_TILES) return int16_t(value - SHEET_TILES);
    return int16_t(value);
}

int16_t ValidTile(int16_t p)
{
    // Without the sheet test, an unknown Current_SET would be taken for a foreground sheet with
    // base 0.
    if (p < 0 || p >= SHEET_TILES || Current_SET < SHEET_BACK1 || Current_SET > SHEET_FORE3) return 0;
    return ChoosableValue(Current_SET, p + SheetBase(Current_SET)) ? 1 : 0;
}

/* A place outside the sheet (left of or above it, or past its last column or row) selects
 * nothing: the position formula alone would carry a column right of the last over to the next
 * row's first tile. */
int16_t SetSheetTile(int16_t column, int16_t row)
{
    if (column < 0 || row < 0 || column >= SHEET_COLS || row >= SHEET_ROWS) return 0;
    if (!SelectPosition(column + SHEET_COLS * row)) return 0;
    // Sent only after CurSet and CurTile have both been stored, so a listener sees a matching
    // pair.
    NotifyTileChanged();
    // Choosing the blank tile, value 0, also returns 0, so that result alone does not tell a
    // refusal from a blank selection.
    return CurTile;
}

/* Picks up the tile of one plane of a cell. An empty foreground stands for the information tile
 * under it. A word that no sheet position may stand for (an information word of 18 or more, which
 * is a link, time or height, a value past the tables or one that may not be chosen) is no tile:
 * the sheet, the set and the tile all stay, so the palette's frame, its caption and what the next
 * draw places keep agreeing. */
int16_t SetTileEx(int cell, int16_t selector)
{
    if (selector < 1 || selector > 6 || cell < 0 || cell >= PLANE_WORDS) return -1;
    // Has to come before the plane is read below.
    if (!PlanesReady()) return -1;

    int v = PlaneOfType(selector)[cell];
    // With foreground 0 and information word 14, v becomes 14 and "Face East" is picked up. With
    // information word 300, v stays 0 and the blank foreground tile is picked up.
    if (selector >= 3 && selector <= 5 && v == 0 && hInfoPlane[cell] < INFO_TILES) v = hInfoPlane[cell];
    // Without this, an information word of 40 would be taken for foreground value 40, "1 Up".
    if (selector == 6 && v >= INFO_TILES) return 0;
    int16_t sheet;
    // The value decides the sheet, not the exact selector: selector 1 on a cell holding 230 shows
    // the second background sheet.
    if (selector <= 2)
        sheet = v < SHEET_TILES ? SHEET_BACK1 : SHEET_BACK2;
    else
        sheet = v < SHEET_TILES ? SHEET_FORE1 : v < 2 * SHEET_TILES ? SHEET_FORE2 : SHEET_FORE3;
    const int p = v - SheetBase(sheet);
    // The last sheet of each kind takes everything above its base, so p can run past it: 700 - 432
    // = 268. The sheet is passed explicitly because Current_SET still names the old one.
    if (p >= SHEET_TILES || !ChoosableValue(sheet, v)) return 0;
    // Must precede SelectPosition, which works out the value and the set from Current_SET. The
    // result of that call can be ignored, since the same conditions were just tested for this
    // sheet and value.
    Current_SET = sheet;
    SelectPosition(p);
    NotifyTileChanged();
    return 0;
}
