// The random level generator: the words of its command line and the building of one map from
// them and the data file. Plain engine-level code, shared by RANDVARN.EXE, varntool and the tests.
#pragma once
#include "randvarn/qgn.h"
#include <cstddef>
#include <cstdint>

constexpr int16_t RANDTYPE_GAME = 0;
constexpr int16_t RANDTYPE_COMBAT = 1;

struct RANDPARAMS {
    int16_t type = RANDTYPE_GAME;
    int16_t mazey = 1;     // 0 LOW, 1 MED, 2 HIGH
    int16_t stuff = 1;     // 0 LOW, 1 MED, 2 HIGH
    int16_t actors = 1;    // 0 FEW, 1 NORMAL, 2 MANY (game levels only)
    uint16_t seed = 0;     // 0..32767
};

// Takes one word "TYPE=GAME", "MAZEY=HIGH", "STUFF=LOW", "ACTORS=MANY" or "SEED=123" into params.
// Returns 0, or -1 with a message in error when the word is not one of these.
int16_t TakeRandomWord(const char *word, RANDPARAMS *params, char *error, size_t errorSize);

// What a built level holds, for the tests and the figures.
struct RANDSUMMARY {
    int16_t rooms, corridors, turns, deadEnds, doors, locks;
    int16_t items, objects, enemies, spawns;
    int32_t floorCells;
};

// Builds a level into the three planes (16384 words each; every word is written) and the combat
// safe mode flag. The same params and data give the same words. Returns 0, or -1 with a message
// when the data cannot make a level (it never writes a level its own check refuses).
int16_t GenerateLevel(const RANDPARAMS *params, const QGNDATA *data, uint16_t *bg, uint16_t *fg, uint16_t *info,
                      int16_t *safeMode, RANDSUMMARY *summary, char *error, size_t errorSize);
