// Control ids of the dialog template "MapSettings_Dlg" (its widgets are named id_<number>).
#pragma once

enum { WALLS_BOX = 101, FOG_BOX = 102, LIGHTNING_BOX = 109, SAFE_BOX = 111 };
enum { FLOOR_EDIT = 103, CEILING_EDIT, BRIGHTNESS_EDIT, FADE_EDIT, LEVEL_HEIGHT_EDIT, SKY_HEIGHT_EDIT, SONG_NUMBER_EDIT = 110 };
enum { FIRST_SET_BUTTON = 112, LAST_SET_BUTTON = 116 };
enum { SETTINGS_HELP = 998 };
