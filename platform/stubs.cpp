// Placeholder bodies until the layer is complete.
#include "platform/testhooks.h"

// Gives the windowing, drawing, menu, dialog, registry and test-hook functions bodies that ignore
// their arguments and do no work, so that callers compile and link. A result is value-initialised:
// a null handle or pointer, zero, FALSE or a null QImage. Output buffers and structures are left
// untouched, so a caller has to fill them beforehand or test the result before reading them. No
// state passes from one call to the next; four log functions merely keep an empty static vector to
// return by reference. A program may hold one definition of each function, so a body added
// elsewhere must replace the line here.
HINSTANCE GetProgramInstance() { return {}; }
// Reports zero characters and does not write even a terminator, so the buffer is a valid string
// only if the caller made it one.
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size) { return {}; }
UINT GetWindowsDirectory(LPSTR buffer, UINT size) { return {}; }
// Time stands still here: now minus start is 0 - 0 = 0, so a loop waiting for the count to pass
// start + 50 would not end.
DWORD GetTickCount() { return {}; }
void MessageBeep(UINT type) {}
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return {}; }
HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return {}; }
BOOL DestroyCursor(HCURSOR cursor) { return {}; }
BOOL DestroyIcon(HICON icon) { return {}; }
HCURSOR SetCursor(HCURSOR cursor) { return {}; }
BOOL GetCursorPos(POINT *point) { return {}; }
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) { return {}; }
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) { return {}; }
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) { return {}; }
// The resource chain yields null from FindResource through to here, and SizeofResource gives 0, so
// there are no bytes to read behind this pointer.
LPVOID LockResource(HGLOBAL data) { return {}; }
BOOL UnlockResource(HGLOBAL data) { return {}; }
BOOL FreeResource(HGLOBAL data) { return {}; }
DWORD SizeofResource(HINSTANCE instance, HRSRC resource) { return {}; }
// An atom of 0 is the Win32 failure value. The window procedure in wndClass is not recorded
// anywhere.
ATOM RegisterClass(const WNDCLASS *wndClass) { return {}; }
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) { return {}; }
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS *wndClass) { return {}; }
// No window procedure runs, so set-up done in WM_CREATE does not happen and param reaches nobody.
// A null handle is also what Win32 gives on failure.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) { return {}; }
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) { return {}; }
BOOL DestroyWindow(HWND wnd) { return {}; }
// FALSE for any handle, so code guarded by this test is skipped.
BOOL IsWindow(HWND wnd) { return {}; }
BOOL ShowWindow(HWND wnd, int showState) { return {}; }
BOOL UpdateWindow(HWND wnd) { return {}; }
BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) { return {}; }
BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) { return {}; }
BOOL BringWindowToTop(HWND wnd) { return {}; }
// The rectangle keeps its old contents. A width taken as right - left is meaningful only if the
// caller initialised both.
BOOL GetClientRect(HWND wnd, RECT *rect) { return {}; }
BOOL GetWindowRect(HWND wnd, RECT *rect) { return {}; }
BOOL ClientToScreen(HWND wnd, POINT *point) { return {}; }
BOOL ScreenToClient(HWND wnd, POINT *point) { return {}; }
HWND GetDesktopWindow() { return {}; }
HWND GetParent(HWND wnd) { return {}; }
HWND SetParent(HWND wnd, HWND parent) { return {}; }
BOOL IsIconic(HWND wnd) { return {}; }
BOOL IsZoomed(HWND wnd) { return {}; }
BOOL IsWindowVisible(HWND wnd) { return {}; }
BOOL IsWindowEnabled(HWND wnd) { return {}; }
BOOL IsChild(HWND parent, HWND wnd) { return {}; }
BOOL EnableWindow(HWND wnd, BOOL enable) { return {}; }
int GetWindowText(HWND wnd, LPSTR buffer, int size) { return {}; }
int GetWindowTextLength(HWND wnd) { return {}; }
HWND SetFocus(HWND wnd) { return {}; }
HWND GetFocus() { return {}; }
HWND SetActiveWindow(HWND wnd) { return {}; }
HWND GetActiveWindow() { return {}; }
HWND SetCapture(HWND wnd) { return {}; }
BOOL ReleaseCapture() { return {}; }
HWND GetCapture() { return {}; }
LONG_PTR GetWindowLong(HWND wnd, int index) { return {}; }
// The value is not stored: after setting 5, GetWindowLong still gives 0. The 0 returned here
// stands for the previous value, which in Win32 can be a real one as well as a failure.
LONG_PTR SetWindowLong(HWND wnd, int index, LONG_PTR value) { return {}; }
// proc is not invoked, so a subclass procedure that forwards its messages here gets 0 and the
// earlier procedure does not see them.
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) { return {}; }
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) { return {}; }
HWND FindWindow(LPCSTR className, LPCSTR windowName) { return {}; }
int GetSystemMetrics(int index) { return {}; }
COLORREF GetSysColor(int index) { return {}; }
// Nothing is delivered, and the 0 cannot be told from a handler that answered 0.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) { return {}; }
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) { return {}; }
void PostQuitMessage(int exitCode) {}
// Win32 returns 0 here for WM_QUIT, so a loop of the form while (GetMessage(...)) stops before its
// first pass, with msg unset.
BOOL GetMessage(MSG *msg, HWND wnd, UINT filterMin, UINT filterMax) { return {}; }
// FALSE means an empty queue, so a loop that drains messages ends at once.
BOOL PeekMessage(MSG *msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove) { return {}; }
BOOL TranslateMessage(const MSG *msg) { return {}; }
LRESULT DispatchMessage(const MSG *msg) { return {}; }
// Returns immediately instead of blocking, so an idle loop built on it would spin.
BOOL WaitMessage() { return {}; }
// A timer id of 0 is the Win32 failure value; proc is not kept and no tick follows.
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc) { return {}; }
BOOL KillTimer(HWND wnd, UINT_PTR id) { return {}; }
int SetScrollPos(HWND wnd, int bar, int pos, BOOL redraw) { return {}; }
// Stays 0 whatever SetScrollPos was given, since neither function keeps a position.
int GetScrollPos(HWND wnd, int bar) { return {}; }
BOOL SetScrollRange(HWND wnd, int bar, int minPos, int maxPos, BOOL redraw) { return {}; }
BOOL GetScrollRange(HWND wnd, int bar, int *minPos, int *maxPos) { return {}; }
BOOL ShowScrollBar(HWND wnd, int bar, BOOL show) { return {}; }
BOOL ValidateRect(HWND wnd, const RECT *rect) { return {}; }
BOOL GetUpdateRect(HWND wnd, RECT *rect, BOOL erase) { return {}; }
// paint is not filled in, so its device context and update rectangle hold whatever the caller put
// there.
HDC BeginPaint(HWND wnd, PAINTSTRUCT *paint) { return {}; }
BOOL EndPaint(HWND wnd, const PAINTSTRUCT *paint) { return {}; }
HDC GetDC(HWND wnd) { return {}; }
int ReleaseDC(HWND wnd, HDC dc) { return {}; }
BOOL ScrollWindow(HWND wnd, int dx, int dy, const RECT *scrollRect, const RECT *clipRect) { return {}; }
HDC CreateCompatibleDC(HDC dc) { return {}; }
BOOL DeleteDC(HDC dc) { return {}; }
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) { return {}; }
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits) { return {}; }
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER *header, DWORD init, const void *bits, const BITMAPINFO *info, UINT usage) { return {}; }
// Zero bytes copied: the structure behind buffer, such as a bitmap's width and height, is not set.
int GetObject(HGDIOBJ object, int size, LPVOID buffer) { return {}; }
HGDIOBJ GetStockObject(int object) { return {}; }
HPEN CreatePen(int style, int width, COLORREF colour) { return {}; }
HBRUSH CreateSolidBrush(COLORREF colour) { return {}; }
// The usual pattern of saving the previous object and selecting it back passes null the second
// time, which is harmless with this body.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return {}; }
BOOL DeleteObject(HGDIOBJ object) { return {}; }
HPALETTE CreatePalette(const LOGPALETTE *palette) { return {}; }
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) { return {}; }
UINT RealizePalette(HDC dc) { return {}; }
int GetDeviceCaps(HDC dc, int index) { return {}; }
DWORD MoveTo(HDC dc, int x, int y) { return {}; }
BOOL MoveToEx(HDC dc, int x, int y, POINT *previous) { return {}; }
BOOL LineTo(HDC dc, int x, int y) { return {}; }
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) { return {}; }
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) { return {}; }
int FillRect(HDC dc, const RECT *rect, HBRUSH brush) { return {}; }
int FrameRect(HDC dc, const RECT *rect, HBRUSH brush) { return {}; }
BOOL InvertRect(HDC dc, const RECT *rect) { return {}; }
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) { return {}; }
// Zero is black as a COLORREF, whereas Win32 marks a failed read with CLR_INVALID, so the result
// looks like an ordinary pixel.
COLORREF GetPixel(HDC dc, int x, int y) { return {}; }
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) { return {}; }
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight, DWORD rop) { return {}; }
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) { return {}; }
int SetStretchBltMode(HDC dc, int mode) { return {}; }
COLORREF SetTextColor(HDC dc, COLORREF colour) { return {}; }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return {}; }
int SetBkMode(HDC dc, int mode) { return {}; }
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) { return {}; }
int DrawText(HDC dc, LPCSTR text, int length, RECT *rect, UINT format) { return {}; }
BOOL GetTextMetrics(HDC dc, TEXTMETRIC *metrics) { return {}; }
// Win32 packs the width in the low word and the height in the high word, so 0 means an extent of 0
// by 0.
DWORD GetTextExtent(HDC dc, LPCSTR text, int length) { return {}; }
// The rectangle helpers below do no arithmetic either. SetRect(&r, 1, 2, 3, 4) leaves r as it was,
// so r must not be read on the strength of this call.
BOOL SetRect(RECT *rect, int left, int top, int right, int bottom) { return {}; }
BOOL SetRectEmpty(RECT *rect) { return {}; }
BOOL CopyRect(RECT *dest, const RECT *src) { return {}; }
// FALSE for every rectangle, including one with no area, so callers take the branch for a
// rectangle that has content.
BOOL IsRectEmpty(const RECT *rect) { return {}; }
BOOL PtInRect(const RECT *rect, POINT point) { return {}; }
BOOL OffsetRect(RECT *rect, int dx, int dy) { return {}; }
BOOL InflateRect(RECT *rect, int dx, int dy) { return {}; }
BOOL IntersectRect(RECT *dest, const RECT *a, const RECT *b) { return {}; }
BOOL UnionRect(RECT *dest, const RECT *a, const RECT *b) { return {}; }
// FALSE even when both pointers name the same rectangle.
BOOL EqualRect(const RECT *a, const RECT *b) { return {}; }
HMENU LoadMenu(HINSTANCE instance, LPCSTR name) { return {}; }
HMENU CreateMenu() { return {}; }
HMENU CreatePopupMenu() { return {}; }
BOOL DestroyMenu(HMENU menu) { return {}; }
HMENU GetMenu(HWND wnd) { return {}; }
BOOL SetMenu(HWND wnd, HMENU menu) { return {}; }
HMENU GetSubMenu(HMENU menu, int pos) { return {}; }
int GetMenuItemCount(HMENU menu) { return {}; }
UINT GetMenuItemID(HMENU menu, int pos) { return {}; }
// Win32 returns the previous check state, and 0 equals MF_UNCHECKED, so the item appears to have
// been present and unchecked.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) { return {}; }
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) { return {}; }
UINT GetMenuState(HMENU menu, UINT item, UINT flags) { return {}; }
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) { return {}; }
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text) { return {}; }
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text) { return {}; }
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text) { return {}; }
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return {}; }
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return {}; }
BOOL DrawMenuBar(HWND wnd) { return {}; }
HMENU GetSystemMenu(HWND wnd, BOOL revert) { return {}; }
// Returns at once without calling proc, so no WM_INITDIALOG arrives and the result is 0 whatever
// EndDialog is given.
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) { return {}; }
BOOL EndDialog(HWND dlg, int result) { return {}; }
HWND GetDlgItem(HWND dlg, int id) { return {}; }
int GetDlgCtrlID(HWND wnd) { return {}; }
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) { return {}; }
void SetDlgItemText(HWND dlg, int id, LPCSTR text) {}
UINT GetDlgItemText(HWND dlg, int id, LPSTR buffer, int size) { return {}; }
void SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {}
// translated is not written, so a caller that tells a real 0 from unreadable text by it must set
// it first.
UINT GetDlgItemInt(HWND dlg, int id, BOOL *translated, BOOL isSigned) { return {}; }
BOOL CheckDlgButton(HWND dlg, int id, UINT check) { return {}; }
UINT IsDlgButtonChecked(HWND dlg, int id) { return {}; }
BOOL CheckRadioButton(HWND dlg, int firstId, int lastId, int idToCheck) { return {}; }
LONG_PTR DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) { return {}; }
// FALSE is also the answer for a cancelled dialog, so callers follow their cancel path and ofn
// keeps the path it came with.
BOOL GetOpenFileName(OPENFILENAME *ofn) { return {}; }
BOOL GetSaveFileName(OPENFILENAME *ofn) { return {}; }
BOOL Ctl3dRegister(HINSTANCE instance) { return {}; }
BOOL Ctl3dUnregister(HINSTANCE instance) { return {}; }
BOOL Ctl3dAutoSubclass(HINSTANCE instance) { return {}; }
BOOL Ctl3dSubclassDlgEx(HWND dlg, DWORD flags) { return {}; }
BOOL Ctl3dSubclassCtl(HWND control) { return {}; }
BOOL Ctl3dColorChange() { return {}; }
// Zero is ERROR_SUCCESS in the registry API, so the status alone does not show that a key was
// opened: result is left as the caller set it.
LONG RegOpenKey(HKEY key, LPCSTR subKey, HKEY *result) { return {}; }
LONG RegCreateKey(HKEY key, LPCSTR subKey, HKEY *result) { return {}; }
// As with RegOpenKey the status is 0, while value and size stay untouched; a default placed in the
// buffer beforehand survives.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG *size) { return {}; }
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size) { return {}; }
LONG RegDeleteKey(HKEY key, LPCSTR subKey) { return {}; }
LONG RegCloseKey(HKEY key) { return {}; }
// In Win32 a result above 32 means success, so 0 reads as a failed launch.
int ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showState) { return {}; }
BOOL WinHelp(HWND wnd, LPCSTR helpFile, UINT command, UINT_PTR data) { return {}; }
bool TestHooksEnabled() { return {}; }
void TestQueueFileDialogAnswer(const std::string &path) {}
void TestQueueFileDialogCancel() {}
// The reference needs an object that outlives the call, hence the function-local static. It is
// constructed on the first call and stays empty.
const std::vector<FileDialogRecord> & TestFileDialogLog() { static std::vector<FileDialogRecord> v; return v; }
// driver is taken by value and destroyed on return, so whatever it captured is released without
// being run.
void TestQueueDialogDriver(const std::string &templateName, DialogDriver driver) {}
const std::vector<std::string> & TestDialogLog() { static std::vector<std::string> v; return v; }
void TestClearDialogLog() {}
HWND TestCurrentDialog() { return {}; }
void TestClickControl(HWND dlg, int id) {}
void TestTypeText(HWND dlg, int id, const std::string &text) {}
void TestSelectListItem(HWND dlg, int id, int index) {}
void TestDoubleClickListItem(HWND dlg, int id, int index) {}
void TestPressEnter(HWND dlg) {}
void TestPressEscape(HWND dlg) {}
void TestCloseBox(HWND wnd) {}
void TestMouseMove(HWND wnd, int x, int y) {}
void TestMouseDown(HWND wnd, int button, int x, int y) {}
void TestMouseUp(HWND wnd, int button, int x, int y) {}
void TestMouseDoubleClick(HWND wnd, int button, int x, int y) {}
void TestKeyDown(HWND wnd, int vk) {}
void TestKeyUp(HWND wnd, int vk) {}
void TestChooseMenuItem(HWND wnd, UINT id) {}
int TestProcessMessages() { return {}; }
// A default QImage is null: isNull() is true and the size is 0 by 0, so test it before reading
// pixels.
QImage TestWindowImage(HWND wnd) { return {}; }
BOOL TestTimerTick(HWND wnd, UINT_PTR id) { return {}; }
BOOL TestPendingPaint(HWND wnd, RECT *rect) { return {}; }
const std::vector<HelpRecord> & TestHelpLog() { static std::vector<HelpRecord> v; return v; }
const std::vector<ShellExecuteRecord> & TestShellExecuteLog() { static std::vector<ShellExecuteRecord> v; return v; }
// The handler is dropped, and ShellExecute above does not look for one.
void TestSetShellExecuteHandler(std::function<int(const ShellExecuteRecord &)> handler) {}
// Agrees with GetArgument: a loop bounded by this count makes no pass and so does not meet the
// null pointer.
int GetArgumentCount() { return 0; }
LPCSTR GetArgument(int) { return nullptr; }
