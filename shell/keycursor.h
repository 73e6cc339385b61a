// The keyboard's cell cursor: the cell the keyboard acts on, framed on the map.
#pragma once
#include <cstdint>

// The cursor's cell; false (column and row untouched) while the keyboard has not placed one.
bool GetKeyboardCursorCell(int16_t *column, int16_t *row);

// The cell a "from Here" command starts at: the keyboard cursor's while it is placed, else the one
// under the pointer; -1 when neither is on the map.
int16_t HereCell();
