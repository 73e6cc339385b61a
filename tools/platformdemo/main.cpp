// platformdemo: draws tiles, a grid and text; the left button drags an inverted rubber band;
// File > Zoom... opens the "Zoom_Dlg" template; File > Message... asks a question; File > Help
// opens the help viewer on topic 12.
// A command-line argument "auto" walks through all of it by itself (for screenshots).
#include "platform/windows.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace {

// Runs one window whose messages all go to DEMOPROC, with Paint drawing the client area and
// ZOOMDEMOPROC serving the modal dialog. They share globals: Band and Dragging hold the drag, and
// Answer carries the last dialog or message box result to the next Paint. The tile bitmap is
// loaded before the window exists, because the first paint needs it. With "auto", a timer feeds
// the window the same mouse and menu messages a user would cause.
enum { CMD_DIALOG = 10, CMD_MESSAGE = 11, CMD_EXIT = 12, CMD_HELP = 13, TIMER_AUTO = 1 };

HWND MainWnd;
HBITMAP Tiles;
bool Dragging;
// left and top stay where the button went down, while right and bottom follow the pointer, so the
// rectangle may be reversed until NormalBand sorts it.
RECT Band;
// Counts the ticks of the automatic walk; a nonzero value also makes ZOOMDEMOPROC answer itself.
int Step;
char Answer[64] = "no dialog yet";

// A drag from (300,170) back to (60,40) comes out as left 60, top 40, right 300, bottom 170. Band
// itself keeps its order, so the anchor corner is not lost.
void NormalBand(RECT *out)
{
    SetRect(out, std::min(Band.left, Band.right), std::min(Band.top, Band.bottom), std::max(Band.left, Band.right),
            std::max(Band.top, Band.bottom));
}

// Inverting the same rectangle twice restores the pixels, so one call draws the band and the next
// erases it. This works only while Band is unchanged between the two.
void InvertBand()
{
    RECT r;
    NormalBand(&r);
    HDC dc = GetDC(MainWnd);
    InvertRect(dc, &r);
    ReleaseDC(MainWnd, dc);
}

void Paint(HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, Tiles);
    for (int i = 0; i < 18 * 6; ++i) {
        // Tile 20 is column 2 of row 1: it lands at (76,43) and comes from (32,16) in the bitmap.
        // The step of 33 for 32-pixel tiles leaves one pixel free for the grid lines.
        int x = 10 + (i % 18) * 33, y = 10 + (i / 18) * 33;
        StretchBlt(dc, x, y, 32, 32, mem, (i % 18) * 16, (i / 18) * 16, 16, 16, SRCCOPY);
    }
    // A bitmap can be in only one memory DC at a time, so Tiles is taken out before the DC goes
    // and is free for the next paint.
    SelectObject(mem, old);
    DeleteDC(mem);
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, grey);
    for (int i = 0; i <= 18; ++i) {
        MoveTo(dc, 9 + i * 33, 9);
        LineTo(dc, 9 + i * 33, 9 + 6 * 33);
    }
    for (int j = 0; j <= 6; ++j) {
        MoveTo(dc, 9, 9 + j * 33);
        LineTo(dc, 9 + 18 * 33, 9 + j * 33);
    }
    // The pen must leave the DC before it is deleted.
    SelectObject(dc, oldPen);
    DeleteObject(grey);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 0));
    // The 44 is the length of the literal; change both together.
    TextOut(dc, 12, 220, "Drag with the left button for a rubber band.", 44);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 12, 240, Answer, int(std::strlen(Answer)));
    EndPaint(wnd, &ps);
    if (Dragging) InvertBand();
}

BOOL ZOOMDEMOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        RECT d, r;
        GetWindowRect(GetDesktopWindow(), &d);
        GetWindowRect(dlg, &r);
        // The desktop's rectangle starts at 0,0, so its right and bottom serve as width and
        // height. A dialog 200 wide on a 1024 wide desktop goes to x = 412.
        MoveWindow(dlg, (d.right - (r.right - r.left)) / 2, (d.bottom - (r.bottom - r.top)) / 2, r.right - r.left,
                   r.bottom - r.top, FALSE);
        SetDlgItemText(dlg, 101, "24");
        // 0 to -1 selects the whole text, so typing replaces the 24.
        SendDlgItemMessage(dlg, 101, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dlg, 101));
        if (Step) SetTimer(dlg, 5, 1500, nullptr);
        // FALSE tells the dialog manager that the focus was set here; TRUE would let it choose the
        // control itself.
        return FALSE;
    }
    case WM_TIMER:
        // Stopped first, so the timer answers once, through the same IDOK path as a click.
        KillTimer(dlg, 5);
        SendMessage(dlg, WM_COMMAND, IDOK, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // Seven characters and the terminator; longer input is cut, and the sentence still
            // fits in Answer.
            char buf[8];
            GetDlgItemText(dlg, 101, buf, sizeof buf);
            std::snprintf(Answer, sizeof Answer, "The dialog answered %s.", buf);
            EndDialog(dlg, 0);
        } else if (LOWORD(wParam) == IDCANCEL) {
            std::snprintf(Answer, sizeof Answer, "The dialog was cancelled.");
            EndDialog(dlg, 1);
        }
        return TRUE;
    }
    return FALSE;
}

LRESULT DEMOPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: Paint(wnd); return 0;
    case WM_LBUTTONDOWN:
        // With the capture, moves and the button release arrive even when the pointer leaves the
        // window.
        SetCapture(wnd);
        Dragging = true;
        // Both corners start at the pointer. Coordinates are signed, since under capture a point
        // left of or above the client area is negative.
        Band = RECT{int16_t(GET_X_LPARAM(lParam)), int16_t(GET_Y_LPARAM(lParam)), int16_t(GET_X_LPARAM(lParam)),
                    int16_t(GET_Y_LPARAM(lParam))};
        InvertBand();
        return 0;
    case WM_MOUSEMOVE:
        if (Dragging) {
            InvertBand(); // erase the old band
            Band.right = int16_t(GET_X_LPARAM(lParam));
            Band.bottom = int16_t(GET_Y_LPARAM(lParam));
            InvertBand();
        }
        return 0;
    case WM_LBUTTONUP:
        // A release without a press here must not invert a leftover band.
        if (Dragging) {
            InvertBand();
            Dragging = false;
            ReleaseCapture();
        }
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case CMD_DIALOG:
            if (DialogBox(GetProgramInstance(), "Zoom_Dlg", wnd, ZOOMDEMOPROC) == -1)
                MessageBox(wnd, "Could not create dialog!", "Error!", MB_OK | MB_ICONEXCLAMATION);
            // The background is erased too, because the text is drawn transparently and the old
            // answer would show through the new one.
            InvalidateRect(wnd, nullptr, TRUE);
            return 0;
        case CMD_MESSAGE: {
            int a = MessageBox(wnd, "Is the rubber band visible?", "Platform demo", MB_YESNO | MB_ICONQUESTION);
            std::snprintf(Answer, sizeof Answer, "The message box answered %s.", a == IDYES ? "Yes" : "No");
            InvalidateRect(wnd, nullptr, TRUE);
            return 0;
        }
        case CMD_HELP: WinHelp(wnd, "KLX3.HLP", HELP_CONTEXT, 12); return 0;
        case CMD_EXIT: DestroyWindow(wnd); return 0;
        }
        return 0;
    case WM_TIMER:
        // The automatic walk: a band held in the middle of a drag, then the dialog, then a box.
        ++Step;
        // At 700 ms a tick, the dialog is asked for at about 2.1 s and answers itself 1.5 s later,
        // before step 6 at about 4.2 s. SendMessage finishes the press before the move starts;
        // PostMessage lets this handler return before a modal window opens.
        if (Step == 1) {
            SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 40));
            SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 170));
        } else if (Step == 3) {
            SendMessage(wnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 170));
            PostMessage(wnd, WM_COMMAND, CMD_DIALOG, 0);
        } else if (Step == 6) {
            KillTimer(wnd, TIMER_AUTO);
            SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 20));
            SendMessage(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 120));
            PostMessage(wnd, WM_COMMAND, CMD_MESSAGE, 0);
            PostMessage(wnd, WM_COMMAND, CMD_HELP, 0);
        }
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

} // namespace

int WINMAIN(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    Tiles = LoadBitmap(instance, "BackTiles_1");
    if (!Tiles) {
        MessageBox(nullptr, "The tile pictures are missing.", "Platform demo", MB_OK | MB_ICONSTOP);
        return 1;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = DEMOPROC;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(instance, "App_Icon");
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "PlatformDemo";
    RegisterClass(&wc);
    HMENU menu = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, CMD_DIALOG, "&Zoom...");
    AppendMenu(file, MF_STRING | MF_CHECKED, CMD_MESSAGE, "&Message...");
    AppendMenu(file, MF_STRING, CMD_HELP, "&Help topic 12...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, CMD_EXIT, "E&xit");
    AppendMenu(menu, MF_POPUP, UINT_PTR(file), "&File");
    // Until this returns MainWnd is null, so Paint and the dialog get their window as a parameter.
    // The window owns the menu from here and destroys it with itself.
    MainWnd = CreateWindow("PlatformDemo", "Platform demo", WS_OVERLAPPEDWINDOW, 20, 20, 640, 320, nullptr, menu, instance, nullptr);
    ShowWindow(MainWnd, show);
    UpdateWindow(MainWnd);
    if (commandLine && std::strcmp(commandLine, "auto") == 0) SetTimer(MainWnd, TIMER_AUTO, 700, nullptr);
    MSG m;
    // WM_QUIT, posted by WM_DESTROY, ends the loop and brings the exit status in wParam.
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    DeleteObject(Tiles);
    return int(m.wParam);
}
