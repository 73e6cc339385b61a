// The change history beside the one-snapshot Undo, and Redo.
//
// History: the last HISTORY_LIMIT changes that really altered the map (planes or combat safe
// mode), oldest first. Each keeps only what it changed, as the XOR of old and new words, so the
// same record takes the map back and forward again: the changed cells with their three words when
// that is smaller, else the three planes whole. A change of every cell costs 96 KB, so the whole
// history stays below 10 MB. The map can go to the state after any entry, or before the first.
//
// Redo: the map as it was just before the last Undo that changed something, until a new change.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int16_t HISTORY_LIMIT = 100;

struct HistoryInfo {
    int64_t when;   // seconds since the epoch
    char what[40];  // the tool or command that made the change
    int32_t cells;  // cells of which at least one plane word changed
};

// Forgets every entry and the redo state; the current map is where the history starts (after
// a map was loaded or started).
void ResetHistory();
// Compares the map with the state the history ends in; when they differ, records the difference
// as a new entry named `what` (dropping the entries after the current position, and the oldest
// when full) and returns 1. A change that is not an undo or redo (keepsRedo 0) ends the redo
// state. Returns 0 when nothing changed or no memory could be had for the history.
int16_t NoteChange(const char *what, int16_t keepsRedo);
int16_t HistoryCount();
// How many entries the map has had applied: 0 before the first, HistoryCount() after the last.
int16_t HistoryPosition();
// Entry index (0 oldest); false beyond the list.
bool GetHistoryInfo(int16_t index, HistoryInfo *info);
// Puts the map (planes and combat safe mode) into the state after `position` entries and marks
// it modified. Changes not yet noted are lost. Returns 0, or -1 for a position outside
// 0..HistoryCount().
int16_t GoToHistory(int16_t position);
// Memory the history holds, its base state and the redo state included.
size_t HistoryBytes();

// Before Undo: keeps the map for Redo when the Undo is going to change it.
void KeepRedo();
// Redo can put a map back.
bool RedoReady();
// Puts back the map kept before the last Undo and marks it modified; the kept map stays, so Redo
// twice is Redo once. Returns 0 (nothing happens when there is nothing to redo).
int16_t RedoMap();
