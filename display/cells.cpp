// Tile sheets and the drawing of map cells from their three plane values.
#include "display/cells.h"
#include "display/problemmarks.h"
#include "display/celllook.h"
#include "display/dimplanes.h"
#include "display/grid.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/tiles.h"
#include "model/planes.h"
#include "model/cellattr.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <map>
#include <string>

// The cell drawn last and its three values; a repeated draw of the same unchanged cell is skipped.
static uint16_t LastCell = 0xFFFF, LastBG = 0xFFFF, LastFG = 0xFFFF, LastInfo = 0xFFFF;

HBITMAP SheetBitmap(int16_t sheet)
{
    if (sheet > SHEET_DIMMED)
        return DimmedSheetBitmap(int16_t(sheet - SHEET_DIMMED));
    switch (sheet) {
    case SHEET_BACK1: return Back1_BMP;
    case SHEET_BACK2: return Back2_BMP;
    case SHEET_FORE1: return Fore1_BMP;
    case SHEET_FORE2: return Fore2_BMP;
    case SHEET_FORE3: return Fore3_BMP;
    }
    return nullptr;
}

static void ReleaseScaled(int sheet, int slot);
static void FreeStamps();
constexpr int SCALED_SHEETS = SHEET_DIMMED + SHEET_FORE3 + 1;   // the sheets and their dimmed copies

// Only the scaled sheets keep a context: the layer's cost of a copy grows with the number of
// contexts alive, so the raw sheets and the stamp glyphs get theirs only for a moment.
static void ReleaseSheetDCs()
{
    for (int i = 0; i < SCALED_SHEETS; i++)
        for (int slot = 0; slot < 2; slot++)
            ReleaseScaled(i, slot);
}

// Stretches a rectangle of a raw sheet onto a context.
static void CopyFromSheet(HDC dest, int16_t sheet, int x, int y, int w, int h, int sx, int sy, int sw, int sh)
{
    HBITMAP bmp = SheetBitmap(sheet);
    HDC mem = bmp ? CreateCompatibleDC(dest) : nullptr;
    if (!mem)
        return;
    HGDIOBJ old = SelectObject(mem, (HGDIOBJ)bmp);
    StretchBlt(dest, x, y, w, h, mem, sx, sy, sw, sh, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

static int16_t SheetOf(HBITMAP bmp)
{
    for (int16_t s = SHEET_BACK1; s <= SHEET_FORE3; s++)
        if (bmp && SheetBitmap(s) == bmp)
            return s;
    return 0;
}

// The sheets scaled once to the cell size (slot 0) and to the quarter size (slot 1), so that a
// cell costs plain copies; rebuilt when the zoom changes.
static HDC ScaledDC[SCALED_SHEETS][2];
static HBITMAP ScaledBMP[SCALED_SHEETS][2];
static HGDIOBJ ScaledOld[SCALED_SHEETS][2];
static int16_t ScaledSize[SCALED_SHEETS][2];

static void ReleaseScaled(int sheet, int slot)
{
    if (!ScaledDC[sheet][slot])
        return;
    SelectObject(ScaledDC[sheet][slot], ScaledOld[sheet][slot]);
    DeleteDC(ScaledDC[sheet][slot]);
    DeleteObject((HGDIOBJ)ScaledBMP[sheet][slot]);
    ScaledDC[sheet][slot] = nullptr;
    ScaledBMP[sheet][slot] = nullptr;
    ScaledSize[sheet][slot] = 0;
}

static HDC ScaledSheet(int16_t sheet, int slot, int16_t size, HDC compatible)
{
    if (ScaledDC[sheet][slot] && ScaledSize[sheet][slot] == size)
        return ScaledDC[sheet][slot];
    ReleaseScaled(sheet, slot);
    if (!SheetBitmap(sheet) || size <= 0)
        return nullptr;
    HBITMAP bmp = CreateCompatibleBitmap(compatible, 18 * size, 12 * size);
    HDC dc = bmp ? CreateCompatibleDC(compatible) : nullptr;
    if (!dc) {
        if (bmp)
            DeleteObject((HGDIOBJ)bmp);
        return nullptr;
    }
    ScaledOld[sheet][slot] = SelectObject(dc, (HGDIOBJ)bmp);
    // Scaling the whole sheet by size / 16 maps every picture exactly as scaling it alone would.
    CopyFromSheet(dc, sheet, 0, 0, 18 * size, 12 * size, 0, 0, 288, 192);
    ScaledDC[sheet][slot] = dc;
    ScaledBMP[sheet][slot] = bmp;
    ScaledSize[sheet][slot] = size;
    return dc;
}

// Copies picture k of a sheet, scaled to size x size, to (x, y).
static void CopyScaled(HDC dc, int16_t sheet, int slot, int16_t k, int x, int y, int16_t size)
{
    HDC src = ScaledSheet(sheet, slot, size, dc);
    if (!src || k < 0)
        return;
    BitBlt(dc, x, y, size, size, src, size * (k % 18), size * (k / 18), SRCCOPY);
}

static void StretchFromSheet(HDC dc, int16_t sheet, int16_t k, int16_t x, int16_t y, int16_t w, int16_t h)
{
    if (k < 0)
        return;
    CopyFromSheet(dc, sheet, x, y, w, h, 16 * (k % 18), 16 * (k / 18), 16, 16);
}

void StretchPicture(HDC dc, HBITMAP sheet, int16_t k, int16_t x, int16_t y, int16_t w, int16_t h)
{
    int16_t s = SheetOf(sheet);
    if (s)
        StretchFromSheet(dc, s, k, x, y, w, h);
}

const char *SheetResourceName(int16_t sheet)
{
    static const char *const names[] = {"BackTiles_1", "BackTiles_2", "ForeTiles_1", "ForeTiles_2", "ForeTiles_3"};
    return sheet >= SHEET_BACK1 && sheet <= SHEET_FORE3 ? names[sheet - SHEET_BACK1] : nullptr;
}

int16_t LoadGraphics(HINSTANCE instance)
{
    HBITMAP *targets[] = {&Back1_BMP, &Back2_BMP, &Fore1_BMP, &Fore2_BMP, &Fore3_BMP};
    for (int i = 0; i < 5; i++) {
        *targets[i] = LoadBitmap(instance, SheetResourceName(int16_t(SHEET_BACK1 + i)));
        if (!*targets[i])
            return -1;
    }
    Current_SET = SHEET_BACK1;
    return 0;
}

void FreeGraphics()
{
    ReleaseSheetDCs();
    FreeStamps();
    FreeDimmedSheets();
    HBITMAP *targets[] = {&Back1_BMP, &Back2_BMP, &Fore1_BMP, &Fore2_BMP, &Fore3_BMP};
    for (HBITMAP *t : targets) {
        if (*t)
            DeleteObject((HGDIOBJ)*t);
        *t = nullptr;
    }
}

void ForgetLastDrawn()
{
    LastCell = LastBG = LastFG = LastInfo = 0xFFFF;
}

/* Marker texts are stamped from an atlas made once per text, colour and background: a text
   costs two plain copies (its mask, then its colour) instead of being laid out each time. Opaque
   texts carry their light-grey box and are one copy. All stamps share two bitmaps. */
struct Stamp {
    int x = 0, y = 0, w = 0, h = 0;
};
constexpr int ATLAS_W = 512, ATLAS_H = 256;
static std::map<std::string, Stamp> Stamps;
static HDC AtlasColour, AtlasMask;
static HBITMAP AtlasColourBmp, AtlasMaskBmp;
static HGDIOBJ AtlasColourOld, AtlasMaskOld;
static int ShelfX, ShelfY, ShelfH;

static HDC NewSurface(HDC compatible, int w, int h, HBITMAP &bmp, HGDIOBJ &old)
{
    bmp = CreateCompatibleBitmap(compatible, w, h);
    HDC dc = bmp ? CreateCompatibleDC(compatible) : nullptr;
    if (!dc) {
        if (bmp)
            DeleteObject((HGDIOBJ)bmp);
        bmp = nullptr;
        return nullptr;
    }
    old = SelectObject(dc, (HGDIOBJ)bmp);
    return dc;
}

static void FreeSurface(HDC &dc, HBITMAP &bmp, HGDIOBJ old)
{
    if (!dc)
        return;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject((HGDIOBJ)bmp);
    dc = nullptr;
    bmp = nullptr;
}

static void FreeStamps()
{
    FreeSurface(AtlasColour, AtlasColourBmp, AtlasColourOld);
    FreeSurface(AtlasMask, AtlasMaskBmp, AtlasMaskOld);
    Stamps.clear();
    ShelfX = ShelfY = ShelfH = 0;
}

// A place of w x h in the atlas; a full atlas starts again empty.
static bool PlaceStamp(HDC compatible, int w, int h, Stamp &st)
{
    if (w > ATLAS_W || h > ATLAS_H)
        return false;
    if (ShelfX + w > ATLAS_W) {
        ShelfX = 0;
        ShelfY += ShelfH;
        ShelfH = 0;
    }
    if (ShelfY + h > ATLAS_H)
        FreeStamps();
    if (!AtlasColour) {
        AtlasColour = NewSurface(compatible, ATLAS_W, ATLAS_H, AtlasColourBmp, AtlasColourOld);
        AtlasMask = NewSurface(compatible, ATLAS_W, ATLAS_H, AtlasMaskBmp, AtlasMaskOld);
        if (!AtlasColour || !AtlasMask) {
            FreeStamps();
            return false;
        }
    }
    st.x = ShelfX;
    st.y = ShelfY;
    st.w = w;
    st.h = h;
    ShelfX += w;
    if (h > ShelfH)
        ShelfH = h;
    return true;
}

/* Marker fonts: the stock variable-pitch font, and smaller ones of its family for texts that
   would not fit their cell in it (a song number at Medium zoom). */
constexpr int MARKER_SIZE = 12, MARKER_SIZE_MIN = 7;
static HFONT MarkerFonts[MARKER_SIZE + 1];

static HGDIOBJ MarkerFont(int size)
{
    if (size >= MARKER_SIZE || size < MARKER_SIZE_MIN)
        return GetStockObject(ANSI_VAR_FONT);
    if (!MarkerFonts[size])
        MarkerFonts[size] = CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    return MarkerFonts[size] ? (HGDIOBJ)MarkerFonts[size] : GetStockObject(ANSI_VAR_FONT);
}

// The largest marker font size at which the text and its one-pixel shadow fit the width.
static int FitMarkerSize(HDC dc, const char *text, int width)
{
    static std::map<std::string, int> known;
    std::string key = std::string(text) + '\x01' + std::to_string(width);
    auto found = known.find(key);
    if (found != known.end())
        return found->second;
    int len = static_cast<int>(strlen(text)), size = MARKER_SIZE;
    for (; size > MARKER_SIZE_MIN; size--) {
        HGDIOBJ old = SelectObject(dc, MarkerFont(size));
        int textW = LOWORD(GetTextExtent(dc, text, len));
        SelectObject(dc, old);
        if (textW + 1 <= width)
            break;
    }
    if (known.size() > 4096)
        known.clear();
    return known[key] = size;
}

static const Stamp *MakeStamp(HDC compatible, const char *text, COLORREF colour, BOOL opaque, COLORREF box, int size)
{
    std::string key = std::string(text) + '\x01' + std::to_string(colour) + (opaque ? "o" + std::to_string(box) : "t") +
                      '\x01' + std::to_string(size);
    auto found = Stamps.find(key);
    if (found != Stamps.end())
        return &found->second;

    int len = static_cast<int>(strlen(text));
    HGDIOBJ oldFont = SelectObject(compatible, MarkerFont(size));
    DWORD extent = GetTextExtent(compatible, text, len);
    SelectObject(compatible, oldFont);
    int w = LOWORD(extent), h = HIWORD(extent);
    Stamp st;
    if (w <= 0 || h <= 0 || !PlaceStamp(compatible, w, h, st))
        return nullptr;
    // The glyphs' coverage: the text in white on black, sorted into colour and mask.
    HBITMAP glyphBmp;
    HGDIOBJ glyphOld;
    HDC glyphs = NewSurface(compatible, w, h, glyphBmp, glyphOld);
    if (!glyphs)
        return nullptr;
    PatBlt(glyphs, 0, 0, w, h, BLACKNESS);
    HGDIOBJ f = SelectObject(glyphs, MarkerFont(size));
    SetBkMode(glyphs, TRANSPARENT);
    SetTextColor(glyphs, RGB(255, 255, 255));
    TextOut(glyphs, 0, 0, text, len);
    SelectObject(glyphs, f);
    const COLORREF back = opaque ? box : RGB(0, 0, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool covered = GetGValue(GetPixel(glyphs, x, y)) >= 96;
            SetPixel(AtlasColour, st.x + x, st.y + y, covered ? colour : back);
            SetPixel(AtlasMask, st.x + x, st.y + y, covered || opaque ? RGB(0, 0, 0) : RGB(255, 255, 255));
        }
    FreeSurface(glyphs, glyphBmp, glyphOld);
    return &(Stamps[key] = st);
}

// A stamp at (x, y), cut to the cell's picture rectangle so nothing reaches the neighbours.
static void StampText(HDC dc, int x, int y, const char *text, COLORREF colour, BOOL opaque, COLORREF box, int size,
                      const RECT &cell)
{
    const Stamp *st = MakeStamp(dc, text, colour, opaque, box, size);
    if (!st)
        return;
    int left = std::max<int>(x, cell.left), top = std::max<int>(y, cell.top);
    int right = std::min<int>(x + st->w, cell.right), bottom = std::min<int>(y + st->h, cell.bottom);
    if (right <= left || bottom <= top)
        return;
    int sx = st->x + left - x, sy = st->y + top - y, w = right - left, h = bottom - top;
    if (opaque) {
        BitBlt(dc, left, top, w, h, AtlasColour, sx, sy, SRCCOPY);
        return;
    }
    BitBlt(dc, left, top, w, h, AtlasMask, sx, sy, SRCAND);
    BitBlt(dc, left, top, w, h, AtlasColour, sx, sy, SRCPAINT);
}

// Texts of one marker: every shadow first (one pixel right and down; an opaque one gets a
// light-grey box), then every face on a transparent background. Each text takes the largest
// marker font that fits between its place and the cell's right edge.
static void ShadowTexts(HDC dc, int n, const int *xs, const int *ys, const char *const *texts,
                        COLORREF shadow, COLORREF face, BOOL opaque, COLORREF box, const RECT &cell)
{
    int sizes[2];
    for (int i = 0; i < n && i < 2; i++)
        sizes[i] = FitMarkerSize(dc, texts[i], cell.right - xs[i]);
    for (int i = 0; i < n && i < 2; i++)
        StampText(dc, xs[i] + 1, ys[i] + 1, texts[i], shadow, opaque, box, sizes[i], cell);
    for (int i = 0; i < n && i < 2; i++)
        StampText(dc, xs[i], ys[i], texts[i], face, FALSE, box, sizes[i], cell);
}

static COLORREF LookColour(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

static void DrawMarkers(HDC dc, int x, int y, const CellLook &look)
{
    if (look.texts == 0)
        return;
    const RECT cell{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + CELLSIZE_X),
                    static_cast<int16_t>(y + CELLSIZE_Y)};
    int xs[2], ys[2];
    const char *texts[2];
    for (int i = 0; i < look.texts; i++) {
        xs[i] = x + look.text[i].x;
        ys[i] = y + look.text[i].y;
        texts[i] = look.text[i].text;
    }
    COLORREF shadow = LookColour(look.shadow), face = LookColour(look.face), box = RGB(192, 192, 192);
    if (PlaneDimmed(LOOK_PLANE_INFO)) {
        shadow = DimColour(shadow);
        face = DimColour(face);
        box = DimColour(box);
    }
    ShadowTexts(dc, look.texts, xs, ys, texts, shadow, face, look.opaque, box, cell);
}

void DrawCellAt(HDC dc, int x, int y, uint16_t B, uint16_t F, uint16_t I, int16_t erase)
{
    int16_t w = CELLSIZE_X, h = CELLSIZE_Y;
    const CellFlags flags{BGTiles_On, FloorsOn, FGTiles_On, InfTiles_On, TrueHeight};
    CellLook look;
    GetCellLook(B, F, I, w, h, GRIDSIZE_X, flags, &look);

    if (erase == 1 && look.blackOut) {
        RECT rc{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + w),
                static_cast<int16_t>(y + h)};
        FillRect(dc, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
    // The full-size background comes from the sheets scaled to the cell, the quarter-size
    // pictures from those scaled to half of it.
    for (int i = 0; i < look.pictures; i++) {
        const CellPicture &p = look.picture[i];
        int16_t sheet = PlaneDimmed(p.plane) ? int16_t(p.sheet + SHEET_DIMMED) : p.sheet;
        CopyScaled(dc, sheet, p.size == w ? 0 : 1, p.k, x + p.x, y + p.y, p.size);
    }
    DrawMarkers(dc, x, y, look);
}

/* Draws one cell at its place in the current view. The last-drawn record makes a repeated call
   for the same unchanged cell free: the draw tool asks again on every mouse move in a cell. */
int16_t DrawCell(int16_t cell, HDC dc, int16_t erase)
{
    if (cell < 0 || cell >= 16384 || !hBGPlane || !hFGPlane || !hInfoPlane)
        return 0;
    uint16_t B = hBGPlane[cell], F = hFGPlane[cell], I = hInfoPlane[cell];
    if (LastCell == static_cast<uint16_t>(cell) && LastBG == B && LastFG == F && LastInfo == I)
        return 0;
    LastCell = cell;
    LastBG = B;
    LastFG = F;
    LastInfo = I;

    // The cell's place in the view (CLOC_X / CLOC_Y minus the start, for a cell inside the map).
    int x = (CellColumn(cell) - STARTCELL_X) * GRIDSIZE_X;
    int y = (CellRow(cell) - STARTCELL_Y) * GRIDSIZE_Y;
    DrawCellAt(dc, x, y, B, F, I, erase);
    DrawProblemMark(dc, cell, x, y, CELLSIZE_X, CELLSIZE_Y);
    return 0;
}

/* Draws every cell that meets rect. The paint has already blacked the area out, so the
   last-drawn record is forgotten first: the cell drawn last must be drawn again too. */
int16_t DrawMap(HDC dc, const RECT *rect)
{
    if (STARTCELL_X < 0) STARTCELL_X = 0;
    if (STARTCELL_Y < 0) STARTCELL_Y = 0;
    ForgetLastDrawn();
    int16_t firstCol = rect->left / GRIDSIZE_X + STARTCELL_X;
    int16_t lastCol = rect->right / GRIDSIZE_X + STARTCELL_X;
    int16_t firstRow = rect->top / GRIDSIZE_Y + STARTCELL_Y;
    int16_t lastRow = rect->bottom / GRIDSIZE_Y + STARTCELL_Y;
    if (firstCol < 0) firstCol = 0;
    if (firstRow < 0) firstRow = 0;
    if (lastCol > TTLCELLS_X - 1) lastCol = TTLCELLS_X - 1;
    if (lastRow > TTLCELLS_Y - 1) lastRow = TTLCELLS_Y - 1;
    for (int16_t row = firstRow; row <= lastRow; row++)
        for (int16_t col = firstCol; col <= lastCol; col++)
            DrawCell(CellIndex(col, row), dc, 0);
    return 0;
}

int16_t DrawBitmap(HDC dc, HBITMAP bitmap, int16_t x, int16_t y)
{
    if (!bitmap)
        return -1;
    BITMAP bm{};
    GetObject((HGDIOBJ)bitmap, sizeof bm, &bm);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, (HGDIOBJ)bitmap);
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    return 0;
}

static uint32_t ReadLE(const BYTE *p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

/* Builds a logical palette from a DIB's colour table (blue, green, red, reserved entries after
   the header). Bitmaps of more than 8 bits a pixel have no table: count 0, no palette. */
HPALETTE CreateDIBPalette(const BYTE *dib, int16_t *count)
{
    uint32_t headerSize = ReadLE(dib, 4);
    uint16_t bits = static_cast<uint16_t>(ReadLE(dib + 14, 2));
    int16_t n = bits <= 8 ? static_cast<int16_t>(1 << bits) : 0;
    *count = n;
    if (n == 0)
        return nullptr;
    LOGPALETTE *pal = static_cast<LOGPALETTE *>(
        calloc(1, sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY)));
    if (!pal)
        return nullptr;
    pal->palVersion = 0x300;
    pal->palNumEntries = n;
    const BYTE *table = dib + headerSize;
    for (int i = 0; i < n; i++) {
        pal->palPalEntry[i].peRed = table[4 * i + 2];
        pal->palPalEntry[i].peGreen = table[4 * i + 1];
        pal->palPalEntry[i].peBlue = table[4 * i];
        pal->palPalEntry[i].peFlags = 0;
    }
    HPALETTE hpal = CreatePalette(pal);
    free(pal);
    return hpal;
}

HBITMAP LoadHalvedResourceBitmap(HINSTANCE instance, LPCSTR name)
{
    HRSRC res = FindResource(instance, name, RT_BITMAP);
    HGLOBAL mem = res ? LoadResource(instance, res) : nullptr;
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

HBITMAP LoadResourceBitmap(HINSTANCE instance, LPCSTR name, HPALETTE *palette)
{
    HRSRC res = FindResource(instance, name, RT_BITMAP);
    if (!res)
        return nullptr;
    HGLOBAL mem = LoadResource(instance, res);
    const BYTE *dib = static_cast<const BYTE *>(LockResource(mem));
    if (!dib) {
        FreeResource(mem);
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    int16_t colours = 0;
    *palette = CreateDIBPalette(dib, &colours);
    if (*palette) {
        SelectPalette(screen, *palette, FALSE);
        RealizePalette(screen);
    }
    uint32_t headerSize = ReadLE(dib, 4);
    const BYTE *bits = dib + headerSize + 4 * colours;
    HBITMAP bmp = CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER *>(dib), CBM_INIT, bits,
                                 reinterpret_cast<const BITMAPINFO *>(dib), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    UnlockResource(mem);
    FreeResource(mem);
    return bmp;
}
