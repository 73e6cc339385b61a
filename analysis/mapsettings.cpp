// Map settings: the settings cells of row 0 decoded for the Map Settings dialog, checked, and
// written back in the conforming layout.
#include "analysis/mapsettings.h"

#include "analysis/valuegroups.h"
#include "model/document.h"
#include "model/cellattr.h"
#include "model/decimal.h"
#include "model/editstate.h"
#include "model/notify.h"
#include "model/planes.h"
#include "model/tiles.h"
#include "model/undo.h"


const char NonConformingText[] =
    "The settings for the current map do not conform to the standards used by Tessel.  The "
    "information on the next dialog may not be entirely accurate, and accepting it by choosing OK "
    "may cause the level to funtion in an undesireable manor.";

namespace {

// A level or sky height of 1 to 16 is stored as the number label of that height.
bool IsHeightLabel(uint16_t v) { return LabelNumber(v) != 0; }

int16_t DecodeHeightSetting(uint16_t v)
{
    if (v == 0) return 4;
    return static_cast<int16_t>(v < 450 ? v - 89 : v - 441);
}

} // namespace

int16_t MapConforms()
{
    const uint16_t *bg = hBGPlane, *fg = hFGPlane, *info = hInfoPlane;
    bool allZero = true;
    for (int n = 0; n < 6; n++)
        if (bg[n] || fg[n] || info[n]) allZero = false;
    if (allZero) return 1;

    // Background cells 4 and 5, foreground cell 5 and information cell 5 are free.
    bool ok = InValues(bg[0], 180, 195) && (InValues(bg[1], 198, 213) || InValues(bg[1], 234, 238)) &&
              InValues(bg[2], 216, 223) && InValues(bg[3], 252, 267) && IsHeightLabel(fg[0]) &&
              (fg[1] == 0 || IsHeightLabel(fg[1])) && (fg[2] == 0 || fg[2] == 104 || fg[2] == 105) &&
              (fg[3] == 0 || fg[3] == 139) && (fg[4] == 0 || fg[4] == 377) && info[0] == 0 &&
              info[1] == 0 && info[2] == 0 && info[3] == 0 &&
              (info[4] == 0 || GetInfoKind(info[4]) == INFOKIND_SONG);
    return ok ? 1 : 0;
}

void ReadMapSettings(MAPSETTINGS *s)
{
    const uint16_t *bg = hBGPlane, *fg = hFGPlane, *info = hInfoPlane;
    s->floor = static_cast<int16_t>(bg[0] ? bg[0] : 180);
    s->ceiling = static_cast<int16_t>(bg[1] ? bg[1] : 198);
    s->brightness = static_cast<int16_t>(bg[2] ? bg[2] - 215 : 4);
    s->fadeRate = static_cast<int16_t>(bg[3] ? bg[3] - 251 : 8);
    s->levelHeight = DecodeHeightSetting(fg[0]);
    s->skyHeight = DecodeHeightSetting(fg[1]);
    s->song = static_cast<int16_t>(info[4] & 0xFF);
    s->fog = fg[2] == 105 && fg[3] == 0;
    s->lightOnWalls = fg[3] == 139;
    s->lightning = fg[4] == 377 || fg[5] == 377;
    s->safeMode = PWallFlag == 1;
}

int16_t SettingFromText(const char *text) { return NumberFromText(text, SETTING_TEXT_MAX); }

const char *CheckMapSettings(const MAPSETTINGS *s)
{
    auto in = [](int16_t v, int low, int high) { return v >= low && v <= high; };
    if (!in(s->floor, 180, 195)) return "Floor value must be between 180 and 195.";
    if (!in(s->ceiling, 198, 213) && !in(s->ceiling, 234, 238))
        return "Cieling value must be between 198 and 213 or between 234 and 238.";
    if (!in(s->brightness, 1, 8)) return "Brightness Level value must be between 1 and 8.";
    if (!in(s->fadeRate, 1, 16)) return "Light Fade Rate value must be between 1 and 16.";
    if (!in(s->levelHeight, 1, 16)) return "Level Height value must be between 1 and 16.";
    if (!in(s->skyHeight, 0, 16)) return "Sky Height value must be between 1 and 16.";
    if (s->song > 24) return "Song value must be between 0 and 24.";
    return nullptr;
}

namespace {

/*
 * The order of the writes matters: clearing cell 4 in all planes before the song is stored also
 * removes a lightning tile there, which the lightning write then puts back.
 */
void WriteSettingsCells(const MAPSETTINGS *s)
{
    SetCellContents(0, 1, s->floor);
    SetCellContents(1, 1, s->ceiling);
    SetCellContents(2, 1, s->brightness + 215);
    SetCellContents(3, 1, s->fadeRate + 251);
    SetCellContents(0, 3, NumberLabel(s->levelHeight));
    SetCellContents(1, 3, s->skyHeight > 0 ? NumberLabel(s->skyHeight) : 0);
    SetCellContents(4, 7, 0);
    if (s->song >= 1) SetCellContents(4, 6, MakeSong(s->song));
    SetCellContents(2, 3, s->fog ? 105 : 104);
    SetCellContents(3, 3, s->lightOnWalls ? 139 : 0);
    if (s->lightning) {
        SetCellContents(4, 3, 377);
        if (s->song >= 1 && hFGPlane[5] == 377) SetCellContents(5, 3, 0);
    } else {
        SetCellContents(5, 7, 0);
    }
    PWallFlag = s->safeMode ? 1 : 0;
}

} // namespace

/*
 * The duplicate run, link target and automatic height armed for the next edit on the map are held
 * back while the settings cells are written: they would spill the floor tile over the cells after
 * it, put links and heights into the information words the settings must leave 0, and move the
 * automatic height. They stay armed for the edit they were meant for.
 */
int16_t ApplyMapSettings(const MAPSETTINGS *s)
{
    UpdateUndo();
    if (const char *refusal = CheckMapSettings(s)) {
        NotifyMessage(refusal, APP_CAPTION, NOTE_INFO);
        return -1;
    }
    const int16_t dupCount = DUP_COUNT, target = TargInfo, useHeight = UseHeight;
    DUP_COUNT = TargInfo = UseHeight = 0;
    WriteSettingsCells(s);
    DUP_COUNT = dupCount;
    TargInfo = target;
    UseHeight = useHeight;
    return 0;
}
