// Dimmed tile sheets: the sheets are 4-bit pictures with their own colour table, so halving the
// sixteen table entries dims every picture at once, with no pixel touched.
#include "display/dimplanes.h"
#include "display/celllook.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "display/handles.h"

#include <cstring>
#include <vector>

int16_t HighlightPlane = 0;

static HBITMAP DimmedBMP[SHEET_FORE3 + 1];
static int16_t DrawnPlane = -1;   // the plane the map was last drawn highlighting

int16_t CurrentLookPlane()
{
    return CurSet == 1 || CurSet == 2 ? LOOK_PLANE_BG : CurSet == 6 ? LOOK_PLANE_INFO : LOOK_PLANE_FG;
}

bool PlaneDimmed(int16_t plane) { return HighlightPlane == 1 && plane != CurrentLookPlane(); }

COLORREF DimColour(COLORREF c) { return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2); }

static uint32_t ReadLE(const BYTE *p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

static HBITMAP MakeDimmed(const char *name)
{
    HRSRC res = FindResource(hInst, name, RT_BITMAP);
    HGLOBAL mem = res ? LoadResource(hInst, res) : nullptr;
    const BYTE *dib = static_cast<const BYTE *>(LockResource(mem));
    if (!dib)
        return nullptr;
    uint32_t header = ReadLE(dib, 4);
    uint16_t bits = uint16_t(ReadLE(dib + 14, 2));
    uint32_t colours = bits <= 8 ? 1u << bits : 0;
    uint32_t stride = (ReadLE(dib + 4, 4) * bits + 31) / 32 * 4;
    int32_t height = int32_t(ReadLE(dib + 8, 4));   // negative: rows from the top
    size_t size = header + 4 * colours + size_t(stride) * size_t(height < 0 ? -height : height);
    std::vector<BYTE> copy(dib, dib + size);
    UnlockResource(mem);
    FreeResource(mem);
    for (uint32_t i = 0; i < colours; i++)
        for (int part = 0; part < 3; part++)
            copy[header + 4 * i + part] /= 2;
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER *>(copy.data()), CBM_INIT,
                                 copy.data() + header + 4 * colours, reinterpret_cast<const BITMAPINFO *>(copy.data()),
                                 DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bmp;
}

HBITMAP DimmedSheetBitmap(int16_t sheet)
{
    static const char *const names[] = {nullptr, "BackTiles_1", "BackTiles_2", "ForeTiles_1", "ForeTiles_2", "ForeTiles_3"};
    if (sheet < SHEET_BACK1 || sheet > SHEET_FORE3)
        return nullptr;
    if (!DimmedBMP[sheet])
        DimmedBMP[sheet] = MakeDimmed(names[sheet]);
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
