// The keyboard's cell cursor: the cell the keyboard acts on, framed on the map.
#pragma once
#include <cstdint>

// The cursor's cell; false (column and row untouched) while the keyboard has not placed one.
bool GetKeyboardCursorCell(int16_t *column, int16_t *row);
