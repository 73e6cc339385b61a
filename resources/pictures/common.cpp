// Pieces every tile sheet shares: the quiet picture, placing a tile on its sheet, noise, arrows.
#include "pictures.h"

#include <cmath>

void DrawQuietTile(Picture &tile)
{
    // Black with a sparse grid of dark dots: clearly "nothing here", and unlike any real tile.
    FillRect(tile, 0, 0, 16, 16, BLACK);
    for (int y = 2; y < 16; y += 4)
        for (int x = 2; x < 16; x += 4)
            Plot(tile, x, y, DARKGREY);
}

void PlaceTile(Picture &sheet, int k, const Picture &tile)
{
    Blit(sheet, tile, 16 * (k % 18), 16 * (k / 18));
}

int Noise(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 0xFF);
}

/*
 * A bold arrow across the tile's middle, pointing in one of eight directions (0 east, 1 north-east,
 * 2 north, ... 7 south-east). The straight arrows are drawn once and turned; the diagonal ones have
 * their own drawing because turning pixel art by 45 degrees does not work.
 */
void DrawArrow(Picture &tile, int direction, int c, int outline)
{
    static const std::vector<const char *> straight = {
        "................",
        "................",
        "................",
        ".........2......",
        ".........22.....",
        ".........212....",
        "..22222222112...",
        "..211111111112..",
        "..211111111112..",
        "..22222222112...",
        ".........212....",
        ".........22.....",
        ".........2......",
        "................",
        "................",
        "................",
    };
    static const std::vector<const char *> diagonal = {
        "................",
        "................",
        "......22222222..",
        ".......2111112..",
        "........211112..",
        ".........21112..",
        "........211112..",
        ".......2112212..",
        "......2112..22..",
        ".....2112.......",
        "....2112........",
        "...2112.........",
        "..2112..........",
        "..212...........",
        "..22............",
        "................",
    };
    // Turning clockwise by a quarter: east -> south; so north is three quarters.
    int d = direction & 7;
    if (d % 2 == 0) {
        static const int quarters[4] = {0, 3, 2, 1};
        DrawArtRows(tile, 0, 0, TurnArt(straight, quarters[d / 2]), c, outline);
    } else {
        static const int quarters[4] = {0, 3, 2, 1};   // NE, NW, SW, SE
        DrawArtRows(tile, 0, 0, TurnArt(diagonal, quarters[d / 2]), c, outline);
    }
}

void DrawFacingMark(Picture &tile, int facing, int c)
{
    static const std::vector<const char *> wedge = {
        "1...",
        "11..",
        "111.",
        "1111",
        "111.",
        "11..",
        "1...",
    };
    switch (facing & 3) {
    case 0: DrawArtRows(tile, 12, 5, TurnArt(wedge, 0), c); break;
    case 1: DrawArtRows(tile, 5, 0, TurnArt(wedge, 3), c); break;
    case 2: DrawArtRows(tile, 0, 5, TurnArt(wedge, 2), c); break;
    case 3: DrawArtRows(tile, 5, 12, TurnArt(wedge, 1), c); break;
    }
}
