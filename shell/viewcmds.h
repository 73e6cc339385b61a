// The View menu's ways to find one's way on the map: the Overview, Highlight Current Plane and
// the palette's zoom.
#pragma once
#include "platform/windows.h"

// Runs one of IDM_OVERVIEW, IDM_HIGHLIGHT_PLANE, IDM_PALETTE_16/24/32; true when the map must be
// drawn again.
bool RunViewCommand(UINT command);
// The palette zoom's check mark follows PaletteZoom (after the settings were read).
void CheckPaletteZoom();
