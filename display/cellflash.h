// A frame that flashes around one cell of the map editing window for a moment, so the eye finds
// the cell the view was just moved to (Find Next, Go To Cell, an Error List entry).
#pragma once
#include "platform/windows.h"
#include <cstdint>

// The editing window's timer of the flash.
constexpr UINT_PTR CELL_FLASH_TIMER = 900;
// How often the frame shows and hides, and how long each lasts.
constexpr int CELL_FLASH_STEPS = 6;
constexpr UINT CELL_FLASH_STEP_MS = 150;

// Starts the flash around the cell, or starts it again on another cell.
void FlashCell(int16_t column, int16_t row);
// The editing window's WM_TIMER: true when it was the flash's, which shows or hides the frame and
// ends after its steps.
bool CellFlashTimer(HWND wnd, UINT_PTR id);
// The editing window's paint, after the map: the frame while it shows.
void DrawCellFlash(HDC dc);
// The editing window goes: a flash under way ends with it.
void EndCellFlash();
