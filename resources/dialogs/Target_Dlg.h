// Control ids of the dialog template "Target_Dlg" (its widgets are named id_<number>).
#pragma once

enum { LINK_X = 102, LINK_Y = 103, LINK_BOX = 104 };
