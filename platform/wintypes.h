// The plain types of our windowing API: integer widths, BOOL, RECT, POINT, SIZE and the opaque
// handles. Code that only passes these along (the map engine) includes this header alone and
// needs nothing of the windowing layer to build or link; windows.h includes it.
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
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LPSTR = char *;
using LPCSTR = const char *;
using LPVOID = void *;
using COLORREF = DWORD;
using ATOM = WORD;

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
using HGDIOBJ = void *; // every drawing object converts to it, as pens, brushes, fonts and bitmaps are passed alike
VARN_DECLARE_HANDLE(HBITMAP);
VARN_DECLARE_HANDLE(HBRUSH);
VARN_DECLARE_HANDLE(HPEN);
VARN_DECLARE_HANDLE(HFONT);
VARN_DECLARE_HANDLE(HPALETTE);
VARN_DECLARE_HANDLE(HCURSOR);
VARN_DECLARE_HANDLE(HICON);
VARN_DECLARE_HANDLE(HMENU);
VARN_DECLARE_HANDLE(HKEY);
VARN_DECLARE_HANDLE(HRSRC);
VARN_DECLARE_HANDLE(HGLOBAL);
using HMODULE = HINSTANCE;

struct RECT {
    int16_t left, top, right, bottom;
};
struct POINT {
    int16_t x, y;
};
struct SIZE {
    int16_t cx, cy;
};
using LPRECT = RECT *;
using LPPOINT = POINT *;
