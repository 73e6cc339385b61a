/*
 * Puts the editor into a known state for a test, acts on it through window messages and takes it
 * down again. SetUp resets the globals, makes the planes and opens the windows, in that order;
 * TearDown undoes this so that the next test in the same process starts clean. The gestures turn
 * cells into client points, send mouse or key messages to the editing window and, for the mouse,
 * run the queue before they return. State is then read straight from the planes, the menu and the
 * message box log.
 */
#include "shell_fixture.h"
#include "display/cells.h"
#include "display/grid.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "shell/globals.h"
#include "shell/winmain.h"
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>

// Everything start-up sets, as the program begins.
static void DefaultState()
{
    // The globals outlive a test, so each one that a test may change has to be set here again.
    // This comes before the main window opens, and the settings read then may replace values, as
    // they do with SaveOnExit.
    EDIT_MODE = TOOL_DRAW;
    PrevEditMode = 0;
    CurSet = 1;
    CurTile = 0;
    CurCellNum = 0;
    FillShapes = 0;
    DUP_MODE = DUP_COUNT = 0;
    TargInfo = 0;
    StoryAdj = FracAdj = StoryInc = FracInc = UseHeight = GADAdj = UseInc = 0;
    RangeSelect = 0;
    RangeRect = RECT{};
    RangeCells = RECT{};
    UndoActive = 1;
    PWallFlag = 0;
    strcpy(Map_File, "[No File]");
    strcpy(Map_Name, "[New Map]");
    Map_Num = 0;
    DocModified = MapSaved = 0;
    MapEmpty = 1;
    FILE_MODE = 2;
    OtherMap = 0;
    GResult = 0;
    LastFile[0] = LastMap[0] = 0;
    LastMapNum = 0;
    CELLSIZE_X = CELLSIZE_Y = 32;
    // A grid step is two pixels more than the cell of 32 while the grid is shown. CellX and CellY
    // count in these steps.
    GRIDSIZE_X = GRIDSIZE_Y = 34;
    STARTCELL_X = STARTCELL_Y = 0;
    GridState = 1;
    BGTiles_On = FGTiles_On = InfTiles_On = FloorsOn = TrueHeight = 1;
    Current_SET = 1;
    ToolBarOn = GridBarsOn = StatusBarOn = 1;
    TBarSize = 26;
    GBXSize = 20;
    GBYSize = 32;
    SBSize = 20;
    PalMin = PalAutoMin = 0;
    IgnoreNextMove = RangeMoveCount = 0;
    SaveOnExit = CheckMap = UseBackup = 1;
    BackupInterval = 10;
    MinutesPassed = AutoSaving = 0;
}

void ShellTest::SetUp()
{
    // A settings store of the test's own: what one test saves or records is not the next one's start.
    if (ownStore) {
        // Set before OpenMainWindow, during which the settings are read.
        setenv("XDG_CONFIG_HOME", scratch.file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", scratch.file("data").c_str(), 1);
        setenv("XDG_DATA_DIRS", scratch.file("system").c_str(), 1);   // an installed package is not this one
    }
    TestClearMessageBoxLog();
    TestClearDialogLog();
    // The system clipboard outlives a test: what one copied is not the next one's to paste.
    QGuiApplication::clipboard()->clear();
    DefaultState();
    hInst = GetProgramInstance();
    // The planes must exist before ClearMap can fill them, and the graphics are loaded before a
    // window needs them to paint.
    ASSERT_EQ(AllocateMap(), 0);
    ClearMap();
    ASSERT_EQ(LoadGraphics(hInst), 0);
    ASSERT_NE(OpenMainWindow(hInst), nullptr);
    ASSERT_NE(EdWnd, nullptr);
    TestProcessMessages();
    if (!needRoom)
        return;
    ASSERT_GT(NUMCELLS_X, 10) << "the editing window is too small for the tests";
    ASSERT_GT(NUMCELLS_Y, 8);
}

void ShellTest::TearDown()
{
    // Keys a test left pressed are let go while EdWnd still exists to receive them; otherwise they
    // would count as held in the next test.
    for (int vk : held)
        TestKeyUp(EdWnd, vk);
    held.clear();
    DestroyWindow(MainWnd);
    DestroyWindow(PalWnd);
    TestProcessMessages();
    // Closing the windows may leave a quit request in the queue, which the next test would take
    // for its own.
    TakeQuit();
    Cleanup();
    // The windows are gone; null handles keep later code from using stale ones.
    MainWnd = EdWnd = PalWnd = TBWnd = GXWnd = GYWnd = nullptr;
    FileWnd = ModeWnd = XWnd = YWnd = SBTileWnd = TileWnd = nullptr;
    TestHooksEnable(true);
}

void ShellTest::Command(unsigned id)
{
    // SendMessage returns when the command has been handled; the queue is then run for what the
    // command posted, such as repainting.
    SendMessage(MainWnd, WM_COMMAND, id, 0);
    TestProcessMessages();
}

// With the view at column 0 and steps of 34, column 5 gives 5 * 34 + 17 = 187. A column left of
// STARTCELL_X gives a negative point, so the cell must be in view.
int ShellTest::CellX(int column) { return (column - STARTCELL_X) * GRIDSIZE_X + GRIDSIZE_X / 2; }
int ShellTest::CellY(int row) { return (row - STARTCELL_Y) * GRIDSIZE_Y + GRIDSIZE_Y / 2; }

void ShellTest::Click(int button, int column, int row)
{
    TestMouseMove(EdWnd, CellX(column), CellY(row));
    TestMouseDown(EdWnd, button, CellX(column), CellY(row));
    TestMouseUp(EdWnd, button, CellX(column), CellY(row));
    TestProcessMessages();
}

// A first small move inside the pressed cell, then steps of one cell along the larger distance,
// as a hand passes the cells.
void ShellTest::Drag(int button, int c0, int r0, int c1, int r1)
{
    TestMouseMove(EdWnd, CellX(c0), CellY(r0));
    TestMouseDown(EdWnd, button, CellX(c0), CellY(r0));
    TestMouseMove(EdWnd, CellX(c0) + 2, CellY(r0) + 2);
    int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
    for (int i = 1; i <= steps; i++) {
        // Both ends are reached exactly and the shorter distance is spread by whole division: from
        // 0,0 to 4,2 the rows are 0, 1, 1, 2. With start and end in one cell the loop does not
        // run.
        int c = c0 + (c1 - c0) * i / steps, r = r0 + (r1 - r0) * i / steps;
        TestMouseMove(EdWnd, CellX(c) - 3, CellY(r) - 3);
        TestMouseMove(EdWnd, CellX(c), CellY(r));
    }
    TestMouseUp(EdWnd, button, CellX(c1), CellY(r1));
    TestProcessMessages();
}

void ShellTest::Select(int c0, int r0, int c1, int r1)
{
    Command(IDM_EDIT);
    TestMouseMove(EdWnd, CellX(c0), CellY(r0));
    TestMouseDown(EdWnd, VK_LBUTTON, CellX(c0), CellY(r0));
    // Three moves of one pixel inside the first cell start the selection; the pointer then jumps
    // to the far corner without passing the cells between, unlike Drag.
    for (int dx = 1; dx <= 3; dx++)
        TestMouseMove(EdWnd, CellX(c0) + dx, CellY(r0));
    TestMouseMove(EdWnd, CellX(c1), CellY(r1));
    TestMouseUp(EdWnd, VK_LBUTTON, CellX(c1), CellY(r1));
    TestProcessMessages();
    ASSERT_EQ(RangeSelect, 1);
}

void ShellTest::Hold(int vk)
{
    TestKeyDown(EdWnd, vk);
    held.push_back(vk);
}

void ShellTest::Release(int vk)
{
    TestKeyUp(EdWnd, vk);
    // Takes out each entry for the key, so one held twice is not released again by TearDown.
    held.erase(std::remove(held.begin(), held.end(), vk), held.end());
}

// The planes are stored row by row, 128 cells to a row: column 5 of row 5 is entry 645.
uint16_t ShellTest::BG(int column, int row) const { return hBGPlane[row * 128 + column]; }
uint16_t ShellTest::FG(int column, int row) const { return hFGPlane[row * 128 + column]; }
uint16_t ShellTest::Info(int column, int row) const { return hInfoPlane[row * 128 + column]; }

void ShellTest::Put(int column, int row, uint16_t bg, uint16_t fg, uint16_t info)
{
    // Writes to the planes directly, so there is no undo step, no change to DocModified and no
    // repaint.
    hBGPlane[row * 128 + column] = bg;
    hFGPlane[row * 128 + column] = fg;
    hInfoPlane[row * 128 + column] = info;
}

UINT ShellTest::MenuState(UINT id) const { return GetMenuState(GetMenu(MainWnd), id, MF_BYCOMMAND); }
bool ShellTest::Checked(UINT id) const { return (MenuState(id) & MF_CHECKED) != 0; }
bool ShellTest::Greyed(UINT id) const { return (MenuState(id) & MF_GRAYED) != 0; }

std::vector<std::string> ShellTest::Boxes() const
{
    std::vector<std::string> texts;
    for (const MessageBoxRecord &r : TestMessageBoxLog())
        texts.push_back(r.text);
    return texts;
}

bool ShellTest::TakeQuit(int *code)
{
    MSG msg;
    bool found = false;
    // Empties the queue: messages other than the quit are dispatched, not dropped, so the windows
    // still get them.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            found = true;
            if (code)
                *code = static_cast<int>(static_cast<intptr_t>(msg.wParam));
        } else {
            DispatchMessage(&msg);
        }
    }
    return found;
}

std::string ShellTest::MakeLevelFile(const std::string &name)
{
    // Each map has its own background number, 1, 2 or 3, so a single cell tells which one was
    // loaded. The slots match the rows of the map list.
    Plane alpha = FilledPlane(1), beta = FilledPlane(2), castle = FilledPlane(3), none = FilledPlane(0);
    std::string path = scratch.file(name);
    WriteFileBytes(path, BuildLevelFile({FixtureMapSlot(0, "Alpha", alpha, none, none),
                                         FixtureMapSlot(1, "Beta", beta, none, none),
                                         FixtureMapSlot(2, "Castle", castle, none, none)}));
    return path;
}
