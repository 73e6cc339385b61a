// Map Information: the thirteen counts of what the map holds, in read-only fields.
#include "analysis/stats.h"
#include "shell/analysis_dlg.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/winmain.h"
#include "resources/dialogs/MapInfo_Dlg.h"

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
    for (int i = 0; i < MAPINFO_FIELDS; i++)   // a count is at most a map's cells
        ShowDlgNumber(dlg, MAPINFO_FIRST_COUNT + i, static_cast<int>(stats.*MapInfoFields[i].counter));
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
