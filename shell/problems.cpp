// The Problems panel. It does not hear of every change: a timer looks every ProblemsRefreshMs
// whether the planes differ from those of its last scan (a compare of 96 KB) and scans only then,
// so a user who keeps drawing sees it follow without waiting on it, whatever made the change
// (a tool, Undo, the history, a load). The list is refilled only when the entries changed.
#include "shell/problems.h"
#include "display/cellflash.h"
#include "analysis/errors.h"
#include "analysis/quickfix.h"
#include "display/grid.h"
#include "display/problemmarks.h"
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/history.h"
#include "model/planes.h"
#include "model/undo.h"
#include "shell/globals.h"
#include "shell/history_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Keeps a list of the checker's entries in step with the map while the panel is shown. Opening the
// panel starts a timer and makes a first scan. Each tick compares the map with the remembered
// copy, and a difference leads to Rescan, which renews the caption, the list and the marks on the
// map. Shown mirrors the list box line for line, so the buttons and keys turn the selected line
// into an entry through SelectedLine. Hiding the panel stops the timer and takes the marks away,
// but keeps the window for the next opening.
UINT ProblemsRefreshMs = 100;

namespace {

constexpr UINT_PTR REFRESH_TIMER = 1;
constexpr int BUTTON_HEIGHT = 26, BUTTON_WIDTH = 80, GAP = 4;

HWND Panel = nullptr;
std::vector<ERRORENTRY> Shown;   // the entries in the list, line for line
int Scans = 0;

// The map as the last scan saw it.
uint16_t SeenPlanes[3][PLANE_WORDS];
// No scan stores -1 here; it stands for a map not yet seen.
int16_t SeenEmpty = -1, SeenModified = -1;

HWND Item(int id) { return GetDlgItem(Panel, id); }

// The two flags are compared first because they are cheap. A change of either flag counts as a
// change of the map even when the planes are equal.
bool MapAsSeen()
{
    return SeenEmpty == MapEmpty && SeenModified == DocModified &&
           std::memcmp(SeenPlanes[0], hBGPlane, PLANE_BYTES) == 0 &&
           std::memcmp(SeenPlanes[1], hFGPlane, PLANE_BYTES) == 0 &&
           std::memcmp(SeenPlanes[2], hInfoPlane, PLANE_BYTES) == 0;
}

void RememberMap()
{
    std::memcpy(SeenPlanes[0], hBGPlane, PLANE_BYTES);
    std::memcpy(SeenPlanes[1], hFGPlane, PLANE_BYTES);
    std::memcpy(SeenPlanes[2], hInfoPlane, PLANE_BYTES);
    SeenEmpty = MapEmpty;
    SeenModified = DocModified;
}

// Order counts, and messages are compared by their text, not by their pointers.
bool SameEntries(const std::vector<ERRORENTRY> &a, const std::vector<ERRORENTRY> &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].kind != b[i].kind || a[i].cell != b[i].cell || std::strcmp(a[i].message, b[i].message) != 0)
            return false;
    return true;
}

// Cells are numbered row by row: cell TTLCELLS_X + 3 is column 3 of row 1.
void InvalidateCell(int cell)
{
    const RECT rc = CellRect(int16_t(cell % TTLCELLS_X), int16_t(cell / TTLCELLS_X));
    InvalidateRect(EdWnd, &rc, FALSE);
}

// The marks follow the entries; only cells whose mark comes or goes are drawn again.
void MarkCells(const std::vector<ERRORENTRY> &entries)
{
    // Static to keep an array of one flag per map cell off the stack, so it still holds the last
    // call's flags and must be cleared first.
    static bool marked[PLANE_WORDS];
    std::memset(marked, 0, sizeof marked);
    // Entries without a cell carry a negative number and get no mark. An empty list therefore
    // clears every mark, which is how Hide and WM_DESTROY use this.
    for (const ERRORENTRY &e : entries)
        if (e.cell >= 0 && e.cell < PLANE_WORDS) marked[e.cell] = true;
    for (int n = 0; n < PLANE_WORDS; n++) {
        if (ProblemCellMarked[n] == marked[n]) continue;
        ProblemCellMarked[n] = marked[n];
        InvalidateCell(n);
    }
}

// Gives -1 for no selection and also for the extra line that counts unlisted problems. With 200
// entries shown, that line has index 200, which is past the end of Shown.
int SelectedLine()
{
    LRESULT line = SendMessage(Item(PROBLEMS_LIST), LB_GETCURSEL, 0, 0);
    return line == LB_ERR || line >= LRESULT(Shown.size()) ? -1 : int(line);
}

void EnableButtons()
{
    const int line = SelectedLine();
    const bool cell = line >= 0 && Shown[line].cell >= 0;
    const bool fix = line >= 0 && ProblemHasFix(Shown[line].message);
    EnableWindow(Item(PROBLEMS_GOTO), cell);
    EnableWindow(Item(PROBLEMS_FIX), fix);
    EnableWindow(Item(PROBLEMS_FIX_ALL), fix);
}

// Refills the list, keeping the selected entry selected when it is still there.
void FillList(const std::vector<ERRORENTRY> &entries, int count)
{
    HWND list = Item(PROBLEMS_LIST);
    // The selection and its entry must be read before the list is emptied and Shown is replaced.
    const int line = SelectedLine();
    const ERRORENTRY before = line >= 0 ? Shown[line] : ERRORENTRY{0, "", -1};
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    char text[ERROR_TEXT_SIZE];
    int select = line >= 0 ? std::min(line, int(entries.size()) - 1) : 0;
    for (size_t i = 0; i < entries.size(); i++) {
        const ERRORENTRY &e = entries[i];
        ErrorEntryText(e.kind, e.message, e.cell, text);
        SendMessage(list, LB_ADDSTRING, 0, LPARAM(text));
        if (e.cell == before.cell && std::strcmp(e.message, before.message) == 0) select = int(i);
    }
    if (count > int(entries.size())) {
        UnlistedProblemsText(count - int(entries.size()), text);
        SendMessage(list, LB_ADDSTRING, 0, LPARAM(text));
    }
    // Must come before EnableButtons, which looks up the selected line in Shown.
    Shown = entries;
    if (!entries.empty()) SendMessage(list, LB_SETCURSEL, WPARAM(select), 0);
    EnableButtons();
}

void Rescan()
{
    // Remembered before the scan, so the next tick compares against the map this scan was made
    // from.
    RememberMap();
    std::vector<ERRORENTRY> entries;
    const int count = LocateErrorsEx(nullptr, &entries);
    Scans++;
    char caption[32];
    std::snprintf(caption, sizeof caption, "Problems - %d", count);
    SetWindowText(Panel, caption);
    // The empty list box is a case of its own: on a first scan without problems both vectors are
    // empty, yet FillList must run to grey the buttons.
    if (!SameEntries(entries, Shown) || SendMessage(Item(PROBLEMS_LIST), LB_GETCOUNT, 0, 0) == 0) FillList(entries, count);
    MarkCells(entries);
}

void RefreshIfChanged()
{
    if (PlanesReady() && !MapAsSeen()) Rescan();
}

// The middle of the view: where a new player spawn is put.
int16_t ViewMiddle()
{
    // Held to the last column, as a view larger than the rest of the map would put the middle past
    // the edge. Starting at column 10 with 21 columns shown, the middle is 10 + 10 = 20.
    int column = std::min(STARTCELL_X + NUMCELLS_X / 2, TTLCELLS_X - 1);
    int row = std::min(STARTCELL_Y + NUMCELLS_Y / 2, TTLCELLS_Y - 1);
    return int16_t(CellIndex(column, row));
}

void GoToSelected()
{
    const int line = SelectedLine();
    if (line < 0 || Shown[line].cell < 0) return;
    CenterOnCell(Shown[line].cell, 0);
    InvalidateRect(EdWnd, nullptr, TRUE);
    FlashCell(CellColumn(Shown[line].cell), CellRow(Shown[line].cell));
}

// One press, one change: one undo snapshot before it and one history entry after it.
void FixSelected(bool all)
{
    const int line = SelectedLine();
    if (line < 0 || !ProblemHasFix(Shown[line].message)) return;
    const ERRORENTRY entry = Shown[line];
    UpdateUndo();
    const int changed = all ? FixAllOfKind(entry.message, ViewMiddle()) : FixProblem(entry, ViewMiddle());
    if (changed > 0) {
        char name[40];
        // A long message is cut to fit the 40 bytes, terminator included.
        std::snprintf(name, sizeof name, "%s: %s", all ? "Fix All" : "Fix", entry.message);
        NoteChange(name, 0);
        UpdateRedoItem();
    }
    // Scanning here shows the result at once and remembers the changed map, so the next tick need
    // not scan again for this fix.
    Rescan();
}

void Layout(int width, int height)
{
    // At height 200 the list gets 200 - 26 - 8 = 166 and the buttons start at 170. Below 34 the
    // list height stays 0 instead of going negative.
    const int listHeight = std::max(0, height - BUTTON_HEIGHT - 2 * GAP);
    MoveWindow(Item(PROBLEMS_LIST), 0, 0, width, listHeight, TRUE);
    const int ids[] = {PROBLEMS_GOTO, PROBLEMS_FIX, PROBLEMS_FIX_ALL};
    for (int i = 0; i < 3; i++)
        MoveWindow(Item(ids[i]), GAP + i * (BUTTON_WIDTH + GAP), listHeight + GAP, BUTTON_WIDTH, BUTTON_HEIGHT, TRUE);
}

void AddControls(HWND wnd)
{
    // LBS_WANTKEYBOARDINPUT brings the WM_VKEYTOITEM messages and LBS_NOTIFY the clicks. The list
    // must stay unsorted, since line numbers index Shown. The size is provisional until WM_SIZE
    // calls Layout.
    CreateWindow("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, 0, 0, 10,
                 10, wnd, reinterpret_cast<HMENU>(uintptr_t(PROBLEMS_LIST)), hInst, nullptr);
    const struct {
        int id;
        const char *text;
    } buttons[] = {{PROBLEMS_GOTO, "&Go To"}, {PROBLEMS_FIX, "&Fix"}, {PROBLEMS_FIX_ALL, "Fix &All"}};
    for (const auto &b : buttons)
        CreateWindow("BUTTON", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, wnd,
                     reinterpret_cast<HMENU>(uintptr_t(b.id)), hInst, nullptr);
}

void Hide()
{
    KillTimer(Panel, REFRESH_TIMER);
    ShowWindow(Panel, SW_HIDE);
    MarkCells({});
    Shown.clear();
    SeenEmpty = SeenModified = -1;   // the next opening scans afresh
}

HWND MakePanel()
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PROBLEMSPROC;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(uintptr_t(COLOR_BTNFACE + 1));
    wc.lpszClassName = "Problems";
    // The result is not checked: when the panel is made again after being destroyed, the class is
    // already registered.
    RegisterClass(&wc);
    RECT main{};
    GetWindowRect(MainWnd, &main);
    const int width = 420, height = 260;
    // Created without WS_VISIBLE, so ProblemsCommand finds it hidden and starts the timer and
    // first scan.
    return CreateWindowEx(WS_EX_TOOLWINDOW, "Problems", "Problems - 0",
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, main.right - width - 20,
                          main.bottom - height - 40, width, height, MainWnd, nullptr, hInst, nullptr);
}

} // namespace

HWND ProblemsWindow() { return Panel; }
int ProblemsScans() { return Scans; }

void ProblemsCommand()
{
    if (!Panel && !(Panel = MakePanel())) {
        MessageBox(MainWnd, "Could not create the Problems window!", "Error!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A panel already showing keeps its timer and list and is just brought forward. The interval
    // is read here, so a changed ProblemsRefreshMs takes effect at the next opening.
    if (!IsWindowVisible(Panel)) {
        ShowWindow(Panel, SW_SHOWNORMAL);
        SetTimer(Panel, REFRESH_TIMER, ProblemsRefreshMs, nullptr);
        Rescan();
    }
    SetActiveWindow(Panel);
    SetFocus(Item(PROBLEMS_LIST));
}

LRESULT PROBLEMSPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // Set before CreateWindowEx returns, because Item needs it for messages that arrive during
        // creation.
        Panel = wnd;
        AddControls(wnd);
        return 0;
    case WM_SIZE:
        Layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_TIMER:
        if (wParam == REFRESH_TIMER) RefreshIfChanged();
        return 0;
    case WM_CLOSE:
        // Returning without DefWindowProc keeps the window from being destroyed.
        Hide();
        return 0;
    case WM_DESTROY:
        MarkCells({});
        Panel = nullptr;
        Shown.clear();
        return 0;
    case WM_VKEYTOITEM:
        if (LOWORD(wParam) == VK_RETURN) {
            GoToSelected();
            // -2 tells the list box that the key was dealt with; -1 below leaves it to the default
            // action, such as moving the selection.
            return -2;
        }
        if (LOWORD(wParam) == VK_ESCAPE) {
            Hide();
            return -2;
        }
        return -1;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case PROBLEMS_LIST:
            if (HIWORD(wParam) == LBN_DBLCLK) GoToSelected();
            else EnableButtons();
            return 0;
        case PROBLEMS_GOTO: GoToSelected(); return 0;
        case PROBLEMS_FIX: FixSelected(false); return 0;
        case PROBLEMS_FIX_ALL: FixSelected(true); return 0;
        }
        break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}
