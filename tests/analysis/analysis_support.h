// Small maps for the analysis tests, drawn straight into the editor's planes.
#pragma once
#include <cstdint>

// All three planes 0, not empty (a map was loaded) and modified.
void BlankMap();
// A map the checker passes: conforming settings, floor everywhere else, one player spawn at
// (64, 64).
void CleanMap();

// A closed loop of path markers around (10..12, 5..7) for a go-wall at (10, 5) heading east.
void SquareLoop();

int CellAt(int x, int y);
void PutBg(int x, int y, uint16_t v);
void PutFg(int x, int y, uint16_t v);
void PutInfo(int x, int y, uint16_t v);
