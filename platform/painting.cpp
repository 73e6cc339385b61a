// Painting: the backing image of a window, the invalid region, BeginPaint and EndPaint, window
// contexts and ScrollWindow.
#include "platform/layer.h"

#include <cstring>

namespace layer {

// Swaps in a backing image of the new size and keeps the pixels both sizes share. Going from
// 300x200 to 400x150 copies 150 rows of 300 pixels, and the 100 new columns on the right keep the
// brush colour, or black where there is no brush.
void ResizeBacking(Window *w, QSize size)
{
    if (w->image.size() == size) return;
    // Painters must end before the image they draw on is replaced.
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
        // Row by row, because the two images differ in bytes per line; RGB32 takes 4 bytes a
        // pixel.
        for (int y = 0; y < ch; ++y)
            std::memcpy(fresh.scanLine(y), w->image.constScanLine(y), size_t(cw) * 4);
    }
    w->image = fresh;
}


} // namespace layer

using namespace layer;

BOOL InvalidateRect(HWND wnd, const RECT *rect, BOOL erase)
{
    Window *w = Win(wnd);
    if (!w || !w->client) return FALSE;
    // Qt repaints its own controls, so they get no invalid region and no WM_PAINT.
    if (w->kind == Kind::QtControl) {
        w->client->update();
        return TRUE;
    }
    QRect all(QPoint(0, 0), w->client->size());
    QRect r = rect ? FromRect(rect) & all : all;
    if (r.isEmpty()) return TRUE;
    w->invalid |= r;
    // The request sticks: a later call without erase does not take it back.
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
    // The window may still stand in the paint list; NextPaint drops it there once its region is
    // empty.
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
    // QRect's right and bottom are inclusive and RECT's are not: left 10 with width 5 gives
    // right() 14, stored as 15.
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
    // Tells DispatchMessage that the procedure did paint, so it does not validate the window
    // itself.
    w->beganPaint = true;
    QRegion region = w->invalid;
    bool erase = w->eraseNeeded;
    // Emptied before any message is sent, so whatever the procedure invalidates from here on stays
    // for the next WM_PAINT.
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
    // The erase handler may have destroyed the window.
    if (!Win(wnd)) return dc;
    Touched(d, b);
    return dc;
}

// Erases ahead of WM_PAINT but leaves the region invalid, so the paint still follows. If the
// procedure returns 0 the flag stays set and BeginPaint asks again.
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

// The region needs no work here, as BeginPaint already emptied it.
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
    // Only pixels whose source also lies in the area are copied. With a 100 row area and dy -10,
    // rows 10 to 99 land on 0 to 89, and rows 90 to 99 are uncovered. A scroll by the whole height
    // or more copies nothing.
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
        // Moving down copies from the bottom up, so each source row is read before it is
        // overwritten; moving up needs the reverse.
        if (dy > 0)
            for (int y = dest.bottom(); y >= dest.top(); --y) copyRow(y);
        else
            for (int y = dest.top(); y <= dest.bottom(); ++y) copyRow(y);
    }
    // Whatever was invalid moves with the pixels; the uncovered strip becomes invalid.
    QRegion inside = w->invalid & area;
    QRegion uncovered = QRegion(area) - QRegion(dest);
    // Invalid parts outside the area stay where they are; those inside shift along and are cut off
    // at its edge.
    w->invalid = (w->invalid - area) | (inside.translated(dx, dy) & area) | uncovered;
    if (!uncovered.isEmpty()) {
        w->eraseNeeded = true;
        MarkPaintPending(w);
    }
    NoteScreenDirty(w, area);
    return TRUE;
}
