// Tile sheets and the pictures of map cells: background, quarter-size foreground, information
// markers (icons, heights, songs, exits, links).
#pragma once
#include "platform/windows.h"
#include <cstdint>

int16_t LoadGraphics(HINSTANCE instance);
void FreeGraphics();
int16_t DrawCell(int16_t cell, HDC dc, int16_t erase);
int16_t DrawMap(HDC dc, const RECT *rect);
// Draws a cell of these values with its top-left corner at (x, y) of a context, at the current
// cell size; erase 1 first blacks out a cell whose background shows nothing.
void DrawCellAt(HDC dc, int x, int y, uint16_t B, uint16_t F, uint16_t I, int16_t erase);
int16_t DrawBitmap(HDC dc, HBITMAP bitmap, int16_t x, int16_t y);

// dib: a device-independent bitmap as stored in a resource (header, colour table, pixels).
HPALETTE CreateDIBPalette(const BYTE *dib, int16_t *count);
HBITMAP LoadResourceBitmap(HINSTANCE instance, LPCSTR name, HPALETTE *palette);
// The same bitmap with every colour of its table at half strength (a dimmed tile sheet); null when
// the resource is missing.
HBITMAP LoadHalvedResourceBitmap(HINSTANCE instance, LPCSTR name);
// The resource name of a sheet (SHEET_BACK1..SHEET_FORE3); null for any other.
const char *SheetResourceName(int16_t sheet);

// The next DrawCell draws whatever the record says; called before a repaint.
void ForgetLastDrawn();

// Bitmap of a sheet number (SHEET_BACK1..SHEET_FORE3 of model/tiles.h); null for any other.
HBITMAP SheetBitmap(int16_t sheet);
// Copies picture k (16 x 16) of a sheet onto (x, y, w, h) of a context.
void StretchPicture(HDC dc, HBITMAP sheet, int16_t k, int16_t x, int16_t y, int16_t w, int16_t h);
