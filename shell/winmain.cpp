// The program's spine: start-up, the main window and the map editing window, the main window's
// procedure, the message loop and the orderly end.
#include "shell/winmain.h"
#include "shell/tools/tool.h"
#include "display/bars.h"
#include "display/cells.h"
#include "display/grid.h"
#include "display/mapview.h"
#include "display/palette.h"
#include "display/rangedraw.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "levelfile/filesize.h"
#include "model/document.h"
#include "levelfile/mapfile.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "model/undo.h"
#include "shell/backup.h"
#include "shell/commands.h"
#include "shell/editwnd.h"
#include "shell/filecmds.h"
#include "shell/globals.h"
#include "shell/random_dlg.h"
#include "shell/settings.h"
#include "shell/sysclip.h"
#include "platform/clipboard.h"
#include "shell/testplay.h"
#include "resources/menu.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <unistd.h>

// The folder that holds the program: the generator and its data file lie beside it.
static void ReadStartDir()
{
    // Cutting the program's path at its last slash leaves the folder, so "/opt/edit/prog" becomes
    // "/opt/edit". Without a usable path the working directory stands in, and if that fails too,
    // StartDir ends up empty.
    char path[PATH_ROOM] = "";
    int n = GetModuleFileName(GetProgramInstance(), path, sizeof path);
    char *slash = n > 0 ? strrchr(path, '/') : nullptr;
    if (slash)
        *slash = 0;
    else if (!getcwd(path, sizeof path))
        path[0] = 0;
    snprintf(StartDir, sizeof StartDir, "%s", path);
}

void TakeCommandLine(int count, const char *first)
{
    // Exactly one argument is taken as a map; with none or several the editor starts with the new
    // map.
    if (count != 1 || !first)
        return;
    // Checked before the copy because snprintf would cut a long path short and so name another
    // file. Map_File keeps its former text in this case.
    if (strlen(first) >= sizeof Map_File) {
        MessageBox(MainWnd, "The path of the map file specified on the command line is too long to be used.",
                   APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    snprintf(Map_File, sizeof Map_File, "%s", first);
    // Posted rather than sent, so the map is opened only once the message loop in WINMAIN runs and
    // start-up is complete. MAINPROC then passes the command on to the map editing window.
    if (FileExists(Map_File))
        PostMessage(MainWnd, WM_COMMAND, IDM_OTHER_MAP, 0);
    else
        MessageBox(MainWnd, "The map file specified on the command line could not be found.", APP_CAPTION,
                   MB_OK | MB_ICONINFORMATION);
}

int WINMAIN(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    IgnoreFileSizeSignal();
    hInst = instance;
    ReadStartDir();
    // The distance from one cell to the next is two more than the cell's size. It is set before
    // any window exists because turning pixels into cells, as PanMove does, divides by it.
    GRIDSIZE_X = CELLSIZE_X + 2;
    GRIDSIZE_Y = CELLSIZE_Y + 2;

    // The map comes first, so each later step that fails has to free it before returning -1.
    if (AllocateMap() < 0) {
        MessageBox(nullptr, "The map could not be created!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    if (LoadGraphics(instance) == -1) {
        FreeMap();
        return -1;
    }
    if (!OpenMainWindow(instance)) {
        MessageBox(nullptr, "Error creating editor window!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        FreeMap();
        return -1;
    }
    Associate();

    TakeCommandLine(GetArgumentCount(), GetArgument(0));

    MSG msg{};
    // GetMessage returns 0 for WM_QUIT, which MAINPROC posts on WM_DESTROY; its wParam becomes the
    // exit code below.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    Cleanup();
    FreeMap();
    return static_cast<int>(static_cast<intptr_t>(msg.wParam));
}

static void LoadToolCursors(HINSTANCE instance)
{
    hDrawCur = LoadCursor(instance, "Pen_Cursor");
    hFillCur = LoadCursor(instance, "Fill_Cursor");
    hSqrCur = LoadCursor(instance, "Square_Cursor");
    hPasteCur = LoadCursor(instance, "Paste_Cursor");
    hLineCur = LoadCursor(instance, "Line_Cursor");
    hCircleCur = LoadCursor(instance, "Circle_Cursor");
}

static void ChooseAboutPicture()
{
    HDC dc = GetDC(nullptr);
    // Either capability reaching 256 is enough to choose the picture with more colours.
    bool many = GetDeviceCaps(dc, SIZEPALETTE) >= 256 || GetDeviceCaps(dc, NUMCOLORS) >= 256;
    ReleaseDC(nullptr, dc);
    snprintf(AboutBMP, sizeof AboutBMP, "%s", many ? "About256_BMP" : "About_BMP");
}

HWND OpenMainWindow(HINSTANCE instance)
{
    ChooseAboutPicture();
    strcpy(Map_Name, "[New Map]");
    strcpy(Map_File, "[No File]");
    // A state folder whose path does not fit leaves BackupDir empty: no backup, said at the first one.
    if (GetWindowsDirectory(BackupDir, sizeof BackupDir) >= sizeof BackupDir)
        BackupDir[0] = 0;
    LoadToolCursors(instance);
    // The status bar gets its tool text through this pointer, so it is set before the bar can
    // first be shown below.
    ModePaneText = ToolStatusText;
    hWinBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));

    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = MAINPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "App_Icon");
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = hWinBrush;
    wc.lpszMenuName = "VARNEdit_Menu";
    wc.lpszClassName = "VARNMapper";
    RegisterClass(&wc);

    // Room for the tile palette at the right edge of the screen, unless the screen is small.
    RECT desk{};
    GetClientRect(GetDesktopWindow(), &desk);
    int deskW = desk.right - desk.left, deskH = desk.bottom - desk.top;
    // On a screen 1024 wide with a frame of 4 the window gets 1024 - 288 - 4 = 732; on one 640
    // wide it takes all 640.
    int width = deskW < 750 ? deskW : deskW - 288 - GetSystemMetrics(SM_CXFRAME);

    HWND wnd = CreateWindow("VARNMapper", "Tessel", WS_OVERLAPPEDWINDOW, 0, 0, width, deskH, nullptr,
                            nullptr, instance, nullptr);
    if (!wnd)
        return nullptr;
    // CreateWindow delivers WM_CREATE before it returns, so MainWnd is not yet set while that
    // message is handled. From here on the bars, the timer and the child window can use it.
    MainWnd = wnd;
    SetClipboardViewer(MainWnd);

    OpenPalWindow(instance);
    ShowWindow(MainWnd, SW_SHOW);
    UpdateWindow(MainWnd);
    // The settings are read before the backup timer and the bars, whose flags are tested next.
    GetSettings();
    if (UseBackup == 1)
        SetTimer(MainWnd, BACKUP_TIMER, BackupTimerPeriod(), nullptr);
    if (ToolBarOn)
        ShowToolBar(MainWnd, 1);
    if (GridBarsOn)
        ShowGridBars(MainWnd);
    if (StatusBarOn)
        ShowStatusBar(MainWnd);
    RangeOff();

    // Failure here is reported but does not stop the program, which is why MAINPROC and
    // RelayoutMain test IsWindow(EdWnd) before using it.
    if (!OpenEdWindow(instance))
        MessageBox(nullptr, "Error opening editor window!", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);

    GetLastMap();
    if (LastMap[0])
        ShowLastMapItem();
    OfferBackup();
    return MainWnd;
}

HWND OpenEdWindow(HINSTANCE instance)
{
    HDC dc = GetDC(nullptr);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(nullptr, dc);
    // With a system font of another height than 16 the bars get these fixed sizes, but only those
    // switched on, so that a hidden bar's size is left alone. This must come before the child
    // window is placed, since its rectangle is computed from them.
    if (tm.tmHeight != 16) {
        if (GridBarsOn == 1) {
            GBXSize = 24;
            GBYSize = 38;
        }
        if (StatusBarOn == 1)
            SBSize = 24;
    }
    strcpy(Map_Name, "[New Map]");

    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = VARNPROC;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "VARNEdit";
    RegisterClass(&wc);

    RECT rc{};
    GetClientRect(MainWnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // GBYSize is taken from the left, GBXSize and TBarSize from the top, SBSize from the bottom.
    // With a client area of 700 by 500, sizes 24 (GBXSize), 38 (GBYSize) and 24 (SBSize) and no
    // tool bar, the window lies at 38, 24 and measures 662 by 452.
    HWND wnd = CreateWindow("VARNEdit", nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPSIBLINGS,
                            GBYSize, GBXSize + TBarSize, w - GBYSize, h - GBXSize - SBSize - TBarSize, MainWnd,
                            nullptr, instance, nullptr);
    if (!wnd)
        return nullptr;
    EdWnd = wnd;
    // The bars were laid out before the font decided their sizes.
    if (GridBarsOn)
        UpdateGridBars();
    if (StatusBarOn)
        UpdateStatusBar(0, 4);
    ShowWindow(EdWnd, SW_SHOW);
    UpdateWindow(EdWnd);
    return EdWnd;
}

/* Closing the window: unsaved changes are offered for saving first, and a refused, failed or
   cancelled save keeps the program running. */
static bool MayClose()
{
    if (!DocModified)
        return true;
    int answer = MessageBox(MainWnd, "Save map before exiting?", APP_CAPTION, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Anything but a clear Yes or No counts as Cancel, including the 0 a message box returns when
    // it cannot be shown. No goes on and gives up the changes.
    if (answer != IDYES && answer != IDNO)
        return false;
    if (answer == IDYES) {
        FILE_MODE = 1;
        if (SaveMap() == -1 || GResult != 0)
            return false;
    }
    return true;
}

static void RelayoutMain()
{
    // Size and move messages can arrive before OpenEdWindow has run, so the child window may not
    // exist yet.
    if (IsWindow(EdWnd)) {
        PlaceEdWindow(TRUE);
        InvalidateRect(EdWnd, nullptr, TRUE);
    }
    if (ToolBarOn)
        UpdateToolBar(MainWnd);
    if (GridBarsOn)
        UpdateGridBars();
    if (StatusBarOn)
        UpdateStatusBar(0, 4);
}

LRESULT MAINPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A case that breaks goes on to DefWindowProc; one that returns 0 ends the message here.
    switch (msg) {
    case WM_CREATE:
        Ctl3dRegister(hInst);
        Ctl3dAutoSubclass(hInst);
        Ctl3dSubclassDlgEx(wnd, CTL3D_ALL);
        if (AllocUndo() < 0) {
            MessageBox(nullptr, "Not enough memory for undo buffer.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
            // Editing without undo is still possible, so the window is created all the same.
            UndoActive = 0;
        }
        break;
    case WM_DESTROY:
        FreeUndo();
        Ctl3dUnregister(hInst);
        PostQuitMessage(static_cast<int>(wParam));
        break;
    case WM_MOVE:
    case WM_SIZE:
        // The palette is minimized along with the main window, and PalAutoMin remembers that this
        // was done here. There is nothing to lay out while minimized, so RelayoutMain is skipped.
        if (msg == WM_SIZE && wParam == SIZE_MINIMIZED) {
            ShowWindow(PalWnd, SW_MINIMIZE);
            PalAutoMin = 1;
            break;
        }
        // Only a palette minimized by the case above comes back, and not while PalMin is set. For
        // WM_MOVE wParam is no size code, so the message itself is tested.
        if ((msg == WM_MOVE || wParam == SIZE_RESTORED) && PalAutoMin == 1 && PalMin == 0) {
            ShowWindow(PalWnd, SW_RESTORE);
            PalAutoMin = 0;
        }
        RelayoutMain();
        break;
    case WM_PAINT:
        // The bars are redrawn directly, without BeginPaint. DefWindowProc then validates the
        // window; returning 0 instead would make WM_PAINT come again and again.
        if (GridBarsOn)
            UpdateGridBars();
        if (StatusBarOn)
            UpdateStatusBar(0, 4);
        break;
    case WM_CLOSE:
        // Asked first, so a refused close saves no settings and leaves the palette open. Once
        // agreed, the break lets DefWindowProc destroy the window, which leads to WM_DESTROY and
        // the end of the loop.
        if (!MayClose())
            return 0;
        if (SaveOnExit == 1)
            SaveSettings();
        SendMessage(PalWnd, WM_CLOSE, 0, 0);
        break;
    case WM_SYSCOLORCHANGE:
        Ctl3dColorChange();
        break;
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE:
        // Mouse moves over the map go to the child window, so a move seen here means the pointer
        // is outside it and the paste outline must go.
        ShowClipRect(0, nullptr, 0);
        break;
    case WM_KEYDOWN:
        if (IsWindow(EdWnd))
            SendMessage(EdWnd, msg, wParam, lParam);
        return 0;
    case WM_COMMAND:
        // The menu belongs to this window, but its commands are carried out by the map editing
        // window.
        if (IsWindow(EdWnd))
            SendMessage(EdWnd, msg, wParam, lParam);
        break;
    case WM_DRAWCLIPBOARD:
        ClipboardChanged();
        return 0;
    case WM_TIMER:
        if (wParam == BACKUP_TIMER)
            BackupTimerTick();
        break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

int16_t Cleanup()
{
    // The window is found by its title alone, and the close is posted so that leaving does not
    // wait for it.
    HWND finished = FindWindow(nullptr, GENERATOR_FINISHED);
    if (finished)
        PostMessage(finished, WM_CLOSE, 0, 0);

    HCURSOR *cursors[] = {&hDrawCur, &hFillCur, &hSqrCur, &hPasteCur, &hLineCur, &hCircleCur};
    for (HCURSOR *c : cursors) {
        if (*c)
            DestroyCursor(*c);
        *c = nullptr;
    }
    FreeMapView();
    FreeGraphics();
    // The brush is also the main window's class background, so it may go only now, after the loop
    // has ended and that window is destroyed.
    if (hWinBrush)
        DeleteObject(reinterpret_cast<HGDIOBJ>(hWinBrush));
    hWinBrush = nullptr;
    FreeClipboard();
    // The timer is stopped before the backup is deleted.
    KillTimer(MainWnd, BACKUP_TIMER);
    DeleteBackup();
    RemovePlayFolders();
    return 0;
}

int16_t CenterDialog(HWND wnd)
{
    RECT d{}, r{};
    GetWindowRect(GetDesktopWindow(), &d);
    GetWindowRect(wnd, &r);
    int rw = r.right - r.left, rh = r.bottom - r.top;
    // The size is kept and the spare room halved: a 400 by 300 dialog on a 1280 by 1024 desktop
    // goes to 440, 362.
    MoveWindow(wnd, ((d.right - d.left) - rw) / 2, ((d.bottom - d.top) - rh) / 2, rw, rh, TRUE);
    return 0;
}

/* Waits until the calendar clock has moved on by the given whole seconds. Messages are delivered
   meanwhile so the windows stay alive, and the thread sleeps between looks at the clock; a quit
   request ends the wait and stays queued for the main loop. */
int16_t Delay(int16_t seconds)
{
    time_t start = time(nullptr);
    // Whole clock seconds are compared, so a wait of 1 begun late in a second ends at the next
    // tick, well short of a full second. Zero or less returns at once, with no message delivered.
    while (time(nullptr) - start < seconds) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // PeekMessage has already removed the quit message, so it is posted again with its
                // exit code; otherwise the loop in WINMAIN would never see it.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return 0;
            }
            TranslateMessage(&msg);
            // Handlers run inside the wait, so the caller must expect windows and editing state to
            // have changed when it returns.
            DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}
