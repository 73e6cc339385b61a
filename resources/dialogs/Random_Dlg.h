// Control ids of the dialog template "Random_Dlg" (its widgets are named id_<number>).
#pragma once

enum { ID_GAME = 101, ID_COMBAT = 102 };
enum { ID_MAZEY_LOW = 104, ID_MAZEY_MED = 105, ID_MAZEY_HIGH = 106 };
enum { ID_STUFF_LOW = 108, ID_STUFF_MED = 109, ID_STUFF_HIGH = 110 };
enum { ID_ACTORS_FEW = 112, ID_ACTORS_NORMAL = 113, ID_ACTORS_MANY = 114 };
enum { ID_HELP = 998 };
