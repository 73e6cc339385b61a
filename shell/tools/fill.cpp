// The Fill tool: a press floods the region of equal values around the cell with the current tile
// (the right button with 0).
#include "shell/tools/tools.h"
#include "model/editstate.h"
#include "model/shapes.h"
#include "resources/menu.h"
#include "shell/globals.h"

static void Press(HWND wnd, int button, WPARAM, int16_t cell)
{
    if (cell == -1)
        return;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    FillMapEx(cell, CurSet, button == LEFT ? static_cast<uint16_t>(CurTile) : 0);
    InvalidateRect(wnd, nullptr, TRUE);
}

const TOOLDEF FillTool = {
    TOOL_FILL, IDM_FILL, "Fill", "Fill (erase)", "Fill Area", &hFillCur,
    Press, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
