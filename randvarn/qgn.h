// RANDVARN.QGN, the generator's data file: themes, room shapes, layouts and the tables of
// objects, items and enemies, read into plain tables. The format is described at the top of
// the file itself; every line is a keyword and its words, "#" starts a comment.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char *QGN_FILE = "RANDVARN.QGN";

// The three words of MAZEY, STUFF and ACTORS index their tables 0, 1, 2 (LOW/FEW, MED/NORMAL,
// HIGH/MANY).
constexpr int QGN_LEVELS = 3;

// Room shapes the generator can draw; the data file gives each a weight.
enum { SHAPE_RECT, SHAPE_CROSS, SHAPE_OCTAGON, SHAPE_PILLARS, SHAPE_COUNT };
extern const char *const ShapeNames[SHAPE_COUNT];

// Bounds of what a data file may hold, so that every total the generator forms fits its type: a
// table's weights add up to at most QGN_PICKS_MAX * 1000.
constexpr size_t QGN_PICKS_MAX = 1000;     // values of one items or enemies table
constexpr size_t QGN_TILES_MAX = 1000;     // values of one tile list of a theme
constexpr size_t QGN_THEMES_MAX = 100;
constexpr size_t QGN_LOCKS_MAX = 16;
constexpr long QGN_FILE_MAX = 64L << 20;   // bytes of the file

struct QGNPICK {
    uint16_t value;
    uint16_t weight;
};

// A weighted table and how many of its things a level gets per 1000 floor cells.
struct QGNTABLE {
    uint16_t perThousand = 0;
    std::vector<QGNPICK> picks;
    bool given = false;
};

// How a level is laid out for one word of MAZEY.
struct QGNLAYOUT {
    int16_t grid = 0;       // rooms per side of the square grid of room places
    int16_t rooms = 0;      // percent of the places that hold a room
    int16_t turns = 0;      // percent of corridors with two turns instead of running straight
    int16_t blind = 0;      // blind corridors (dead ends)
    int16_t loops = 0;      // corridors beyond the ones that join every room once
    int16_t sizeMin = 0;    // room size, percent of its place
    int16_t sizeMax = 0;
    int16_t locks = 0;      // locked doors in a game level
    bool given = false;
};

// Tiles that go together.
struct QGNTHEME {
    std::string name;
    std::vector<uint16_t> walls, floors, ceilings, floorTiles, doors, lights, objects;
    int16_t brightMin = 0, brightMax = 0, fadeMin = 0, fadeMax = 0, heightMin = 0, heightMax = 0;
    int16_t fog = 0;
};

struct QGNLOCK {
    uint16_t key, door;
};

struct QGNDATA {
    QGNLAYOUT layout[QGN_LEVELS];
    uint16_t shapeWeight[SHAPE_COUNT] = {};
    std::vector<QGNTHEME> themes;
    QGNTABLE items[QGN_LEVELS];       // by STUFF
    uint16_t objects[QGN_LEVELS] = {};   // theme objects per 1000 floor cells, by STUFF
    bool objectsGiven[QGN_LEVELS] = {};
    QGNTABLE enemies[QGN_LEVELS];     // by ACTORS
    std::vector<QGNLOCK> locks;
    int16_t spawns = 0;               // network spawns of a combat level
    int16_t songMin = 0, songMax = 0;
};

// Reads the data from text. Returns 0, or -1 with a message naming the line in error (room for
// errorSize bytes); name is the file name used in that message.
int16_t ParseQGN(const std::string &text, const char *name, QGNDATA *data, char *error, size_t errorSize);
// The same from a file; a file that cannot be read, is not a regular file or is larger than
// QGN_FILE_MAX is its own message.
int16_t ReadQGN(const char *path, QGNDATA *data, char *error, size_t errorSize);
