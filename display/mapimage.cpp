// Map images from the sheet data. Pictures are scaled by nearest neighbour exactly as the
// editor's copies scale them (source pixel = destination pixel * 16 / size); marker texts are
// stamped from the rasterised glyphs at the size the editor would choose, clipped to the cell.
#include "display/mapimage.h"
#include "resources/sheetdata.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

const uint32_t StandardColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

constexpr uint8_t GRID_LINE = 8;   // dark grey, RGB(128, 128, 128)

uint8_t IndexOf(uint32_t rgb)
{
    for (uint8_t i = 0; i < 16; i++)
        if (StandardColours[i] == rgb)
            return i;
    return 0;
}

struct Box {
    int l, t, r, b;
};

struct Canvas {
    MapImage *image;
    void Picture(const CellPicture &p, int x, int y) const
    {
        if (p.sheet < 1 || p.sheet > SHEET_COUNT || p.k < 0 || p.k >= 216 || p.size <= 0)
            return;
        const uint8_t *sheet = VarnSheetPixels[p.sheet - 1];
        int sx = 16 * (p.k % 18), sy = 16 * (p.k / 18);
        if (p.size == 16) {
            // Unscaled, the usual case of a whole-map image: whole rows of the picture.
            for (int j = 0; j < 16; j++)
                std::memcpy(&image->pixels[size_t(y + j) * image->width + x], sheet + (sy + j) * SHEET_W + sx, 16);
            return;
        }
        int src[64];
        for (int i = 0; i < p.size; i++)
            src[i] = sx + i * 16 / p.size;
        for (int j = 0; j < p.size; j++) {
            const uint8_t *srow = sheet + (sy + j * 16 / p.size) * SHEET_W;
            uint8_t *drow = &image->pixels[size_t(y + j) * image->width + x];
            for (int i = 0; i < p.size; i++)
                drow[i] = srow[src[i]];
        }
    }
    void Fill(const Box &b, uint8_t c) const
    {
        for (int y = b.t; y < b.b; y++)
            std::memset(&image->pixels[size_t(y) * image->width + b.l], c, size_t(b.r - b.l));
    }
};

const MarkerFont &FontOfSize(int size) { return VarnMarkerFonts[size - MARKER_FONT_MIN]; }

const MarkerStamp *StampOf(const char *text, int size)
{
    const MarkerFont &f = FontOfSize(size);
    const MarkerStamp *end = f.stamps + f.count;
    const MarkerStamp *at = std::lower_bound(f.stamps, end, text, [](const MarkerStamp &s, const char *t) {
        return std::strcmp(s.text, t) < 0;
    });
    return at != end && std::strcmp(at->text, text) == 0 ? at : nullptr;
}

// The largest marker size at which the text and its one-pixel shadow fit the width.
int FitSize(const char *text, int width)
{
    int size = MARKER_FONT_MAX;
    for (; size > MARKER_FONT_MIN; size--) {
        const MarkerStamp *s = StampOf(text, size);
        if (s && s->width + 1 <= width)
            break;
    }
    return size;
}

// One stamp: covered pixels in the colour; an opaque stamp fills the rest of its box light grey.
void Stamp(const Canvas &canvas, int x, int y, const char *text, int size, uint8_t colour, bool opaque, const Box &cell)
{
    const MarkerStamp *s = StampOf(text, size);
    if (!s)
        return;
    const int h = FontOfSize(size).height;
    MapImage &img = *canvas.image;
    for (int j = std::max(0, cell.t - y); j < h && y + j < cell.b; j++)
        for (int i = std::max(0, cell.l - x); i < s->width && x + i < cell.r; i++) {
            uint8_t &px = img.pixels[size_t(y + j) * img.width + x + i];
            if (s->mask[j * s->width + i] == '1')
                px = colour;
            else if (opaque)
                px = 7;
        }
}

void Texts(const Canvas &canvas, int x, int y, const CellLook &look, const Box &cell)
{
    int sizes[2];
    for (int i = 0; i < look.texts; i++)
        sizes[i] = FitSize(look.text[i].text, cell.r - (x + look.text[i].x));
    for (int i = 0; i < look.texts; i++)
        Stamp(canvas, x + look.text[i].x + 1, y + look.text[i].y + 1, look.text[i].text, sizes[i],
              IndexOf(look.shadow), look.opaque != 0, cell);
    for (int i = 0; i < look.texts; i++)
        Stamp(canvas, x + look.text[i].x, y + look.text[i].y, look.text[i].text, sizes[i], IndexOf(look.face), false,
              cell);
}

} // namespace

int16_t RenderMapImage(const uint16_t *bg, const uint16_t *fg, const uint16_t *info, const MapImageOptions &o,
                       MapImage *image)
{
    if (o.cell < 8 || o.cell > 64 || !bg || !fg || !info || !image)
        return -1;
    const int pitch = o.cell + (o.grid ? 1 : 0);
    image->width = image->height = 128 * pitch;
    image->pixels.assign(size_t(image->width) * image->height, 0);
    Canvas canvas{image};
    if (o.grid) {
        for (int k = 1; k <= 128; k++) {
            canvas.Fill(Box{k * pitch - 1, 0, k * pitch, image->height}, GRID_LINE);
            canvas.Fill(Box{0, k * pitch - 1, image->width, k * pitch}, GRID_LINE);
        }
    }
    CellLook look;
    for (int row = 0; row < 128; row++)
        for (int column = 0; column < 128; column++) {
            int n = row * 128 + column, x = column * pitch, y = row * pitch;
            GetCellLook(bg[n], fg[n], info[n], o.cell, o.cell, static_cast<int16_t>(pitch), o.flags, &look);
            for (int i = 0; i < look.pictures; i++)
                canvas.Picture(look.picture[i], x + look.picture[i].x, y + look.picture[i].y);
            if (look.texts)
                Texts(canvas, x, y, look, Box{x, y, x + o.cell, y + o.cell});
        }
    return 0;
}

namespace {

struct PngFile {
    FILE *f = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (f)
            std::fclose(f);
    }
};

void PngError(png_structp png, png_const_charp message)
{
    auto *error = static_cast<std::string *>(png_get_error_ptr(png));
    if (error)
        *error = message;
    png_longjmp(png, 1);
}

} // namespace

/* Indexed images need no row filters, and the fastest compression keeps a whole map well inside
   the time a person waits for; the file is still a fraction of the raw pixels. */
int16_t WriteMapPng(const char *path, const MapImage &image, std::string *error)
{
    std::string reason;
    std::string tmp = std::string(path) + ".tmp" + std::to_string(getpid());
    {
        PngFile out;
        out.f = std::fopen(tmp.c_str(), "wb");
        if (!out.f) {
            if (error) *error = std::string("cannot create ") + tmp + ": " + std::strerror(errno);
            return -1;
        }
        out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, PngError, nullptr);
        out.info = out.png ? png_create_info_struct(out.png) : nullptr;
        if (!out.info) {
            if (error) *error = "out of memory for the PNG writer";
            std::remove(tmp.c_str());
            return -1;
        }
        std::vector<uint8_t> row(size_t(image.width + 1) / 2);
        if (setjmp(png_jmpbuf(out.png))) {
            if (error) *error = "cannot write " + tmp + ": " + reason;
            std::remove(tmp.c_str());
            return -1;
        }
        png_init_io(out.png, out.f);
        png_set_IHDR(out.png, out.info, png_uint_32(image.width), png_uint_32(image.height), 4, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color palette[16];
        for (int i = 0; i < 16; i++)
            palette[i] = png_color{png_byte(StandardColours[i] >> 16), png_byte(StandardColours[i] >> 8),
                                   png_byte(StandardColours[i])};
        png_set_PLTE(out.png, out.info, palette, 16);
        png_set_filter(out.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(out.png, 1);
        png_set_compression_mem_level(out.png, 9);
        png_write_info(out.png, out.info);
        for (int y = 0; y < image.height; y++) {
            const uint8_t *src = &image.pixels[size_t(y) * image.width];
            for (int x = 0; x < image.width; x += 2)
                row[size_t(x / 2)] = uint8_t(src[x] << 4 | (x + 1 < image.width ? src[x + 1] : 0));
            png_write_row(out.png, row.data());
        }
        png_write_end(out.png, out.info);
        png_destroy_write_struct(&out.png, &out.info);
        out.png = nullptr;
        out.info = nullptr;
        int closed = std::fclose(out.f);
        out.f = nullptr;
        if (closed != 0) {
            if (error) *error = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
            std::remove(tmp.c_str());
            return -1;
        }
    }
    if (std::rename(tmp.c_str(), path) != 0) {
        if (error) *error = std::string("cannot replace ") + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return -1;
    }
    return 0;
}
