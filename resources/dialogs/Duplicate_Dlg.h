// Control ids of the dialog template "Duplicate_Dlg" (its widgets are named id_<number>).
#pragma once

enum { DUP_EDIT = 101, DUP_HELP = 998 };
