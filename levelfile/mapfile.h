// Moving maps between level files and the planes: listing, loading, saving, creating and
// deleting. Choosing a file and naming a map are the editor's (shell/maplist_dlg.h).
// Every operation returns 0 on success and -1 on failure unless said.
#pragma once
#include <cstdint>

// Why the last save, create or delete failed, as one line for the user: the system's reason
// ("Permission denied", "No space left on device") or one of our own.
const char *MapFileError();

// Reads the 100 slot lines of a level file: the stored name of a used slot, "Empty Map N" for
// an empty one. Returns 0, or -1 (no message) when the file is unreadable, too short for its
// directory or not of version 257.
int16_t ReadMapList(const char *path, char names[][24]);

// Loads a slot into the three planes and PWallFlag (an empty slot clears the planes). -1
// without a message when the file cannot be opened or the slot is outside 0..99; every other
// fault shows its message and leaves the planes as far as they got.
int16_t LoadMapData(const char *path, int16_t slot);

// Saves the current map (with the name it has) into a slot of a level file, rewriting the file
// into the packed layout through a temporary file of its own beside it (fileio.h), under a lock
// on the file; a symbolic link is followed to the file it names, and a file the user may not
// write is refused. The old file stays intact unless the whole new content was written.
int16_t WriteMapData(const char *path, int16_t slot);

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
