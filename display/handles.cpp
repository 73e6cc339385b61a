// Definitions of the window handles declared in display/handles.h.
#include "display/handles.h"

HINSTANCE hInst = nullptr;
HWND MainWnd = nullptr, EdWnd = nullptr, PalWnd = nullptr, TBWnd = nullptr, GXWnd = nullptr, GYWnd = nullptr;
HWND FileWnd = nullptr, ModeWnd = nullptr, XWnd = nullptr, YWnd = nullptr, SBTileWnd = nullptr, TileWnd = nullptr;
HBRUSH hWinBrush = nullptr;
