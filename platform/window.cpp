// Window classes, windows and their Qt widgets: creation, destruction, geometry, showing, focus,
// capture, key state and the default window procedure.
#include "platform/layer.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <cstring>
#include <map>

namespace layer {
namespace {

// Keeps one Window record for each handle and drives Qt widgets from it, so that calls in the
// Windows manner act on Qt. CreateWindowEx looks up a class record, copies what it needs into a
// new Window, enters that in the handle table, builds widgets tagged with the handle and then
// sends the first messages. DestroyWindow goes the other way: messages while the records still
// resolve, then removal from the table, with the record parked in the graveyard. Win() turns a
// handle back into a record, and a null result is how the other calls notice a dead window.
// Capture, focus and key state are shared by the whole program and kept as handles and flags, not
// as pointers.
struct ClassRecord {
    WNDCLASS wc{};
    std::string name, menuName;
    Kind kind = Kind::Custom;
};

// Owns the live records. A handle resolves through Win() until DestroyWindow removes its record
// from here.
HandleTable<Window> windows;
std::map<std::string, ClassRecord> classes; // by lower-case name
std::vector<std::unique_ptr<Window>> graveyard; // destroyed, freed once no procedure runs
// Capture and focus are held as handles, so a stale one shows up as a null result from Win() and
// not as a dangling pointer.
HWND captureWnd = nullptr;
HWND focusWnd = nullptr;
// One entry per virtual key: the high bit (0x8000) means held down, and the lowest bit flips at
// each new press.
int16_t keyState[256];
// The desktop's record lives outside the handle table, so ForEachWindow does not visit it.
// GetDesktopWindow fills it on first use.
Window desktop;
HWND desktopHandle = nullptr;
// A counter and not a flag, because a move can run handlers that place or show another window. It
// returns to zero only when the outermost call has finished.
int placing = 0; // inside SetWindowPos: the moves are the program's own

// The cast to unsigned char matters: tolower is undefined for the negative values that a plain
// char can hold for non-ASCII letters.
std::string Lower(std::string s)
{
    for (char &c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

// Fills the class map once, while it is empty. UnregisterClass refuses these classes, so the map
// does not become empty again afterwards. Callers run this before they look up or add a class.
void RegisterBuiltins()
{
    if (!classes.empty()) return;
    auto add = [](const char *name, Kind kind, WNDPROC proc) {
        ClassRecord r;
        r.name = name;
        r.kind = kind;
        r.wc.lpfnWndProc = proc;
        r.wc.style = kind == Kind::Button ? UINT(CS_DBLCLKS) : 0u;
        // Buttons and statics start in the button face; a frame static keeps what is drawn inside.
        if (kind == Kind::Button || kind == Kind::Static) r.wc.hbrBackground = HBRUSH(uintptr_t(COLOR_BTNFACE + 1));
        classes[Lower(name)] = r;
    };
    add("BUTTON", Kind::Button, ButtonProc);
    add("STATIC", Kind::Static, StaticProc);
    // These three share one kind, for which CreateWindowEx makes a ready Qt widget in place of a
    // ClientWidget.
    add("EDIT", Kind::QtControl, QtControlProc);
    add("LISTBOX", Kind::QtControl, QtControlProc);
    add("SCROLLBAR", Kind::QtControl, QtControlProc);
}

// Our own frame sizes: the same on every display, so MoveWindow and GetWindowRect agree whether
// or not a window manager draws decorations. A dialog frame is half a sizing frame, so a window
// sized as client + SM_CXFRAME with a dialog frame gets exactly that client.
int FrameWidth(DWORD style)
{
    // The order of the tests matters. WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so a
    // captioned window passes both later tests. Asking for the sizing frame first and the plain
    // border last gives it the widest frame it qualifies for.
    if (style & WS_CHILD) return (style & WS_BORDER) ? 1 : 0;
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if (style & WS_DLGFRAME) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}
int CaptionHeight(DWORD style)
{
    if (style & WS_CHILD) return 0;
    // Both bits of WS_CAPTION have to be set; a window with WS_BORDER alone gets no caption
    // height.
    return (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

// Takes frame and caption off an outer rectangle. With a frame of 4 and a caption of 20, the outer
// (100, 50, 300, 200) becomes (104, 74, 292, 172). Sizes stop at 0, so a window smaller than its
// frame gets an empty inside and not a negative one. GetWindowRect does the reverse.
QRect InnerFromOuter(const Window *w, int x, int y, int cx, int cy)
{
    int f = FrameWidth(w->style), c = CaptionHeight(w->style);
    return QRect(x + f, y + f + c, std::max(0, cx - 2 * f), std::max(0, cy - 2 * f - c));
}

// Walks the family depth first: a window gets WM_DESTROY before its descendants and WM_NCDESTROY
// after them. It only sends messages; the records stay in the table until DestroyWindow removes
// them.
void DeliverDestroy(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w) return;
    Send(wnd, WM_DESTROY, 0, 0);
    // Children and owned windows go with it.
    std::vector<HWND> owned;
    // Handles are gathered before anything is sent, because a procedure may destroy a sibling in
    // answer to its message. The Win() test at the top of the nested call then skips a window that
    // is already gone. The parent field covers children and owned windows alike.
    ForEachWindow([&](Window *o) {
        if (o->parent == wnd && o->kind != Kind::Desktop) owned.push_back(o->hwnd);
    });
    for (HWND o : owned) DeliverDestroy(o);
    Send(wnd, WM_NCDESTROY, 0, 0);
}

} // namespace

// The null test has to come first: desktopHandle is null too until GetDesktopWindow has run, and a
// null handle must not resolve to the desktop.
Window *Win(HWND wnd)
{
    if (!wnd) return nullptr;
    if (wnd == desktopHandle) return &desktop;
    return windows.Get(uintptr_t(wnd));
}
// A bare QCoreApplication is not enough for widgets, and with no application object at all the
// cast gives null as well.
bool HaveGui() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

// The pointers are copied out first, so f may create or destroy windows without disturbing the
// table's own iteration. A window created during the walk is not visited, while one destroyed
// during it is still passed to f. FreeGraveyard must therefore not run inside f.
void ForEachWindow(const std::function<void(Window *)> &f)
{
    std::vector<Window *> all;
    windows.ForEach([&](uintptr_t, Window *w) { all.push_back(w); });
    for (Window *w : all) f(w);
}

// Reads the handle that TagWidget stored. DestroyWindow clears that property, so a widget still
// waiting for deletion gives null here.
Window *WindowOfWidget(const QWidget *widget)
{
    if (!widget) return nullptr;
    QVariant v = widget->property("varnHwnd");
    if (!v.isValid()) return nullptr;
    return Win(HWND(uintptr_t(v.toULongLong())));
}
// Climbs towards the top-level widget until a tagged one is found. A click or focus on an inner
// part of a compound control is thus credited to the control itself.
HWND WindowFromWidget(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (Window *win = WindowOfWidget(w)) return win->hwnd;
    return nullptr;
}

// Hands ownership to the table. The plain pointer is taken before the move, since the handle to
// write into the record is known only after Add returns.
HWND NewWindow(std::unique_ptr<Window> w)
{
    Window *raw = w.get();
    HWND h = HWND(windows.Add(std::move(w)));
    raw->hwnd = h;
    return h;
}

void TagWidget(QWidget *widget, HWND wnd)
{
    if (widget) widget->setProperty("varnHwnd", QVariant::fromValue<qulonglong>(uintptr_t(wnd)));
}

// Gives a widget that exists already a record and a handle. The widget serves as both frame and
// client, and no WM_CREATE or other message is sent.
HWND RegisterQtControl(QWidget *widget, HWND parent, int id, ControlType type)
{
    auto w = std::make_unique<Window>();
    w->kind = Kind::QtControl;
    w->control = type;
    w->className = "qtcontrol";
    w->proc = QtControlProc;
    w->style = WS_CHILD | WS_VISIBLE;
    w->id = id;
    w->parent = parent;
    w->frame = widget;
    w->client = widget;
    HWND h = NewWindow(std::move(w));
    TagWidget(widget, h);
    return h;
}

// Has to run while the record is still in the table: ReleaseCapture finds the widget through
// Win(), and without it Qt's mouse grab would stay on.
void ClearCaptureAndFocus(HWND wnd)
{
    if (captureWnd == wnd) ReleaseCapture();
    if (focusWnd == wnd) focusWnd = nullptr;
}

// Notes the focus only; it moves no Qt focus and sends no messages, unlike SetFocus.
void SetFocusRecord(HWND wnd) { focusWnd = wnd; }

// Letters and digits have their ASCII codes as virtual keys, so Key_C gives 'A' + 2, which is 'C'.
// Return and the keypad's Enter both become VK_RETURN. A result of 0 means the key has no
// counterpart, and UpdateKeyFromQt then ignores it.
int VkFromQt(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    default: return 0;
    }
}

// Inverts VkFromQt by trying its keys in turn, so the pairs are written down in one place only. A
// key added to that switch must join this list too. Key_Enter is left out because VK_RETURN
// already answers with Key_Return.
int QtFromVk(int vk)
{
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
    for (int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                  Qt::Key_Home, Qt::Key_End, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Shift, Qt::Key_Control,
                  Qt::Key_Alt, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Space,
                  Qt::Key_Pause, Qt::Key_CapsLock, Qt::Key_Help, Qt::Key_Plus, Qt::Key_Minus})
        if (VkFromQt(k) == vk) return k;
    return 0;
}

void UpdateKeyFromQt(int qtKey, bool down)
{
    int vk = VkFromQt(qtKey);
    if (!vk) return;
    int16_t &s = keyState[vk & 0xFF];
    // The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
    // Starting from 0, a press gives 0x8001, the release 1, the next press 0x8000 and its release
    // 0.
    if (down && !(s & int16_t(0x8000))) s ^= 1;
    s = int16_t(down ? (s | int16_t(0x8000)) : (s & 1));
}

// Takes the full set of buttons held now, not a single change, so a button whose release went
// unseen is corrected by the next call.
void UpdateButtonsFromQt(Qt::MouseButtons buttons)
{
    // The same down and toggle rule as for keys in UpdateKeyFromQt.
    auto set = [](int vk, bool down) {
        int16_t &s = keyState[vk];
        if (down && !(s & int16_t(0x8000))) s ^= 1;
        s = int16_t(down ? (s | int16_t(0x8000)) : (s & 1));
    };
    set(VK_LBUTTON, buttons & Qt::LeftButton);
    set(VK_RBUTTON, buttons & Qt::RightButton);
    set(VK_MBUTTON, buttons & Qt::MiddleButton);
}

bool KeyHeld(int vk) { return keyState[vk & 0xFF] & int16_t(0x8000); }

// Built from the recorded key table and not asked from Qt, so it agrees with what GetKeyState
// reports.
Qt::KeyboardModifiers HeldModifiers()
{
    Qt::KeyboardModifiers m;
    if (KeyHeld(VK_SHIFT)) m |= Qt::ShiftModifier;
    if (KeyHeld(VK_CONTROL)) m |= Qt::ControlModifier;
    if (KeyHeld(VK_MENU)) m |= Qt::AltModifier;
    return m;
}

/* A top-level frame has moved. When the user moved it (not SetWindowPos), its owned tool windows
 * move by the same amount, so they keep their place beside it. */
void FrameMoved(Window *w)
{
    QPoint now = w->frame->geometry().topLeft();
    QPoint delta = now - w->placedAt;
    // Recorded before any of the early returns, so a move that is ignored here does not turn up in
    // a later delta.
    w->placedAt = now;
    if (placing || delta.isNull() || !w->frame->isWindow() || !w->frame->isVisible()) return;
    if (w->frame->isMinimized() || w->frame->isMaximized()) return; // no drag
    // Handles and not pointers are kept, since moving one tool window can run code that destroys
    // another. GetWindowRect then fails for that one and it is skipped.
    std::vector<HWND> tools;
    ForEachWindow([&](Window *o) {
        if (o->parent == w->hwnd && (o->exStyle & WS_EX_TOOLWINDOW) && o->frame && o->frame->isWindow()) tools.push_back(o->hwnd);
    });
    for (HWND t : tools) {
        RECT r;
        // The shift is applied to the outer rectangle, which is what SetWindowPos expects. A drag
        // from (100, 100) to (130, 90) is a delta of (30, -10), so a tool window at (400, 200)
        // goes to (430, 190).
        if (GetWindowRect(t, &r))
            SetWindowPos(t, nullptr, r.left + delta.x(), r.top + delta.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void RelayoutFrame(Window *w)
{
    // When the frame is a plain ClientWidget or a Qt control there is nothing to lay out, and the
    // cast gives null.
    if (auto *f = dynamic_cast<FrameWidget *>(w->frame.data())) f->Relayout();
}

} // namespace layer

using namespace layer;

// ------------------------------------------------------------------------------------------------
// Classes
// ------------------------------------------------------------------------------------------------
ATOM RegisterClass(const WNDCLASS *wc)
{
    // Built-in names are entered first, so a program's class called "button" is refused as a
    // duplicate in any spelling of its case.
    RegisterBuiltins();
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    std::string key = Lower(wc->lpszClassName);
    auto it = classes.find(key);
    if (it != classes.end()) return 0; // already registered
    ClassRecord r;
    r.wc = *wc;
    r.name = wc->lpszClassName;
    // A menu given by resource number is not kept: the stored name is then empty and windows of
    // the class get no default menu.
    r.menuName = wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName) ? wc->lpszMenuName : "";
    // The strings belong to the caller and may go away after this call. The copies above are used
    // from now on, so the borrowed pointers are dropped.
    r.wc.lpszClassName = nullptr;
    r.wc.lpszMenuName = nullptr;
    classes[key] = r;
    // Nonzero means success: the first class after the five built-ins gives 6. Lookups here go by
    // name and not by this number.
    return ATOM(classes.size());
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE)
{
    if (!name) return FALSE;
    auto it = classes.find(Lower(name));
    // Built-in classes cannot be removed. Windows of a removed class carry on, since
    // CreateWindowEx copied procedure, style, brush and cursor into their records.
    if (it == classes.end() || it->second.kind != Kind::Custom) return FALSE;
    classes.erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS *wc)
{
    RegisterBuiltins();
    if (!name || !wc) return FALSE;
    auto it = classes.find(Lower(name));
    if (it == classes.end()) return FALSE;
    *wc = it->second.wc;
    // Points into the class record, so the caller may use it only until the class is unregistered.
    wc->lpszClassName = it->second.name.c_str();
    return TRUE;
}

// ------------------------------------------------------------------------------------------------
// Creation and destruction
// ------------------------------------------------------------------------------------------------
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

/* Makes the window record and its widgets, sends WM_CREATE (a result of -1 destroys the window
 * again and gives null) and shows it when WS_VISIBLE is set. Child windows are placed in their
 * parent's client area; top-level windows take (x, y, width, height) as the outer rectangle. */
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    RegisterBuiltins();
    if (!className || !HaveGui()) return nullptr;
    auto it = classes.find(Lower(className));
    if (it == classes.end()) return nullptr;
    const ClassRecord &cls = it->second;
    Window *parentWin = Win(parent);
    // A null parent is fine for a top-level window, but a handle that no longer resolves is an
    // error. The next test demands a parent with a client area for WS_CHILD, because the widget is
    // placed inside it.
    if (parent && !parentWin) return nullptr;
    if ((style & WS_CHILD) && (!parentWin || !parentWin->client)) return nullptr;
    InstallEventFilter();

    auto wptr = std::make_unique<Window>();
    Window *w = wptr.get();
    w->kind = cls.kind;
    w->className = cls.name;
    w->proc = cls.wc.lpfnWndProc;
    w->classStyle = cls.wc.style;
    w->brush = cls.wc.hbrBackground;
    w->cursor = cls.wc.hCursor;
    w->style = style;
    w->exStyle = exStyle;
    w->parent = parent;
    w->instance = instance;
    w->title = windowName ? windowName : "";
    // For a child the menu argument carries the control's id, which is why menus are attached to
    // top-level windows only.
    if (style & WS_CHILD) w->id = int(uintptr_t(menu));
    // The handle must exist before the widgets do: their constructors and tags take it. The plain
    // pointer w stays usable after the move.
    HWND h = NewWindow(std::move(wptr));

    // A default x replaces y as well, and a default width replaces the height, whatever was passed
    // for them.
    if (x == CW_USEDEFAULT) x = 40, y = 40;
    if (width == CW_USEDEFAULT) width = 640, height = 480;

    // A Qt control is a single widget that acts as both frame and client, without backing image or
    // frame layout.
    if (w->kind == Kind::QtControl) {
        QWidget *pw = parentWin ? parentWin->client.data() : nullptr;
        QWidget *widget = CreateQtControlWidget(cls.name, style, pw);
        w->control = ControlTypeOf(widget);
        w->frame = w->client = widget;
        TagWidget(widget, h);
        ConnectControl(widget, h);
        widget->setGeometry(x, y, width, height);
        if (!w->title.empty()) SendMessage(h, WM_SETTEXT, 0, LPARAM(w->title.c_str()));
    } else {
        bool topLevel = !(style & WS_CHILD);
        // A child with scroll bars needs an outer widget to hold them beside the client. A plain
        // child has none, and its client doubles as the frame.
        bool needFrame = topLevel || (style & (WS_HSCROLL | WS_VSCROLL));
        QWidget *pw = (style & WS_CHILD) ? parentWin->client.data() : nullptr;
        ClientWidget *client = new ClientWidget(h);
        if (needFrame) {
            Qt::WindowFlags flags = Qt::Widget;
            if (topLevel) {
                flags = Qt::Window;
                // A popup becomes a tool window, and it loses Qt's decorations unless it has a
                // full caption.
                if (style & WS_POPUP) {
                    flags = Qt::Tool;
                    if ((style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
                }
                if (parentWin && parentWin->frame && (style & WS_POPUP)) pw = parentWin->frame->window();
                else if (parentWin && parentWin->frame) pw = parentWin->frame->window();
                // Rebuilds the flags and keeps just the frameless bit from above. The stay-on-top
                // hint therefore has to be added after this line, or it would be lost.
                if (exStyle & WS_EX_TOOLWINDOW) flags = Qt::Tool | (flags & Qt::FramelessWindowHint);
                if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
            }
            FrameWidget *frame = new FrameWidget(h, pw, flags);
            client->setParent(frame);
            w->frame = frame;
            if (style & WS_HSCROLL) w->hbar = frame->MakeScrollBar(Qt::Horizontal);
            if (style & WS_VSCROLL) w->vbar = frame->MakeScrollBar(Qt::Vertical);
            TagWidget(frame, h);
        } else {
            client->setParent(pw);
            w->frame = client;
        }
        w->client = client;
        TagWidget(client, h);
        if (topLevel) {
            w->frame->setWindowTitle(QString::fromLocal8Bit(w->title.c_str()));
            if (cls.wc.hIcon) w->frame->setWindowIcon(IconOf(cls.wc.hIcon));
            // A menu passed by the caller wins over the one named by the class.
            HMENU m = menu;
            if (!m && !cls.menuName.empty()) m = LoadMenu(instance, cls.menuName.c_str());
            if (m) AttachMenu(h, m);
        }
        ApplyCursor(w);
        // Top-level sizes include frame and caption, which Qt's geometry leaves out. A child's
        // rectangle is used as given.
        QRect g = topLevel ? InnerFromOuter(w, x, y, width, height) : QRect(x, y, std::max(0, width), std::max(0, height));
        w->frame->setGeometry(g);
        // The starting point from which FrameMoved measures later moves.
        w->placedAt = g.topLeft();
        // The layout comes before the backing image, because it decides how much room menu bar and
        // scroll bars leave to the client.
        RelayoutFrame(w);
        ResizeBacking(w, w->client->size());
        if (style & WS_DISABLED) w->frame->setEnabled(false);
    }

    // Carries position and size with the defaults already filled in. It lives on this call's
    // stack, so a procedure must copy what it wants to keep beyond WM_CREATE.
    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (Send(h, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    // The procedure may have destroyed the window while handling WM_CREATE. The handle is asked
    // again before w is used, here and after WM_SIZE.
    if (!Win(h)) return nullptr;
    if (w->client && w->kind != Kind::QtControl) {
        // The first size is announced only after WM_CREATE, when the procedure has had its chance
        // to set up its data.
        Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client->width(), w->client->height()));
        if (!Win(h)) return nullptr;
    }
    if (style & WS_VISIBLE) ShowWindow(h, (style & WS_CHILD) ? SW_SHOW : SW_SHOWNORMAL);
    return h;
}

BOOL DestroyWindow(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w || w->kind == Kind::Desktop) return FALSE;
    // Marking the dialog as ended, with result 0, lets the loop that runs it stop although nobody
    // closed it with a result.
    if (w->kind == Kind::Dialog && !w->dialogEnded) {
        // A modal dialog ends when its window goes.
        w->dialogEnded = true;
        w->dialogResult = 0;
    }
    // Messages go out while handles, widgets and menus still exist, so procedures can read their
    // controls or save their state.
    DeliverDestroy(wnd);
    // Remove every record of the family (children first were sent WM_DESTROY above).
    std::vector<HWND> family{wnd};
    // The list grows while it is walked, level by level, until no member has further children.
    // Indexes are used because push_back may move the storage. Parents end up before their
    // children, and the removal below runs backwards to take the children first.
    for (size_t i = 0; i < family.size(); ++i)
        ForEachWindow([&](Window *o) {
            if (o->parent == family[i] && o->kind != Kind::Desktop) family.push_back(o->hwnd);
        });
    // Widgets: the window's own frame carries its children; owned top-level windows go too.
    // Dialog widgets belong to DialogBox, which deletes them when its loop ends.
    for (auto it = family.rbegin(); it != family.rend(); ++it) {
        Window *o = Win(*it);
        if (!o) continue;
        // Timers, capture, focus and menu are looked up by handle, so they are released before the
        // record leaves the table.
        KillWindowTimers(*it);
        ClearCaptureAndFocus(*it);
        if (o->menu) DetachMenu(*it);
        std::unique_ptr<Window> rec = windows.Remove(uintptr_t(*it));
        if (!rec) continue;
        // Qt may still deliver events to the widget until it is deleted. Without the tag they lead
        // to no window.
        if (rec->client) rec->client->setProperty("varnHwnd", QVariant());
        if (rec->frame) rec->frame->setProperty("varnHwnd", QVariant());
        // Inner widgets are deleted by their Qt parent; just the destroyed window itself and
        // separate top-level frames need it done here.
        if (rec->frame && rec->kind != Kind::Dialog && (*it == wnd || rec->frame->isWindow())) {
            rec->frame->hide();
            // Deletion is put off to the event loop, since this call may come from inside one of
            // the widget's own event handlers.
            rec->frame->deleteLater();
        }
        // Callers further up the stack may still hold a pointer to this record; CreateWindowEx
        // does while it sends messages.
        graveyard.push_back(std::move(rec));
    }
    return TRUE;
}

namespace layer {
// Pointers to destroyed records become invalid here, so this must run when no window procedure is
// active.
void FreeGraveyard() { graveyard.clear(); }
}

BOOL IsWindow(HWND wnd)
{
    // Foreign handles are asked about first, as they are not looked up in this table.
    if (IsForeign(wnd)) return ForeignIsWindow(wnd);
    return Win(wnd) != nullptr;
}

// ------------------------------------------------------------------------------------------------
// Showing and placing
// ------------------------------------------------------------------------------------------------
BOOL ShowWindow(HWND wnd, int state)
{
    Window *w = Win(wnd);
    if (!w || !w->frame) return FALSE;
    QWidget *f = w->frame;
    BOOL wasVisible = f->isVisible() ? TRUE : FALSE;
    bool top = f->isWindow();
    ++placing; // a move that showing brings is the program's, not a drag
    switch (state) {
    case SW_HIDE:
        f->hide();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        // The attribute is set for this one call; left on, it would keep later shows from
        // activating the window too.
        f->setAttribute(Qt::WA_ShowWithoutActivating, true);
        // show() alone would leave a minimized window minimized.
        if (top && f->isMinimized()) f->showNormal();
        else f->show();
        f->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // A child has no minimized state in Qt, so it is hidden.
        if (top) f->showMinimized();
        else f->hide();
        break;
    case SW_MAXIMIZE:
        if (top) f->showMaximized();
        else f->show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (top) {
            f->showNormal();
            f->raise();
            f->activateWindow();
        } else {
            f->show();
        }
        break;
    default: // SW_SHOW
        f->show();
        if (top) {
            f->raise();
            f->activateWindow();
        }
        break;
    }
    --placing;
    if (state != SW_HIDE && !w->everShown) {
        // Shown for the first time: the background is erased now and WM_PAINT follows later, so
        // what the program draws right after showing the window stays.
        w->everShown = true;
        InvalidateRect(wnd, nullptr, TRUE);
        EraseNow(wnd);
    }
    if (top && state != SW_HIDE && (state == SW_SHOW || state == SW_SHOWNORMAL || state == SW_RESTORE) && w->client) {
        // The activated window's client takes the keyboard, so keys reach its procedure.
        SetFocusRecord(wnd);
        w->client->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Sent only when the earlier visibility differs from the one asked for, so SW_SHOW on a
    // visible window sends nothing. The return value is the earlier visibility, not success.
    if (bool(wasVisible) != (state != SW_HIDE)) Send(wnd, WM_SHOWWINDOW, state != SW_HIDE, 0);
    return wasVisible;
}

BOOL UpdateWindow(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w) return FALSE;
    // The paint message is dispatched directly and does not wait in the queue. With nothing
    // invalid no WM_PAINT is sent, but what has been drawn already is still brought to the screen.
    if (!w->invalid.isEmpty()) {
        MSG m{wnd, WM_PAINT, 0, 0, GetTickCount(), {}};
        DispatchMessage(&m);
    }
    FlushScreen(w);
    return TRUE;
}

BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint)
{
    // Stacking order and activation are left alone; a false repaint becomes SWP_NOREDRAW.
    return SetWindowPos(wnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

BOOL SetWindowPos(HWND wnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window *w = Win(wnd);
    if (!w || !w->frame || w->kind == Kind::Desktop) return FALSE;
    QWidget *f = w->frame;
    bool top = f->isWindow();
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        RECT r;
        GetWindowRect(wnd, &r);
        // GetWindowRect answers in screen coordinates, while a child's geometry is relative to its
        // parent widget, so the present rectangle is converted before it can stand in for a
        // missing position.
        if (!top && f->parentWidget()) {
            POINT p{r.left, r.top};
            QPoint q = f->parentWidget()->mapFromGlobal(QPoint(p.x, p.y));
            int wdt = r.right - r.left, hgt = r.bottom - r.top;
            r.left = int16_t(q.x());
            r.top = int16_t(q.y());
            r.right = int16_t(q.x() + wdt);
            r.bottom = int16_t(q.y() + hgt);
        }
        // Whichever of position and size is flagged as unchanged is taken from the present
        // rectangle, so the rest of the code handles one complete rectangle.
        int nx = (flags & SWP_NOMOVE) ? r.left : x, ny = (flags & SWP_NOMOVE) ? r.top : y;
        int nw = (flags & SWP_NOSIZE) ? r.right - r.left : cx, nh = (flags & SWP_NOSIZE) ? r.bottom - r.top : cy;
        QRect g = top ? InnerFromOuter(w, nx, ny, nw, nh) : QRect(nx, ny, std::max(0, nw), std::max(0, nh));
        // A maximized window has to return to its normal state before it can take a geometry of
        // its own.
        if (top && f->isMaximized()) f->showNormal();
        // Only a real change of place or size asks for a repaint.
        if (g != f->geometry()) {
            ++placing;
            f->setGeometry(g);
            --placing;
            // Handlers run by setGeometry may have destroyed the window, hence the new look at the
            // handle.
            if (Win(wnd)) w->placedAt = g.topLeft();
            RelayoutFrame(w);
            if (!(flags & SWP_NOREDRAW)) InvalidateRect(wnd, nullptr, TRUE);
        }
    }
    if (!(flags & SWP_NOZORDER)) {
        if (after == HWND_BOTTOM) f->lower();
        else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) f->raise();
        else if (Window *a = Win(after); a && a->frame && a->frame->parentWidget() == f->parentWidget()) {
            // Qt's stackUnder works among widgets with the same parent, which the test above makes
            // sure of.
            f->stackUnder(a->frame);
        } else if (a && a->frame && top && w->parent == after) {
            f->raise(); // an owned window stays above its owner
        } else if (a && a->frame && top) {
            // Below another top-level window: raise that one over us.
            f->raise();
            a->frame->raise();
        }
    }
    // Showing comes after placing, so the window appears at its final position.
    if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
    if (top && !(flags & SWP_NOACTIVATE) && f->isVisible()) f->activateWindow();
    return TRUE;
}

BOOL BringWindowToTop(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w || !w->frame) return FALSE;
    w->frame->raise();
    // For a child, raising changes its order among its siblings only; activation is for top-level
    // windows.
    if (w->frame->isWindow()) w->frame->activateWindow();
    return TRUE;
}

// The primary screen without the parts the system reserves, such as a task bar. Without a GUI or a
// screen it falls back to 1024 by 768, so callers get a usable size.
QRect layer::DesktopArea()
{
    if (HaveGui())
        if (QScreen *s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

BOOL GetClientRect(HWND wnd, RECT *rect)
{
    Window *w = Win(wnd);
    if (!w || !rect) return FALSE;
    QSize s;
    // The desktop has no widget, so its size comes from the screen. The rectangle starts at (0, 0)
    // for any window.
    if (w->kind == Kind::Desktop) s = DesktopArea().size();
    else if (w->client) s = w->client->size();
    SetRect(rect, 0, 0, s.width(), s.height());
    return TRUE;
}

BOOL GetWindowRect(HWND wnd, RECT *rect)
{
    Window *w = Win(wnd);
    if (!w || !rect) return FALSE;
    if (w->kind == Kind::Desktop) {
        QRect a = DesktopArea();
        // QRect's right and bottom name the last pixel inside, while a RECT's lie one past it: an
        // area from 0 with width 1024 has right() 1023 and needs 1024 here.
        SetRect(rect, a.left(), a.top(), a.right() + 1, a.bottom() + 1);
        return TRUE;
    }
    if (!w->frame) return FALSE;
    QWidget *f = w->frame;
    // A top-level widget's geometry is already in screen coordinates; a child's has to be mapped.
    QPoint tl = f->isWindow() ? f->geometry().topLeft() : f->mapToGlobal(QPoint(0, 0));
    int fw = f->isWindow() ? FrameWidth(w->style) : 0, ch = f->isWindow() ? CaptionHeight(w->style) : 0;
    // Adds back what InnerFromOuter took off. With a frame of 4 and a caption of 20, the inside
    // (104, 74, 292, 172) gives left 100, top 50, right 400 and bottom 250, again 300 by 200.
    SetRect(rect, tl.x() - fw, tl.y() - fw - ch, tl.x() + f->width() + fw, tl.y() + f->height() + fw);
    return TRUE;
}

// Moves a point between a window's client and the screen, either way.
static BOOL MapClientPoint(HWND wnd, POINT *p, bool toScreen)
{
    Window *w = Win(wnd);
    // On failure the point is left as it was.
    if (!w || !p || !w->client) return FALSE;
    QPoint q(p->x, p->y);
    QPoint g = toScreen ? w->client->mapToGlobal(q) : w->client->mapFromGlobal(q);
    p->x = int16_t(g.x());
    p->y = int16_t(g.y());
    return TRUE;
}

BOOL ClientToScreen(HWND wnd, POINT *p) { return MapClientPoint(wnd, p, true); }
BOOL ScreenToClient(HWND wnd, POINT *p) { return MapClientPoint(wnd, p, false); }

HWND GetDesktopWindow()
{
    // Set up on first request; until then no handle resolves to the desktop.
    if (!desktopHandle) {
        desktop.kind = Kind::Desktop;
        desktop.className = "#desktop";
        desktop.proc = DefWindowProc;
        desktopHandle = HWND(uintptr_t(0xFFFFF)); // a slot number the table never hands out
        desktop.hwnd = desktopHandle;
    }
    return desktopHandle;
}

HWND GetParent(HWND wnd)
{
    Window *w = Win(wnd);
    // For a top-level window this is its owner, as both relations share one field.
    return w ? w->parent : nullptr;
}

HWND SetParent(HWND wnd, HWND parent)
{
    Window *w = Win(wnd);
    Window *p = Win(parent);
    // Only a window that already sits inside another can be moved, and the new parent must have a
    // client area. A null parent therefore fails.
    if (!w || !p || !p->client || !w->frame || w->frame->isWindow()) return nullptr;
    HWND old = w->parent;
    w->parent = parent;
    w->frame->setParent(p->client);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    w->frame->show();
    return old;
}

BOOL IsIconic(HWND wnd)
{
    Window *w = Win(wnd);
    return w && w->frame && w->frame->isWindow() && w->frame->isMinimized();
}
BOOL IsZoomed(HWND wnd)
{
    Window *w = Win(wnd);
    return w && w->frame && w->frame->isWindow() && w->frame->isMaximized();
}
BOOL IsWindowVisible(HWND wnd)
{
    Window *w = Win(wnd);
    if (w && w->kind == Kind::Desktop) return TRUE;
    // Qt counts a widget as visible only if its ancestors are shown too.
    return w && w->frame && w->frame->isVisible();
}
BOOL IsWindowEnabled(HWND wnd)
{
    Window *w = Win(wnd);
    // False as well when an ancestor is disabled, since Qt passes that state down.
    return w && w->frame && w->frame->isEnabled();
}
BOOL IsChild(HWND parent, HWND wnd)
{
    // Climbs from the window upwards and stops at the first one without WS_CHILD, so an owned
    // top-level window is not a child of its owner, nor is a window a child of itself.
    for (Window *w = Win(wnd); w && (w->style & WS_CHILD); w = Win(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

BOOL EnableWindow(HWND wnd, BOOL enable)
{
    Window *w = Win(wnd);
    if (!w || !w->frame) return FALSE;
    // The result tells whether the window was disabled before, not whether the call succeeded.
    BOOL wasDisabled = !w->frame->isEnabled();
    if (bool(enable) != w->frame->isEnabled()) {
        w->frame->setEnabled(enable);
        // The style bit follows the widget, so GetWindowLong reports the same state.
        if (enable) w->style &= ~WS_DISABLED;
        else w->style |= WS_DISABLED;
        Send(wnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
        if (w->kind == Kind::Button || w->kind == Kind::Static) InvalidateRect(wnd, nullptr, TRUE);
    }
    return wasDisabled;
}

void SetWindowText(HWND wnd, LPCSTR text)
{
    if (!Win(wnd)) return;
    Send(wnd, WM_SETTEXT, 0, LPARAM(text ? text : ""));
}

int GetWindowText(HWND wnd, LPSTR buffer, int size)
{
    if (!Win(wnd) || !buffer || size <= 0) {
        // The buffer is ended even on failure, so the caller can read it without checking the
        // result.
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return int(Send(wnd, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

BOOL SetToolTip(HWND wnd, LPCSTR text)
{
    Window *w = Win(wnd);
    if (!w || !w->client) return FALSE;
    w->client->setToolTip(FromLocal(text));
    return TRUE;
}

int GetWindowTextLength(HWND wnd)
{
    if (!Win(wnd)) return 0;
    return int(Send(wnd, WM_GETTEXTLENGTH, 0, 0));
}

// ------------------------------------------------------------------------------------------------
// Focus, capture, key state
// ------------------------------------------------------------------------------------------------
HWND SetFocus(HWND wnd)
{
    HWND old = GetFocus();
    Window *w = Win(wnd);
    // A null or dead handle leaves the focus where it is.
    if (!w || !w->client) return old;
    QWidget *c = w->client;
    // Activate even when Qt already counts the window as active: a click on another of our
    // windows may have asked the window system to activate that one, and its answer has not
    // arrived yet; without a window manager it would then keep the keyboard.
    if (QWidget *top = c->window(); top && top->isVisible()) top->activateWindow();
    c->setFocus(Qt::OtherFocusReason);
    // Giving the focus to the window that is already recorded sends no messages.
    if (focusWnd != wnd) {
        HWND prev = focusWnd;
        // Recorded before the messages go out, so a procedure that calls GetFocus while handling
        // them already gets the new window.
        focusWnd = wnd;
        if (w->kind != Kind::QtControl) {
            if (Win(prev) && Win(prev)->kind != Kind::QtControl) Send(prev, WM_KILLFOCUS, WPARAM(wnd), 0);
            Send(wnd, WM_SETFOCUS, WPARAM(prev), 0);
        }
    }
    return old;
}

HWND GetFocus()
{
    // The recorded window comes first; Qt is asked only when there is none or it has been
    // destroyed.
    if (Win(focusWnd)) return focusWnd;
    if (HaveGui()) return WindowFromWidget(QApplication::focusWidget());
    return nullptr;
}

HWND SetActiveWindow(HWND wnd)
{
    HWND old = GetActiveWindow();
    Window *w = Win(wnd);
    // A child handle activates the top-level window around it.
    if (w && w->frame) w->frame->window()->activateWindow();
    return old;
}

HWND GetActiveWindow()
{
    if (!HaveGui()) return nullptr;
    // Null while none of this program's windows is active.
    return WindowFromWidget(QApplication::activeWindow());
}

HWND SetCapture(HWND wnd)
{
    HWND old = captureWnd;
    Window *w = Win(wnd);
    if (!w || !w->client) return old;
    // The former holder lets go of the mouse before the new one grabs it.
    if (old && old != wnd)
        if (Window *o = Win(old); o && o->client) o->client->releaseMouse();
    captureWnd = wnd;
    // Qt grabs the mouse only for a visible widget. A hidden window is still recorded as the
    // holder.
    if (w->client->isVisible()) w->client->grabMouse();
    return old;
}

BOOL ReleaseCapture()
{
    // Harmless when nothing is captured: the lookup gives null and the record stays null.
    if (Window *o = Win(captureWnd); o && o->client) o->client->releaseMouse();
    captureWnd = nullptr;
    return TRUE;
}

HWND GetCapture()
{
    if (!Win(captureWnd)) captureWnd = nullptr;
    return captureWnd;
}

int16_t GetKeyState(int vk) { return keyState[vk & 0xFF]; }
// Reads the same table as GetKeyState, which changes as Qt's events are handled, but leaves out
// the toggle bit.
int16_t GetAsyncKeyState(int vk) { return int16_t(keyState[vk & 0xFF] & int16_t(0x8000)); }

// ------------------------------------------------------------------------------------------------
// Procedures
// ------------------------------------------------------------------------------------------------
LONG_PTR GetWindowLong(HWND wnd, int index)
{
    Window *w = Win(wnd);
    // An unknown window or index gives 0, which a caller cannot tell from a stored 0.
    if (!w) return 0;
    switch (index) {
    case GWL_WNDPROC: return LONG_PTR(w->proc);
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    case GWL_HWNDPARENT: return LONG_PTR(w->parent);
    case GWL_HINSTANCE: return LONG_PTR(w->instance);
    case DWL_MSGRESULT: return w->dialogMsgResult;
    default: return 0;
    }
}

LONG_PTR SetWindowLong(HWND wnd, int index, LONG_PTR value)
{
    Window *w = Win(wnd);
    if (!w) return 0;
    // Read before the switch changes anything, so the caller can keep the former procedure and
    // pass messages on to it with CallWindowProc.
    LONG_PTR old = GetWindowLong(wnd, index);
    switch (index) {
    case GWL_WNDPROC:
        // A null procedure is ignored, so the window keeps one to call.
        if (value) w->proc = WNDPROC(value);
        break;
    // Changes the record only; the Qt flags and scroll bars chosen at creation stay as they are.
    case GWL_STYLE: w->style = DWORD(value); break;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); break;
    case GWL_ID: w->id = int(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case DWL_MSGRESULT: w->dialogMsgResult = value; break;
    // Parent and instance can be read but not set here; SetParent changes the parent.
    default: return 0;
    }
    return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc || !Win(wnd)) return 0;
    return proc(wnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window *w = Win(wnd);
    if (!w) return 0;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair marks the invalid area as painted; otherwise the window would go on
        // asking for WM_PAINT.
        BeginPaint(wnd, &ps);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        bool isNull = true;
        BrushColour(w->brush, &isNull);
        // 0 says that the background was not erased, because there is no brush or no image to
        // fill.
        if (isNull || w->image.isNull()) return 0;
        RECT r;
        GetClientRect(wnd, &r);
        FillRect(HDC(wParam), &r, w->brush);
        return 1;
    }
    case WM_CLOSE:
        // Closing means destroying unless a procedure handles WM_CLOSE itself, for example to ask
        // the user first.
        DestroyWindow(wnd);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xF000) {
        case SC_CLOSE: Send(wnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(wnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(wnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(wnd, SW_RESTORE); return 0;
        default: return 0;
        }
    case WM_SETTEXT:
        w->title = lParam ? reinterpret_cast<const char *>(lParam) : "";
        // Only a top-level window has a title bar to update; buttons and statics draw their text
        // themselves and are repainted below.
        if (w->frame && w->frame->isWindow()) w->frame->setWindowTitle(QString::fromLocal8Bit(w->title.c_str()));
        if (w->kind == Kind::Button || w->kind == Kind::Static) InvalidateRect(wnd, nullptr, TRUE);
        return TRUE;
    case WM_GETTEXT:
        return CopyOut(w->title, reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
        // Length in bytes of the local encoding, without the closing zero, so a buffer for the
        // text needs one more.
        return LRESULT(w->title.size());
    case WM_SETCURSOR:
        return FALSE;
    default:
        return 0;
    }
}
