// Control ids of the dialog template "ErrorList_Dlg" (its widgets are named id_<number>).
#pragma once

enum { ERROR_LIST_BOX = 101, COUNT_TEXT = 20, GOTO_BUTTON = 10, CLOSE_BUTTON = 11, ERRORS_HELP = 998 };
