// The settings store's side of the editor: GetSettings at start-up, SaveSettings at a close with
// "Save Settings on &Exit" on and by "Save &Current Settings", the last-map record and the file
// association. The store itself (an INI file and the desktop's association) is the layer's.
#include "shell/settings.h"
#include "display/grid.h"
#include "display/palette.h"
#include "display/view.h"
#include "model/document.h"
#include "model/cellattr.h"
#include "model/decimal.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/viewcmds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

static const char *const ASSOCIATE_QUESTION = "Would you like Tessellor to load when activating a VARN level icon?";
static const char *const OUR_CLASS = "VARNMapper";
static const char *const OPEN_COMMAND_KEY = "VARNMapper\\Shell\\Open\\Command";
static const char *const ASK_ASSOCIATE_KEY = "AskAssociate";   // 0: the question is not asked

// A window smaller than this is taken for nonsense in the store.
constexpr int MIN_WINDOW_WIDTH = 320, MIN_WINDOW_HEIGHT = 200;

/* The default value of "VARNMapper\<name>" into buf (size bytes; a longer value reads as ""). False
   when the key cannot be opened: the key counts as missing. */
bool ReadKey(const char *name, char *buf, LONG size)
{
    std::string path = std::string(OUR_CLASS) + "\\" + name;
    HKEY key = nullptr;
    buf[0] = 0;
    if (RegOpenKey(HKEY_CLASSES_ROOT, path.c_str(), &key) != ERROR_SUCCESS)
        return false;
    LONG n = size;
    if (RegQueryValue(key, nullptr, buf, &n) != ERROR_SUCCESS)
        buf[0] = 0;
    RegCloseKey(key);
    return true;
}

// A stored number: text of at most 4 characters; missing keys give false.
static bool ReadNumber(const char *name, int16_t *value)
{
    char buf[PATH_ROOM];   // read whole; its first four characters count
    if (!ReadKey(name, buf, sizeof buf))
        return false;
    *value = NumberFromText(buf, 4);
    return true;
}

// A switch that is on unless its key holds another number than 1.
static int16_t ReadSwitch(const char *name)
{
    int16_t value = 1;
    return !ReadNumber(name, &value) || value == 1 ? 1 : 0;
}

bool WriteKey(const char *name, const char *text)
{
    std::string path = std::string(OUR_CLASS) + "\\" + name;
    return RegSetValue(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, text, DWORD(strlen(text))) == ERROR_SUCCESS;
}

static bool WriteNumber(const char *name, int value)
{
    char buf[12];
    snprintf(buf, sizeof buf, "%d", value);
    return WriteKey(name, buf);
}

static void Check(UINT id, bool on)
{
    CheckMenuItem(GetMenu(MainWnd), id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

static RECT ScreenArea()
{
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    return screen;
}

static int Clamp(int v, int low, int high) { return std::max(low, std::min(v, high)); }

/* The main window's stored place. A width of the whole screen or more stands for a maximized
   window. Any other place is kept on the screen: too small a size grows, too large shrinks, and
   the window is moved inside. */
static void PlaceMainWindow(int16_t x, int16_t y, int16_t width, int16_t height)
{
    RECT s = ScreenArea();
    int sw = s.right - s.left, sh = s.bottom - s.top;
    if (width >= sw) {
        ShowWindow(MainWnd, SW_MAXIMIZE);
        return;
    }
    int w = Clamp(width, std::min(MIN_WINDOW_WIDTH, sw), sw);
    int h = Clamp(height, std::min(MIN_WINDOW_HEIGHT, sh), sh);
    int left = Clamp(x, s.left, s.right - w), top = Clamp(y, s.top, s.bottom - h);
    SetWindowPos(MainWnd, nullptr, left, top, w, h, SWP_NOZORDER | SWP_SHOWWINDOW);
}

// The palette keeps its size; its stored corner is moved so that the whole window is on the screen.
static void PlacePalette(int16_t x, int16_t y)
{
    RECT s = ScreenArea(), p{};
    GetWindowRect(PalWnd, &p);
    int left = Clamp(x, s.left, std::max<int>(s.left, s.right - (p.right - p.left)));
    int top = Clamp(y, s.top, std::max<int>(s.top, s.bottom - (p.bottom - p.top)));
    SetWindowPos(PalWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

static void GetZoom()
{
    int16_t zoom = 0;
    if (!ReadNumber("Zoom", &zoom) || zoom < MIN_ZOOM || zoom > MAX_ZOOM)
        return;
    CELLSIZE_X = CELLSIZE_Y = zoom;
    CheckZoomItem(IDM_ZOOM_CUSTOM);
    const struct {
        int16_t size;
        int16_t command;
    } named[] = {{8, IDM_ZOOM_TINY}, {16, IDM_ZOOM_SMALL}, {24, IDM_ZOOM_MEDIUM}, {32, IDM_ZOOM_LARGE}};
    for (const auto &n : named)
        if (n.size == zoom)
            PostMessage(MainWnd, WM_COMMAND, WPARAM(n.command), 0);
}

int16_t GetSettings()
{
    int16_t value = 0;
    SaveOnExit = ReadNumber("SaveOnClose", &value) && value == 1 ? 1 : 0;
    Check(IDM_SAVE_ON_EXIT, SaveOnExit == 1);

    GetZoom();

    int16_t palX, palY;
    if (ReadNumber("PalX", &palX) && ReadNumber("PalY", &palY))
        PlacePalette(palX, palY);
    int16_t winX, winY, winW, winH;
    if (ReadNumber("WinX", &winX) && ReadNumber("WinY", &winY) && ReadNumber("WinWidth", &winW) &&
        ReadNumber("WinHeight", &winH))
        PlaceMainWindow(winX, winY, winW, winH);

    GridState = ReadSwitch("ShowGrid");
    if (!GridState)
        Check(IDM_SHOW_GRID, false);
    GridBarsOn = ReadSwitch("ShowGridBars");
    if (!GridBarsOn) {
        GBXSize = GBYSize = 0;
        Check(IDM_SHOW_GRIDBARS, false);
    }
    ToolBarOn = ReadSwitch("ShowToolBar");
    if (!ToolBarOn) {
        TBarSize = 0;
        Check(IDM_SHOW_TOOLBAR, false);
    }
    StatusBarOn = ReadSwitch("ShowStatusBar");
    if (!StatusBarOn) {
        SBSize = 0;
        Check(IDM_SHOW_STATUSBAR, false);
    }
    UseBackup = ReadSwitch("UseBackup");
    if (!UseBackup)
        Check(IDM_TIMED_BACKUP, false);
    CheckMap = ReadSwitch("CheckOnSave");
    if (!CheckMap)
        Check(IDM_CHECK_ON_SAVE, false);
    BackupInterval = ReadNumber("BackupTime", &value) ? value : 10;
    if (ReadNumber("PaletteZoom", &value))
        SetPaletteZoom(value);   // anything but 16, 24 or 32 leaves the natural size
    CheckPaletteZoom();
    return 0;
}

bool SavePaletteZoom() { return WriteNumber("PaletteZoom", PaletteZoom); }

int16_t SaveSettings()
{
    RECT main{}, pal{};
    GetWindowRect(MainWnd, &main);
    GetWindowRect(PalWnd, &pal);
    bool ok = WriteKey("SaveOnClose", SaveOnExit ? "1" : "0");
    ok = WriteNumber("Zoom", CELLSIZE_X) && ok;
    ok = WriteNumber("WinX", main.left) && ok;
    ok = WriteNumber("WinY", main.top) && ok;
    ok = WriteNumber("WinWidth", main.right - main.left) && ok;
    ok = WriteNumber("WinHeight", main.bottom - main.top) && ok;
    ok = WriteNumber("PalX", pal.left) && ok;
    ok = WriteNumber("PalY", pal.top) && ok;
    ok = WriteKey("ShowGrid", GridState ? "1" : "0") && ok;
    ok = WriteKey("ShowGridBars", GridBarsOn ? "1" : "0") && ok;
    ok = WriteKey("ShowToolBar", ToolBarOn ? "1" : "0") && ok;
    ok = WriteKey("ShowStatusBar", StatusBarOn ? "1" : "0") && ok;
    ok = WriteNumber("UseBackup", UseBackup) && ok;
    ok = WriteNumber("BackupTime", BackupInterval) && ok;
    ok = WriteKey("CheckOnSave", CheckMap ? "1" : "0") && ok;
    ok = SavePaletteZoom() && ok;
    if (!ok)
        MessageBox(MainWnd, "The settings could not be saved.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int16_t GetLastMap()
{
    ReadKey("LastFile", LastFile, sizeof LastFile);
    ReadKey("LastMap", LastMap, sizeof LastMap);
    char num[PATH_ROOM];
    ReadKey("LastMapNum", num, sizeof num);
    LastMapNum = NumberFromText(num, 6);
    return 0;
}

int16_t UpdateLastFile(const char *file, const char *mapName, int16_t mapNum)
{
    // The callers often pass the globals themselves; copy through a buffer so they may alias.
    char name[sizeof LastMap];
    snprintf(name, sizeof name, "%s", mapName ? mapName : "");
    if (file != LastFile)
        snprintf(LastFile, sizeof LastFile, "%s", file ? file : "");
    snprintf(LastMap, sizeof LastMap, "%s", name);
    LastMapNum = mapNum;
    ShowLastMapItem();

    // The record is written after every open and save: a store that cannot take it is reported
    // once, not at every save, until a write succeeds again.
    static bool reported = false;
    bool ok = WriteKey("LastMap", LastMap);
    ok = WriteNumber("LastMapNum", LastMapNum) && ok;
    ok = WriteKey("LastFile", LastFile) && ok;
    if (!ok && !reported)
        MessageBox(MainWnd, "The last map could not be recorded in the settings.", APP_CAPTION,
                   MB_OK | MB_ICONEXCLAMATION);
    reported = !ok;
    return 0;
}

// An extension key is ours when it opens and holds exactly "VARNMapper".
static bool ExtensionIsOurs(const char *extension)
{
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, extension, &key) != ERROR_SUCCESS)
        return false;
    char value[PATH_ROOM] = "";
    LONG n = sizeof value;
    if (RegQueryValue(key, nullptr, value, &n) != ERROR_SUCCESS)
        value[0] = 0;
    RegCloseKey(key);
    return strcmp(value, OUR_CLASS) == 0;
}

int16_t Associate()
{
    static const char *const extensions[] = {".LVX", ".CBX", ".QGN"};
    bool done = true;
    for (const char *e : extensions)
        done = ExtensionIsOurs(e) && done;
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CLASSES_ROOT, OPEN_COMMAND_KEY, &key) == ERROR_SUCCESS)
        RegCloseKey(key);
    else
        done = false;
    // "Don't ask again", once ticked, is kept whatever the answer was.
    if (done || !ReadSwitch(ASK_ASSOCIATE_KEY))
        return 0;
    BOOL dontAsk = FALSE;
    int answer = MessageBoxCheck(MainWnd, ASSOCIATE_QUESTION, APP_CAPTION, MB_YESNO | MB_ICONQUESTION,
                                 "&Don't ask again", &dontAsk);
    if (dontAsk && !WriteNumber(ASK_ASSOCIATE_KEY, 0))
        MessageBox(MainWnd, "The answer could not be kept in the settings; the question comes again.", APP_CAPTION,
                   MB_OK | MB_ICONEXCLAMATION);
    if (answer != IDYES)
        return 0;

    bool ok = true;
    for (const char *e : extensions)
        ok = RegSetValue(HKEY_CLASSES_ROOT, e, REG_SZ, OUR_CLASS, DWORD(strlen(OUR_CLASS))) == ERROR_SUCCESS && ok;
    char program[1024] = "";
    GetModuleFileName(hInst, program, sizeof program);
    std::string command = std::string(program) + " %1";
    ok = RegSetValue(HKEY_CLASSES_ROOT, OPEN_COMMAND_KEY, REG_SZ, command.c_str(), DWORD(command.size())) ==
             ERROR_SUCCESS &&
         ok;
    if (!ok)
        MessageBox(MainWnd, "The level files could not be associated with Tessellor.", APP_CAPTION,
                   MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

bool ReadSettingNumber(const char *name, int16_t *value) { return ReadNumber(name, value); }
bool WriteSettingNumber(const char *name, int value) { return WriteNumber(name, value); }
