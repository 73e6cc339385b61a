// The file commands and their questions about unsaved changes and maps with errors.
#include "shell/filecmds.h"
#include "shell/dlgfields.h"
#include "analysis/errors.h"
#include "display/view.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/undo.h"
#include "display/rangedraw.h"
#include "shell/commands.h"
#include "shell/editwnd.h"
#include "shell/globals.h"
#include "shell/maplist_dlg.h"
#include "shell/settings.h"
#include "resources/menu.h"

#include <cstdio>
#include <cstring>

static int Ask(const char *text, UINT buttons)
{
    return MessageBox(MainWnd, text, APP_CAPTION, buttons | MB_ICONQUESTION);
}

void ReportSaveFailure(const char *path)
{
    // A timed backup reports its own failures, once rather than at every interval.
    if (AutoSaving)
        return;
    char text[400];
    snprintf(text, sizeof text, "Error during save!\n\nThe map could not be saved into %s: %s.\nIt is still unsaved.",
             path, MapFileError());
    MessageBox(MainWnd, text, APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

/* A save that fails says so, naming the file and the system's reason; the map stays modified.
   Declining to create a missing file is no failure to report: nothing was tried. */
int16_t SaveMap()
{
    GResult = 0;
    if (MapSaved == 0) {
        FILE_MODE = 1;
        if (RunDialog("MapList_Dlg", SELMAPPROC))
            MarkMapSaved();
        return 0;
    }
    if (!FileExists(Map_File)) {
        if (AutoSaving != 1 && MessageBox(MainWnd, "The current map file does not exist.  Create it?", APP_CAPTION,
                                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return -1;
        if (CreateMapFile(Map_File) != 0) {
            if (AutoSaving != 1)
                ReportSaveFailure(Map_File);
            return -1;
        }
    }
    if (SaveMapData(Map_File, Map_Num) != 0) {
        if (AutoSaving != 1)   // the timed backup reports its own failures, once
            ReportSaveFailure(Map_File);
        return -1;
    }
    MarkMapSaved();
    return 0;
}

static void RecordLastMap()
{
    snprintf(LastFile, sizeof LastFile, "%s", Map_File);
    snprintf(LastMap, sizeof LastMap, "%s", Map_Name);
    LastMapNum = Map_Num;
    UpdateLastFile(Map_File, Map_Name, Map_Num);
}

/* A load that failed part-way has left a mixture of two maps in the planes; the map from before
   the load (the undo snapshot taken just before it) comes back, with its modified flag. */
static void RestoreAfterFailedLoad(HWND wnd, int16_t modified)
{
    if (!UndoActive)
        return;
    UndoMap();
    RestoreDocFlags(modified, MapSaved);
    InvalidateRect(wnd, nullptr, TRUE);
}

bool MayGoOnWithErrors(HWND wnd, const char *question)
{
    if (CheckMap != 1 || LocateErrors(nullptr) == 0)
        return true;
    if (Ask(question, MB_YESNO) == IDYES)
        return true;
    PostMessage(wnd, WM_COMMAND, IDM_FIND_ERRORS, 0);
    return false;
}

static bool MaySaveWithErrors(HWND wnd)
{
    return MayGoOnWithErrors(wnd, "The current map contains errors and/or warnings.  Do you want to save anyway?");
}

bool SaveChangesFirst(const char *question)
{
    if (!DocModified)
        return true;
    int answer = Ask(question, MB_YESNOCANCEL);
    if (answer != IDYES && answer != IDNO)
        return false;
    if (answer == IDYES && (SaveMap() == -1 || GResult != 0))
        return false;
    return true;
}

bool NewMap(HWND)
{
    if (DocModified) {
        int answer = Ask("Save changes to the current map?", MB_YESNOCANCEL);
        if (answer != IDYES && answer != IDNO)
            return false;
        if (answer == IDYES) {
            SendMessage(MainWnd, WM_COMMAND, IDM_SAVE, 0);
            if (DocModified == 1)
                return false;
        }
    }
    UpdateUndoBeforeLoad();
    PWallFlag = 0;
    STARTCELL_X = STARTCELL_Y = 0;
    ClearMap();
    strcpy(Map_Name, "[New Map]");
    strcpy(Map_File, "[No File]");
    MarkMapCleared();
    return true;
}

bool OpenMap(HWND wnd)
{
    if (DocModified && Ask("The current map has not been saved.  Save it now?", MB_YESNO) == IDYES) {
        // A save that failed or was cancelled keeps the map: opening another would drop it.
        if (SaveMap() == -1 || GResult != 0)
            return false;
        UpdateMainTitle();   // the file and map are chosen next, under a title that tells the truth
    }
    int16_t modified = DocModified;
    UpdateUndoBeforeLoad();
    IgnoreNextMove = 1;
    FILE_MODE = 2;
    if (!RunDialog("MapList_Dlg", SELMAPPROC)) {
        if (MapLoadFailed())
            RestoreAfterFailedLoad(wnd, modified);
        return false;
    }
    MarkMapLoaded();
    MinutesPassed = 0;
    RecordLastMap();
    return true;
}

bool SaveCommand(HWND wnd)
{
    if (!AutoSaving && !MaySaveWithErrors(wnd))
        return false;
    IgnoreNextMove = 1;
    int16_t result = SaveMap();
    if (!AutoSaving && result == 0 && GResult == 0)
        RecordLastMap();
    return true;
}

bool SaveAsCommand(HWND wnd)
{
    IgnoreNextMove = 1;
    FILE_MODE = 1;
    if (!MaySaveWithErrors(wnd))
        return false;
    if (!RunDialog("MapList_Dlg", SELMAPPROC))
        return true;
    MarkMapSaved();
    RecordLastMap();
    RangeOff();
    return true;
}

bool OpenLastMap(HWND wnd)
{
    if (!SaveChangesFirst("The current map has not been saved.  Save it now?"))
        return false;
    int16_t modified = DocModified;
    UpdateUndoBeforeLoad();
    if (LoadMapData(LastFile, LastMapNum) != 0) {
        MessageBox(MainWnd, "Error loading map!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        RestoreAfterFailedLoad(wnd, modified);
        return true;
    }
    MarkMapLoaded();
    snprintf(Map_File, sizeof Map_File, "%s", LastFile);
    snprintf(Map_Name, sizeof Map_Name, "%.23s", LastMap);
    Map_Num = LastMapNum;
    STARTCELL_X = STARTCELL_Y = 0;
    MinutesPassed = 0;
    return true;
}

void ExitCommand()
{
    if (!SaveChangesFirst("Save map before exiting?"))
        return;
    PostQuitMessage(-1);
}
