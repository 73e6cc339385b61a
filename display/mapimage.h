// Whole-map images without a window: the 128 x 128 cells drawn as the editor draws them (the
// same tile pictures, markers and grid lines) into an image of the standard 16 colours, and the
// image written as an indexed-colour PNG.
#pragma once
#include "display/celllook.h"

#include <cstdint>
#include <string>
#include <vector>

struct MapImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;   // indices into the standard 16 colours, row by row
};

struct MapImageOptions {
    int16_t cell = 16;    // picture size of a cell, MIN_ZOOM..MAX_ZOOM
    bool grid = false;    // grid lines between the cells, one pixel each (the pitch grows by one)
    CellFlags flags;      // which planes show
};

/* Draws the map of the three planes (16384 words each). The image is 128 pitches wide and high;
   with grid lines the last pixel column and row hold the lines right of and below the last
   cells. Returns 0, or -1 for a cell size outside 8..64. */
int16_t RenderMapImage(const uint16_t *bg, const uint16_t *fg, const uint16_t *info, const MapImageOptions &options,
                       MapImage *image);

/* The same for the cell rows first..first+count-1 only: an image 128 pitches wide and count pitches
   high, the band of the whole image those rows make. Returns -1 also for rows outside 0..127. */
int16_t RenderMapRows(const uint16_t *bg, const uint16_t *fg, const uint16_t *info, const MapImageOptions &options,
                      int first, int count, MapImage *band);

// The standard 16 colours as 0xRRGGBB, in their usual order.
extern const uint32_t StandardColours[16];

/* Writes the image as a 4-bit indexed PNG with the care of a level save (levelfile/fileio.h,
   BeginFileWrite): links followed, protected and special files refused, a temporary file beside
   the target synced and renamed over it. Returns 0, or -1 with the reason in error. */
int16_t WriteMapPng(const char *path, const MapImage &image, std::string *error);

/* Draws the map and writes it as WriteMapPng would, a few cell rows at a time into the encoder:
   the whole picture is never held, so memory stays small at any cell size. */
int16_t RenderMapPng(const char *path, const uint16_t *bg, const uint16_t *fg, const uint16_t *info,
                     const MapImageOptions &options, std::string *error);
