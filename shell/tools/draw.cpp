// The Draw tool: the left button places the current tile, the right one erases the current set's
// plane (with Ctrl all three), cell by cell along the pointer's path.
#include "shell/tools/tools.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/shapes.h"
#include "resources/menu.h"
#include "shell/globals.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

/* The stroke of one button: the cell it placed last, or -1 before its first cell and after the
   pointer's path broke. A fast hand skips cells between two moves; every cell on the line between
   them is placed too, nearest first, so a stroke has no gaps. */
static int16_t StrokeCell[2] = {-1, -1};

static void StrokeTo(HWND wnd, int button, int16_t cell, int16_t set, int16_t tile)
{
    int16_t last = StrokeCell[button];
    StrokeCell[button] = cell;
    if (last < 0 || last == cell) {
        PlaceTile(wnd, cell, set, tile);
        return;
    }
    std::vector<POINT> between = LineOutline(last, cell);
    auto distance = [last](const POINT &p) {
        return std::max(std::abs(p.x - CellColumn(last)), std::abs(p.y - CellRow(last)));
    };
    std::sort(between.begin(), between.end(),
              [&](const POINT &a, const POINT &b) { return distance(a) < distance(b); });
    for (const POINT &p : between) {
        int16_t c = static_cast<int16_t>(CellIndex(p.x, p.y));
        if (c != last)
            PlaceTile(wnd, c, set, tile);
    }
}

static int16_t SetOf(int button, WPARAM keys) { return button == RIGHT && (keys & MK_CONTROL) ? PLANE_ALL : CurSet; }
static int16_t TileOf(int button) { return button == LEFT ? CurTile : 0; }

static void Press(HWND wnd, int button, WPARAM keys, int16_t cell)
{
    if (cell == -1)
        return;
    PlaceTile(wnd, cell, SetOf(button, keys), TileOf(button));
    StrokeCell[button] = cell;
}

static void Move(HWND wnd, int button, WPARAM keys, int16_t, int16_t, int16_t cell)
{
    StrokeTo(wnd, button, cell, SetOf(button, keys), TileOf(button));
    DUP_COUNT = 0;
}

static void Forget(int button) { StrokeCell[button] = -1; }

const TOOLDEF DrawTool = {
    TOOL_DRAW, IDM_DRAW, "Draw", "Draw (erase)", "Draw Tiles", &hDrawCur,
    Press, Move, nullptr, nullptr, nullptr, Forget, Forget,
};
