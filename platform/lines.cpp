// Lines, shapes, fills, inversion and single pixels.
#include "platform/layer.h"

#include <QPainter>

namespace layer {
namespace {

// Draws into a device context's surface by two routes. One-pixel solid lines, rectangles, fills,
// frames, inversion and single pixels write straight into memory through a Raster, while wide or
// dashed lines and ellipses go through the context's QPainter. Direct closes open painters, so a
// call takes its own Raster or painter and keeps neither. Drawing ends with Touched, and the
// current position carries over from one move or line call to the next.
QPen QtPen(GdiObject *p)
{
    if (!p || p->null || p->penStyle == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(ToQColor(p->colour));
    pen.setWidth(std::max(1, p->width));
    pen.setStyle(p->penStyle == PS_DASH ? Qt::DashLine : p->penStyle == PS_DOT ? Qt::DotLine : Qt::SolidLine);
    // Qt's default square cap would lengthen a line by half the pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

/* A line of a one-pixel solid pen from (x0, y0) to (x1, y1), the end point excluded. */
void ThinLine(DeviceContext *d, const Raster &ras, int x0, int y0, int x1, int y1, uint32_t value)
{
    // The box depends on direction: from x 5 to 2 it covers 3 to 5, from 2 to 5 it covers 2 to 4.
    if (y0 == y1 || x0 == x1) {
        if (x0 == x1 && y0 == y1) return;
        // Straight lines are fills one pixel wide; the end point stays out.
        Box r = y0 == y1 ? Box{std::min(x0, x1 + 1), y0, std::max(x0, x1 - 1) + 1, y0 + 1}
                         : Box{x0, std::min(y0, y1 + 1), x0 + 1, std::max(y0, y1 - 1) + 1};
        FillPixels(d, ras, r, value);
        Touched(d, r);
        return;
    }
    // Bresenham's walk, with dy kept negative so that one error term steers both axes. From (0, 0)
    // to (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1); the loop stops at
    // (3, 1) before writing it.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    while (!(x == x1 && y == y1)) {
        // Row is bare pointer arithmetic, so the bounds must hold before the write. Points outside
        // are still walked, which keeps the visible part on the same pixels.
        if (x >= 0 && y >= 0 && x < ras.width && y < ras.height && (!d->hasClip || d->clip.contains(QPoint(x, y))))
            ras.Row(y)[x] = value;
        // Both tests need the error from before this step; when both pass, the step is diagonal.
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
} // namespace layer

using namespace layer;

// Returns the old position packed as two 16-bit halves, x low and y high; 0 also stands for an
// unknown context.
DWORD MoveTo(HDC dc, int x, int y)
{
    DeviceContext *d = Dc(dc);
    if (!d) return 0;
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
    // The position moves even when a null pen or a missing surface leaves nothing drawn.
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
        // QRect corners are inclusive: for 0 to 10 the interior is 1 to 8 with a pen and 0 to 8
        // without one.
        QRect inner = hasPen ? QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2))
                             : QRect(QPoint(left, top), QPoint(right - 2, bottom - 2));
        if (inner.isValid()) FillPixels(d, img, inner, Pixel(FromQColor(fill)));
    }
    if (hasPen) {
        int w = std::max(1, pen->width);
        int lo = (w - 1) / 2;
        uint32_t v = Pixel(pen->colour);
        // For 0 to 10 and width 3, l is -1 and r is 8, so the upright bars cover -1 to 1 and 8 to
        // 10.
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
    // 0 to 10 gives a width of 9, as Qt's outline adds one pixel for a one-pixel pen.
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
    // A null brush counts as success with nothing drawn, whereas FrameRect returns 0 for it.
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
    // The right and bottom here are the last pixels inside: left 2 and right 6 give edge columns 2
    // and 5.
    QRect r = FromRect(rect);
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

// The clip is not consulted. The failure value cannot be mistaken for a pixel, whose top byte is
// 0.
COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext *d = Dc(dc);
    Raster img;
    if (!d || !Readable(d, &img) || x < 0 || y < 0 || x >= img.width || y >= img.height) return COLORREF(-1);
    return FromPixel(img.Row(y)[x]);
}
