// Small pieces every editing dialog shares: numbers in edit fields, selecting a field's text,
// range messages and the Help buttons.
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
// A Help button: the help viewer opens its document at the numbered topic; the dialog stays open.
void AskHelpTopic(HWND dlg, UINT_PTR topic);
// A Help button without a topic of its own: the help viewer's search, opened on a keyword.
void AskHelpKeyword(HWND dlg, const char *keyword);
// Enables or disables a control of a dialog.
void EnableDlgItem(HWND dlg, int id, bool on);
