// Copies between contexts: BitBlt, StretchBlt (nearest neighbour) and PatBlt.
#include "platform/layer.h"

#include <cstring>

namespace layer {
namespace {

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


template <int N> void CopyRows(uint32_t *dp, const uint32_t *sp, qsizetype ds, qsizetype ss, int rows)
{
    for (int r = 0; r < rows; ++r, dp += ds, sp += ss) std::memcpy(dp, sp, N * 4);
}

/* An unscaled copy of box c from the source at offset (sx, sy). Within one image the rows go
 * bottom-up when the source lies above, so no row is read after it was written. */
void CopyBox(const Raster &di, const Raster &si, const Box &c, int sx, int sy, DWORD rop, bool same)
{
    const int n = c.r - c.l, rows = c.b - c.t;
    uint32_t *dp = di.Row(c.t) + c.l;
    const uint32_t *sp = si.Row(c.t + sy) + c.l + sx;
    qsizetype ds = di.stride, ss = si.stride;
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
            if (same && dp > sp)
                for (int i = n - 1; i >= 0; --i) dp[i] = Rop(dp[i], sp[i], rop);
            else
                for (int i = 0; i < n; ++i) dp[i] = Rop(dp[i], sp[i], rop);
        }
        return;
    }
}

} // namespace
} // namespace layer

using namespace layer;

/* Copies with nearest-neighbour scaling: destination pixel (x + i) takes source pixel
 * srcX + i * srcWidth / width; a negative width on either side mirrors. Source pixels beyond the
 * source leave the destination as it was. */
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    DeviceContext *d = Dc(dest);
    if (!d) return FALSE;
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
    if (!width || !height || !srcWidth || !srcHeight) return TRUE;
    bool flipX = false, flipY = false;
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

int SetStretchBltMode(HDC dc, int) { return Dc(dc) ? COLORONCOLOR : 0; }
