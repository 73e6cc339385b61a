// Map images for varntool: the options of render and the image of the map in the planes.
#include "tools/varntool/render.h"

#include "display/mapimage.h"
#include "levelfile/format.h"
#include "levelfile/mapfile.h"
#include "model/decimal.h"
#include "model/editstate.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Draws the map already held in the shared planes hBGPlane, hFGPlane and hInfoPlane into a PNG,
// either by command-line options or as a small square. Both renderers parse their arguments before
// drawing, so a bad one ends the run before the output is touched. Failures pass through Bad,
// whose 2 becomes the exit status; success gives 0. FirstUsedSlot works from a path alone and
// doesn't need the planes.
int Bad(const std::string &why)
{
    std::fprintf(stderr, "varntool: %s\n", why.c_str());
    return 2;
}

// "bg,fg,info" in any order and any subset; each plane once.
bool ParsePlanes(const char *text, CellFlags *flags)
{
    flags->bgTiles = flags->fgTiles = flags->infTiles = 0;
    std::string list = text;
    if (list.empty()) return false;
    size_t from = 0;
    // The test is <= so that an empty name after a last comma is still seen and refused: in "bg,"
    // both from and the size reach 3. Plain "bg" leaves from at 3 with size 2, which ends the
    // loop.
    while (from <= list.size()) {
        size_t end = list.find(',', from);
        if (end == std::string::npos) end = list.size();
        std::string plane = list.substr(from, end - from);
        int16_t *flag = plane == "bg" ? &flags->bgTiles : plane == "fg" ? &flags->fgTiles
                      : plane == "info" ? &flags->infTiles : nullptr;
        if (!flag || *flag) return false;
        *flag = 1;
        from = end + 1;
    }
    return true;
}

} // namespace

int RenderLoadedMap(const char *out, int optionCount, char **options)
{
    MapImageOptions o;
    for (int i = 0; i < optionCount; i++) {
        std::string option = options[i];
        if (option == "--grid") {
            o.grid = true;
        } else if (option == "--cell" && i + 1 < optionCount) {
            // Steps onto the value, so the message can quote options[i]. A --cell with nothing
            // after it falls to the last branch instead.
            if (!ParseDigits(options[++i], 3, &o.cell) || o.cell < 8 || o.cell > 64)
                return Bad("bad cell size \"" + std::string(options[i]) + "\"; a cell is 8 to 64 pixels");
        } else if (option == "--planes" && i + 1 < optionCount) {
            if (!ParsePlanes(options[++i], &o.flags))
                return Bad("bad plane list \"" + std::string(options[i]) + "\"; name bg, fg and info, comma-separated");
        } else {
            return Bad("unknown or incomplete option \"" + option + "\"; render takes --cell N, --planes LIST, --grid");
        }
    }
    std::string error;
    if (RenderMapPng(out, hBGPlane, hFGPlane, hInfoPlane, o, &error) != 0) return Bad(error);
    return 0;
}

int16_t FirstUsedSlot(const char *path)
{
    // Any answer but 1 counts as no map, and the search goes on.
    for (int16_t slot = 0; slot < MAP_SLOTS; slot++)
        if (MapExists(path, slot) == 1) return slot;
    return -1;
}

int RenderThumbnail(const char *out, const char *sizeText)
{
    int16_t size = 0;
    if (!ParseDigits(sizeText, 4, &size) || size < 1 || size > THUMBNAIL_MAX)
        return Bad("bad size \"" + std::string(sizeText) + "\"; a thumbnail is 1 to " + std::to_string(THUMBNAIL_MAX) +
                   " pixels");
    MapImageOptions o;
    o.cell = 8;
    MapImage whole, thumb;
    if (RenderMapImage(hBGPlane, hFGPlane, hInfoPlane, o, &whole) != 0) return Bad("the map cannot be drawn");
    // Every pixel of the smaller image is the pixel of the whole one it falls on.
    thumb.width = thumb.height = size;
    thumb.pixels.resize(size_t(size) * size_t(size));
    // The division rounds down: from a whole image 1024 wide to size 256, x 100 takes column 100 *
    // 1024 / 256 = 400. As x stays below size, the column stays below the whole width.
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            thumb.pixels[size_t(y) * size_t(size) + size_t(x)] =
                whole.pixels[size_t(y * whole.height / size) * size_t(whole.width) + size_t(x * whole.width / size)];
    std::string error;
    if (WriteMapPng(out, thumb, &error) != 0) return Bad(error);
    return 0;
}
