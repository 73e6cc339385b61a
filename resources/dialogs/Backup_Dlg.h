// Control ids of the dialog template "Backup_Dlg" (its widgets are named id_<number>).
#pragma once

enum { BACKUP_MINUTES_EDIT = 101, BACKUP_ON_BOX = 102 };
