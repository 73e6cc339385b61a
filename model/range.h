// The internal clipboard of map cells: copy, cut, paste and flip of a selected block, and the
// search for the next cell holding a value. The selection and paste preview on screen are drawn by
// display/rangedraw.cpp.
#pragma once
#include "platform/wintypes.h"
#include <cstdint>

// Cell number of a clipboard entry that lies beyond the map's edge: it holds zeros, nothing is read
// for it, a cut erases nothing there and a paste writes nothing from it.
constexpr uint16_t CLIP_NOCELL = 0xFFFF;
// Most entries the clipboard holds (a whole map).
constexpr int CLIP_MAX = 16384;

// Width of the block on the clipboard in cells; rows = CellsOnClipboard / ClipColumns.
extern int16_t ClipColumns;
// The planes the clipboard holds (CLIP_PLANE_* bits); a paste writes no other plane.
constexpr int16_t CLIP_PLANE_BG = 1, CLIP_PLANE_FG = 2, CLIP_PLANE_INFO = 4, CLIP_PLANES_ALL = 7;
extern int16_t ClipPlanes;

// Copies the cells of a rectangle (columns left..right-1, rows top..bottom-1) into a new
// clipboard, rows x columns entries in row order. Returns 0, or -1 with the clipboard empty when it cannot be had (the caller reports it).
int16_t CopyRange(const RECT *cells);
// Erases (all three planes) every map cell listed on the clipboard. -1 without a clipboard.
int16_t ClearRange();
// Writes the clipboard with its first entry at anchor; cells falling past the map's edge are
// dropped (nothing wraps onto the next row). all 0 leaves the map's values under the block's zero
// values, all 1 replaces the cells completely. Nothing happens with no clipboard.
int16_t PasteClipboard(int16_t anchor, int16_t all);
// Mirrors the clipboard's values in place: 1 left-right, 2 top-bottom. -1 without a clipboard.
int16_t FlipRange(int16_t mode);
// The block's size in cells, placed at 0, 0. -1 without a clipboard.
int16_t GetClipCells(RECT *cells);
// First cell at or after first (never wrapping) whose word in the plane of type (1 background,
// 3 foreground, 6 information) equals value, or -1.
int16_t FindTile(int16_t type, int16_t first, uint16_t value);
// Replaces the clipboard with a block that comes from elsewhere (another editor): columns x rows
// cells, words[p] the block's words of plane p (0 background, 1 foreground, 2 information) row by
// row, null for a plane the block does not hold. -1 for a size beyond the map or no memory.
int16_t SetClipboardBlock(int16_t columns, int16_t rows, int16_t planes, const uint16_t *const words[3]);
// Gives the clipboard back (at the end of the program).
void FreeClipboard();
