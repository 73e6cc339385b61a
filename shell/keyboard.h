// Editing without a mouse: Alt+arrow keys move the cell cursor (the view follows), Space is a
// left click of the current tool at its cell (a shape's first corner; Space again or Enter ends
// the shape), Shift+Space a right click.
#pragma once
#include "platform/windows.h"

// A key of the map editing window; true when the keyboard cursor took it.
bool KeyboardCursorKey(HWND wnd, WPARAM vk);
// True between the Space that starts a shape or selection and the key that ends it.
bool KeyboardButtonHeld();
// Frames the cursor's cell (after a paint or a draw over it).
void DrawKeyboardCursor(HDC dc);
