// Messages: sending, the posted queue, the loop, paint and timer messages, modal loops.
//
// Posted messages wait in our own queue in the order they were posted. Qt's events (input,
// window-system requests, timers) are handled whenever the loop asks Qt for work; their handlers
// send messages straight to the procedures. WM_PAINT is never queued: a window with an invalid
// region gets one when the queue has nothing else, as long as the region stays invalid.
#include "platform/widgets.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>

namespace layer {
namespace {

std::deque<MSG> posted;
bool quitPending = false;
int quitCode = 0;
int sendDepth = 0;
std::vector<HWND> paintList;
std::vector<HWND> dirtyList;

struct TimerRecord {
    HWND wnd;
    UINT_PTR id;
    TIMERPROC proc;
    QTimer *timer;
    bool pending;
};
std::vector<TimerRecord> timers;
UINT_PTR nextThreadTimer = 0x7000;

TimerRecord *FindTimer(HWND wnd, UINT_PTR id)
{
    for (TimerRecord &t : timers)
        if (t.wnd == wnd && t.id == id) return &t;
    return nullptr;
}

DWORD Now()
{
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return DWORD(clock.elapsed());
}

void PostTimer(HWND wnd, UINT_PTR id)
{
    TimerRecord *t = FindTimer(wnd, id);
    if (!t || t->pending) return; // one WM_TIMER waits at most per timer
    t->pending = true;
    posted.push_back(MSG{wnd, WM_TIMER, WPARAM(id), LPARAM(t->proc), Now(), {}});
}

bool Matches(const MSG &m, HWND wnd, UINT lo, UINT hi)
{
    if (wnd && m.hwnd != wnd) return false;
    if ((lo || hi) && (m.message < lo || m.message > hi)) return false;
    return true;
}

HWND NextPaint(HWND filter)
{
    for (size_t i = 0; i < paintList.size();) {
        Window *w = Win(paintList[i]);
        if (!w || w->invalid.isEmpty()) {
            paintList.erase(paintList.begin() + long(i));
            continue;
        }
        if (!filter || filter == paintList[i]) return paintList[i];
        ++i;
    }
    return nullptr;
}

void WakeQt()
{
    if (auto *d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

} // namespace

LRESULT Send(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IsForeign(wnd)) {
        if (msg == WM_CLOSE) ForeignClose(wnd);
        return 0;
    }
    Window *w = Win(wnd);
    if (!w || !w->proc) return 0;
    WNDPROC proc = w->proc;
    ++sendDepth;
    LRESULT r = proc(wnd, msg, wParam, lParam);
    --sendDepth;
    return r;
}

void MarkPaintPending(Window *w)
{
    if (std::find(paintList.begin(), paintList.end(), w->hwnd) == paintList.end()) paintList.push_back(w->hwnd);
    WakeQt();
}

void NoteScreenDirty(Window *w, const QRect &r)
{
    if (w->screenDirty.isNull()) dirtyList.push_back(w->hwnd);
    w->screenDirty |= r;
}

void FlushScreen(Window *w)
{
    if (!w || w->screenDirty.isNull()) return;
    if (w->client) w->client->update(w->screenDirty);
    w->screenDirty = QRect();
}

void FlushAllScreens()
{
    std::vector<HWND> list;
    list.swap(dirtyList);
    for (HWND h : list) FlushScreen(Win(h));
}

void PumpOnce(bool wait)
{
    if (!QCoreApplication::instance()) {
        if (wait) QThread::msleep(10);
        return;
    }
    FlushAllScreens();
    if (wait) {
        // A wake-up within a second at the latest: nothing here blocks forever.
        static QTimer *guard = nullptr;
        if (!guard) {
            guard = new QTimer;
            guard->setSingleShot(true);
        }
        guard->start(1000);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (sendDepth == 0) {
        FreeGraveyard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool RunModalUntil(const std::function<bool()> &done)
{
    while (!done()) {
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                // The outer loop must see the quit request too.
                PostQuitMessage(int(m.wParam));
                return false;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
            continue;
        }
        if (done()) break;
        if (!QCoreApplication::instance()) return false;
        PumpOnce(true);
    }
    return true;
}

void KillWindowTimers(HWND wnd)
{
    for (size_t i = 0; i < timers.size();) {
        if (timers[i].wnd == wnd) {
            delete timers[i].timer;
            timers.erase(timers.begin() + long(i));
        } else {
            ++i;
        }
    }
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG &m) { return m.hwnd == wnd && wnd; }),
                 posted.end());
}

int ProcessUntilIdle()
{
    int count = 0;
    for (int guard = 0; guard < 1000000; ++guard) {
        MSG m;
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            // Let Qt deliver what is still on its way (updates, deferred work), then look again.
            PumpOnce(false);
            if (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) break;
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(int(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++count;
    }
    return count;
}

} // namespace layer

using namespace layer;

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) { return Send(wnd, msg, wParam, lParam); }

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IsForeign(wnd)) return msg == WM_CLOSE && ForeignClose(wnd);
    if (wnd && !Win(wnd)) return FALSE;
    posted.push_back(MSG{wnd, msg, wParam, lParam, Now(), {}});
    WakeQt();
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    quitPending = true;
    quitCode = exitCode;
    WakeQt();
}

BOOL PeekMessage(MSG *msg, HWND wnd, UINT lo, UINT hi, UINT remove)
{
    if (!msg) return FALSE;
    // Posted messages come before Qt's work (input, window-system requests and with them Qt's
    // painting), as posted messages come before input here; a run of them is broken after a few
    // so Qt is never starved. A start-up's posted command thus runs before the first paint.
    static int postedInARow = 0;
    bool postedFirst = postedInARow < 8 && std::any_of(posted.begin(), posted.end(), [&](const MSG &m) {
        return Matches(m, wnd, lo, hi);
    });
    postedInARow = postedFirst ? postedInARow + 1 : 0;
    if (QCoreApplication::instance() && sendDepth == 0 && !postedFirst) {
        static bool inside = false;
        if (!inside) {
            inside = true;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            inside = false;
        }
    }
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!Matches(*it, wnd, lo, hi)) continue;
        *msg = *it;
        if (remove & PM_REMOVE) posted.erase(it);
        return TRUE;
    }
    if (quitPending && !wnd) {
        *msg = MSG{nullptr, WM_QUIT, WPARAM(quitCode), 0, Now(), {}};
        if (remove & PM_REMOVE) quitPending = false;
        return TRUE;
    }
    if ((!lo && !hi) || (WM_PAINT >= lo && WM_PAINT <= hi)) {
        if (HWND p = NextPaint(wnd)) {
            *msg = MSG{p, WM_PAINT, 0, 0, Now(), {}};
            return TRUE;
        }
    }
    FlushAllScreens();
    return FALSE;
}

BOOL GetMessage(MSG *msg, HWND wnd, UINT lo, UINT hi)
{
    if (!msg) return FALSE;
    for (;;) {
        if (PeekMessage(msg, wnd, lo, hi, PM_REMOVE)) return msg->message != WM_QUIT;
        if (!QCoreApplication::instance()) {
            // Without Qt nothing can ever arrive: end the loop instead of hanging.
            *msg = MSG{nullptr, WM_QUIT, 0, 0, Now(), {}};
            return FALSE;
        }
        PumpOnce(true);
    }
}

BOOL TranslateMessage(const MSG *) { return FALSE; } // characters are made when the key arrives

LRESULT DispatchMessage(const MSG *msg)
{
    if (!msg) return 0;
    if (msg->message == WM_TIMER) {
        if (TimerRecord *t = FindTimer(msg->hwnd, msg->wParam)) t->pending = false;
        else return 0; // killed meanwhile
        if (msg->lParam) {
            TIMERPROC proc = TIMERPROC(msg->lParam);
            proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
            return 0;
        }
    }
    Window *w = Win(msg->hwnd);
    if (!w) return 0;
    if (msg->message == WM_PAINT) {
        w->beganPaint = false;
        LRESULT r = Send(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
        // A procedure that does not paint would get WM_PAINT for ever.
        if (Window *again = Win(msg->hwnd); again && !again->beganPaint) ValidateRect(msg->hwnd, nullptr);
        return r;
    }
    return Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage()
{
    MSG m;
    if (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
    PumpOnce(true);
    return TRUE;
}

UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (wnd && !Win(wnd)) return 0;
    if (!wnd) id = ++nextThreadTimer;
    if (TimerRecord *t = FindTimer(wnd, id)) {
        t->proc = proc;
        if (t->timer) t->timer->start(int(std::max<UINT>(elapse, 1)));
        return id;
    }
    TimerRecord rec{wnd, id, proc, nullptr, false};
    if (QCoreApplication::instance()) {
        rec.timer = new QTimer;
        rec.timer->setInterval(int(std::max<UINT>(elapse, 1)));
        QObject::connect(rec.timer, &QTimer::timeout, [wnd, id] { PostTimer(wnd, id); });
        rec.timer->start();
    }
    timers.push_back(rec);
    return id;
}

BOOL KillTimer(HWND wnd, UINT_PTR id)
{
    for (size_t i = 0; i < timers.size(); ++i) {
        if (timers[i].wnd != wnd || timers[i].id != id) continue;
        delete timers[i].timer;
        timers.erase(timers.begin() + long(i));
        posted.erase(std::remove_if(posted.begin(), posted.end(),
                                    [&](const MSG &m) { return m.message == WM_TIMER && m.hwnd == wnd && m.wParam == id; }),
                     posted.end());
        return TRUE;
    }
    return FALSE;
}

DWORD GetTickCount() { return Now(); }

int TestProcessMessages() { return ProcessUntilIdle(); }

BOOL TestTimerTick(HWND wnd, UINT_PTR id)
{
    TimerRecord *t = FindTimer(wnd, id);
    if (!t) return FALSE;
    MSG m{wnd, WM_TIMER, WPARAM(id), LPARAM(t->proc), Now(), {}};
    t->pending = true;
    DispatchMessage(&m);
    return TRUE;
}

BOOL TestPendingPaint(HWND wnd, RECT *rect)
{
    Window *w = Win(wnd);
    if (!w || w->invalid.isEmpty()) return FALSE;
    if (rect) {
        QRect b = w->invalid.boundingRect();
        SetRect(rect, b.left(), b.top(), b.right() + 1, b.bottom() + 1);
    }
    return TRUE;
}
