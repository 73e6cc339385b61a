// Drawing: device contexts on backing images and bitmaps, pens, brushes, fonts, lines, fills,
// inversion, text, copies, the invalid region and scrolling.
//
// Every surface is a QImage in Format_RGB32. Copies, fills and inversion write pixels directly
// through a row pointer and stride taken once a call (no allocation, no QPainter, no per-row
// checks), which keeps a full map repaint of tens of thousands of small copies cheap; text,
// ellipses and wide pens go through a QPainter that a context opens when first needed and closes
// before the next direct pixel write.
#include "platform/layer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStaticText>
#include <unordered_map>
#include <utility>
#include <cstring>

namespace layer {
namespace {

// One record serves each kind of object, and type tells which fields count: colour, width and
// penStyle for a pen, colour for a brush, font and its caches for a font, image for a bitmap. null
// marks a pen or brush that draws nothing, stock an object that DeleteObject leaves in place.
struct GdiObject {
    enum Type { Pen, Brush, Font, Bitmap, Palette } type;
    bool stock = false;
    COLORREF colour = 0;
    int width = 1;
    int penStyle = PS_SOLID;
    bool null = false;
    QFont font{};
    std::shared_ptr<QFontMetrics> metrics{}; // made on first use: text calls measure every time
    struct Laid {
        QStaticText text;
        int width;
        qreal top; // from the text's top to where the laid-out text starts, given the whole-pixel baseline
    };
    std::shared_ptr<std::unordered_map<QString, Laid>> laidOut{}; // texts shaped once, drawn often
    QImage image{};
};

// Drawing state behind an HDC. With memory set the target is the selected bitmap, otherwise the
// image of window wnd. Pen, brush, font and bitmap are kept as handles and looked up at each use,
// not held as pointers. painter and painterOn are set and cleared together; painterOn is the image
// the painter has open.
struct DeviceContext {
    HWND wnd = nullptr;
    bool memory = false;
    HBITMAP bitmap = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    QPoint pos;
    QRegion clip;
    bool hasClip = false;
    std::vector<QRect> clipRects; // the clip's rectangles, kept apart for the direct writes
    std::unique_ptr<QPainter> painter;
    QImage *painterOn = nullptr;
};

HandleTable<GdiObject> objects;
HandleTable<DeviceContext> contexts;
int openPainters = 0; // painters open on any context: none means no context needs closing
HGDIOBJ stockObjects[32];
// Memory contexts without a bitmap share this pixel, so Surface has an image to give them and
// drawing needs no special case.
QImage defaultBitmapImage(1, 1, QImage::Format_RGB32);

GdiObject *Obj(const void *h) { return h ? objects.Get(uintptr_t(h)) : nullptr; }
DeviceContext *Dc(HDC h) { return h ? contexts.Get(uintptr_t(h)) : nullptr; }

HGDIOBJ NewObject(GdiObject o) { return HGDIOBJ(objects.Add(std::make_unique<GdiObject>(std::move(o)))); }

// A COLORREF has red in its low byte, a pixel has blue there, so the two trade places: RGB(255,
// 128, 0) is 0x000080FF and becomes 0xFFFF8000. The top byte is set to 0xFF, which the raster
// operations then preserve.
inline uint32_t Pixel(COLORREF c) { return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }
inline COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// The image is looked up anew at each call, as the bitmap or the window can go away between calls.
// For an unknown window or an empty image the result is null, and the drawing calls report
// failure.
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

void EndPainter(DeviceContext *d)
{
    if (d->painter) {
        d->painter->end();
        d->painter.reset();
        d->painterOn = nullptr;
        // Keeps step with the increment in Painter; a count that is too low would let Direct write
        // under an open painter.
        --openPainters;
    }
}

// Hands out the context's painter, opening one if there is none or if it sits on another image. It
// stays open after the call for the next text or shape, until a direct write or another context's
// painter on the same image closes it.
QPainter *Painter(DeviceContext *d)
{
    QImage *img = Surface(d);
    if (!img || img->isNull()) return nullptr;
    if (d->painter && d->painterOn == img) return d->painter.get();
    EndPainter(d);
    // A QImage takes one active painter at a time, so those of other contexts on this image are
    // closed first.
    EndPaintersOn(img);
    img->bits(); // own the pixels before painting on them
    d->painter = std::make_unique<QPainter>(img);
    d->painterOn = img;
    ++openPainters;
    // A fresh painter knows nothing of the context's clip, so it is handed over at each opening.
    if (d->hasClip) d->painter->setClipRegion(d->clip);
    return d->painter.get();
}

// Pixels of a surface as the direct writes see them: taken once a call, so rows are plain
// pointer arithmetic.
struct Raster {
    // The pointers hold while the image keeps its pixel block. Resizing or detaching the image
    // makes them stale, so the drawing calls fetch a Raster each time and do not keep it.
    QImage *image = nullptr;
    uint32_t *bits = nullptr;
    qsizetype stride = 0; // in pixels
    int width = 0, height = 0;
    uint32_t *Row(int y) const { return bits + y * stride; }
};

// Half-open pixel rectangle: the clipping arithmetic of the direct writes, all inline.
struct Box {
    // r and b are the first column and row outside, so the width is r - l. Two boxes that do not
    // meet intersect to one with l >= r or t >= b, which Empty reports.
    int l, t, r, b;
    bool Empty() const { return l >= r || t >= b; }
    Box operator&(const Box &o) const { return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)}; }
};
inline Box BoxOf(const QRect &q) { return {q.x(), q.y(), q.x() + q.width(), q.y() + q.height()}; }
inline QRect RectOf(const Box &b) { return QRect(b.l, b.t, b.r - b.l, b.b - b.t); }

// An open painter is not told of the change, so the clip must be set before any drawing:
// BeginPaint and EraseNow do it on a context just made. An empty region still sets hasClip, and
// the direct writes then change no pixel.
void SetClip(DeviceContext *d, const QRegion &region)
{
    d->clip = region;
    d->hasClip = true;
    d->clipRects.assign(region.begin(), region.end());
}

// Describes the pixels of img starting at bits; false for a null image (bits null).
bool Describe(QImage *img, uint32_t *bits, Raster *out)
{
    if (!bits) return false;
    out->bits = bits;
    out->image = img;
    out->stride = img->bytesPerLine() / 4;
    out->width = img->width();
    out->height = img->height();
    return true;
}

/* The surface to write pixels into directly: every open painter on it is closed first and its
 * pixels are owned (detached) once here. */
bool Direct(DeviceContext *d, Raster *out)
{
    QImage *img = Surface(d);
    if (!img) return false;
    if (openPainters) EndPaintersOn(img);
    // bits() detaches an image whose data is shared with a copy, so the write does not show in
    // that copy. This may move the pixels, and row pointers taken earlier then point at the old
    // block.
    return Describe(img, reinterpret_cast<uint32_t *>(img->bits()), out);
}

// The surface to read pixels from: no detach, painters stay open (they write straight through).
bool Readable(DeviceContext *d, Raster *out)
{
    QImage *img = Surface(d);
    if (!img) return false;
    return Describe(img, const_cast<uint32_t *>(reinterpret_cast<const uint32_t *>(img->constBits())), out);
}

// Reports a changed area of a window to NoteScreenDirty; a bitmap has no screen to refresh. The
// area may reach beyond the image, as it is cut to size here.
void Touched(DeviceContext *d, const Box &r)
{
    if (d->memory || r.Empty()) return;
    if (Window *w = Win(d->wnd)) {
        // Most writes of a paint fall inside what is already waiting for the screen.
        const QRect &dirty = w->screenDirty;
        // right() and bottom() of a QRect lie inside it, r and b of a box outside, hence the + 1:
        // a dirty rectangle of columns 0 to 9 holds a box with r = 10.
        if (!dirty.isNull() && r.l >= dirty.left() && r.t >= dirty.top() && r.r <= dirty.right() + 1 &&
            r.b <= dirty.bottom() + 1)
            return;
        Box c = r & Box{0, 0, w->image.width(), w->image.height()};
        if (!c.Empty()) NoteScreenDirty(w, RectOf(c));
    }
}
void Touched(DeviceContext *d, const QRect &r) { Touched(d, BoxOf(r)); }

/* Calls f for each part of target inside the surface and the context's clip. */
template <class F> void ForEachClip(DeviceContext *d, const Raster &ras, Box target, F f)
{
    // Cutting to the surface first is what lets the callbacks index rows without checks of their
    // own.
    target = target & Box{0, 0, ras.width, ras.height};
    if (target.Empty()) return;
    if (!d->hasClip) {
        f(target);
        return;
    }
    // The rectangles of a QRegion do not overlap, so a pixel is visited once; a second visit would
    // undo an inversion.
    for (const QRect &r : d->clipRects) {
        Box c = BoxOf(r) & target;
        if (!c.Empty()) f(c);
    }
}

// Right and bottom of a RECT are exclusive, the corner points of a QRect inclusive: left 2, right
// 10 becomes columns 2 to 9, width 8.
QRect FromRect(const RECT *r) { return QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1)); }
Box BoxOf(const RECT *r) { return {r->left, r->top, r->right, r->bottom}; }

void FillPixels(DeviceContext *d, const Raster &ras, const Box &r, uint32_t value)
{
    ForEachClip(d, ras, r, [&](const Box &c) {
        const int n = c.r - c.l;
        for (int y = c.t; y < c.b; ++y) std::fill_n(ras.Row(y) + c.l, n, value);
    });
}
void FillPixels(DeviceContext *d, const Raster &ras, const QRect &r, uint32_t value) { FillPixels(d, ras, BoxOf(r), value); }

void InvertPixels(DeviceContext *d, const Raster &ras, const Box &r)
{
    ForEachClip(d, ras, r, [&](const Box &c) {
        for (int y = c.t; y < c.b; ++y) {
            uint32_t *row = ras.Row(y);
            // Flips the three colour bytes and keeps the top byte, so a second call restores the
            // pixels.
            for (int x = c.l; x < c.r; ++x) row[x] ^= 0x00FFFFFFu;
        }
    });
}

// Combines one pixel and keeps the top byte at 0xFF: SRCAND sets that byte in the source before
// the and, SRCINVERT clears it before the exclusive or, NOTSRCCOPY puts it back after the
// complement. A code without a case copies the source.
inline uint32_t Rop(uint32_t dst, uint32_t src, DWORD rop)
{
    switch (rop) {
    case SRCCOPY: return src;
    case SRCPAINT: return dst | src;
    case SRCAND: return dst & (src | 0xFF000000u);
    case SRCINVERT: return dst ^ (src & 0x00FFFFFFu);
    case NOTSRCCOPY: return ~src | 0xFF000000u;
    default: return src;
    }
}

// Does its work once: NewDc, GetStockObject and the font lookups call it first, and a filled
// BLACK_BRUSH slot tells that the objects exist. Slots not filled here stay null.
void MakeStock()
{
    if (stockObjects[BLACK_BRUSH]) return;
    auto brush = [](int i, COLORREF c, bool null) {
        GdiObject o{GdiObject::Brush};
        o.stock = true;
        o.colour = c;
        o.null = null;
        stockObjects[i] = NewObject(o);
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255), false);
    brush(LTGRAY_BRUSH, RGB(192, 192, 192), false);
    brush(GRAY_BRUSH, RGB(128, 128, 128), false);
    brush(DKGRAY_BRUSH, RGB(64, 64, 64), false);
    brush(BLACK_BRUSH, RGB(0, 0, 0), false);
    brush(NULL_BRUSH, 0, true);
    auto pen = [](int i, COLORREF c, bool null) {
        GdiObject o{GdiObject::Pen};
        o.stock = true;
        o.colour = c;
        o.null = null;
        o.penStyle = null ? PS_NULL : PS_SOLID;
        stockObjects[i] = NewObject(o);
    };
    pen(WHITE_PEN, RGB(255, 255, 255), false);
    pen(BLACK_PEN, RGB(0, 0, 0), false);
    pen(NULL_PEN, 0, true);
    auto font = [](int i, const char *family, int pixels, bool fixed) {
        GdiObject o{GdiObject::Font};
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
    GdiObject pal{GdiObject::Palette};
    pal.stock = true;
    stockObjects[DEFAULT_PALETTE] = NewObject(pal);
    defaultBitmapImage.fill(0xFF000000u);
}

// Starts with the stock objects, so drawing calls find a pen, brush and font before the program
// selects its own. The clip is left off, and the handle lives until FreeDc.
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

// The painter ends before FlushScreen, so that its work is in the image by then, and before the
// context goes. A bitmap still selected is left alive, as the context does not own it.
void FreeDc(HDC h)
{
    DeviceContext *d = Dc(h);
    if (!d) return;
    EndPainter(d);
    if (!d->memory)
        if (Window *w = Win(d->wnd)) FlushScreen(w);
    contexts.Remove(uintptr_t(h));
}

QPen QtPen(GdiObject *p)
{
    if (!p || p->null || p->penStyle == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(ToQColor(p->colour));
    pen.setWidth(std::max(1, p->width));
    pen.setStyle(p->penStyle == PS_DASH ? Qt::DashLine : p->penStyle == PS_DOT ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

/* A line of a one-pixel solid pen from (x0, y0) to (x1, y1), the end point excluded. */
void ThinLine(DeviceContext *d, const Raster &ras, int x0, int y0, int x1, int y1, uint32_t value)
{
    // The + 1 and - 1 on the end point drop it in either direction: from 2 to 5 the box spans
    // columns 2 to 4, from 5 to 2 columns 3 to 5. A line to its own start draws nothing.
    if (y0 == y1 || x0 == x1) {
        if (x0 == x1 && y0 == y1) return;
        // Straight lines are fills one pixel wide; the end point stays out.
        Box r = y0 == y1 ? Box{std::min(x0, x1 + 1), y0, std::max(x0, x1 - 1) + 1, y0 + 1}
                         : Box{x0, std::min(y0, y1 + 1), x0 + 1, std::max(y0, y1 - 1) + 1};
        FillPixels(d, ras, r, value);
        Touched(d, r);
        return;
    }
    // Bresenham's method, with dx positive and dy negative; err is the drift from the ideal line.
    // From (0, 0) to (4, 2) dx = 4, dy = -2 and err starts at 2, which draws (0, 0), (1, 1), (2,
    // 1) and (3, 2) and stops at the end point.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    while (!(x == x1 && y == y1)) {
        // The clip is tested pixel by pixel, while x and y go on stepping outside it, so a line
        // that comes back into view is still on its course.
        if (x >= 0 && y >= 0 && x < ras.width && y < ras.height && (!d->hasClip || d->clip.contains(QPoint(x, y))))
            ras.Row(y)[x] = value;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    Touched(d, QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1))));
}

} // namespace

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor &c) { return RGB(c.red(), c.green(), c.blue()); }

// Brushes are ours, or a system colour index plus one (the usual class background).
QColor BrushColour(HBRUSH brush, bool *isNull)
{
    *isNull = true;
    if (!brush) return QColor();
    uintptr_t v = uintptr_t(brush);
    // Values under 64 are read as a colour index plus one: 6 asks GetSysColor for index 5. This
    // rests on object handles being 64 or above.
    if (v < 64) {
        *isNull = false;
        return ToQColor(GetSysColor(int(v) - 1));
    }
    GdiObject *o = Obj(brush);
    if (!o || o->type != GdiObject::Brush || o->null) return QColor();
    *isNull = false;
    return ToQColor(o->colour);
}

QFont FontOf(HFONT font)
{
    MakeStock();
    GdiObject *o = Obj(font);
    if (!o || o->type != GdiObject::Font) o = Obj(stockObjects[SYSTEM_FONT]);
    return o->font;
}

namespace {
// The metrics of a context's font, kept with the font object.
const QFontMetrics &MetricsOf(HFONT font)
{
    MakeStock();
    GdiObject *o = Obj(font);
    if (!o || o->type != GdiObject::Font) o = Obj(stockObjects[SYSTEM_FONT]);
    // Built once per font object. The reference handed out lives as long as that object, so it
    // must be used before the font can be deleted.
    if (!o->metrics) o->metrics = std::make_shared<QFontMetrics>(o->font);
    return *o->metrics;
}

/* A text laid out once in a font and kept: shaping is most of what drawing a short text costs,
 * and the program draws the same few texts (numbers, markers) over and over. */
const GdiObject::Laid &LaidOut(HFONT font, const QString &s)
{
    MakeStock();
    GdiObject *o = Obj(font);
    if (!o || o->type != GdiObject::Font) o = Obj(stockObjects[SYSTEM_FONT]);
    if (!o->laidOut) o->laidOut = std::make_shared<std::unordered_map<QString, GdiObject::Laid>>();
    auto &cache = *o->laidOut;
    auto found = cache.find(s);
    if (found != cache.end()) return found->second;
    // Bounds the cache: at 1024 texts it starts afresh. The clear ends references given out
    // earlier, so a caller must be done with one before it asks for the next.
    if (cache.size() >= 1024) cache.clear();
    const QFontMetrics &fm = MetricsOf(font);
    // top lines up the fractional ascent with the whole-pixel one: with 12 against 11.6 the text
    // starts 0.4 lower and its baseline lands on 12.
    GdiObject::Laid laid{QStaticText(s), fm.horizontalAdvance(s), fm.ascent() - QFontMetricsF(o->font).ascent()};
    laid.text.setTextFormat(Qt::PlainText);
    laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.text.prepare(QTransform(), o->font);
    return cache.emplace(s, std::move(laid)).first->second;
}
} // namespace

QPainter *DcPainter(HDC dc)
{
    DeviceContext *d = Dc(dc);
    return d ? Painter(d) : nullptr;
}
void DcTouched(HDC dc, const QRect &r)
{
    if (DeviceContext *d = Dc(dc)) Touched(d, r);
}

// Called before an image's pixels are written directly, replaced or freed. The match is by
// address, so it needs the very QImage that Surface returned and not a copy of it.
void EndPaintersOn(const QImage *image)
{
    if (!openPainters) return;
    contexts.ForEach([&](uintptr_t, DeviceContext *d) {
        if (d->painter && d->painterOn == image) EndPainter(d);
    });
}

// Keeps the old top left part and fills the rest with the window's brush, or black without one.
// The image object stays at its address while its pixels are replaced, so painters on it end
// first, and a Raster taken before is stale afterwards.
void ResizeBacking(Window *w, QSize size)
{
    if (w->image.size() == size) return;
    EndPaintersOn(&w->image);
    if (size.isEmpty()) {
        w->image = QImage();
        return;
    }
    QImage fresh(size, QImage::Format_RGB32);
    bool isNull = true;
    QColor c = BrushColour(w->brush, &isNull);
    fresh.fill(isNull ? QColor(Qt::black) : c);
    if (!w->image.isNull()) {
        int cw = std::min(size.width(), w->image.width()), ch = std::min(size.height(), w->image.height());
        for (int y = 0; y < ch; ++y)
            std::memcpy(fresh.scanLine(y), w->image.constScanLine(y), size_t(cw) * 4);
    }
    w->image = fresh;
}

// Copies an image (32-bit) into a new bitmap handle.
HBITMAP BitmapFromImage(const QImage &image)
{
    GdiObject o{GdiObject::Bitmap};
    o.image = image.convertToFormat(QImage::Format_RGB32);
    return HBITMAP(NewObject(std::move(o)));
}

} // namespace layer

using namespace layer;

// ------------------------------------------------------------------------------------------------
// Invalid region and painting
// ------------------------------------------------------------------------------------------------
BOOL InvalidateRect(HWND wnd, const RECT *rect, BOOL erase)
{
    Window *w = Win(wnd);
    if (!w || !w->client) return FALSE;
    // A Qt control paints itself, so the request goes to Qt's own update and no region is kept
    // here.
    if (w->kind == Kind::QtControl) {
        w->client->update();
        return TRUE;
    }
    QRect all(QPoint(0, 0), w->client->size());
    QRect r = rect ? FromRect(rect) & all : all;
    if (r.isEmpty()) return TRUE;
    w->invalid |= r;
    if (erase) w->eraseNeeded = true;
    MarkPaintPending(w);
    return TRUE;
}

BOOL ValidateRect(HWND wnd, const RECT *rect)
{
    Window *w = Win(wnd);
    if (!w) return FALSE;
    if (rect) w->invalid -= FromRect(rect);
    else w->invalid = QRegion();
    // With nothing left to paint there is nothing to erase; a flag left set would cause an erase
    // at the next invalidation, even one that asked for none.
    if (w->invalid.isEmpty()) w->eraseNeeded = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND wnd, RECT *rect, BOOL)
{
    Window *w = Win(wnd);
    if (!w || w->invalid.isEmpty()) {
        if (rect) SetRectEmpty(rect);
        return FALSE;
    }
    QRect b = w->invalid.boundingRect();
    if (rect) SetRect(rect, b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    return TRUE;
}

/* Takes the invalid region: the context is clipped to it, the region becomes valid, and when an
 * erase was asked for the window gets WM_ERASEBKGND first (fErase tells whether it was left
 * unerased). */
HDC BeginPaint(HWND wnd, PAINTSTRUCT *ps)
{
    Window *w = Win(wnd);
    if (!w || !ps) return nullptr;
    *ps = PAINTSTRUCT{};
    w->beganPaint = true;
    // The region is taken and emptied before WM_ERASEBKGND goes out, so whatever the handler
    // invalidates is kept for the next paint.
    QRegion region = w->invalid;
    bool erase = w->eraseNeeded;
    w->invalid = QRegion();
    w->eraseNeeded = false;
    HDC dc = NewDc(wnd, false);
    DeviceContext *d = Dc(dc);
    SetClip(d, region);
    QRect b = region.boundingRect();
    if (!b.isEmpty()) SetRect(&ps->rcPaint, b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    ps->hdc = dc;
    ps->fErase = TRUE;
    if (erase && Send(wnd, WM_ERASEBKGND, WPARAM(dc), 0)) ps->fErase = FALSE;
    // The handler may have destroyed the window, so w is not used from here on. The context is
    // still returned, for EndPaint to free.
    if (!Win(wnd)) return dc;
    // Reports the bounding box as a whole, so the area is put down for the screen even where the
    // program then draws nothing.
    Touched(d, b);
    return dc;
}

// Erases ahead of the paint and leaves the region invalid for BeginPaint; clearing eraseNeeded
// keeps that from erasing a second time. When the handler returns 0 the flag stays. The window is
// looked up again after the message, since the handler may have destroyed it.
void layer::EraseNow(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w || !w->eraseNeeded || w->invalid.isEmpty()) return;
    HDC dc = NewDc(wnd, false);
    DeviceContext *d = Dc(dc);
    SetClip(d, w->invalid);
    if (Send(wnd, WM_ERASEBKGND, WPARAM(dc), 0))
        if (Window *again = Win(wnd)) again->eraseNeeded = false;
    FreeDc(dc);
}

BOOL EndPaint(HWND, const PAINTSTRUCT *ps)
{
    if (ps) FreeDc(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND wnd)
{
    if (wnd && !Win(wnd)) return nullptr;
    return NewDc(wnd, false);
}

int ReleaseDC(HWND, HDC dc)
{
    if (!Dc(dc)) return 0;
    FreeDc(dc);
    return 1;
}

BOOL ScrollWindow(HWND wnd, int dx, int dy, const RECT *scrollRect, const RECT *clipRect)
{
    Window *w = Win(wnd);
    if (!w || w->image.isNull()) return FALSE;
    QRect all = w->image.rect();
    QRect area = clipRect ? FromRect(clipRect) & all : scrollRect ? FromRect(scrollRect) & all : all;
    if (area.isEmpty() || (dx == 0 && dy == 0)) return TRUE;
    EndPaintersOn(&w->image);
    // The part of the area that gets its pixels from within the area. With rows 0 to 99 and dy =
    // 10 it is rows 10 to 99, filled from rows 0 to 89, and rows 0 to 9 are uncovered.
    QRect dest = area.translated(dx, dy) & area;
    if (!dest.isEmpty()) {
        int width = dest.width();
        uint32_t *bits = reinterpret_cast<uint32_t *>(w->image.bits());
        const qsizetype stride = w->image.bytesPerLine() / 4;
        auto copyRow = [&](int y) {
            const uint32_t *src = bits + (y - dy) * stride + (dest.left() - dx);
            uint32_t *dst = bits + y * stride + dest.left();
            if (dy) CopyPixels(dst, src, width); // rows apart never overlap
            else std::memmove(dst, src, size_t(width) * 4);
        };
        // Moving down, the lowest row is copied first: row 99 takes row 89 before row 89 is
        // overwritten. Moving up needs the reverse order.
        if (dy > 0)
            for (int y = dest.bottom(); y >= dest.top(); --y) copyRow(y);
        else
            for (int y = dest.top(); y <= dest.bottom(); ++y) copyRow(y);
    }
    // Whatever was invalid moves with the pixels; the uncovered strip becomes invalid.
    QRegion inside = w->invalid & area;
    QRegion uncovered = QRegion(area) - QRegion(dest);
    // Damage outside the area stays put. Damage inside shifts with its pixels and is cut to the
    // area, since those pixels still lack their drawing at the new place.
    w->invalid = (w->invalid - area) | (inside.translated(dx, dy) & area) | uncovered;
    if (!uncovered.isEmpty()) {
        w->eraseNeeded = true;
        MarkPaintPending(w);
    }
    NoteScreenDirty(w, area);
    return TRUE;
}

// ------------------------------------------------------------------------------------------------
// Contexts and objects
// ------------------------------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC) { return NewDc(nullptr, true); }

BOOL DeleteDC(HDC dc)
{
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

HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void *bits)
{
    if (width <= 0 || height <= 0) return nullptr;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(0xFF000000u);
    if (bits && bitsPerPixel == 1) {
        // Rows of 1-bit data are padded to 16 bits: a width of 17 takes 4 bytes. The leftmost
        // pixel is the high bit, so x = 9 is mask 0x40 of byte 1. Depths other than 1 and 32 leave
        // the bitmap black.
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

/* Builds a bitmap from a device-independent one: 1, 4, 8, 24 or 32 bits a pixel, uncompressed,
 * bottom-up (positive height) or top-down, colours from the header's table. Anything else or
 * pixels that would lie beyond what the header promises give no bitmap. */
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER *header, DWORD init, const void *bits, const BITMAPINFO *info, UINT)
{
    if (!header) return nullptr;
    int width = header->biWidth, height = std::abs(header->biHeight);
    // The limits keep the int arithmetic below in range: 16384 * 32 + 31 is 524319.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(0xFF000000u);
    // Without CBM_INIT or pixels the bitmap is made from the size alone: the format is not checked
    // and the image stays black.
    if (!(init & CBM_INIT) || !bits) return BitmapFromImage(img);
    int bpp = header->biBitCount;
    if (header->biCompression != BI_RGB || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) return nullptr;
    const BITMAPINFOHEADER *ih = info ? &info->bmiHeader : header;
    // biClrUsed = 0 stands for the full table of 1 << bpp entries, and a larger number is cut to
    // that. At 24 and 32 bits no table is read.
    int colours = bpp <= 8 ? (ih->biClrUsed ? int(std::min<DWORD>(ih->biClrUsed, 1u << bpp)) : 1 << bpp) : 0;
    const RGBQUAD *table = info ? info->bmiColors : reinterpret_cast<const RGBQUAD *>(reinterpret_cast<const BYTE *>(header) + header->biSize);
    // Rows are padded to 32 bits: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives 12
    // bytes.
    int stride = ((width * bpp + 31) / 32) * 4;
    const BYTE *p = static_cast<const BYTE *>(bits);
    for (int row = 0; row < height; ++row) {
        // A positive height stores the bottom row first, so row 0 goes to image row height - 1.
        int y = header->biHeight > 0 ? height - 1 - row : row;
        const BYTE *line = p + size_t(row) * size_t(stride);
        uint32_t *out = reinterpret_cast<uint32_t *>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            uint32_t v;
            if (bpp <= 8) {
                int idx;
                if (bpp == 8) idx = line[x];
                else if (bpp == 4) idx = (x & 1) ? line[x / 2] & 0x0F : line[x / 2] >> 4;
                else idx = (line[x / 8] >> (7 - x % 8)) & 1;
                // An index past the table would read beyond its end; with 16 colours, index 20
                // takes entry 0.
                if (idx >= colours) idx = 0;
                const RGBQUAD &q = table[idx];
                v = 0xFF000000u | (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
            } else {
                const BYTE *px = line + x * (bpp / 8);
                v = 0xFF000000u | (uint32_t(px[2]) << 16) | (uint32_t(px[1]) << 8) | px[0];
            }
            out[x] = v;
        }
    }
    return BitmapFromImage(img);
}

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
    GdiObject o{GdiObject::Pen};
    o.penStyle = style;
    o.width = std::max(1, width);
    o.colour = colour;
    o.null = style == PS_NULL;
    return HPEN(NewObject(o));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    GdiObject o{GdiObject::Brush};
    o.colour = colour;
    return HBRUSH(NewObject(o));
}

HFONT CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE, BYTE, BYTE,
                 BYTE, BYTE, LPCSTR face)
{
    MakeStock();
    GdiObject o{GdiObject::Font};
    o.font = Obj(stockObjects[ANSI_VAR_FONT])->font;
    if (face && *face) o.font.setFamily(QString::fromLocal8Bit(face));
    // Either sign of the height sets the pixel size, so -12 and 12 give the same font; 0 keeps the
    // 12 pixels of the stock font copied above.
    if (height != 0) o.font.setPixelSize(std::abs(height));
    if (weight != FW_DONTCARE) o.font.setWeight(weight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    o.font.setItalic(italic != 0);
    o.font.setUnderline(underline != 0);
    o.font.setStrikeOut(strikeOut != 0);
    return HFONT(NewObject(o));
}

// The object's type picks the slot, and the handle that was in it is returned so that the caller
// can put it back. The context does not own what is selected.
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
        // An open painter keeps its own font, so it is told at once; pens and brushes are set by
        // the calls that draw with the painter.
        if (d->painter) d->painter->setFont(o->font);
        break;
    case GdiObject::Bitmap:
        // A window context draws on the window's image and takes no bitmap. In a memory context
        // the painter ends here, since it is open on the image being replaced.
        if (!d->memory) return nullptr;
        EndPainter(d);
        old = d->bitmap ? HGDIOBJ(d->bitmap) : nullptr;
        d->bitmap = HBITMAP(object);
        break;
    case GdiObject::Palette: old = HGDIOBJ(d->palette); d->palette = HPALETTE(object); break;
    }
    return old;
}

BOOL DeleteObject(HGDIOBJ object)
{
    GdiObject *o = Obj(object);
    if (!o) return FALSE;
    // Stock objects report success and stay, as contexts fall back on them.
    if (o->stock) return TRUE;
    // The image goes with the object, so a painter on it must end before Remove.
    if (o->type == GdiObject::Bitmap) EndPaintersOn(&o->image);
    // A context that still holds it falls back to its default surface.
    contexts.ForEach([&](uintptr_t, DeviceContext *d) {
        if (d->bitmap == HBITMAP(object)) d->bitmap = nullptr;
        if (d->pen == HPEN(object)) d->pen = HPEN(stockObjects[BLACK_PEN]);
        if (d->brush == HBRUSH(object)) d->brush = HBRUSH(stockObjects[WHITE_BRUSH]);
        if (d->font == HFONT(object)) d->font = HFONT(stockObjects[SYSTEM_FONT]);
    });
    objects.Remove(uintptr_t(object));
    return TRUE;
}

HPALETTE CreatePalette(const LOGPALETTE *palette)
{
    if (!palette) return nullptr;
    GdiObject o{GdiObject::Palette};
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

UINT RealizePalette(HDC dc) { return Dc(dc) ? 0 : UINT(-1); }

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

// ------------------------------------------------------------------------------------------------
// Lines, shapes, fills
// ------------------------------------------------------------------------------------------------
DWORD MoveTo(HDC dc, int x, int y)
{
    DeviceContext *d = Dc(dc);
    if (!d) return 0;
    // Packs the old x into the low word and y into the high word; the return value holds 16 bits
    // of each, while d->pos keeps the full numbers.
    DWORD old = DWORD(MAKELONG(d->pos.x(), d->pos.y()));
    d->pos = QPoint(x, y);
    return old;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT *previous)
{
    DeviceContext *d = Dc(dc);
    if (!d) return FALSE;
    if (previous) *previous = POINT{int16_t(d->pos.x()), int16_t(d->pos.y())};
    d->pos = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext *d = Dc(dc);
    if (!d) return FALSE;
    QPoint from = d->pos;
    // The position moves before the pen is looked at, so a chain of LineTo calls goes on from here
    // even with a null pen.
    d->pos = QPoint(x, y);
    GdiObject *pen = Obj(d->pen);
    if (!pen || pen->null || pen->penStyle == PS_NULL) return TRUE;
    if (pen->width <= 1 && pen->penStyle == PS_SOLID) {
        Raster ras;
        if (!Direct(d, &ras)) return FALSE;
        ThinLine(d, ras, from.x(), from.y(), x, y, Pixel(pen->colour));
        return TRUE;
    }
    QPainter *p = Painter(d);
    if (!p) return FALSE;
    p->setPen(QtPen(pen));
    p->drawLine(from, QPoint(x, y));
    Touched(d, QRect(from, QPoint(x, y)).normalized().adjusted(-pen->width, -pen->width, pen->width, pen->width));
    return TRUE;
}

/* Outline with the pen (a wide pen straddles the edge: (w - 1) / 2 pixels outside on the left
 * and top, w / 2 inside on the right and bottom), interior with the brush; right and bottom
 * exclusive. */
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext *d = Dc(dc);
    Raster img;
    if (!d || !Direct(d, &img)) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    GdiObject *pen = Obj(d->pen);
    bool hasPen = pen && !pen->null && pen->penStyle != PS_NULL;
    bool isNull = true;
    QColor fill = BrushColour(d->brush, &isNull);
    if (!isNull) {
        // With a pen the fill leaves out the edge: for left 0 and right 10 it covers columns 1 to
        // 8, between outline columns 0 and 9. Without a pen it covers 0 to 8.
        QRect inner = hasPen ? QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2))
                             : QRect(QPoint(left, top), QPoint(right - 2, bottom - 2));
        if (inner.isValid()) FillPixels(d, img, inner, Pixel(FromQColor(fill)));
    }
    if (hasPen) {
        int w = std::max(1, pen->width);
        int lo = (w - 1) / 2;
        uint32_t v = Pixel(pen->colour);
        // The four strips start at l, t, r and b. With left 10, right 20 and a 3-pixel pen, l = 9
        // and r = 18, so the upright strips cover columns 9 to 11 and 18 to 20. They overlap the
        // level ones in the corners, where a plain fill writes the same value twice.
        int l = left - lo, t = top - lo, r = right - 1 - w / 2, b = bottom - 1 - w / 2;
        FillPixels(d, img, QRect(l, t, r + w - l, w), v);
        FillPixels(d, img, QRect(l, b, r + w - l, w), v);
        FillPixels(d, img, QRect(l, t, w, b + w - t), v);
        FillPixels(d, img, QRect(r, t, w, b + w - t), v);
    }
    Touched(d, QRect(QPoint(left - 4, top - 4), QPoint(right + 4, bottom + 4)));
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext *d = Dc(dc);
    QPainter *p = d ? Painter(d) : nullptr;
    if (!p) return FALSE;
    p->setPen(QtPen(Obj(d->pen)));
    bool isNull = true;
    QColor fill = BrushColour(d->brush, &isNull);
    p->setBrush(isNull ? QBrush(Qt::NoBrush) : QBrush(fill));
    // Qt draws a one-pixel outline over the rectangle's size plus one. With left 0 and right 10
    // the QRect spans 0 to 8, so the outline ends in column 9, the last one inside the exclusive
    // edge.
    p->drawEllipse(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
    Touched(d, QRect(QPoint(left - 4, top - 4), QPoint(right + 4, bottom + 4)));
    return TRUE;
}

int FillRect(HDC dc, const RECT *rect, HBRUSH brush)
{
    DeviceContext *d = Dc(dc);
    if (!d || !rect) return 0;
    bool isNull = true;
    QColor c = BrushColour(brush, &isNull);
    if (isNull) return 1;
    Raster img;
    if (!Direct(d, &img)) return 0;
    Box r = BoxOf(rect);
    FillPixels(d, img, r, Pixel(FromQColor(c)));
    Touched(d, r);
    return 1;
}

int FrameRect(HDC dc, const RECT *rect, HBRUSH brush)
{
    DeviceContext *d = Dc(dc);
    if (!d || !rect) return 0;
    bool isNull = true;
    QColor c = BrushColour(brush, &isNull);
    Raster img;
    if (isNull || !Direct(d, &img)) return 0;
    uint32_t v = Pixel(FromQColor(c));
    QRect r = FromRect(rect);
    // The strips lie inside the rectangle, since right() and bottom() from FromRect are the last
    // column and row within it.
    FillPixels(d, img, QRect(r.left(), r.top(), r.width(), 1), v);
    FillPixels(d, img, QRect(r.left(), r.bottom(), r.width(), 1), v);
    FillPixels(d, img, QRect(r.left(), r.top(), 1, r.height()), v);
    FillPixels(d, img, QRect(r.right(), r.top(), 1, r.height()), v);
    Touched(d, r);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT *rect)
{
    DeviceContext *d = Dc(dc);
    if (!d || !rect) return FALSE;
    Raster img;
    if (!Direct(d, &img)) return FALSE;
    Box r = BoxOf(rect);
    InvertPixels(d, img, r);
    Touched(d, r);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    DeviceContext *d = Dc(dc);
    Raster img;
    if (!d || !Direct(d, &img)) return COLORREF(-1);
    Box r{x, y, x + 1, y + 1};
    FillPixels(d, img, r, Pixel(colour));
    Touched(d, r);
    return colour;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext *d = Dc(dc);
    Raster img;
    if (!d || !Readable(d, &img) || x < 0 || y < 0 || x >= img.width || y >= img.height) return COLORREF(-1);
    return FromPixel(img.Row(y)[x]);
}

// ------------------------------------------------------------------------------------------------
// Copies
// ------------------------------------------------------------------------------------------------
namespace {

template <int N> void CopyRows(uint32_t *dp, const uint32_t *sp, qsizetype ds, qsizetype ss, int rows)
{
    for (int r = 0; r < rows; ++r, dp += ds, sp += ss) std::memcpy(dp, sp, N * 4);
}

/* An unscaled copy of box c from the source at offset (sx, sy). Within one image the rows go
 * bottom-up when the source lies above, so no row is read after it was written. */
void CopyBox(const Raster &di, const Raster &si, const Box &c, int sx, int sy, DWORD rop, bool same)
{
    // Nothing is checked here: the caller has cut c so that it lies in the target, and so that c
    // shifted by (sx, sy) lies in the source. A copy from source column 20 to column 100 has sx =
    // -80.
    const int n = c.r - c.l, rows = c.b - c.t;
    uint32_t *dp = di.Row(c.t) + c.l;
    const uint32_t *sp = si.Row(c.t + sy) + c.l + sx;
    qsizetype ds = di.stride, ss = si.stride;
    // Starting at the last row and negating the strides lets the loops below run in either
    // direction without a second version of each.
    if (same && sy < 0) {
        dp += (rows - 1) * ds;
        sp += (rows - 1) * ss;
        ds = -ds;
        ss = -ss;
    }
    switch (rop) {
    case SRCCOPY:
        if (same) {
            for (int r = 0; r < rows; ++r, dp += ds, sp += ss) std::memmove(dp, sp, size_t(n) * 4);
            return;
        }
        // The widths of cell pictures get rows of fixed size, which become a few moves each.
        switch (n) {
        case 4: CopyRows<4>(dp, sp, ds, ss, rows); return;
        case 8: CopyRows<8>(dp, sp, ds, ss, rows); return;
        case 16: CopyRows<16>(dp, sp, ds, ss, rows); return;
        case 32: CopyRows<32>(dp, sp, ds, ss, rows); return;
        default:
            for (int r = 0; r < rows; ++r, dp += ds, sp += ss) CopyPixels(dp, sp, n);
            return;
        }
    case SRCAND:
        for (int r = 0; r < rows; ++r, dp += ds, sp += ss)
            for (int i = 0; i < n; ++i) dp[i] &= sp[i] | 0xFF000000u;
        return;
    case SRCPAINT:
        for (int r = 0; r < rows; ++r, dp += ds, sp += ss)
            for (int i = 0; i < n; ++i) dp[i] |= sp[i];
        return;
    default:
        for (int r = 0; r < rows; ++r, dp += ds, sp += ss) {
            // A copy towards higher addresses within one image runs from right to left, so pixels
            // are read before they are overwritten.
            if (same && dp > sp)
                for (int i = n - 1; i >= 0; --i) dp[i] = Rop(dp[i], sp[i], rop);
            else
                for (int i = 0; i < n; ++i) dp[i] = Rop(dp[i], sp[i], rop);
        }
        return;
    }
}

} // namespace

/* Copies with nearest-neighbour scaling: destination pixel (x + i) takes source pixel
 * srcX + i * srcWidth / width; a negative width on either side mirrors. Source pixels beyond the
 * source leave the destination as it was. */
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    DeviceContext *d = Dc(dest);
    if (!d) return FALSE;
    // These operations read no source, so they leave before src is looked up, and it may be null.
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY) return PatBlt(dest, x, y, width, height, rop);
    DeviceContext *s = Dc(src);
    if (!s) return FALSE;
    // The destination first: owning its pixels may move them, and the source may be the same image.
    Raster di, si;
    if (!Direct(d, &di) || !Readable(s, &si)) return FALSE;
    if (width > 0 && height > 0 && width == srcWidth && height == srcHeight) {
        // Unscaled and unmirrored, the copy of every cell picture: straight to the rows, only
        // the part whose source lies inside the source image.
        Box target{x, y, x + width, y + height};
        // The third box is the source image seen in target coordinates: with x = 10, srcX = 4 and
        // a source 16 wide it spans columns 6 to 21. Target pixels outside it are left alone.
        Box b = target & Box{0, 0, di.width, di.height} & Box{x - srcX, y - srcY, x - srcX + si.width, y - srcY + si.height};
        if (!b.Empty()) {
            const bool same = di.bits == si.bits;
            if (!d->hasClip) {
                CopyBox(di, si, b, srcX - x, srcY - y, rop, same);
            } else {
                for (const QRect &r : d->clipRects) {
                    Box c = BoxOf(r) & b;
                    if (!c.Empty()) CopyBox(di, si, c, srcX - x, srcY - y, rop, same);
                }
            }
        }
        Touched(d, target);
        return TRUE;
    }
    // Zero sizes have nothing to copy, and a zero width or height would be a divisor below.
    if (!width || !height || !srcWidth || !srcHeight) return TRUE;
    bool flipX = false, flipY = false;
    // Makes the sizes positive and moves the origin to the other edge: x = 20 with width -8
    // becomes x = 12, width 8. Mirroring both sides cancels out, which is why flipX toggles and is
    // not simply set.
    if (width < 0) { x += width; width = -width; flipX = !flipX; }
    if (height < 0) { y += height; height = -height; flipY = !flipY; }
    if (srcWidth < 0) { srcX += srcWidth; srcWidth = -srcWidth; flipX = !flipX; }
    if (srcHeight < 0) { srcY += srcHeight; srcHeight = -srcHeight; flipY = !flipY; }
    const int sw = si.width, sh = si.height;
    const bool unscaledX = width == srcWidth && !flipX;
    const bool unscaledY = height == srcHeight && !flipY;
    const bool same = di.bits == si.bits;
    static std::vector<int> columns; // drawing happens on the one GUI thread
    if (!unscaledX) {
        if (int(columns.size()) < width) columns.resize(size_t(width));
        for (int i = 0; i < width; ++i) {
            // With 4 source columns stretched to 8, i = 5 gives k = 2, or column 4 - 1 - 2 = 1
            // when mirrored. The product is made in 64 bits because two large sizes could overflow
            // an int.
            int k = int((int64_t(i) * srcWidth) / width);
            columns[size_t(i)] = srcX + (flipX ? srcWidth - 1 - k : k);
        }
    }
    Box target{x, y, x + width, y + height};
    ForEachClip(d, di, target, [&](Box c) {
        if (unscaledX && unscaledY) {
            // Only the part whose source lies inside the source image.
            c = c & Box{x - srcX, y - srcY, x - srcX + sw, y - srcY + sh};
            if (!c.Empty()) CopyBox(di, si, c, srcX - x, srcY - y, rop, same);
            return;
        }
        if (unscaledX) {
            // Only the columns whose source lies inside the source image.
            c.l = std::max(c.l, x - srcX);
            c.r = std::min(c.r, x - srcX + sw);
            if (c.Empty()) return;
        }
        const int n = c.r - c.l;
        const int shift = srcX - x;
        const int *cols = unscaledX ? nullptr : columns.data() - x;
        auto copyRow = [&](int dy) {
            int sy;
            if (unscaledY) {
                sy = srcY + (dy - y);
            } else {
                int k = int((int64_t(dy - y) * srcHeight) / height);
                sy = srcY + (flipY ? srcHeight - 1 - k : k);
            }
            if (sy < 0 || sy >= sh) return;
            const uint32_t *srow = si.Row(sy);
            uint32_t *drow = di.Row(dy);
            if (unscaledX) {
                const uint32_t *sp = srow + c.l + shift;
                uint32_t *dp = drow + c.l;
                switch (rop) {
                case SRCCOPY:
                    if (same) std::memmove(dp, sp, size_t(n) * 4);
                    else CopyPixels(dp, sp, n);
                    return;
                case SRCAND:
                    for (int i = 0; i < n; ++i) dp[i] &= sp[i] | 0xFF000000u;
                    return;
                case SRCPAINT:
                    for (int i = 0; i < n; ++i) dp[i] |= sp[i];
                    return;
                default:
                    if (same && dp > sp)
                        for (int i = n - 1; i >= 0; --i) dp[i] = Rop(dp[i], sp[i], rop);
                    else
                        for (int i = 0; i < n; ++i) dp[i] = Rop(dp[i], sp[i], rop);
                    return;
                }
            }
            if (rop == SRCCOPY) {
                for (int dx = c.l; dx < c.r; ++dx) {
                    int sx = cols[dx];
                    // The unsigned comparison tests both ends at once: -1 turns into a huge number
                    // and fails just as a column past sw does.
                    if (unsigned(sx) < unsigned(sw)) drow[dx] = srow[sx];
                }
                return;
            }
            for (int dx = c.l; dx < c.r; ++dx) {
                int sx = cols[dx];
                if (unsigned(sx) < unsigned(sw)) drow[dx] = Rop(drow[dx], srow[sx], rop);
            }
        };
        // Copying within one image downwards must not read rows already written.
        if (same && srcY < y)
            for (int dy = c.b - 1; dy >= c.t; --dy) copyRow(dy);
        else
            for (int dy = c.t; dy < c.b; ++dy) copyRow(dy);
    });
    Touched(d, target);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    // Passing the size twice makes this an unscaled copy; a negative width flips both sides and so
    // mirrors nothing.
    return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    DeviceContext *d = Dc(dc);
    Raster img;
    if (!d || !Direct(d, &img)) return FALSE;
    QRect r = QRect(x, y, width, height).normalized();
    if (rop == DSTINVERT) {
        InvertPixels(d, img, BoxOf(r));
    } else if (rop == BLACKNESS || rop == WHITENESS) {
        FillPixels(d, img, r, rop == BLACKNESS ? 0xFF000000u : 0xFFFFFFFFu);
    } else {
        bool isNull = true;
        QColor c = BrushColour(d->brush, &isNull);
        if (!isNull) FillPixels(d, img, r, Pixel(FromQColor(c)));
    }
    Touched(d, r);
    return TRUE;
}

// StretchBlt takes the nearest pixel whatever mode is asked for, so COLORONCOLOR is reported as
// the mode in force.
int SetStretchBltMode(HDC dc, int) { return Dc(dc) ? COLORONCOLOR : 0; }

// ------------------------------------------------------------------------------------------------
// Text
// ------------------------------------------------------------------------------------------------
// Sets one text attribute of a device context and returns what it was (0 for a bad handle).
template <typename T> static T SwapTextAttribute(HDC dc, T DeviceContext::*field, T value)
{
    DeviceContext *d = Dc(dc);
    if (!d) return 0;
    return std::exchange(d->*field, value);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) { return SwapTextAttribute(dc, &DeviceContext::textColour, colour); }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return SwapTextAttribute(dc, &DeviceContext::bkColour, colour); }
int SetBkMode(HDC dc, int mode) { return SwapTextAttribute(dc, &DeviceContext::bkMode, mode); }

// Needs a GUI, since Qt's fonts do. The painter stays open afterwards, so a run of texts shares
// one; the next direct write to the surface closes it.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length)
{
    DeviceContext *d = Dc(dc);
    if (!d || !text || !HaveGui()) return FALSE;
    QString s = FromLocal(text, length);
    QPainter *p = Painter(d);
    if (!p) return FALSE;
    p->setFont(FontOf(d->font));
    const QFontMetrics &fm = MetricsOf(d->font);
    const GdiObject::Laid &laid = LaidOut(d->font, s);
    QRect box(x, y, laid.width, fm.height());
    if (d->bkMode == OPAQUE) p->fillRect(box, ToQColor(d->bkColour));
    p->setPen(ToQColor(d->textColour));
    p->drawStaticText(QPointF(x, y + laid.top), laid.text);
    Touched(d, box.adjusted(-1, -1, 1, 1));
    return TRUE;
}

int DrawText(HDC dc, LPCSTR text, int length, RECT *rect, UINT format)
{
    DeviceContext *d = Dc(dc);
    if (!d || !text || !rect || !HaveGui()) return 0;
    QString s = FromLocal(text, length);
    if (!(format & DT_NOPREFIX)) {
        QString t;
        for (int i = 0; i < s.size(); ++i) {
            // Drops the & and takes the next character as it is: "&File" becomes "File", "a&&b"
            // becomes "a&b", and an & at the end stays.
            if (s[i] == '&' && i + 1 < s.size()) ++i;
            t += s[i];
        }
        s = t;
    }
    QFont f = FontOf(d->font);
    const QFontMetrics &fm = MetricsOf(d->font);
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
        flags |= Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    QRect r = FromRect(rect);
    QRect used = fm.boundingRect(r, flags, s);
    // Measuring ends here, before a painter is opened: right and bottom change, left and top stay,
    // and nothing is drawn.
    if (format & DT_CALCRECT) {
        rect->right = int16_t(rect->left + used.width());
        rect->bottom = int16_t(rect->top + used.height());
        return used.height();
    }
    QPainter *p = Painter(d);
    if (!p) return 0;
    p->setFont(f);
    if (!(format & DT_NOCLIP)) {
        // The painter outlives this call, so the narrower clip must be taken back by the restore
        // below. Intersecting keeps the clip of the paint region in force.
        p->save();
        p->setClipRect(r, Qt::IntersectClip);
    }
    if (d->bkMode == OPAQUE) p->fillRect(used, ToQColor(d->bkColour));
    p->setPen(ToQColor(d->textColour));
    p->drawText(r, flags, s);
    if (!(format & DT_NOCLIP)) p->restore();
    Touched(d, used.adjusted(-1, -1, 1, 1) | r);
    return used.height();
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC *tm)
{
    if (!tm) return FALSE;
    DeviceContext *d = Dc(dc);
    *tm = TEXTMETRIC{};
    // Without Qt's fonts fixed numbers are given, in which ascent and descent, 13 + 3, add up to
    // the height of 16.
    if (!HaveGui()) {
        tm->tmHeight = 16;
        tm->tmAscent = 13;
        tm->tmDescent = 3;
        tm->tmAveCharWidth = 7;
        tm->tmMaxCharWidth = 14;
        tm->tmWeight = 400;
        return d != nullptr || dc == nullptr;
    }
    // A null handle leads MetricsOf to the system font, so metrics can be had without a context.
    const QFontMetrics &fm = MetricsOf(d ? d->font : nullptr);
    tm->tmHeight = int16_t(fm.height());
    tm->tmAscent = int16_t(fm.ascent());
    tm->tmDescent = int16_t(fm.descent());
    tm->tmInternalLeading = int16_t(std::max(0, fm.height() - FontOf(d ? d->font : nullptr).pixelSize()));
    tm->tmExternalLeading = int16_t(std::max(0, fm.leading()));
    tm->tmAveCharWidth = int16_t(fm.averageCharWidth());
    tm->tmMaxCharWidth = int16_t(fm.maxWidth());
    tm->tmWeight = 400;
    return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int length)
{
    DeviceContext *d = Dc(dc);
    if (!text || !HaveGui()) return 0;
    const QFontMetrics &fm = MetricsOf(d ? d->font : nullptr);
    return DWORD(MAKELONG(fm.horizontalAdvance(FromLocal(text, length)), fm.height()));
}

// ------------------------------------------------------------------------------------------------
// Rectangles
// ------------------------------------------------------------------------------------------------
BOOL SetRect(RECT *r, int left, int top, int right, int bottom)
{
    if (!r) return FALSE;
    *r = RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
    return TRUE;
}
BOOL SetRectEmpty(RECT *r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(RECT *dest, const RECT *src)
{
    if (!dest || !src) return FALSE;
    *dest = *src;
    return TRUE;
}
// A null pointer counts as empty, as does a rectangle whose right equals its left.
BOOL IsRectEmpty(const RECT *r) { return !r || r->right <= r->left || r->bottom <= r->top; }
// Right and bottom are outside, so of two rectangles that share an edge at most one holds a given
// point.
BOOL PtInRect(const RECT *r, POINT p) { return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom; }
BOOL OffsetRect(RECT *r, int dx, int dy)
{
    if (!r) return FALSE;
    return SetRect(r, r->left + dx, r->top + dy, r->right + dx, r->bottom + dy);
}
BOOL InflateRect(RECT *r, int dx, int dy)
{
    if (!r) return FALSE;
    // Negative amounts shrink: {0, 0, 10, 10} by -6 gives left 6 and right 4, which IsRectEmpty
    // reports as empty.
    return SetRect(r, r->left - dx, r->top - dy, r->right + dx, r->bottom + dy);
}
BOOL IntersectRect(RECT *dest, const RECT *a, const RECT *b)
{
    if (!dest || !a || !b) return FALSE;
    // Worked out in a local first, so dest may be the same rectangle as a or b. Rectangles that
    // just touch, 0 to 10 and 10 to 20, give left = right = 10 and count as empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}
BOOL UnionRect(RECT *dest, const RECT *a, const RECT *b)
{
    if (!dest || !a || !b) return FALSE;
    // An empty rectangle is left out, or {0, 0, 0, 0} would stretch the union to the origin. With
    // both empty, dest gets b and the result is FALSE.
    if (IsRectEmpty(a)) return CopyRect(dest, b) && !IsRectEmpty(b);
    if (IsRectEmpty(b)) return CopyRect(dest, a);
    return SetRect(dest, std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom));
}
BOOL EqualRect(const RECT *a, const RECT *b)
{
    // Compares the numbers, so two empty rectangles at different places are unequal; a null
    // pointer gives FALSE.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
