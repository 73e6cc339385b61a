// The floating tile palette window, its selected-tile frame and the magnifier pop-up.
#pragma once
#include "platform/windows.h"
#include <cstdint>

HWND OpenPalWindow(HINSTANCE instance);
LRESULT PALPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
int16_t DrawTileIndicator();
int16_t ViewTile(int16_t k, int16_t show, int16_t size);
LRESULT TILEPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Caption "BG 1 : Brown Wall" of a set and plane value into buf (at least 64 bytes).
void FormatTileCaption(char *buf, int16_t set, int16_t value);
// Writes the selected tile's caption (CurSet, CurTile) to the palette window.
void ShowTileCaption();

// Size in pixels of the palette's pictures: 16, 24 or 32. Changing it resizes the palette.
extern int16_t PaletteZoom;
void SetPaletteZoom(int16_t size);
// The filter field below the sheet: only pictures whose tile names contain its text (in any case)
// are shown and can be picked. Its control id in the palette window:
constexpr int PAL_FILTER = 300;
// True when picture k of the shown sheet passes the filter.
bool TileShown(int16_t k);
constexpr int TILE_PIXELS = 16;   // a sheet picture is TILE_PIXELS x TILE_PIXELS
// Selects the tile under point (x, y) of the palette's sheet (SetSheetTile). Returns the value
// selected, or 0 when nothing is (a point left of or above the sheet included).
int16_t SetTile(int16_t x, int16_t y);
