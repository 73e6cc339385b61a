// The level file a test play hands to the game: the file the map belongs to (or a new one when it
// belongs to none) with the map in memory, unsaved changes included, in its slot, written into a
// folder of the caller's. The user's own file and the document's state stay as they are.
#pragma once
#include <cstdint>
#include <string>

// A player spawn, one of the four headings (foreground 19 to 22).
inline bool IsPlayerSpawn(uint16_t fg) { return fg >= 19 && fg <= 22; }

// Name of the copy for a map that belongs to no file yet.
constexpr const char *PLAY_COPY_NEW_FILE = "TESTPLAY.LVX";

// Writes the copy into folder; with spawn a cell of the map, the copy's player spawn stands there
// instead of where the map has it (the map in memory is not changed). path receives the copy's
// path and slot its slot. Returns 0, or -1 with PlayCopyError saying why.
int16_t WritePlayCopy(const char *folder, int16_t spawn, std::string *path, int16_t *slot);

// Why the last WritePlayCopy failed, as one line for the user.
const char *PlayCopyError();
