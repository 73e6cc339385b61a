// Reading a dialog's controls from a test driver, as a person sees them.
#pragma once
#include "platform/windows.h"
#include <string>

inline std::string ItemText(HWND dlg, int id)
{
    char text[256] = "";
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}
inline std::string Caption(HWND wnd)
{
    char text[128] = "";
    GetWindowText(wnd, text, sizeof text);
    return text;
}
inline bool ItemEnabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }
inline bool ItemChecked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }
