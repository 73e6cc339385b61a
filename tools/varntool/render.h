// varntool's map images: render (one map, options) and thumbnail (the first map of a file, for
// file managers).
#pragma once
#include <cstdint>

// Renders the map in the planes to out with the options that follow it on the command line
// (--cell N, --planes LIST, --grid). Returns the exit status.
int RenderLoadedMap(const char *out, int optionCount, char **options);
// Largest thumbnail: the whole map at the smallest cell, the largest size file managers ask for.
constexpr int16_t THUMBNAIL_MAX = 1024;
// Writes the map in the planes to out as a thumbnail of sizeText pixels square (a whole number of
// 1 to THUMBNAIL_MAX): drawn at the smallest cell and, for a smaller size, each pixel taken from
// the one it falls on. Returns the exit status.
int RenderThumbnail(const char *out, const char *sizeText);
// The number of the first slot of a level file that holds a map, or -1.
int16_t FirstUsedSlot(const char *path);
