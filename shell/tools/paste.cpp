// The Paste tool, entered by the Paste command: the clipboard's block follows the pointer and a
// left press writes it there (with Ctrl replacing the cells completely), then the tool before
// comes back.
#include "shell/tools/tools.h"
#include "display/rangedraw.h"
#include "display/grid.h"
#include "display/bars.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "shell/globals.h"

static void Press(HWND wnd, int button, WPARAM keys, int16_t cell)
{
    if (button != LEFT || cell == -1)
        return;
    ShowClipRect(0, nullptr, 0);
    PasteClipboard(cell, (keys & MK_CONTROL) ? 1 : 0);
    EDIT_MODE = PrevEditMode;
    RECT rc;
    if (GetClipRect(&rc) == 0) {
        OffsetRect(&rc, (CellColumn(cell) - STARTCELL_X) * GRIDSIZE_X, (CellRow(cell) - STARTCELL_Y) * GRIDSIZE_Y);
        InvalidateRect(wnd, &rc, TRUE);
    }
    if (StatusBarOn)
        UpdateStatusBar(0, 4);
    RefreshToolBar();
}

static void Hover(int16_t cell)
{
    RECT outline;
    if (GetClipRect(&outline) == 0)
        ShowClipRect(cell, &outline, 1);
}

const TOOLDEF PasteTool = {
    TOOL_PASTE, 0, "Paste", "Paste", "Paste Cells", &hPasteCur,
    Press, nullptr, nullptr, nullptr, Hover, nullptr, nullptr,
};
