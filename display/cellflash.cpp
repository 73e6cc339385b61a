// The flashing frame around a found cell: the frame is painted with the map, so a repaint between
// two steps keeps it; each step only asks for the cell's surroundings to be painted again.
#include "display/cellflash.h"
#include "display/grid.h"
#include "display/handles.h"

namespace {

int16_t FlashColumn = -1, FlashRow = -1;
int StepsLeft = 0;   // the frame shows on odd steps left

// The cell's square and a margin for the frame, which lies over the grid lines around it.
RECT FrameArea()
{
    RECT rc = CellRect(FlashColumn, FlashRow);
    InflateRect(&rc, 3, 3);
    return rc;
}

void Repaint()
{
    RECT rc = FrameArea();
    InvalidateRect(EdWnd, &rc, TRUE);
}

} // namespace

void FlashCell(int16_t column, int16_t row)
{
    if (!IsWindow(EdWnd)) return;
    if (StepsLeft > 0) Repaint();   // the frame leaves the cell flashed before
    FlashColumn = column;
    FlashRow = row;
    StepsLeft = CELL_FLASH_STEPS - 1;
    SetTimer(EdWnd, CELL_FLASH_TIMER, CELL_FLASH_STEP_MS, nullptr);
    Repaint();
}

bool CellFlashTimer(HWND wnd, UINT_PTR id)
{
    if (id != CELL_FLASH_TIMER) return false;
    if (StepsLeft > 0) StepsLeft--;
    if (StepsLeft == 0) KillTimer(wnd, CELL_FLASH_TIMER);
    Repaint();
    return true;
}

void EndCellFlash()
{
    if (StepsLeft > 0 && IsWindow(EdWnd)) KillTimer(EdWnd, CELL_FLASH_TIMER);
    StepsLeft = 0;
}

void DrawCellFlash(HDC dc)
{
    if (StepsLeft % 2 == 0) return;
    RECT cell = CellRect(FlashColumn, FlashRow);
    HBRUSH dark = CreateSolidBrush(RGB(0, 0, 0)), bright = CreateSolidBrush(RGB(255, 255, 0));
    // Yellow between two black lines shows on any tile.
    RECT rc = cell;
    InflateRect(&rc, 3, 3);
    FrameRect(dc, &rc, dark);
    for (int k = 0; k < 2; k++) {
        InflateRect(&rc, -1, -1);
        FrameRect(dc, &rc, bright);
    }
    InflateRect(&rc, -1, -1);
    FrameRect(dc, &rc, dark);
    DeleteObject(reinterpret_cast<HGDIOBJ>(dark));
    DeleteObject(reinterpret_cast<HGDIOBJ>(bright));
}
