// Controls: buttons and statics made with CreateWindow (drawn by the layer into their backing
// image, so a program can draw over them or draw them itself), and the Qt widgets of dialogs
// (edits, push buttons, check boxes, radio buttons, list boxes, group boxes, labels) answering
// the control messages and reporting what the user does as WM_COMMAND notifications.
#include "platform/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <cstring>

namespace layer {
namespace {

// The parent gets the id in the low word and the code in the high word, with the control's handle
// in lParam. The parent's handler may destroy the control, so look the window up again before
// using it afterwards. A control without a parent reports nothing.
void Notify(HWND control, WORD code)
{
    Window *c = Win(control);
    if (!c || !c->parent) return;
    Send(c->parent, WM_COMMAND, MAKEWPARAM(c->id, code), LPARAM(control));
}

QString StripMnemonic(const std::string &s)
{
    QString t;
    QString q = QString::fromLocal8Bit(s.c_str());
    for (int i = 0; i < q.size(); ++i) {
        // Skips the marker and keeps the character after it, so "&Save && Exit" becomes "Save &
        // Exit". An ampersand at the very end has nothing to mark and stays.
        if (q[i] == '&' && i + 1 < q.size()) ++i;
        t += q[i];
    }
    return t;
}

void SetPressed(Window *w, bool pressed)
{
    // Mouse moves call this again and again during a press; without this test each would repaint
    // the button. UpdateWindow then paints at once, so that a quick press is seen before the click
    // is handled.
    if (w->pressed == pressed) return;
    w->pressed = pressed;
    InvalidateRect(w->hwnd, nullptr, FALSE);
    UpdateWindow(w->hwnd);
}

void PaintButton(Window *w, HDC dc)
{
    // The low four bits of the style hold the kind of button, a number and not a set of flags, so
    // it is compared whole.
    DWORD bs = w->style & 0x0F;
    RECT rc;
    GetClientRect(w->hwnd, &rc);
    if (bs == BS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = UINT(w->id);
        dis.itemAction = ODA_DRAWENTIRE;
        // The parent draws the button itself, so the pressed and disabled states have to travel in
        // the structure.
        dis.itemState = (w->pressed ? UINT(ODS_SELECTED) : 0u) | (w->frame && !w->frame->isEnabled() ? UINT(ODS_DISABLED) : 0u);
        dis.hwndItem = w->hwnd;
        dis.hDC = dc;
        dis.rcItem = rc;
        // Sent, not posted: dis lives on this stack frame, and dc is valid just until the caller's
        // EndPaint.
        Send(w->parent, WM_DRAWITEM, WPARAM(w->id), LPARAM(&dis));
        return;
    }
    QPainter *p = DcPainter(dc);
    if (!p) return;
    QStyleOptionButton opt;
    opt.rect = QRect(0, 0, rc.right, rc.bottom);
    opt.palette = QApplication::palette();
    opt.state = QStyle::State_None;
    if (w->frame && w->frame->isEnabled()) opt.state |= QStyle::State_Enabled;
    opt.text = StripMnemonic(w->title);
    QStyle *st = QApplication::style();
    p->fillRect(opt.rect, ToQColor(GetSysColor(COLOR_BTNFACE)));
    switch (bs) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        opt.state |= w->checkState ? QStyle::State_On : QStyle::State_Off;
        st->drawControl(QStyle::CE_CheckBox, &opt, p);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        opt.state |= w->checkState ? QStyle::State_On : QStyle::State_Off;
        st->drawControl(QStyle::CE_RadioButton, &opt, p);
        break;
    case BS_GROUPBOX:
        p->setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
        // The frame starts 6 pixels down so that its top edge runs level with the 14-pixel
        // caption. One pixel comes off right and bottom because drawRect covers one more than the
        // rectangle's size: a box 50 high is outlined from row 6 to row 49.
        p->drawRect(opt.rect.adjusted(0, 6, -1, -1));
        p->setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
        p->drawText(QRect(8, 0, opt.rect.width() - 16, 14), Qt::AlignLeft | Qt::AlignVCenter, opt.text);
        break;
    default:
        opt.state |= w->pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (bs == BS_DEFPUSHBUTTON) opt.features |= QStyleOptionButton::DefaultButton;
        st->drawControl(QStyle::CE_PushButton, &opt, p);
        break;
    }
    DcTouched(dc, opt.rect);
}

// The push button, check box and radio button classes are siblings in Qt, so none of these tests
// hides another. Unlisted widgets come out as Other.
ControlType TypeOf(QWidget *widget)
{
    if (qobject_cast<QPushButton *>(widget)) return ControlType::PushButton;
    if (qobject_cast<QCheckBox *>(widget)) return ControlType::CheckBox;
    if (qobject_cast<QRadioButton *>(widget)) return ControlType::RadioButton;
    if (qobject_cast<QGroupBox *>(widget)) return ControlType::GroupBox;
    if (qobject_cast<QLabel *>(widget)) return ControlType::Label;
    if (qobject_cast<QLineEdit *>(widget)) return ControlType::Edit;
    if (qobject_cast<QListWidget *>(widget)) return ControlType::ListBox;
    if (qobject_cast<QScrollBar *>(widget)) return ControlType::ScrollBar;
    return ControlType::Other;
}

QString TextOf(QWidget *widget)
{
    if (auto *e = qobject_cast<QLineEdit *>(widget)) return e->text();
    if (auto *b = qobject_cast<QAbstractButton *>(widget)) return b->text();
    if (auto *l = qobject_cast<QLabel *>(widget)) return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(widget)) return g->title();
    if (auto *c = qobject_cast<QComboBox *>(widget)) return c->currentText();
    // Widgets with no text of their own use the window title, which is also where WM_SETTEXT in
    // QtControlProc puts it.
    return widget->windowTitle();
}

// The text a program reads back: Windows code pages have no mnemonics hidden in labels, so the
// '&' stays as the template wrote it.
std::string TextBytes(QWidget *widget) { return TextOf(widget).toLocal8Bit().toStdString(); }

// Searches from the row after start, wraps round and tries start itself last: with 4 rows and
// start 1 the order is 2, 3, 0, 1. A start of -1 begins at the top. Repeating a search from the
// last hit therefore steps through the matches. Case is ignored in both modes.
int FindPrefix(QListWidget *list, int start, const QString &prefix, bool exact)
{
    int n = list->count();
    if (n == 0) return LB_ERR;
    int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        QString t = list->item(i)->text();
        if (exact ? t.compare(prefix, Qt::CaseInsensitive) == 0 : t.startsWith(prefix, Qt::CaseInsensitive)) return i;
    }
    return LB_ERR;
}

LRESULT ListMessage(QListWidget *list, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The changes below would otherwise fire currentRowChanged, which ConnectControl turns into
    // LBN_SELCHANGE.
    QSignalBlocker block(list); // notifications come from the user only
    int n = list->count();
    int index = int(intptr_t(wParam));
    switch (msg) {
    case LB_ADDSTRING: {
        QString t = FromLocal(reinterpret_cast<LPCSTR>(lParam));
        int at = n;
        // The caller needs the row the string landed in. A sorting QListWidget picks the row
        // itself, so the place is found here and sorting is off during the insertion. Adding "c"
        // to "b", "d" gives row 1; an equal string goes after those already there.
        if (list->isSortingEnabled()) {
            at = 0;
            while (at < n && list->item(at)->text().compare(t, Qt::CaseInsensitive) <= 0) ++at;
            list->setSortingEnabled(false);
            list->insertItem(at, t);
            list->setSortingEnabled(true);
        } else {
            list->addItem(t);
        }
        return at;
    }
    case LB_INSERTSTRING: {
        // An index of -1, or one past the end, appends.
        int at = (index < 0 || index > n) ? n : index;
        list->insertItem(at, FromLocal(reinterpret_cast<LPCSTR>(lParam)));
        return at;
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= n) return LB_ERR;
        // takeItem hands ownership to the caller, so the item has to be deleted here. The answer
        // is the number of rows left.
        delete list->takeItem(index);
        return list->count();
    case LB_RESETCONTENT: list->clear(); return 0;
    case LB_SETCURSEL:
        // -1 is the usual way to clear the selection, and the answer is LB_ERR even then.
        if (index < 0 || index >= n) {
            list->setCurrentRow(-1);
            list->clearSelection();
            return LB_ERR;
        }
        list->setCurrentRow(index);
        list->scrollToItem(list->item(index));
        return index;
    case LB_GETCURSEL: {
        int r = list->currentRow();
        // Qt keeps the current row apart from the selection, so a row can be current without being
        // selected. Such a row does not count as the choice.
        return (r >= 0 && list->item(r)->isSelected()) ? r : LB_ERR;
    }
    case LB_SETSEL:
        // Here the arguments trade places: wParam is the new state and lParam the row, with a
        // negative row meaning the whole list.
        if (int(lParam) < 0) {
            for (int i = 0; i < n; ++i) list->item(i)->setSelected(wParam != 0);
            return 0;
        }
        if (int(lParam) >= n) return LB_ERR;
        list->item(int(lParam))->setSelected(wParam != 0);
        return 0;
    case LB_GETSEL:
        if (index < 0 || index >= n) return LB_ERR;
        return list->item(index)->isSelected() ? 1 : 0;
    case LB_GETTEXT: {
        if (index < 0 || index >= n || !lParam) return LB_ERR;
        QByteArray b = list->item(index)->text().toLocal8Bit();
        // The extra byte is the terminating zero, which the returned length leaves out. The
        // caller's buffer must hold LB_GETTEXTLEN plus one bytes.
        std::memcpy(reinterpret_cast<char *>(lParam), b.constData(), size_t(b.size()) + 1);
        return b.size();
    }
    case LB_GETTEXTLEN:
        if (index < 0 || index >= n) return LB_ERR;
        // Counted in bytes of the local encoding, as LB_GETTEXT copies them, which can be more
        // than the number of characters.
        return list->item(index)->text().toLocal8Bit().size();
    case LB_GETCOUNT: return n;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        int i = FindPrefix(list, index, FromLocal(reinterpret_cast<LPCSTR>(lParam)), msg == LB_FINDSTRINGEXACT);
        if (msg == LB_SELECTSTRING && i != LB_ERR) list->setCurrentRow(i);
        return i;
    }
    case LB_SETTOPINDEX:
        if (index < 0 || index >= n) return LB_ERR;
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETTOPINDEX: {
        // Asks for the item just inside the top left corner of the view. An empty list has none
        // there and answers 0.
        QListWidgetItem *it = list->itemAt(2, 2);
        return it ? list->row(it) : 0;
    }
    case LB_GETITEMDATA:
        if (index < 0 || index >= n) return LB_ERR;
        return LRESULT(list->item(index)->data(Qt::UserRole).toLongLong());
    case LB_SETITEMDATA:
        if (index < 0 || index >= n) return LB_ERR;
        // Stored as 64 bits so that a pointer fits. A row whose data was never set reads back as
        // 0.
        list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lParam));
        return 0;
    default: return 0;
    }
}

// Sets the mark on behalf of the program, with signals blocked. Exclusivity is lifted just around
// the change and restored afterwards, so that the user's next choice again clears the other
// buttons.
void SetCheck(QAbstractButton *b, bool on)
{
    QSignalBlocker block(b);
    // An exclusive radio button cannot be cleared directly.
    bool exclusive = b->autoExclusive();
    if (!on && exclusive) b->setAutoExclusive(false);
    b->setChecked(on);
    if (!on && exclusive) b->setAutoExclusive(true);
}

/* A list box with LBS_WANTKEYBOARDINPUT offers each key to its parent as WM_VKEYTOITEM; an
 * answer of -2 means the parent dealt with it, any other lets the list act as usual. */
class ListKeyFilter : public QObject {
public:
    ListKeyFilter(HWND control, QObject *parent) : QObject(parent), list(control) {}
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress) return false;
        // The filter keeps the handle, not the Window pointer, and looks it up for each key, so a
        // control that has gone is noticed.
        Window *c = Win(list);
        int vk = VkFromQt(static_cast<QKeyEvent *>(ev)->key());
        if (!c || !c->parent || !vk) return false;
        auto *l = qobject_cast<QListWidget *>(c->client.data());
        // With no current row the caret position is -1, which arrives in the high word as 0xFFFF.
        WORD caret = WORD(l ? l->currentRow() : -1);
        // Returning true swallows the key, so the list does not act on it as well.
        return Send(c->parent, WM_VKEYTOITEM, MAKEWPARAM(vk, caret), LPARAM(list)) == -2;
    }

private:
    HWND list;
};

} // namespace

ControlType ControlTypeOf(QWidget *widget) { return TypeOf(widget); }

// Class names are compared without regard to case. Any name other than the list box and the scroll
// bar gets an edit field.
QWidget *CreateQtControlWidget(const std::string &className, DWORD style, QWidget *parent)
{
    std::string c;
    for (char ch : className) c += char(std::toupper((unsigned char)ch));
    if (c == "LISTBOX") {
        auto *l = new QListWidget(parent);
        l->setSortingEnabled(style & LBS_SORT);
        return l;
    }
    if (c == "SCROLLBAR") return new ScrollBarWidget((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent, nullptr, true);
    return new QLineEdit(parent);
}

// Call it once for each widget, as a second call would connect the signals again and double the
// notifications. The lambdas capture the handle, and with the widget as context object the
// connections end when it is destroyed.
void ConnectControl(QWidget *widget, HWND control)
{
    if (auto *b = qobject_cast<QAbstractButton *>(widget)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [control] { Notify(control, BN_CLICKED); });
    } else if (auto *e = qobject_cast<QLineEdit *>(widget)) {
        // textChanged also fires when the program sets the text, so a WM_SETTEXT that changes it
        // brings the parent an EN_CHANGE.
        QObject::connect(e, &QLineEdit::textChanged, e, [control] { Notify(control, EN_CHANGE); });
    } else if (auto *l = qobject_cast<QListWidget *>(widget)) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(l, &QListWidget::currentRowChanged, l, [control](int) { Notify(control, LBN_SELCHANGE); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [control](QListWidgetItem *) { Notify(control, LBN_DBLCLK); });
        // The list is the filter's parent and deletes it.
        if (Window *w = Win(control); w && (w->style & LBS_WANTKEYBOARDINPUT)) l->installEventFilter(new ListKeyFilter(control, l));
    } else if (auto *s = dynamic_cast<ScrollBarWidget *>(widget)) {
        s->self = control;
        if (Window *w = Win(control)) s->owner = w->parent;
    }
}

LRESULT ButtonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window *w = Win(wnd);
    if (!w) return 0;
    DWORD bs = w->style & 0x0F;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        PaintButton(w, dc);
        EndPaint(wnd, &ps);
        return 0;
    }
    // Says the background is dealt with: PaintButton covers the whole face, so erasing first would
    // just flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDBLCLK:
        if (bs == BS_OWNERDRAW || bs == BS_RADIOBUTTON || bs == BS_AUTORADIOBUTTON) Notify(wnd, BN_DOUBLECLICKED);
        // The parent may have destroyed the button while handling the double click, which would
        // leave w dangling. If it still exists, the second click also counts as an ordinary press.
        if (!Win(wnd)) return 0;
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (bs == BS_GROUPBOX) return 0;
        // From here until the button is released the mouse is captured, so moves and the release
        // arrive even from outside the button.
        w->tracking = true;
        SetCapture(wnd);
        SetPressed(w, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button lets it up and dragging back presses it again; the state at
        // release decides whether it was a click.
        if (w->tracking && w->client) SetPressed(w, w->client->rect().contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP: {
        if (!w->tracking) return 0;
        w->tracking = false;
        // Read before SetPressed clears it. False means the mouse was let go outside, which
        // cancels the click.
        bool click = w->pressed;
        SetPressed(w, false);
        if (GetCapture() == wnd) ReleaseCapture();
        if (!click) return 0;
        // The mark changes before the parent hears of the click, so a handler that asks
        // BM_GETCHECK gets the new state. The kinds without "auto" leave the mark to the parent.
        if (bs == BS_AUTOCHECKBOX) w->checkState = !w->checkState;
        if (bs == BS_AUTORADIOBUTTON) w->checkState = 1;
        if (bs == BS_AUTOCHECKBOX || bs == BS_AUTORADIOBUTTON) InvalidateRect(wnd, nullptr, FALSE);
        // Comes last because the parent may destroy the button in its handler; w is not used after
        // it. Capture is already released, so a dialog opened there gets the mouse.
        Notify(wnd, BN_CLICKED);
        return 0;
    }
    case BM_GETSTATE: return (w->pressed ? BST_PUSHED : 0) | w->checkState;
    case BM_SETSTATE: SetPressed(w, wParam != 0); return 0;
    case BM_GETCHECK: return w->checkState;
    case BM_SETCHECK:
        w->checkState = int(wParam);
        InvalidateRect(wnd, nullptr, FALSE);
        return 0;
    case BM_SETSTYLE:
        // Replaces the kind of button and keeps the other style bits: 0x50000001 with a new kind
        // of 0 becomes 0x50000000.
        w->style = (w->style & ~0x0Fu) | (DWORD(wParam) & 0x0F);
        if (lParam) InvalidateRect(wnd, nullptr, FALSE);
        return 0;
    case BM_CLICK:
        // Goes straight to the parent without drawing a press. A disabled button stays silent.
        if (w->frame && w->frame->isEnabled()) Notify(wnd, BN_CLICKED);
        return 0;
    default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

LRESULT StaticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window *w = Win(wnd);
    if (!w) return 0;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        DWORD ss = w->style & 0x0F;
        // A system colour index plus one in place of a handle, the form BrushColour decodes.
        HBRUSH face = HBRUSH(uintptr_t(COLOR_BTNFACE + 1));
        if (ss == SS_BLACKRECT) {
            FillRect(dc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
        } else if (ss == SS_BLACKFRAME || ss == SS_GRAYFRAME) {
            // Only the frame: what the program drew inside stays.
            FrameRect(dc, &rc, HBRUSH(GetStockObject(ss == SS_BLACKFRAME ? BLACK_BRUSH : GRAY_BRUSH)));
        } else {
            // The face is filled before the text because the text is drawn transparent; a shorter
            // title would otherwise leave parts of the old one showing.
            FillRect(dc, &rc, face);
            if (!w->title.empty()) {
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
                SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
                UINT fmt = ss == SS_CENTER ? DT_CENTER : ss == SS_RIGHT ? DT_RIGHT : DT_LEFT;
                DrawText(dc, w->title.c_str(), -1, &rc, fmt | DT_WORDBREAK);
            }
        }
        EndPaint(wnd, &ps);
        return 0;
    }
    // Nothing is erased beforehand, which is what lets drawing inside a frame-only static survive
    // a repaint.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(wnd, msg, wParam, lParam);
    }
}

// Translates control messages into calls on the Qt widget. A message that does not suit the
// widget's class changes nothing and mostly answers 0, so callers need not know the class.
LRESULT QtControlProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window *w = Win(wnd);
    if (!w || !w->client) return 0;
    QWidget *widget = w->client;
    switch (msg) {
    case WM_SETTEXT: {
        QString t = FromLocal(reinterpret_cast<LPCSTR>(lParam));
        if (auto *e = qobject_cast<QLineEdit *>(widget)) e->setText(t);
        else if (auto *b = qobject_cast<QAbstractButton *>(widget)) b->setText(t);
        else if (auto *l = qobject_cast<QLabel *>(widget)) l->setText(t);
        else if (auto *g = qobject_cast<QGroupBox *>(widget)) g->setTitle(t);
        else widget->setWindowTitle(t);
        return TRUE;
    }
    case WM_GETTEXT: return CopyOut(TextBytes(widget), reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(TextBytes(widget).size());
    case EM_SETSEL:
        if (auto *e = qobject_cast<QLineEdit *>(widget)) {
            int from = int(intptr_t(wParam)), to = int(lParam);
            int len = int(e->text().size());
            if (from < 0) {
                e->deselect();
                return TRUE;
            }
            // An end of -1 or past the text means its end. In "hello", 0 and -1 select everything,
            // 2 and 4 select two characters from position 2, and 1 and 99 become 1 and 5. A start
            // beyond the end selects nothing.
            if (to < 0 || to > len) to = len;
            if (from == 0 && to == len) e->selectAll();
            else e->setSelection(std::min(from, len), std::max(0, to - from));
        }
        return TRUE;
    case EM_GETSEL:
        if (auto *e = qobject_cast<QLineEdit *>(widget)) {
            // Without a selection both ends are the cursor position. With "ell" selected in
            // "hello" the answer is 1 and 4, the end being one past the last selected character.
            int s = e->hasSelectedText() ? int(e->selectionStart()) : int(e->cursorPosition());
            int t = e->hasSelectedText() ? s + int(e->selectedText().size()) : s;
            return MAKELRESULT(s, t);
        }
        return 0;
    case EM_LIMITTEXT:
        // Zero lifts the program's limit by going back to 32767, QLineEdit's own default.
        if (auto *e = qobject_cast<QLineEdit *>(widget)) e->setMaxLength(wParam ? int(wParam) : 32767);
        return 0;
    case EM_SETREADONLY:
        if (auto *e = qobject_cast<QLineEdit *>(widget)) e->setReadOnly(wParam != 0);
        return TRUE;
    case BM_GETCHECK:
        if (auto *b = qobject_cast<QAbstractButton *>(widget)) return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return 0;
    case BM_SETCHECK:
        // Goes through SetCheck so that the change is silent and a radio button can be cleared.
        if (auto *b = qobject_cast<QAbstractButton *>(widget)) SetCheck(b, wParam == BST_CHECKED);
        return 0;
    case BM_GETSTATE:
        if (auto *b = qobject_cast<QAbstractButton *>(widget)) return (b->isDown() ? BST_PUSHED : 0) | (b->isChecked() ? 1 : 0);
        return 0;
    case BM_SETSTATE:
        if (auto *b = qobject_cast<QAbstractButton *>(widget)) b->setDown(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        if (auto *b = qobject_cast<QPushButton *>(widget)) b->setDefault((wParam & 0x0F) == BS_DEFPUSHBUTTON);
        return 0;
    case BM_CLICK:
        // click() emits clicked as a user's click would, so the parent receives BN_CLICKED through
        // ConnectControl. Qt ignores it on a disabled button.
        if (auto *b = qobject_cast<QAbstractButton *>(widget)) b->click();
        return 0;
    default:
        // Relies on the list box messages being numbered between these two. ListMessage answers 0
        // for one in the range that it does not handle.
        if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT)
            if (auto *l = qobject_cast<QListWidget *>(widget)) return ListMessage(l, msg, wParam, lParam);
        return 0;
    }
}

} // namespace layer
