// Modal dialogs from Qt Designer templates: every widget named id_<number> becomes a control with
// that id; the dialog procedure gets WM_INITDIALOG and the controls' notifications and ends the
// dialog with EndDialog. The nested loop keeps dispatching posted messages and timers.
#include "platform/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QLayout>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUiLoader>
#include <cstdlib>

namespace layer {
namespace {

// Dialogs now inside DialogBoxParam, innermost last. A handle goes on just before WM_INITDIALOG
// and comes off after the modal loop, so a dialog opened from another's procedure sits above it.
std::vector<HWND> dialogStack;

// Ties the Qt dialog widget to its window record. It keeps the handle, not a pointer, and looks
// the record up at each event, so events that arrive after the record is gone fall through to Qt.
class DialogFilter : public QObject {
public:
    explicit DialogFilter(HWND dlg) : hwnd(dlg) {}
    HWND hwnd;
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        Window *w = Win(hwnd);
        if (!w || obj != w->client.data()) return false;
        switch (ev->type()) {
        case QEvent::Paint: {
            QPainter p(w->client);
            if (!w->image.isNull()) p.drawImage(0, 0, w->image);
            // Taking the event keeps QDialog from painting its own background over the image.
            return true;
        }
        case QEvent::Resize:
            // The backing gets its new size before the invalidation, so the repaint draws into an
            // image that fits. The event then goes on to Qt.
            ResizeBacking(w, w->client->size());
            InvalidateRect(hwnd, nullptr, TRUE);
            return false;
        case QEvent::Close:
            // Ignoring the event keeps Qt from closing the widget by itself. The dialog procedure
            // decides: unhandled, WM_CLOSE becomes an IDCANCEL command in DefDlgProc.
            ev->ignore();
            if (!w->dialogEnded) Send(hwnd, WM_CLOSE, 0, 0);
            return true;
        default:
            return false;
        }
    }
};

/* The templates use Qt's own widgets only. The loader is given no plugin path: its constructor
 * would otherwise load every designer plugin installed, and with them Qt Quick, Qml and Network. */
QUiLoader &Loader()
{
    // Built on first use and kept for the life of the process. The library paths are emptied only
    // around the constructor and put back at once, since the rest of Qt needs them.
    static QUiLoader *loader = nullptr;
    if (!loader) {
        const QStringList paths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({});
        loader = new QUiLoader;
        QCoreApplication::setLibraryPaths(paths);
    }
    return *loader;
}

// A file in the template folder wins over the built-in resource of the same name. When neither
// opens, the result is empty and DialogBoxParam returns -1.
QByteArray ReadTemplate(const std::string &name)
{
    std::string folder = TemplateFolder();
    if (!folder.empty()) {
        QFile f(QString::fromStdString(folder + "/" + name + ".ui"));
        if (f.open(QIODevice::ReadOnly)) return f.readAll();
    }
    QFile f(QString(":/dialogs/") + QString::fromStdString(name) + ".ui");
    if (f.open(QIODevice::ReadOnly)) return f.readAll();
    return QByteArray();
}

// Climbs the parents from obj to the nearest dialog record. The dialog test comes before the
// isWindow() test because a dialog is itself a window; any other top-level widget, such as a popup
// list opened by a control, ends the search so that its keys stay its own.
HWND DialogOf(QObject *obj)
{
    for (QObject *o = obj; o; o = o->parent()) {
        auto *widget = qobject_cast<QWidget *>(o);
        if (!widget) continue;
        Window *w = WindowOfWidget(widget);
        if (w && w->kind == Kind::Dialog) return w->hwnd;
        if (widget->isWindow()) return nullptr;
    }
    return nullptr;
}

QPushButton *DefaultButton(HWND dlg)
{
    QPushButton *found = nullptr;
    ForEachWindow([&](Window *c) {
        if (found || c->parent != dlg) return;
        if (auto *b = qobject_cast<QPushButton *>(c->client.data()); b && b->isDefault()) found = b;
    });
    return found;
}

// Tries three targets in turn: the focused push button of this dialog, then the default button,
// then a bare IDOK command. A disabled default button swallows the key instead of letting it fall
// through to IDOK.
void PressEnter(HWND dlg)
{
    Window *w = Win(dlg);
    if (!w) return;
    QWidget *focus = QApplication::focusWidget();
    if (auto *b = qobject_cast<QPushButton *>(focus); b && DialogOf(b) == dlg && WindowOfWidget(b)) {
        b->click();
        return;
    }
    if (QPushButton *b = DefaultButton(dlg)) {
        if (b->isEnabled()) b->click();
        return;
    }
    HWND ok = GetDlgItem(dlg, IDOK);
    Send(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(ok));
}

// Only sends the command, whether or not an IDCANCEL control exists; the dialog stays open unless
// its procedure calls EndDialog.
void PressEscape(HWND dlg) { Send(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDCANCEL))); }

} // namespace

// Returns true when the key was taken. Escape must not reach QDialog, whose own handling would
// reject the dialog without asking the procedure.
bool DialogKeyFilter(QObject *receiver, QKeyEvent *e)
{
    int key = e->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    HWND dlg = DialogOf(receiver);
    if (!dlg) return false;
    if (key == Qt::Key_Escape) PressEscape(dlg);
    else PressEnter(dlg);
    return true;
}

LRESULT DialogWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window *w = Win(wnd);
    if (!w) return 0;
    if (w->dlgProc) {
        BOOL handled = w->dlgProc(wnd, msg, wParam, lParam);
        // The raw answer goes back to DialogBoxParam, which reads it as the choice whether to
        // focus the first control.
        if (msg == WM_INITDIALOG) return handled;
        if (handled) {
            // The procedure may have destroyed the window, so w can't be used after the call and
            // the record is looked up again. A nonzero dialogMsgResult replaces the plain TRUE as
            // the message's result.
            Window *again = Win(wnd);
            return again && again->dialogMsgResult ? again->dialogMsgResult : handled;
        }
        if (!Win(wnd)) return 0;
    }
    return DefDlgProc(wnd, msg, wParam, lParam);
}

void SetCurrentDialogStack(HWND) {}

} // namespace layer

using namespace layer;

// Default handling for messages the dialog procedure leaves alone. DialogWindowProc calls it last,
// and a procedure may call it directly.
LONG_PTR DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window *w = Win(dlg);
    if (!w) return 0;
    switch (msg) {
    case WM_CLOSE:
        PressEscape(dlg);
        return 0;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(dlg, &r);
        // A system colour passed as a brush is its index plus one, so that index 0 isn't taken for
        // a null brush.
        FillRect(HDC(wParam), &r, HBRUSH(uintptr_t(COLOR_BTNFACE + 1)));
        return 1;
    }
    case WM_SETTEXT:
        w->title = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (w->frame) w->frame->setWindowTitle(QString::fromLocal8Bit(w->title.c_str()));
        return TRUE;
    case WM_GETTEXT: return CopyOut(w->title, reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->title.size());
    // Nothing is drawn, but the pair is still needed: under Win32 rules BeginPaint validates the
    // update region, and without it WM_PAINT would keep coming.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(dlg, &ps);
        EndPaint(dlg, &ps);
        return 0;
    }
    default: return 0;
    }
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

/* Loads the template, sends WM_INITDIALOG (focusing the first control when the procedure answers
 * TRUE), shows the dialog and runs the nested loop until EndDialog. With test hooks on, a queued
 * driver acts on the open dialog instead of a person; a dialog left open with nothing to end it
 * is a test failure and is cancelled, so no test ever waits. */
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    // Numeric resource ids have no template file here. They become an empty name, which is logged
    // and then refused with -1.
    std::string name = templateName && !IS_INTRESOURCE(templateName) ? templateName : "";
    LogDialog(name);
    if (!HaveGui() || name.empty()) return -1;
    QByteArray ui = ReadTemplate(name);
    if (ui.isEmpty()) return -1;
    // The buffer reads from ui without copying it, so ui has to outlive the load.
    QBuffer buffer(&ui);
    buffer.open(QIODevice::ReadOnly);
    QUiLoader &loader = Loader();
    Window *ownerWin = Win(owner);
    QWidget *ownerWidget = ownerWin && ownerWin->frame ? ownerWin->frame->window() : nullptr;
    HWND focusBefore = GetFocus();
    QWidget *root = loader.load(&buffer, nullptr);
    if (!root) return -1;
    // A template whose root isn't a QDialog is put inside one of the same size. That resize() also
    // sets WA_Resized, so the adjustSize() below leaves the wrapper alone.
    QDialog *dlgWidget = qobject_cast<QDialog *>(root);
    if (!dlgWidget) {
        dlgWidget = new QDialog;
        root->setParent(dlgWidget);
        dlgWidget->resize(root->size());
        root->move(0, 0);
    }
    if (ownerWidget) {
        // The geometry is saved before the new parent is set and restored only if the template had
        // a size: setGeometry() marks the widget as resized, which would wrongly skip adjustSize()
        // for templates without one.
        bool sized = dlgWidget->testAttribute(Qt::WA_Resized);
        QRect g = dlgWidget->geometry();
        dlgWidget->setParent(ownerWidget, Qt::Dialog);
        if (sized) dlgWidget->setGeometry(g);
    }
    // Templates laid out without a fixed size take the size of their contents now, so the
    // procedure already sees the real rectangle (to centre the dialog) in WM_INITDIALOG.
    if (!dlgWidget->testAttribute(Qt::WA_Resized)) dlgWidget->adjustSize();
    dlgWidget->setWindowModality(Qt::ApplicationModal);
    InstallEventFilter();

    auto rec = std::make_unique<Window>();
    rec->kind = Kind::Dialog;
    rec->className = "#dialog";
    rec->proc = DialogWindowProc;
    rec->dlgProc = proc;
    rec->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
    rec->parent = owner;
    rec->instance = instance;
    rec->brush = HBRUSH(uintptr_t(COLOR_BTNFACE + 1));
    rec->templateName = name;
    rec->title = dlgWidget->windowTitle().toLocal8Bit().toStdString();
    rec->frame = dlgWidget;
    rec->client = dlgWidget;
    HWND dlg = RegisterQtControl(dlgWidget, owner, 0, ControlType::None);
    {
        // RegisterQtControl made a plain control record; turn it into the dialog's.
        Window *w = Win(dlg);
        // The new handle is copied first, because the move overwrites the whole record, its handle
        // included.
        rec->hwnd = dlg;
        *w = std::move(*rec);
    }
    Window *w = Win(dlg);
    // The filter isn't installed yet and sees later resizes only, so the first backing image is
    // made here, ready for WM_INITDIALOG.
    ResizeBacking(w, dlgWidget->size());
    auto *filter = new DialogFilter(dlg);
    filter->setParent(dlgWidget);
    dlgWidget->installEventFilter(filter);

    NameDialogControls(dlgWidget);
    // "id_12" gives id 12 and "id_-1" gives -1; other names, such as "id_ok", get no control
    // record here.
    static const QRegularExpression idName("^id_(-?\\d+)$");
    HWND firstControl = nullptr;
    // The search is recursive, so a control nested in a group box is also registered with the
    // dialog as its direct parent. GetDlgItem and DefaultButton rely on that, as they look at
    // direct children only.
    const QList<QWidget *> children = dlgWidget->findChildren<QWidget *>();
    for (QWidget *c : children) {
        QRegularExpressionMatch m = idName.match(c->objectName());
        if (!m.hasMatch()) continue;
        HWND h = RegisterQtControl(c, dlg, m.captured(1).toInt(), ControlTypeOf(c));
        ConnectControl(c, h);
        // Qt makes an auto-default button the default while it has the focus, which would change
        // what DefaultButton finds.
        if (auto *b = qobject_cast<QPushButton *>(c); b && !b->isDefault()) b->setAutoDefault(false);
        ControlType t = ControlTypeOf(c);
        if (!firstControl && c->isEnabled() && c->focusPolicy() != Qt::NoFocus && t != ControlType::Label && t != ControlType::GroupBox)
            firstControl = h;
    }

    dialogStack.push_back(dlg);
    LRESULT focusFirst = Send(dlg, WM_INITDIALOG, WPARAM(firstControl), param);
    // The procedure may end or destroy the dialog during WM_INITDIALOG. It is then never shown,
    // and control goes straight to the clean-up. Here and below, w is touched only after Win(dlg)
    // has confirmed the record.
    if (Win(dlg) && !w->dialogEnded) {
        // Texts the procedure set may need more room than the template gave: the layout takes it
        // now, about the centre the procedure left the dialog at, so a centred dialog stays so.
        QRect placed = dlgWidget->geometry();
        // For example, a dialog at left 100 and 200 wide that grows to 260 ends at left 70, with
        // its centre still at 199.
        if (QLayout *layout = dlgWidget->layout()) layout->activate();
        if (dlgWidget->size() != placed.size()) {
            QRect grown(QPoint(0, 0), dlgWidget->size());
            grown.moveCenter(placed.center());
            dlgWidget->setGeometry(grown);
        }
        dlgWidget->show();
        KeepHelpBesideDialog(dlgWidget);
        w->everShown = true;
        InvalidateRect(dlg, nullptr, TRUE);
        // By Win32 custom, FALSE from WM_INITDIALOG means the procedure has set the focus itself.
        if (focusFirst && firstControl) SetFocus(firstControl);
        if (HooksOn()) {
            DialogDriver driver;
            if (!PopDialogDriver(name, &driver)) {
                ReportFailure("unexpected dialog: " + name);
            } else {
                ProcessUntilIdle();
                // The state is tested again before each step, since both the driver and the events
                // processed in between can end the dialog.
                if (Win(dlg) && !w->dialogEnded) driver(dlg);
                if (Win(dlg) && !w->dialogEnded) ProcessUntilIdle();
                if (Win(dlg) && !w->dialogEnded) ReportFailure("dialog left open by its driver: " + name);
            }
            // Cancelling comes first so that the procedure can do its usual clean-up; EndDialog
            // then forces the end if the procedure ignored the command. Either way the loop
            // condition below already holds.
            if (Win(dlg) && !w->dialogEnded) PressEscape(dlg);
            if (Win(dlg) && !w->dialogEnded) EndDialog(dlg, IDCANCEL);
        }
        // Captures the handle, not w, so that a dialog destroyed without EndDialog also ends the
        // loop.
        RunModalUntil([dlg] {
            Window *d = Win(dlg);
            return !d || d->dialogEnded;
        });
    }
    dialogStack.pop_back();
    Window *outer = dialogStack.empty() ? nullptr : Win(dialogStack.back());
    KeepHelpBesideDialog(outer ? outer->frame : nullptr);
    // Read before DestroyWindow discards the record. A dialog that was destroyed early gives 0.
    int result = Win(dlg) ? Win(dlg)->dialogResult : 0;
    if (Win(dlg)) DestroyWindow(dlg);
    dlgWidget->hide();
    // Deletion waits for the event loop, as Qt may still have events of this widget in progress;
    // until then it is merely hidden.
    dlgWidget->deleteLater();
    // The keyboard goes back where it was, not merely to the owner's frame, which takes no keys.
    Window *before = Win(focusBefore);
    if (before && before->client && before->client->isVisible())
        SetFocus(focusBefore);
    else if (ownerWidget)
        ownerWidget->activateWindow();
    return result;
}

// Only marks and hides the dialog, then returns to the caller. The record and widget live on until
// DialogBoxParam leaves its loop, so the procedure can still read its controls after this call. A
// second call replaces the result.
BOOL EndDialog(HWND dlg, int result)
{
    Window *w = Win(dlg);
    if (!w || w->kind != Kind::Dialog) return FALSE;
    w->dialogEnded = true;
    w->dialogResult = result;
    if (w->frame) w->frame->hide();
    return TRUE;
}

// Finds a direct child by id; among duplicates the first one visited wins. The WS_CHILD test
// leaves out nested dialogs, whose records also name their owner as parent but are WS_POPUP.
HWND GetDlgItem(HWND dlg, int id)
{
    if (!Win(dlg)) return nullptr;
    HWND found = nullptr;
    ForEachWindow([&](Window *c) {
        if (!found && c->parent == dlg && c->id == id && (c->style & WS_CHILD)) found = c->hwnd;
    });
    return found;
}

int GetDlgCtrlID(HWND wnd)
{
    Window *w = Win(wnd);
    return w ? w->id : 0;
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND c = GetDlgItem(dlg, id);
    return c ? Send(c, msg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dlg, int id, LPCSTR text) { SetWindowText(GetDlgItem(dlg, id), text); }

// A missing control still leaves an empty string in the buffer, so callers such as GetDlgItemInt
// never parse uninitialised memory.
UINT GetDlgItemText(HWND dlg, int id, LPSTR buffer, int size)
{
    HWND c = GetDlgItem(dlg, id);
    if (!c) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return UINT(GetWindowText(c, buffer, size));
}

void SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned)
{
    // The value 4294967295 is written as "-1" when signed and in full otherwise.
    std::string t = isSigned ? std::to_string(int(value)) : std::to_string(value);
    SetDlgItemText(dlg, id, t.c_str());
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL *translated, BOOL isSigned)
{
    char buf[64];
    GetDlgItemText(dlg, id, buf, sizeof buf);
    char *end = nullptr;
    long v = std::strtol(buf, &end, 10);
    // The whole text must be a number: "12" passes, while "12a" and an empty text fail. "-5"
    // passes only when isSigned is set, and comes back as the UINT with the same bits.
    bool ok = end != buf && *end == 0 && (isSigned || v >= 0);
    if (translated) *translated = ok;
    return ok ? UINT(v) : 0;
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check)
{
    HWND c = GetDlgItem(dlg, id);
    if (!c) return FALSE;
    Send(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id)
{
    HWND c = GetDlgItem(dlg, id);
    return c ? UINT(Send(c, BM_GETCHECK, 0, 0)) : 0;
}

// The range includes both ends, and ids without a control are skipped. idToCheck is set last, even
// if it lies outside the range.
BOOL CheckRadioButton(HWND dlg, int firstId, int lastId, int idToCheck)
{
    if (!Win(dlg)) return FALSE;
    for (int id = firstId; id <= lastId; ++id)
        if (id != idToCheck) CheckDlgButton(dlg, id, BST_UNCHECKED);
    CheckDlgButton(dlg, idToCheck, BST_CHECKED);
    return TRUE;
}

// ------------------------------------------------------------------------------------------------
// Test drivers
// ------------------------------------------------------------------------------------------------
HWND TestCurrentDialog() { return dialogStack.empty() ? nullptr : dialogStack.back(); }

// Qt buttons are clicked directly, which does nothing while they are disabled. The layer's own
// buttons get a mouse press and release just inside their corner.
void TestClickControl(HWND dlg, int id)
{
    HWND c = GetDlgItem(dlg, id);
    Window *w = Win(c);
    if (!w || !w->client) return;
    if (auto *b = qobject_cast<QAbstractButton *>(w->client.data())) {
        b->click();
    } else if (w->kind == Kind::Button) {
        TestMouseDown(c, VK_LBUTTON, 1, 1);
        TestMouseUp(c, VK_LBUTTON, 1, 1);
    }
}

// Replaces the text of a line edit; other kinds of control are left alone.
void TestTypeText(HWND dlg, int id, const std::string &text)
{
    HWND c = GetDlgItem(dlg, id);
    Window *w = Win(c);
    if (!w || !w->client) return;
    if (auto *e = qobject_cast<QLineEdit *>(w->client.data())) {
        e->setFocus();
        e->selectAll();
        e->del();
        e->insert(QString::fromLocal8Bit(text.c_str())); // the edit's length limit applies, as to typing
    }
}

void TestSelectListItem(HWND dlg, int id, int index)
{
    Window *w = Win(GetDlgItem(dlg, id));
    if (!w) return;
    if (auto *l = qobject_cast<QListWidget *>(w->client.data()); l && index >= 0 && index < l->count()) {
        l->setCurrentRow(index);
        // Depending on the selection mode, making a row current need not select it, so it is
        // selected explicitly.
        l->item(index)->setSelected(true);
    }
}

void TestDoubleClickListItem(HWND dlg, int id, int index)
{
    Window *w = Win(GetDlgItem(dlg, id));
    if (!w) return;
    if (auto *l = qobject_cast<QListWidget *>(w->client.data()); l && index >= 0 && index < l->count()) {
        TestSelectListItem(dlg, id, index);
        // The signal is emitted directly, without mouse events. The row is selected first because
        // handlers may read the selection, as after a real double click.
        emit l->itemDoubleClicked(l->item(index));
    }
}

// Sends real key events to the focused widget, or to the dialog itself when the focus lies
// elsewhere. The release follows even if the press ended the dialog, since EndDialog only hides
// the widgets.
void TestPressEnter(HWND dlg)
{
    Window *w = Win(dlg);
    if (!w || !w->client) return;
    QWidget *target = QApplication::focusWidget();
    if (!target || DialogOf(target) != dlg) target = w->client;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(target, &release);
}

void TestPressEscape(HWND dlg)
{
    Window *w = Win(dlg);
    if (!w || !w->client) return;
    QWidget *target = QApplication::focusWidget();
    if (!target || DialogOf(target) != dlg) target = w->client;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Delivers the event that a click on the title bar's close box would cause. For a dialog,
// DialogFilter turns it into WM_CLOSE, so the procedure can refuse to close.
void TestCloseBox(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w || !w->frame || !w->frame->isWindow()) return;
    QCloseEvent e;
    QCoreApplication::sendEvent(w->frame, &e);
}
