// The map window's picture at the current zoom, kept in pieces of 16 x 16 cells: each piece is
// black with its grid lines and cells drawn in, as a full paint would leave that part of the
// window. A paint copies from the pieces; a cell whose values differ from those it was composed
// with is drawn again first. The pieces are made when first shown, so a zoom that would need
// hundreds of megabytes for the whole map keeps only what is seen and a little more.
#include "display/mapview.h"
#include "display/cells.h"
#include "display/dimplanes.h"
#include "display/problemmarks.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/planes.h"
#include <algorithm>

namespace {

constexpr int PIECE_CELLS = 16, PIECES = MAP_SIDE / PIECE_CELLS;
// Pieces beyond this many bytes are freed after a paint, the longest unseen first.
constexpr long long PIECE_BUDGET = 96LL << 20;

struct Piece {
    HBITMAP bitmap = nullptr;
    bool composed = false;
    unsigned used = 0;   // the paint that last showed it
};
Piece Pieces[PIECES][PIECES];
// One context serves every piece: the piece's bitmap is selected into it while it is drawn or read.
HDC PieceDC = nullptr;
HGDIOBJ PieceDCFirst = nullptr;
unsigned PaintCount = 0;

// Everything the pictures depend on besides the cells' values; a change composes them anew.
struct ViewKey {
    int16_t cellX, cellY, gridX, gridY, grid, bg, floors, fg, inf, height, dimmed;
    bool operator==(const ViewKey &) const = default;
};
ViewKey Composed{};
bool HaveComposed = false;

// The values each cell was composed with.
uint16_t DrawnB[16384], DrawnF[16384], DrawnI[16384];
bool DrawnMark[16384];   // with the Problems panel's mark
int LastShown = -1;

ViewKey CurrentKey()
{
    return {CELLSIZE_X, CELLSIZE_Y, GRIDSIZE_X, GRIDSIZE_Y, static_cast<int16_t>(GridState == 1), BGTiles_On,
            FloorsOn, FGTiles_On, InfTiles_On, TrueHeight,
            static_cast<int16_t>(HighlightPlane == 1 ? CurrentLookPlane() : -1)};
}

int PieceWidth() { return PIECE_CELLS * GRIDSIZE_X; }
int PieceHeight() { return PIECE_CELLS * GRIDSIZE_Y; }

void FreePiece(Piece &p)
{
    if (p.bitmap) {
        if (PieceDC)
            SelectObject(PieceDC, PieceDCFirst);
        DeleteObject((HGDIOBJ)p.bitmap);
    }
    p = Piece{};
}

void MatchView()
{
    const ViewKey key = CurrentKey();
    if (HaveComposed && key == Composed)
        return;
    const bool sameSize = HaveComposed && key.gridX == Composed.gridX && key.gridY == Composed.gridY;
    for (auto &row : Pieces)
        for (Piece &p : row) {
            if (sameSize)
                p.composed = false;
            else
                FreePiece(p);
        }
    Composed = key;
    HaveComposed = true;
    LastShown = -1;
}

// The piece's bitmap selected into the pieces' context, made first if need be.
HDC PieceContext(Piece &p, HDC compatible)
{
    if (!PieceDC) {
        PieceDC = CreateCompatibleDC(compatible);
        PieceDCFirst = nullptr;
        if (!PieceDC)
            return nullptr;
    }
    if (!p.bitmap) {
        p.bitmap = CreateCompatibleBitmap(compatible, PieceWidth(), PieceHeight());
        p.composed = false;
        if (!p.bitmap)
            return nullptr;
    }
    HGDIOBJ old = SelectObject(PieceDC, (HGDIOBJ)p.bitmap);
    if (!PieceDCFirst)
        PieceDCFirst = old;
    return PieceDC;
}

bool Changed(int cell)
{
    return DrawnB[cell] != hBGPlane[cell] || DrawnF[cell] != hFGPlane[cell] || DrawnI[cell] != hInfoPlane[cell] ||
           DrawnMark[cell] != ProblemCellMarked[cell];
}

void DrawInto(HDC pdc, int cell, int x, int y)
{
    DrawnB[cell] = hBGPlane[cell];
    DrawnF[cell] = hFGPlane[cell];
    DrawnI[cell] = hInfoPlane[cell];
    DrawnMark[cell] = ProblemCellMarked[cell];
    DrawCellAt(pdc, x, y, DrawnB[cell], DrawnF[cell], DrawnI[cell], 0);
    DrawProblemMark(pdc, cell, x, y, CELLSIZE_X, CELLSIZE_Y);
}

// One cell again: its picture square blacked out and drawn; the grid lines stay.
void ComposeCell(HDC pdc, int cell)
{
    const int x = CellColumn(cell) % PIECE_CELLS * GRIDSIZE_X, y = CellRow(cell) % PIECE_CELLS * GRIDSIZE_Y;
    PatBlt(pdc, x, y, CELLSIZE_X, CELLSIZE_Y, BLACKNESS);
    DrawInto(pdc, cell, x, y);
}

// A whole piece: black, the grid lines on the far edge of every cell's pitch, then the cells.
void ComposePiece(HDC pdc, Piece &p, int pc, int pr)
{
    const int w = PieceWidth(), h = PieceHeight();
    PatBlt(pdc, 0, 0, w, h, BLACKNESS);
    if (GridState == 1) {
        HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
        HGDIOBJ old = SelectObject(pdc, (HGDIOBJ)grey);
        for (int i = 1; i <= PIECE_CELLS; i++) {
            PatBlt(pdc, i * GRIDSIZE_X - 1, 0, 1, h, PATCOPY);
            PatBlt(pdc, 0, i * GRIDSIZE_Y - 1, w, 1, PATCOPY);
        }
        SelectObject(pdc, old);
        DeleteObject((HGDIOBJ)grey);
    }
    for (int r = 0; r < PIECE_CELLS; r++)
        for (int c = 0; c < PIECE_CELLS; c++)
            DrawInto(pdc, CellIndex(pc * PIECE_CELLS + c, pr * PIECE_CELLS + r), c * GRIDSIZE_X, r * GRIDSIZE_Y);
    p.composed = true;
}

void TrimPieces()
{
    const long long pieceBytes = 4LL * PieceWidth() * PieceHeight();
    for (;;) {
        long long total = 0;
        Piece *oldest = nullptr;
        for (auto &row : Pieces)
            for (Piece &p : row) {
                if (!p.bitmap)
                    continue;
                total += pieceBytes;
                if (p.used != PaintCount && (!oldest || p.used < oldest->used))
                    oldest = &p;
            }
        if (total <= PIECE_BUDGET || !oldest)
            return;
        FreePiece(*oldest);
    }
}

} // namespace

void ShowMap(HDC dc, const RECT *rect)
{
    if (!PlanesReady() || !rect)
        return;
    if (STARTCELL_X < 0) STARTCELL_X = 0;
    if (STARTCELL_Y < 0) STARTCELL_Y = 0;
    MatchView();
    ++PaintCount;
    LastShown = -1;   // as after any paint, the next ShowCell shows its cell whatever it was
    const int gx = GRIDSIZE_X, gy = GRIDSIZE_Y;
    // The map's pixels from the window's corner on; the window shows map pixel (x + ox, y + oy).
    const int ox = STARTCELL_X * gx, oy = STARTCELL_Y * gy;
    const int mapRight = MAP_SIDE * gx - ox, mapBottom = MAP_SIDE * gy - oy;
    const HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
    if (rect->right > mapRight) {
        RECT beyond{static_cast<int16_t>(std::max<int>(rect->left, mapRight)), rect->top, rect->right, rect->bottom};
        FillRect(dc, &beyond, black);
    }
    if (rect->bottom > mapBottom) {
        RECT beyond{rect->left, static_cast<int16_t>(std::max<int>(rect->top, mapBottom)),
                    static_cast<int16_t>(std::min<int>(rect->right, mapRight)), rect->bottom};
        FillRect(dc, &beyond, black);
    }
    const int x0 = std::max<int>(rect->left, 0) + ox, x1 = std::min<int>(rect->right, mapRight) + ox;
    const int y0 = std::max<int>(rect->top, 0) + oy, y1 = std::min<int>(rect->bottom, mapBottom) + oy;
    if (x0 >= x1 || y0 >= y1)
        return;
    const int pw = PieceWidth(), ph = PieceHeight();
    for (int pr = y0 / ph; pr <= (y1 - 1) / ph; pr++)
        for (int pc = x0 / pw; pc <= (x1 - 1) / pw; pc++) {
            Piece &p = Pieces[pr][pc];
            HDC pdc = PieceContext(p, dc);
            if (!pdc)
                continue;
            p.used = PaintCount;
            const int px = pc * pw, py = pr * ph;
            const int cx0 = std::max(x0, px), cx1 = std::min(x1, px + pw);
            const int cy0 = std::max(y0, py), cy1 = std::min(y1, py + ph);
            if (!p.composed) {
                ComposePiece(pdc, p, pc, pr);
            } else {
                for (int row = cy0 / gy; row <= (cy1 - 1) / gy; row++)
                    for (int col = cx0 / gx; col <= (cx1 - 1) / gx; col++)
                        if (Changed(CellIndex(col, row)))
                            ComposeCell(pdc, CellIndex(col, row));
            }
            BitBlt(dc, cx0 - ox, cy0 - oy, cx1 - cx0, cy1 - cy0, pdc, cx0 - px, cy0 - py, SRCCOPY);
        }
    TrimPieces();
}

void ShowCell(HDC dc, int16_t cell)
{
    if (!PlanesReady() || cell < 0 || cell >= 16384)
        return;
    MatchView();
    const int col = CellColumn(cell), row = CellRow(cell);
    Piece &p = Pieces[row / PIECE_CELLS][col / PIECE_CELLS];
    if (cell == LastShown && p.composed && !Changed(cell))
        return;
    HDC pdc = PieceContext(p, dc);
    if (!pdc)
        return;
    if (!p.composed)
        ComposePiece(pdc, p, col / PIECE_CELLS, row / PIECE_CELLS);
    else if (Changed(cell))
        ComposeCell(pdc, cell);
    LastShown = cell;
    BitBlt(dc, (col - STARTCELL_X) * GRIDSIZE_X, (row - STARTCELL_Y) * GRIDSIZE_Y, CELLSIZE_X, CELLSIZE_Y, pdc,
           col % PIECE_CELLS * GRIDSIZE_X, row % PIECE_CELLS * GRIDSIZE_Y, SRCCOPY);
}

void FreeMapView()
{
    for (auto &row : Pieces)
        for (Piece &p : row)
            FreePiece(p);
    if (PieceDC) {
        DeleteDC(PieceDC);
        PieceDC = nullptr;
    }
    PieceDCFirst = nullptr;
    HaveComposed = false;
    LastShown = -1;
}
