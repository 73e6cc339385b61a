// Map images from the sheet data. Pictures are scaled by nearest neighbour exactly as the
// editor's copies scale them (source pixel = destination pixel * 16 / size); marker texts are
// stamped from the rasterised glyphs at the size the editor would choose, clipped to the cell.
#include "display/mapimage.h"
#include "model/planes.h"
#include "levelfile/fileio.h"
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
    if (o.cell < 8 || o.cell > 64 || !bg || !fg || !info || !band || first < 0 || count < 1 || first + count > MAP_SIDE)
        return -1;
    const int pitch = o.cell + (o.grid ? 1 : 0);
    band->width = MAP_SIDE * pitch;
    band->height = count * pitch;
    band->pixels.assign(size_t(band->width) * band->height, 0);
    Canvas canvas{band};
    if (o.grid) {
        for (int k = 1; k <= MAP_SIDE; k++)
            canvas.Fill(Box{k * pitch - 1, 0, k * pitch, band->height}, GRID_LINE);
        for (int k = 1; k <= count; k++)
            canvas.Fill(Box{0, k * pitch - 1, band->width, k * pitch}, GRID_LINE);
    }
    CellLook look;
    for (int row = first; row < first + count; row++)
        for (int column = 0; column < MAP_SIDE; column++) {
            int n = CellIndex(column, row), x = column * pitch, y = (row - first) * pitch;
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
    return RenderMapRows(bg, fg, info, o, 0, MAP_SIDE, image);
}

namespace {

constexpr size_t PIECE = 256 * 1024;     // scanline bytes a piece; fixed, so the file never depends on the machine
constexpr size_t DICTIONARY = 32 * 1024; // deflate's window
constexpr size_t IDAT_MAX = 1024 * 1024; // bytes of an image data chunk

// Memory of one piece, taken from a block the calling thread allocated beforehand: threads that
// map memory of their own wait on each other in the kernel, which cost a sixth of the time.
struct PieceMemory {
    uint8_t *base;
    size_t size, used;
};
constexpr size_t ZLIB_MEMORY = 512 * 1024;   // a level-1 stream with a 32 KB window and memLevel 9 needs about 390 KB
constexpr size_t PIECE_OUT = PIECE + PIECE / 8 + 1024;   // room for incompressible data and the flush
constexpr size_t PER_PIECE = ZLIB_MEMORY + PIECE_OUT;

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

// One piece (length bytes at data, the dictionary bytes before it) as raw deflate into out
// (PIECE_OUT bytes); returns its length, or 0 on failure. Each piece but the first starts from
// the last window of the piece before as its dictionary and each but the last ends on a byte
// boundary (a sync flush) without a final block, so the pieces joined form one deflate stream,
// compressed nearly as well as one piece would be.
size_t DeflatePiece(const uint8_t *data, size_t dictionary, size_t length, bool last, PieceMemory *memory, uint8_t *out)
{
    z_stream z{};
    z.zalloc = PieceAlloc;
    z.zfree = PieceFree;
    z.opaque = memory;
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    bool ok = dictionary == 0 || deflateSetDictionary(&z, data - dictionary, uInt(dictionary)) == Z_OK;
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = uInt(length);
    z.next_out = out;
    z.avail_out = uInt(PIECE_OUT);
    if (ok) {
        int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    }
    const size_t produced = PIECE_OUT - z.avail_out;
    deflateEnd(&z);
    return ok ? produced : 0;
}

/*
 * A PNG written row by row: the scanlines gather until a batch of pieces (one a processor) is
 * full, the batch is deflated side by side and its stream goes out in whole image data chunks,
 * and only the last window stays behind as the next piece's dictionary. The memory is a batch,
 * whatever the image's size; the file is the one a single pass over the whole image would give.
 * libpng writes the signature, the header, the palette, the chunks' lengths and checksums.
 */
struct PngStream {
    FILEWRITE file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string reason;           // what libpng or a write said went wrong
    int width = 0;
    size_t line = 0;              // bytes of a scanline
    uint64_t total = 0;           // scanline bytes of the whole image
    uint64_t consumed = 0;        // of those, deflated already (before raw's first byte past the dictionary)
    std::vector<uint8_t> raw;     // the kept dictionary, then scanlines not deflated yet
    size_t dictionary = 0;
    std::vector<uint8_t> out;     // deflated stream not yet in a chunk
    uLong adler = 1;
    size_t batch = 1;             // pieces deflated at once
    std::unique_ptr<uint8_t[]> block;
    bool open = false;
    bool failed = false;          // a write failed: the rest is not written, and the file not kept

    ~PngStream()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (open)
            EndFileWrite(&file, false);
    }
};

void PngError(png_structp png, png_const_charp message)
{
    auto *s = static_cast<PngStream *>(png_get_error_ptr(png));
    if (s->reason.empty())
        s->reason = message;
    png_longjmp(png, 1);
}

// A failed write is kept, not raised with png_error: its long jump would leave the C++ frames
// between here and the setjmp (the deflating rounds) without their destructors.
void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto *s = static_cast<PngStream *>(png_get_io_ptr(png));
    if (s->failed)
        return;
    if (!WriteAll(s->file.fd, data, length)) {
        s->reason = std::strerror(errno);
        s->failed = true;
    }
}

void PngFlush(png_structp) {}

// Writes the stream gathered so far in chunks of IDAT_MAX (the rest too when all is there); false
// once a write has failed.
bool WriteChunks(PngStream *s, bool all)
{
    size_t at = 0;
    while (s->out.size() - at >= IDAT_MAX || (all && at < s->out.size())) {
        const size_t n = std::min(IDAT_MAX, s->out.size() - at);
        png_write_chunk(s->png, reinterpret_cast<png_const_bytep>("IDAT"), &s->out[at], n);
        at += n;
    }
    s->out.erase(s->out.begin(), s->out.begin() + long(at));
    return !s->failed;
}

// Deflates the whole pieces gathered (with all, the rest too, ending the stream) and writes them.
bool DeflateGathered(PngStream *s, bool all)
{
    const size_t waiting = s->raw.size() - s->dictionary;
    size_t pieces = all ? (waiting + PIECE - 1) / PIECE : waiting / PIECE;
    if (!all)
        pieces = pieces / s->batch * s->batch;   // whole batches only, so every processor has work
    if (pieces == 0)
        return true;
    std::vector<size_t> length(pieces, 0);
    std::atomic<size_t> next{0};
    // At most one batch of output room: pieces beyond it wait for the next round.
    for (size_t first = 0; first < pieces; first += s->batch) {
        const size_t count = std::min(s->batch, pieces - first);
        next = first;
        const size_t stop = first + count;
        auto round = [&] {
            for (size_t k; (k = next.fetch_add(1)) < stop;) {
                const size_t begin = s->dictionary + k * PIECE, end = std::min(s->raw.size(), begin + PIECE);
                const uint64_t at = s->consumed + k * PIECE;
                PieceMemory memory{s->block.get() + (k - first) * PER_PIECE, ZLIB_MEMORY, 0};
                length[k] = DeflatePiece(&s->raw[begin], size_t(std::min<uint64_t>(at, DICTIONARY)), end - begin,
                                         at + (end - begin) == s->total, &memory, memory.base + ZLIB_MEMORY);
            }
        };
        std::vector<std::thread> helpers;
        try {
            while (helpers.size() + 1 < count)
                helpers.emplace_back(round);
        } catch (const std::system_error &) {
            // No more threads to be had: this one does the rest.
        }
        round();
        for (std::thread &t : helpers)
            t.join();
        for (size_t k = first; k < stop; k++) {
            if (length[k] == 0) {
                s->reason = "out of memory for the PNG writer";
                return false;
            }
            const uint8_t *o = s->block.get() + (k - first) * PER_PIECE + ZLIB_MEMORY;
            s->out.insert(s->out.end(), o, o + length[k]);
        }
        if (!WriteChunks(s, false))
            return false;
    }
    const size_t used = std::min(s->raw.size() - s->dictionary, pieces * PIECE);
    s->consumed += used;
    const size_t keep = size_t(std::min<uint64_t>(s->consumed, DICTIONARY));
    const size_t from = s->dictionary + used - keep;
    s->raw.erase(s->raw.begin(), s->raw.begin() + long(from));
    s->dictionary = keep;
    return true;
}

bool PngBegin(PngStream *s, const char *path, int width, int height)
{
    s->width = width;
    s->line = 1 + size_t(width + 1) / 2;
    s->total = uint64_t(s->line) * uint64_t(height);
    s->batch = std::max(1u, std::thread::hardware_concurrency());
    s->batch = std::max<size_t>(1, std::min<size_t>(s->batch, size_t((s->total + PIECE - 1) / PIECE)));
    s->block.reset(new (std::nothrow) uint8_t[s->batch * PER_PIECE]);
    if (!s->block) {
        s->reason = "out of memory for the PNG writer";
        return false;
    }
    s->raw.reserve(s->batch * PIECE + PIECE + DICTIONARY + s->line);
    if (!BeginFileWrite(path, &s->file)) {
        s->reason = std::string("cannot write ") + path + ": " + FileFailure();
        return false;
    }
    s->open = true;
    s->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, s, PngError, nullptr);
    s->info = s->png ? png_create_info_struct(s->png) : nullptr;
    if (!s->info) {
        s->reason = "out of memory for the PNG writer";
        return false;
    }
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    png_set_write_fn(s->png, s, PngWrite, PngFlush);
    png_set_IHDR(s->png, s->info, png_uint_32(width), png_uint_32(height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; i++)
        palette[i] = png_color{png_byte(StandardColours[i] >> 16), png_byte(StandardColours[i] >> 8),
                               png_byte(StandardColours[i])};
    png_set_PLTE(s->png, s->info, palette, 16);
    png_write_info(s->png, s->info);
    if (s->failed)
        return false;
    s->out.assign({0x78, 0x01});   // deflate, 32 KB window, fastest level
    return true;
}

// Rows of pixels as scanlines: a filter byte (none: indexed pictures gain nothing from filters)
// and two pixels a byte.
bool PngRows(PngStream *s, const uint8_t *pixels, int rows)
{
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    for (int y = 0; y < rows; y++) {
        const uint8_t *src = pixels + size_t(y) * size_t(s->width);
        const size_t at = s->raw.size();
        s->raw.resize(at + s->line);
        uint8_t *dst = &s->raw[at];
        *dst++ = 0;
        int x = 0;
        for (; x + 1 < s->width; x += 2)
            *dst++ = uint8_t(src[x] << 4 | src[x + 1]);
        if (x < s->width)
            *dst = uint8_t(src[x] << 4);
        s->adler = adler32(s->adler, &s->raw[at], uInt(s->line));
        if (s->raw.size() - s->dictionary >= s->batch * PIECE && !DeflateGathered(s, false))
            return false;
    }
    return true;
}

bool PngEnd(PngStream *s)
{
    if (setjmp(png_jmpbuf(s->png)))
        return false;
    if (!DeflateGathered(s, true))
        return false;
    for (int shift = 24; shift >= 0; shift -= 8)
        s->out.push_back(uint8_t(s->adler >> shift));
    if (!WriteChunks(s, true))
        return false;
    png_write_chunk(s->png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    if (s->failed)
        return false;
    s->open = false;
    if (!EndFileWrite(&s->file, true)) {
        s->reason = std::string("cannot write ") + s->file.target + ": " + FileFailure();
        return false;
    }
    return true;
}

int16_t Failed(const PngStream &s, std::string *error)
{
    if (error)
        *error = s.reason.empty() ? "the PNG could not be written" : s.reason;
    return -1;
}

} // namespace

int16_t WriteMapPng(const char *path, const MapImage &image, std::string *error)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * size_t(image.height)) {
        if (error) *error = "the image is empty";
        return -1;
    }
    PngStream s;
    if (!PngBegin(&s, path, image.width, image.height) || !PngRows(&s, image.pixels.data(), image.height) || !PngEnd(&s))
        return Failed(s, error);
    return 0;
}

int16_t RenderMapPng(const char *path, const uint16_t *bg, const uint16_t *fg, const uint16_t *info,
                     const MapImageOptions &options, std::string *error)
{
    constexpr int BAND = 4;   // cell rows drawn at a time
    MapImage band;
    if (RenderMapRows(bg, fg, info, options, 0, BAND, &band) != 0) {
        if (error) *error = "the map cannot be drawn";
        return -1;
    }
    PngStream s;
    if (!PngBegin(&s, path, band.width, band.width))
        return Failed(s, error);
    for (int first = 0; first < MAP_SIDE; first += BAND) {
        if (first > 0)
            RenderMapRows(bg, fg, info, options, first, BAND, &band);
        if (!PngRows(&s, band.pixels.data(), band.height))
            return Failed(s, error);
    }
    return PngEnd(&s) ? 0 : Failed(s, error);
}
