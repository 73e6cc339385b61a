// The editor's menu "VARNEdit_Menu". The last map (IDM_LAST_MAP) and its separator (IDM_LAST_MAP_SEP) are not
// here: the shell inserts them before "&Exit" at run time when there is a last map to offer.
#include "resources/menu.h"

#include <cstring>

namespace {

// These macros fill a MENUITEMDEF by position, in the order kind, id, text, checked, so a change
// to the order of that struct's fields has to be carried through all of them. A popup has no
// command of its own and gets id 0.
#define POPUP(text) {MENUDEF_POPUP, 0, text, 0}
#define ITEM(id, text) {MENUDEF_ITEM, id, text, 0}
// Same as ITEM but with the last field 1, so the item starts out with a check mark.
#define CHECKED(id, text) {MENUDEF_ITEM, id, text, 1}
#define SEPARATOR {MENUDEF_SEPARATOR, 0, nullptr, 0}
// Carries no name or id, so it closes whichever popup was opened last.
#define ENDPOPUP {MENUDEF_ENDPOPUP, 0, nullptr, 0}

// The nesting comes from the order of the entries alone; the indentation is for the reader. After
// "&Top-Bottom" the first ENDPOPUP closes "&Flip", and the entries after it belong to "&Edit"
// again. Leave one out and every later popup sinks a level deeper. Within the tile sets, the zoom
// sizes and the drawing tools a single item is CHECKED: Background Set 1, Large and Draw.
const MENUITEMDEF VARNEditMenu[] = {
    POPUP("&File"),
        ITEM(IDM_NEW, "&New"),
        ITEM(IDM_OPEN, "&Open..."),
        ITEM(IDM_OTHER_MAP, "Other &Map..."),
        SEPARATOR,
        ITEM(IDM_RANDOM, "Random..."),
        SEPARATOR,
        ITEM(IDM_SAVE, "&Save"),
        ITEM(IDM_SAVE_AS, "Save &As..."),
        SEPARATOR,
        ITEM(IDM_EXIT, "&Exit"),
    ENDPOPUP,
    POPUP("&Edit"),
        ITEM(IDM_UNDO, "&Undo"),
        ITEM(IDM_REDO, "Re&do"),
        ITEM(IDM_HISTORY, "&History..."),
        SEPARATOR,
        ITEM(IDM_CUT, "C&ut"),
        ITEM(IDM_COPY, "Co&py"),
        ITEM(IDM_PASTE, "P&aste"),
        SEPARATOR,
        ITEM(IDM_FIND_REPLACE, "Find/&Replace..."),
        ITEM(IDM_GO_TO, "&Go To..."),
        SEPARATOR,
        POPUP("&Flip"),
            ITEM(IDM_FLIP_LR, "&Left-Right"),
            ITEM(IDM_FLIP_TB, "&Top-Bottom"),
        ENDPOPUP,
        SEPARATOR,
        ITEM(IDM_EDIT_CELL, "&Edit Cell..."),
        SEPARATOR,
        ITEM(IDM_MAP_NAME, "Map &Name..."),
        ITEM(IDM_MAP_SETTINGS, "Map &Settings..."),
    ENDPOPUP,
    POPUP("&View"),
        POPUP("&Tile Sets"),
            CHECKED(IDM_SET_BG1, "&Background Set 1"),
            ITEM(IDM_SET_BG2, "B&ackground Set 2"),
            ITEM(IDM_SET_FG1, "&Foreground Set 1"),
            ITEM(IDM_SET_FG2, "F&oreground Set 2"),
            ITEM(IDM_SET_FG3, "Fo&reground Set 3"),
        ENDPOPUP,
        SEPARATOR,
        POPUP("&Zoom"),
            ITEM(IDM_ZOOM_TINY, "&Tiny"),
            ITEM(IDM_ZOOM_SMALL, "&Small"),
            ITEM(IDM_ZOOM_MEDIUM, "&Medium"),
            CHECKED(IDM_ZOOM_LARGE, "&Large"),
            ITEM(IDM_ZOOM_CUSTOM, "&Custom..."),
            SEPARATOR,
            ITEM(IDM_ZOOM_IN, "Zoom &In"),
            ITEM(IDM_ZOOM_OUT, "Zoom &Out"),
        ENDPOPUP,
        SEPARATOR,
        CHECKED(IDM_SHOW_BG, "Show &Background"),
        CHECKED(IDM_SHOW_FLOORS, "Show Fl&oors"),
        CHECKED(IDM_SHOW_FG, "Show &Foreground"),
        CHECKED(IDM_SHOW_INFO, "Show &Information"),
        SEPARATOR,
        CHECKED(IDM_SHOW_GRID, "Show &Grid"),
        CHECKED(IDM_SHOW_GRIDBARS, "Show G&rid Bars"),
        CHECKED(IDM_SHOW_TOOLBAR, "Show T&ool Bar"),
        CHECKED(IDM_SHOW_STATUSBAR, "Show &Status Bar"),
        SEPARATOR,
        ITEM(IDM_MAP_INFO, "&Map Information..."),
    ENDPOPUP,
    POPUP("&Tools"),
        CHECKED(IDM_DRAW, "&Draw"),
        ITEM(IDM_EDIT, "&Edit"),
        ITEM(IDM_FILL, "&Fill"),
        ITEM(IDM_LINE, "&Line"),
        ITEM(IDM_RECTANGLE, "&Rectangle"),
        ITEM(IDM_CIRCLE, "&Circle"),
        SEPARATOR,
        ITEM(IDM_FILL_SHAPES, "Fill &Shapes"),
        SEPARATOR,
        POPUP("D&uplicate"),
            ITEM(IDM_DUP_UP, "&Up..."),
            ITEM(IDM_DUP_DOWN, "&Down..."),
            ITEM(IDM_DUP_LEFT, "&Left..."),
            ITEM(IDM_DUP_RIGHT, "&Right..."),
        ENDPOPUP,
        SEPARATOR,
        ITEM(IDM_AUTO_LINK, "&Auto Link..."),
        ITEM(IDM_HEIGHT_ADJUST, "&Height Adjust..."),
        SEPARATOR,
        ITEM(IDM_FIND_ERRORS, "Fi&nd Errors..."),
    ENDPOPUP,
    POPUP("&Options"),
        ITEM(IDM_TIMED_BACKUP, "&Timed Backup..."),
        SEPARATOR,
        ITEM(IDM_SAVE_ON_EXIT, "Save Settings on &Exit"),
        CHECKED(IDM_CHECK_ON_SAVE, "&Find Errors on Save"),
        SEPARATOR,
        ITEM(IDM_SAVE_SETTINGS, "Save &Current Settings"),
    ENDPOPUP,
    POPUP("&Help"),
        ITEM(IDM_HELP_CONTENTS, "&Contents..."),
        ITEM(IDM_HELP_SEARCH, "&Search..."),
        SEPARATOR,
        ITEM(IDM_ABOUT, "&About..."),
    ENDPOPUP,
    {MENUDEF_END, 0, nullptr, 0},
};

} // namespace

// Hands out a pointer into the constant table above, so the caller must not free or change it, and
// it stays valid for the whole run.
const MENUITEMDEF *FindMenuResource(const char *name)
{
    // The null test has to come first, since strcmp may not be given a null pointer. strcmp also
    // makes the match case-sensitive: "varnedit_menu" finds nothing.
    if (name == nullptr || std::strcmp(name, "VARNEdit_Menu") != 0)
        return nullptr;
    // The array decays to a pointer here and its length is lost, so a reader has to walk on until
    // it meets MENUDEF_END.
    return VARNEditMenu;
}
