// The 3-D Preview: a tool window of the main window showing the map in first person, walked with
// the keys, live with every change of the map, and the viewer's arrow on the map.
#pragma once
#include "platform/windows.h"

#include <cstdint>

extern HWND PreviewWnd;   // null while the preview is closed

// View > 3-D Preview (F5): opens the window at the first player spawn, or brings it forward.
// View > 3-D Preview from Here (Shift+F5): opens it, or moves its viewer, at HereCell (shell/keycursor.h).
void OpenPreview(bool here);
// The viewer as a small arrow over the map editing window's picture, while the preview is open.
void DrawPreviewArrow(HDC dc);

LRESULT PREVIEWPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
