// Test hooks: queued answers, drivers, logs and synthetic input. Input is delivered as Qt events
// to the window's widget, so it runs through the same handlers as a person's input.
#include "platform/widgets.h"

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QToolTip>
#include <QWindow>
#include <deque>

namespace layer {
namespace {

// Lets a test stand in for the person at the screen. Answers and drivers are queued here and taken
// out through the Pop functions, records of what was shown collect in logs, and input is sent
// straight to a window's client widget. The queues and logs are shared, unlocked state, and the
// Pop functions do not look at this flag themselves. Switching the hooks on or off empties the
// queues, so enable first and queue afterwards.
bool hooksOn = false;
std::deque<std::pair<int, bool>> boxAnswers;   // answer, check box ticked
std::vector<MessageBoxRecord> boxLog;
struct FileAnswer {
    std::string path;
    bool cancel;
};
std::deque<FileAnswer> fileAnswers;
std::vector<FileDialogRecord> fileLog;
// Each entry pairs a template name with its driver; an empty name fits any dialog.
std::deque<std::pair<std::string, DialogDriver>> drivers;
std::vector<std::string> dialogLog;
std::vector<HelpRecord> helpLog;
std::vector<ShellExecuteRecord> shellLog;
std::function<int(const ShellExecuteRecord &)> shellHandler;
std::function<void(const std::string &)> failureHandler;
std::string templateFolder;

Qt::MouseButton QtButton(int button)
{
    // Any code other than the right or middle button counts as the left one.
    return button == VK_RBUTTON ? Qt::RightButton : button == VK_MBUTTON ? Qt::MiddleButton : Qt::LeftButton;
}

// GetKeyState returns a negative number while a key or button is down, because the state sits in
// the sign bit.
Qt::MouseButtons HeldButtons()
{
    Qt::MouseButtons b;
    if (GetKeyState(VK_LBUTTON) < 0) b |= Qt::LeftButton;
    if (GetKeyState(VK_RBUTTON) < 0) b |= Qt::RightButton;
    if (GetKeyState(VK_MBUTTON) < 0) b |= Qt::MiddleButton;
    return b;
}

// Coordinates are relative to the client widget. sendEvent delivers synchronously, so the handlers
// have run by the time this returns and the event can live on the stack. A window without a client
// widget is ignored.
void SendMouse(HWND wnd, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y)
{
    Window *w = Win(wnd);
    if (!w || !w->client) return;
    QPointF local(x, y);
    QPointF global = w->client->mapToGlobal(local);
    QMouseEvent e(type, local, local, global, button, buttons, HeldModifiers());
    QCoreApplication::sendEvent(w->client, &e);
}

} // namespace

bool HooksOn() { return hooksOn; }

void ReportFailure(const std::string &what)
{
    // With no handler set the failure still shows on stderr instead of being lost.
    if (failureHandler) failureHandler(what);
    else std::fprintf(stderr, "test hook failure: %s\n", what.c_str());
}

bool PopMessageBoxAnswer(int *answer, bool *checked)
{
    // Answers leave in the order they were queued. On an empty queue the outputs are not written,
    // so use them only after true.
    if (boxAnswers.empty()) return false;
    *answer = boxAnswers.front().first;
    *checked = boxAnswers.front().second;
    boxAnswers.pop_front();
    return true;
}
void LogMessageBox(const MessageBoxRecord &r) { boxLog.push_back(r); }

bool PopFileAnswer(std::string *path, bool *cancel)
{
    if (fileAnswers.empty()) return false;
    *path = fileAnswers.front().path;
    *cancel = fileAnswers.front().cancel;
    fileAnswers.pop_front();
    return true;
}
void LogFileDialog(const FileDialogRecord &r) { fileLog.push_back(r); }

// Takes the oldest driver that fits, not simply the front one. With "A" and then an empty name
// queued, a dialog "B" passes over the first and takes the second, and "A" stays for later.
bool PopDialogDriver(const std::string &name, DialogDriver *driver)
{
    for (auto it = drivers.begin(); it != drivers.end(); ++it) {
        if (!it->first.empty() && it->first != name) continue;
        *driver = std::move(it->second);
        // Erasing destroys the entry, so the driver is moved out first. It also invalidates the
        // iterator, which is why the function returns straight away.
        drivers.erase(it);
        return true;
    }
    return false;
}
void LogDialog(const std::string &name) { dialogLog.push_back(name); }
std::string TemplateFolder() { return templateFolder; }
void LogHelp(const HelpRecord &r) { helpLog.push_back(r); }
void LogShellExecute(const ShellExecuteRecord &r) { shellLog.push_back(r); }
// Returns a reference to the stored function, which may be empty; calling an empty std::function
// throws, so test it first.
const std::function<int(const ShellExecuteRecord &)> &ShellExecuteHandler() { return shellHandler; }

} // namespace layer

using namespace layer;

// Drops unused answers and drivers whichever way the switch goes. Logs, handlers and the template
// folder survive, so a test that counts records must clear the log or remember its size.
void TestHooksEnable(bool on)
{
    hooksOn = on;
    boxAnswers.clear();
    fileAnswers.clear();
    drivers.clear();
}
bool TestHooksEnabled() { return hooksOn; }
void TestQueueMessageBoxAnswer(int answer, bool checked) { boxAnswers.push_back({answer, checked}); }
void TestSetFailureHandler(std::function<void(const std::string &)> handler) { failureHandler = std::move(handler); }
// A live reference: later records appear in it, and new entries may move the old ones, so do not
// hold on to an element.
const std::vector<MessageBoxRecord> &TestMessageBoxLog() { return boxLog; }
void TestClearMessageBoxLog() { boxLog.clear(); }
void TestQueueFileDialogAnswer(const std::string &path) { fileAnswers.push_back({path, false}); }
// The path is empty and only the cancel flag carries the meaning.
void TestQueueFileDialogCancel() { fileAnswers.push_back({"", true}); }
const std::vector<FileDialogRecord> &TestFileDialogLog() { return fileLog; }
void TestQueueDialogDriver(const std::string &templateName, DialogDriver driver)
{
    drivers.emplace_back(templateName, std::move(driver));
}
void TestSetTemplateFolder(const std::string &folder) { templateFolder = folder; }
const std::vector<std::string> &TestDialogLog() { return dialogLog; }
void TestClearDialogLog() { dialogLog.clear(); }
const std::vector<HelpRecord> &TestHelpLog() { return helpLog; }
const std::vector<ShellExecuteRecord> &TestShellExecuteLog() { return shellLog; }
void TestSetShellExecuteHandler(std::function<int(const ShellExecuteRecord &)> handler) { shellHandler = std::move(handler); }

void TestMouseMove(HWND wnd, int x, int y) { SendMouse(wnd, QEvent::MouseMove, Qt::NoButton, HeldButtons(), x, y); }

void TestMouseDown(HWND wnd, int button, int x, int y)
{
    // Qt expects the state in a press event to include the button just pressed, so it is added
    // whatever GetKeyState says.
    SendMouse(wnd, QEvent::MouseButtonPress, QtButton(button), HeldButtons() | QtButton(button), x, y);
}

void TestMouseUp(HWND wnd, int button, int x, int y)
{
    // A release event must already show the button as up, so it is masked out while other held
    // buttons remain.
    SendMouse(wnd, QEvent::MouseButtonRelease, QtButton(button), HeldButtons() & ~QtButton(button), x, y);
}

// Sends the full sequence of press, release, double click, release. The double-click event
// replaces the second press, so handlers of a single click also see the first one.
void TestMouseDoubleClick(HWND wnd, int button, int x, int y)
{
    TestMouseDown(wnd, button, x, y);
    TestMouseUp(wnd, button, x, y);
    SendMouse(wnd, QEvent::MouseButtonDblClick, QtButton(button), HeldButtons() | QtButton(button), x, y);
    TestMouseUp(wnd, button, x, y);
}

void TestMouseWheel(HWND wnd, int x, int y, int delta, bool horizontal)
{
    Window *w = Win(wnd);
    if (!w || !w->client) return;
    QPointF local(x, y);
    // Qt counts horizontal movement the opposite way from the Win32 wheel message, hence the sign:
    // a delta of 120 becomes (-120, 0) sideways but (0, 120) vertically.
    QPoint angle = horizontal ? QPoint(-delta, 0) : QPoint(0, delta);
    QWheelEvent e(local, w->client->mapToGlobal(local), QPoint(), angle, HeldButtons(), HeldModifiers(),
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->client, &e);
}

static void SendKey(HWND wnd, int vk, bool down)
{
    Window *w = Win(wnd);
    if (!w || !w->client) return;
    int key = QtFromVk(vk);
    // Zero means there is no Qt key for this code, and no event is sent.
    if (!key) return;
    QString text;
    // Only letters, digits and space carry text. Without Shift, 'A' is 65 and becomes 65 + 32 =
    // 97, 'a'; with Shift it stays 65. Digits keep their character even with Shift held.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE)
        text = QString(QChar(vk >= 'A' && vk <= 'Z' && !KeyHeld(VK_SHIFT) ? vk + 32 : vk));
    Qt::KeyboardModifiers mods = HeldModifiers();
    // The event for Shift or Control itself must reflect its own change, so its flag is added on
    // press and removed on release, whatever the held state says.
    if (vk == VK_SHIFT) mods = down ? (mods | Qt::ShiftModifier) : (mods & ~Qt::ShiftModifier);
    if (vk == VK_CONTROL) mods = down ? (mods | Qt::ControlModifier) : (mods & ~Qt::ControlModifier);
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w->client, &e);
}

void TestKeyDown(HWND wnd, int vk) { SendKey(wnd, vk, true); }
void TestKeyUp(HWND wnd, int vk) { SendKey(wnd, vk, false); }

void TestKeyRepeat(HWND wnd, int vk)
{
    Window *w = Win(wnd);
    int key = QtFromVk(vk);
    if (!w || !w->client || !key) return;
    // Unlike SendKey this follows the keyboard focus, so a child such as an edit field gets the
    // repeat. Focus in another top-level window is ignored and the client widget is used instead.
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != w->client->window()) target = w->client;
    QKeyEvent e(QEvent::KeyPress, key, HeldModifiers(), vk == VK_RETURN ? QStringLiteral("\r") : QString(), true);
    QCoreApplication::sendEvent(target, &e);
}

QImage TestWindowImage(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w) return QImage();
    if (!w->image.isNull()) {
        // Painters are dealt with before the pixels are read. copy() then makes a deep copy, so
        // later drawing does not alter the test's picture.
        EndPaintersOn(&w->image);
        return w->image.copy();
    }
    if (w->client) return w->client->grab().toImage();
    return QImage();
}

QImage TestScreenImage(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w || !w->client || !HaveGui()) return QImage();
    // Pending drawing has to reach the widgets, and their posted paint events have to run, before
    // the pixels are read; otherwise an older picture could come back.
    FlushAllScreens();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QWidget *top = w->client->window();
    QPoint at = w->client->mapTo(top, QPoint(0, 0));
    // The raster backing store is the window system's copy, at device pixels.
    QBackingStore *store = top->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    // The cast below is valid only for a raster store, whose paint device is a QImage; anything
    // else falls through to the screen grab.
    if (device && device->devType() == QInternal::Image) {
        const QImage *pixels = static_cast<const QImage *>(device);
        const qreal k = pixels->devicePixelRatio();
        // Widget positions are logical and the store holds device pixels. With k = 2, a client at
        // (10, 20) sized 100 by 50 is read from (20, 40) at 200 by 100.
        QRect part(QPointF(at * k).toPoint(), QSizeF(QSizeF(w->client->size()) * k).toSize());
        QImage shown = pixels->copy(part).convertToFormat(QImage::Format_RGB32);
        // With the ratio reset to 1, the test addresses the result by real pixels.
        shown.setDevicePixelRatio(1);
        return shown;
    }
    QScreen *screen = top->screen();
    if (!screen) return QImage();
    return screen->grabWindow(top->winId(), at.x(), at.y(), w->client->width(), w->client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void TestDragWindow(HWND wnd, int x, int y)
{
    Window *w = Win(wnd);
    RECT outer;
    if (!w || !w->frame || !w->frame->isWindow() || !GetWindowRect(wnd, &outer)) return;
    QRect g = w->frame->geometry();
    // Moves by a difference, because the frame's geometry leaves out window decorations. If the
    // outer corner is at (100, 50) and the target is (130, 60), the window shifts by (30, 10).
    g.moveTopLeft(g.topLeft() + QPoint(x - outer.left, y - outer.top));
    w->frame->setGeometry(g);
    QCoreApplication::sendPostedEvents();
}

BOOL TestStaysAbove(HWND wnd, HWND owner)
{
    Window *w = Win(wnd), *o = Win(owner);
    if (!w || !o || !w->frame || !o->frame || !w->frame->isWindow()) return FALSE;
    QWindow *self = w->frame->windowHandle();
    QWindow *below = o->frame->window()->windowHandle();
    // Both native windows must exist already, since windowHandle() is null before creation and the
    // answer is then FALSE.
    return w->frame->windowType() == Qt::Tool && self && below && self->transientParent() == below;
}

// Qt lets a tip fade out later; a test needs it gone before the next hover.
static void HideToolTipNow()
{
    QToolTip::hideText();
    // hideText may leave the label up for a while, so it is found by the object name Qt gives it
    // and hidden directly.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == "qtooltip_label") top->hide();
}

std::string TestHoverToolTip(HWND wnd, int x, int y)
{
    Window *w = Win(wnd);
    if (!w || !w->client || !HaveGui()) return std::string();
    // A tip left from an earlier hover would otherwise be read as this one's answer.
    HideToolTipNow();
    // The event goes to the child under the point, in that child's own coordinates. childAt gives
    // null where no child lies, and the client itself is asked.
    QWidget *at = w->client->childAt(x, y);
    if (!at) at = w->client;
    QPoint local = at->mapFrom(w->client, QPoint(x, y));
    QHelpEvent e(QEvent::ToolTip, local, at->mapToGlobal(local));
    QApplication::sendEvent(at, &e);
    std::string text = QToolTip::isVisible() ? QToolTip::text().toLocal8Bit().toStdString() : std::string();
    HideToolTipNow();
    return text;
}

BOOL TestScrollThumb(HWND wnd, int bar, int *thumb, int *groove)
{
    Window *w = Win(wnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    // The cast gives null both for a missing bar and for one of another class, so the single test
    // below covers both.
    auto *b = dynamic_cast<ScrollBarWidget *>(bar == SB_HORZ ? w->hbar.data() : w->vbar.data());
    if (!b) return FALSE;
    int g = 0;
    int t = b->ThumbLength(&g);
    if (thumb) *thumb = t;
    if (groove) *groove = g;
    return TRUE;
}

int TestScreenScale(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w || !w->client || !HaveGui()) return 0;
    const qreal k = w->client->devicePixelRatioF();
    // Only whole scales are reported: 2.0 gives 2, while 1.5 differs from int(1.5) = 1 and gives
    // 0, the same answer as for no window.
    return k == int(k) ? int(k) : 0;
}

void TestScrollRequest(HWND wnd, int bar, int request, int thumbPos)
{
    Window *w = Win(wnd);
    if (!w) return;
    // SB_CTL means the window is itself a scroll bar. Any other value that is not SB_HORZ selects
    // the vertical bar.
    QScrollBar *b = bar == SB_CTL ? qobject_cast<QScrollBar *>(w->client.data()) : bar == SB_HORZ ? w->hbar.data() : w->vbar.data();
    if (!b) return;
    switch (request) {
    case SB_LINEUP: b->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINEDOWN: b->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGEUP: b->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGEDOWN: b->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_TOP: b->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case SB_BOTTOM: b->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case SB_THUMBTRACK:
        // The slider stays down after this request, as in the middle of a drag; SB_THUMBPOSITION
        // sets the position and then lets go.
        b->setSliderDown(true);
        b->setSliderPosition(thumbPos);
        break;
    case SB_THUMBPOSITION:
        b->setSliderDown(true);
        b->setSliderPosition(thumbPos);
        b->setSliderDown(false);
        break;
    case SB_ENDSCROLL:
        // QAbstractSlider has no action for the end of scrolling, so the request goes directly to
        // the layer's own bar class; a plain QScrollBar ignores it.
        if (auto *s = dynamic_cast<ScrollBarWidget *>(b)) s->Request(SB_ENDSCROLL, 0);
        break;
    default: break;
    }
}
