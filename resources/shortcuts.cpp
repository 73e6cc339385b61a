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
    {141, "Ctrl+N"},          // &New
    {102, "Ctrl+O"},          // &Open...
    {103, "Ctrl+S"},          // &Save
    {104, "Ctrl+Shift+S"},    // Save &As...
    {105, "Ctrl+Q"},          // &Exit
    {4, "Ctrl+Z"},            // &Undo
    {IDM_REDO, "Ctrl+Y;Ctrl+Shift+Z"},
    {101, "Ctrl+X"},          // C&ut
    {106, "Ctrl+C"},          // Co&py
    {107, "Ctrl+V"},          // P&aste
    {140, "Ctrl+F"},          // Find/&Replace...
    {135, "Ctrl+G"},          // &Go To...
    {IDM_ZOOM_IN, "Ctrl++"},
    {IDM_ZOOM_OUT, "Ctrl+-"},
    {119, "Ctrl+0"},          // &Large
    {122, "F1"},              // &Contents...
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
