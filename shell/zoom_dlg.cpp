// The Custom Zoom dialog ("Zoom_Dlg"): the cell size typed, 8 to 64 pixels.
#include "shell/zoom_dlg.h"
#include "display/grid.h"
#include "display/view.h"
#include "shell/globals.h"
#include "shell/winmain.h"
#include <cstdio>

// Leading decimal digits of a text as a number; no digits give 0.
static int16_t LeadingNumber(const char *text)
{
    long n = 0;
    for (const char *p = text; *p >= '0' && *p <= '9'; p++)
        n = (n * 10 + (*p - '0')) & 0xFFFF;
    return static_cast<int16_t>(n);
}

BOOL ZOOMPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        CenterDialog(dlg);
        char buf[8];
        snprintf(buf, sizeof buf, "%d", CELLSIZE_X);
        SendDlgItemMessage(dlg, 101, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buf));
        SendDlgItemMessage(dlg, 101, EM_SETSEL, 0, MAKELPARAM(0, -1));
        SetFocus(GetDlgItem(dlg, 101));
        return FALSE;   // the focus was set here
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            char buf[8] = "";
            SendDlgItemMessage(dlg, 101, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
            int16_t size = LeadingNumber(buf);
            if (size < MIN_ZOOM || size > MAX_ZOOM) {
                MessageBox(MainWnd, "Size value must be between 8 and 64.", APP_CAPTION,
                           MB_OK | MB_ICONINFORMATION);
                return TRUE;
            }
            CELLSIZE_X = CELLSIZE_Y = size;
            InvalidateRect(EdWnd, nullptr, TRUE);
            EndDialog(dlg, 0);
            GResult = 0;
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dlg, 1);
            GResult = 1;
            return TRUE;
        }
        break;
    }
    return FALSE;
}
