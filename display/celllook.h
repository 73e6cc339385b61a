// What one map cell shows, worked out from its three plane values alone: the pictures and where
// they go, and the marker texts with their colours. The editor's DrawCell and the map images of
// varntool both draw from this, so a cell looks the same in both; neither the windowing layer
// nor Qt is needed here.
#pragma once
#include <cstdint>

// The display flags the look depends on (1 = on).
struct CellFlags {
    int16_t bgTiles = 1, floors = 1, fgTiles = 1, infTiles = 1, trueHeight = 1;
};

// Picture k (16 x 16) of a sheet (SHEET_BACK1..SHEET_FORE3 of model/tiles.h), scaled to
// size x size with its top-left corner at (x, y) from the cell's corner; plane: the plane whose
// value it pictures (LOOK_PLANE_*).
enum : int16_t { LOOK_PLANE_BG = 0, LOOK_PLANE_FG = 1, LOOK_PLANE_INFO = 2 };
struct CellPicture {
    int16_t sheet, k, x, y, size, plane;
};

// A marker text at (x, y) from the cell's corner; it is drawn as a shadow one pixel right and
// down (on a light-grey box when opaque), then as its face on a transparent background.
struct CellText {
    int16_t x, y;
    char text[12];
};

constexpr uint32_t LOOK_BLACK = 0x000000, LOOK_GREEN = 0x00FF00, LOOK_WHITE = 0xFFFFFF, LOOK_LIGHTGREY = 0xC0C0C0;

struct CellLook {
    int16_t blackOut;        // 1: a blank background that an erasing draw fills with black
    int16_t pictures;        // background, foreground, information icon, in drawing order
    CellPicture picture[3];
    int16_t texts;           // 0, 1 or 2 (a height or a link has two lines)
    CellText text[2];
    uint32_t shadow, face;   // 0xRRGGBB
    int16_t opaque;          // the shadow sits on a light-grey box
};

/* The look of a cell of w x h pixels (gridX: the horizontal cell pitch, which places a link's
   numbers) with background B, foreground F and information I. */
void GetCellLook(uint16_t B, uint16_t F, uint16_t I, int16_t w, int16_t h, int16_t gridX, const CellFlags &flags,
                 CellLook *look);
