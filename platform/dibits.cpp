// Frame buffers of the program's own drawing straight into a window's backing image: no bitmap
// object between, so a frame drawn outside the layer costs one pass over its pixels.
#include "platform/layer.h"

#include <cstring>

using namespace layer;

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT lines, const void *bits, const BITMAPINFO *info, UINT usage)
{
    DeviceContext *d = Dc(dc);
    if (!d || !bits || !info || usage != DIB_RGB_COLORS) return 0;
    const BITMAPINFOHEADER &h = info->bmiHeader;
    const int bpp = h.biBitCount, w = h.biWidth, rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biCompression != BI_RGB || (bpp != 32 && bpp != 8) || w <= 0 || rows <= 0) return 0;
    const int first = int(startScan), last = std::min(rows, int(startScan + lines));
    if (first >= last) return 0;
    Raster ras;
    if (!Direct(d, &ras)) return 0;
    const size_t stride = size_t((w * bpp + 31) / 32) * 4;
    const auto *src = static_cast<const uint8_t *>(bits);
    uint32_t table[256] = {};
    if (bpp == 8) {
        const int colours = h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, 256)) : 256;
        for (int i = 0; i < colours; i++) {
            const RGBQUAD &q = info->bmiColors[i];
            table[i] = 0xFF000000u | uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
        }
    }
    // The source rectangle in the destination, and the part of it the source rows cover.
    const Box target{x, y, x + int(width), y + int(height)};
    const Box covered = target & Box{x - srcX, y - srcY + first, x - srcX + w, y - srcY + last};
    ForEachClip(d, ras, covered, [&](const Box &c) {
        for (int ty = c.t; ty < c.b; ++ty) {
            const int sy = ty - y + srcY;
            const uint8_t *line = src + size_t(h.biHeight < 0 ? sy : rows - 1 - sy) * stride;
            uint32_t *out = ras.Row(ty) + c.l;
            const int sx = c.l - x + srcX, n = c.r - c.l;
            if (bpp == 32) {
                const auto *p = reinterpret_cast<const uint32_t *>(line) + sx;
                for (int i = 0; i < n; i++) out[i] = 0xFF000000u | p[i];
            } else {
                for (int i = 0; i < n; i++) out[i] = table[line[sx + i]];
            }
        }
    });
    Touched(d, target);
    return last - first;
}
