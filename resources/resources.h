// The program's embedded resources: how to reach them and how the pictures are stored.
//
// Everything lives in Qt's resource system; the programs need no files beside them.
//
//   :/dialogs/NAME.ui      one Qt Designer template per dialog ("MapList_Dlg" -> :/dialogs/MapList_Dlg.ui)
//   :/help/index.html      the help document's entry page; its other pages sit beside it under :/help/
//   :/pictures/NAME.bmp    every picture, named after its resource:
//       BackTiles_1 BackTiles_2 ForeTiles_1 ForeTiles_2 ForeTiles_3
//                          288 x 192, 4 bits a pixel, the standard 16-colour table; 18 x 12 pictures of
//                          16 x 16, picture k (row k / 18, column k % 18) standing for sheet position k
//       Open_BMP, OpenD_BMP, CutG_BMP, ...
//                          the tool bar pictures, 22 x 22, 4 bits a pixel, standard 16-colour table
//       About_BMP          4 bits a pixel, 16-colour table
//       About256_BMP       8 bits a pixel, 256-colour table (same picture, smoother shading)
//       App_Icon           the application icon, 32 x 32, 4 bits a pixel
//       Pen_Cursor Fill_Cursor Square_Cursor Paste_Cursor Line_Cursor Circle_Cursor
//                          the tool cursors, 32 x 32, 4 bits a pixel
//
// Cursors and the icon are plain bitmap files with two conventions on top:
//   - transparency: every pixel of colour-table index VARN_TRANSPARENT_INDEX (bright magenta,
//     255 0 255) is see-through; no other picture uses that colour in those files;
//   - hot spot: the bitmap file header's two reserved 16-bit words (file bytes 6-7 and 8-9,
//     little-endian) hold the hot spot's x and y in pixels from the top-left corner. The icon's are 0.
//
// The standard 16-colour table, by index:
//   0 black  1 dark red  2 dark green  3 olive  4 dark blue  5 purple  6 teal  7 light grey
//   8 dark grey  9 red  10 green  11 yellow  12 blue  13 magenta  14 cyan  15 white
#ifndef VARN_RESOURCES_H
#define VARN_RESOURCES_H

enum { VARN_TRANSPARENT_INDEX = 13 };

// Registers the embedded resource bundles. Call once before loading any resource: bundles linked
// from a static library are not registered on their own.
void VarnInitResources();

// Reads the hot spot of an embedded cursor ("Pen_Cursor", with or without ".bmp").
// Returns 0 and sets *x, *y; returns -1 and leaves them alone when there is no such picture.
int GetCursorHotSpot(const char *name, int *x, int *y);

#endif
