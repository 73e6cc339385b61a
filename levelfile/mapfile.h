// Maps in level files: listing, reading and writing a slot's planes, creating and deleting.
// The planes are plain word buffers of the caller's; the map in memory is model/mapio.h's.
// Every operation returns 0 on success and -1 on failure unless said.
#pragma once
#include "levelfile/format.h"
#include <cstdint>

// One map as a slot holds it: three planes of PLANE_WORDS words (background, foreground,
// information), its name and its map flags.
struct MAPPLANES {
    uint16_t *planes[MAP_PLANES];
    const char *name;
    uint32_t flags;
};

// Why the last save, create or delete failed, as one line for the user: the system's reason
// ("Permission denied", "No space left on device") or one of our own.
const char *MapFileError();

// Reads the 100 slot lines of a level file: the stored name of a used slot, "Empty Map N" for
// an empty one. Returns 0, or -1 (no message) when the file is unreadable, too short for its
// directory or not of version 257.
int16_t ReadMapList(const char *path, char names[][24]);

// Outcomes of ReadMapPlanes.
enum : int16_t {
    MAP_READ_DONE = 0,      // planes and flags read
    MAP_READ_EMPTY = 1,     // the slot holds no map: nothing was touched
    MAP_READ_NOFILE = -1,   // the file cannot be opened or the slot is outside 0..99
    MAP_READ_SHORT = -2,    // the file ends before the slot's header or a block does
    MAP_READ_BAD = -3,      // a block does not decode
};
// Reads a slot's three planes and flags into map (the name is not read). On a failure after
// the header the planes are left as far as they got.
int16_t ReadMapPlanes(const char *path, int16_t slot, MAPPLANES *map);

// Writes map into a slot of a level file, rewriting the file into the packed layout through a
// temporary file of its own beside it (fileio.h), under a lock on the file; a symbolic link is
// followed to the file it names, and a file the user may not write is refused. The old file
// stays intact unless the whole new content was written.
int16_t WriteMapPlanes(const char *path, int16_t slot, const MAPPLANES &map);

// Creates a level file in the new-file layout, complete or not at all (through a temporary file);
// -1 when the path exists or writing fails.
int16_t CreateMapFile(const char *path);

// 1 when the slot holds a map, else 0 (also for an unreadable file).
int16_t MapExists(const char *path, int16_t slot);

// 1 when the path names an existing file or directory, else 0.
int16_t FileExists(const char *path);

// Copies a file through a temporary file beside the destination; -1 when a file cannot be opened
// or created or a write fails, and the destination is then as it was.
int16_t FileCopy(const char *source, const char *destination);

// Deletes a map: clears the used flag of its header in place, under the save's lock; nothing
// else changes.
int16_t ClearUsedFlag(const char *path, int16_t slot);
