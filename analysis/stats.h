// Map statistics: thirteen counts of what the map in memory holds, for the Map Information dialog.
#pragma once
#include <cstdint>

struct MAPSTATS {
    uint32_t walls;
    uint32_t floors;
    uint32_t weapons;
    uint32_t switches;      // switches and touchplates
    uint32_t pushwalls;
    uint32_t maskedWalls;
    uint32_t doors;
    uint32_t exits;
    uint32_t enemies;
    uint32_t gads;
    uint32_t powerUps;
    uint32_t dangers;
    uint32_t cellsUsed;
};

// Counts cells 5 to 16383 (the settings cells are never counted) in one pass. Returns 0.
int16_t GetMapInfo(MAPSTATS *stats);

// The thirteen counts in the order they are shown: label and counter.
struct MAPINFOFIELD {
    const char *label;
    uint32_t MAPSTATS::*counter;
};
constexpr int MAPINFO_FIELDS = 13;
extern const MAPINFOFIELD MapInfoFields[MAPINFO_FIELDS];

// Shown instead of the dialog when nothing is counted.
extern const char NoCountableText[];
