#include "shell/maplist_dlg.h"

// Placeholder procedures until the dialogs are built.
BOOL SELMAPPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
BOOL MAPNAMEPROC(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
