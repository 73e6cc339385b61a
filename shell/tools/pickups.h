// The letter keys held with a click or drag on the map: B, F and I pick up the tile of the cell's
// background, foreground or information plane, C centres the view on it, L makes it the link
// target, H picks up its height, Z zooms to it.
#pragma once
#include <cstdint>

// A left press on the cell with a letter held: true when a pick-up took it (the tool does not
// see it).
bool PickUpAtPress(int16_t cell);
// A move over the cell with the left button and a letter held: true when a pick-up took it.
bool PickUpAtMove(int16_t cell);
