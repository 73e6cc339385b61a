// Small pieces every editing dialog shares: numbers in edit fields, selecting a field's text,
// range messages.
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
