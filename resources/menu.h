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

// The editor's command numbers: every menu item, tool bar button and posted command names its
// command by these.
enum : int16_t {
    IDM_SHOW_BG = 1,          // View: Show Background
    IDM_SHOW_FG = 2,          // View: Show Foreground
    IDM_SHOW_INFO = 3,        // View: Show Information
    IDM_UNDO = 4,
    IDM_OTHER_MAP = 5,        // File: Other Map...
    IDM_AUTO_LINK = 6,
    IDM_SHOW_FLOORS = 7,
    IDM_CUT = 101,
    IDM_OPEN = 102,
    IDM_SAVE = 103,
    IDM_SAVE_AS = 104,
    IDM_EXIT = 105,
    IDM_COPY = 106,
    IDM_PASTE = 107,
    IDM_FLIP_LR = 108,        // Edit: Flip Left-Right
    IDM_DRAW = 109,           // Tools: the tools
    IDM_MAP_NAME = 110,
    IDM_FILL = 111,
    IDM_FLIP_TB = 113,        // Edit: Flip Top-Bottom
    IDM_ZOOM_TINY = 114,
    IDM_ZOOM_SMALL = 115,
    IDM_SHOW_GRID = 116,
    IDM_SHOW_TOOLBAR = 117,
    IDM_ZOOM_MEDIUM = 118,
    IDM_ZOOM_LARGE = 119,
    IDM_ZOOM_CUSTOM = 120,
    IDM_SHOW_STATUSBAR = 121,
    IDM_HELP_CONTENTS = 122,
    IDM_HELP_SEARCH = 123,
    IDM_ABOUT = 124,
    IDM_SET_BG1 = 125,        // View: Tile Sets, in order
    IDM_SET_BG2 = 126,
    IDM_SET_FG1 = 127,
    IDM_SET_FG2 = 128,
    IDM_SET_FG3 = 129,
    IDM_EDIT = 130,
    IDM_DUP_UP = 131,
    IDM_DUP_LEFT = 132,
    IDM_DUP_RIGHT = 133,
    IDM_DUP_DOWN = 134,
    IDM_GO_TO = 135,
    IDM_EDIT_CELL = 136,
    IDM_HEIGHT_ADJUST = 137,
    IDM_TIMED_BACKUP = 138,
    IDM_SHOW_GRIDBARS = 139,
    IDM_FIND_REPLACE = 140,
    IDM_NEW = 141,
    IDM_SAVE_ON_EXIT = 142,
    IDM_LINE = 143,
    IDM_SAVE_SETTINGS = 144,
    IDM_MAP_SETTINGS = 145,
    IDM_RECTANGLE = 146,
    IDM_CIRCLE = 147,
    IDM_FILL_SHAPES = 149,
    IDM_CHECK_ON_SAVE = 150,  // Options: Find Errors on Save
    IDM_MAP_INFO = 151,
    IDM_RANDOM = 153,
    IDM_FIND_ERRORS = 154,
    IDM_REDO = 171,           // Edit: Redo, History... (a way back and forth beside Undo)
    IDM_HISTORY = 172,
    IDM_ZOOM_IN = 173,        // View: Zoom: one step in or out
    IDM_ZOOM_OUT = 174,
    IDM_OVERVIEW = 980,       // View: the Overview tool window
    IDM_HIGHLIGHT_PLANE = 981, // View: the other planes at half strength
    IDM_PALETTE_16 = 982,     // View: Palette Zoom, the palette's pictures at 16, 24 or 32 pixels
    IDM_PALETTE_24 = 983,
    IDM_PALETTE_32 = 984,
    IDM_PREVIEW = 950,        // View: 3-D Preview, from the player spawn or from the cell pointed at
    IDM_PREVIEW_HERE = 951,
    IDM_LAST_MAP = 200,       // File: the last map, inserted before Exit at run time
    IDM_LAST_MAP_SEP = 201,   // the separator after it
    IDM_TEST_PLAY = 1000,     // File: Test Play, Test Play from Here; Options: Test Play Settings...
    IDM_TEST_PLAY_HERE = 1001,
    IDM_TEST_PLAY_SETTINGS = 1002,
    IDM_PROBLEMS = 1003,      // Tools: Problems (the live problems panel)
};

struct MENUITEMDEF {
    int16_t kind;
    int16_t id;       // command number of an item; 0 for every other kind
    const char *text; // item or popup text with its & mnemonic; nullptr for the other kinds
    int16_t checked;  // 1 when the item carries a check mark in the resource
};

// The table of the named menu resource ("VARNEdit_Menu"), or nullptr for an unknown name.
// Names compare exactly. The table is static and ends with a MENUDEF_END entry.
const MENUITEMDEF *FindMenuResource(const char *name);

// The keys that choose an item of the named menu, shown beside its text: "Ctrl+S", "Ctrl+Shift+S",
// "F1", "Ctrl++"; several are separated by ';' and the first is the one shown. nullptr when the
// item has none. The menu texts themselves stay as they are.
const char *FindMenuShortcut(const char *menuName, int16_t id);
