// Map-wide settings kept in the first cells of row 0: whether they hold a layout we understand,
// their decoding into the Map Settings dialog's fields, and the validated write-back of OK.
// The dialog procedure only moves these fields to and from its controls.
#pragma once
#include <cstdint>

// Returns 1 when settings cells 0 to 5 hold a layout the dialog understands (or were never set),
// else 0.
int16_t MapConforms();

// The dialog's fields as numbers and ticks (1 ticked, 0 clear).
struct MAPSETTINGS {
    int16_t floor;          // background tile 180-195
    int16_t ceiling;        // background tile 198-213, 234-238
    int16_t brightness;     // 1-8
    int16_t fadeRate;       // 1-16
    int16_t levelHeight;    // 1-16
    int16_t skyHeight;      // 0 (none) or 1-16
    int16_t song;           // 0 (none) or 1-24
    int16_t lightOnWalls;   // box 101
    int16_t fog;            // box 102
    int16_t lightning;      // box 109
    int16_t safeMode;       // box 111, PWallFlag
};

// Shown, with OK and Cancel and the stop icon, before the dialog opens on a map that does not
// conform.
extern const char NonConformingText[];

// Decodes the settings cells and PWallFlag into the fields the dialog opens with. Cells that do
// not conform are decoded by the same arithmetic, so a field may lie outside its range.
void ReadMapSettings(MAPSETTINGS *settings);

// A field typed into the dialog: at most 4 characters read, leading decimal digits (with an
// optional sign) converted, text without digits reads as 0, truncated to 16 bits.
constexpr int SETTING_TEXT_MAX = 4;
int16_t SettingFromText(const char *text);

// The message for the first field outside its range, or nullptr when all are acceptable.
const char *CheckMapSettings(const MAPSETTINGS *settings);

// OK of the dialog: takes an undo snapshot, validates (on failure shows the range message with the
// information icon and returns -1 with nothing written), then writes every settings cell through
// SetCellContents, without the armed duplicate run, link target and automatic height, which stay
// armed, and sets PWallFlag. Returns 0 when written.
int16_t ApplyMapSettings(const MAPSETTINGS *settings);
