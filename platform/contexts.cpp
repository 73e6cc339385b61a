// Device contexts and GDI objects: the handle tables, the stock objects, the painter a context
// opens for what the direct writes do not do, and the calls that make, select and free them.
#include "platform/layer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cstring>

namespace layer {
namespace {
HandleTable<GdiObject> objects;
HandleTable<DeviceContext> contexts;
// EndPaintersOn returns at once while this is zero, so Painter and EndPainter must keep it in
// step: one up for a painter opened, one down for a painter ended.
int openPainters = 0; // painters open on any context: none means no context needs closing
QImage defaultBitmapImage(1, 1, QImage::Format_RGB32);
} // namespace

// Indexed by the stock constants and filled by MakeStock. A slot it does not fill stays null, and
// GetStockObject hands that null on. The size of 32 is repeated in its bounds check.
HGDIOBJ stockObjects[32];

GdiObject *Obj(const void *h) { return h ? objects.Get(uintptr_t(h)) : nullptr; }
DeviceContext *Dc(HDC h) { return h ? contexts.Get(uintptr_t(h)) : nullptr; }

HGDIOBJ NewObject(GdiObject o) { return HGDIOBJ(objects.Add(std::make_unique<GdiObject>(std::move(o)))); }

// A memory context draws into its selected bitmap, or into the shared 1 by 1 image when it has
// none, so drawing there has somewhere to go. A window context draws into the window's backing
// image and gets null if the window is gone or has no image yet. The pointer refers to an image
// owned by the bitmap or window and must not outlive it.
QImage *Surface(DeviceContext *d)
{
    if (!d) return nullptr;
    if (d->memory) {
        GdiObject *b = Obj(d->bitmap);
        if (b && b->type == GdiObject::Bitmap) return &b->image;
        return &defaultBitmapImage;
    }
    Window *w = Win(d->wnd);
    if (!w || w->image.isNull()) return nullptr;
    return &w->image;
}

// Must run before the painted image is freed or the context turns to another one, because a
// QPainter may not outlive its device. Does nothing when no painter is open; d itself must not be
// null.
void EndPainter(DeviceContext *d)
{
    if (d->painter) {
        d->painter->end();
        d->painter.reset();
        d->painterOn = nullptr;
        --openPainters;
    }
}

// Keeps one painter per context and reuses it while the surface is the same image, compared by
// address. Null when there is nothing to draw on, which also covers a null d, since Surface then
// answers null.
QPainter *Painter(DeviceContext *d)
{
    QImage *img = Surface(d);
    if (!img || img->isNull()) return nullptr;
    if (d->painter && d->painterOn == img) return d->painter.get();
    EndPainter(d);
    // Qt allows one active painter on an image, and another context may have this one open, for
    // instance when two contexts hold the same bitmap.
    EndPaintersOn(img);
    // QImage shares pixels between copies until one is written to. Asking for writable bits makes
    // the separate copy now, while no painter is at work on the image.
    img->bits(); // own the pixels before painting on them
    d->painter = std::make_unique<QPainter>(img);
    d->painterOn = img;
    ++openPainters;
    // A new painter starts unclipped, so the clip kept in the context has to be put back each time
    // one is opened.
    if (d->hasClip) d->painter->setClipRegion(d->clip);
    return d->painter.get();
}
// Stores the clip in two forms: the region for Painter and its single rectangles in clipRects. The
// two must change together. A painter that is already open is not touched here.
void SetClip(DeviceContext *d, const QRegion &region)
{
    d->clip = region;
    d->hasClip = true;
    d->clipRects.assign(region.begin(), region.end());
}

void MakeStock()
{
    // BLACK_BRUSH stands for the whole set: once its slot is filled, later calls return at once.
    // That makes it cheap for NewDc, FontOf, GetStockObject and CreateFont to call this first.
    if (stockObjects[BLACK_BRUSH]) return;
    // Brushes and pens differ here just in the pen style. The stock mark is what makes
    // DeleteObject leave the object alone.
    auto plain = [](int i, GdiObject::Type type, COLORREF c, bool null) {
        GdiObject o;
        o.type = type;
        o.stock = true;
        o.colour = c;
        o.null = null;
        if (type == GdiObject::Pen)
            o.penStyle = null ? PS_NULL : PS_SOLID;
        stockObjects[i] = NewObject(o);
    };
    auto brush = [&](int i, COLORREF c, bool null) { plain(i, GdiObject::Brush, c, null); };
    auto pen = [&](int i, COLORREF c, bool null) { plain(i, GdiObject::Pen, c, null); };
    brush(WHITE_BRUSH, RGB(255, 255, 255), false);
    brush(LTGRAY_BRUSH, RGB(192, 192, 192), false);
    brush(GRAY_BRUSH, RGB(128, 128, 128), false);
    brush(DKGRAY_BRUSH, RGB(64, 64, 64), false);
    brush(BLACK_BRUSH, RGB(0, 0, 0), false);
    brush(NULL_BRUSH, 0, true);
    pen(WHITE_PEN, RGB(255, 255, 255), false);
    pen(BLACK_PEN, RGB(0, 0, 0), false);
    pen(NULL_PEN, 0, true);
    auto font = [](int i, const char *family, int pixels, bool fixed) {
        GdiObject o;
        o.type = GdiObject::Font;
        o.stock = true;
        o.font = QFont(family);
        o.font.setPixelSize(pixels);
        o.font.setStyleHint(fixed ? QFont::Monospace : QFont::SansSerif);
        o.font.setFixedPitch(fixed);
        stockObjects[i] = NewObject(o);
    };
    font(ANSI_VAR_FONT, "Sans Serif", 12, false);
    font(SYSTEM_FONT, "Sans Serif", 13, false);
    font(ANSI_FIXED_FONT, "Monospace", 12, true);
    font(OEM_FIXED_FONT, "Monospace", 12, true);
    GdiObject pal;
    pal.type = GdiObject::Palette;
    pal.stock = true;
    stockObjects[DEFAULT_PALETTE] = NewObject(pal);
    // Opaque black, the same start as a bitmap from CreateCompatibleBitmap. A QImage made by size
    // alone has undefined pixels.
    defaultBitmapImage.fill(0xFF000000u);
}

// MakeStock has to come first, as the new context starts with the stock pen, brush, font and
// palette. DeleteObject falls back to the same pen, brush and font.
HDC NewDc(HWND wnd, bool memory)
{
    MakeStock();
    auto d = std::make_unique<DeviceContext>();
    d->wnd = wnd;
    d->memory = memory;
    d->pen = HPEN(stockObjects[BLACK_PEN]);
    d->brush = HBRUSH(stockObjects[WHITE_BRUSH]);
    d->font = HFONT(stockObjects[SYSTEM_FONT]);
    d->palette = HPALETTE(stockObjects[DEFAULT_PALETTE]);
    return HDC(contexts.Add(std::move(d)));
}

// The painter is ended first so that its drawing is complete in the image before FlushScreen is
// called for the window. A memory context has no window to flush. After Remove, d is dangling.
void FreeDc(HDC h)
{
    DeviceContext *d = Dc(h);
    if (!d) return;
    EndPainter(d);
    if (!d->memory)
        if (Window *w = Win(d->wnd)) FlushScreen(w);
    contexts.Remove(uintptr_t(h));
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor &c) { return RGB(c.red(), c.green(), c.blue()); }

// Brushes are ours, or a system colour index plus one (the usual class background).
QColor BrushColour(HBRUSH brush, bool *isNull)
{
    *isNull = true;
    if (!brush) return QColor();
    uintptr_t v = uintptr_t(brush);
    // Values below 64 are read as a colour index plus one, the one being there so that index 0
    // differs from a null brush. StaticProc passes COLOR_BTNFACE + 1, and taking one off gives
    // COLOR_BTNFACE back.
    if (v < 64) {
        *isNull = false;
        return ToQColor(GetSysColor(int(v) - 1));
    }
    GdiObject *o = Obj(brush);
    if (!o || o->type != GdiObject::Brush || o->null) return QColor();
    *isNull = false;
    return ToQColor(o->colour);
}

// Falls back to the system font for a null, unknown or wrong kind of handle, so callers get a
// usable font in any case. MakeStock guarantees that the fallback exists.
QFont FontOf(HFONT font)
{
    MakeStock();
    GdiObject *o = Obj(font);
    if (!o || o->type != GdiObject::Font) o = Obj(stockObjects[SYSTEM_FONT]);
    return o->font;
}

QPainter *DcPainter(HDC dc)
{
    DeviceContext *d = Dc(dc);
    return d ? Painter(d) : nullptr;
}

// Needed before an image is freed or painted through another context. EndPainter alters the
// contexts but not their table, so it can be called during the walk.
void EndPaintersOn(const QImage *image)
{
    if (!openPainters) return;
    contexts.ForEach([&](uintptr_t, DeviceContext *d) {
        if (d->painter && d->painterOn == image) EndPainter(d);
    });
}

// Copies an image (32-bit) into a new bitmap handle.
HBITMAP BitmapFromImage(const QImage &image)
{
    GdiObject o;
    o.type = GdiObject::Bitmap;
    // An image already in this format is shared, not copied, by convertToFormat; the pixels
    // separate when either side is first written to.
    o.image = image.convertToFormat(QImage::Format_RGB32);
    return HBITMAP(NewObject(std::move(o)));
}

} // namespace layer

using namespace layer;

// ------------------------------------------------------------------------------------------------
// Contexts and objects
// ------------------------------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC) { return NewDc(nullptr, true); }

BOOL DeleteDC(HDC dc)
{
    // Checked here because FreeDc is silent about an unknown handle and the caller is owed an
    // answer.
    if (!Dc(dc)) return FALSE;
    FreeDc(dc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(0xFF000000u);
    return BitmapFromImage(img);
}

// Understands 1 and 32 bits a pixel, with rows from the top down. Any other depth, or no bits,
// gives a black bitmap of the requested size, not a failure.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void *bits)
{
    if (width <= 0 || height <= 0) return nullptr;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(0xFF000000u);
    if (bits && bitsPerPixel == 1) {
        // Rows of a 1-bit bitmap are padded to 16 bits: a width of 10 takes 2 bytes, a width of 17
        // takes 4. The highest bit of a byte is the leftmost pixel, and a set bit becomes white.
        int stride = ((width + 15) / 16) * 2;
        const BYTE *b = static_cast<const BYTE *>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (b[y * stride + x / 8] & (0x80 >> (x % 8))) img.setPixel(x, y, 0xFFFFFFFFu);
    } else if (bits && bitsPerPixel == 32) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                img.setPixel(x, y, 0xFF000000u | static_cast<const uint32_t *>(bits)[y * width + x]);
    }
    return BitmapFromImage(img);
}

namespace layer {
namespace {
// The pixels of a device-independent bitmap: 1, 4, 8, 24 or 32 bits a pixel, uncompressed, bottom-up
// (positive height) or top-down, colours from the table. False for any other kind.
bool DecodeDib(const BITMAPINFOHEADER *header, const void *bits, const RGBQUAD *table, int colours, QImage *img)
{
    // The caller must have passed the header through DibSizeOk and made img 32-bit and of this
    // same size. For 8 bits or fewer the table needs at least one entry.
    int width = header->biWidth, height = std::abs(header->biHeight);
    int bpp = header->biBitCount;
    if (header->biCompression != BI_RGB || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) return false;
    // Rows are padded to 4 bytes. A width of 10 at 24 bits is 240 bits; (240 + 31) / 32 is 8, so a
    // row takes 32 bytes, of which 30 hold pixels.
    int stride = ((width * bpp + 31) / 32) * 4;
    const BYTE *p = static_cast<const BYTE *>(bits);
    for (int row = 0; row < height; ++row) {
        // With a positive height of 3, the first stored row goes to y = 2 and the last to y = 0.
        int y = header->biHeight > 0 ? height - 1 - row : row;
        const BYTE *line = p + size_t(row) * size_t(stride);
        uint32_t *out = reinterpret_cast<uint32_t *>(img->scanLine(y));
        for (int x = 0; x < width; ++x) {
            uint32_t v;
            if (bpp <= 8) {
                int idx;
                if (bpp == 8) idx = line[x];
                else if (bpp == 4) idx = (x & 1) ? line[x / 2] & 0x0F : line[x / 2] >> 4;
                else idx = (line[x / 8] >> (7 - x % 8)) & 1;
                // An index beyond the table takes the first colour instead of reading past the
                // end.
                if (idx >= colours) idx = 0;
                const RGBQUAD &q = table[idx];
                v = 0xFF000000u | (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
            } else {
                const BYTE *px = line + x * (bpp / 8);
                // Stored as blue, green, red. At 32 bits the fourth byte is ignored and the pixel
                // made opaque.
                v = 0xFF000000u | (uint32_t(px[2]) << 16) | (uint32_t(px[1]) << 8) | px[0];
            }
            out[x] = v;
        }
    }
    return true;
}

// The limit of 16384 a side also keeps the int stride in DecodeDib from overflowing: 16384 * 32 is
// far below the int range. Run it before any size is computed from the header.
bool DibSizeOk(const BITMAPINFOHEADER *header)
{
    int width = header->biWidth, height = std::abs(header->biHeight);
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

int DibColours(const BITMAPINFOHEADER *ih)
{
    int bpp = ih->biBitCount;
    // A count of zero means a full table, so 4 bits give 16 colours. A stated 300 at 8 bits is
    // held to 256. Above 8 bits there is no table to read, hence 0.
    return bpp <= 8 ? (ih->biClrUsed ? int(std::min<DWORD>(ih->biClrUsed, 1u << bpp)) : 1 << bpp) : 0;
}
} // namespace

// Checks the headers, then the extents of table and pixels against the file's length, and only
// then decodes. Any failure gives a null image.
QImage ImageFromBitmapFile(const QByteArray &file)
{
    const size_t size = size_t(file.size());
    const size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    if (size < headers) return QImage();
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    // Copied out instead of cast, since the bytes in the file need not be aligned for these
    // structures.
    std::memcpy(&fh, file.constData(), sizeof fh);
    std::memcpy(&ih, file.constData() + sizeof fh, sizeof ih);
    if (fh.bfType != 0x4D42 || ih.biSize < sizeof ih || !DibSizeOk(&ih)) return QImage();
    const int colours = DibColours(&ih);
    // The table begins after the header's own stated size, which may be larger than the structure
    // read here.
    const size_t table = sizeof fh + size_t(ih.biSize);
    const size_t stride = ((size_t(ih.biWidth) * ih.biBitCount + 31) / 32) * 4;
    const size_t height = size_t(std::abs(ih.biHeight));
    // The order matters: bfOffBits is compared with size before it is subtracted, as the unsigned
    // difference would otherwise wrap to a huge number and let the last test pass.
    if (table + size_t(colours) * sizeof(RGBQUAD) > size || fh.bfOffBits > size || stride * height > size - fh.bfOffBits)
        return QImage();
    std::vector<RGBQUAD> colourTable(static_cast<size_t>(colours));
    if (colours) std::memcpy(colourTable.data(), file.constData() + table, colourTable.size() * sizeof(RGBQUAD));
    QImage img(ih.biWidth, int(height), QImage::Format_RGB32);
    if (img.isNull() || !DecodeDib(&ih, file.constData() + fh.bfOffBits, colourTable.data(), colours, &img)) return QImage();
    return img;
}

} // namespace layer

/* Builds a bitmap from a device-independent one (the kinds DecodeDib reads); anything else gives
 * no bitmap. */
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER *header, DWORD init, const void *bits, const BITMAPINFO *info, UINT)
{
    if (!header || !DibSizeOk(header)) return nullptr;
    QImage img(header->biWidth, std::abs(header->biHeight), QImage::Format_RGB32);
    img.fill(0xFF000000u);
    // Without CBM_INIT or bits the caller wants just the size, and gets a black bitmap.
    if (!(init & CBM_INIT) || !bits) return BitmapFromImage(img);
    const BITMAPINFOHEADER *ih = info ? &info->bmiHeader : header;
    // Without a separate info block the colours are taken from directly behind the header. The
    // colour count comes from the same block as the table.
    const RGBQUAD *table = info ? info->bmiColors : reinterpret_cast<const RGBQUAD *>(reinterpret_cast<const BYTE *>(header) + header->biSize);
    if (!DecodeDib(header, bits, table, DibColours(ih), &img)) return nullptr;
    return BitmapFromImage(img);
}

// Answers for bitmaps alone. A null buffer asks for the size needed; a buffer too small gets
// nothing and 0. Depth and row length describe the 32-bit image held here, not the format the
// bitmap was created from.
int GetObject(HGDIOBJ object, int size, LPVOID buffer)
{
    GdiObject *o = Obj(object);
    if (!o || o->type != GdiObject::Bitmap) return 0;
    if (!buffer) return int(sizeof(BITMAP));
    if (size < int(sizeof(BITMAP))) return 0;
    BITMAP b{};
    b.bmWidth = o->image.width();
    b.bmHeight = o->image.height();
    b.bmWidthBytes = o->image.bytesPerLine();
    b.bmPlanes = 1;
    b.bmBitsPixel = 32;
    std::memcpy(buffer, &b, sizeof b);
    return int(sizeof(BITMAP));
}

HGDIOBJ GetStockObject(int which)
{
    MakeStock();
    if (which < 0 || which >= 32) return nullptr;
    return stockObjects[which];
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    GdiObject o;
    o.type = GdiObject::Pen;
    o.penStyle = style;
    // A width of 0 asks for the thinnest line, which is one pixel.
    o.width = std::max(1, width);
    o.colour = colour;
    o.null = style == PS_NULL;
    return HPEN(NewObject(o));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    GdiObject o;
    o.type = GdiObject::Brush;
    o.colour = colour;
    return HBRUSH(NewObject(o));
}

HFONT CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE, BYTE, BYTE,
                 BYTE, BYTE, LPCSTR face)
{
    MakeStock();
    GdiObject o;
    o.type = GdiObject::Font;
    // Starts from the stock font, so a missing face or a zero height keeps that font's family or
    // its 12 pixels.
    o.font = Obj(stockObjects[ANSI_VAR_FONT])->font;
    if (face && *face) o.font.setFamily(QString::fromLocal8Bit(face));
    // The sign is dropped: -13 and 13 both give 13 pixels.
    if (height != 0) o.font.setPixelSize(std::abs(height));
    // Two weights are told apart: FW_BOLD and above is bold, anything lighter is normal, and
    // FW_DONTCARE keeps the base font's weight.
    if (weight != FW_DONTCARE) o.font.setWeight(weight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    o.font.setItalic(italic != 0);
    o.font.setUnderline(underline != 0);
    o.font.setStrikeOut(strikeOut != 0);
    return HFONT(NewObject(o));
}

// The object's own type decides which slot it goes into. The previous handle is returned so that
// the caller can put it back; null means failure, or that no bitmap was selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext *d = Dc(dc);
    GdiObject *o = Obj(object);
    if (!d || !o) return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->type) {
    case GdiObject::Pen: old = HGDIOBJ(d->pen); d->pen = HPEN(object); break;
    case GdiObject::Brush: old = HGDIOBJ(d->brush); d->brush = HBRUSH(object); break;
    case GdiObject::Font:
        old = HGDIOBJ(d->font);
        d->font = HFONT(object);
        if (d->painter) d->painter->setFont(o->font);
        break;
    case GdiObject::Bitmap:
        if (!d->memory) return nullptr;
        // The open painter is tied to the old bitmap's image. Ending it makes the next Painter
        // call open one on the new bitmap.
        EndPainter(d);
        old = d->bitmap ? HGDIOBJ(d->bitmap) : nullptr;
        d->bitmap = HBITMAP(object);
        break;
    case GdiObject::Palette: old = HGDIOBJ(d->palette); d->palette = HPALETTE(object); break;
    }
    return old;
}

// Stock objects report success but stay, as contexts and callers share them. For others, painters
// are ended first, then contexts let go of the handle, and the object is freed last.
BOOL DeleteObject(HGDIOBJ object)
{
    GdiObject *o = Obj(object);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    if (o->type == GdiObject::Bitmap) EndPaintersOn(&o->image);
    // A context that still holds it falls back to its default surface.
    contexts.ForEach([&](uintptr_t, DeviceContext *d) {
        if (d->bitmap == HBITMAP(object)) d->bitmap = nullptr;
        // Back to the stock objects NewDc starts with, so no context is left with a handle to a
        // freed pen, brush or font.
        if (d->pen == HPEN(object)) d->pen = HPEN(stockObjects[BLACK_PEN]);
        if (d->brush == HBRUSH(object)) d->brush = HBRUSH(stockObjects[WHITE_BRUSH]);
        if (d->font == HFONT(object)) d->font = HFONT(stockObjects[SYSTEM_FONT]);
    });
    objects.Remove(uintptr_t(object));
    return TRUE;
}

// The entries are not kept: drawing is in 32-bit colour, so a palette is just a handle that can be
// selected and deleted.
HPALETTE CreatePalette(const LOGPALETTE *palette)
{
    if (!palette) return nullptr;
    GdiObject o;
    o.type = GdiObject::Palette;
    return HPALETTE(NewObject(o));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    DeviceContext *d = Dc(dc);
    GdiObject *o = Obj(palette);
    if (!d || !o || o->type != GdiObject::Palette) return nullptr;
    HPALETTE old = d->palette;
    d->palette = palette;
    return old;
}

// Zero is the number of entries remapped; there is no hardware palette to change. UINT(-1) reports
// an unknown context.
UINT RealizePalette(HDC dc) { return Dc(dc) ? 0 : UINT(-1); }

// The context is ignored, as the answers are the same for each. Without a display the screen
// counts as 1024 by 768, so layout code still gets usable numbers.
int GetDeviceCaps(HDC, int index)
{
    QSize screen(1024, 768);
    if (HaveGui())
        if (QScreen *s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    switch (index) {
    case HORZRES: return screen.width();
    case VERTRES: return screen.height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1; // more colours than a table could hold
    case SIZEPALETTE: return 0;
    case RASTERCAPS: return RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}
