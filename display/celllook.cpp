// The look of a cell. Background values 108..153 are floors, shown only with the floors flag;
// heights and links need a cell taller than 20 pixels, songs and exits one wider than 23.
#include "display/celllook.h"
#include "model/cellattr.h"
#include "model/tiles.h"

#include <cstdio>

static void AddPicture(CellLook *look, int16_t sheet, int k, int x, int y, int size)
{
    // Background sheets picture backgrounds; a quarter at the corner is the foreground, one in the
    // lower right the information icon.
    int16_t plane = sheet == SHEET_BACK1 || sheet == SHEET_BACK2 ? LOOK_PLANE_BG
                    : x == 0 && y == 0                           ? LOOK_PLANE_FG
                                                                 : LOOK_PLANE_INFO;
    look->picture[look->pictures++] = CellPicture{sheet, static_cast<int16_t>(k), static_cast<int16_t>(x),
                                                  static_cast<int16_t>(y), static_cast<int16_t>(size), plane};
}

static void AddText(CellLook *look, int x, int y, const char *format, int value)
{
    CellText &t = look->text[look->texts++];
    t.x = static_cast<int16_t>(x);
    t.y = static_cast<int16_t>(y);
    std::snprintf(t.text, sizeof t.text, format, value);
}

static void SetColours(CellLook *look, uint32_t shadow, uint32_t face, int16_t opaque)
{
    look->shadow = shadow;
    look->face = face;
    look->opaque = opaque;
}

void GetCellLook(uint16_t B, uint16_t F, uint16_t I, int16_t w, int16_t h, int16_t gridX, const CellFlags &flags,
                 CellLook *look)
{
    *look = CellLook{};
    const int hw = w / 2, hh = h / 2;
    look->blackOut = B == 0;
    if (B != 0 && flags.bgTiles == 1 && (B < 108 || B > 153 || flags.floors == 1)) {
        if (B < 216)
            AddPicture(look, SHEET_BACK1, B, 0, 0, w);
        else
            AddPicture(look, SHEET_BACK2, B - 216, 0, 0, w);
    }
    if (F > 17 && flags.fgTiles == 1) {
        if (F < 216)
            AddPicture(look, SHEET_FORE1, F, 0, 0, hw);
        else if (F < 432)
            AddPicture(look, SHEET_FORE2, F - 216, 0, 0, hw);
        else
            AddPicture(look, SHEET_FORE3, F - 432, 0, 0, hw);
    }
    if (I >= 1 && I <= 17 && flags.infTiles == 1)
        AddPicture(look, SHEET_FORE1, I, hw, hh, hw);
    // Icons carry no text; a value of 0 shows only the height of a GAD through trueHeight.
    if (I >= 1 && I <= 17)
        return;
    const int high = I >> 8, low = I & 0xFF;
    if ((high == 0xB0 && h > 20 && flags.infTiles == 1) || (flags.trueHeight == 1 && I == 0)) {
        // With true heights a GAD shows the height it stands at, above the one stored.
        const HEIGHT shown = DecodeHeight(I, flags.trueHeight == 1 ? F : 0);
        int upper = shown.story, lower = shown.fraction;
        if (upper != 0 || lower != 0) {
            AddText(look, hw, 0, "%d", upper);
            AddText(look, hw, hh, "%d", lower);
            SetColours(look, LOOK_BLACK, LOOK_GREEN, 0);
        }
        return;
    }
    if (flags.infTiles != 1)
        return;
    if (high == 0xBA && low <= 24 && w > 23) {
        AddText(look, 0, hh, "So%d", low);
        SetColours(look, LOOK_BLACK, LOOK_GREEN, 0);
    } else if (high == 0xE2 && w > 23) {
        AddText(look, 0, hh, "Ex%d", low);
        SetColours(look, LOOK_WHITE, LOOK_BLACK, 1);
    } else if (I >= 24 && I <= 0x8080 && h > 20) {
        AddText(look, gridX / 3, 0, "%d", high);
        AddText(look, gridX / 3, hh, "%d", low);
        SetColours(look, LOOK_WHITE, LOOK_BLACK, 1);
    }
}
