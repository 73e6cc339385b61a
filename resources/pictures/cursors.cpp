// The six tool cursors and the application icon, 32 x 32 with magenta as the see-through colour
// (resources/resources.h tells how the platform reads them). Each cursor is black with a white
// edge so it shows on any tile; its hot spot is the pixel that picks the cell.
#include "pictures.h"

namespace {

using Art = std::vector<const char *>;
const int CLEAR = MAGENTA;

const Art kPen = {
    "..........KK....",
    ".........KWWK...",
    "........KWKWWK..",
    ".......KWKWWK...",
    "......KWKWWK....",
    ".....KWKWWK.....",
    "....KWKWWK......",
    "...KWKWWK.......",
    "..KWKWWK........",
    ".KWWWWK.........",
    ".KWWWK..........",
    "KWWKK...........",
    "KKK.............",
};

const Art kBucket = {
    ".....KK.........",
    "....KWWK........",
    "....KWKWK.......",
    "....KWKKWK......",
    "....KKWWWWK.....",
    "...KKWWWWWWK....",
    "..KWKWWWWWWWK...",
    ".KWWKWWWWWWWWK..",
    ".KWWWKWWWWWWK...",
    ".KWWWWKWWWWK....",
    ".KWWKWWKWWK.....",
    ".KWWKKWWKK......",
    ".KWWK.KK........",
    ".KWK............",
    ".KWK............",
    "..K.............",
};

const Art kArrow = {
    "K...........",
    "KK..........",
    "KWK.........",
    "KWWK........",
    "KWWWK.......",
    "KWWWWK......",
    "KWWWWWK.....",
    "KWWWWWWK....",
    "KWWWWWWWK...",
    "KWWWWWKKKK..",
    "KWWKWWK.....",
    "KWK.KWWK....",
    "KK..KWWK....",
    "K....KWWK...",
    ".....KWWK...",
    "......KK....",
};

// A crosshair centred on (7, 7): black arms with a white edge, open in the middle.
void DrawCrosshair(Picture &c)
{
    for (int pass = 0; pass < 2; pass++)
        for (int k = 0; k <= 15; k++) {
            if (k >= 6 && k <= 8)
                continue;
            int colour = pass == 0 ? WHITE : BLACK;
            if (pass == 0) {
                FillRect(c, k - 1 + (k == 0), 6, 3 - (k == 0), 3, colour);
                FillRect(c, 6, k - 1 + (k == 0), 3, 3 - (k == 0), colour);
            } else {
                Plot(c, k, 7, colour);
                Plot(c, 7, k, colour);
            }
        }
}

NamedPicture Cursor(const char *name, const Picture &pic, int hx, int hy)
{
    NamedPicture np{name, pic};
    np.hotX = hx;
    np.hotY = hy;
    return np;
}

Picture Blank()
{
    return MakePicture(32, 32, CLEAR);
}

Picture ShapeCursor(int shape)
{
    Picture c = Blank();
    DrawCrosshair(c);
    // The tool's shape, small, below and right of the crosshair.
    if (shape == 0) {
        FrameRect(c, 11, 11, 10, 8, WHITE);
        FrameRect(c, 12, 12, 8, 6, BLACK);
        FrameRect(c, 13, 13, 6, 4, WHITE);
    } else if (shape == 1) {
        DrawRing(c, 16, 16, 5, WHITE);
        DrawRing(c, 16, 16, 4, BLACK);
        DrawRing(c, 16, 16, 3, WHITE);
    } else {
        DrawLine(c, 11, 20, 20, 11, WHITE);
        DrawLine(c, 12, 20, 20, 12, WHITE);
        DrawLine(c, 11, 19, 19, 11, BLACK);
        FillRect(c, 10, 19, 3, 3, BLACK);
        FillRect(c, 18, 10, 3, 3, BLACK);
    }
    return c;
}

Picture IconPicture()
{
    // Four tiles of a mosaic and a pencil that lays them.
    Picture p = MakePicture(32, 32, BLACK);
    // Brick wall.
    FillRect(p, 1, 1, 14, 14, RED);
    for (int y = 1; y < 15; y += 4)
        FillRect(p, 1, y + 3, 14, 1, LIGHTGREY);
    for (int y = 1, r = 0; y < 15; y += 4, r++)
        for (int x = 1 + (r & 1) * 3; x < 15; x += 6)
            FillRect(p, x + 2, y, 1, 3, LIGHTGREY);
    // Floor.
    for (int y = 0; y < 14; y++)
        for (int x = 0; x < 14; x++)
            Plot(p, 17 + x, 1 + y, (((x / 4) + (y / 4)) & 1) ? TEAL : NAVY);
    // Grass-green tile with a yellow key.
    FillRect(p, 1, 17, 14, 14, DARKGREEN);
    DrawRing(p, 5, 21, 2.5, YELLOW);
    FillRect(p, 7, 21, 6, 2, YELLOW);
    FillRect(p, 10, 23, 1, 2, YELLOW);
    FillRect(p, 12, 23, 1, 3, YELLOW);
    // Grey stone.
    FillRect(p, 17, 17, 14, 14, LIGHTGREY);
    FillRect(p, 17, 23, 14, 1, DARKGREY);
    FillRect(p, 23, 17, 1, 6, DARKGREY);
    FillRect(p, 27, 24, 1, 7, DARKGREY);
    // The pencil across the middle.
    for (int k = 0; k < 18; k++) {
        FillRect(p, 10 + k, 21 - k, 3, 3, k < 3 ? OLIVE : k > 15 ? RED : YELLOW);
    }
    DrawLine(p, 10, 24, 28, 6, BLACK);
    FillRect(p, 8, 23, 3, 3, WHITE);
    Plot(p, 8, 25, BLACK);
    FrameRect(p, 0, 0, 32, 32, BLACK);
    return p;
}

} // namespace

std::vector<NamedPicture> DrawCursorsAndIcon()
{
    std::vector<NamedPicture> out;
    Picture pen = Blank();
    DrawArt(pen, 0, 0, kPen);
    out.push_back(Cursor("Pen_Cursor", pen, 0, 12));

    Picture fill = Blank();
    DrawArt(fill, 0, 0, kBucket);
    out.push_back(Cursor("Fill_Cursor", fill, 2, 15));

    out.push_back(Cursor("Square_Cursor", ShapeCursor(0), 7, 7));
    out.push_back(Cursor("Circle_Cursor", ShapeCursor(1), 7, 7));
    out.push_back(Cursor("Line_Cursor", ShapeCursor(2), 7, 7));

    Picture paste = Blank();
    DrawArt(paste, 0, 0, kArrow);
    // A small clipboard beside the arrow.
    FillRect(paste, 11, 10, 11, 13, BLACK);
    FillRect(paste, 12, 11, 9, 11, OLIVE);
    FillRect(paste, 14, 13, 7, 8, WHITE);
    FillRect(paste, 14, 9, 5, 3, BLACK);
    FillRect(paste, 15, 10, 3, 1, LIGHTGREY);
    out.push_back(Cursor("Paste_Cursor", paste, 0, 0));

    out.push_back({"App_Icon", IconPicture()});
    return out;
}
