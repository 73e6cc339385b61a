// The map in memory and the editing state every tool reads: planes, current tool and tile,
// armed edits (duplicate, link target, automatic height), selection, clipboard and undo.
#pragma once
#include "levelfile/format.h"
#include "platform/wintypes.h"
#include <cstddef>
#include <cstdint>

constexpr int16_t TTLCELLS_X = MAP_SIDE;   // map width and height in cells, never changed
constexpr int16_t TTLCELLS_Y = MAP_SIDE;
constexpr size_t PLANE_BYTES = PLANE_WORDS * sizeof(uint16_t);

// The three planes, 16384 words each, row-major (cell n = row * 128 + column).
extern uint16_t *hBGPlane;
extern uint16_t *hFGPlane;
extern uint16_t *hInfoPlane;

// The tools, as EDIT_MODE holds them.
enum : int16_t { TOOL_EDIT = 1, TOOL_DRAW, TOOL_FILL, TOOL_RECT, TOOL_CIRCLE, TOOL_PASTE, TOOL_LINE };
extern int16_t EDIT_MODE;     // the current tool, TOOL_*
extern int16_t PrevEditMode;  // tool to return to when paste mode ends
extern int16_t CurSet;        // 1,2 background sets; 3,4,5 foreground sets; 6 information tiles
extern int16_t Current_SET;   // tile sheet shown in the palette window (SHEET_* of tiles.h)
extern int16_t CurTile;       // plane value of the current tile
extern int16_t CurCellNum;    // cell under the mouse or last clicked, -1 beyond the map
extern int16_t FillShapes;    // 1: rectangles and circles are filled

extern int16_t DUP_MODE;      // duplicated next edit: 1 up, 2 down, 3 left, 4 right
extern int16_t DUP_COUNT;
extern int16_t TargInfo;      // link target written with every placed tile while nonzero
extern int16_t StoryAdj, FracAdj, StoryInc, FracInc, UseHeight, GADAdj, UseInc;

extern int16_t RangeSelect;   // 1 while a range is selected
extern RECT RangeCells;       // the selection: columns left..right-1, rows top..bottom-1

// One clipboard entry: the source cell and its three plane words.
struct CLIPCELL {
    uint16_t cell;
    uint16_t bg;
    uint16_t fg;
    uint16_t info;
};
extern int16_t CellsOnClipboard;
extern CLIPCELL *hClipboard;

extern int16_t UndoActive;    // 0 when the undo buffers could not be had
extern uint16_t *hUndo1, *hUndo2, *hUndo3;
extern int16_t OldSafeMode;
