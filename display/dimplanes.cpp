// Dimmed tile sheets: the sheets are 4-bit pictures with their own colour table, so halving the
// sixteen table entries dims every picture at once, with no pixel touched.
#include "display/dimplanes.h"
#include "display/celllook.h"
#include "display/cells.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "display/handles.h"


int16_t HighlightPlane = 0;

static HBITMAP DimmedBMP[SHEET_FORE3 + 1];
static int16_t DrawnPlane = -1;   // the plane the map was last drawn highlighting

int16_t CurrentLookPlane()
{
    return CurSet == 1 || CurSet == 2 ? LOOK_PLANE_BG : CurSet == 6 ? LOOK_PLANE_INFO : LOOK_PLANE_FG;
}

bool PlaneDimmed(int16_t plane) { return HighlightPlane == 1 && plane != CurrentLookPlane(); }

COLORREF DimColour(COLORREF c) { return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2); }

HBITMAP DimmedSheetBitmap(int16_t sheet)
{
    if (sheet < SHEET_BACK1 || sheet > SHEET_FORE3)
        return nullptr;
    if (!DimmedBMP[sheet])
        DimmedBMP[sheet] = LoadHalvedResourceBitmap(hInst, SheetResourceName(sheet));
    return DimmedBMP[sheet];
}

void FreeDimmedSheets()
{
    for (HBITMAP &b : DimmedBMP) {
        if (b)
            DeleteObject(HGDIOBJ(b));
        b = nullptr;
    }
}

void FollowHighlightedPlane()
{
    int16_t plane = HighlightPlane ? CurrentLookPlane() : -1;
    if (plane == DrawnPlane)
        return;
    DrawnPlane = plane;
    InvalidateRect(EdWnd, nullptr, TRUE);
}
