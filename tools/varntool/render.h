// varntool's map images: render (one map, options) and thumbnail (the first map of a file, for
// file managers).
#pragma once
#include <cstdint>

// Renders the map in the planes to out with the options that follow it on the command line
// (--cell N, --planes LIST, --grid). Returns the exit status.
int RenderLoadedMap(const char *out, int optionCount, char **options);
// The number of the first slot of a level file that holds a map, or -1.
int16_t FirstUsedSlot(const char *path);
