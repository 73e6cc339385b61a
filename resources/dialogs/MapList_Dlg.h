// Control ids of the dialog template "MapList_Dlg" (its widgets are named id_<number>).
#pragma once

enum { MAP_LIST = 101, DELETE_BUTTON = 102 };
