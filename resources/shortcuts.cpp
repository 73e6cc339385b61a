// The editor's shortcut keys, one list beside the menu table so the item texts stay untouched.
// None of them is a plain letter: B, F, I, C, L, H and Z held with a click keep their meaning.
#include "resources/menu.h"

#include <cstring>

namespace {

struct Shortcut {
    int16_t id;
    const char *keys;
};

const Shortcut EditorShortcuts[] = {
    {IDM_NEW, "Ctrl+N"},
    {IDM_OPEN, "Ctrl+O"},
    {IDM_SAVE, "Ctrl+S"},
    {IDM_SAVE_AS, "Ctrl+Shift+S"},
    {IDM_EXIT, "Ctrl+Q"},
    {IDM_UNDO, "Ctrl+Z"},
    {IDM_REDO, "Ctrl+Y;Ctrl+Shift+Z"},
    {IDM_CUT, "Ctrl+X"},
    {IDM_COPY, "Ctrl+C"},
    {IDM_PASTE, "Ctrl+V"},
    {IDM_FIND_REPLACE, "Ctrl+F"},
    {IDM_GO_TO, "Ctrl+G"},
    {IDM_ZOOM_IN, "Ctrl++"},
    {IDM_ZOOM_OUT, "Ctrl+-"},
    {IDM_ZOOM_LARGE, "Ctrl+0"},
    {IDM_HELP_CONTENTS, "F1"},
    {IDM_TEST_PLAY, "F9"},
    {IDM_TEST_PLAY_HERE, "Shift+F9"},
    {IDM_PROBLEMS, "F8"},
    {IDM_PREVIEW, "F5"},
    {IDM_PREVIEW_HERE, "Shift+F5"},
};

} // namespace

const char *FindMenuShortcut(const char *menuName, int16_t id)
{
    if (menuName == nullptr || std::strcmp(menuName, "VARNEdit_Menu") != 0)
        return nullptr;
    for (const Shortcut &s : EditorShortcuts)
        if (s.id == id)
            return s.keys;
    return nullptr;
}
