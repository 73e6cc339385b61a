// Control ids of the dialog template "EditCell_Dlg" (Edit Cell and Go To Cell; its widgets are
// named id_<number>).
#pragma once

enum { X_EDIT = 102, Y_EDIT = 103 };
