// Small pieces every editing dialog shares: numbers and cells in edit fields, selecting a field's
// text, range messages, opening and ending the dialog.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// The number in an edit: only the first maxChars characters are read, whatever was typed.
int16_t ReadDlgNumber(HWND dlg, int id, int maxChars);
// Shows a signed decimal number in an edit.
void ShowDlgNumber(HWND dlg, int id, int value);
// Selects the whole text of an edit and gives it the focus.
void SelectDlgText(HWND dlg, int id);
// A range message or note: caption "Tessellor", information icon, owned by the main window.
void ShowNote(const char *text);
// Enables or disables a control of a dialog.
void EnableDlgItem(HWND dlg, int id, bool on);
// Whether a check box is checked; checks or clears it.
bool DlgBoxChecked(HWND dlg, int id);
void CheckDlgBox(HWND dlg, int id, bool on);
// Shows a cell's column and row in two edits and selects the first.
void ShowDlgCell(HWND dlg, int columnId, int rowId, int16_t column, int16_t row);
// Reads and keeps a column and a row from two edits; false (after the range message) unless the
// cell is on the map.
bool ReadDlgCell(HWND dlg, int columnId, int rowId, int16_t *column, int16_t *row);
// Ends an editing dialog with its outcome in GResult: 0 OK, 1 Cancel.
void CloseDlg(HWND dlg, int16_t result);
// The one way a dialog is run: modally, owned by the main window, with GResult cleared first. One
// that cannot be created is reported ("Could not create dialog!") and leaves GResult -1, so it
// never reads as done. True when the dialog did its work (GResult 0).
bool RunDialog(LPCSTR templateName, DLGPROC proc);
