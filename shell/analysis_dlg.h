// The dialogs of map analysis: Map Settings ("MapSettings_Dlg"), the Error List
// ("ErrorList_Dlg") and Map Information ("MapInfo_Dlg").
#pragma once
#include "platform/windows.h"

BOOL EDITMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL ERRORPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL MAPINFOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
