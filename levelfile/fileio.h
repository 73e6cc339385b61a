// Reading and writing files safely. New content always goes into a temporary file of its own,
// created exclusively beside the target, synced and renamed over the target by its own name, and
// the folder is synced after; the old file stands until the rename. A save's read-modify-write
// runs under a lock on the level file, so two programs saving into one file take turns.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// The name of a temporary file: this, then six characters that make it one's own.
constexpr const char *TEMP_FILE_PREFIX = "VRNMAP11.~~~";

// How long a lock on a level file is waited for before the operation fails.
constexpr int LOCK_WAIT_MS = 5000;

// Why the last failed operation below failed, as one line for the user: the system's reason
// ("Permission denied") or one of our own. Empty before the first failure.
const char *FileFailure();

// Opens an existing regular file (a FIFO or device is refused as if it could not be opened);
// size receives its length. -1 on failure.
int OpenLevelFile(const char *path, int flags, off_t *size);

// Reads up to n bytes at offset; returns how many arrived (fewer at the end or on an error).
size_t ReadAt(int fd, void *buf, size_t n, off_t offset);

// Writes all n bytes; false (errno set) when a write fails.
bool WriteAll(int fd, const void *buf, size_t n);

/*
 * Opens the level file at path and locks it: exclusively (open for writing) for a
 * read-modify-write, shared for a read,
 * waiting up to LOCK_WAIT_MS. Symbolic links are resolved first (real receives the file they
 * name); an exclusive lock is refused for a file the user may not write. The lock is taken on
 * the file the path names when it is had (a save that finished meanwhile replaced it). Returns
 * the open descriptor (closing it unlocks), or -1 with FileFailure set.
 */
int LockLevelFile(const char *path, bool exclusive, std::string *real, off_t *size);

// One stretch of a new file: bytes in memory, or (data null) a range of the old file.
struct FILEPIECE {
    const uint8_t *data;
    uint64_t offset;
    uint64_t size;
};

// Replaces the file real (open as oldFd) with the pieces, keeping its permissions and, where the
// system lets us, its owner. False with FileFailure set and real untouched on any failure; no
// temporary file is left behind.
bool ReplaceFile(const std::string &real, int oldFd, const std::vector<FILEPIECE> &pieces);

// Creates a new file at path holding the bytes, complete or not at all; an existing file is never
// replaced. False with FileFailure set.
bool CreateWholeFile(const char *path, const uint8_t *bytes, size_t n);

// A whole file being written in place of a path, with the care of a level save.
struct FILEWRITE {
    int fd = -1;            // the new content goes here
    std::string target;     // the file replaced or made (symbolic links followed)
    std::string temp;       // the temporary file's name; empty while it has none
    bool noReplace = false; // publish only where nothing stands (CreateWholeFile)
};

/*
 * Begins a whole new file for path, for every file any of our programs writes: a symbolic link is
 * followed to the file it names; an existing target must be a regular file the user may write (a
 * FIFO, device or folder is refused, as is a write-protected file); the content goes to a
 * temporary file of its own beside the target, locked while it is written, with the permissions
 * and owner of the file it replaces, or those a new file gets. False with FileFailure set.
 */
bool BeginFileWrite(const char *path, FILEWRITE *w);
// Ends it: with ok, syncs the temporary file, names it and renames it over the target, then syncs
// the folder; without ok, or on any failure, removes it, the target as it was. False with
// FileFailure set (the reason for a failed write is taken from errno when ok is false).
bool EndFileWrite(FILEWRITE *w, bool ok);
// The whole file at once.
bool WriteWholeFile(const char *path, const uint8_t *bytes, size_t n);

// With false, temporary files are always named from the start, as on a file system without
// O_TMPFILE (the tests take that path so).
void UseUnnamedTempFiles(bool allow);
