// Our 16-bit-style windowing API, written on Qt. Application code includes only this header
// (and testhooks.h in tests). Numbers and flag values are our own.
//
// Rules that hold for every call:
//   - a null or stale handle is harmless: IsWindow says FALSE, everything else does nothing and
//     returns 0 / FALSE / nullptr;
//   - with no QApplication (command-line tools, engine tests) nothing needs a display: windows are
//     not created, message boxes print to standard error and answer with their default.
//
// Parameter layout of the messages (pointer-sized handles need the room of the long parameter):
//   WM_COMMAND     LOWORD(wParam) id, HIWORD(wParam) notification code (0 for menus), lParam control
//   WM_HSCROLL/WM_VSCROLL  LOWORD(wParam) SB_* request, HIWORD(wParam) thumb position, lParam bar
//                  control (0 for a window's own bars)
//   mouse messages wParam MK_* flags, lParam MAKELPARAM(x, y) client coordinates as signed 16 bits
//                  (GET_X_LPARAM / GET_Y_LPARAM); negative or beyond the window while captured
//   WM_SIZE        wParam SIZE_*, lParam MAKELPARAM(client width, client height)
//   WM_MOVE        lParam MAKELPARAM(client left, client top) in screen coordinates
//   WM_MOUSEWHEEL / WM_MOUSEHWHEEL  LOWORD(wParam) MK_* flags, HIWORD(wParam) signed delta
//                  (WHEEL_DELTA a notch; away from the user, or to the right, is positive),
//                  lParam the pointer in client coordinates. A procedure that returns nonzero has
//                  used the wheel; otherwise the layer scrolls the window's own bars one step.
//   WM_KEYDOWN/UP  wParam VK_* code
//   WM_CHAR        wParam the character
//   WM_TIMER       wParam timer id
//   WM_SYSCOMMAND  wParam SC_*
//   WM_DRAWITEM    wParam control id, lParam DRAWITEMSTRUCT *
//   WM_CREATE      lParam CREATESTRUCT *
//   WM_INITDIALOG  wParam control to focus, lParam the DialogBoxParam value; return TRUE
//   WM_SETTEXT     lParam const char *;   WM_GETTEXT  wParam buffer size, lParam char *
#pragma once
#include "platform/wintypes.h"
#include <cstdint>

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// ---------------------------------------------------------------------------------------------
// Helpers for packed words
// ---------------------------------------------------------------------------------------------
#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xFFFF))
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)(((uintptr_t)(w)) & 0xFF))
#define HIBYTE(w) ((BYTE)((((uintptr_t)(w)) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)(DWORD)MAKELONG(lo, hi))
#define GET_X_LPARAM(l) ((int)(int16_t)LOWORD(l))
#define GET_Y_LPARAM(l) ((int)(int16_t)HIWORD(l))
inline POINT MAKEPOINT(LPARAM l) { return POINT{(int16_t)LOWORD(l), (int16_t)HIWORD(l)}; }
// A resource named by number instead of by text.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((DWORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c) & 0xFF))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFF))

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------
enum : UINT {
    WM_NULL = 0x0,
    WM_CREATE = 0x1,
    WM_DESTROY = 0x2,
    WM_MOVE = 0x3,
    WM_SIZE = 0x4,
    WM_ACTIVATE = 0x5,
    WM_SETFOCUS = 0x6,
    WM_KILLFOCUS = 0x7,
    WM_ENABLE = 0x8,
    WM_SETREDRAW = 0x9,
    WM_SETTEXT = 0xa,
    WM_GETTEXT = 0xb,
    WM_GETTEXTLENGTH = 0xc,
    WM_PAINT = 0xd,
    WM_CLOSE = 0xe,
    WM_QUIT = 0xf,
    WM_ERASEBKGND = 0x10,
    WM_SYSCOLORCHANGE = 0x11,
    WM_SHOWWINDOW = 0x12,
    WM_ACTIVATEAPP = 0x13,
    WM_CANCELMODE = 0x14,
    WM_SETCURSOR = 0x15,
    WM_GETMINMAXINFO = 0x16,
    WM_DRAWITEM = 0x17,
    WM_SETFONT = 0x18,
    WM_GETFONT = 0x19,
    WM_NCDESTROY = 0x1a,
    WM_NCMOUSEMOVE = 0x1b,
    WM_VKEYTOITEM = 0x1c,   // to a list box's parent: wParam key and caret line, lParam the list
    WM_KEYDOWN = 0x40,
    WM_KEYUP = 0x41,
    WM_CHAR = 0x42,
    WM_SYSKEYDOWN = 0x43,
    WM_SYSKEYUP = 0x44,
    WM_INITDIALOG = 0x60,
    WM_COMMAND = 0x61,
    WM_SYSCOMMAND = 0x62,
    WM_TIMER = 0x63,
    WM_HSCROLL = 0x64,
    WM_VSCROLL = 0x65,
    WM_INITMENU = 0x66,
    WM_INITMENUPOPUP = 0x67,
    WM_MOUSEMOVE = 0x80,
    WM_LBUTTONDOWN = 0x81,
    WM_LBUTTONUP = 0x82,
    WM_LBUTTONDBLCLK = 0x83,
    WM_RBUTTONDOWN = 0x84,
    WM_RBUTTONUP = 0x85,
    WM_RBUTTONDBLCLK = 0x86,
    WM_MBUTTONDOWN = 0x87,
    WM_MBUTTONUP = 0x88,
    WM_MBUTTONDBLCLK = 0x89,
    WM_MOUSEWHEEL = 0x8A,
    WM_MOUSEHWHEEL = 0x8B,
    WM_QUERYNEWPALETTE = 0xA0,
    WM_PALETTECHANGED = 0xA1,
    WM_USER = 0x1000,
};

// WM_SIZE kinds.
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
// WM_ACTIVATE states (LOWORD(wParam)).
enum : WPARAM { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// System menu commands (WM_SYSCOMMAND wParam; compare wParam & 0xFFF0).
enum : WPARAM {
    SC_SIZE = 0x1000,
    SC_MOVE = 0x2000,
    SC_MINIMIZE = 0x3000,
    SC_MAXIMIZE = 0x4000,
    SC_CLOSE = 0x5000,
    SC_RESTORE = 0x6000,
};

constexpr int WHEEL_DELTA = 120;

// Mouse message key flags (wParam).
enum : WPARAM {
    MK_LBUTTON = 0x0100,
    MK_RBUTTON = 0x0200,
    MK_SHIFT = 0x0400,
    MK_CONTROL = 0x0800,
    MK_MBUTTON = 0x1000,
};

// Notification codes (HIWORD(wParam) of WM_COMMAND).
enum : WORD {
    BN_CLICKED = 0,
    BN_DOUBLECLICKED = 1,
    LBN_SELCHANGE = 2,
    LBN_DBLCLK = 3,
    EN_SETFOCUS = 4,
    EN_KILLFOCUS = 5,
    EN_CHANGE = 6,
};

// Scroll bar requests (LOWORD(wParam) of WM_HSCROLL / WM_VSCROLL).
enum : WORD {
    SB_LINEUP = 1,
    SB_LINELEFT = 1,
    SB_LINEDOWN = 3,
    SB_LINERIGHT = 3,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 4,
    SB_PAGERIGHT = 4,
    SB_THUMBPOSITION = 8,
    SB_THUMBTRACK = 7,
    SB_TOP = 5,
    SB_LEFT = 5,
    SB_BOTTOM = 6,
    SB_RIGHT = 6,
    SB_ENDSCROLL = 9,
};
// Which bar: a window's own horizontal or vertical bar, or a scroll bar control.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };

// Button messages and check states.
enum : UINT {
    BM_GETCHECK = 0x100,
    BM_SETCHECK = 0x101,
    BM_GETSTATE = 0x102,
    BM_SETSTATE = 0x103,
    BM_SETSTYLE = 0x104,
    BM_CLICK = 0x105,
};
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4 };

// Edit field messages.
enum : UINT {
    EM_GETSEL = 0x120,
    EM_SETSEL = 0x121, // wParam start, lParam end; (0, -1) selects all
    EM_LIMITTEXT = 0x122,
    EM_SETREADONLY = 0x123,
};

// List box messages and results.
enum : UINT {
    LB_ADDSTRING = 0x140,     // lParam text; returns the index
    LB_INSERTSTRING = 0x141,  // wParam index (-1 appends), lParam text
    LB_DELETESTRING = 0x142,  // wParam index; returns the remaining count
    LB_RESETCONTENT = 0x143,
    LB_SETSEL = 0x144,
    LB_SETCURSEL = 0x145,     // wParam index (-1 clears the selection)
    LB_GETSEL = 0x146,
    LB_GETCURSEL = 0x147,     // LB_ERR when nothing is selected
    LB_GETTEXT = 0x148,       // wParam index, lParam buffer; returns the length
    LB_GETTEXTLEN = 0x149,
    LB_GETCOUNT = 0x14a,
    LB_SELECTSTRING = 0x14b,  // as LB_FINDSTRING, then selects what it found
    LB_GETTOPINDEX = 0x14c,
    LB_FINDSTRING = 0x14d,    // wParam index to start after (-1 from the top), lParam prefix;
                               // the prefix compares ignoring letter case
    LB_SETTOPINDEX = 0x14e,
    LB_GETITEMDATA = 0x14f,
    LB_SETITEMDATA = 0x150,
    LB_FINDSTRINGEXACT = 0x151,
};
enum : int { LB_OKAY = 0, LB_ERR = -1, LB_ERRSPACE = -2 };

// Window styles.
enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_POPUP = 0x00000100,
    WS_CHILD = 0x00000200,
    WS_MINIMIZE = 0x00000400,
    WS_VISIBLE = 0x00000800,
    WS_DISABLED = 0x00001000,
    WS_CLIPSIBLINGS = 0x00002000,
    WS_CLIPCHILDREN = 0x00004000,
    WS_MAXIMIZE = 0x00008000,
    WS_BORDER = 0x00010000,
    WS_DLGFRAME = 0x00020000,
    WS_CAPTION = WS_BORDER | WS_DLGFRAME,
    WS_VSCROLL = 0x00040000,
    WS_HSCROLL = 0x00080000,
    WS_SYSMENU = 0x00100000,
    WS_THICKFRAME = 0x00200000,
    WS_GROUP = 0x00400000,
    WS_TABSTOP = 0x00800000,
    WS_MINIMIZEBOX = 0x01000000,
    WS_MAXIMIZEBOX = 0x02000000,
    WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU,
};
// A tool window with an owner stays above the owner and moves with it when the user moves the owner.
enum : DWORD { WS_EX_TOPMOST = 0x0001, WS_EX_TOOLWINDOW = 0x0002};
// Control styles (low word of the style), by class.
enum : DWORD {
    BS_PUSHBUTTON = 0x00,
    BS_DEFPUSHBUTTON = 0x01,
    BS_CHECKBOX = 0x02,
    BS_AUTOCHECKBOX = 0x03,
    BS_RADIOBUTTON = 0x04,
    BS_AUTORADIOBUTTON = 0x05,
    BS_GROUPBOX = 0x06,
    BS_OWNERDRAW = 0x07,
    SS_LEFT = 0x00,
    SS_CENTER = 0x01,
    SS_RIGHT = 0x02,
    SS_BLACKRECT = 0x03,
    SS_BLACKFRAME = 0x04,
    SS_GRAYFRAME = 0x05,
    SBS_HORZ = 0x00,
    SBS_VERT = 0x01,
    ES_LEFT = 0x00,
    ES_AUTOHSCROLL = 0x10,
    LBS_NOTIFY = 0x01,
    LBS_SORT = 0x02,
    LBS_WANTKEYBOARDINPUT = 0x04,   // each key pressed in the list is offered to its parent first
};
// Class styles.
enum : UINT {
    CS_VREDRAW = 0x01,
    CS_HREDRAW = 0x02,
    CS_DBLCLKS = 0x04,
    CS_OWNDC = 0x08,
    CS_SAVEBITS = 0x10,
};
#define CW_USEDEFAULT ((int)0x8000)

// ShowWindow states.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 2,
    SW_NORMAL = 2,
    SW_SHOWMINIMIZED = 7,
    SW_SHOWMAXIMIZED = 9,
    SW_MAXIMIZE = 9,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 1,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 8,
    SW_SHOWNA = 5,
    SW_RESTORE = 3,
};

// SetWindowPos flags and stacking places.
enum : UINT {
    SWP_NOSIZE = 0x1,
    SWP_NOMOVE = 0x2,
    SWP_NOZORDER = 0x4,
    SWP_NOREDRAW = 0x8,
    SWP_NOACTIVATE = 0x10,
    SWP_SHOWWINDOW = 0x20,
    SWP_HIDEWINDOW = 0x40,
};
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)(intptr_t)-1)
#define HWND_NOTOPMOST ((HWND)(intptr_t)-2)

// GetWindowLong / SetWindowLong slots.
enum : int {
    GWL_WNDPROC = -1,
    GWL_HINSTANCE = -2,
    GWL_HWNDPARENT = -3,
    GWL_ID = -4,
    GWL_STYLE = -5,
    GWL_EXSTYLE = -6,
    GWL_USERDATA = -7,
    DWL_MSGRESULT = 0,
};

// Owner-drawn controls.
enum : UINT { ODT_MENU = 1, ODT_LISTBOX = 2, ODT_BUTTON = 4 };
enum : UINT { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : UINT { ODS_SELECTED = 1, ODS_GRAYED = 2, ODS_DISABLED = 4, ODS_CHECKED = 8, ODS_FOCUS = 16 };

// Virtual keys. Letters and digits are their upper-case characters ('A'..'Z', '0'..'9').
enum : int {
    VK_LBUTTON = 0x1,
    VK_RBUTTON = 0x2,
    VK_CANCEL = 0x4,
    VK_MBUTTON = 0x3,
    VK_BACK = 0x5,
    VK_TAB = 0x6,
    VK_RETURN = 0x7,
    VK_SHIFT = 0x8,
    VK_CONTROL = 0x9,
    VK_MENU = 0xa,
    VK_PAUSE = 0xb,
    VK_CAPITAL = 0xc,
    VK_ESCAPE = 0xd,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x80,
    VK_NEXT = 0x81,
    VK_END = 0x82,
    VK_HOME = 0x83,
    VK_LEFT = 0x84,
    VK_UP = 0x85,
    VK_RIGHT = 0x86,
    VK_DOWN = 0x87,
    VK_INSERT = 0x88,
    VK_DELETE = 0x89,
    VK_HELP = 0x8a,
    VK_F1 = 0xA0,
    VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
    VK_ADD = 0xC0,
    VK_SUBTRACT = 0xC1,
};

// Message box values: button sets, icons, default button, answers.
enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_TYPEMASK = 0x000F,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_ICONMASK = 0x00F0,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
    MB_DEFMASK = 0x0F00,
    MB_APPLMODAL = 0x0000,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
};
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONHAND MB_ICONSTOP
#define MB_ICONERROR MB_ICONSTOP
#define MB_ICONASTERISK MB_ICONINFORMATION
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// ---------------------------------------------------------------------------------------------
// Structures
// ---------------------------------------------------------------------------------------------
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG *;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // erases the invalid region before WM_PAINT; nullptr: no erase
    LPCSTR lpszMenuName;  // menu resource name, or nullptr
    LPCSTR lpszClassName;
};

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;   // TRUE when the background was not erased yet (no class brush)
    RECT rcPaint;  // bounding box of the invalid region; drawing is clipped to the region
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState; // ODS_SELECTED while the button is held down with the mouse
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    UINT_PTR itemData;
};

struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

struct TEXTMETRIC {
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
};

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void *bmBits;
};

// Device-independent bitmaps, as they lie in a bitmap resource after the file header.
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
struct BITMAPINFOHEADER {
    DWORD biSize;
    int32_t biWidth;
    int32_t biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#pragma pack(pop)
using LPBITMAPINFOHEADER = BITMAPINFOHEADER *;
using LPBITMAPINFO = BITMAPINFO *;
enum : DWORD { BI_RGB = 0 };
enum : DWORD { CBM_INIT = 4 };
enum : UINT { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };

struct PALETTEENTRY {
    BYTE peRed, peGreen, peBlue, peFlags;
};
struct LOGPALETTE {
    WORD palVersion; // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
enum : BYTE { PC_RESERVED = 1, PC_EXPLICIT = 2, PC_NOCOLLAPSE = 4 };

// ---------------------------------------------------------------------------------------------
// Program and resources
// ---------------------------------------------------------------------------------------------
// The application's entry, called by the layer's main() once Qt is up. commandLine holds the
// arguments after the program name, joined by single blanks; an argument holding a blank is
// wrapped in double quotes. The arguments one by one: GetArgumentCount / GetArgument.
int WINMAIN(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showState);
int GetArgumentCount();          // arguments after the program name
LPCSTR GetArgument(int index);   // 0-based; null outside the range

// The program's instance (never null while the program runs).
HINSTANCE GetProgramInstance();
// The full path of the running program; returns its length.
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);
// The user's state folder ($XDG_STATE_HOME/VARNMapper, default ~/.local/state/VARNMapper),
// created when missing; returns the length, or (copying nothing) the size it needs when that is
// more than size.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
DWORD GetTickCount();
void MessageBeep(UINT type);

// Standard cursors and icons.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define RT_BITMAP MAKEINTRESOURCE(2)

// Pictures ":/pictures/NAME.bmp" of the program's resources. Standard cursors need instance null.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);
BOOL DestroyIcon(HICON icon);
// Sets the pointer shape over the program's windows until the next SetCursor; returns the previous.
HCURSOR SetCursor(HCURSOR cursor);
BOOL GetCursorPos(POINT *point);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// Raw bitmap resources: LockResource gives the bytes of the file after its BITMAPFILEHEADER
// (a BITMAPINFOHEADER, the colour table, the pixels).
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
BOOL UnlockResource(HGLOBAL data);
BOOL FreeResource(HGLOBAL data);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

// ---------------------------------------------------------------------------------------------
// Window classes and windows
// ---------------------------------------------------------------------------------------------
// Built-in classes: "BUTTON", "STATIC", "EDIT", "LISTBOX", "SCROLLBAR" (names compare ignoring case).
ATOM RegisterClass(const WNDCLASS *wndClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS *wndClass);
// Child windows take the menu parameter as their control id: (HMENU)(uintptr_t)id.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND wnd);
BOOL IsWindow(HWND wnd);
BOOL ShowWindow(HWND wnd, int showState);
BOOL UpdateWindow(HWND wnd);
BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND wnd);
BOOL GetClientRect(HWND wnd, RECT *rect);
BOOL GetWindowRect(HWND wnd, RECT *rect);   // screen coordinates, frame included
BOOL ClientToScreen(HWND wnd, POINT *point);
BOOL ScreenToClient(HWND wnd, POINT *point);
HWND GetDesktopWindow();                    // its rectangles are the primary screen's available area
HWND GetParent(HWND wnd);
HWND SetParent(HWND wnd, HWND parent);
BOOL IsIconic(HWND wnd);
BOOL IsZoomed(HWND wnd);
BOOL IsWindowVisible(HWND wnd);
BOOL IsWindowEnabled(HWND wnd);
BOOL IsChild(HWND parent, HWND wnd);
BOOL EnableWindow(HWND wnd, BOOL enable);   // returns TRUE when the window was disabled before
void SetWindowText(HWND wnd, LPCSTR text);
int GetWindowText(HWND wnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND wnd);
// The tip shown while the pointer rests on the window; null or "" takes it away.
BOOL SetToolTip(HWND wnd, LPCSTR text);
HWND SetFocus(HWND wnd);                    // returns the window that had the focus
HWND GetFocus();
HWND SetActiveWindow(HWND wnd);
HWND GetActiveWindow();
// Key state of every key (letters, digits, VK_* incl. the mouse buttons), whichever of our windows
// has the focus: the high bit (value < 0) while held, the low bit toggles on every press.
int16_t GetKeyState(int vk);
int16_t GetAsyncKeyState(int vk);
HWND SetCapture(HWND wnd);
BOOL ReleaseCapture();
HWND GetCapture();
LONG_PTR GetWindowLong(HWND wnd, int index);
LONG_PTR SetWindowLong(HWND wnd, int index, LONG_PTR value); // returns the old value
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Top-level windows by exact title (class name ignored unless given): ours first, then, on an X11
// display, other programs' windows. WM_CLOSE sent or posted to another program's window is the
// window manager's close request.
HWND FindWindow(LPCSTR className, LPCSTR windowName);

// System metrics and colours.
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 12,
    SM_CYHSCROLL = 13,
    SM_CYCAPTION = 10,
    SM_CXBORDER = 4,
    SM_CYBORDER = 5,
    SM_CXDLGFRAME = 8,
    SM_CYDLGFRAME = 9,
    SM_CXICON = 14,
    SM_CYICON = 15,
    SM_CXCURSOR = 16,
    SM_CYCURSOR = 17,
    SM_CYMENU = 11,
    SM_CXFULLSCREEN = 2,
    SM_CYFULLSCREEN = 3,
    SM_CXMIN = 18,
    SM_CYMIN = 19,
    SM_CXFRAME = 6,
    SM_CYFRAME = 7,
};
int GetSystemMetrics(int index);
enum : int {
    COLOR_SCROLLBAR = 10,
    COLOR_BACKGROUND = 9,
    COLOR_WINDOW = 4,
    COLOR_WINDOWFRAME = 6,
    COLOR_WINDOWTEXT = 5,
    COLOR_APPWORKSPACE = 8,
    COLOR_BTNFACE = 0,
    COLOR_BTNSHADOW = 1,
    COLOR_GRAYTEXT = 7,
    COLOR_BTNTEXT = 3,
    COLOR_BTNHIGHLIGHT = 2,
};
COLORREF GetSysColor(int index);

// ---------------------------------------------------------------------------------------------
// Messages and the loop
// ---------------------------------------------------------------------------------------------
// SendMessage calls the window's procedure now and returns its answer. PostMessage queues the
// message behind every message posted before it (a null window posts to the thread: GetMessage
// returns it with hwnd null). PostQuitMessage makes GetMessage return FALSE with the code in wParam.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message (posted, input, timer, paint); FALSE on WM_QUIT.
BOOL GetMessage(MSG *msg, HWND wnd, UINT filterMin, UINT filterMax);
enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };
BOOL PeekMessage(MSG *msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG *msg);
LRESULT DispatchMessage(const MSG *msg);
// Returns when a message is waiting; never blocks longer than about a second.
BOOL WaitMessage();

// Timers: WM_TIMER to the window (or the procedure when given) every elapse milliseconds,
// also inside the loops of modal dialogs. Returns the id, 0 on failure.
UINT_PTR SetTimer(HWND wnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND wnd, UINT_PTR id);

// ---------------------------------------------------------------------------------------------
// Scroll bars (a window's own, SB_HORZ / SB_VERT, or a scroll bar control with SB_CTL)
// ---------------------------------------------------------------------------------------------
int SetScrollPos(HWND wnd, int bar, int pos, BOOL redraw); // returns the previous position
int GetScrollPos(HWND wnd, int bar);
BOOL SetScrollRange(HWND wnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND wnd, int bar, int *minPos, int *maxPos);
// The part of the range one page shows: the thumb takes page / (max - min + page) of the bar.
// The range and the positions stay as SetScrollRange set them; 0 gives the smallest thumb.
BOOL SetScrollPage(HWND wnd, int bar, int page, BOOL redraw);
int GetScrollPage(HWND wnd, int bar);
BOOL ShowScrollBar(HWND wnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND wnd, int bar, BOOL enable);

// ---------------------------------------------------------------------------------------------
// Painting and drawing
// ---------------------------------------------------------------------------------------------
// Every window owns a backing image. InvalidateRect adds to the invalid region (null rectangle:
// the whole client area); a WM_PAINT follows once the queue is idle, after the region has been
// erased with the class brush when erase was asked for. BeginPaint clips to the region and
// validates it. GetDC draws into the backing image at once, unclipped by the region; the screen
// shows the image lazily.
BOOL InvalidateRect(HWND wnd, const RECT *rect, BOOL erase);
BOOL ValidateRect(HWND wnd, const RECT *rect);
BOOL GetUpdateRect(HWND wnd, RECT *rect, BOOL erase);
HDC BeginPaint(HWND wnd, PAINTSTRUCT *paint);
BOOL EndPaint(HWND wnd, const PAINTSTRUCT *paint);
HDC GetDC(HWND wnd);
int ReleaseDC(HWND wnd, HDC dc);
// Shifts the client area's pixels by (dx, dy) within the clip rectangle (null: the client area)
// and invalidates only the uncovered strip (with erase). The scroll rectangle is ignored apart
// from being the area when no clip rectangle is given.
BOOL ScrollWindow(HWND wnd, int dx, int dy, const RECT *scrollRect, const RECT *clipRect);

// Device contexts of memory: a bitmap selected into one is its drawing surface.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void *bits);
// From a device-independent bitmap: header, init flag CBM_INIT, pixels, header with colour table.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER *header, DWORD init, const void *bits,
                       const BITMAPINFO *info, UINT usage);
// BITMAP for a bitmap (returns sizeof(BITMAP)); 0 for other objects.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);

// Objects. Stock objects are never deleted (DeleteObject on one does nothing).
enum : int {
    WHITE_BRUSH = 2,
    LTGRAY_BRUSH = 4,
    GRAY_BRUSH = 3,
    DKGRAY_BRUSH = 5,
    BLACK_BRUSH = 1,
    NULL_BRUSH = 6,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 8,
    BLACK_PEN = 7,
    NULL_PEN = 9,
    OEM_FIXED_FONT = 13,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 10,
    SYSTEM_FONT = 12,
    DEFAULT_PALETTE = 14,
};
HGDIOBJ GetStockObject(int object);
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 3};
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// Selects a pen, brush, font or bitmap into the context; returns the previous one of that kind.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Palettes: accepted and harmless on a true-colour display.
HPALETTE CreatePalette(const LOGPALETTE *palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
enum : int {
    HORZRES = 1,
    VERTRES = 2,
    BITSPIXEL = 3,
    PLANES = 4,
    NUMCOLORS = 5,
    RASTERCAPS = 7,
    LOGPIXELSX = 8,
    LOGPIXELSY = 9,
    SIZEPALETTE = 6,
};
enum : int { RC_PALETTE = 0x01, RC_STRETCHBLT = 0x02};
int GetDeviceCaps(HDC dc, int index);

// Lines and shapes. LineTo draws from the current position to (x, y), the end point excluded.
DWORD MoveTo(HDC dc, int x, int y); // returns the previous position as MAKELONG(x, y)
BOOL MoveToEx(HDC dc, int x, int y, POINT *previous);
BOOL LineTo(HDC dc, int x, int y);
// Outlined with the pen, filled with the brush; right and bottom exclusive.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT *rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT *rect, HBRUSH brush);
// Inverts every pixel of the rectangle (XOR with white): twice restores the picture exactly.
BOOL InvertRect(HDC dc, const RECT *rect);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

// Raster operations of BitBlt, StretchBlt and PatBlt.
enum : DWORD {
    SRCCOPY = 1,
    SRCPAINT = 2,
    SRCAND = 3,
    SRCINVERT = 4,
    NOTSRCCOPY = 5,
    DSTINVERT = 6,
    PATCOPY = 7,
    BLACKNESS = 8,
    WHITENESS = 9,
};
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Nearest-neighbour scaling: pixel art stays crisp.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3 };
int SetStretchBltMode(HDC dc, int mode);
// Copies rows of a device-independent frame buffer unscaled to (x, y) of the context, clipped
// to it: rows [startScan, startScan + lines) of the source's width x height pixels from
// (srcX, srcY), 32 bits a pixel (0x00RRGGBB) or 8 through the colour table (DIB_RGB_COLORS),
// top-down when biHeight is negative, else bottom-up, rows packed to 4 bytes. Returns the rows
// copied, 0 for a format it does not take.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT lines, const void *bits, const BITMAPINFO *info, UINT usage);

// Text.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
// (x, y) is the top-left corner of the text's cell.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
enum : UINT {
    DT_LEFT = 0x000,
    DT_TOP = 0x000,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x40,
    DT_CALCRECT = 0x80,
    DT_NOPREFIX = 0x100,
};
// length -1: up to the terminating zero. Returns the height of the text.
int DrawText(HDC dc, LPCSTR text, int length, RECT *rect, UINT format);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC *metrics);
DWORD GetTextExtent(HDC dc, LPCSTR text, int length); // MAKELONG(width, height)
enum : int { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
// A font of the named face, or of the stock variable-pitch family when face is null or empty.
// The height is its size in pixels (the sign is ignored; 0 gives the stock size); weight FW_*;
// italic and underline nonzero to have them. Width, angles, character set, precision, quality
// and pitch are accepted and left to the font. Delete it with DeleteObject.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR face);

// Rectangles.
BOOL SetRect(RECT *rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT *rect);
BOOL CopyRect(RECT *dest, const RECT *src);
BOOL IsRectEmpty(const RECT *rect);
BOOL PtInRect(const RECT *rect, POINT point);
BOOL OffsetRect(RECT *rect, int dx, int dy);
BOOL InflateRect(RECT *rect, int dx, int dy);
BOOL IntersectRect(RECT *dest, const RECT *a, const RECT *b);
BOOL UnionRect(RECT *dest, const RECT *a, const RECT *b);
BOOL EqualRect(const RECT *a, const RECT *b);

// ---------------------------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------------------------
enum : UINT {
    MF_BYCOMMAND = 0x0000,
    MF_BYPOSITION = 0x20,
    MF_STRING = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_GRAYED = 0x2,
    MF_DISABLED = 0x4,
    MF_CHECKED = 0x1,
    MF_POPUP = 0x8,
    MF_SEPARATOR = 0x10,
};
// A menu resource by name (resources/menu.h); the window given to CreateWindow or SetMenu owns it
// and gets WM_COMMAND with the item's id for every choice.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
HMENU GetMenu(HWND wnd);
BOOL SetMenu(HWND wnd, HMENU menu);
HMENU GetSubMenu(HMENU menu, int pos);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int pos); // (UINT)-1 for a popup or a bad position
// Returns the previous check state (MF_CHECKED or MF_UNCHECKED), (UINT)-1 when there is no item.
// MF_BYCOMMAND searches the popups too.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags); // MF_* bits, (UINT)-1 when there is no item
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// Inserts before the item named by position or command (MF_BYCOMMAND inserts into the popup that
// holds that command); position -1 with MF_BYPOSITION appends. newItem is the command id, or the
// HMENU of a popup with MF_POPUP.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DrawMenuBar(HWND wnd);
HMENU GetSystemMenu(HWND wnd, BOOL revert);

// ---------------------------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------------------------
// Runs the template ":/dialogs/NAME.ui" modally: WM_INITDIALOG, then notifications as WM_COMMAND
// until EndDialog. Returns EndDialog's result, -1 when the template cannot be loaded or there is
// no display. Controls are the widgets named id_<number>; Enter clicks the default button (or
// sends IDOK), Escape and the close box send WM_COMMAND IDCANCEL.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dlg, int result);
HWND GetDlgItem(HWND dlg, int id);
int GetDlgCtrlID(HWND wnd);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dlg, int id, LPCSTR text);
// Copies at most size - 1 characters and a terminating zero; returns the count copied.
UINT GetDlgItemText(HWND dlg, int id, LPSTR buffer, int size);
void SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dlg, int id, BOOL *translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, int id);
// Checks lastId's neighbour idToCheck and clears the other buttons firstId..lastId.
BOOL CheckRadioButton(HWND dlg, int firstId, int lastId, int idToCheck);
LONG_PTR DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Message boxes: Yes/No/Cancel answer IDYES/IDNO/IDCANCEL, OK and OK/Cancel IDOK/IDCANCEL.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// The same with a check box under the text ("&Don't ask again"); *checked says whether it was
// ticked when the box was answered.
int MessageBoxCheck(HWND owner, LPCSTR text, LPCSTR caption, UINT type, LPCSTR checkText, BOOL *checked);

// File dialogs.
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;       // pairs of description and patterns ("*.A;*.B"), each ending in a
                              // zero, the list ending in a second zero
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;       // 1-based pair shown first; set to the pair chosen
    LPSTR lpstrFile;          // in: start name (may be empty); out: the chosen full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;     // out: the chosen name without its folder (optional)
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;       // added to a typed name without an extension
    LPARAM lCustData;
    void *lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME *;
enum : DWORD {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_NOCHANGEDIR = 0x8,
    OFN_PATHMUSTEXIST = 0x10,
    OFN_FILEMUSTEXIST = 0x20,
    OFN_CREATEPROMPT = 0x40,
};
// TRUE with the path in lpstrFile (which must hold it, or FALSE), FALSE when cancelled.
// Patterns match names in either letter case. Without OFN_FILEMUSTEXIST the open dialog accepts
// the name of a file that does not exist yet.
BOOL GetOpenFileName(OPENFILENAME *ofn);
// Why the last file dialog gave FALSE: 0 when cancelled, FNERR_BUFFERTOOSMALL when the chosen
// path did not fit lpstrFile.
enum : DWORD { FNERR_BUFFERTOOSMALL = 0x3003 };
DWORD CommDlgExtendedError();
BOOL GetSaveFileName(OPENFILENAME *ofn);

// ---------------------------------------------------------------------------------------------
// The 3-D control look: the Qt style gives it, so these only answer.
// ---------------------------------------------------------------------------------------------
enum : DWORD { CTL3D_ALL = 0xFFFF };
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dUnregister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dSubclassDlgEx(HWND dlg, DWORD flags);
BOOL Ctl3dSubclassCtl(HWND control);
BOOL Ctl3dColorChange();

// ---------------------------------------------------------------------------------------------
// Settings store: keys with a default text value, kept in $XDG_CONFIG_HOME/VARNMapper/settings.ini
// (default ~/.config). Below HKEY_CLASSES_ROOT the keys ".LVX", ".CBX", ".QGN" (any letter case)
// and "VARNMapper\shell\open\command" live in the desktop's file associations instead: a MIME
// type for the three extensions and a desktop entry in $XDG_DATA_HOME, made the default
// application in $XDG_CONFIG_HOME/mimeapps.list; reading them reports what is really there.
// ---------------------------------------------------------------------------------------------
#define HKEY_CLASSES_ROOT ((HKEY)(uintptr_t)1)
enum : LONG {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 1,
    ERROR_ACCESS_DENIED = 2,
    ERROR_INVALID_HANDLE = 3,
    ERROR_MORE_DATA = 4,
    ERROR_BADKEY = 5,
};
enum : DWORD { REG_SZ = 1 };
LONG RegOpenKey(HKEY key, LPCSTR subKey, HKEY *result);   // ERROR_BADKEY when it does not exist
LONG RegCreateKey(HKEY key, LPCSTR subKey, HKEY *result); // creates it when missing
// Reads the default value of key\subKey (subKey may be null or empty) into value, at most *size
// bytes with the terminating zero; *size becomes the bytes stored. A key without value reads "".
// A value that does not fit is not cut: ERROR_MORE_DATA, *size the room it needs.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG *size);
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size);
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
LONG RegCloseKey(HKEY key);

// ---------------------------------------------------------------------------------------------
// Other programs and help
// ---------------------------------------------------------------------------------------------
// Starts file (a program) with parameters split at every single blank into arguments, never
// through a shell; operation and directory as given (null: "open", the current directory).
// Returns a value above 32 on success, 32 or less on failure (2: file not found).
int ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                 int showState);
// Starts file (a program; a name without '/' is looked for on PATH) with the arguments as given,
// one each, never through a shell, in directory (null: the current one), and does not wait for it.
// TRUE when it started; FALSE with the system's reason ("No such file or directory") in reason.
BOOL StartProgram(LPCSTR file, const char *const *arguments, int count, LPCSTR directory, LPSTR reason,
                  int reasonSize);

// Help viewer on the program's help document (the file name only picks the document; ours is
// always the embedded one): HELP_INDEX its contents, HELP_KEY its search (data: keyword text or
// 0), HELP_CONTEXT the numbered topic data, HELP_QUIT closes the viewer.
enum : UINT {
    HELP_CONTEXT = 0x0001,
    HELP_QUIT = 0x0002,
    HELP_INDEX = 0x0003,
    HELP_CONTENTS = 0x0003,
    HELP_KEY = 0x0101,
};
BOOL WinHelp(HWND wnd, LPCSTR helpFile, UINT command, UINT_PTR data);
