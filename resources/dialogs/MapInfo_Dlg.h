// Control ids of the dialog template "MapInfo_Dlg" (its widgets are named id_<number>).
#pragma once

// The read-only count fields, one a MapInfoFields entry, in its order from this id on.
enum { MAPINFO_FIRST_COUNT = 101 };
