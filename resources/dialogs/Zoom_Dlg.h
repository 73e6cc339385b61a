// Control ids of the dialog template "Zoom_Dlg" (its widgets are named id_<number>).
#pragma once

enum { ZOOM_SIZE_EDIT = 101 };
