// Undo: one snapshot of the three planes and of combat safe mode (hUndo1..3, OldSafeMode and
// UndoActive are in editstate.h). One level, no redo.
#pragma once
#include <cstdint>

// Allocates the three zero-filled snapshot buffers. Returns 0, or -1 after releasing what was
// allocated (the caller then reports it and sets UndoActive to 0).
int16_t AllocUndo();
// Releases the buffers. Returns 0.
int16_t FreeUndo();
// Takes the snapshot: the planes and PWallFlag. Returns 0; does nothing while UndoActive is 0.
int16_t UpdateUndo();
// Restores the snapshot and marks the map modified; the snapshot stays. Returns 0.
int16_t UndoMap();
