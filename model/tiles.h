// The tile catalogue: which values each plane holds, how the five tile sheets map positions to
// values, the current tile, the category of every background and foreground value and its name.
#pragma once
#include <cstdint>

constexpr int BG_TILES = 268;       // background values 0..267
constexpr int FG_TILES = 468;       // foreground values 0 and 18..467 (1..17 name the information tiles)
constexpr int INFO_TILES = 18;      // information tiles are 1..17
constexpr int TILENAME_LEN = 20;    // one name table entry: at most 19 characters and the NUL

constexpr uint16_t EXIT_TILE = 107;   // the foreground value of the level's exit

// A tile sheet: 18 x 12 pictures; position p = column + 18 * row.
constexpr int SHEET_COLS = 18;
constexpr int SHEET_ROWS = 12;
constexpr int SHEET_TILES = 216;

// The sheets as held in Current_SET (model/editstate.h).
constexpr int16_t SHEET_BACK1 = 1;   // "BackTiles_1": background 0..215
constexpr int16_t SHEET_BACK2 = 2;   // "BackTiles_2": background 216..267
constexpr int16_t SHEET_FORE1 = 3;   // "ForeTiles_1": foreground 0, 18..215; information tiles 1..17
constexpr int16_t SHEET_FORE2 = 4;   // "ForeTiles_2": foreground 216..431
constexpr int16_t SHEET_FORE3 = 5;   // "ForeTiles_3": foreground 432..467

// Categories of background values (GetBGType).
constexpr int16_t BGTYPE_EMPTY = 0;
constexpr int16_t BGTYPE_WALL = 1;
constexpr int16_t BGTYPE_FLOOR = 2;
constexpr int16_t BGTYPE_DOOR = 3;
constexpr int16_t BGTYPE_SWITCH = 4;
constexpr int16_t BGTYPE_OTHER = 99;

// Categories of foreground values (GetFGType).
constexpr int16_t FGTYPE_EMPTY = 0;
constexpr int16_t FGTYPE_WEAPON = 1;
constexpr int16_t FGTYPE_ENEMY = 2;
constexpr int16_t FGTYPE_PATH = 3;
constexpr int16_t FGTYPE_SPAWN = 4;
constexpr int16_t FGTYPE_GOWALL = 5;
constexpr int16_t FGTYPE_TOUCHPLATE = 6;
constexpr int16_t FGTYPE_KEY = 7;
constexpr int16_t FGTYPE_GAD = 8;
constexpr int16_t FGTYPE_OTHER = 99;

// The foreground tiles "1" to "16": level and sky heights and elevator labels. Label k is 89 + k
// for k 1..8 and 441 + k for k 9..16.
constexpr int16_t NUMBER_LABELS = 16;
uint16_t NumberLabel(int16_t k);
// k of a number label, or 0 for any other value.
int16_t LabelNumber(uint16_t value);

// Name tables: entry v names value v, NUL-terminated, at most 19 characters, 20 bytes apart.
extern const char (&BGText)[BG_TILES][TILENAME_LEN];
extern const char (&FGText)[FG_TILES][TILENAME_LEN];

// Category codes; a value of 32768 or more is "other".
int16_t GetBGType(uint16_t value);
int16_t GetFGType(uint16_t value);

// Names: BGText for sets 1 and 2, FGText for sets 3 to 6, "[Not Used]" beyond the table.
const char *BGName(uint16_t value);
const char *FGName(uint16_t value);
const char *TileName(int16_t set, uint16_t value);

// First value of a sheet (0, 216 or 432) and the sheet of a tile set (6 shows ForeTiles_1).
int16_t SheetBase(int16_t sheet);
int16_t SheetOfSet(int16_t set);
// Position of a value on its own sheet: value reduced by 216 or 432.
int16_t SheetPosition(uint16_t value);

// 1 if the value position p stands for on the shown sheet (Current_SET) may be chosen, else 0.
int16_t ValidTile(int16_t p);
// Selects the tile at a column and row of the shown sheet as CurSet/CurTile and tells the outside
// (NotifyTileChanged). Returns the value selected, or 0 when the position cannot be chosen (nothing changes).
int16_t SetSheetTile(int16_t column, int16_t row);
// Makes the tile found in one plane of a cell (selector 1..6) the current tile and shows its sheet
// (NotifyTileChanged).
// Returns 0, or -1 for a selector outside 1..6, a cell outside the map or no planes.
int16_t SetTileEx(int cell, int16_t selector);
