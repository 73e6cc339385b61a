// The letter pick-ups, one table: the first letter held (in the table's order) that acts on the
// event takes it.
#include "shell/tools/pickups.h"
#include "shell/tools/tool.h"
#include "display/grid.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/tiles.h"
#include "platform/windows.h"

/* The cell's height, as the user sees it (a GAD's raised), becomes the automatic height of the
   next placed objects. */
static void PickUpHeight(int16_t cell)
{
    int32_t v = GetCellContents(cell, PLANE_INFO);
    if (v <= 0)
        return;
    HEIGHT h = DecodeHeight(static_cast<uint16_t>(v), static_cast<uint16_t>(GetCellContents(cell, PLANE_FG1)));
    StoryAdj = h.story;
    FracAdj = h.fraction;
    UseHeight = 1;
    GADAdj = 0;
    UseInc = 0;
}

static void PickBackground(int16_t cell) { SetTileEx(cell, 1); RefreshToolBar(); }
static void PickForeground(int16_t cell) { SetTileEx(cell, 3); RefreshToolBar(); }
static void PickInformation(int16_t cell) { SetTileEx(cell, 6); RefreshToolBar(); }
static void Centre(int16_t cell) { CenterOnCell(cell, 0); }
static void Link(int16_t cell) { TargInfo = static_cast<int16_t>(MakeLocation(CellColumn(cell), CellRow(cell))); }
static void Zoom(int16_t cell) { ZoomAtCell(cell); }
static void Nothing(int16_t) {}

struct PICKUP {
    char key;
    void (*press)(int16_t cell);   // nullptr: the letter does nothing at a press
    void (*move)(int16_t cell);    // nullptr: ... during a drag
};

// Z held during a drag does nothing but keeps the tool from seeing the move.
static const PICKUP PickUps[] = {
    {'B', PickBackground, PickBackground}, {'F', PickForeground, PickForeground},
    {'I', PickInformation, PickInformation}, {'C', Centre, nullptr}, {'L', Link, nullptr},
    {'H', PickUpHeight, PickUpHeight}, {'Z', Zoom, Nothing},
};

bool PickUpAtPress(int16_t cell)
{
    for (const PICKUP &p : PickUps)
        if (p.press && GetKeyState(p.key) < 0) {
            p.press(cell);
            return true;
        }
    return false;
}

bool PickUpAtMove(int16_t cell)
{
    for (const PICKUP &p : PickUps)
        if (p.move && GetKeyState(p.key) < 0) {
            LoseStrokes(LEFT);
            p.move(cell);
            return true;
        }
    return false;
}
