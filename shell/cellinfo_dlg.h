// The dialogs that work on one cell: Cell Attributes ("CellInfo_Dlg"), Edit Cell and Go To Cell
// (both "EditCell_Dlg").
#pragma once
#include "platform/windows.h"
#include <cstdint>

BOOL CELLINFOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL EDITCELLPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL GOTOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs Cell Attributes for a cell owned by the main window. GResult: 0 after OK, 1 after Cancel
// or for a cell not on the map, -1 when the dialog could not be created (already reported).
void RunCellAttributes(int16_t cell);
