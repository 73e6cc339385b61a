// Menu resources as data. The windowing layer's LoadMenu builds real menus from these tables;
// tests read them directly.
#pragma once
#include <cstdint>

// Entry kinds. A table is a flat list in menu order: a MENUDEF_POPUP opens a popup (nested popups
// allowed), its items follow, MENUDEF_ENDPOPUP closes it; MENUDEF_END closes the whole table.
enum : int16_t {
    MENUDEF_ITEM = 0,
    MENUDEF_SEPARATOR = 1,
    MENUDEF_POPUP = 2,
    MENUDEF_ENDPOPUP = 3,
    MENUDEF_END = 4,
};

// Command numbers of the menu items.
constexpr int16_t IDM_PASTE = 107;

struct MENUITEMDEF {
    int16_t kind;
    int16_t id;       // command number of an item; 0 for every other kind
    const char *text; // item or popup text with its & mnemonic; nullptr for the other kinds
    int16_t checked;  // 1 when the item carries a check mark in the resource
};

// The table of the named menu resource ("VARNEdit_Menu"), or nullptr for an unknown name.
// Names compare exactly. The table is static and ends with a MENUDEF_END entry.
const MENUITEMDEF *FindMenuResource(const char *name);

// Commands added beside the original menu: a second way back and forth through the changes, and
// one zoom step in or out.
constexpr int16_t IDM_REDO = 171;
constexpr int16_t IDM_HISTORY = 172;
constexpr int16_t IDM_ZOOM_IN = 173;
constexpr int16_t IDM_ZOOM_OUT = 174;

// The keys that choose an item of the named menu, shown beside its text: "Ctrl+S", "Ctrl+Shift+S",
// "F1", "Ctrl++"; several are separated by ';' and the first is the one shown. nullptr when the
// item has none. The menu texts themselves stay as they are.
const char *FindMenuShortcut(const char *menuName, int16_t id);
