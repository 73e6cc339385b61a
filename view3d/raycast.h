// The first-person frame: a grid ray-caster over a VIEWMAP. Walls are one cell high, drawn with
// their pictures column by column at their perpendicular distance (no fish-eye); doors are slabs
// across the middle of their cells; objects stand as upright pictures, hidden behind walls and
// nearer objects. No windowing system is needed: the frame is plain pixels.
#pragma once
#include "view3d/viewmap.h"
#include "view3d/walker.h"

#include <cstdint>
#include <vector>

constexpr int VIEW_MIN_SIZE = 16, VIEW_MAX_SIZE = 4096;
constexpr float VIEW_DEFAULT_FOV = 66, VIEW_MIN_FOV = 20, VIEW_MAX_FOV = 160;

// What one column of the frame shows of the wall or door it looks at.
struct VIEWCOLUMN {
    int16_t cell;       // the wall or door cell, -1 when the ray left the map
    uint8_t kind;       // VCELL_WALL or a door kind
    uint8_t side;       // 0: a face looking west or east, 1: north or south
    int32_t height;     // the wall's height in pixels, unclipped
    int16_t top, bottom;   // its rows in the frame, clipped (bottom exclusive)
};

struct VIEWFRAME {
    int16_t width = 0, height = 0;
    std::vector<uint32_t> pixels;     // 0xRRGGBB, row by row
    std::vector<float> depth;         // a column's distance to its wall, in cells
    std::vector<VIEWCOLUMN> columns;
    std::vector<int16_t> objectsSeen; // cells of the objects that left a pixel, in drawing order
};

/* Draws what the viewer sees with the field of view fov (degrees across the frame) into a frame
   of width x height pixels (VIEW_MIN_SIZE..VIEW_MAX_SIZE). Returns 0, or -1 for a size or field
   of view out of range. The frame's buffers are reused from call to call. */
int16_t RenderView(const VIEWMAP &map, const VIEWER &viewer, int width, int height, float fov, VIEWFRAME *frame);

// The light a face gets at a distance, 0..256 (256: full light), by the map's brightness and
// fade rate; side 1 faces are a little darker. Without those settings every distance is lit alike.
int LightAt(const VIEWLIGHT &light, float distance, int side);
