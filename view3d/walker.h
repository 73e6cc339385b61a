// The viewer of the first-person view and its walk: turning, stepping, stopping at walls, doors
// and solid objects and sliding along them, picking up keys.
#pragma once
#include "view3d/viewmap.h"

struct VIEWER {
    float x = 64.5f, y = 64.5f;   // in cells: column and row, the middle of a cell at .5
    float angle = 0;              // radians; 0 faces east, pi/2 north (rows grow southwards)
    uint8_t keys = 0;             // bit k-1: key k was walked over
};

constexpr float VIEWER_RADIUS = 0.2f;   // cells
constexpr float DOOR_REACH = 1.2f;      // a door opens when the viewer is this near its middle

// The viewer in the middle of a cell, facing one of FACING_EAST..FACING_SOUTH.
VIEWER ViewerAt(int cell, int16_t facing);
// Where the preview starts: the first player spawn facing its way, else the first open cell
// facing east, else the middle of the map.
VIEWER StartViewer(const VIEWMAP &map);
// The facing of a viewer rounded to the nearest of the four.
int16_t ViewerFacing(const VIEWER &viewer);

// 1 when a walker may enter the cell: open, a door not locked against the keys, no solid object.
bool CellPassable(const VIEWMAP &map, int x, int y, uint8_t keys);
// 1 when the door in the cell stands open for this viewer (near enough, and its key was found).
bool DoorOpen(const VIEWMAP &map, const VIEWER &viewer, int cell);

/* Turns by turn radians, then moves forward (negative: back) and to the right (negative: left)
   by the given cells. A move into a blocked cell stops at it and keeps the part along it. Keys
   lying in the cells passed are picked up. */
void MoveViewer(const VIEWMAP &map, VIEWER *viewer, float forward, float right, float turn);
