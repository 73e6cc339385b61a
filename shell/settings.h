// The settings store: preferences and window places, the last map, and the file association.
// Every setting is the default text value of its own key below "VARNMapper".
#pragma once
#include "platform/wintypes.h"
#include <cstdint>

// Reads the preferences once at start-up, after the main and palette windows exist, and corrects
// the options' check marks to them. Nonsense in the store falls back to the defaults, and window
// places are kept on the screen.
int16_t GetSettings();
// Writes the preferences and the places of the main and palette windows. A failure is reported.
int16_t SaveSettings();
// Offers to make the editor the program that opens level files, unless it already is.
int16_t Associate();
// Reads the last-map record (LastFile, LastMap, LastMapNum) at start-up; missing keys leave the
// globals empty and 0.
int16_t GetLastMap();
// Records the most recently opened or saved map (LastFile, LastMap, LastMapNum) in the store and
// offers it in the File menu.
int16_t UpdateLastFile(const char *file, const char *mapName, int16_t mapNum);
// Writes the palette's zoom at once (a choice of its own menu, kept whatever Save Settings on Exit says).
bool SavePaletteZoom();
// The text of the setting "VARNMapper\<name>" into buf (size bytes, cut there); false when the key
// is missing. WriteKey stores one; false when the store could not be written.
bool ReadKey(const char *name, char *buf, LONG size);
bool WriteKey(const char *name, const char *text);
// One number of the store by its key name below "VARNMapper" (text of at most 4 characters);
// false when the key is missing or cannot be written.
bool ReadSettingNumber(const char *name, int16_t *value);
bool WriteSettingNumber(const char *name, int value);
