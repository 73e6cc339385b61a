// The families of pictures the generator draws, one drawing file each.
#pragma once
#include "canvas.h"

#include <string>
#include <vector>

// A finished picture with everything its file needs.
struct NamedPicture {
    std::string name;          // resource name, also the file name without ".bmp"
    Picture picture;
    int bitsPerPixel = 4;
    std::vector<Rgb> table = StandardTable();
    int hotX = 0, hotY = 0;    // cursors only
};

// Tile sheets: 18 x 12 tiles of 16 x 16. BackTiles_1/2 and ForeTiles_1/2/3.
Picture DrawBackSheet(int sheet);   // 1 or 2
Picture DrawForeSheet(int sheet);   // 1, 2 or 3
// The one quiet picture shared by every position that means nothing.
void DrawQuietTile(Picture &tile);
// Picture k of a sheet cut into its own 16 x 16 picture; blits a tile back.
void PlaceTile(Picture &sheet, int k, const Picture &tile);

// Shared tile helpers.
int Noise(int x, int y, int seed);                          // 0..255, the same for the same arguments
void DrawArrow(Picture &tile, int direction, int c, int outline); // direction 0 east, counter-clockwise by 45 degrees
void DrawFacingMark(Picture &tile, int facing, int c);     // small wedge on the edge: 0 E, 1 N, 2 W, 3 S

std::vector<NamedPicture> DrawToolBarPictures();
std::vector<NamedPicture> DrawCursorsAndIcon();
std::vector<NamedPicture> DrawAboutPictures();
