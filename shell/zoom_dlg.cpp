// The Custom Zoom dialog ("Zoom_Dlg"): the cell size typed, 8 to 64 pixels.
#include "shell/zoom_dlg.h"
#include "display/grid.h"
#include "display/view.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/winmain.h"
#include "resources/dialogs/Zoom_Dlg.h"

// Opens with the current cell width selected for overtyping, then lets OK turn the typed number
// into the editor's cell size. A number out of range brings a message and leaves the dialog open
// with the old size in force; Cancel closes without touching it.
BOOL ZOOMPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        CenterDialog(dlg);
        ShowDlgNumber(dlg, ZOOM_SIZE_EDIT, CELLSIZE_X);
        SelectDlgText(dlg, ZOOM_SIZE_EDIT);
        return FALSE;   // the focus was set here
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            int16_t size = ReadDlgNumber(dlg, ZOOM_SIZE_EDIT, 7);
            if (size < MIN_ZOOM || size > MAX_ZOOM) {
                MessageBox(MainWnd, "Size value must be between 8 and 64.", APP_CAPTION,
                           MB_OK | MB_ICONINFORMATION);
                return TRUE;
            }
            // Both axes take the same number, so cells stay square. The map window is only marked
            // for repainting here.
            CELLSIZE_X = CELLSIZE_Y = size;
            InvalidateRect(EdWnd, nullptr, TRUE);
            CloseDlg(dlg, 0);
            return TRUE;
        }
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
