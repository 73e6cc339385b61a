// Control ids of the dialog template "History_Dlg" (its widgets are named id_<number>).
#pragma once

enum { CHANGE_LIST = 101 };
