// Groups of plane values that the error checker and the map statistics both look for. They are
// ranges of their own, not the tile categories of model/tiles.h (which file some of these values
// elsewhere), so the two analyses always agree on what a floor, a door or a masked wall is.
#pragma once
#include <cstdint>

inline bool InValues(uint16_t v, uint16_t low, uint16_t high) { return v >= low && v <= high; }

inline bool IsWallSwitch(uint16_t bg) { return bg == 78 || bg == 79 || bg == 157 || bg == 175; }
inline bool IsTouchplate(uint16_t fg) { return InValues(fg, 68, 71); }
inline bool IsFloor(uint16_t bg) { return InValues(bg, 108, 152); }
inline bool IsDoor(uint16_t bg) { return InValues(bg, 33, 35) || InValues(bg, 90, 104) || InValues(bg, 154, 156); }
inline bool IsCatwalk(uint16_t info) { return InValues(info, 4, 9); }
inline bool IsSeeThrough(uint16_t bg) { return InValues(bg, 157, 179); }

// A see-through wall in the background, or a through catwalk (1) or catwalk in the information
// plane; a cell counts once whichever of them it holds.
inline bool IsMaskedWall(uint16_t bg, uint16_t info)
{
    return InValues(bg, 158, 160) || InValues(bg, 162, 174) || InValues(bg, 176, 179) || info == 1 || IsCatwalk(info);
}
