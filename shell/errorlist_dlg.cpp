// The Error List: a fresh scan of the map each time it opens, one line a problem, and Go To, which
// moves the view to the cell a line names.
#include "analysis/errors.h"
#include "display/cellflash.h"
#include "display/grid.h"
#include "model/planes.h"
#include "shell/analysis_dlg.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/help.h"
#include "shell/winmain.h"
#include "resources/dialogs/ErrorList_Dlg.h"

#include <cstdio>
#include <cstring>


// The selected line into text (empty when nothing is selected or the line would not fit).
static void SelectedLine(HWND dlg, char *text)
{
    text[0] = 0;
    LRESULT line = SendDlgItemMessage(dlg, ERROR_LIST_BOX, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR)
        return;
    LRESULT length = SendDlgItemMessage(dlg, ERROR_LIST_BOX, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length < 0 || length >= static_cast<LRESULT>(ERROR_TEXT_SIZE))
        return;
    SendDlgItemMessage(dlg, ERROR_LIST_BOX, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
}

static void EnableGoTo(HWND dlg)
{
    char text[ERROR_TEXT_SIZE];
    SelectedLine(dlg, text);
    EnableDlgItem(dlg, GOTO_BUTTON, std::strstr(text, "at cell") != nullptr);
}

static void OpenErrorList(HWND dlg)
{
    CenterDialog(dlg);
    int count = LocateErrors(dlg);
    if (count == 0) {
        ShowNote("No errors or warnings were found.");
        EndDialog(dlg, IDOK);
        return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "Number of Problems Found: %d", count);
    SetDlgItemText(dlg, COUNT_TEXT, text);
    SendDlgItemMessage(dlg, ERROR_LIST_BOX, LB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(dlg, ERROR_LIST_BOX));
    EnableGoTo(dlg);
}

// The view starts so that the cell is in its middle; a start below 0 is raised when drawn.
static void GoToEntry(HWND dlg)
{
    char text[ERROR_TEXT_SIZE];
    SelectedLine(dlg, text);
    int16_t column = 0, row = 0;
    if (ErrorEntryCell(text, &column, &row) != 0 || !CellOnMap(column, row)) {
        ShowNote("No cell to go to.");
        return;
    }
    EndDialog(dlg, IDOK);
    CenterOnCell(static_cast<int16_t>(CellIndex(column, row)), 0);
    FlashCell(column, row);
}

BOOL ERRORPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        GResult = 0;
        OpenErrorList(dlg);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ERROR_LIST_BOX:
            EnableGoTo(dlg);
            return TRUE;
        case GOTO_BUTTON:
        case IDOK:   // Enter
            GoToEntry(dlg);
            return TRUE;
        case CLOSE_BUTTON:
        case IDCANCEL:   // Escape and the close box
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        case ERRORS_HELP:
            ShowHelpTopic(dlg, HELP_TOPIC_ERRORLIST);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
