// Names for assistive technology (screen readers): what a control is called when its own face
// says nothing (a picture button, an edit field).
#pragma once
#include "platform/windows.h"

// Gives a window or control an accessible name. FALSE for no such window.
BOOL SetAccessibleName(HWND wnd, LPCSTR name);
