// Helpers shared by the editing and analysis dialogs.
#include "shell/dlgfields.h"
#include "model/cellattr.h"
#include "model/decimal.h"
#include "model/notify.h"
#include "model/planes.h"
#include "shell/commands.h"
#include "shell/globals.h"

#include <cstdio>

// Moves numbers, check marks and cell positions between dialog controls and variables, and runs
// the dialogs. Their outcome travels through GResult: RunDialog clears it, CloseDlg stores the
// result, and RunDialog reports true for 0.
constexpr int LONGEST_FIELD = 16;

int16_t ReadDlgNumber(HWND dlg, int id, int maxChars)
{
    char text[LONGEST_FIELD + 1] = "";
    if (maxChars > LONGEST_FIELD)
        maxChars = LONGEST_FIELD;
    // The count includes the terminating null, so the cap of 16 characters fills the 17-byte
    // buffer at most.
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
    // Start 0 and end -1 select the whole text, so typing replaces it.
    SendDlgItemMessage(dlg, id, EM_SETSEL, 0, MAKELPARAM(0, -1));
    SetFocus(GetDlgItem(dlg, id));
}

void ShowNote(const char *text) { NotifyMessage(text, APP_CAPTION, NOTE_INFO); }

void EnableDlgItem(HWND dlg, int id, bool on) { EnableWindow(GetDlgItem(dlg, id), on ? TRUE : FALSE); }

bool DlgBoxChecked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
void CheckDlgBox(HWND dlg, int id, bool on) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }

constexpr int CELL_XY_MAX = 4;

void ShowDlgCell(HWND dlg, int columnId, int rowId, int16_t column, int16_t row)
{
    ShowDlgNumber(dlg, columnId, column);
    ShowDlgNumber(dlg, rowId, row);
    SelectDlgText(dlg, columnId);
}

bool ReadDlgCell(HWND dlg, int columnId, int rowId, int16_t *column, int16_t *row)
{
    *column = ReadDlgNumber(dlg, columnId, CELL_XY_MAX);
    *row = ReadDlgNumber(dlg, rowId, CELL_XY_MAX);
    // Both values are already stored, even when refused: 200 stays in the caller's variable, so
    // use them only after true.
    if (CellOnMap(*column, *row))
        return true;
    ShowNote("X and Y values must be between 0 and 127.");
    return false;
}

void CloseDlg(HWND dlg, int16_t result)
{
    GResult = result;
    EndDialog(dlg, result == 0 ? IDOK : IDCANCEL);
}

bool RunDialog(LPCSTR templateName, DLGPROC proc)
{
    // Needed for dialogs that end without CloseDlg, which would otherwise return an earlier
    // dialog's result.
    GResult = 0;
    if (DialogBox(hInst, templateName, MainWnd, proc) == -1) {
        MessageBox(MainWnd, "Could not create dialog!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        GResult = -1;
    }
    return GResult == 0;
}
