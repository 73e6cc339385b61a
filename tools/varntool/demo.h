// The demo level file: a few finished maps built by code, so a new user sees a real map at once.
#pragma once
#include <cstdint>

// Builds the demo maps and saves each into its slot of an existing level file. Returns 0, or -1
// when a save fails. Slots 0 to 2 hold clean maps; slot 3 holds a map with deliberate faults for
// the Error List.
int16_t WriteDemoMaps(const char *path);
