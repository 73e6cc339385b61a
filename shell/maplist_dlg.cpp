// The map list dialog, which picks a level file and one of its 100 slots to open or to save
// into (and can delete a map), and the map name dialog.
#include "shell/maplist_dlg.h"
#include "shell/filecmds.h"
#include "display/view.h"
#include "model/document.h"
#include "levelfile/format.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/winmain.h"
#include "resources/dialogs/MapList_Dlg.h"
#include "resources/dialogs/MapName_Dlg.h"

#include <cstdio>
#include <cstring>

// Lets the user pick a level file and one of its slots, then loads that map or saves the current
// one there. FILE_MODE decides the direction: 2 opens, anything else saves. OpenList settles
// ChosenPath and fills the list; ChooseSlot and DeleteSlot then act on the selected line, whose
// index is taken as the slot number. ChosenPath stays apart from Map_File until a load or save has
// succeeded, so a cancelled list leaves the current file and slot as they were. The name dialog
// can run nested inside a save.
constexpr int NAME_MAX = 21;

static char ChosenPath[PATH_ROOM];   // the level file the open dialog works on
// Cleared each time the list dialog opens and set only when LoadMapData fails, so a failed load
// can be told from a plain cancel.
static bool LoadFailed = false;

bool MapLoadFailed() { return LoadFailed; }

static int Ask(const char *text)
{
    // Callers compare the answer with IDYES, so a message box that cannot be shown, which returns
    // 0, counts as No.
    return MessageBox(MainWnd, text, APP_CAPTION, MB_YESNO | MB_ICONQUESTION);
}

static LRESULT List(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessage(dlg, MAP_LIST, msg, wParam, lParam);
}

// The line of the current map: the first whose text begins with its name, else the first line.
static void SelectCurrentMap(HWND dlg)
{
    LRESULT line = 0;
    if (strcmp(Map_Name, "[New Map]") != 0 && !strstr(Map_Name, "Empty Map")) {
        // Index -1 starts the search at the top. It matches beginnings and ignores case, so the
        // name "Cave" also finds a line "Cavern" if that comes first.
        line = List(dlg, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Map_Name));
        if (line == LB_ERR)
            line = 0;
    }
    List(dlg, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

int16_t GetMapFile(char *path)
{
    // The file dialog takes the buffer's text as the name to show at first, so it has to be an
    // empty string.
    path[0] = '\0';
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = EdWnd;
    ofn.lpstrFilter = "*.LVX, *.CBX, *.QGN\0*.LVX;*.CBX;*.QGN\0All (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = PATH_ROOM;
    ofn.lpstrDefExt = "LVX";
    ofn.Flags = OFN_HIDEREADONLY;
    const BOOL chosen = FILE_MODE == 2 ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
    // A plain cancel leaves the extended error at 0, so only a path longer than the buffer gets a
    // message. Both end as -2.
    if (!chosen && CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        MessageBox(MainWnd, "The path of that file is too long to be used.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return chosen ? 0 : -2;
}

int16_t GetMapList(const char *path, HWND listBox)
{
    char names[MAP_SLOTS][24];
    if (ReadMapList(path, names) != 0) {
        MessageBox(MainWnd, "Incorrect Map Version!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    SendMessage(listBox, LB_RESETCONTENT, 0, 0);
    for (int m = 0; m < MAP_SLOTS; m++)
        SendMessage(listBox, LB_ADDSTRING, 0, LPARAM(names[m]));
    InvalidateRect(listBox, nullptr, TRUE);
    return 0;
}

// A map still called "[New Map]" or "Empty Map N" is named through the map name dialog first.
static void AskMapName()
{
    if (!strstr(Map_Name, "[New Map]") && !strstr(Map_Name, "Empty Map"))
        return;
    RunDialog("MapName_Dlg", MAPNAMEPROC);
}

int16_t SaveMapData(const char *path, int16_t slot)
{
    // A slot out of range is turned away before the user is asked for a name.
    if (slot < 0 || slot >= MAP_SLOTS)
        return -1;
    AskMapName();
    return WriteMapData(path, slot);
}

static BOOL OpenList(HWND dlg)
{
    GResult = 0;
    LoadFailed = false;
    CenterDialog(dlg);
    // OtherMap at 1 keeps the current level file and skips the file dialog, provided a file is
    // known. It is cleared on both ways out, so it holds for one opening only.
    if (OtherMap == 1 && strcmp(Map_File, "[No File]") != 0) {
        snprintf(ChosenPath, sizeof ChosenPath, "%s", Map_File);
    } else if (GetMapFile(ChosenPath) == -2) {
        OtherMap = 0;
        CloseDlg(dlg, 1);
        return TRUE;
    }
    OtherMap = 0;
    // After No the code still goes on, and GetMapList decides whether the dialog stays open.
    if (!FileExists(ChosenPath) && Ask("File does not exist.  Create it?") == IDYES)
        CreateMapFile(ChosenPath);
    if (GetMapList(ChosenPath, GetDlgItem(dlg, MAP_LIST)) != 0) {
        CloseDlg(dlg, 1);
        return TRUE;
    }
    SetFocus(GetDlgItem(dlg, MAP_LIST));
    SelectCurrentMap(dlg);
    // FALSE tells Windows that the focus was set here, which keeps it on the list.
    return FALSE;
}

/* OK on a line: open that slot, or save the current map into it (asking before a map is
   replaced). The file, slot and name become the current ones only when this succeeds. */
static void ChooseSlot(HWND dlg)
{
    LRESULT line = List(dlg, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR)
        return;
    int16_t slot = static_cast<int16_t>(line);
    if (FILE_MODE == 2) {
        if (LoadMapData(ChosenPath, slot) != 0) {
            LoadFailed = true;
            CloseDlg(dlg, -1);
            return;
        }
    } else {
        // Any answer but Yes ends the whole dialog instead of going back to the list.
        if (MapExists(ChosenPath, slot) && Ask("There is already a map at this location. Replace it?") != IDYES) {
            CloseDlg(dlg, 1);
            return;
        }
        if (SaveMapData(ChosenPath, slot) == -1) {
            ReportSaveFailure(ChosenPath);
            CloseDlg(dlg, -1);
            return;
        }
    }
    Map_Num = slot;
    STARTCELL_X = STARTCELL_Y = 0;
    snprintf(Map_File, sizeof Map_File, "%s", ChosenPath);
    // After a load the name comes from the list line. A save keeps Map_Name, which AskMapName may
    // just have changed.
    if (FILE_MODE == 2) {
        char text[64] = "";
        // The length excludes the terminator, so 63 characters still fit the 64-byte buffer; a
        // longer line is not fetched and the name becomes empty.
        if (List(dlg, LB_GETTEXTLEN, line, 0) < static_cast<LRESULT>(sizeof text))
            List(dlg, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text));
        snprintf(Map_Name, sizeof Map_Name, "%.*s", int(sizeof Map_Name - 1), text);
    }
    UpdateLastFile(Map_File, Map_Name, Map_Num);
    EndDialog(dlg, GResult == 0 ? IDOK : IDCANCEL);
}

static void DeleteSlot(HWND dlg)
{
    LRESULT line = List(dlg, LB_GETCURSEL, 0, 0);
    if (line == LB_ERR)
        return;
    if (Ask("Are you sure you want to delete the selected map?") != IDYES)
        return;
    ClearUsedFlag(ChosenPath, static_cast<int16_t>(line));
    if (GetMapList(ChosenPath, GetDlgItem(dlg, MAP_LIST)) != 0) {
        CloseDlg(dlg, 1);
        return;
    }
    List(dlg, LB_SETCURSEL, 0, 0);
}

BOOL SELMAPPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        return OpenList(dlg);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case MAP_LIST:
            // A double click does the same as OK; the list's other notifications are taken without
            // effect.
            if (HIWORD(wParam) == LBN_DBLCLK)
                ChooseSlot(dlg);
            return TRUE;
        case IDOK:
            ChooseSlot(dlg);
            return TRUE;
        case DELETE_BUTTON:
            DeleteSlot(dlg);
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

BOOL MAPNAMEPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dlg);
        SetDlgItemText(dlg, NAME_EDIT, Map_Name);
        SelectDlgText(dlg, NAME_EDIT);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            // Room for 21 characters and the terminator; GetDlgItemText cuts off anything longer.
            char name[NAME_MAX + 1] = "";
            GetDlgItemText(dlg, NAME_EDIT, name, sizeof name);
            if (name[0]) {
                snprintf(Map_Name, sizeof Map_Name, "%s", name);
                CloseDlg(dlg, 0);
            } else {
                MessageBox(MainWnd, "You must enter at least one character.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
                CloseDlg(dlg, -1);
            }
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
