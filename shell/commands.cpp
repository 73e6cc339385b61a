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
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "model/tiles.h"
#include "model/history.h"
#include "model/undo.h"
#include "resources/menu.h"
#include "shell/analysis_dlg.h"
#include "shell/armededits_dlg.h"
#include "shell/cellinfo_dlg.h"
#include "shell/dlgfields.h"
#include "shell/editwnd.h"
#include "shell/backup.h"
#include "shell/filecmds.h"
#include "shell/findtile_dlg.h"
#include "shell/globals.h"
#include "shell/history_dlg.h"
#include "shell/help.h"
#include "shell/maplist_dlg.h"
#include "shell/preview.h"
#include "shell/random_dlg.h"
#include "shell/settings.h"
#include "shell/sysclip.h"
#include "shell/viewcmds.h"
#include "shell/winmain.h"
#include "shell/problems.h"
#include "shell/testplay.h"
#include "shell/zoom_dlg.h"
#include "shell/tools/tool.h"

#include <cstdio>

// Splits a command into an action and an ending: RunAction switches on the command number and
// returns one of these values, and RunEnding turns it into grid calculation, the end of the
// selection, a repaint and the bar and palette updates. Dialog commands can branch on RunDialog,
// which is true only when GResult is 0 afterwards, so a cancelled dialog may ask for a lighter
// ending than a confirmed one. Menu marks are set beside the state they show. The frame itself
// takes no undo step; an action that needs one takes it, as FlipSelection does.
enum Ending { END_NONE, END_COMMON, END_RANGEOFF, END_REFRESH, END_GRID };

static void Check(UINT id, int16_t on)
{
    CheckMenuItem(GetMenu(MainWnd), id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// Any nonzero flag becomes 0 and 0 becomes 1. The menu mark is set from the new value, so the two
// stay in step.
static void Toggle(int16_t &flag, UINT id)
{
    flag = flag ? 0 : 1;
    Check(id, flag);
}

// Checks one item of a group and clears the others.
static void CheckOneOf(const UINT *ids, int count, UINT chosen)
{
    // Runs over the whole group, so the old mark goes without anyone remembering it. A chosen id
    // that is not in the list leaves the group with no mark.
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
    // Returns before CommonEnding, so the selection, bars and palette stay as the action left
    // them.
    case END_NONE:
        return;
    case END_GRID:
        // Runs before the repaint is requested and falls through to it. Small zoom, for example,
        // sets both cell sizes to 16 and asks for END_GRID: the grid is calculated for 16, the
        // selection ends, the window is invalidated, and the common ending follows.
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

void ShowLastMapItem()
{
    HMENU menu = GetMenu(MainWnd);
    if (!menu)
        return;
    // Both items are deleted first, so a repeated call replaces the name instead of adding a
    // second item. DeleteMenu merely fails when an item is not there yet, and an empty LastMap
    // leaves both out.
    DeleteMenu(menu, IDM_LAST_MAP, MF_BYCOMMAND);
    DeleteMenu(menu, IDM_LAST_MAP_SEP, MF_BYCOMMAND);
    if (LastMap[0]) {
        InsertMenu(menu, IDM_EXIT, MF_BYCOMMAND | MF_STRING, IDM_LAST_MAP, LastMap);
        // Also inserted before Exit, so it lands after the map inserted just above: the order
        // becomes map, separator, Exit.
        InsertMenu(menu, IDM_EXIT, MF_BYCOMMAND | MF_SEPARATOR, IDM_LAST_MAP_SEP, nullptr);
    }
    DrawMenuBar(MainWnd);
}

static const UINT ZoomItems[] = {IDM_ZOOM_TINY, IDM_ZOOM_SMALL, IDM_ZOOM_MEDIUM, IDM_ZOOM_LARGE, IDM_ZOOM_CUSTOM};
static const UINT SetItems[] = {IDM_SET_BG1, IDM_SET_BG2, IDM_SET_FG1, IDM_SET_FG2, IDM_SET_FG3};

/* A tile set command shows its sheet in the palette. The current tile starts again at the set's
   first tile only when the set really changes (the information tiles share foreground set 1). */
static void ChooseTileSet(UINT id)
{
    struct SetChoice {
        int16_t sheet, set;
        // The values of CurSet with which the current tile is kept.
        int16_t keepA, keepB;
    };
    static const SetChoice choices[] = {
        {SHEET_BACK1, 1, 1, 1}, {SHEET_BACK2, 2, 2, 2}, {SHEET_FORE1, 3, 3, 6},
        {SHEET_FORE2, 4, 4, 4}, {SHEET_FORE3, 5, 5, 5},
    };
    // The index needs the five set commands to be numbered consecutively and in the order of the
    // table; RunAction passes only those five.
    const SetChoice &c = choices[id - IDM_SET_BG1];
    // Tested before CurSet is overwritten below. From set 6 to foreground 1, keepB matches and the
    // tile stays while CurSet becomes 3; from set 3 to foreground 2, neither 4 matches, so the
    // tile becomes the base of that sheet.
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
    // The map is written only after the copy has succeeded; on -1 the paste below is never
    // reached.
    if (CopyRange(&RangeCells) == -1) {
        CopyFailed();
        return;
    }
    FlipRange(direction);
    CurCellNum = static_cast<int16_t>(CellIndex(RangeCells.left, RangeCells.top));
    PasteClipboard(CurCellNum, 1);
}

// Draws the picture centred across the dialog, 25 pixels below its top. With a client width of 400
// and a picture 300 wide, x is 50; a wider picture gives a negative x and is cut at both sides.
// Without a picture only the paint cycle runs, which is still needed: BeginPaint validates the
// window, or WM_PAINT would keep coming.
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
        // The bitmap must leave the memory DC before either is deleted, and likewise the palette
        // leaves the dialog's DC before it is deleted below.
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
            // Ends without CloseDlg, so GResult keeps the 0 that RunDialog gave it, whichever
            // button was used.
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
    case IDM_SHOW_BG: Toggle(BGTiles_On, IDM_SHOW_BG); return END_REFRESH;
    case IDM_SHOW_FG: Toggle(FGTiles_On, IDM_SHOW_FG); return END_REFRESH;
    case IDM_SHOW_INFO: Toggle(InfTiles_On, IDM_SHOW_INFO); return END_REFRESH;
    case IDM_SHOW_FLOORS: Toggle(FloorsOn, IDM_SHOW_FLOORS); return END_REFRESH;
    case IDM_SHOW_GRID: Toggle(GridState, IDM_SHOW_GRID); return END_GRID;
    case IDM_SHOW_GRIDBARS:
        // The mark is chosen from the state before the switch: bars that are on are unmarked and
        // removed, bars that are off are marked and shown.
        if (GridBarsOn) {
            Check(IDM_SHOW_GRIDBARS, 0);
            RemoveGridBars();
        } else {
            Check(IDM_SHOW_GRIDBARS, 1);
            ShowGridBars(MainWnd);
        }
        return END_RANGEOFF;
    case IDM_SHOW_TOOLBAR:
        if (ToolBarOn) {
            Check(IDM_SHOW_TOOLBAR, 0);
            RemoveToolBar();
        } else {
            Check(IDM_SHOW_TOOLBAR, 1);
            ShowToolBar(MainWnd, 1);
        }
        return END_COMMON;
    case IDM_SHOW_STATUSBAR:
        if (StatusBarOn) {
            Check(IDM_SHOW_STATUSBAR, 0);
            RemoveStatusBar();
        } else {
            Check(IDM_SHOW_STATUSBAR, 1);
            ShowStatusBar(MainWnd);
        }
        return END_COMMON;
    case IDM_ZOOM_TINY:
    case IDM_ZOOM_SMALL:
    case IDM_ZOOM_MEDIUM:
    case IDM_ZOOM_LARGE: {
        int16_t size = command == IDM_ZOOM_TINY ? 8 : command == IDM_ZOOM_SMALL ? 16 : command == IDM_ZOOM_MEDIUM ? 24 : 32;
        CELLSIZE_X = CELLSIZE_Y = size;
        CheckOneOf(ZoomItems, 5, command);
        return END_GRID;
    }
    case IDM_ZOOM_IN: ZoomStep(1, nullptr); return END_COMMON;
    case IDM_ZOOM_OUT: ZoomStep(-1, nullptr); return END_COMMON;
    case IDM_ZOOM_CUSTOM:
        CheckOneOf(ZoomItems, 5, IDM_ZOOM_CUSTOM);
        RunDialog("Zoom_Dlg", ZOOMPROC);
        return END_GRID;
    case IDM_SET_BG1:
    case IDM_SET_BG2:
    case IDM_SET_FG1:
    case IDM_SET_FG2:
    case IDM_SET_FG3: ChooseTileSet(command); return END_COMMON;
    case IDM_EDIT:
    case IDM_DRAW:
    case IDM_FILL:
    case IDM_LINE:
    case IDM_RECTANGLE:
    case IDM_CIRCLE: {
        // The result is used without a test, so each command listed in these cases must have a
        // tool that ToolOfCommand finds.
        EDIT_MODE = ToolOfCommand(command)->mode;
        int count = 0;
        const UINT *items = ToolCommands(&count);
        CheckOneOf(items, count, command);
        return END_COMMON;
    }
    case IDM_FILL_SHAPES:
        Toggle(FillShapes, IDM_FILL_SHAPES);
        UpdateToolBar(MainWnd);
        return END_COMMON;
    case IDM_CHECK_ON_SAVE: Toggle(CheckMap, IDM_CHECK_ON_SAVE); return END_NONE;
    case IDM_SAVE_ON_EXIT: Toggle(SaveOnExit, IDM_SAVE_ON_EXIT); return END_NONE;
    case IDM_SAVE_SETTINGS: SaveSettings(); return END_NONE;
    case IDM_UNDO:
        if (UndoActive) {
            // Must come before UndoMap, while the map still holds the state a redo would bring
            // back.
            KeepRedo();
            UndoMap();
        }
        return END_REFRESH;
    case IDM_REDO: RedoCommand(); return END_REFRESH;
    case IDM_HISTORY: HistoryCommand(); return END_REFRESH;
    case IDM_CUT:
        if (RangeSelect) {
            if (CopyRange(&RangeCells) == -1)
                CopyFailed();
            else
                ExportClipboard();
            ClearRange();
            RangeOff();
        }
        return END_COMMON;
    case IDM_COPY:
        if (RangeSelect) {
            if (CopyRange(&RangeCells) == -1)
                CopyFailed();
            else
                ExportClipboard();
            RangeOff();
        }
        return END_NONE;
    case IDM_PASTE:
        if (!ImportClipboard())
            return END_COMMON;
        // PrevEditMode must never become TOOL_PASTE, or RunCommand would restore paste mode
        // instead of ending it. Choosing Paste twice is fine: RunCommand has already put the
        // earlier tool back when this is reached.
        if (EDIT_MODE != TOOL_PASTE) {
            PrevEditMode = EDIT_MODE;
            EDIT_MODE = TOOL_PASTE;
        }
        SetCursor(*ToolOfMode(TOOL_PASTE)->cursor);
        return END_COMMON;
    case IDM_FLIP_LR:
    case IDM_FLIP_TB:
        if (RangeSelect)
            FlipSelection(command == IDM_FLIP_LR ? 1 : 2);
        return END_RANGEOFF;
    case IDM_MAP_NAME:
        if (!RunDialog("MapName_Dlg", MAPNAMEPROC))
            return END_COMMON;
        MarkMapModified();
        RangeOff();
        UpdateStatusBar(0, 4);
        // The selection and status bar have been dealt with here, so no further ending is asked
        // for.
        return END_NONE;
    case IDM_FIND_REPLACE: RunDialog("FindTile_Dlg", FINDPROC); return END_REFRESH;
    case IDM_GO_TO: RunDialog("EditCell_Dlg", GOTOPROC); return END_REFRESH;
    case IDM_EDIT_CELL:
        if (!RunDialog("EditCell_Dlg", EDITCELLPROC))
            return END_NONE;
        MarkMapModified();
        InvalidateRect(wnd, nullptr, TRUE);   // the range-off ending alone would not show the cell
        return END_RANGEOFF;
    case IDM_MAP_SETTINGS:
        if (!RunDialog("MapSettings_Dlg", EDITMAPPROC))
            return END_COMMON;
        MarkMapModified();
        return END_REFRESH;
    case IDM_MAP_INFO: RunDialog("MapInfo_Dlg", MAPINFOPROC); return END_COMMON;
    case IDM_FIND_ERRORS: RunDialog("ErrorList_Dlg", ERRORPROC); return END_COMMON;
    case IDM_DUP_UP:
    case IDM_DUP_DOWN:
    case IDM_DUP_LEFT:
    case IDM_DUP_RIGHT:
        // Set before the dialog runs, because RunDialog returns only once it has closed. Up is 1,
        // down 2, left 3 and right 4.
        DUP_MODE = command == IDM_DUP_UP ? 1 : command == IDM_DUP_DOWN ? 2 : command == IDM_DUP_LEFT ? 3 : 4;
        RunDialog("Duplicate_Dlg", DUPPROC);
        return END_COMMON;
    case IDM_AUTO_LINK:
        RunDialog("Target_Dlg", TARGETPROC);
        RangeOff();
        return END_NONE;
    case IDM_HEIGHT_ADJUST: RunDialog("HeightAdj_Dlg", HEIGHTPROC); return END_NONE;
    case IDM_ABOUT: RunDialog("About_Dlg", ABOUTPROC); return END_NONE;
    case IDM_TIMED_BACKUP: RunDialog("Backup_Dlg", BACKUPPROC); return END_NONE;
    case IDM_HELP_CONTENTS: ShowHelpContents(wnd); return END_NONE;
    case IDM_HELP_SEARCH: ShowHelpSearch(wnd); return END_NONE;
    case IDM_NEW: return NewMap(wnd) ? END_REFRESH : END_COMMON;
    case IDM_OPEN: return OpenMap(wnd) ? END_REFRESH : END_COMMON;
    case IDM_OTHER_MAP:
        OtherMap = 1;
        // Posted rather than called, so Open runs as a command of its own after this one's ending;
        // OtherMap is already set by then.
        PostMessage(wnd, WM_COMMAND, IDM_OPEN, 0);
        return END_COMMON;
    case IDM_SAVE: return SaveCommand(wnd) ? END_RANGEOFF : END_NONE;
    case IDM_SAVE_AS: return SaveAsCommand(wnd) ? END_COMMON : END_NONE;
    case IDM_LAST_MAP: return OpenLastMap(wnd) ? END_REFRESH : END_COMMON;
    case IDM_EXIT: ExitCommand(); return END_COMMON;
    case IDM_OVERVIEW:
    case IDM_HIGHLIGHT_PLANE:
    case IDM_PALETTE_16:
    case IDM_PALETTE_24:
    case IDM_PALETTE_32: return RunViewCommand(command) ? END_REFRESH : END_NONE;
    case IDM_PREVIEW: OpenPreview(false); return END_NONE;
    case IDM_PREVIEW_HERE: OpenPreview(true); return END_NONE;
    // Three outcomes: a negative result asks for no ending, 0 for the common one, and a positive
    // one for a full repaint.
    case IDM_RANDOM: { int r = RandomLevelCommand(wnd); return r < 0 ? END_NONE : r == 0 ? END_COMMON : END_REFRESH; }
    case IDM_TEST_PLAY: TestPlayCommand(wnd, false); return END_NONE;
    case IDM_TEST_PLAY_HERE: TestPlayCommand(wnd, true); return END_NONE;
    case IDM_TEST_PLAY_SETTINGS: TestPlaySettingsCommand(); return END_NONE;
    case IDM_PROBLEMS: ProblemsCommand(); return END_NONE;
    }
    // A number with no case above does nothing itself but still gets the common ending, which ends
    // a selection.
    return END_COMMON;
}

void RunCommand(HWND wnd, UINT command)
{
    // Paste mode ends before the action, so that a tool command has the last word. With Draw
    // interrupted by Paste, choosing Fill first restores Draw's mode and then sets Fill's; the
    // other order would undo the choice.
    if (EDIT_MODE == TOOL_PASTE) {
        ShowClipRect(0, nullptr, 0);
        EDIT_MODE = PrevEditMode;
    }
    RunEnding(wnd, RunAction(wnd, command));
    // A file command may have saved or replaced the map without the window being repainted.
    UpdateMainTitle();
}
