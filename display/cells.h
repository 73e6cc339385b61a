// Tile sheets and the pictures of map cells: background, quarter-size foreground, information
// markers (icons, heights, songs, exits, links).
#pragma once
#include "platform/windows.h"
#include <cstdint>

// Sheet numbers held in Current_SET: the same as the tile set numbers 1 to 5.
constexpr int16_t SHEET_BACK1 = 1, SHEET_BACK2 = 2, SHEET_FORE1 = 3, SHEET_FORE2 = 4, SHEET_FORE3 = 5;

int16_t LoadGraphics(HINSTANCE instance);
void FreeGraphics();
int16_t DrawCell(int16_t cell, HDC dc, int16_t erase);
int16_t DrawMap(HDC dc, const RECT *rect);
int16_t DrawBitmap(HDC dc, HBITMAP bitmap, int16_t x, int16_t y);

// dib: a device-independent bitmap as stored in a resource (header, colour table, pixels).
HPALETTE CreateDIBPalette(const BYTE *dib, int16_t *count);
HBITMAP LoadResourceBitmap(HINSTANCE instance, LPCSTR name, HPALETTE *palette);

// The next DrawCell draws whatever the record says; called before a repaint.
void ForgetLastDrawn();

// Sheet bitmap of a sheet number (1..5), or of a tile set number (6 = Fore1_BMP); null otherwise.
HBITMAP SheetBitmap(int16_t sheetOrSet);
// Offset of picture 0 of a tile set within its plane's numbering: 0, 216 or 432.
int16_t SetOffset(int16_t set);
// Copies picture k (16 x 16) of a sheet onto (x, y, w, h) of a context.
void StretchPicture(HDC dc, HBITMAP sheet, int16_t k, int16_t x, int16_t y, int16_t w, int16_t h);
