// The About pictures: one drawing in full colour, reduced once to the 16 standard colours with an
// ordered dither (About_BMP) and once to a 256-colour table (About256_BMP: the 16 standard colours,
// a 6 x 6 x 6 colour cube and 24 greys).
#include "pictures.h"

#include <cmath>
#include <string>

namespace {

// Size shared by the canvas, the text mask and the reduced pictures, which are therefore addressed
// with the same x and y.
const int W = 240, H = 120;

struct Canvas {
    std::vector<Rgb> px = std::vector<Rgb>(W * H, Rgb{0, 0, 0});
    // Points outside the canvas are dropped, so a shadow one pixel right of and below a letter may
    // run over the edge.
    void Set(int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < W && y < H)
            px[y * W + x] = c;
    }
};

// t = 0 gives a and t = 1 gives b, fractions cut off. Keep t within 0 to 1, or a channel may leave
// the range of a byte.
Rgb Mix(Rgb a, Rgb b, double t)
{
    return {uint8_t(a.r + (b.r - a.r) * t), uint8_t(a.g + (b.g - a.g) * t), uint8_t(a.b + (b.b - a.b) * t)};
}

// Text through the pixel font: draw into an index mask, then paint the mask's pixels.
void Text(Canvas &cv, int x, int y, const std::string &s, int scale, Rgb top, Rgb bottom, Rgb shadow)
{
    Picture mask = MakePicture(W, H, BLACK);
    DrawSmallText(mask, x, y, s, WHITE, scale);
    // All shadows go down before any letter, or one letter's shadow would darken its neighbour.
    for (int j = 0; j < H; j++)
        for (int i = 0; i < W; i++)
            if (PixelAt(mask, i, j) == WHITE) {
                cv.Set(i + 1, j + 1, shadow);
            }
    for (int j = 0; j < H; j++)
        for (int i = 0; i < W; i++)
            if (PixelAt(mask, i, j) == WHITE)
                cv.Set(i, j, Mix(top, bottom, double(j - y) / (5.0 * scale)));
}

Canvas DrawAbout()
{
    Canvas cv;
    // A night-blue sky fading down to teal.
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            cv.Set(x, y, Mix(Rgb{8, 10, 60}, Rgb{20, 110, 130}, double(y) / H));
    // A band of mosaic tiles along the foot, each tile shaded from its top-left corner.
    static const Rgb tiles[6] = {{170, 60, 40}, {200, 170, 60}, {60, 140, 70}, {90, 90, 170}, {150, 150, 150}, {120, 70, 150}};
    for (int ty = 0; ty < 3; ty++)
        for (int tx = 0; tx < 15; tx++) {
            // Modulo 6 the index moves by 1 or 2 per column and by 3 per row, so tiles side by
            // side or stacked differ in colour.
            Rgb base = tiles[(tx * 7 + ty * 3 + (tx / 3)) % 6];
            for (int j = 0; j < 14; j++)
                for (int i = 0; i < 14; i++) {
                    // Runs from 1.15 at the top-left pixel to 0.825 at i = j = 13.
                    double light = 1.15 - 0.35 * (i + j) / 28.0;
                    Rgb c{uint8_t(std::min(255.0, base.r * light)), uint8_t(std::min(255.0, base.g * light)),
                          uint8_t(std::min(255.0, base.b * light))};
                    cv.Set(1 + tx * 16 + i, 70 + ty * 16 + j, c);
                }
        }
    Text(cv, (W - SmallTextWidth("TESSELLOR") * 5) / 2, 14, "TESSELLOR", 5, Rgb{255, 240, 150}, Rgb{230, 130, 30}, Rgb{0, 0, 0});
    Text(cv, (W - SmallTextWidth("LEVEL MAP EDITOR") * 2) / 2, 48, "LEVEL MAP EDITOR", 2, Rgb{230, 240, 255}, Rgb{150, 200, 255}, Rgb{0, 0, 30});
    return cv;
}

// Returns an index into the table, not a colour. Of equally near entries the first wins, and an
// empty table gives 0.
int Nearest(const Rgb &c, const std::vector<Rgb> &table)
{
    int best = 0;
    long bestD = 1L << 40;
    for (size_t i = 0; i < table.size(); i++) {
        long dr = c.r - table[i].r, dg = c.g - table[i].g, db = c.b - table[i].b;
        // Squared distance with green weighted most and blue least, roughly as the eye sees
        // brightness.
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

Picture Reduce(const Canvas &cv, const std::vector<Rgb> &table, double ditherStrength)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Picture p = MakePicture(W, H, BLACK);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            Rgb c = cv.px[y * W + x];
            // The 4 x 4 pattern becomes an offset around zero: at strength 110 it runs from -55 to
            // about +48.
            double d = (bayer[y & 3][x & 3] / 16.0 - 0.5) * ditherStrength;
            // Clamped before the cast, since a value outside 0 to 255 does not fit a byte.
            auto adj = [&](uint8_t v) { return uint8_t(std::max(0.0, std::min(255.0, v + d))); };
            Plot(p, x, y, Nearest(Rgb{adj(c.r), adj(c.g), adj(c.b)}, table));
        }
    return p;
}

std::vector<Rgb> Table256()
{
    std::vector<Rgb> t = StandardTable();
    // Blue runs fastest, so a cube colour sits 36r + 6g + b places after the standard colours.
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 6; g++)
            for (int b = 0; b < 6; b++)
                t.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
    // Greys 8 to 238 in steps of 10, none of which repeats a cube grey (multiples of 51).
    for (int k = 0; k < 24; k++)
        t.push_back({uint8_t(8 + k * 10), uint8_t(8 + k * 10), uint8_t(8 + k * 10)});
    return t;
}

} // namespace

std::vector<NamedPicture> DrawAboutPictures()
{
    Canvas cv = DrawAbout();
    // Sixteen colours lie far apart and need a stronger dither than the 256.
    NamedPicture sixteen{"About_BMP", Reduce(cv, StandardTable(), 110)};
    NamedPicture full{"About256_BMP", Reduce(cv, Table256(), 40)};
    full.bitsPerPixel = 8;
    // Pixels are indexes, so this must be the table Reduce was given.
    full.table = Table256();
    return {sixteen, full};
}
