// The map in memory and level files: loading a slot into the planes and saving the planes, with
// the document's name and combat safe mode, into a slot. Choosing a file and naming a map are
// the editor's (shell/maplist_dlg.h).
#pragma once
#include <cstdint>

// Loads a slot into the three planes and PWallFlag (an empty slot clears the planes). -1
// without a message when the file cannot be opened or the slot is outside 0..99; every other
// fault shows its message and leaves the planes as far as they got.
int16_t LoadMapData(const char *path, int16_t slot);

// Saves the current map (with the name it has) into a slot of a level file (WriteMapPlanes of
// levelfile/mapfile.h); -1 with MapFileError saying why.
int16_t WriteMapData(const char *path, int16_t slot);
