// The small red corner on every cell the Problems panel lists, drawn above the cell's look while
// the panel is open. Only the view shows it; nothing of it is saved.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// Which cells carry the mark (the panel keeps it); all clear while the panel is closed.
extern bool ProblemCellMarked[16384];

// Draws the mark of a marked cell whose picture has its top-left corner at (x, y).
void DrawProblemMark(HDC dc, int cell, int x, int y, int width, int height);
