// The map list dialog ("MapList_Dlg") and the map name dialog.
#pragma once
#include "platform/windows.h"

BOOL SELMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MAPNAMEPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
