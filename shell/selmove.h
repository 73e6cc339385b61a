// Moving the selection by dragging it with the Edit tool: a press inside the selection picks its
// cells up, the block follows the pointer cell by cell, the release drops it. Alt held at the
// press copies instead; Escape or the right button during the drag puts everything back.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// At a left press of the Edit tool on a cell: true when it lay inside the selection and the drag
// began. The block takes all three planes, as Copy does.
bool StartSelectionMove(HWND wnd, int16_t cell);
bool SelectionMoving();
// The pointer is over another cell: the block's top-left follows it, keeping where it was grabbed.
void FollowSelectionMove(int16_t cell);
// The release: the block stays where it is, as one change.
void DropSelectionMove();
// Escape or the right button: the map is as before the press.
void CancelSelectionMove();
