// Find/Replace ("FindTile_Dlg"): walks the cells of one plane holding a value, centring the view
// on each, and replaces them on request.
#pragma once
#include "platform/windows.h"

BOOL FINDPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
