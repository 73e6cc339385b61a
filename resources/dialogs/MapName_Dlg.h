// Control ids of the dialog template "MapName_Dlg" (its widgets are named id_<number>).
#pragma once

enum { NAME_EDIT = 101 };
