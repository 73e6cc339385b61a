// The tile sheets and the marker glyphs as plain data, for programs without a windowing system
// (varntool's map images). The picture generator writes them at build time from the same drawing
// as the embedded bitmaps, so both show the same pixels.
#pragma once
#include <cstdint>

constexpr int SHEET_COUNT = 5;            // BackTiles_1, BackTiles_2, ForeTiles_1..3
constexpr int SHEET_W = 288, SHEET_H = 192;

// Pixels as indices into the standard 16 colours (black, dark red, ..., white), row by row.
extern const uint8_t VarnSheetPixels[SHEET_COUNT][SHEET_W * SHEET_H];

// Every marker text (the numbers 0 to 255, -1, So0 to So24, Ex0 to Ex255) at every marker size,
// rasterised as the editor's marker stamps see it: the variable-pitch font laid out as the
// windowing layer lays it out, white on black, covered where green >= 96.
constexpr int MARKER_FONT_MIN = 7, MARKER_FONT_MAX = 12;
struct MarkerStamp {
    const char *text;
    uint8_t width;        // the text's advance, as the layer's GetTextExtent gives it
    const char *mask;     // height rows of width characters, '1' where covered
};
struct MarkerFont {
    uint8_t height;
    int16_t count;
    const MarkerStamp *stamps;   // sorted by text (strcmp)
};
// Sizes MARKER_FONT_MIN .. MARKER_FONT_MAX.
extern const MarkerFont VarnMarkerFonts[MARKER_FONT_MAX - MARKER_FONT_MIN + 1];
