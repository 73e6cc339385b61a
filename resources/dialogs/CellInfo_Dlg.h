// Control ids of the dialog template "CellInfo_Dlg" (its widgets are named id_<number>).
#pragma once

enum { BG_EDIT = 101, FG_EDIT = 102 };
// The information value's numbers: song, exit, height (story, fraction), location (column,
// row), tile.
enum { SONG_EDIT = 104, EXIT_EDIT, STORY_EDIT_CELL, FRACTION_EDIT_CELL, LOCATION_X_EDIT, LOCATION_Y_EDIT, TILE_EDIT };
enum { TILE_BUTTON = 111, SONG_BUTTON, EXIT_BUTTON, HEIGHT_BUTTON, LOCATION_BUTTON };
enum { CELL_HELP = 200 };
