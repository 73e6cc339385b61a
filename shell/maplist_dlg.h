// The map list dialog ("MapList_Dlg") and the map name dialog.
#pragma once
#include "platform/windows.h"

BOOL SELMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MAPNAMEPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// True when the last map list dialog in open mode failed to load the chosen map (GResult is then
// -1 and the planes may hold part of it).
bool MapLoadFailed();
