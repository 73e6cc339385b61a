// Cell Attributes shows a cell's background and foreground values and its information value by
// meaning, and stores what is typed straight into the planes; Edit Cell asks for the cell first;
// Go To Cell centres the view on a cell.
#include "shell/cellinfo_dlg.h"
#include "display/cellflash.h"
#include "display/grid.h"
#include "model/cellattr.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/undo.h"
#include "shell/commands.h"
#include "shell/dlgfields.h"
#include "shell/globals.h"
#include "shell/help.h"
#include "shell/winmain.h"
#include "resources/dialogs/CellInfo_Dlg.h"
#include "resources/dialogs/EditCell_Dlg.h"

#include <cstdio>

constexpr int CELL_TEXT_MAX = 8;

// Each kind of information value: its radio button and the edits of its numbers (0: none).
struct KINDCONTROLS {
    int16_t kind;
    int button;
    int first, second;
};
static const KINDCONTROLS Kinds[] = {
    {INFOKIND_TILE, TILE_BUTTON, TILE_EDIT, 0},
    {INFOKIND_SONG, SONG_BUTTON, SONG_EDIT, 0},
    {INFOKIND_EXIT, EXIT_BUTTON, EXIT_EDIT, 0},
    {INFOKIND_HEIGHT, HEIGHT_BUTTON, STORY_EDIT_CELL, FRACTION_EDIT_CELL},
    {INFOKIND_LOCATION, LOCATION_BUTTON, LOCATION_X_EDIT, LOCATION_Y_EDIT},
};

static int16_t SelectedKind = INFOKIND_OTHER;   // INFOKIND_OTHER: no kind selected
static int16_t EditColumn = 0, EditRow = 0;     // last entered in Edit Cell
static int16_t GoColumn = 0, GoRow = 0;         // last entered in Go To Cell

static const KINDCONTROLS *KindOf(int16_t kind)
{
    for (const KINDCONTROLS &k : Kinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

static bool OnMap(int16_t cell) { return cell >= 0 && cell < PLANE_WORDS; }

// Enables the edits of one kind only and makes it the selected kind.
static void SelectKind(HWND dlg, int16_t kind)
{
    for (const KINDCONTROLS &k : Kinds) {
        EnableDlgItem(dlg, k.first, k.kind == kind);
        if (k.second)
            EnableDlgItem(dlg, k.second, k.kind == kind);
    }
    SelectedKind = kind;
    if (const KINDCONTROLS *k = KindOf(kind))
        CheckRadioButton(dlg, TILE_BUTTON, LOCATION_BUTTON, k->button);
}

static void OpenCellInfo(HWND dlg)
{
    CenterDialog(dlg);
    int16_t cell = CurCellNum;
    char caption[40];
    std::snprintf(caption, sizeof caption, "Attributes For Cell %d,%d", cell % TTLCELLS_X, cell / TTLCELLS_X);
    SetWindowText(dlg, caption);
    uint16_t fg = hFGPlane[cell], info = hInfoPlane[cell];
    ShowDlgNumber(dlg, BG_EDIT, hBGPlane[cell]);
    ShowDlgNumber(dlg, FG_EDIT, fg);

    // A value of 0 is shown as the tile kind with an empty field, so OK with it keeps 0.
    INFOFIELDS fields = DecodeInfoValue(info, fg);
    int16_t kind = fields.kind == INFOKIND_NONE ? int16_t(INFOKIND_TILE) : fields.kind;
    SelectKind(dlg, kind);
    if (const KINDCONTROLS *k = KindOf(kind)) {
        if (fields.kind != INFOKIND_NONE)
            ShowDlgNumber(dlg, k->first, fields.first);
        if (k->second)
            ShowDlgNumber(dlg, k->second, fields.second);
    }
    SelectDlgText(dlg, BG_EDIT);
}

/* The whole dialog is one undo step. The background and foreground values go straight into the
   planes (no duplicate, height or link applies); numbers are used as typed, truncated to 16 bits,
   and combined by the kind's encoding without masking. With no kind selected the information
   value stays as it was. */
static void StoreCellInfo(HWND dlg)
{
    UpdateUndo();
    int16_t cell = CurCellNum;
    uint16_t bg = static_cast<uint16_t>(ReadDlgNumber(dlg, BG_EDIT, CELL_TEXT_MAX));
    uint16_t fg = static_cast<uint16_t>(ReadDlgNumber(dlg, FG_EDIT, CELL_TEXT_MAX));
    int16_t first = 0, second = 0;
    if (const KINDCONTROLS *k = KindOf(SelectedKind)) {
        first = ReadDlgNumber(dlg, k->first, CELL_TEXT_MAX);
        if (k->second)
            second = ReadDlgNumber(dlg, k->second, CELL_TEXT_MAX);
    }
    hBGPlane[cell] = bg;
    hFGPlane[cell] = fg;
    hInfoPlane[cell] = EncodeInfoValue(SelectedKind, first, second, fg, hInfoPlane[cell]);
}

BOOL CELLINFOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        // Only a cell of the map is ever shown or written.
        if (!OnMap(CurCellNum)) {
            CloseDlg(dlg, 1);
            return TRUE;
        }
        OpenCellInfo(dlg);
        return FALSE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id >= TILE_BUTTON && id <= LOCATION_BUTTON) {
            const KINDCONTROLS &k = Kinds[id - TILE_BUTTON];
            SelectKind(dlg, k.kind);
            SelectDlgText(dlg, k.first);
            return TRUE;
        }
        switch (id) {
        case IDOK:
            StoreCellInfo(dlg);
            CloseDlg(dlg, 0);
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        case CELL_HELP:
            ShowHelpTopic(dlg, HELP_TOPIC_CELLATTR);
            return TRUE;
        }
        break;
    }
    }
    return FALSE;
}

void RunCellAttributes(int16_t cell)
{
    CurCellNum = cell;
    RunDialog("CellInfo_Dlg", CELLINFOPROC);
}

static void EditChosen(HWND dlg, int16_t cell)
{
    CloseDlg(dlg, 0);
    RunCellAttributes(cell);
}

static void GoChosen(HWND dlg, int16_t cell)
{
    CenterOnCell(cell, 1);
    FlashCell(CellColumn(cell), CellRow(cell));
    CloseDlg(dlg, 0);
}

// Edit Cell and Go To Cell: a column and a row, remembered between runs; OK on a cell of the map
// hands it to chosen.
static BOOL CellLocationProc(HWND dlg, UINT msg, WPARAM wParam, int16_t *column, int16_t *row,
                             void (*chosen)(HWND, int16_t))
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dlg);
        ShowDlgCell(dlg, X_EDIT, Y_EDIT, *column, *row);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (ReadDlgCell(dlg, X_EDIT, Y_EDIT, column, row))
                chosen(dlg, static_cast<int16_t>(CellIndex(*column, *row)));
            return TRUE;
        case IDCANCEL:
            CloseDlg(dlg, 1);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

BOOL EDITCELLPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    return CellLocationProc(dlg, msg, wParam, &EditColumn, &EditRow, EditChosen);
}

BOOL GOTOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG)
        SetWindowText(dlg, "Go To Cell");
    return CellLocationProc(dlg, msg, wParam, &GoColumn, &GoRow, GoChosen);
}
