// Helpers shared by the editing and analysis dialogs.
#include "shell/dlgfields.h"
#include "model/cellattr.h"
#include "model/notify.h"

#include <cstdio>

constexpr int LONGEST_FIELD = 16;

int16_t ReadDlgNumber(HWND dlg, int id, int maxChars)
{
    char text[LONGEST_FIELD + 1] = "";
    if (maxChars > LONGEST_FIELD)
        maxChars = LONGEST_FIELD;
    GetDlgItemText(dlg, id, text, maxChars + 1);
    return NumberFromText(text, maxChars);
}

void ShowDlgNumber(HWND dlg, int id, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(dlg, id, text);
}

void SelectDlgText(HWND dlg, int id)
{
    SendDlgItemMessage(dlg, id, EM_SETSEL, 0, MAKELPARAM(0, -1));
    SetFocus(GetDlgItem(dlg, id));
}

void ShowNote(const char *text) { NotifyMessage(text, APP_CAPTION, NOTE_INFO); }

void EnableDlgItem(HWND dlg, int id, bool on) { EnableWindow(GetDlgItem(dlg, id), on ? TRUE : FALSE); }
