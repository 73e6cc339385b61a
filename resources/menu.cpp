// The editor's menu "VARNEdit_Menu". The last map (command 200) and its separator (201) are not
// here: the shell inserts them before "&Exit" at run time when there is a last map to offer.
#include "resources/menu.h"

#include <cstring>

namespace {

#define POPUP(text) {MENUDEF_POPUP, 0, text, 0}
#define ITEM(id, text) {MENUDEF_ITEM, id, text, 0}
#define CHECKED(id, text) {MENUDEF_ITEM, id, text, 1}
#define SEPARATOR {MENUDEF_SEPARATOR, 0, nullptr, 0}
#define ENDPOPUP {MENUDEF_ENDPOPUP, 0, nullptr, 0}

const MENUITEMDEF VARNEditMenu[] = {
    POPUP("&File"),
        ITEM(141, "&New"),
        ITEM(102, "&Open..."),
        ITEM(5, "Other &Map..."),
        SEPARATOR,
        ITEM(153, "Random..."),
        SEPARATOR,
        ITEM(103, "&Save"),
        ITEM(104, "Save &As..."),
        SEPARATOR,
        ITEM(105, "&Exit"),
    ENDPOPUP,
    POPUP("&Edit"),
        ITEM(4, "&Undo"),
        ITEM(IDM_REDO, "Re&do"),
        ITEM(IDM_HISTORY, "&History..."),
        SEPARATOR,
        ITEM(101, "C&ut"),
        ITEM(106, "Co&py"),
        ITEM(107, "P&aste"),
        SEPARATOR,
        ITEM(140, "Find/&Replace..."),
        ITEM(135, "&Go To..."),
        SEPARATOR,
        POPUP("&Flip"),
            ITEM(108, "&Left-Right"),
            ITEM(113, "&Top-Bottom"),
        ENDPOPUP,
        SEPARATOR,
        ITEM(136, "&Edit Cell..."),
        SEPARATOR,
        ITEM(110, "Map &Name..."),
        ITEM(145, "Map &Settings..."),
    ENDPOPUP,
    POPUP("&View"),
        POPUP("&Tile Sets"),
            CHECKED(125, "&Background Set 1"),
            ITEM(126, "B&ackground Set 2"),
            ITEM(127, "&Foreground Set 1"),
            ITEM(128, "F&oreground Set 2"),
            ITEM(129, "Fo&reground Set 3"),
        ENDPOPUP,
        SEPARATOR,
        POPUP("&Zoom"),
            ITEM(114, "&Tiny"),
            ITEM(115, "&Small"),
            ITEM(118, "&Medium"),
            CHECKED(119, "&Large"),
            ITEM(120, "&Custom..."),
            SEPARATOR,
            ITEM(IDM_ZOOM_IN, "Zoom &In"),
            ITEM(IDM_ZOOM_OUT, "Zoom &Out"),
        ENDPOPUP,
        SEPARATOR,
        CHECKED(1, "Show &Background"),
        CHECKED(7, "Show Fl&oors"),
        CHECKED(2, "Show &Foreground"),
        CHECKED(3, "Show &Information"),
        SEPARATOR,
        CHECKED(116, "Show &Grid"),
        CHECKED(139, "Show G&rid Bars"),
        CHECKED(117, "Show T&ool Bar"),
        CHECKED(121, "Show &Status Bar"),
        SEPARATOR,
        ITEM(151, "&Map Information..."),
    ENDPOPUP,
    POPUP("&Tools"),
        CHECKED(109, "&Draw"),
        ITEM(130, "&Edit"),
        ITEM(111, "&Fill"),
        ITEM(143, "&Line"),
        ITEM(146, "&Rectangle"),
        ITEM(147, "&Circle"),
        SEPARATOR,
        ITEM(149, "Fill &Shapes"),
        SEPARATOR,
        POPUP("D&uplicate"),
            ITEM(131, "&Up..."),
            ITEM(134, "&Down..."),
            ITEM(132, "&Left..."),
            ITEM(133, "&Right..."),
        ENDPOPUP,
        SEPARATOR,
        ITEM(6, "&Auto Link..."),
        ITEM(137, "&Height Adjust..."),
        SEPARATOR,
        ITEM(154, "Fi&nd Errors..."),
    ENDPOPUP,
    POPUP("&Options"),
        ITEM(138, "&Timed Backup..."),
        SEPARATOR,
        ITEM(142, "Save Settings on &Exit"),
        CHECKED(150, "&Find Errors on Save"),
        SEPARATOR,
        ITEM(144, "Save &Current Settings"),
    ENDPOPUP,
    POPUP("&Help"),
        ITEM(122, "&Contents..."),
        ITEM(123, "&Search..."),
        SEPARATOR,
        ITEM(124, "&About..."),
    ENDPOPUP,
    {MENUDEF_END, 0, nullptr, 0},
};

} // namespace

const MENUITEMDEF *FindMenuResource(const char *name)
{
    if (name == nullptr || std::strcmp(name, "VARNEdit_Menu") != 0)
        return nullptr;
    return VARNEditMenu;
}
