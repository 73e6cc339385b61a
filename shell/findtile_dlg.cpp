// Find/Replace. A search starts at the top-left visible cell when the dialog opens and never
// wraps back to cell 0; replacing goes through SetCellContents, so the armed edits apply to every
// replaced cell as to any other edit.
#include "shell/findtile_dlg.h"
#include "display/cellflash.h"
#include "display/grid.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "model/undo.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/winmain.h"
#include "resources/dialogs/FindTile_Dlg.h"

constexpr int FIND_TEXT_MAX = 3;

// Remembered for the whole run.
static int16_t SearchPlane = PLANE_BG1;
static int16_t SearchValue = 0, Replacement = 0;
static int16_t LastFound = -1;
// Only while the dialog is open.
static int16_t SearchFrom = 0;
static bool ReplacingAll = false;

static int ButtonOfPlane(int16_t plane)
{
    return plane == PLANE_FG1 ? FG_BUTTON : plane == PLANE_INFO ? INFO_BUTTON : BG_BUTTON;
}

// The top-left visible cell; a view scrolled beyond an edge starts the search at the nearest cell.
static int16_t FirstVisibleCell()
{
    int column = STARTCELL_X < 0 ? 0 : STARTCELL_X > TTLCELLS_X - 1 ? TTLCELLS_X - 1 : STARTCELL_X;
    int row = STARTCELL_Y < 0 ? 0 : STARTCELL_Y > TTLCELLS_Y - 1 ? TTLCELLS_Y - 1 : STARTCELL_Y;
    return static_cast<int16_t>(CellIndex(column, row));
}

static void OpenFind(HWND dlg)
{
    CenterDialog(dlg);
    CheckRadioButton(dlg, BG_BUTTON, INFO_BUTTON, ButtonOfPlane(SearchPlane));
    EnableDlgItem(dlg, REPLACE_BUTTON, false);
    ShowDlgNumber(dlg, VALUE_EDIT, SearchValue);
    ShowDlgNumber(dlg, REPLACEMENT_EDIT, Replacement);
    SelectDlgText(dlg, VALUE_EDIT);
    SearchFrom = FirstVisibleCell();
    ReplacingAll = false;
}

// Finds the next cell from the search position and centres the view on it; false at the end.
static bool FindNext(HWND dlg)
{
    GResult = 0;
    SearchValue = ReadDlgNumber(dlg, VALUE_EDIT, FIND_TEXT_MAX);
    int16_t found = FindTile(SearchPlane, SearchFrom, static_cast<uint16_t>(SearchValue));
    if (found < 0) {
        ShowNote("Search Complete.");
        EnableDlgItem(dlg, REPLACE_BUTTON, false);
        EnableDlgItem(dlg, REPLACE_ALL, false);
        return false;
    }
    LastFound = found;
    EnableDlgItem(dlg, REPLACE_BUTTON, true);
    SearchFrom = static_cast<int16_t>(found + 1);
    CenterOnCell(found, 1);
    if (!ReplacingAll) {
        FlashCell(CellColumn(found), CellRow(found));
        UpdateWindow(EdWnd);
    }
    return true;
}

/* Each Replace and each Replace All is one undo step, so Undo takes back the replacing and not
   also the edit made before it. */
static void ReplaceOne(HWND dlg)
{
    Replacement = ReadDlgNumber(dlg, REPLACEMENT_EDIT, FIND_TEXT_MAX);
    if (LastFound < 0)
        return;
    UpdateUndo();
    SetCellContents(LastFound, SearchPlane, static_cast<uint16_t>(Replacement));
    PostMessage(dlg, WM_COMMAND, IDOK, 0);
}

static void ReplaceAll(HWND dlg)
{
    Replacement = ReadDlgNumber(dlg, REPLACEMENT_EDIT, FIND_TEXT_MAX);
    UpdateUndo();
    ReplacingAll = true;
    while (FindNext(dlg))
        SetCellContents(LastFound, SearchPlane, static_cast<uint16_t>(Replacement));
    ReplacingAll = false;
}

BOOL FINDPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        OpenFind(dlg);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case BG_BUTTON:
        case FG_BUTTON:
        case INFO_BUTTON: {
            int id = LOWORD(wParam);
            SearchPlane = id == BG_BUTTON ? PLANE_BG1 : id == FG_BUTTON ? PLANE_FG1 : PLANE_INFO;
            // The cell found holds the value in the plane searched before, not in this one.
            EnableDlgItem(dlg, REPLACE_BUTTON, false);
            SelectDlgText(dlg, VALUE_EDIT);
            return TRUE;
        }
        case IDOK:
            FindNext(dlg);
            return TRUE;
        case REPLACE_BUTTON:
            ReplaceOne(dlg);
            return TRUE;
        case REPLACE_ALL:
            ReplaceAll(dlg);
            return TRUE;
        case IDCANCEL:
            LastFound = -1;
            CloseDlg(dlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
