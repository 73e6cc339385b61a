// Map Information: the thirteen counts of what the map holds, in read-only fields.
#include "analysis/stats.h"
#include "shell/analysis_dlg.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/winmain.h"

static void OpenMapInfo(HWND dlg)
{
    CenterDialog(dlg);
    MAPSTATS stats{};
    GetMapInfo(&stats);
    if (stats.cellsUsed == 0) {
        ShowNote(NoCountableText);
        EndDialog(dlg, IDOK);
        return;
    }
    for (const MAPINFOFIELD &field : MapInfoFields)
        ShowDlgNumber(dlg, field.control, static_cast<int>(stats.*field.counter));   // at most a map's cells
}

BOOL MAPINFOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        OpenMapInfo(dlg);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
