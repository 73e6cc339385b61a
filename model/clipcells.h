// The clipboard's block of cells as other programs see it: a byte layout of our own MIME type, so
// that cells copied in one running editor paste exactly in another, and a text of hexadecimal
// words per plane for people (a text file, a bug report).
//
// Layout, little-endian 16-bit words: "VRNC", version 1, width, height, the planes held (bits 1
// background, 2 foreground, 4 information), then width x height words of each plane held, in that
// order, row by row.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char *CELLS_MIME_TYPE = "application/x-varnmd-cells";
// The largest block of the layout: a whole map of all three planes.
constexpr size_t CELLS_MAX_BYTES = 12 + 3 * 2 * 16384;

// Why a block was refused by ReadClipCells.
enum : int16_t { CELLS_READ = 0, CELLS_MALFORMED = -1, CELLS_OVERSIZED = -2, CELLS_NO_MEMORY = -3 };

// The internal clipboard in the layout and as text; both empty without a clipboard.
std::string EncodeClipCells();
std::string ClipCellsText();
// Replaces the internal clipboard with a block of the layout; anything that is not exactly one
// such block leaves the clipboard as it was and says why.
int16_t ReadClipCells(const uint8_t *data, size_t size);
