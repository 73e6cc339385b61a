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
// The same, just before another map replaces this one (open, new, random level): the snapshot
// also keeps which map it is (Map_File, Map_Num, Map_Name, MapSaved), and Undo puts the map back
// where it belongs, so that a save after it writes into the map's own slot.
int16_t UpdateUndoBeforeLoad();
// Restores the snapshot (with the map's file, slot, name and saved flag when it was taken before a
// load) and marks the map modified; the snapshot stays. Returns 0.
int16_t UndoMap();
