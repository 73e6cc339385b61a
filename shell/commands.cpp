// The editor's commands: every menu choice and tool bar button arrives here as a number and runs
// in one frame (paste mode ends, the action, the ending the command asks for).
#include "shell/commands.h"
#include "display/bars.h"
#include "display/cells.h"
#include "display/grid.h"
#include "display/rangedraw.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "display/zoomstep.h"
#include "levelfile/document.h"
#include "model/editstate.h"
#include "model/range.h"
#include "model/tiles.h"
#include "model/history.h"
#include "model/undo.h"
#include "resources/menu.h"
#include "shell/editwnd.h"
#include "shell/filecmds.h"
#include "shell/globals.h"
#include "shell/history_dlg.h"
#include "shell/maplist_dlg.h"
#include "shell/settings.h"
#include "shell/winmain.h"

#include <cstdio>

enum Ending { END_NONE, END_COMMON, END_RANGEOFF, END_REFRESH, END_GRID };

static void Check(UINT id, int16_t on)
{
    CheckMenuItem(GetMenu(MainWnd), id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

static void Toggle(int16_t &flag, UINT id)
{
    flag = flag ? 0 : 1;
    Check(id, flag);
}

// Checks one item of a group and clears the others.
static void CheckOneOf(const UINT *ids, int count, UINT chosen)
{
    for (int i = 0; i < count; i++)
        Check(ids[i], ids[i] == chosen);
}

void CommonEnding()
{
    if (ToolBarOn)
        UpdateToolBar(MainWnd);
    if (StatusBarOn)
        UpdateStatusBar(0, 4);
    if (RangeSelect)
        RangeOff();
    InvalidateRect(PalWnd, nullptr, TRUE);
}

static void RunEnding(HWND wnd, Ending ending)
{
    switch (ending) {
    case END_NONE:
        return;
    case END_GRID:
        CalculateGrid(wnd);
        [[fallthrough]];
    case END_REFRESH:
        RangeOff();
        InvalidateRect(wnd, nullptr, TRUE);
        break;
    case END_RANGEOFF:
        RangeOff();
        break;
    case END_COMMON:
        break;
    }
    CommonEnding();
}

int RunDialog(LPCSTR templateName, DLGPROC proc)
{
    int result = DialogBox(hInst, templateName, MainWnd, proc);
    if (result == -1)
        MessageBox(MainWnd, "Could not create dialog!", "Error!", MB_OK | MB_ICONEXCLAMATION);
    return result;
}

void ShowLastMapItem()
{
    HMENU menu = GetMenu(MainWnd);
    if (!menu)
        return;
    DeleteMenu(menu, CMD_LASTMAP, MF_BYCOMMAND);
    DeleteMenu(menu, CMD_LASTMAP_SEP, MF_BYCOMMAND);
    if (LastMap[0]) {
        InsertMenu(menu, 105, MF_BYCOMMAND | MF_STRING, CMD_LASTMAP, LastMap);
        InsertMenu(menu, 105, MF_BYCOMMAND | MF_SEPARATOR, CMD_LASTMAP_SEP, nullptr);
    }
    DrawMenuBar(MainWnd);
}

static const UINT ZoomItems[] = {CMD_ZOOM_TINY, CMD_ZOOM_SMALL, CMD_ZOOM_MEDIUM, CMD_ZOOM_LARGE, CMD_ZOOM_CUSTOM};
static const UINT SetItems[] = {125, 126, 127, 128, 129};
static const UINT ToolItems[] = {130, 109, 111, 143, 146, 147};

/* A tile set command shows its sheet in the palette. The current tile starts again at the set's
   first tile only when the set really changes (the information tiles share foreground set 1). */
static void ChooseTileSet(UINT id)
{
    struct SetChoice {
        int16_t sheet, set;
        int16_t keepA, keepB;
    };
    static const SetChoice choices[] = {
        {SHEET_BACK1, 1, 1, 1}, {SHEET_BACK2, 2, 2, 2}, {SHEET_FORE1, 3, 3, 6},
        {SHEET_FORE2, 4, 4, 4}, {SHEET_FORE3, 5, 5, 5},
    };
    const SetChoice &c = choices[id - 125];
    if (CurSet != c.keepA && CurSet != c.keepB)
        CurTile = SheetBase(c.sheet);
    Current_SET = c.sheet;
    CurSet = c.set;
    CheckOneOf(SetItems, 5, id);
    if (IsIconic(PalWnd))
        ShowWindow(PalWnd, SW_RESTORE);
    BringWindowToTop(PalWnd);
    PalMin = 0;
}

static void CopyFailed()
{
    MessageBox(MainWnd, "Could not allocate memory for copy buffer.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

/* Flips the selection in place: it goes to the clipboard, is mirrored there and written back at
   the selection's top-left cell, zeros included. */
static void FlipSelection(int16_t direction)
{
    UpdateUndo();
    if (CopyRange(&RangeRect) == -1) {
        CopyFailed();
        return;
    }
    FlipRange(direction);
    int16_t column = RangeRect.left / GRIDSIZE_X + STARTCELL_X;
    int16_t row = RangeRect.top / GRIDSIZE_Y + STARTCELL_Y;
    CurCellNum = static_cast<int16_t>(row * 128 + column);
    PasteClipboard(CurCellNum, 1);
}

static BOOL AboutPaint(HWND dlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    HPALETTE palette = nullptr;
    HBITMAP picture = LoadResourceBitmap(hInst, AboutBMP, &palette);
    if (picture) {
        HPALETTE oldPalette = palette ? SelectPalette(dc, palette, FALSE) : nullptr;
        RealizePalette(dc);
        BITMAP bm{};
        GetObject(reinterpret_cast<HGDIOBJ>(picture), sizeof bm, &bm);
        RECT client{};
        GetClientRect(dlg, &client);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, reinterpret_cast<HGDIOBJ>(picture));
        BitBlt(dc, (client.right - client.left - bm.bmWidth) / 2, client.top + 25, bm.bmWidth, bm.bmHeight, mem, 0,
               0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        if (oldPalette)
            SelectPalette(dc, oldPalette, FALSE);
        DeleteObject(reinterpret_cast<HGDIOBJ>(picture));
    }
    if (palette)
        DeleteObject(reinterpret_cast<HGDIOBJ>(palette));
    EndPaint(dlg, &ps);
    return TRUE;
}

BOOL ABOUTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dlg);
        return TRUE;
    case WM_PAINT:
        return AboutPaint(dlg);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// The action of one command; returns the ending it asks for.
static Ending RunAction(HWND wnd, UINT command)
{
    switch (command) {
    case 1: Toggle(BGTiles_On, 1); return END_REFRESH;
    case 2: Toggle(FGTiles_On, 2); return END_REFRESH;
    case 3: Toggle(InfTiles_On, 3); return END_REFRESH;
    case 7: Toggle(FloorsOn, 7); return END_REFRESH;
    case 116: Toggle(GridState, 116); return END_GRID;
    case 139:
        if (GridBarsOn) {
            Check(139, 0);
            RemoveGridBars();
        } else {
            Check(139, 1);
            ShowGridBars(MainWnd);
        }
        return END_RANGEOFF;
    case 117:
        if (ToolBarOn) {
            Check(117, 0);
            RemoveToolBar();
        } else {
            Check(117, 1);
            ShowToolBar(MainWnd, 1);
        }
        return END_COMMON;
    case 121:
        if (StatusBarOn) {
            Check(121, 0);
            RemoveStatusBar();
        } else {
            Check(121, 1);
            ShowStatusBar(MainWnd);
        }
        return END_COMMON;
    case CMD_ZOOM_TINY:
    case CMD_ZOOM_SMALL:
    case CMD_ZOOM_MEDIUM:
    case CMD_ZOOM_LARGE: {
        int16_t size = command == CMD_ZOOM_TINY ? 8 : command == CMD_ZOOM_SMALL ? 16 : command == CMD_ZOOM_MEDIUM ? 24 : 32;
        CELLSIZE_X = CELLSIZE_Y = size;
        CheckOneOf(ZoomItems, 5, command);
        return END_GRID;
    }
    case IDM_ZOOM_IN: ZoomStep(1, nullptr); return END_COMMON;
    case IDM_ZOOM_OUT: ZoomStep(-1, nullptr); return END_COMMON;
    case CMD_ZOOM_CUSTOM:
        CheckOneOf(ZoomItems, 5, CMD_ZOOM_CUSTOM);
        GResult = 0;
        RunDialog("Zoom_Dlg", ZOOMPROC);
        return END_GRID;
    case 125:
    case 126:
    case 127:
    case 128:
    case 129: ChooseTileSet(command); return END_COMMON;
    case 130:
    case 109:
    case 111:
    case 143:
    case 146:
    case 147: {
        static const int16_t modes[] = {1, 2, 3, 7, 4, 5};
        for (int i = 0; i < 6; i++)
            if (ToolItems[i] == command)
                EDIT_MODE = modes[i];
        CheckOneOf(ToolItems, 6, command);
        return END_COMMON;
    }
    case 149:
        Toggle(FillShapes, 149);
        UpdateToolBar(MainWnd);
        return END_COMMON;
    case 150: Toggle(CheckMap, 150); return END_NONE;
    case 142: Toggle(SaveOnExit, 142); return END_NONE;
    case 144: SaveSettings(); return END_NONE;
    case 4:
        if (UndoActive) {
            KeepRedo();
            UndoMap();
        }
        return END_REFRESH;
    case IDM_REDO: RedoCommand(); return END_REFRESH;
    case IDM_HISTORY: HistoryCommand(); return END_REFRESH;
    case 101:
        if (RangeSelect) {
            if (CopyRange(&RangeRect) == -1)
                CopyFailed();
            ClearRange();
            RangeOff();
        }
        return END_COMMON;
    case 106:
        if (RangeSelect) {
            if (CopyRange(&RangeRect) == -1)
                CopyFailed();
            RangeOff();
        }
        return END_NONE;
    case 107:
        if (EDIT_MODE != 6) {
            PrevEditMode = EDIT_MODE;
            EDIT_MODE = 6;
        }
        SetCursor(hPasteCur);
        return END_COMMON;
    case 108:
    case 113:
        if (RangeSelect)
            FlipSelection(command == 108 ? 1 : 2);
        return END_RANGEOFF;
    case 110:
        if (RunDialog("MapName_Dlg", MAPNAMEPROC) == -1 || GResult != 0)
            return END_COMMON;
        DocModified = 1;
        RangeOff();
        UpdateStatusBar(0, 4);
        return END_NONE;
    case 124: RunDialog("About_Dlg", ABOUTPROC); return END_NONE;
    case 141: return NewMap(wnd) ? END_REFRESH : END_COMMON;
    case 102: return OpenMap(wnd) ? END_REFRESH : END_COMMON;
    case 5:
        OtherMap = 1;
        PostMessage(wnd, WM_COMMAND, 102, 0);
        return END_COMMON;
    case 103: return SaveCommand(wnd) ? END_RANGEOFF : END_NONE;
    case 104: return SaveAsCommand(wnd) ? END_COMMON : END_NONE;
    case CMD_LASTMAP: return OpenLastMap(wnd) ? END_REFRESH : END_COMMON;
    case 105: ExitCommand(); return END_COMMON;
    }
    return END_COMMON;
}

void RunCommand(HWND wnd, UINT command)
{
    if (EDIT_MODE == 6) {
        ShowClipRect(0, nullptr, 0);
        EDIT_MODE = PrevEditMode;
    }
    RunEnding(wnd, RunAction(wnd, command));
    // A file command may have saved or replaced the map without the window being repainted.
    UpdateMainTitle();
}
