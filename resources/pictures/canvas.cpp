// Drawing core of the picture generator (see canvas.h).
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

// Draws small palette-indexed pictures in memory and saves them as bitmap files. A picture holds
// one byte per pixel, row by row from the top, and each byte is an index into a colour table that
// is only supplied when the file is written. Shapes, character art, copies and text all end in
// Plot, which clips to the picture and drops negative colours, so callers may draw partly outside.
// The usual path is MakePicture, then drawing calls in back-to-front order, since later pixels
// replace earlier ones, then WriteBmp with a table whose size fits the bit depth.
const Rgb kStandard16[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// The 16 entries match what WriteBmp demands for 4 bits per pixel; the 8-bit form needs a table of
// 256 entries instead.
std::vector<Rgb> StandardTable()
{
    return std::vector<Rgb>(kStandard16, kStandard16 + 16);
}

// A negative fill becomes index 0, because a stored pixel is a plain byte and cannot hold a "no
// colour" value.
Picture MakePicture(int width, int height, int fill)
{
    Picture pic;
    pic.width = width;
    pic.height = height;
    // Widening the width first makes the multiplication run in size_t rather than int.
    pic.pixels.assign(size_t(width) * height, uint8_t(fill < 0 ? 0 : fill));
    return pic;
}

// The shared clipping point: a negative colour or a position outside the picture is silently
// ignored. The drawing routines rely on this instead of checking bounds themselves.
void Plot(Picture &pic, int x, int y, int c)
{
    if (c < 0 || x < 0 || y < 0 || x >= pic.width || y >= pic.height)
        return;
    // Rows lie one after another, so in a picture 16 wide the pixel (3, 2) is at 2 * 16 + 3 = 35.
    pic.pixels[size_t(y) * pic.width + x] = uint8_t(c);
}

int PixelAt(const Picture &pic, int x, int y)
{
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height)
        return NONE;
    return pic.pixels[size_t(y) * pic.width + x];
}

void FillRect(Picture &pic, int x, int y, int w, int h, int c)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            Plot(pic, i, j, c);
}

void FrameRect(Picture &pic, int x, int y, int w, int h, int c)
{
    for (int i = x; i < x + w; i++) {
        Plot(pic, i, y, c);
        Plot(pic, i, y + h - 1, c);
    }
    for (int j = y; j < y + h; j++) {
        Plot(pic, x, j, c);
        Plot(pic, x + w - 1, j, c);
    }
}

// The checkerboard follows picture coordinates, not the corner of the rectangle, so neighbouring
// dithered areas join without a seam. At (3, 2) the sum 5 is odd and gives c2. Passing a negative
// colour for one of the two leaves those pixels as they were.
void DitherRect(Picture &pic, int x, int y, int w, int h, int c1, int c2)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            Plot(pic, i, j, ((i + j) & 1) ? c2 : c1);
}

// Integer Bresenham line for every direction, with both end points drawn; equal end points give a
// single pixel. From (0, 0) to (3, 1), err starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0),
// (2, 1), (3, 1).
void DrawLine(Picture &pic, int x0, int y0, int x1, int y1, int c)
{
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(pic, x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once per step so that both tests below judge the same error value, even after the
        // first has changed err. When both pass, the step is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void FillDisc(Picture &pic, double cx, double cy, double r, int c)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); y++)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); x++) {
            double ddx = x - cx, ddy = y - cy;
            // The extra 0.25 rounds out small discs. With r = 0.5 and a centre at half coordinates
            // the limit is 0.5, which just admits the four pixels around the centre, each at 0.25
            // + 0.25.
            if (ddx * ddx + ddy * ddy <= r * r + 0.25)
                Plot(pic, x, y, c);
        }
}

// Uses the same limit as FillDisc, so a ring with equal centre and radius lies exactly on the
// disc's edge. The test is pure geometry and ignores what is already drawn. For r = 2 around a
// whole pixel it marks 8 pixels: the four at distance 2 and the four diagonal neighbours.
void DrawRing(Picture &pic, double cx, double cy, double r, int c)
{
    // A pixel belongs to the ring when it is inside the disc and has a neighbour outside it.
    auto inside = [&](int x, int y) {
        double ddx = x - cx, ddy = y - cy;
        return ddx * ddx + ddy * ddy <= r * r + 0.25;
    };
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); y++)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); x++)
            if (inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                Plot(pic, x, y, c);
}

// Scanline fill by the even-odd rule. The points come as x, y pairs, the last joins the first, and
// fewer than three points draw nothing.
void FillPolygon(Picture &pic, const std::vector<int> &xy, int c)
{
    size_t n = xy.size() / 2;
    if (n < 3)
        return;
    int ymin = xy[1], ymax = xy[1];
    for (size_t i = 0; i < n; i++) {
        ymin = std::min(ymin, xy[2 * i + 1]);
        ymax = std::max(ymax, xy[2 * i + 1]);
    }
    for (int y = ymin; y <= ymax; y++) {
        std::vector<double> xs;
        double sy = y;
        for (size_t i = 0; i < n; i++) {
            double x0 = xy[2 * i], y0 = xy[2 * i + 1];
            double x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
            // Each edge owns its upper end but not its lower one, so a corner where the outline
            // runs on downwards counts once and the crossings stay paired. Horizontal edges never
            // match, which also keeps y1 - y0 from being zero in the division.
            if ((y0 <= sy && sy < y1) || (y1 <= sy && sy < y0))
                xs.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings are filled in pairs; the 0.01 keeps a border pixel whose computed crossing is
        // off by a rounding error. For the triangle (0, 0), (4, 0), (0, 4), row 1 crosses at 0 and
        // 3 and fills x = 0 to 3.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.01)); x <= int(std::floor(xs[i + 1] + 0.01)); x++)
                Plot(pic, x, y, c);
    }
    // The outline too, so that thin and pointed shapes keep their tips.
    for (size_t i = 0; i < n; i++)
        DrawLine(pic, xy[2 * i], xy[2 * i + 1], xy[2 * ((i + 1) % n)], xy[2 * ((i + 1) % n) + 1], c);
}

// Copies the source with its top left corner at (x, y), skipping pixels equal to transparent.
// Source pixels are never negative, so a negative transparent value copies everything.
void Blit(Picture &dst, const Picture &src, int x, int y, int transparent)
{
    for (int j = 0; j < src.height; j++)
        for (int i = 0; i < src.width; i++) {
            int c = PixelAt(src, i, j);
            if (c != transparent)
                Plot(dst, x + i, y + j, c);
        }
}

// Changes happen in place, so successive calls build on each other: 1 to 2 followed by 2 to 1
// merges both colours into 1 rather than swapping them.
void Recolour(Picture &pic, int from, int to)
{
    for (uint8_t &p : pic.pixels)
        if (p == from)
            p = uint8_t(to);
}

// Letters name fixed colours, with case telling some pairs apart, while '1' to '4' take the
// caller's colours so that one drawing can serve in several colourings. Any other character, such
// as '.', gives NONE.
static int ArtColour(char ch, int c1, int c2, int c3, int c4)
{
    switch (ch) {
    case 'K': return BLACK;
    case 'R': return DARKRED;
    case 'G': return DARKGREEN;
    case 'O': return OLIVE;
    case 'N': return NAVY;
    case 'P': return PURPLE;
    case 'T': return TEAL;
    case 'L': return LIGHTGREY;
    case 'D': return DARKGREY;
    case 'r': return RED;
    case 'g': return GREEN;
    case 'y': return YELLOW;
    case 'b': return BLUE;
    case 'm': return MAGENTA;
    case 'c': return CYAN;
    case 'W': return WHITE;
    case '1': return c1;
    case '2': return c2;
    case '3': return c3;
    case '4': return c4;
    default: return NONE;
    }
}

void DrawArtRows(Picture &pic, int x, int y, const std::vector<std::string> &rows, int c1, int c2, int c3, int c4)
{
    for (size_t j = 0; j < rows.size(); j++)
        for (size_t i = 0; i < rows[j].size(); i++)
            Plot(pic, x + int(i), y + int(j), ArtColour(rows[j][i], c1, c2, c3, c4));
}

void DrawArt(Picture &pic, int x, int y, const std::vector<const char *> &rows, int c1, int c2, int c3, int c4)
{
    DrawArtRows(pic, x, y, std::vector<std::string>(rows.begin(), rows.end()), c1, c2, c3, c4);
}

// Mirrors left to right first and turns afterwards; the order matters for odd quarters. The result
// suits DrawArtRows.
std::vector<std::string> TurnArt(const std::vector<const char *> &rows, int quarters, bool mirror)
{
    std::vector<std::string> art(rows.begin(), rows.end());
    size_t w = 0;
    for (const std::string &r : art)
        w = std::max(w, r.size());
    // Short rows are padded to the longest one, since mirroring and turning need a true rectangle.
    for (std::string &r : art)
        r.resize(w, '.');
    if (mirror)
        for (std::string &r : art)
            std::reverse(r.begin(), r.end());
    // The mask keeps the count between 0 and 3, so 4 means no turn and -1 means three clockwise
    // turns, that is one anticlockwise.
    for (int q = 0; q < (quarters & 3); q++) {
        // Clockwise: the new row j is the old column j read from the bottom up.
        std::vector<std::string> turned(art.empty() ? 0 : art[0].size(), std::string(art.size(), '.'));
        for (size_t j = 0; j < art.size(); j++)
            for (size_t i = 0; i < art[j].size(); i++)
                turned[i][art.size() - 1 - j] = art[j][i];
        art = turned;
    }
    return art;
}

// 3 x 5 glyphs, one string of 15 characters each, row by row; '#' is ink.
static const std::map<char, const char *> kSmallFont = {
    {'0', "###" "#.#" "#.#" "#.#" "###"}, {'1', ".#." "##." ".#." ".#." "###"},
    {'2', "##." "..#" ".#." "#.." "###"}, {'3', "##." "..#" ".#." "..#" "##."},
    {'4', "#.#" "#.#" "###" "..#" "..#"}, {'5', "###" "#.." "##." "..#" "##."},
    {'6', ".##" "#.." "###" "#.#" "###"}, {'7', "###" "..#" ".#." ".#." ".#."},
    {'8', "###" "#.#" "###" "#.#" "###"}, {'9', "###" "#.#" "###" "..#" "##."},
    {'A', ".#." "#.#" "###" "#.#" "#.#"}, {'B', "##." "#.#" "##." "#.#" "##."},
    {'C', ".##" "#.." "#.." "#.." ".##"}, {'D', "##." "#.#" "#.#" "#.#" "##."},
    {'E', "###" "#.." "##." "#.." "###"}, {'F', "###" "#.." "##." "#.." "#.."},
    {'G', ".##" "#.." "#.#" "#.#" ".##"}, {'H', "#.#" "#.#" "###" "#.#" "#.#"},
    {'I', "###" ".#." ".#." ".#." "###"}, {'J', "..#" "..#" "..#" "#.#" ".#."},
    {'K', "#.#" "#.#" "##." "#.#" "#.#"}, {'L', "#.." "#.." "#.." "#.." "###"},
    {'M', "#.#" "###" "###" "#.#" "#.#"}, {'N', "##." "#.#" "#.#" "#.#" "#.#"},
    {'O', ".#." "#.#" "#.#" "#.#" ".#."}, {'P', "##." "#.#" "##." "#.." "#.."},
    {'Q', ".#." "#.#" "#.#" "##." ".##"}, {'R', "##." "#.#" "##." "#.#" "#.#"},
    {'S', ".##" "#.." ".#." "..#" "##."}, {'T', "###" ".#." ".#." ".#." ".#."},
    {'U', "#.#" "#.#" "#.#" "#.#" "###"}, {'V', "#.#" "#.#" "#.#" "#.#" ".#."},
    {'W', "#.#" "#.#" "###" "###" "#.#"}, {'X', "#.#" "#.#" ".#." "#.#" "#.#"},
    {'Y', "#.#" "#.#" ".#." ".#." ".#."}, {'Z', "###" "..#" ".#." "#.." "###"},
    {'+', "..." ".#." "###" ".#." "..."}, {'-', "..." "..." "###" "..." "..."},
    {'?', "##." "..#" ".#." "..." ".#."}, {'!', ".#." ".#." ".#." "..." ".#."},
    {'.', "..." "..." "..." "..." ".#."}, {'/', "..#" "..#" ".#." "#.." "#.."},
    {' ', "..." "..." "..." "..." "..."},
};

// Each character takes a cell of 4 columns, 3 of glyph and 1 of gap, and the last gap is dropped:
// "AB" gives 7. The result is for scale 1, so multiply it by the scale passed to DrawSmallText.
int SmallTextWidth(const std::string &text)
{
    return text.empty() ? 0 : int(text.size()) * 4 - 1;
}

void DrawSmallText(Picture &pic, int x, int y, const std::string &text, int c, int scale)
{
    for (size_t n = 0; n < text.size(); n++) {
        auto it = kSmallFont.find(text[n]);
        // A character without a glyph, lower-case letters included, still uses up its cell because
        // the position comes from n.
        if (it == kSmallFont.end())
            continue;
        for (int j = 0; j < 5; j++)
            for (int i = 0; i < 3; i++)
                if (it->second[j * 3 + i] == '#')
                    FillRect(pic, x + (int(n) * 4 + i) * scale, y + j * scale, scale, scale, c);
    }
}

// 4 x 7 digits for the numbers the settings and height tiles carry.
static const char *kNumberFont[10] = {
    ".##." "#..#" "#..#" "#..#" "#..#" "#..#" ".##.",
    "..#." ".##." "..#." "..#." "..#." "..#." ".###",
    ".##." "#..#" "...#" "..#." ".#.." "#..." "####",
    "###." "...#" "...#" ".##." "...#" "...#" "###.",
    "..#." ".##." "#.#." "#.#." "####" "..#." "..#.",
    "####" "#..." "###." "...#" "...#" "#..#" ".##.",
    ".##." "#..." "#..." "###." "#..#" "#..#" ".##.",
    "####" "...#" "..#." "..#." ".#.." ".#.." ".#..",
    ".##." "#..#" "#..#" ".##." "#..#" "#..#" ".##.",
    ".##." "#..#" "#..#" ".###" "...#" "...#" ".##.",
};

// Cells are 5 columns wide with the last gap dropped, so "100" gives 14.
int NumberWidth(const std::string &digits)
{
    return digits.empty() ? 0 : int(digits.size()) * 5 - 1;
}

void DrawNumber(Picture &pic, int x, int y, const std::string &digits, int c)
{
    for (size_t n = 0; n < digits.size(); n++) {
        if (digits[n] < '0' || digits[n] > '9')
            continue;
        const char *g = kNumberFont[digits[n] - '0'];
        for (int j = 0; j < 7; j++)
            for (int i = 0; i < 4; i++)
                if (g[j * 4 + i] == '#')
                    Plot(pic, x + int(n) * 5 + i, y + j, c);
    }
}

void DrawNumberShadowed(Picture &pic, int x, int y, const std::string &digits, int c, int shadow)
{
    // The shadow goes first so that the digits cover it where they overlap. It adds one column and
    // one row to the space needed.
    DrawNumber(pic, x + 1, y + 1, digits, shadow);
    DrawNumber(pic, x, y, digits, c);
}

static void Put16(std::vector<uint8_t> &b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

static void Put32(std::vector<uint8_t> &b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

/*
 * Bitmap file layout written here (little-endian):
 *   0  2  "BM"                      14  4  header size 40
 *   2  4  file size                 18  4  width
 *   6  2  hot spot x (reserved)     22  4  height (positive: rows stored bottom-up)
 *   8  2  hot spot y (reserved)     26  2  planes 1       28 2 bits per pixel (4 or 8)
 *  10  4  offset of the pixels      30  4  compression 0  34 4 size of the pixels
 *                                   38  8  72 dpi both ways, 46 4 colours used, 50 4 important 0
 *  54     colour table: blue, green, red, 0 per entry; then rows padded to 4 bytes.
 */
bool WriteBmp(const std::string &path, const Picture &pic, int bitsPerPixel, const std::vector<Rgb> &table,
              int hotX, int hotY)
{
    if ((bitsPerPixel != 4 && bitsPerPixel != 8) || table.size() != (1u << bitsPerPixel))
        return false;
    // Rounds the row up to whole 32-bit units: 10 pixels at 4 bits are 40 bits, which become 8
    // bytes.
    uint32_t rowBytes = ((uint32_t(pic.width) * bitsPerPixel + 31) / 32) * 4;
    uint32_t pixelBytes = rowBytes * pic.height;
    // With 16 colours the pixels start at 14 + 40 + 64 = 118; a 32 x 32 picture then adds 512
    // bytes, for a file of 630.
    uint32_t offset = 14 + 40 + uint32_t(table.size()) * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + pixelBytes);
    Put16(b, uint32_t(hotX));
    Put16(b, uint32_t(hotY));
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, uint32_t(pic.width));
    Put32(b, uint32_t(pic.height));
    Put16(b, 1);
    Put16(b, uint32_t(bitsPerPixel));
    Put32(b, 0);
    Put32(b, pixelBytes);
    // Resolution is stored in pixels per metre: 72 / 0.0254 is about 2835.
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, uint32_t(table.size()));
    Put32(b, 0);
    for (const Rgb &c : table) {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        b.push_back(0);
    }
    for (int y = pic.height - 1; y >= 0; y--) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < pic.width; x++) {
            uint8_t v = pic.pixels[size_t(y) * pic.width + x];
            if (bitsPerPixel == 8)
                row[x] = v;
            else
                row[x / 2] |= uint8_t((v & 15) << ((x & 1) ? 0 : 4));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Closing flushes buffered data and can itself fail, so its result counts too. It comes first
    // in the expression so that the file is closed even after a short write.
    return (std::fclose(f) == 0) && ok;
}
