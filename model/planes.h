// The three planes of the map in memory and the one primitive that writes cells.
// The planes themselves (hBGPlane, hFGPlane, hInfoPlane) and the armed edits are in editstate.h.
#pragma once
#include "model/editstate.h"
#include <cstdint>

// Plane selectors ("type") of GetCellContents and SetCellContents; 1..6 equal the tile sets.
constexpr int16_t PLANE_BG1 = 1, PLANE_BG2 = 2;                  // background plane
constexpr int16_t PLANE_FG1 = 3, PLANE_FG2 = 4, PLANE_FG3 = 5;   // foreground plane, with the height rules
constexpr int16_t PLANE_INFO = 6;                                // information plane
constexpr int16_t PLANE_ALL = 7;                                 // all three (writes only: erase a cell)

constexpr uint16_t GAD_FIRST = 461, GAD_LAST = 466;   // foreground values of GADs
constexpr uint16_t GAD_DEFAULT_HEIGHT = 0xB0F6;       // height given a GAD placed without automatic height

inline bool IsGAD(uint16_t fg) { return fg >= GAD_FIRST && fg <= GAD_LAST; }
inline bool PlanesReady() { return hBGPlane && hFGPlane && hInfoPlane; }
// True for a column and row inside the map (no wrapping onto a neighbouring row).
inline bool CellOnMap(int column, int row) { return column >= 0 && column < TTLCELLS_X && row >= 0 && row < TTLCELLS_Y; }

// The plane a selector 1..6 reads and writes, or nullptr for another selector.
uint16_t *PlaneOfType(int16_t type);

// Three zero-filled buffers of a plane each, for the planes and the undo snapshot: true when all
// three were had, else false with all three null. FreePlaneSet releases them and nulls them.
bool AllocPlaneSet(uint16_t **a, uint16_t **b, uint16_t **c);
void FreePlaneSet(uint16_t **a, uint16_t **b, uint16_t **c);

// Allocates the three zero-filled planes (once; a second call only clears them). Returns 0, or -1
// after releasing what was allocated and reporting "Error allocating map!".
int16_t AllocateMap();
// Sets every word of the three planes to 0. Returns 0, or -1 without planes.
int16_t ClearMap();
// Releases the three planes. Returns 0.
int16_t FreeMap();

// The word of the plane selected by type 1..6 at a cell, or -1 for another type, a cell outside
// 0..16383 or no planes.
int32_t GetCellContents(int cell, int16_t type);

// Writes value into cell by type, applying an armed duplicate run (DUP_MODE, DUP_COUNT), the
// automatic height of foreground objects and the link target (TargInfo); marks the map modified.
// Returns 0, or -1 when a duplicate run left the map (the cells before stay written).
int16_t SetCellContents(int cell, int16_t type, uint16_t value);

// Column and row of a cell number by truncating division: -1 is column -1 of row 0.
inline int16_t CellColumn(int16_t cell) { return (int16_t)(cell % TTLCELLS_X); }
inline int16_t CellRow(int16_t cell) { return (int16_t)(cell / TTLCELLS_X); }
// The cell at a column and row, row * 128 + column (a column or row off the map gives no cell;
// the caller checks).
inline int CellIndex(int column, int row) { return row * TTLCELLS_X + column; }

// Sets the last placed cell back to its start value -1 (the next placement gets its height even
// in the cell placed last).
void ResetLastPlaced();
