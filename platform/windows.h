// Our 16-bit-style windowing API, written on Qt. Application code includes only this header
// (and testhooks.h in tests). Numbers and flag values are our own.
#pragma once
#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LPSTR = char *;
using LPCSTR = const char *;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct HWND__;
using HWND = HWND__ *;
#define VARN_DECLARE_HANDLE(name) \
    struct name##__;                \
    using name = name##__ *
VARN_DECLARE_HANDLE(HINSTANCE);
VARN_DECLARE_HANDLE(HDC);
VARN_DECLARE_HANDLE(HGDIOBJ);
VARN_DECLARE_HANDLE(HBITMAP);
VARN_DECLARE_HANDLE(HBRUSH);
VARN_DECLARE_HANDLE(HPEN);
VARN_DECLARE_HANDLE(HFONT);
VARN_DECLARE_HANDLE(HPALETTE);
VARN_DECLARE_HANDLE(HCURSOR);
VARN_DECLARE_HANDLE(HICON);
VARN_DECLARE_HANDLE(HMENU);
VARN_DECLARE_HANDLE(HKEY);

struct RECT {
    int16_t left, top, right, bottom;
};
struct POINT {
    int16_t x, y;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Message boxes: button sets, icons, default button, answers.
enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
};
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONHAND MB_ICONSTOP
#define MB_ICONASTERISK MB_ICONINFORMATION
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
BOOL InvalidateRect(HWND wnd, const RECT *rect, BOOL erase);
void SetWindowText(HWND wnd, LPCSTR text);

// The application's entry, called by the layer's main() once Qt is up.
int WINMAIN(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showState);
