// The Edit tool: a drag of the left button selects a range of cells for the range commands;
// a press ends the selection there was, or inside it starts moving the selection (shell/selmove).
#include "shell/tools/tools.h"
#include "display/grid.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "model/editstate.h"
#include "resources/menu.h"
#include "shell/globals.h"
#include "shell/selmove.h"

#include <initializer_list>

static void Press(HWND wnd, int button, WPARAM, int16_t cell)
{
    if (button != LEFT || cell == -1)
        return;
    if (StartSelectionMove(wnd, cell) || !RangeSelect)
        return;
    RangeOff();
    UpdateWindow(wnd);
}

static void Move(HWND, int button, WPARAM, int16_t x, int16_t y, int16_t cell)
{
    if (button != LEFT)
        return;
    if (SelectionMoving()) {
        FollowSelectionMove(cell);
        return;
    }
    DrawRangeRect(x, y, &RangeRect, 1);
    RangeMoveCount++;
}

// A drag of more than three moves selects; a shorter one (a click) selects nothing.
static void Release(HWND wnd, int button, WPARAM, int16_t x, int16_t y)
{
    if (button != LEFT)
        return;
    if (SelectionMoving()) {
        DropSelectionMove();
        RefreshToolBar();
        return;
    }
    DrawRangeRect(x, y, &RangeRect, 0);
    RangeCells = PixelsToCells(RangeRect);
    if (RangeMoveCount > 3) {
        RangeSelect = 1;
        HDC dc = GetDC(wnd);
        InvertRect(dc, &RangeRect);
        ReleaseDC(wnd, dc);
        HMENU menu = GetMenu(MainWnd);
        for (UINT id : {IDM_CUT, IDM_COPY, IDM_FLIP_LR, IDM_FLIP_TB})
            EnableMenuItem(menu, id, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(menu, IDM_PASTE, MF_BYCOMMAND | MF_GRAYED);
    } else {
        RangeSelect = 0;
    }
    RefreshToolBar();
    RangeMoveCount = 0;
}

const TOOLDEF EditTool = {
    TOOL_EDIT, IDM_EDIT, "Edit", "Edit (erase)", "Edit Cells", nullptr,
    Press, Move, Release, nullptr, nullptr, nullptr, nullptr,
};
