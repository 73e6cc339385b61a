// The work of the fuzz targets over arbitrary planes (the error checker and statistics, the map
// image renderer), shared with the regression tests that replay their findings.
// Each entry returns nullptr when every property held, else what went wrong.
#pragma once
#include "analysis/errors.h"
#include "analysis/stats.h"
#include "display/mapimage.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace fuzzentry {

/*
 * Fills the planes from records of six bytes: plane (bits 0-1: background, foreground,
 * information, all three; bit 2: the run goes down a column instead of along a row), cell
 * (2 bytes, little-endian, taken modulo the plane), value (2 bytes), run length (1 byte, 1 to
 * 256 cells, cut at the plane's end). Cells no record names hold 0. Returns false without planes.
 */
inline bool FillPlanes(const uint8_t *data, size_t size)
{
    if (!hBGPlane && AllocateMap() != 0)
        return false;
    std::memset(hBGPlane, 0, PLANE_BYTES);
    std::memset(hFGPlane, 0, PLANE_BYTES);
    std::memset(hInfoPlane, 0, PLANE_BYTES);
    uint16_t *const planes[3] = {hBGPlane, hFGPlane, hInfoPlane};
    for (size_t at = 0; at + 6 <= size; at += 6) {
        const uint8_t how = data[at];
        const int cell = (data[at + 1] | data[at + 2] << 8) % PLANE_WORDS;
        const uint16_t value = uint16_t(data[at + 3] | data[at + 4] << 8);
        const int step = how & 4 ? 128 : 1, run = data[at + 5] + 1;
        for (int k = 0, n = cell; k < run && n < PLANE_WORDS; k++, n += step)
            for (int p = 0; p < 3; p++)
                if ((how & 3) == p || (how & 3) == 3)
                    planes[p][n] = value;
    }
    return true;
}

// The three planes one after the other, in memory kept from call to call.
inline const std::vector<uint16_t> &CopyPlanes()
{
    static std::vector<uint16_t> saved(3 * PLANE_WORDS);
    std::memcpy(saved.data(), hBGPlane, PLANE_BYTES);
    std::memcpy(saved.data() + PLANE_WORDS, hFGPlane, PLANE_BYTES);
    std::memcpy(saved.data() + 2 * PLANE_WORDS, hInfoPlane, PLANE_BYTES);
    return saved;
}

inline bool PlanesAre(const std::vector<uint16_t> &saved)
{
    return std::memcmp(saved.data(), hBGPlane, PLANE_BYTES) == 0 &&
           std::memcmp(saved.data() + PLANE_WORDS, hFGPlane, PLANE_BYTES) == 0 &&
           std::memcmp(saved.data() + 2 * PLANE_WORDS, hInfoPlane, PLANE_BYTES) == 0;
}

}

/*
 * The input is a map (records as fuzzentry::FillPlanes reads them). The checker lists at most
 * its limit and counts at least what it lists, each entry a known kind on a cell of the map (or
 * none) whose list line gives that cell back; the statistics count within the map. Neither
 * changes a cell.
 */
inline const char *FuzzChecker(const uint8_t *data, size_t size)
{
    if (!fuzzentry::FillPlanes(data, size))
        return "no planes";
    MapEmpty = 0;
    DocModified = 1;
    const std::vector<uint16_t> &saved = fuzzentry::CopyPlanes();

    static std::vector<ERRORENTRY> found;
    found.clear();
    const int count = LocateErrorsEx(nullptr, &found);
    if (found.size() > size_t(ERROR_LIST_LIMIT))
        return "more entries than the list limit";
    if (count < int(found.size()) || (count == 0) != found.empty())
        return "the count disagrees with the entries";
    for (size_t k = 0; k < found.size(); k++) {
        const ERRORENTRY &e = found[k];
        if ((e.kind != PROBLEM_ERROR && e.kind != PROBLEM_WARNING) || !e.message || e.cell < -1)
            return "an entry of no kind, message or cell";
        if (k >= 16 && k + 1 < found.size())
            continue;   // the list lines of the first entries and the last are enough
        char text[ERROR_TEXT_SIZE];
        ErrorEntryText(e.kind, e.message, e.cell, text);
        int16_t column = -1, row = -1;
        const int16_t named = ErrorEntryCell(text, &column, &row);
        if (e.cell < 0 ? named != -1 : named != 0 || row * 128 + column != e.cell)
            return "a list line does not give its cell back";
    }
    if (!fuzzentry::PlanesAre(saved))
        return "the checker changed the map";

    MAPSTATS stats{};
    if (GetMapInfo(&stats) != 0)
        return "GetMapInfo result";
    const uint32_t *counts = &stats.walls;
    for (int k = 0; k < MAPINFO_FIELDS; k++)
        if (counts[k] > uint32_t(PLANE_WORDS - 5))
            return "a count beyond the counted cells";
    if (!fuzzentry::PlanesAre(saved))
        return "the statistics changed the map";
    return nullptr;
}

/*
 * The input's first four bytes choose the picture: cell size (any byte; 8 to 64 draw, others
 * are refused), grid lines and shown planes, the first cell row and how many rows (1 to 4; the
 * whole map's cost lies only in repeating them). The rest is a map as FillPlanes reads it. The
 * band has the size of its rows and holds only the 16 colours; at a cell size of 8 the whole
 * image is drawn too and must hold the same rows.
 */
inline const char *FuzzMapImage(const uint8_t *data, size_t size)
{
    if (size < 4)
        return nullptr;
    MapImageOptions o;
    o.cell = data[0] % 72;
    o.grid = data[1] & 1;
    o.flags.bgTiles = data[1] >> 1 & 1;
    o.flags.floors = data[1] >> 2 & 1;
    o.flags.fgTiles = data[1] >> 3 & 1;
    o.flags.infTiles = data[1] >> 4 & 1;
    o.flags.trueHeight = data[1] >> 5 & 1;
    const int first = data[2] & 127, count = 1 + (data[3] & 3);
    if (!fuzzentry::FillPlanes(data + 4, size - 4))
        return "no planes";
    MapImage band;
    const int16_t drawn = RenderMapRows(hBGPlane, hFGPlane, hInfoPlane, o, first, count, &band);
    const bool fits = o.cell >= 8 && o.cell <= 64 && first + count <= 128;
    if (drawn != (fits ? 0 : -1))
        return "RenderMapRows result";
    if (!fits)
        return nullptr;
    const int pitch = o.cell + o.grid;
    if (band.width != 128 * pitch || band.height != count * pitch || band.pixels.size() != size_t(band.width) * band.height)
        return "the band's size";
    for (uint8_t p : band.pixels)
        if (p > 15)
            return "a pixel outside the 16 colours";
    if (o.cell == 8) {
        MapImage whole;
        if (RenderMapImage(hBGPlane, hFGPlane, hInfoPlane, o, &whole) != 0)
            return "RenderMapImage result";
        if (std::memcmp(&whole.pixels[size_t(first) * pitch * whole.width], band.pixels.data(), band.pixels.size()) != 0)
            return "a band differs from its rows of the whole image";
    }
    return nullptr;
}
