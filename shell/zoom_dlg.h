// The Custom Zoom dialog.
#pragma once
#include "platform/windows.h"

BOOL ZOOMPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
