// One zoom step in or out, from the keyboard (Ctrl++ / Ctrl+-) or the Ctrl+wheel.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// The next cell size in steps of 8 from MIN_ZOOM to MAX_ZOOM: up (direction > 0) or down. A size
// between steps goes to the neighbouring step; at either end the size stays.
int16_t ZoomStepSize(int16_t size, int16_t direction);

/* Zooms one step with the common zoom tail and checks the matching zoom item ("&Custom..." for
   sizes that have none). With anchor null the top-left cell stays, as every zoom keeps it; with a
   client point the cell under that point stays under it, as far as the map's edges allow.
   Returns 1 when the size changed, 0 at the end of the range. */
int16_t ZoomStep(int16_t direction, const POINT *anchor);
