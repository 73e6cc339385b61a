// The widgets behind windows: client areas that show the backing image and turn input into
// messages, frames with menu bar and scroll bars, the scroll bars of a window, and the
// application-wide filter that keeps the key state of every key whichever widget has the focus.
#include "platform/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace layer {
namespace {

WPARAM KeyFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    WPARAM f = 0;
    if (b & Qt::LeftButton) f |= MK_LBUTTON;
    if (b & Qt::RightButton) f |= MK_RBUTTON;
    if (b & Qt::MiddleButton) f |= MK_MBUTTON;
    if (m & Qt::ShiftModifier) f |= MK_SHIFT;
    if (m & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

/* Sends a mouse message for an event that arrived at `at`. While another of our windows has the
 * capture the message goes there, in that window's client coordinates, which may be negative or
 * beyond its size. */
void DeliverMouse(HWND at, UINT msg, QMouseEvent *e)
{
    HWND target = at;
    QPoint local = e->position().toPoint();
    HWND cap = GetCapture();
    if (cap && cap != at) {
        Window *c = Win(cap);
        if (c && c->client) {
            target = cap;
            local = c->client->mapFromGlobal(e->globalPosition().toPoint());
        }
    }
    Send(target, msg, KeyFlags(e->buttons(), e->modifiers()), MAKELPARAM(int16_t(local.x()), int16_t(local.y())));
}

/* A key held down repeats; repeats of Enter and Escape never choose a menu item nor answer a
 * dialog or message box. Otherwise the Enter that closed one box, still held (or left down by a tool that sent the
 * press but lost the release), would run the first item of the next menu opened and answer every
 * question that follows before anyone sees it. */
bool HeldKeyAnswers(QObject *obj, QKeyEvent *k)
{
    if (!k->isAutoRepeat() || !obj->isWidgetType()) return false;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: break;
    default: return false;
    }
    QWidget *top = static_cast<QWidget *>(obj)->window();
    return qobject_cast<QMenu *>(top) || qobject_cast<QDialog *>(top);
}

class AppFilter : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        switch (ev->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(ev);
            UpdateKeyFromQt(k->key(), true);
            if (HeldKeyAnswers(obj, k)) return true;
            return DialogKeyFilter(obj, k) || MenuShortcutKey(obj, k);
        }
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (!k->isAutoRepeat()) UpdateKeyFromQt(k->key(), false);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            UpdateButtonsFromQt(static_cast<QMouseEvent *>(ev)->buttons());
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void InstallEventFilter()
{
    static AppFilter *filter = nullptr;
    if (filter || !HaveGui()) return;
    filter = new AppFilter;
    qApp->installEventFilter(filter);
}

// ------------------------------------------------------------------------------------------------
ClientWidget::ClientWidget(HWND wnd) : hwnd(wnd)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

/* Shows the changed part of the backing image. When the screen's buffer is a 32-bit image with a
 * whole number k of device pixels a pixel (the raster backing stores of X11 and the offscreen
 * platform), the rows go straight into it, each pixel as a k x k block: crisp at any whole
 * scale, and our pixels are opaque, so they are the same bits in RGB32 and in premultiplied
 * ARGB32 and no conversion or blending pass is needed. Anything else is drawn, unsmoothed. */
void ClientWidget::paintEvent(QPaintEvent *e)
{
    Window *w = Win(hwnd);
    if (!w || w->image.isNull()) return;
    QPainter p(this);
    QPaintEngine *engine = p.paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    const QTransform t = p.deviceTransform();
    const qreal k = t.m11();
    if (device && device->devType() == QInternal::Image && t.type() <= QTransform::TxScale && k == t.m22() &&
        k >= 1 && k <= 8 && k == int(k) && t.dx() == int(t.dx()) && t.dy() == int(t.dy())) {
        auto *screen = static_cast<QImage *>(device);
        QImage::Format f = screen->format();
        if ((f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32) &&
            w->image.format() == QImage::Format_RGB32) {
            const int s = int(k), ox = int(t.dx()), oy = int(t.dy());
            // What the engine would let a drawing reach: the event's region where it is visible.
            QRegion visible = t.map(e->region()) & QRect(QPoint(ox, oy), w->image.size() * s) & screen->rect();
            const QRegion system = engine->systemClip();
            if (!system.isEmpty()) visible &= system;
            // The engine draws on these very bits (taken when the painter began), so no detach.
            auto *bits = reinterpret_cast<uint32_t *>(const_cast<uchar *>(screen->constBits()));
            const qsizetype stride = screen->bytesPerLine() / 4;
            for (const QRect &r : visible)
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const auto *src = reinterpret_cast<const uint32_t *>(w->image.constScanLine((y - oy) / s));
                    uint32_t *dst = bits + y * stride;
                    if (s == 1)
                        CopyPixels(dst + r.left(), src + (r.left() - ox), r.width());
                    else
                        for (int x = r.left(); x <= r.right(); ++x) dst[x] = src[(x - ox) / s];
                }
            return;
        }
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect &r : e->region()) p.drawImage(r, w->image, r);
}

void ClientWidget::resizeEvent(QResizeEvent *)
{
    Window *w = Win(hwnd);
    if (!w) return;
    QSize old = w->image.size();
    ResizeBacking(w, size());
    if ((w->classStyle & (CS_HREDRAW | CS_VREDRAW)) || w->kind != Kind::Custom) {
        InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        QRegion fresh = QRegion(rect()) - QRegion(QRect(QPoint(0, 0), old));
        for (const QRect &r : fresh) {
            RECT rr;
            SetRect(&rr, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            InvalidateRect(hwnd, &rr, TRUE);
        }
    }
    if (!w->frame || !w->frame->isMinimized())
        Send(hwnd, WM_SIZE, w->frame && w->frame->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED,
             MAKELPARAM(width(), height()));
}

void ClientWidget::mousePressEvent(QMouseEvent *e)
{
    UpdateButtonsFromQt(e->buttons());
    UINT msg = e->button() == Qt::RightButton ? WM_RBUTTONDOWN : e->button() == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    DeliverMouse(hwnd, msg, e);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent *e)
{
    UpdateButtonsFromQt(e->buttons());
    UINT msg = e->button() == Qt::RightButton ? WM_RBUTTONUP : e->button() == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
    DeliverMouse(hwnd, msg, e);
}

void ClientWidget::mouseDoubleClickEvent(QMouseEvent *e)
{
    UpdateButtonsFromQt(e->buttons());
    Window *w = Win(hwnd);
    bool dbl = w && (w->classStyle & CS_DBLCLKS);
    UINT msg;
    if (e->button() == Qt::RightButton) msg = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    else if (e->button() == Qt::MiddleButton) msg = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    else msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    DeliverMouse(hwnd, msg, e);
}

void ClientWidget::mouseMoveEvent(QMouseEvent *e) { DeliverMouse(hwnd, WM_MOUSEMOVE, e); }

void ClientWidget::wheelEvent(QWheelEvent *e)
{
    Window *w = Win(hwnd);
    if (!w) return;
    int dy = e->angleDelta().y(), dx = e->angleDelta().x();
    QPoint at = e->position().toPoint();
    LPARAM where = MAKELPARAM(int16_t(at.x()), int16_t(at.y()));
    WPARAM keys = KeyFlags(e->buttons(), e->modifiers());
    // Qt counts a turn to the left as positive; the message counts one to the right.
    if ((dy && Send(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(keys, WORD(int16_t(dy))), where)) ||
        (dx && Send(hwnd, WM_MOUSEHWHEEL, MAKEWPARAM(keys, WORD(int16_t(-dx))), where))) {
        e->accept();
        return;
    }
    w = Win(hwnd);
    if (!w) return;
    if (dy && (w->style & WS_VSCROLL)) Send(hwnd, WM_VSCROLL, MAKEWPARAM(dy > 0 ? SB_LINEUP : SB_LINEDOWN, 0), 0);
    else if (dx && (w->style & WS_HSCROLL)) Send(hwnd, WM_HSCROLL, MAKEWPARAM(dx > 0 ? SB_LINELEFT : SB_LINERIGHT, 0), 0);
    e->accept();
}

void ClientWidget::keyPressEvent(QKeyEvent *e)
{
    int vk = VkFromQt(e->key());
    if (vk) Send(hwnd, WM_KEYDOWN, WPARAM(vk), 1);
    // The character the key makes, as TranslateMessage would post it.
    QString t = e->text();
    if (Win(hwnd) && !t.isEmpty() && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7F && t[0].unicode() < 0x100)
        Send(hwnd, WM_CHAR, WPARAM(t[0].unicode()), 1);
    e->accept();
}

void ClientWidget::keyReleaseEvent(QKeyEvent *e)
{
    int vk = VkFromQt(e->key());
    if (vk && !e->isAutoRepeat()) Send(hwnd, WM_KEYUP, WPARAM(vk), 1);
    e->accept();
}

void ClientWidget::focusInEvent(QFocusEvent *)
{
    HWND prev = GetFocus();
    SetFocusRecord(hwnd);
    if (prev != hwnd) Send(hwnd, WM_SETFOCUS, WPARAM(prev), 0);
}

void ClientWidget::focusOutEvent(QFocusEvent *e)
{
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    Send(hwnd, WM_KILLFOCUS, 0, 0);
}

// ------------------------------------------------------------------------------------------------
ScrollBarWidget::ScrollBarWidget(Qt::Orientation o, QWidget *parent, HWND ownerWnd, bool isControl)
    : QScrollBar(o, parent), owner(ownerWnd), control(isControl)
{
    setRange(0, 100);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moving the thumb back below never counts as a new request.
    setTracking(false);
    connect(this, &QAbstractSlider::sliderMoved, this, [this](int pos) { Request(SB_THUMBTRACK, pos); });
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        int code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        default: return; // thumb moves are reported by sliderMoved
        }
        int pos = sliderPosition();
        // The thumb stays where the program last put it until the program moves it.
        if (ScrollState *s = State()) setSliderPosition(s->pos);
        Request(code, pos);
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        int pos = sliderPosition();
        if (ScrollState *s = State()) setSliderPosition(s->pos);
        Request(SB_THUMBPOSITION, pos);
    });
}

ScrollState *ScrollBarWidget::State()
{
    if (control) {
        Window *w = Win(self);
        return w ? &w->hs : nullptr;
    }
    Window *w = Win(owner);
    if (!w) return nullptr;
    return orientation() == Qt::Horizontal ? &w->hs : &w->vs;
}

int ScrollBarWidget::ThumbLength(int *groove)
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    QRect t = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
    QRect g = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, this);
    bool across = orientation() == Qt::Horizontal;
    *groove = across ? g.width() : g.height();
    return across ? t.width() : t.height();
}

void ScrollBarWidget::Request(int code, int pos)
{
    UINT msg = orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    Send(owner, msg, MAKEWPARAM(code, pos), control ? LPARAM(self) : 0);
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent *e)
{
    QScrollBar::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) Request(SB_ENDSCROLL, 0);
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent *e)
{
    QScrollBar::mouseMoveEvent(e);
    if (!control) {
        QPoint g = e->globalPosition().toPoint();
        Send(owner, WM_NCMOUSEMOVE, 0, MAKELPARAM(int16_t(g.x()), int16_t(g.y())));
    }
}

// ------------------------------------------------------------------------------------------------
FrameWidget::FrameWidget(HWND wnd, QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags), hwnd(wnd) {}

QScrollBar *FrameWidget::MakeScrollBar(Qt::Orientation o)
{
    auto *b = new ScrollBarWidget(o, this, hwnd, false);
    b->show();
    return b;
}

void FrameWidget::Relayout()
{
    Window *w = Win(hwnd);
    if (!w || !w->client) return;
    int top = 0;
    if (w->menuBar) {
        int mh = w->menuBar->sizeHint().height();
        w->menuBar->setGeometry(0, 0, width(), mh);
        top = mh;
    }
    int ext = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool hv = w->hbar && !w->hbar->isHidden(), vv = w->vbar && !w->vbar->isHidden();
    int cw = std::max(0, width() - (vv ? ext : 0)), ch = std::max(0, height() - top - (hv ? ext : 0));
    w->client->setGeometry(0, top, cw, ch);
    if (vv) w->vbar->setGeometry(cw, top, ext, ch);
    if (hv) w->hbar->setGeometry(0, top + ch, cw, ext);
}

void FrameWidget::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (Win(hwnd)) Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FrameWidget::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    Window *w = Win(hwnd);
    if (!w || !w->client) return;
    if (e->type() == QEvent::WindowStateChange) {
        WPARAM kind = isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Send(hwnd, WM_SIZE, kind, MAKELPARAM(w->client->width(), w->client->height()));
    } else if (e->type() == QEvent::ActivationChange) {
        Send(hwnd, WM_ACTIVATE, isActiveWindow() ? WA_ACTIVE : WA_INACTIVE, 0);
    }
}

void FrameWidget::moveEvent(QMoveEvent *)
{
    Window *w = Win(hwnd);
    if (!w || !w->client) return;
    if (isWindow()) FrameMoved(w);
    if (!(w = Win(hwnd)) || !w->client) return;
    QPoint g = w->client->mapToGlobal(QPoint(0, 0));
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(int16_t(g.x()), int16_t(g.y())));
}

void FrameWidget::resizeEvent(QResizeEvent *) { Relayout(); }

} // namespace layer

using namespace layer;

// ------------------------------------------------------------------------------------------------
// Scroll bars of a window
// ------------------------------------------------------------------------------------------------
namespace {
QScrollBar *BarOf(HWND wnd, int bar, ScrollState **state)
{
    Window *w = Win(wnd);
    if (!w) return nullptr;
    if (bar == SB_CTL) {
        *state = &w->hs;
        return qobject_cast<QScrollBar *>(w->client.data());
    }
    *state = bar == SB_HORZ ? &w->hs : &w->vs;
    return bar == SB_HORZ ? w->hbar.data() : w->vbar.data();
}
}

int SetScrollPos(HWND wnd, int bar, int pos, BOOL)
{
    ScrollState *s = nullptr;
    QScrollBar *b = BarOf(wnd, bar, &s);
    if (!s) return 0;
    int old = s->pos;
    s->pos = std::clamp(pos, std::min(s->min, s->max), std::max(s->min, s->max));
    if (b) {
        QSignalBlocker block(b);
        b->setValue(s->pos);
        b->setSliderPosition(s->pos);
    }
    return old;
}

int GetScrollPos(HWND wnd, int bar)
{
    ScrollState *s = nullptr;
    BarOf(wnd, bar, &s);
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND wnd, int bar, int minPos, int maxPos, BOOL)
{
    ScrollState *s = nullptr;
    QScrollBar *b = BarOf(wnd, bar, &s);
    if (!s) return FALSE;
    s->min = minPos;
    s->max = maxPos;
    s->pos = std::clamp(s->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    if (b) {
        QSignalBlocker block(b);
        b->setRange(std::min(minPos, maxPos), std::max(minPos, maxPos));
        b->setValue(s->pos);
        b->setEnabled(minPos != maxPos);
    }
    return TRUE;
}

BOOL GetScrollRange(HWND wnd, int bar, int *minPos, int *maxPos)
{
    ScrollState *s = nullptr;
    BarOf(wnd, bar, &s);
    if (!s) return FALSE;
    if (minPos) *minPos = s->min;
    if (maxPos) *maxPos = s->max;
    return TRUE;
}

BOOL SetScrollPage(HWND wnd, int bar, int page, BOOL)
{
    ScrollState *s = nullptr;
    QScrollBar *b = BarOf(wnd, bar, &s);
    if (!s) return FALSE;
    s->page = std::max(0, page);
    if (b) {
        QSignalBlocker block(b);
        b->setPageStep(s->page);
    }
    return TRUE;
}

int GetScrollPage(HWND wnd, int bar)
{
    ScrollState *s = nullptr;
    BarOf(wnd, bar, &s);
    return s ? s->page : 0;
}

BOOL ShowScrollBar(HWND wnd, int bar, BOOL show)
{
    Window *w = Win(wnd);
    if (!w) return FALSE;
    if ((bar == SB_HORZ || bar == SB_BOTH) && w->hbar) w->hbar->setVisible(show);
    if ((bar == SB_VERT || bar == SB_BOTH) && w->vbar) w->vbar->setVisible(show);
    if (bar == SB_CTL && w->client) w->client->setVisible(show);
    RelayoutFrame(w);
    return TRUE;
}

BOOL EnableScrollBar(HWND wnd, int bar, BOOL enable)
{
    ScrollState *s = nullptr;
    QScrollBar *b = BarOf(wnd, bar, &s);
    if (!b) return FALSE;
    b->setEnabled(enable);
    return TRUE;
}
