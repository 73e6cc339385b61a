// Menus: a model of items (ids, texts with & mnemonics, check marks, greyed items, popups) that
// the program edits, and the Qt menu bar of the owning window rebuilt from it when the queue is
// idle. A choice posts WM_COMMAND with the item's id to the owner.
#include "platform/widgets.h"
#include "resources/menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QTimer>
#include <cstdlib>
#include <cstring>

namespace layer {
namespace {

struct MenuItem {
    UINT id = 0;
    std::string text;
    UINT flags = 0; // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR
    HMENU sub = nullptr;
    std::string shortcut; // keys that choose the item, ';'-separated; the first is shown
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
    HWND owner = nullptr;     // for a bar attached to a window
    HMENU container = nullptr; // the menu holding this popup
    bool rebuildQueued = false;
};

HandleTable<Menu> menus;

Menu *M(HMENU h) { return h ? menus.Get(uintptr_t(h)) : nullptr; }

HMENU NewMenu(bool bar)
{
    auto m = std::make_unique<Menu>();
    m->bar = bar;
    return HMENU(menus.Add(std::move(m)));
}

HMENU RootOf(HMENU h)
{
    for (int guard = 0; guard < 64; ++guard) {
        Menu *m = M(h);
        if (!m || !m->container) return h;
        h = m->container;
    }
    return h;
}

// The item named by command (searching popups too) or by position; its menu in *where.
MenuItem *Find(HMENU h, UINT item, UINT flags, HMENU *where = nullptr)
{
    Menu *m = M(h);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        if (where) *where = h;
        return &m->items[item];
    }
    for (MenuItem &i : m->items) {
        // Separators count too when they were given an id (the program removes them by it).
        if (!(i.flags & MF_POPUP) && i.id == item && item != 0) {
            if (where) *where = h;
            return &i;
        }
        if (i.flags & MF_POPUP)
            if (MenuItem *found = Find(i.sub, item, flags, where)) return found;
    }
    return nullptr;
}

void Choose(HWND owner, UINT id) { PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void Fill(QWidget *target, HMENU h, HWND owner)
{
    Menu *m = M(h);
    if (!m) return;
    auto *bar = qobject_cast<QMenuBar *>(target);
    auto *menu = qobject_cast<QMenu *>(target);
    for (const MenuItem &i : m->items) {
        if (i.flags & MF_SEPARATOR) {
            if (menu) menu->addSeparator();
            else if (bar) bar->addSeparator();
            continue;
        }
        QString text = QString::fromLocal8Bit(i.text.c_str());
        bool enabled = !(i.flags & (MF_GRAYED | MF_DISABLED));
        if (i.flags & MF_POPUP) {
            QMenu *sub = bar ? bar->addMenu(text) : menu->addMenu(text);
            sub->setEnabled(enabled);
            Fill(sub, i.sub, owner);
            continue;
        }
        // Qt's menus show what follows a tab in the shortcut column; the item's text stays as it is.
        if (!i.shortcut.empty()) text += '\t' + QString::fromLatin1(i.shortcut.substr(0, i.shortcut.find(';')).c_str());
        QAction *a = bar ? bar->addAction(text) : menu->addAction(text);
        a->setEnabled(enabled);
        a->setCheckable(i.flags & MF_CHECKED);
        a->setChecked(i.flags & MF_CHECKED);
        UINT id = i.id;
        QObject::connect(a, &QAction::triggered, a, [owner, id] { Choose(owner, id); });
    }
}

void Rebuild(HMENU root)
{
    Menu *m = M(root);
    if (!m) return;
    m->rebuildQueued = false;
    Window *w = Win(m->owner);
    if (!w || !w->menuBar || w->menu != root) return;
    w->menuBar->clear();
    Fill(w->menuBar, root, m->owner);
}

void Changed(HMENU h)
{
    HMENU root = RootOf(h);
    Menu *m = M(root);
    if (!m || !m->owner || m->rebuildQueued) return;
    m->rebuildQueued = true;
    // Later: the program may be changing the menu from inside one of its own signals.
    QTimer::singleShot(0, [root] { Rebuild(root); });
}

struct KeyChord {
    int vk = 0;
    bool ctrl = false, shift = false;
};

// "Ctrl+Shift+S", "F1", "Ctrl++": modifiers first, then one key.
KeyChord ParseChord(const std::string &text)
{
    KeyChord c;
    std::string rest = text;
    for (;;) {
        if (rest.rfind("Ctrl+", 0) == 0 && rest.size() > 5) c.ctrl = true, rest.erase(0, 5);
        else if (rest.rfind("Shift+", 0) == 0 && rest.size() > 6) c.shift = true, rest.erase(0, 6);
        else break;
    }
    if (rest.size() == 1) {
        char k = rest[0];
        if (k >= 'A' && k <= 'Z') c.vk = k;
        else if (k >= '0' && k <= '9') c.vk = k;
        else if (k == '+') c.vk = VK_ADD;
        else if (k == '-') c.vk = VK_SUBTRACT;
    } else if (rest.size() >= 2 && rest[0] == 'F') {
        int n = std::atoi(rest.c_str() + 1);
        if (n >= 1 && n <= 12) c.vk = VK_F1 + n - 1;
    }
    return c;
}

bool ChordMatches(const std::string &keys, int vk, bool ctrl, bool shift)
{
    size_t from = 0;
    while (from <= keys.size()) {
        size_t end = keys.find(';', from);
        if (end == std::string::npos) end = keys.size();
        KeyChord c = ParseChord(keys.substr(from, end - from));
        // Plus and minus are shifted keys on some keyboards and not on others.
        bool shiftMatters = c.vk != VK_ADD && c.vk != VK_SUBTRACT;
        if (c.vk && c.vk == vk && c.ctrl == ctrl && (!shiftMatters || c.shift == shift)) return true;
        from = end + 1;
    }
    return false;
}

// The enabled item of the menu (popups included, greyed popups not) that the keys choose, or 0.
UINT FindShortcutItem(HMENU h, int vk, bool ctrl, bool shift)
{
    Menu *m = M(h);
    if (!m) return 0;
    for (const MenuItem &i : m->items) {
        if (i.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) continue;
        if (i.flags & MF_POPUP) {
            if (UINT id = FindShortcutItem(i.sub, vk, ctrl, shift)) return id;
            continue;
        }
        if (!i.shortcut.empty() && ChordMatches(i.shortcut, vk, ctrl, shift)) return i.id;
    }
    return 0;
}

} // namespace

/* A key pressed in one of our windows that is not a dialog: when it is the shortcut of an enabled
 * item of the menu of that window, or of the window that owns it, the item is chosen exactly as a
 * click on it would choose it, and the key goes no further. Held keys do not repeat a choice. */
bool MenuShortcutKey(QObject *receiver, QKeyEvent *k)
{
    if (k->isAutoRepeat() || !receiver->isWidgetType()) return false;
    auto *widget = static_cast<QWidget *>(receiver);
    if (qobject_cast<QMenu *>(widget->window())) return false;
    Qt::KeyboardModifiers mods = k->modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return false;
    int vk = VkFromQt(k->key());
    if (k->key() == Qt::Key_Equal) vk = VK_ADD; // the plus key without Shift
    if (!vk) return false;
    Window *w = Win(WindowFromWidget(widget));
    for (int guard = 0; w && !w->menu && guard < 16; ++guard) {
        if (w->kind == Kind::Dialog) return false;
        w = Win(w->parent);
    }
    if (!w || !w->menu || w->kind == Kind::Dialog) return false;
    UINT id = FindShortcutItem(w->menu, vk, mods & Qt::ControlModifier, mods & Qt::ShiftModifier);
    if (!id) return false;
    Choose(w->hwnd, id);
    return true;
}

void AttachMenu(HWND wnd, HMENU menu)
{
    Window *w = Win(wnd);
    Menu *m = M(menu);
    auto *frame = w ? dynamic_cast<FrameWidget *>(w->frame.data()) : nullptr;
    if (!w || !m || !frame) return;
    if (w->menu) DetachMenu(wnd);
    w->menu = menu;
    m->owner = wnd;
    m->container = nullptr;
    w->menuBar = new QMenuBar(frame);
    w->menuBar->show();
    Rebuild(menu);
    frame->Relayout();
}

void DetachMenu(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w) return;
    if (Menu *m = M(w->menu)) m->owner = nullptr;
    w->menu = nullptr;
    if (w->menuBar) w->menuBar->deleteLater();
    w->menuBar = nullptr;
    if (auto *frame = dynamic_cast<FrameWidget *>(w->frame.data())) frame->Relayout();
}

bool MenuItemEnabled(HMENU root, UINT id, QAction **)
{
    // Greyed on the way down (a greyed popup) makes the item unreachable.
    Menu *m = M(root);
    if (!m) return false;
    for (const MenuItem &i : m->items) {
        if (i.flags & MF_SEPARATOR) continue;
        bool enabled = !(i.flags & (MF_GRAYED | MF_DISABLED));
        if (i.flags & MF_POPUP) {
            if (enabled && MenuItemEnabled(i.sub, id, nullptr)) return true;
            continue;
        }
        if (i.id == id) return enabled;
    }
    return false;
}

} // namespace layer

using namespace layer;

/* Builds the menu from its table in resources/menu.h: popups nest, items keep their initial
 * check marks. Unknown names give null. */
HMENU LoadMenu(HINSTANCE, LPCSTR name)
{
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const MENUITEMDEF *def = FindMenuResource(name);
    if (!def) return nullptr;
    HMENU root = NewMenu(true);
    std::vector<HMENU> stack{root};
    for (; def->kind != MENUDEF_END; ++def) {
        HMENU cur = stack.back();
        switch (def->kind) {
        case MENUDEF_POPUP: {
            HMENU sub = CreatePopupMenu();
            AppendMenu(cur, MF_POPUP, UINT_PTR(sub), def->text);
            stack.push_back(sub);
            break;
        }
        case MENUDEF_ENDPOPUP:
            if (stack.size() > 1) stack.pop_back();
            break;
        case MENUDEF_SEPARATOR: AppendMenu(cur, MF_SEPARATOR, 0, nullptr); break;
        default: {
            AppendMenu(cur, MF_STRING | (def->checked ? UINT(MF_CHECKED) : 0u), UINT_PTR(uint16_t(def->id)), def->text);
            Menu *m = M(cur);
            if (const char *keys = FindMenuShortcut(name, def->id); keys && m) m->items.back().shortcut = keys;
            break;
        }
        }
    }
    return root;
}

HMENU CreateMenu() { return NewMenu(true); }
HMENU CreatePopupMenu() { return NewMenu(false); }

BOOL DestroyMenu(HMENU menu)
{
    Menu *m = M(menu);
    if (!m) return FALSE;
    std::vector<HMENU> subs;
    for (MenuItem &i : m->items)
        if (i.flags & MF_POPUP) subs.push_back(i.sub);
    if (Window *w = Win(m->owner); w && w->menu == menu) DetachMenu(m->owner);
    menus.Remove(uintptr_t(menu));
    for (HMENU s : subs) DestroyMenu(s);
    return TRUE;
}

HMENU GetMenu(HWND wnd)
{
    Window *w = Win(wnd);
    return w ? w->menu : nullptr;
}

BOOL SetMenu(HWND wnd, HMENU menu)
{
    if (!Win(wnd)) return FALSE;
    if (!menu) {
        DetachMenu(wnd);
        return TRUE;
    }
    AttachMenu(wnd, menu);
    return GetMenu(wnd) == menu;
}

HMENU GetSubMenu(HMENU menu, int pos)
{
    Menu *m = M(menu);
    if (!m || pos < 0 || pos >= int(m->items.size()) || !(m->items[size_t(pos)].flags & MF_POPUP)) return nullptr;
    return m->items[size_t(pos)].sub;
}

int GetMenuItemCount(HMENU menu)
{
    Menu *m = M(menu);
    return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos)
{
    Menu *m = M(menu);
    if (!m || pos < 0 || pos >= int(m->items.size())) return UINT(-1);
    const MenuItem &i = m->items[size_t(pos)];
    if (i.flags & MF_POPUP) return UINT(-1);
    return i.id;
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem *i = Find(menu, item, flags);
    if (!i) return UINT(-1);
    UINT old = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    if (old != (i->flags & MF_CHECKED)) Changed(menu);
    return old;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem *i = Find(menu, item, flags);
    if (!i) return UINT(-1);
    UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    if (old != (i->flags & (MF_GRAYED | MF_DISABLED))) Changed(menu);
    return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem *i = Find(menu, item, flags);
    return i ? i->flags : UINT(-1);
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuItem *i = Find(menu, item, flags);
    if (!i) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return CopyOut(i->text, buffer, size);
}

static MenuItem MakeItem(UINT flags, UINT_PTR newItem, LPCSTR text)
{
    MenuItem i;
    i.flags = flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
    if (flags & MF_POPUP) i.sub = HMENU(newItem);
    else i.id = UINT(newItem);
    if (text && !(flags & MF_SEPARATOR)) i.text = text;
    return i;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text)
{
    HMENU where = menu;
    size_t at;
    Menu *m = M(menu);
    if (!m) return FALSE;
    if (flags & MF_BYPOSITION) {
        at = position >= m->items.size() ? m->items.size() : position;
    } else {
        MenuItem *i = Find(menu, position, MF_BYCOMMAND, &where);
        m = M(where);
        at = i ? size_t(i - m->items.data()) : m->items.size();
    }
    MenuItem item = MakeItem(flags, newItem, text);
    if (item.sub) {
        if (Menu *s = M(item.sub)) s->container = where;
        else return FALSE;
    }
    m->items.insert(m->items.begin() + long(at), item);
    Changed(where);
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text)
{
    return InsertMenu(menu, UINT(-1), (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, newItem, text);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text)
{
    HMENU where = menu;
    MenuItem *i = Find(menu, position, flags, &where);
    if (!i) return FALSE;
    *i = MakeItem(flags, newItem, text);
    Changed(where);
    return TRUE;
}

static BOOL Erase(HMENU menu, UINT position, UINT flags, bool destroy)
{
    HMENU where = menu;
    MenuItem *i = Find(menu, position, flags, &where);
    if (!i) return FALSE;
    Menu *m = M(where);
    HMENU sub = (i->flags & MF_POPUP) ? i->sub : nullptr;
    m->items.erase(m->items.begin() + (i - m->items.data()));
    if (sub && destroy) DestroyMenu(sub);
    Changed(where);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Erase(menu, position, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Erase(menu, position, flags, false); }

BOOL DrawMenuBar(HWND wnd)
{
    Window *w = Win(wnd);
    if (!w || !w->menu) return FALSE;
    Rebuild(w->menu);
    return TRUE;
}

HMENU GetSystemMenu(HWND, BOOL) { return nullptr; }

void TestChooseMenuItem(HWND wnd, UINT id)
{
    HMENU menu = GetMenu(wnd);
    if (!menu || !MenuItemEnabled(menu, id, nullptr)) return;
    Choose(wnd, id);
}
