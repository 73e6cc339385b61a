// The three planes of the map in memory: allocation, whole-plane clearing, reading one cell and
// the single primitive that writes cells (duplicate runs, automatic heights, link targets).
#include "model/planes.h"
#include "model/document.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/notify.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int16_t LastPlaced = -1;   // the cell SetCellContents wrote last, or -1

// Height word: story -1 is stored as 15.
uint16_t HeightWord(int16_t story, int16_t frac)
{
    uint16_t s = story == -1 ? 15 : uint16_t(story) & 0xF;
    return uint16_t(INFO_HEIGHT_BASE | s << 4 | (uint16_t(frac) & 0xF));
}

/* Foreground write with the automatic height. Returns true when the cell counts as the last
 * placed one. Heights apply once per cell while the draw tool drags within it; with automatic
 * height on, the current height advances by the increments and stays within stories -1..14. */
bool PlaceForeground(int n, uint16_t value)
{
    hFGPlane[n] = value;
    if (value == 0) hInfoPlane[n] = 0;
    bool gad = IsGAD(value);
    if (gad && !UseHeight) hInfoPlane[n] = GAD_DEFAULT_HEIGHT;
    if (!UseHeight) return false;
    if (EDIT_MODE == TOOL_DRAW && n == LastPlaced) return true;

    // A GAD stands lower than the object height it is placed at.
    if (gad) {
        FracAdj -= 10;
        if (GADAdj) FracAdj -= 2;
        if (FracAdj < 0) {
            StoryAdj -= 1;
            FracAdj += 16;
        }
    }
    if (StoryAdj < -1) StoryAdj = -1;
    hInfoPlane[n] = HeightWord(StoryAdj, FracAdj);

    if (UseInc) {
        FracAdj += FracInc;
        if (GADAdj && gad && StoryAdj >= 14 && FracAdj > 3) FracAdj = 3;
        if (GADAdj && gad && StoryAdj <= -1 && FracAdj < 0) FracAdj = 0;
        if (FracAdj > 15) {
            FracAdj -= 16;
            StoryAdj += 1;
        }
        if (FracAdj < 0) {
            if (StoryAdj > -1) {
                FracAdj += 16;
                StoryAdj -= 1;
            } else {
                FracAdj = 0;
            }
        }
        StoryAdj += StoryInc;
    }
    if (gad) {
        FracAdj += 10;
        if (GADAdj) FracAdj += 2;
        if (FracAdj >= 16) {
            StoryAdj += 1;
            FracAdj -= 16;
        }
    }
    if (StoryAdj > 14) {
        StoryAdj = 14;
        FracAdj = 15;
    }
    if (StoryAdj < 0) {
        StoryAdj = UseInc && (FracInc || StoryInc) ? 0 : -1;
        FracAdj = 0;
    }
    return true;
}

}  // namespace

bool AllocPlaneSet(uint16_t **a, uint16_t **b, uint16_t **c)
{
    *a = static_cast<uint16_t *>(std::calloc(PLANE_WORDS, sizeof(uint16_t)));
    *b = static_cast<uint16_t *>(std::calloc(PLANE_WORDS, sizeof(uint16_t)));
    *c = static_cast<uint16_t *>(std::calloc(PLANE_WORDS, sizeof(uint16_t)));
    if (*a && *b && *c) return true;
    FreePlaneSet(a, b, c);
    return false;
}

void FreePlaneSet(uint16_t **a, uint16_t **b, uint16_t **c)
{
    std::free(*a);
    std::free(*b);
    std::free(*c);
    *a = *b = *c = nullptr;
}

int16_t AllocateMap()
{
    if (PlanesReady()) return ClearMap();
    FreeMap();   // nothing of a partial set leaks
    if (AllocPlaneSet(&hBGPlane, &hFGPlane, &hInfoPlane)) return 0;
    NotifyMessage("Error allocating map!", APP_CAPTION, NOTE_WARNING);
    return -1;
}

int16_t ClearMap()
{
    if (!PlanesReady()) return -1;
    std::memset(hBGPlane, 0, PLANE_BYTES);
    std::memset(hFGPlane, 0, PLANE_BYTES);
    std::memset(hInfoPlane, 0, PLANE_BYTES);
    return 0;
}

int16_t FreeMap()
{
    FreePlaneSet(&hBGPlane, &hFGPlane, &hInfoPlane);
    return 0;
}

uint16_t *PlaneOfType(int16_t type)
{
    switch (type) {
    case PLANE_BG1: case PLANE_BG2: return hBGPlane;
    case PLANE_FG1: case PLANE_FG2: case PLANE_FG3: return hFGPlane;
    case PLANE_INFO: return hInfoPlane;
    }
    return nullptr;
}

int32_t GetCellContents(int cell, int16_t type)
{
    const uint16_t *plane = PlaneOfType(type);
    if (cell < 0 || cell >= PLANE_WORDS || !PlanesReady() || !plane) return -1;
    return plane[cell];
}

/* Writes DUP_COUNT cells (one when 0) starting at cell and stepping by DUP_MODE. Left and right
 * steps follow the cell index, so such a run wraps onto the neighbouring row; a run that steps
 * off the top or bottom of the map stops there, keeps what it wrote and returns -1. DUP_COUNT is
 * 0 afterwards; a run reports the whole map changed, a single cell is the caller's to draw. */
int16_t SetCellContents(int cell, int16_t type, uint16_t value)
{
    if (cell < 0 || cell >= PLANE_WORDS) return 0;
    if (!PlanesReady()) return -1;

    bool redraw = DUP_COUNT != 0;
    int remaining = DUP_COUNT > 0 ? DUP_COUNT : 1;
    int16_t result = 0;
    int n = cell;
    for (;;) {
        if (n < 0 || n >= PLANE_WORDS) {
            result = -1;
            break;
        }
        bool placed = true;
        switch (type) {
        case PLANE_BG1: case PLANE_BG2: hBGPlane[n] = value; break;
        case PLANE_FG1: case PLANE_FG2: case PLANE_FG3: placed = PlaceForeground(n, value); break;
        case PLANE_INFO: hInfoPlane[n] = value; break;
        case PLANE_ALL: hBGPlane[n] = hFGPlane[n] = hInfoPlane[n] = value; break;
        }
        if (TargInfo != 0 && value != 0) hInfoPlane[n] = uint16_t(TargInfo);
        LastPlaced = placed ? int16_t(n) : int16_t(-1);

        switch (DUP_MODE) {
        case 1: n -= TTLCELLS_X; break;
        case 2: n += TTLCELLS_X; break;
        case 3: n -= 1; break;
        case 4: n += 1; break;
        }
        if (--remaining <= 0) break;
    }
    DUP_COUNT = 0;
    if (redraw) NotifyMapChanged(nullptr);
    MarkMapModified();
    return result;
}

void ResetLastPlaced() { LastPlaced = -1; }
