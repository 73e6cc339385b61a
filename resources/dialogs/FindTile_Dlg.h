// Control ids of the dialog template "FindTile_Dlg" (its widgets are named id_<number>).
#pragma once

enum { BG_BUTTON = 101, FG_BUTTON, INFO_BUTTON, VALUE_EDIT = 105, REPLACEMENT_EDIT, REPLACE_BUTTON, REPLACE_ALL };
