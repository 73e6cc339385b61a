// Control ids of the dialog template "HeightAdj_Dlg" (its widgets are named id_<number>).
#pragma once

enum { STORY_EDIT = 102, FRACTION_EDIT, STORY_INC_EDIT, FRACTION_INC_EDIT };
enum { HEIGHT_BOX = 106, INC_BOX = 107, RESTORE_BUTTON = 108, GAD_BOX = 109, HEIGHT_HELP = 998 };
