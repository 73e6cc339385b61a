// varntool export and import: one map as a JSON file of our own design.
//
//   {
//     "format": "varnmd-map 1",
//     "name": "Castle",                  the name's bytes (at most 23) read as Latin-1
//     "combat": false,                   the combat safe mode flag of the map
//     "background": [[0, 1, ...], ...],  128 rows (row 0 first) of 128 values 0..65535
//     "foreground": [...],
//     "information": [...]
//   }
//
// export writes one row a line; import takes any JSON of this shape (members in any order) and
// refuses anything else with the line and the reason, before anything is written.
#pragma once
#include <cstdint>

int CommandExport(const char *path, int16_t slot, const char *out);
int CommandImport(const char *in, const char *path, const char *slotText);
