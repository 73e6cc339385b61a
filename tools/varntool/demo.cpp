// The demo maps. Each is a wall-filled map with rooms carved out of it, so nothing opens to the
// void; the links, elevators and go-wall paths are laid out to pass the error checker.
#include "tools/varntool/demo.h"

#include "analysis/mapsettings.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <cstdio>

namespace {

int Cell(int x, int y) { return CellIndex(x, y); }
void Bg(int x, int y, uint16_t v) { hBGPlane[Cell(x, y)] = v; }
void Fg(int x, int y, uint16_t v) { hFGPlane[Cell(x, y)] = v; }
void Info(int x, int y, uint16_t v) { hInfoPlane[Cell(x, y)] = v; }
uint16_t Link(int x, int y) { return MakeLocation(int16_t(x), int16_t(y)); }
uint16_t Height(int story, int fraction) { return EncodeHeight(int16_t(story), int16_t(fraction), 0); }

void FillWalls(uint16_t wall)
{
    for (int n = 0; n < PLANE_WORDS; n++) hBGPlane[n] = wall;
}

// Floor over the rectangle, both corners included.
void Room(int x0, int y0, int x1, int y1, uint16_t floor)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) Bg(x, y, floor);
}

// An elevator end: the switch in a wall and its label on the floor beside it.
void Elevator(int switchX, int switchY, int labelX, int labelY, uint16_t label)
{
    Bg(switchX, switchY, 76);
    Fg(labelX, labelY, label);
}

MAPSETTINGS Settings(int16_t floor, int16_t ceiling, int16_t brightness, int16_t level, int16_t sky,
                     int16_t song)
{
    MAPSETTINGS s{};
    s.floor = floor;
    s.ceiling = ceiling;
    s.brightness = brightness;
    s.fadeRate = 8;
    s.levelHeight = level;
    s.skyHeight = sky;
    s.song = song;
    return s;
}

void BuildHall()
{
    FillWalls(1);
    Room(10, 10, 30, 25, 108);              // entrance room
    Fg(15, 15, 19);                         // player start
    Fg(12, 12, 27);                         // chandelier
    Fg(28, 12, 42);                         // brazier
    Bg(31, 17, 90);                         // wood door to the store room
    Room(32, 10, 55, 25, 112);              // store room
    Fg(40, 12, 108);
    Fg(50, 20, 116);
    Fg(35, 22, 48);                         // first weapon
    Fg(36, 22, 36);                         // food
    Fg(45, 24, 29);                         // gold key
    Fg(52, 11, 247);                        // table
    Bg(44, 9, 78);                          // switch in the north wall...
    Bg(56, 17, 94);                         // ...that opens the gold door
    Info(56, 17, Link(44, 9));
    Room(57, 10, 75, 25, 116);              // guard room
    Fg(60, 15, 68);                         // touchplate...
    Bg(66, 26, 90);                         // ...opening the door to the hall
    Info(66, 26, Link(60, 15));
    Fg(70, 12, 461);                        // GAD at its own height
    Info(70, 12, GAD_DEFAULT_HEIGHT);
    Fg(72, 22, 144);
    Info(72, 22, Height(1, 0));
    Elevator(76, 20, 75, 20, 90);           // elevator 1, upper end
    Room(40, 27, 90, 60, 120);              // great hall
    Elevator(91, 30, 90, 30, 90);           // elevator 1, lower end
    for (int x = 48; x <= 84; x += 12) {
        Fg(x, 33, 249);                     // pillars
        Fg(x, 56, 249);
    }
    Fg(80, 45, 162);
    Info(80, 45, Height(1, 8));
    Fg(70, 35, 174);                        // floor spinblade
    Fg(85, 52, 252);
    // A go-wall that runs a square loop and comes home heading east.
    Bg(50, 40, 1);
    Fg(50, 40, 300);
    Fg(60, 40, 78);
    Fg(60, 50, 76);
    Fg(45, 50, 74);
    Fg(45, 40, 72);
    for (int x = 60; x <= 62; x++) Bg(x, 61, 159);   // windows in the south wall
    Bg(60, 61, 158);
    Bg(62, 61, 160);
    Fg(39, 40, 80);                         // pushwall into the secret room
    Room(30, 35, 38, 45, 124);
    Fg(34, 40, 255);
    Fg(32, 37, 40);
    Fg(88, 58, 107);                        // exit to level 1
    Info(88, 58, MakeExit(1));
}

void BuildCourtyard()
{
    FillWalls(25);
    Room(20, 20, 80, 80, 120);              // courtyard under the open sky
    for (int y = 30; y <= 70; y++)
        for (int x = 30; x <= 70; x++) Info(x, y, 13);
    Fg(22, 22, 19);
    for (int x = 25; x <= 40; x++) Info(x, 75, 4);   // catwalk along the south side
    Fg(35, 50, 264);
    Fg(45, 35, 265);
    Fg(40, 60, 266);
    Fg(26, 70, 180);
    Fg(55, 45, 288);
    Info(55, 45, Height(2, 0));
    Fg(78, 78, 61);
    // A turbo go-wall leaving south and returning from the north.
    Bg(75, 30, 25);
    Fg(75, 30, 259);
    Fg(75, 60, 76);
    Fg(64, 60, 74);
    Fg(64, 29, 72);
    Fg(75, 29, 78);
    Bg(50, 19, 157);                        // high switch in the north wall...
    Bg(50, 81, 92);                         // ...for the metal door south
    Info(50, 81, Link(50, 19));
    Room(40, 82, 60, 100, 130);
    Fg(45, 90, 462);
    Info(45, 90, GAD_DEFAULT_HEIGHT);
    Fg(55, 95, 253);
    Fg(50, 99, 107);
    Info(50, 99, MakeExit(2));
}

void BuildArena()
{
    FillWalls(21);
    Room(30, 30, 97, 97, 140);
    const int spawns[][3] = {{32, 32, 274}, {95, 32, 275}, {32, 95, 276}, {95, 95, 277}, {63, 63, 19}};
    for (auto &s : spawns) Fg(s[0], s[1], static_cast<uint16_t>(s[2]));
    for (int k = 0; k < 9; k++) Fg(40 + 6 * k, 40, static_cast<uint16_t>(48 + k));
    Fg(50, 80, 252);
    Fg(64, 80, 253);
    Fg(78, 80, 254);
    for (int y = 50; y <= 76; y += 13)
        for (int x = 50; x <= 76; x += 13)
            if (x != 63 || y != 63) Bg(x, y, 69);   // rock columns
    Fg(63, 45, 270);
    Fg(63, 85, 272);
}

// Deliberate faults, one of a kind, to try the Error List on.
void BuildPractice()
{
    FillWalls(17);
    Room(10, 10, 40, 40, 110);
    Fg(20, 20, 19);
    Bg(25, 9, 78);                          // a switch nothing links to
    Bg(41, 25, 0);                          // a hole in the east wall
    Fg(5, 50, 108);                         // an enemy inside a wall
    Elevator(9, 30, 10, 30, 91);            // an elevator without its other end
    Fg(30, 30, 150);
    Info(30, 30, Link(12, 12));             // a link to a cell holding no switch
}

struct DEMOMAP {
    const char *name;
    void (*build)();
    MAPSETTINGS settings;
};

} // namespace

int16_t WriteDemoMaps(const char *path)
{
    MAPSETTINGS hall = Settings(180, 198, 5, 4, 0, 2);
    hall.lightOnWalls = 1;
    MAPSETTINGS courtyard = Settings(186, 234, 6, 6, 8, 5);
    courtyard.fog = 1;
    courtyard.lightning = 1;
    MAPSETTINGS arena = Settings(190, 204, 8, 3, 0, 12);
    arena.safeMode = 1;
    MAPSETTINGS practice = Settings(181, 200, 4, 4, 0, 0);
    const DEMOMAP maps[] = {
        {"Demo Hall", BuildHall, hall},
        {"Demo Courtyard", BuildCourtyard, courtyard},
        {"Demo Arena", BuildArena, arena},
        {"Checker Practice", BuildPractice, practice},
    };
    for (int16_t slot = 0; slot < static_cast<int16_t>(sizeof maps / sizeof maps[0]); slot++) {
        ClearMap();
        maps[slot].build();
        ApplyMapSettings(&maps[slot].settings);
        std::snprintf(Map_Name, sizeof Map_Name, "%s", maps[slot].name);
        if (WriteMapData(path, slot) != 0) return -1;
    }
    return 0;
}
