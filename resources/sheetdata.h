// The tile sheets and the marker glyphs as plain data, for programs without a windowing system
// (varntool's map images). The picture generator writes them at build time from the same drawing
// as the embedded bitmaps, so both show the same pixels.
#pragma once
#include <cstdint>

constexpr int SHEET_COUNT = 5;            // BackTiles_1, BackTiles_2, ForeTiles_1..3
constexpr int SHEET_W = 288, SHEET_H = 192;

// Pixels as indices into the standard 16 colours (black, dark red, ..., white), row by row.
extern const uint8_t VarnSheetPixels[SHEET_COUNT][SHEET_W * SHEET_H];

// The marker texts' font (the stock variable-pitch font and its smaller sizes) rasterised as the
// editor's marker stamps see it: a pixel is covered or not.
constexpr int MARKER_FONT_MIN = 7, MARKER_FONT_MAX = 12;
constexpr const char *MARKER_CHARS = "-0123456789SoEx";
struct MarkerGlyph {
    uint8_t advance;      // width of the glyph's box; the next glyph starts there
    const uint8_t *mask;  // height rows of advance bytes, 1 where covered
};
struct MarkerFont {
    uint8_t height;
    MarkerGlyph glyphs[15];   // in the order of MARKER_CHARS
};
// Sizes MARKER_FONT_MIN .. MARKER_FONT_MAX.
extern const MarkerFont VarnMarkerFonts[MARKER_FONT_MAX - MARKER_FONT_MIN + 1];
