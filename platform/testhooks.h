// Test hooks of the windowing layer: compiled in, off unless a test turns them on.
//
// With hooks on, nothing waits for a person: a message box, file dialog or modal dialog takes the
// next queued answer or driver; with none queued it reports a failure through the handler (the
// test fails instead of blocking) and answers with its default (message box), cancel (file
// dialog) or IDCANCEL (dialog).
#pragma once
#include "platform/windows.h"
#include <QImage>
#include <functional>
#include <string>
#include <vector>

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type; // MB_* button set, icon and default button
    std::string check = "";   // the text of its check box (MessageBoxCheck), "" without one
    RECT place = {};          // where it is put on the screen; empty: over its owner
};

void TestHooksEnable(bool on); // also clears every queue
bool TestHooksEnabled();
// checked: the box's check box, when it has one, is left ticked.
void TestQueueMessageBoxAnswer(int answer, bool checked = false);
void TestSetFailureHandler(std::function<void(const std::string &)> handler);
const std::vector<MessageBoxRecord> &TestMessageBoxLog();
void TestClearMessageBoxLog();

// File dialogs: the next GetOpenFileName / GetSaveFileName returns this path (TRUE), or cancels.
// The log holds every file dialog's filter index, default extension and whether it was a save.
void TestQueueFileDialogAnswer(const std::string &path);
void TestQueueFileDialogCancel();
struct FileDialogRecord {
    bool save;
    std::vector<std::string> filter; // description, pattern, description, pattern, ...
    std::string defExt;
    DWORD flags;
};
const std::vector<FileDialogRecord> &TestFileDialogLog();

// Dialog drivers: the next DialogBox (of that template, or of any when templateName is empty)
// runs the driver once it has processed WM_INITDIALOG and is shown. A driver fills controls and
// clicks them; if the dialog is still open when the driver returns, it stays open until something
// ends it (a later click, a timer) - a driver that leaves it open with nothing else queued is
// reported as a failure and the dialog is cancelled.
using DialogDriver = std::function<void(HWND dlg)>;
void TestQueueDialogDriver(const std::string &templateName, DialogDriver driver);
// Templates are looked for in this folder (NAME.ui) before the embedded ones; empty: embedded only.
void TestSetTemplateFolder(const std::string &folder);
// Names of the templates DialogBox was asked for, in order.
const std::vector<std::string> &TestDialogLog();
void TestClearDialogLog();
// The dialog currently running modally (innermost), or null.
HWND TestCurrentDialog();

// Acting on controls the way a person does; each sends the notifications a real click, typing or
// selection sends (BN_CLICKED, EN_CHANGE, LBN_SELCHANGE, LBN_DBLCLK) through the same path.
void TestClickControl(HWND dlg, int id);
void TestTypeText(HWND dlg, int id, const std::string &text); // replaces the edit's text
void TestSelectListItem(HWND dlg, int id, int index);
void TestDoubleClickListItem(HWND dlg, int id, int index);
// Enter, Escape or the close box of a dialog or window.
void TestPressEnter(HWND dlg);
void TestPressEscape(HWND dlg);
void TestCloseBox(HWND wnd);

// Synthetic input delivered as Qt events to the window's widget, so it takes the path real input
// takes (capture, key state, modifiers from the held keys). Coordinates are client coordinates.
// button: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
void TestMouseMove(HWND wnd, int x, int y);
void TestMouseDown(HWND wnd, int button, int x, int y);
void TestMouseUp(HWND wnd, int button, int x, int y);
void TestMouseDoubleClick(HWND wnd, int button, int x, int y);
// A turn of the mouse wheel over client point (x, y) with the keys held: delta in WHEEL_DELTA
// units, positive away from the user; horizontal for a sideways wheel (positive to the right).
void TestMouseWheel(HWND wnd, int x, int y, int delta, bool horizontal = false);
void TestKeyDown(HWND wnd, int vk);
void TestKeyUp(HWND wnd, int vk);
// A repeat of a key held down, as the keyboard sends it while the key stays down, to the focused
// control of the window (or the window itself).
void TestKeyRepeat(HWND wnd, int vk);
// A request of a window's own scroll bar (SB_HORZ / SB_VERT) or a scroll bar control (SB_CTL),
// made through the bar as a click or drag would: SB_LINEUP .. SB_BOTTOM, SB_THUMBTRACK and
// SB_THUMBPOSITION with the thumb position.
void TestScrollRequest(HWND wnd, int bar, int request, int thumbPos = 0);
// Rests the pointer at a client point of the window as long as a tip takes to show; returns the
// text of the tip that shows ("" for none) and takes the tip away again.
std::string TestHoverToolTip(HWND wnd, int x, int y);
// Lengths in pixels of the thumb of a window's scroll bar (SB_HORZ / SB_VERT) and of the groove
// it moves in, as the bar draws them; FALSE when the window has no such bar.
BOOL TestScrollThumb(HWND wnd, int bar, int *thumb, int *groove);
// Moves a top-level window's outer top-left corner to (x, y) the way the user dragging its caption
// does (the window system moves it, not the program).
void TestDragWindow(HWND wnd, int x, int y);
// True when the window system is told that wnd is a tool window kept above owner's window.
BOOL TestStaysAbove(HWND wnd, HWND owner);
// Chooses a menu item of the window's menu as a person would (nothing happens when it is greyed).
void TestChooseMenuItem(HWND wnd, UINT id);

// Runs the queue until it is idle: posted messages, then pending paints. Returns the number of
// messages delivered. Stops early at WM_QUIT (which stays queued for GetMessage).
int TestProcessMessages();
// The backing image of a window's client area (a copy), null image for no window.
QImage TestWindowImage(HWND wnd);
// What the screen shows of a window's client area once everything drawn has been shown (the
// window system's own copy, not the backing image), at device pixels: k times the client's size
// on a screen of k device pixels a pixel; null image when it cannot be read.
QImage TestScreenImage(HWND wnd);
// The whole number of device pixels a pixel of the window's screen (1 on a plain screen); 0 when
// the ratio is not whole or there is no such window.
int TestScreenScale(HWND wnd);
// Delivers WM_TIMER for a running timer now (FALSE when no such timer).
BOOL TestTimerTick(HWND wnd, UINT_PTR id);
// True when the window has an invalid region waiting for WM_PAINT; the bounding box goes to rect.
BOOL TestPendingPaint(HWND wnd, RECT *rect);

// Help viewer requests and program starts, logged. With a start handler set, ShellExecute calls
// it (file, parameters split into arguments) instead of starting anything and returns its result.
struct HelpRecord {
    HWND wnd;
    std::string file;
    UINT command;
    UINT_PTR data;
};
const std::vector<HelpRecord> &TestHelpLog();
// The page the help viewer shows ("qrc:/help/topic-8.html", with "#anchor" when it has one), or ""
// while it is closed; whether its search list is shown.
std::string TestHelpViewerPage();
bool TestHelpViewerSearching();
// The viewer is open and takes input, whatever modal dialog runs.
bool TestHelpViewerUsable();
// A key pressed in the viewer where its keyboard is ('A'..'Z' or VK_ESCAPE), with Ctrl or not.
void TestHelpViewerKey(int vk, bool control);
// Clicks the viewer's Close button; false when it is not open.
bool TestHelpViewerClose();
struct ShellExecuteRecord {
    std::string file;
    std::vector<std::string> arguments;
    std::string directory;
    int showState;
};
const std::vector<ShellExecuteRecord> &TestShellExecuteLog();
void TestSetShellExecuteHandler(std::function<int(const ShellExecuteRecord &)> handler);

// What assistive technology is told of a window or control, and the controls of a dialog: each
// with its id, accessible name, whether Tab reaches it (a radio button: its group, whose checked
// button Tab reaches and the arrow keys go on from) and whether it is a label or group box.
std::string TestAccessibleName(HWND wnd);
struct ControlRecord {
    int id;
    std::string accessibleName;
    bool tabStop;
    bool label;
};
std::vector<ControlRecord> TestDialogControls(HWND dlg);
