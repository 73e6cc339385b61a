// Range selection rubber band, the paste preview and the end of a selection, all on screen.
#pragma once
#include "platform/windows.h"
#include <cstdint>

int16_t DrawRangeRect(int16_t x, int16_t y, RECT *rect, int16_t show);
// A scroll during a selection drag: the band leaves the screen before the view moves, and its
// anchor follows the view by the pixels given, so the selection still starts at the cell pressed.
int16_t HideRangeBand();
int16_t ShiftRangeAnchor(int16_t dx, int16_t dy);
// The frame of a block being moved: the paste preview's rectangle as an outline, so the cells in
// it stay readable; null removes it.
void ShowMoveFrame(const RECT *rect);
// The clipboard block's size in pixels of the current view, placed at 0, 0. -1 without a
// clipboard.
int16_t GetClipRect(RECT *rect);
// rect null (or show 0) removes the preview.
int16_t ShowClipRect(int16_t cell, RECT *rect, int16_t show);
int16_t RangeOff();
// True when Paste has something to paste: cells on the internal clipboard or another editor's on
// the system clipboard.
bool PasteAvailable();
