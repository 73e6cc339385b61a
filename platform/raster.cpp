// The direct pixel writes: a surface's rows taken once a call, fills and inversion clipped to the
// context, and the record of what waits for the screen.
//
// Every surface is a QImage in Format_RGB32. Copies, fills and inversion write pixels directly
// through a row pointer and stride taken once a call (no allocation, no QPainter, no per-row
// checks), which keeps a full map repaint of tens of thousands of small copies cheap; text,
// ellipses and wide pens go through a QPainter that a context opens when first needed and closes
// before the next direct pixel write.
#include "platform/layer.h"

namespace layer {
namespace {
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
} // namespace

bool Direct(DeviceContext *d, Raster *out)
{
    QImage *img = Surface(d);
    if (!img) return false;
    EndPaintersOn(img);
    return Describe(img, reinterpret_cast<uint32_t *>(img->bits()), out);
}

bool Readable(DeviceContext *d, Raster *out)
{
    QImage *img = Surface(d);
    if (!img) return false;
    return Describe(img, const_cast<uint32_t *>(reinterpret_cast<const uint32_t *>(img->constBits())), out);
}

void Touched(DeviceContext *d, const Box &r)
{
    if (d->memory || r.Empty()) return;
    if (Window *w = Win(d->wnd)) {
        // Most writes of a paint fall inside what is already waiting for the screen.
        const QRect &dirty = w->screenDirty;
        if (!dirty.isNull() && r.l >= dirty.left() && r.t >= dirty.top() && r.r <= dirty.right() + 1 &&
            r.b <= dirty.bottom() + 1)
            return;
        Box c = r & Box{0, 0, w->image.width(), w->image.height()};
        if (!c.Empty()) NoteScreenDirty(w, RectOf(c));
    }
}
void Touched(DeviceContext *d, const QRect &r) { Touched(d, BoxOf(r)); }

void FillPixels(DeviceContext *d, const Raster &ras, const Box &r, uint32_t value)
{
    // Rows are filled from a block of eight pixels, in the fixed pieces of CopyPixels: a plain
    // fill of unknown length stays one pixel a store at this optimisation level.
    uint32_t block[8];
    std::fill_n(block, 8, value);
    ForEachClip(d, ras, r, [&](const Box &c) {
        const int n = c.r - c.l;
        for (int y = c.t; y < c.b; ++y) {
            uint32_t *row = ras.Row(y) + c.l;
            int i = 0;
            for (; i + 8 <= n; i += 8) std::memcpy(row + i, block, 32);
            for (; i < n; ++i) row[i] = value;
        }
    });
}
void FillPixels(DeviceContext *d, const Raster &ras, const QRect &r, uint32_t value) { FillPixels(d, ras, BoxOf(r), value); }

void InvertPixels(DeviceContext *d, const Raster &ras, const Box &r)
{
    ForEachClip(d, ras, r, [&](const Box &c) {
        for (int y = c.t; y < c.b; ++y) {
            uint32_t *row = ras.Row(y);
            for (int x = c.l; x < c.r; ++x) row[x] ^= 0x00FFFFFFu;
        }
    });
}

void DcTouched(HDC dc, const QRect &r)
{
    if (DeviceContext *d = Dc(dc)) Touched(d, r);
}

} // namespace layer
