// The problem mark: a red triangle in the cell's top-right corner, a quarter of the cell wide (at
// least three pixels), filled a row at a time with direct fills.
#include "display/problemmarks.h"

#include <algorithm>

bool ProblemCellMarked[16384];

void DrawProblemMark(HDC dc, int cell, int x, int y, int width, int height)
{
    if (cell < 0 || cell >= 16384 || !ProblemCellMarked[cell]) return;
    static HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const int size = std::min(std::max(3, width / 4), std::min(width, height));
    for (int i = 0; i < size; i++) {
        RECT row = {int16_t(x + width - size + i), int16_t(y + i), int16_t(x + width), int16_t(y + i + 1)};
        FillRect(dc, &row, red);
    }
}
