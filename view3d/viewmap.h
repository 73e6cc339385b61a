// What the first-person view needs of a map, worked out once from its three planes: which cells
// stop rays and walkers (walls, doors and their locks, solid objects), the pictures of walls,
// doors and objects, the light and fog of the settings cells and the first player spawn.
#pragma once
#include <cstdint>
#include <vector>

constexpr int VIEW_SIDE = 128;                       // cells a row and a column
constexpr int VIEW_CELLS = VIEW_SIDE * VIEW_SIDE;

// What a cell is to a ray.
enum : uint8_t {
    VCELL_OPEN = 0,     // floor, blank or anything else a ray passes
    VCELL_WALL = 1,
    VCELL_DOOR_X = 2,   // a door whose slab runs west to east across the middle of its cell
    VCELL_DOOR_Y = 3,   // a door whose slab runs north to south
};

// Facings, in the order of the information tiles "Face East" to "Face South".
enum : int16_t { FACING_EAST = 0, FACING_NORTH = 1, FACING_WEST = 2, FACING_SOUTH = 3 };

// A picture of a sheet: sheet SHEET_BACK1..SHEET_FORE3 of model/tiles.h, position 0..215.
struct VIEWPICTURE {
    uint8_t sheet = 0, k = 0;
};

struct VIEWOBJECT {
    float x, y;          // the middle of its cell
    int16_t cell;
    VIEWPICTURE picture;
};

struct VIEWLIGHT {
    int16_t brightness = 0;   // 1..8, 0 when the map has none: evenly lit
    int16_t fadeRate = 0;     // 1..16, 0 when the map has none
    bool fog = false;
    uint32_t floor = 0, ceiling = 0;   // 0xRRGGBB
};

struct VIEWMAP {
    uint8_t kind[VIEW_CELLS];
    uint8_t lock[VIEW_CELLS];    // a locked door's key 1..4, else 0
    uint8_t key[VIEW_CELLS];     // the key 1..4 lying in the cell, else 0
    uint8_t solid[VIEW_CELLS];   // 1: an object stands in the way
    VIEWPICTURE picture[VIEW_CELLS];   // of walls and doors
    std::vector<VIEWOBJECT> objects;   // in cell order
    VIEWLIGHT light;
    int16_t spawnCell = -1;            // the first player spawn, or -1
    int16_t spawnFacing = FACING_EAST;
};

// Builds the view of the three planes (16384 words each).
void BuildViewMap(const uint16_t *bg, const uint16_t *fg, const uint16_t *info, VIEWMAP *map);

// The colours of our own for the settings' floor tiles (180..195) and ceiling tiles (198..213,
// sky 234..238); other values give the colours of 180 and 198.
uint32_t FloorColour(uint16_t tile);
uint32_t CeilingColour(uint16_t tile);
