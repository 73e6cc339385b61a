// The dialogs that arm edits reaching beyond one cell: Duplicate ("Duplicate_Dlg"), Auto Link
// ("Target_Dlg") and Height Adjustment ("HeightAdj_Dlg"). They only set the armed edit state
// (DUP_COUNT, TargInfo, the automatic height) that SetCellContents applies.
#pragma once
#include "platform/windows.h"

BOOL DUPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL TARGETPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL HEIGHTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
