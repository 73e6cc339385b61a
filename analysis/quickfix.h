// Quick fixes: the mends the editor's Problems panel and `varntool fix` offer for the checker's
// entries. Each writes the planes directly (armed duplicate runs, automatic heights and link
// targets do not apply), marks the map modified and tells the outside which cells changed.
#pragma once
#include "analysis/errors.h"
#include <cstdint>
#include <vector>

// True when entries with this message have a mend.
bool ProblemHasFix(const char *message);

// Mends one entry. near is the cell a new player spawn should be nearest to (the middle of the
// view in the editor, of the map in varntool). Returns the number of cells changed: 0 when the
// entry has no mend or the mend finds nothing it can change.
int FixProblem(const ERRORENTRY &entry, int16_t near);

// Mends every entry of the current scan with the same message as one change. Returns the cells
// changed.
int FixAllOfKind(const char *message, int16_t near);

// Mends every fixable entry, one kind after another in the checker's order, until a scan finds
// none it can still change. Each entry mended is appended to fixed as the scan listed it. Returns
// the cells changed.
int FixEverything(int16_t near, std::vector<ERRORENTRY> *fixed);
