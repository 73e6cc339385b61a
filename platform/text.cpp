// Text: the colours and background mode of a context, TextOut, DrawText and the metrics of the
// context's font.
#include "platform/layer.h"

#include <QFontMetrics>
#include <QPainter>
#include <utility>

namespace layer {
namespace {
// The metrics of a context's font, kept with the font object.
const QFontMetrics &MetricsOf(HFONT font)
{
    MakeStock();
    GdiObject *o = Obj(font);
    // A null handle, or one that names something other than a font, falls back to the stock system
    // font, so callers always get metrics. MakeStock has to run first for that entry to exist.
    if (!o || o->type != GdiObject::Font) o = Obj(stockObjects[SYSTEM_FONT]);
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
    // A full cache is emptied whole: with 1024 texts kept, the next new one drops them all. That
    // ends every reference returned earlier, so use a result before asking for another text in the
    // same font.
    if (cache.size() >= 1024) cache.clear();
    const QFontMetrics &fm = MetricsOf(font);
    // Static text is placed by its top edge using the fractional ascent. The difference moves the
    // baseline to a whole pixel: with ascents 13 and 12.6, top is 0.4, and text at y 10 has its
    // baseline at 23.
    GdiObject::Laid laid{QStaticText(s), fm.horizontalAdvance(s), fm.ascent() - QFontMetricsF(o->font).ascent()};
    // Without this Qt guesses the format, and a text that looks like markup would be drawn as rich
    // text.
    laid.text.setTextFormat(Qt::PlainText);
    laid.text.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.text.prepare(QTransform(), o->font);
    return cache.emplace(s, std::move(laid)).first->second;
}
} // namespace
} // namespace layer

using namespace layer;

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

// (x, y) is the top left corner of the text's cell, not its baseline. An opaque background fills
// the cell's advance width by the font height before the text goes over it.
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
            // An ampersand is dropped and the character after it kept as it is: "&File" gives
            // "File", "A&&B" gives "A&B", and a lone one at the end stays.
            if (s[i] == '&' && i + 1 < s.size()) ++i;
            t += s[i];
        }
        s = t;
    }
    QFont f = FontOf(d->font);
    const QFontMetrics &fm = MetricsOf(d->font);
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical alignment counts only for a single line; other text starts at the top, and only it
    // can wrap.
    if (format & DT_SINGLELINE) {
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
        flags |= Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    QRect r = FromRect(rect);
    QRect used = fm.boundingRect(r, flags, s);
    // Measuring moves only the right and bottom edges and returns before a painter is needed, so
    // nothing is drawn.
    if (format & DT_CALCRECT) {
        rect->right = int16_t(rect->left + used.width());
        rect->bottom = int16_t(rect->top + used.height());
        return used.height();
    }
    QPainter *p = Painter(d);
    if (!p) return 0;
    p->setFont(f);
    if (!(format & DT_NOCLIP)) {
        // The clip must not outlast this call, so the restore below runs under the same DT_NOCLIP
        // test.
        p->save();
        p->setClipRect(r, Qt::IntersectClip);
    }
    if (d->bkMode == OPAQUE) p->fillRect(used, ToQColor(d->bkColour));
    p->setPen(ToQColor(d->textColour));
    p->drawText(r, flags, s);
    if (!(format & DT_NOCLIP)) p->restore();
    // Unclipped text can reach outside the rectangle, so the area reported covers both.
    Touched(d, used.adjusted(-1, -1, 1, 1) | r);
    return used.height();
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC *tm)
{
    if (!tm) return FALSE;
    DeviceContext *d = Dc(dc);
    *tm = TEXTMETRIC{};
    // With no GUI there are no fonts to measure, so fixed figures stand in, with height 16 as
    // ascent 13 plus descent 3.
    if (!HaveGui()) {
        tm->tmHeight = 16;
        tm->tmAscent = 13;
        tm->tmDescent = 3;
        tm->tmAveCharWidth = 7;
        tm->tmMaxCharWidth = 14;
        tm->tmWeight = 400;
        return d != nullptr || dc == nullptr;
    }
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
    // Width goes in the low word and height in the high word: 50 by 16 gives 16 * 65536 + 50 =
    // 1048626.
    return DWORD(MAKELONG(fm.horizontalAdvance(FromLocal(text, length)), fm.height()));
}
