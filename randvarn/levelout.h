// The generator's output: a level file holding one map in slot 0, complete the moment it exists.
#pragma once
#include <cstddef>
#include <cstdint>

// Writes a level file in the packed layout with the three planes in slot 0 (named name, combat
// safe mode as given) to path, as every file of ours is written (levelfile/fileio.h,
// WriteWholeFile), so path never names a partial file. Returns 0, or -1 with the reason in error;
// on -1 nothing is left behind.
int16_t WriteLevelFile(const char *path, const uint16_t *bg, const uint16_t *fg, const uint16_t *info,
                       int16_t safeMode, const char *name, char *error, size_t errorSize);
