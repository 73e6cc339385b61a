// The View menu commands of finding one's way: Overview, Highlight Current Plane, Palette Zoom.
#include "shell/viewcmds.h"
#include "display/dimplanes.h"
#include "display/overview.h"
#include "display/palette.h"
#include "resources/menu.h"
#include "shell/globals.h"
#include "shell/settings.h"

#include <initializer_list>

void CheckPaletteZoom()
{
    HMENU menu = GetMenu(MainWnd);
    // The ids must be consecutive, since the zoom is worked out from the distance to the first:
    // IDM_PALETTE_24, one above it, gives 16 + 8 * 1 = 24. Items that do not match are unchecked
    // in the same pass.
    for (UINT id : {IDM_PALETTE_16, IDM_PALETTE_24, IDM_PALETTE_32})
        CheckMenuItem(menu, id, MF_BYCOMMAND | (PaletteZoom == 16 + 8 * int(id - IDM_PALETTE_16) ? MF_CHECKED : MF_UNCHECKED));
}

bool RunViewCommand(UINT command)
{
    switch (command) {
    case IDM_OVERVIEW: ToggleOverview(); return false;
    case IDM_HIGHLIGHT_PLANE:
        HighlightPlane = HighlightPlane ? 0 : 1;
        CheckMenuItem(GetMenu(MainWnd), IDM_HIGHLIGHT_PLANE, MF_BYCOMMAND | (HighlightPlane ? MF_CHECKED : MF_UNCHECKED));
        FollowHighlightedPlane();
        return true;
    case IDM_PALETTE_16:
    case IDM_PALETTE_24:
    case IDM_PALETTE_32:
        // The same formula as in CheckPaletteZoom, so the two must change together.
        SetPaletteZoom(int16_t(16 + 8 * (command - IDM_PALETTE_16)));
        CheckPaletteZoom();
        // The zoom is already applied here, so a failed save is reported but does not undo it.
        if (!SavePaletteZoom())
            MessageBox(MainWnd, "The settings could not be saved.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return false;
}
