// The timed backup: every BackupInterval minutes the map in memory is saved into slot 0 of the
// backup file through the ordinary Save command, so it is written like any save (a temporary file
// renamed over the old backup). A normal end deletes the file; one found at start-up is offered.
#include "shell/backup.h"
#include "shell/backupfiles.h"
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
#include <ctime>
#include <string>
#include <unistd.h>

UINT BackupTimerPeriod()
{
    const char *test = getenv("VARN_BACKUP_MINUTE_MS");
    int ms = test ? atoi(test) : 0;
    return ms > 0 ? UINT(ms) : 60000;
}

std::string BackupFilePath() { return OwnBackupPath(); }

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

    const std::string backup = BackupFilePath();
    if (backup.empty() || backup.size() >= sizeof Map_File)
        return false;
    NoteOwnBackup(file, name);
    AutoSaving = 1;
    snprintf(Map_File, sizeof Map_File, "%s", backup.c_str());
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
    const std::string path = BackupFilePath();
    const std::string text = path.empty() ? "The timed backup could not be written: " + std::string(BackupDir[0] ? "no backup file of its own could be made in " + std::string(BackupDir) : "the state folder's path is too long") + "."
                                          : "The timed backup could not be written to " + path + ": " + MapFileError() + ".";
    MessageBox(MainWnd, text.c_str(), APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

/* The backups left by runs that did not end normally, and not held by a running editor, are
   offered newest first, each with the map, its file and the time of the backup, until one is
   taken; that one is this run's to remove at its normal end. The others stay. */
void OfferBackup()
{
    for (const LEFTBACKUP &left : LeftBackups()) {
        char when[64] = "";
        strftime(when, sizeof when, "%Y-%m-%d %H:%M", localtime(&left.saved));
        const std::string question = std::string("A backup file was found.  Would you like to open it?\n\nMap: ") +
                                     (left.mapName.empty() ? "(unknown)" : left.mapName) + "\nFile: " +
                                     (left.mapFile.empty() ? "(unknown)" : left.mapFile) + "\nSaved: " + when;
        if (MessageBox(MainWnd, question.c_str(), APP_CAPTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
            continue;
        if (LoadMapData(left.path.c_str(), 0) != 0) {
            MessageBox(MainWnd, "Error loading map!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        AdoptBackup(left);
        MarkMapGenerated();
        strcpy(Map_File, "[No File]");
        strcpy(Map_Name, "[No Map]");
        STARTCELL_X = STARTCELL_Y = 0;
        InvalidateRect(EdWnd, nullptr, TRUE);
        if (StatusBarOn)
            UpdateStatusBar(0, 4);   // its map name pane still says "[New Map]"
        return;
    }
}

void DeleteBackup() { RemoveOwnBackups(); }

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
