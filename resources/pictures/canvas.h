// Drawing core of the picture generator: an indexed picture, the standard 16 colours, simple
// shapes, sprites written as character art, a tiny pixel font and the bitmap file writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The standard 16-colour table, in its usual order.
enum Colour : int {
    BLACK, DARKRED, DARKGREEN, OLIVE, NAVY, PURPLE, TEAL, LIGHTGREY,
    DARKGREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE,
    NONE = -1,   // "draw nothing": lets a family leave out one of its colours
};

struct Rgb {
    uint8_t r, g, b;
};
extern const Rgb kStandard16[16];

// A picture of colour-table indices, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

Picture MakePicture(int width, int height, int fill);
// Every drawing call clips to the picture and ignores the colour NONE.
void Plot(Picture &pic, int x, int y, int c);
int PixelAt(const Picture &pic, int x, int y);
void FillRect(Picture &pic, int x, int y, int w, int h, int c);
void FrameRect(Picture &pic, int x, int y, int w, int h, int c);
// Checkerboard of two colours, the usual way to mix a third from 16.
void DitherRect(Picture &pic, int x, int y, int w, int h, int c1, int c2);
void DrawLine(Picture &pic, int x0, int y0, int x1, int y1, int c);
// Discs and rings centred on (cx, cy), which may lie between pixels (7.5 is the middle of 16).
void FillDisc(Picture &pic, double cx, double cy, double r, int c);
void DrawRing(Picture &pic, double cx, double cy, double r, int c);
// Filled polygon through the pixel centres of the given points (x0, y0, x1, y1, ...).
void FillPolygon(Picture &pic, const std::vector<int> &xy, int c);
// Copies src onto dst at (x, y); pixels of colour `transparent` are left out.
void Blit(Picture &dst, const Picture &src, int x, int y, int transparent = NONE);
// Replaces every pixel of colour `from` with `to`.
void Recolour(Picture &pic, int from, int to);

// Character art: one string a row. '.' or ' ' leaves the pixel alone; K R G O N P T L D r g y b m c W
// are the 16 colours (black, dark red, dark green, olive, navy, purple, teal, light grey, dark grey,
// red, green, yellow, blue, magenta, cyan, white); '1' '2' '3' '4' stand for the colours a caller passes,
// so one drawing serves a whole family in different colours.
void DrawArt(Picture &pic, int x, int y, const std::vector<const char *> &rows,
             int c1 = NONE, int c2 = NONE, int c3 = NONE, int c4 = NONE);
// The same art turned by quarter turns clockwise (0 to 3) or mirrored left to right.
std::vector<std::string> TurnArt(const std::vector<const char *> &rows, int quarters, bool mirror = false);
void DrawArtRows(Picture &pic, int x, int y, const std::vector<std::string> &rows,
             int c1 = NONE, int c2 = NONE, int c3 = NONE, int c4 = NONE);

// Pixel fonts. The small one is 3 x 5 (capitals, digits, a few signs); the number font is 4 x 7,
// digits only. Both advance one pixel more than a glyph is wide.
int SmallTextWidth(const std::string &text);
void DrawSmallText(Picture &pic, int x, int y, const std::string &text, int c, int scale = 1);
int NumberWidth(const std::string &digits);
void DrawNumber(Picture &pic, int x, int y, const std::string &digits, int c);
// Text with a one-pixel shadow below and to the right, for text over busy backgrounds.
void DrawNumberShadowed(Picture &pic, int x, int y, const std::string &digits, int c, int shadow);

// Writes an uncompressed Windows bitmap file with 4 or 8 bits a pixel and the given colour table
// (16 or 256 entries). hotX and hotY go into the file header's two reserved words (cursor hot spots).
bool WriteBmp(const std::string &path, const Picture &pic, int bitsPerPixel, const std::vector<Rgb> &table,
              int hotX = 0, int hotY = 0);
std::vector<Rgb> StandardTable();
