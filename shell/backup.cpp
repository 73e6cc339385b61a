// The timed backup: every BackupInterval minutes the map in memory is saved into slot 0 of the
// backup file through the ordinary Save command, so it is written like any save (a temporary file
// renamed over the old backup). A normal end deletes the file; one found at start-up is offered.
#include "shell/backup.h"
#include "display/bars.h"
#include "display/view.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "resources/menu.h"
#include "shell/dlgfields.h"
#include "shell/editwnd.h"
#include "shell/filecmds.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/winmain.h"
#include "resources/dialogs/Backup_Dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

UINT BackupTimerPeriod()
{
    const char *test = getenv("VARN_BACKUP_MINUTE_MS");
    int ms = test ? atoi(test) : 0;
    return ms > 0 ? UINT(ms) : 60000;
}

void BackupFilePath(char *buf, int size) { snprintf(buf, size, "%s/%s", BackupDir, BACKUP_FILE); }

/*
 * Saves the map into the backup file with Save's own write (SaveMap), the map's own file, name,
 * slot and flags put back afterwards: the backup does not count as saving the user's map. Not
 * through the Save command, whose ending would drop the selection and paste mode and repaint the
 * status bar with the backup's name. GResult is put back as well, because a tick may arrive
 * inside a dialog that is about to report through it. Returns false when the save failed.
 */
static bool WriteBackup()
{
    char file[sizeof Map_File], name[sizeof Map_Name];
    memcpy(file, Map_File, sizeof file);
    memcpy(name, Map_Name, sizeof name);
    const int16_t num = Map_Num, modified = DocModified, saved = MapSaved, result = GResult;

    // The folder is made again should something have removed it since the start.
    char dir[sizeof BackupDir];
    GetWindowsDirectory(dir, sizeof dir);

    AutoSaving = 1;
    BackupFilePath(Map_File, sizeof Map_File);
    snprintf(Map_Name, sizeof Map_Name, "Backup Map");
    Map_Num = 0;
    // A save that succeeds clears the modified flag; one that fails leaves it set.
    MarkMapToSave();
    SaveMap();
    const bool ok = DocModified == 0;

    memcpy(Map_File, file, sizeof file);
    memcpy(Map_Name, name, sizeof name);
    Map_Num = num;
    RestoreDocFlags(modified, saved);
    GResult = result;
    AutoSaving = 0;
    // The save titled the window after the backup file.
    UpdateMainTitle();
    if (StatusBarOn)
        UpdateStatusBar(0, 0);
    return ok;
}

int16_t BackupTimerTick()
{
    MinutesPassed++;
    if (MapEmpty != 0 || UseBackup != 1 || MinutesPassed < BackupInterval || !IsWindow(EdWnd))
        return 0;
    // A backup that keeps failing is reported once, not at every interval, until one succeeds.
    static bool failureShown = false;
    const bool ok = WriteBackup();
    MinutesPassed = 0;
    if (ok) {
        failureShown = false;
        return 0;
    }
    if (failureShown)
        return 0;
    failureShown = true;
    char path[200], text[400];
    BackupFilePath(path, sizeof path);
    snprintf(text, sizeof text, "The timed backup could not be written to %s: %s.", path, MapFileError());
    MessageBox(MainWnd, text, APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

/* A map left by a run that did not end normally is offered once; the file stays until this run
   ends normally. */
void OfferBackup()
{
    char path[200];
    BackupFilePath(path, sizeof path);
    if (!FileExists(path))
        return;
    if (MessageBox(MainWnd, "A backup file was found.  Would you like to open it?", APP_CAPTION,
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (LoadMapData(path, 0) != 0) {
        MessageBox(MainWnd, "Error loading map!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MarkMapGenerated();
    strcpy(Map_File, "[No File]");
    strcpy(Map_Name, "[No Map]");
    STARTCELL_X = STARTCELL_Y = 0;
    InvalidateRect(EdWnd, nullptr, TRUE);
    if (StatusBarOn)
        UpdateStatusBar(0, 4);   // its map name pane still says "[New Map]"
}

void DeleteBackup()
{
    char path[200];
    BackupFilePath(path, sizeof path);
    if (FileExists(path))
        unlink(path);
}

BOOL BACKUPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        CenterDialog(dlg);
        ShowDlgNumber(dlg, BACKUP_MINUTES_EDIT, BackupInterval > 0 ? BackupInterval : 10);
        CheckDlgBox(dlg, BACKUP_ON_BOX, UseBackup == 1);
        SelectDlgText(dlg, BACKUP_MINUTES_EDIT);
        return FALSE;   // the focus was set here
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            const int16_t minutes = ReadDlgNumber(dlg, BACKUP_MINUTES_EDIT, 3);
            if (minutes < 1) {
                ShowNote("Backup time must not be lower than 1 minute.");
                SelectDlgText(dlg, BACKUP_MINUTES_EDIT);
                return TRUE;
            }
            BackupInterval = minutes;
            UseBackup = DlgBoxChecked(dlg, BACKUP_ON_BOX) ? 1 : 0;
            CloseDlg(dlg, 0);
            return TRUE;
        }
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
