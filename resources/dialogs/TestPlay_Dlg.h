// Control ids of the dialog template "TestPlay_Dlg" (its widgets are named id_<number>).
#pragma once

enum { ID_PROGRAM = 101, ID_BROWSE = 102, ID_ARGUMENTS = 103 };
