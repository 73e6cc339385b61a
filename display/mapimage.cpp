// Map images from the sheet data. Pictures are scaled by nearest neighbour exactly as the
// editor's copies scale them (source pixel = destination pixel * 16 / size); marker texts are
// stamped from the rasterised glyphs at the size the editor would choose, clipped to the cell.
#include "display/mapimage.h"
#include "resources/sheetdata.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <sys/stat.h>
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
        // Held in locals: a store through a byte pointer could change anything, so the compiler
        // would otherwise load the size again for every pixel.
        const int size = p.size;
        const size_t width = size_t(image->width);
        uint8_t *const pixels = image->pixels.data();
        int src[64];
        for (int i = 0; i < size; i++)
            src[i] = sx + i * 16 / size;
        for (int j = 0; j < size; j++) {
            const uint8_t *srow = sheet + (sy + j * 16 / size) * SHEET_W;
            uint8_t *drow = pixels + size_t(y + j) * width + x;
            for (int i = 0; i < size; i++)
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
    const int h = FontOfSize(size).height, w = s->width;
    const int i0 = std::max(0, cell.l - x), i1 = std::min(w, cell.r - x);
    const size_t width = size_t(canvas.image->width);
    uint8_t *const pixels = canvas.image->pixels.data();
    for (int j = std::max(0, cell.t - y); j < h && y + j < cell.b; j++) {
        uint8_t *row = pixels + size_t(y + j) * width + x;
        const char *mask = s->mask + j * w;
        for (int i = i0; i < i1; i++) {
            if (mask[i] == '1')
                row[i] = colour;
            else if (opaque)
                row[i] = 7;
        }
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

int16_t RenderMapRows(const uint16_t *bg, const uint16_t *fg, const uint16_t *info, const MapImageOptions &o,
                      int first, int count, MapImage *band)
{
    if (o.cell < 8 || o.cell > 64 || !bg || !fg || !info || !band || first < 0 || count < 1 || first + count > 128)
        return -1;
    const int pitch = o.cell + (o.grid ? 1 : 0);
    band->width = 128 * pitch;
    band->height = count * pitch;
    band->pixels.assign(size_t(band->width) * band->height, 0);
    Canvas canvas{band};
    if (o.grid) {
        for (int k = 1; k <= 128; k++)
            canvas.Fill(Box{k * pitch - 1, 0, k * pitch, band->height}, GRID_LINE);
        for (int k = 1; k <= count; k++)
            canvas.Fill(Box{0, k * pitch - 1, band->width, k * pitch}, GRID_LINE);
    }
    CellLook look;
    for (int row = first; row < first + count; row++)
        for (int column = 0; column < 128; column++) {
            int n = row * 128 + column, x = column * pitch, y = (row - first) * pitch;
            GetCellLook(bg[n], fg[n], info[n], o.cell, o.cell, static_cast<int16_t>(pitch), o.flags, &look);
            for (int i = 0; i < look.pictures; i++)
                canvas.Picture(look.picture[i], x + look.picture[i].x, y + look.picture[i].y);
            if (look.texts)
                Texts(canvas, x, y, look, Box{x, y, x + o.cell, y + o.cell});
        }
    return 0;
}

int16_t RenderMapImage(const uint16_t *bg, const uint16_t *fg, const uint16_t *info, const MapImageOptions &o,
                       MapImage *image)
{
    return RenderMapRows(bg, fg, info, o, 0, 128, image);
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

// The image data as PNG scanlines: a filter byte (none: indexed pictures gain nothing from
// filters) and two pixels a byte.
std::vector<uint8_t> Scanlines(const MapImage &image)
{
    const size_t line = 1 + size_t(image.width + 1) / 2;
    std::vector<uint8_t> raw(line * size_t(image.height));
    for (int y = 0; y < image.height; y++) {
        const uint8_t *src = &image.pixels[size_t(y) * image.width];
        uint8_t *dst = &raw[size_t(y) * line];
        *dst++ = 0;
        int x = 0;
        for (; x + 1 < image.width; x += 2)
            *dst++ = uint8_t(src[x] << 4 | src[x + 1]);
        if (x < image.width)
            *dst = uint8_t(src[x] << 4);
    }
    return raw;
}

constexpr size_t PIECE = 256 * 1024;     // scanline bytes a piece; fixed, so the file never depends on the machine
constexpr size_t DICTIONARY = 32 * 1024; // deflate's window

// Memory of one piece, taken from a block the calling thread allocated beforehand: threads that
// map memory of their own wait on each other in the kernel, which cost a sixth of the time.
struct PieceMemory {
    uint8_t *base;
    size_t size, used;
};
constexpr size_t ZLIB_MEMORY = 512 * 1024;   // a level-1 stream with a 32 KB window and memLevel 9 needs about 390 KB
constexpr size_t PIECE_OUT = PIECE + PIECE / 8 + 1024;   // room for incompressible data and the flush

voidpf PieceAlloc(voidpf opaque, uInt items, uInt size)
{
    auto *m = static_cast<PieceMemory *>(opaque);
    const size_t n = (size_t(items) * size + 63) & ~size_t(63);
    if (m->size - m->used < n)
        return std::malloc(size_t(items) * size);
    void *p = m->base + m->used;
    m->used += n;
    return p;
}

void PieceFree(voidpf opaque, voidpf p)
{
    auto *m = static_cast<PieceMemory *>(opaque);
    const uintptr_t at = reinterpret_cast<uintptr_t>(p), base = reinterpret_cast<uintptr_t>(m->base);
    if (at < base || at >= base + m->size)
        std::free(p);
}

// One piece as raw deflate into out (PIECE_OUT bytes); returns its length, or 0 on failure. Each
// piece but the first starts from the last window of the piece before as its dictionary and each
// but the last ends on a byte boundary (a sync flush) without a final block, so the pieces joined
// form one deflate stream, compressed nearly as well as one piece would be.
size_t DeflatePiece(const std::vector<uint8_t> &raw, size_t begin, size_t end, PieceMemory *memory, uint8_t *out)
{
    z_stream z{};
    z.zalloc = PieceAlloc;
    z.zfree = PieceFree;
    z.opaque = memory;
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    bool ok = true;
    if (begin > 0) {
        size_t from = begin > DICTIONARY ? begin - DICTIONARY : 0;
        ok = deflateSetDictionary(&z, &raw[from], uInt(begin - from)) == Z_OK;
    }
    const bool last = end == raw.size();
    z.next_in = const_cast<Bytef *>(&raw[begin]);
    z.avail_in = uInt(end - begin);
    z.next_out = out;
    z.avail_out = uInt(PIECE_OUT);
    if (ok) {
        int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    }
    const size_t length = PIECE_OUT - z.avail_out;
    deflateEnd(&z);
    return ok ? length : 0;
}

// The zlib stream of the scanlines, its pieces deflated side by side on the machine's processors.
bool DeflateScanlines(const std::vector<uint8_t> &raw, std::vector<uint8_t> *stream)
{
    const size_t pieces = std::max<size_t>(1, (raw.size() + PIECE - 1) / PIECE);
    constexpr size_t PER_PIECE = ZLIB_MEMORY + PIECE_OUT;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[pieces * PER_PIECE]);
    if (!block)
        return false;
    std::vector<size_t> length(pieces, 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < pieces;) {
            PieceMemory memory{block.get() + k * PER_PIECE, ZLIB_MEMORY, 0};
            length[k] = DeflatePiece(raw, k * PIECE, std::min(raw.size(), (k + 1) * PIECE), &memory,
                                     memory.base + ZLIB_MEMORY);
        }
    };
    std::vector<std::thread> helpers;
    const size_t wanted = std::min<size_t>(pieces, std::max(1u, std::thread::hardware_concurrency())) - 1;
    try {
        while (helpers.size() < wanted)
            helpers.emplace_back(work);
    } catch (const std::system_error &) {
        // No more threads to be had: this one does the rest.
    }
    work();
    for (std::thread &t : helpers)
        t.join();

    size_t total = 6;
    for (size_t n : length) {
        if (n == 0)
            return false;
        total += n;
    }
    stream->reserve(total);
    stream->assign({0x78, 0x01});   // deflate, 32 KB window, fastest level
    for (size_t k = 0; k < pieces; k++) {
        const uint8_t *out = block.get() + k * PER_PIECE + ZLIB_MEMORY;
        stream->insert(stream->end(), out, out + length[k]);
    }
    uLong sum = adler32(adler32(0, nullptr, 0), raw.data(), uInt(raw.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        stream->push_back(uint8_t(sum >> shift));
    return true;
}

} // namespace

/* libpng writes the signature, the header, the palette, the chunks' lengths and checksums; the
   image data it would deflate row by row on one processor, which takes most of a whole map's
   time, so it gets the stream deflated above as ready IDAT chunks. */
int16_t WriteMapPng(const char *path, const MapImage &image, std::string *error)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * size_t(image.height)) {
        if (error) *error = "the image is empty";
        return -1;
    }
    std::string reason;
    std::string tmp = std::string(path) + ".XXXXXX";
    std::vector<uint8_t> stream;
    if (!DeflateScanlines(Scanlines(image), &stream)) {
        if (error) *error = "out of memory for the PNG writer";
        return -1;
    }
    {
        PngFile out;
        // A temporary file of its own, created exclusively, with the permissions a new file gets.
        int fd = mkstemp(tmp.data());
        if (fd < 0) {
            if (error) *error = std::string("cannot create ") + tmp + ": " + std::strerror(errno);
            return -1;
        }
        const mode_t mask = umask(0);
        umask(mask);
        (void)fchmod(fd, 0666 & ~mask);
        out.f = fdopen(fd, "wb");
        if (!out.f) {
            if (error) *error = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
            close(fd);
            std::remove(tmp.c_str());
            return -1;
        }
        out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, PngError, nullptr);
        out.info = out.png ? png_create_info_struct(out.png) : nullptr;
        if (!out.info) {
            if (error) *error = "out of memory for the PNG writer";
            std::remove(tmp.c_str());
            return -1;
        }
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
        png_write_info(out.png, out.info);
        constexpr size_t IDAT_MAX = 1024 * 1024;
        for (size_t at = 0; at < stream.size(); at += IDAT_MAX)
            png_write_chunk(out.png, reinterpret_cast<png_const_bytep>("IDAT"), &stream[at],
                            std::min(IDAT_MAX, stream.size() - at));
        png_write_chunk(out.png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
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
