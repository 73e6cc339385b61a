// The cells that hold anything. Every rule of the checker and every count of the statistics
// starts from a cell with a value in some plane (an empty cell is nothing to check or count), so
// they visit these instead of the whole plane and cost what the map holds.
#pragma once

// Writes the numbers of the cells first..end-1 where some plane is not 0 into cells (room for
// end - first), in increasing order; returns how many.
int OccupiedCells(int first, int end, int *cells);
