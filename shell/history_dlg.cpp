// Redo and the History dialog, and the recording of changes: after each mouse gesture (at the
// release of its last button), command, key or double click, whatever changed the map becomes
// one history entry named after the tool or the command's menu item.
#include "shell/history_dlg.h"
#include "model/editstate.h"
#include "model/history.h"
#include "model/undo.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/keyboard.h"
#include "shell/winmain.h"
#include "shell/tools/tool.h"
#include "resources/dialogs/History_Dlg.h"

#include <cstdio>
#include <cstring>
#include <ctime>


// The name of the gesture in progress, from its first press to the release of its last button.
static char GestureName[40] = "";

// A menu item's text without its mnemonic and the dots of a dialog: "Find/&Replace..." is
// "Find/Replace".
static void CommandName(UINT id, char *out, size_t size)
{
    char text[64] = "";
    if (GetMenuString(GetMenu(MainWnd), id, text, sizeof text, MF_BYCOMMAND) <= 0)
        snprintf(text, sizeof text, "Command %u", id);
    size_t n = 0;
    for (const char *p = text; *p && n + 1 < size; p++)
        if (*p != '&')
            out[n++] = *p;
    while (n > 0 && out[n - 1] == '.')
        n--;
    out[n] = 0;
}

static bool ButtonHeld()
{
    return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0 ||
           KeyboardButtonHeld();
}

void NameGesture(const char *name) { snprintf(GestureName, sizeof GestureName, "%s", name); }

const char *ChangeNameBefore(UINT msg, WPARAM wParam)
{
    static char name[40];
    switch (msg) {
    case WM_COMMAND:
        CommandName(LOWORD(wParam), name, sizeof name);
        return name;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // The first button of a gesture names it; the tool may change during it (a paste).
        if (!GestureName[0] || !(wParam & (msg == WM_LBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON)))
            snprintf(GestureName, sizeof GestureName, "%s",
                     msg == WM_RBUTTONDOWN ? CurrentTool()->rightName : CurrentTool()->name);
        return GestureName;
    case WM_LBUTTONDBLCLK:
        snprintf(GestureName, sizeof GestureName, "Cell Attributes");
        return GestureName;
    }
    return GestureName[0] ? GestureName : "Edit";
}

/* Commands that start or load another map begin a new history instead of adding to it; the undo
   and redo of the commands themselves keep what Redo can put back. */
void NoteEditMessage(UINT msg, WPARAM wParam, const char *name)
{
    switch (msg) {
    case WM_CREATE:
        ResetHistory();
        UpdateRedoItem();
        return;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_NEW:
        case IDM_OPEN:
        case IDM_LAST_MAP:
        case IDM_RANDOM:
            if (NoteChange("", 0))
                ResetHistory();
            break;
        case IDM_UNDO:
        case IDM_REDO: NoteChange(name, 1); break;
        default: NoteChange(name, 0); break;
        }
        UpdateRedoItem();
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
        if (ButtonHeld())
            return;
        NoteChange(name, 0);
        GestureName[0] = 0;
        UpdateRedoItem();
        return;
    }
}

// After going back in the history, the changes gone back from lie ahead.
static bool HistoryAhead()
{
    return HistoryPosition() < HistoryCount();
}

void UpdateRedoItem()
{
    EnableMenuItem(GetMenu(MainWnd), IDM_REDO, MF_BYCOMMAND | (HistoryAhead() || RedoReady() ? MF_ENABLED : MF_GRAYED));
}

/* Redo goes forward one change of the history when History went back, as History itself would;
   otherwise it puts back the map from before the last Undo. Undo after Redo takes the map back
   again. */
void RedoCommand()
{
    if (HistoryAhead()) {
        UpdateUndo();
        GoToHistory(static_cast<int16_t>(HistoryPosition() + 1));
        return;
    }
    if (RedoReady())
        RedoMap();
}

void HistoryCommand()
{
    GResult = 0;
    RunDialog("History_Dlg", HISTORYPROC);
}

// ---- the dialog -----------------------------------------------------------------------------

static LRESULT List(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendDlgItemMessage(dlg, CHANGE_LIST, msg, wParam, lParam);
}

/* Line 0 is the map before the first recorded change, line i the map after entry i - 1. The
   current state is marked with ">", states after it (gone back from) with "(undone)". */
static void FillList(HWND dlg)
{
    List(dlg, LB_RESETCONTENT, 0, 0);
    int16_t count = HistoryCount(), at = HistoryPosition();
    char line[96];
    snprintf(line, sizeof line, "%s  Before the first change", at == 0 ? ">" : " ");
    List(dlg, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    for (int16_t i = 0; i < count; i++) {
        HistoryInfo info{};
        GetHistoryInfo(i, &info);
        time_t when = static_cast<time_t>(info.when);
        struct tm local {};
        localtime_r(&when, &local);
        snprintf(line, sizeof line, "%s  %02d:%02d:%02d  %s, %d cell%s%s", i + 1 == at ? ">" : " ", local.tm_hour,
                 local.tm_min, local.tm_sec, info.what, info.cells, info.cells == 1 ? "" : "s",
                 i + 1 > at ? " (undone)" : "");
        List(dlg, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    List(dlg, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

// Goes to the chosen state; the state left becomes the Undo snapshot, as before every change.
static void GoToChosen(HWND dlg)
{
    LRESULT line = List(dlg, LB_GETCURSEL, 0, 0);
    if (line != LB_ERR && line != HistoryPosition()) {
        UpdateUndo();
        GoToHistory(static_cast<int16_t>(line));
    }
    CloseDlg(dlg, 0);
}

BOOL HISTORYPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dlg);
        FillList(dlg);
        SetFocus(GetDlgItem(dlg, CHANGE_LIST));
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case CHANGE_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK)
                GoToChosen(dlg);
            return TRUE;
        case IDOK:
            GoToChosen(dlg);
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
