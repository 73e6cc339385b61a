// The tool bar: twenty owner-drawn picture buttons. Their pictures are not stored state: every
// draw derives them from the current tool, tile set, selection and clipboard.
#include "display/toolbar.h"
#include "display/bars.h"
#include "display/grid.h"
#include "display/rangedraw.h"
#include "display/view.h"
#include "model/editstate.h"
#include "resources/menu.h"
#include "platform/access.h"
#include "display/handles.h"
#include "model/notify.h"
#include <cstring>
#include <string>

// Creates the bar and its buttons, and turns a click into a command posted to the main window or
// into a zoom step. ShowToolBar makes the window, whose WM_CREATE loads the pictures before
// AddTBButtons puts the buttons on it. A repaint arrives as WM_DRAWITEM: DrawButton takes a name
// that ButtonPicture builds from the editor's state and looks up the loaded bitmap of that name.
// No button remembers its look, so UpdateToolBar has to invalidate them after a state change.
struct ToolButton {
    int16_t id;
    int16_t x;
    const char *picture;   // resource name without "_BMP"
    int16_t command;       // posted to the main window; 0 for the zoom buttons
};

// Buttons are 22 pixels wide, so neighbours 22 apart touch and a step of 27 leaves a 5-pixel gap
// between groups: Save runs from 27 to 49, Undo starts at 54.
static const ToolButton Buttons[TB_BUTTONS] = {
    {TB_OPEN, 5, "Open", IDM_OPEN},        {TB_SAVE, 27, "Save", IDM_SAVE},
    {TB_UNDO, 54, "Undo", IDM_UNDO},       {TB_CUT, 81, "Cut", IDM_CUT},
    {TB_COPY, 103, "Copy", IDM_COPY},      {TB_PASTE, 125, "Paste", IDM_PASTE},
    {TB_DRAW, 152, "Draw", IDM_DRAW},      {TB_EDIT, 174, "Edit", IDM_EDIT},
    {TB_FILL, 196, "Fill", IDM_FILL},      {TB_LINE, 218, "Line", IDM_LINE},
    {TB_SQUARE, 240, "Square", IDM_RECTANGLE}, {TB_CIRCLE, 262, "Circle", IDM_CIRCLE},
    {TB_CHECK, 289, "Check", IDM_FIND_ERRORS}, {TB_BG1, 316, "BG1", IDM_SET_BG1},
    {TB_BG2, 338, "BG2", IDM_SET_BG2},     {TB_FG1, 360, "FG1", IDM_SET_FG1},
    {TB_FG2, 382, "FG2", IDM_SET_FG2},     {TB_FG3, 404, "FG3", IDM_SET_FG3},
    {TB_ZOOMOUT, 431, "ZoomOut", 0},       {TB_ZOOMIN, 453, "ZoomIn", 0},
};

// The 47 pictures: normal and pressed of every button, the filled shapes, the greyed clipboard.
static const char *const PictureNames[] = {
    "Open_BMP", "OpenD_BMP", "Save_BMP", "SaveD_BMP", "Undo_BMP", "UndoD_BMP",
    "Cut_BMP", "CutD_BMP", "CutG_BMP", "Copy_BMP", "CopyD_BMP", "CopyG_BMP",
    "Paste_BMP", "PasteD_BMP", "PasteG_BMP", "Draw_BMP", "DrawD_BMP", "Edit_BMP", "EditD_BMP",
    "Fill_BMP", "FillD_BMP", "Line_BMP", "LineD_BMP", "Square_BMP", "SquareD_BMP",
    "SquareFill_BMP", "SquareFillD_BMP", "Circle_BMP", "CircleD_BMP", "CircleFill_BMP",
    "CircleFillD_BMP", "Check_BMP", "CheckD_BMP", "BG1_BMP", "BG1D_BMP", "BG2_BMP", "BG2D_BMP",
    "FG1_BMP", "FG1D_BMP", "FG2_BMP", "FG2D_BMP", "FG3_BMP", "FG3D_BMP",
    "ZoomOut_BMP", "ZoomOutD_BMP", "ZoomIn_BMP", "ZoomInD_BMP",
};
constexpr int PICTURES = sizeof PictureNames / sizeof PictureNames[0];
static_assert(PICTURES == 47);
// Same index as PictureNames; an entry is null until its bitmap is loaded.
static HBITMAP Pictures[PICTURES];

static const ToolButton *FindButton(int16_t id)
{
    for (const ToolButton &b : Buttons)
        if (b.id == id)
            return &b;
    return nullptr;
}

static HBITMAP PictureByName(const char *name)
{
    for (int i = 0; i < PICTURES; i++)
        if (strcmp(PictureNames[i], name) == 0)
            return Pictures[i];
    return nullptr;
}

// 0: the button cannot be clicked now (and shows its grey picture).
static int16_t ButtonEnabled(int16_t id)
{
    if (id == TB_CUT || id == TB_COPY)
        return RangeSelect == 1;
    // A selection greys Paste even when there is something to paste.
    if (id == TB_PASTE)
        return (hClipboard != nullptr || PasteAvailable()) && RangeSelect != 1;
    return 1;
}

// 1 while the button stands for the current tool or tile set.
static int16_t ButtonActive(int16_t id)
{
    switch (id) {
    case TB_DRAW: return EDIT_MODE == TOOL_DRAW;
    case TB_EDIT: return EDIT_MODE == TOOL_EDIT;
    case TB_FILL: return EDIT_MODE == TOOL_FILL;
    case TB_LINE: return EDIT_MODE == TOOL_LINE;
    case TB_SQUARE: return EDIT_MODE == TOOL_RECT;
    case TB_CIRCLE: return EDIT_MODE == TOOL_CIRCLE;
    // The ids of the set buttons are consecutive, so TB_BG1 (103) stands for CurSet 1 and TB_FG3
    // (107) for CurSet 5.
    case TB_BG1: case TB_BG2: case TB_FG1: case TB_FG2: case TB_FG3: return CurSet == id - TB_BG1 + 1;
    }
    return 0;
}

// The result points into a static string that the next call overwrites, so it must be used or
// copied before then. Null for an unknown id. With filled shapes on, a pressed Square button gives
// SquareFillD_BMP.
LPCSTR ButtonPicture(int16_t id, int16_t pressed)
{
    static std::string name;
    const ToolButton *b = FindButton(id);
    if (!b)
        return nullptr;
    name = b->picture;
    if ((id == TB_SQUARE || id == TB_CIRCLE) && FillShapes == 1)
        name += "Fill";
    // Grey is tested first and excludes the pressed picture: Cut without a selection gives
    // CutG_BMP even when pressed is 1.
    if (!ButtonEnabled(id))
        name += "G";
    else if (pressed || ButtonActive(id))
        name += "D";
    name += "_BMP";
    return name.c_str();
}

/* The tip of a button names its command as the menu does: the item's text without its mnemonic
   and dots, and the item's shortcut (after a tab) in brackets. */
std::string ButtonTip(int16_t id)
{
    // The zoom buttons have command 0, so their names are given here instead of being searched for
    // in the menu.
    if (id == TB_ZOOMOUT)
        return "Zoom Out";
    if (id == TB_ZOOMIN)
        return "Zoom In";
    const ToolButton *b = FindButton(id);
    const MENUITEMDEF *item = FindMenuResource("VARNEdit_Menu");
    for (; b && item && item->kind != MENUDEF_END; item++) {
        if (item->kind != MENUDEF_ITEM || item->id != b->command || !item->text)
            continue;
        std::string text = item->text, shortcut;
        size_t tab = text.find('\t');
        if (tab != std::string::npos) {
            shortcut = text.substr(tab + 1);
            text.erase(tab);
        }
        std::string tip;
        // A single & is dropped; of a double one the ++i steps to the second, which is kept. "Cut
        // && &Paste" becomes "Cut & Paste".
        for (size_t i = 0; i < text.size(); i++)
            if (text[i] != '&' || (i + 1 < text.size() && text[i + 1] == '&' && ++i))
                tip += text[i];
        while (!tip.empty() && tip.back() == '.')
            tip.pop_back();
        return shortcut.empty() ? tip : tip + " (" + shortcut + ")";
    }
    return "";
}

static void LoadPictures()
{
    // A picture that failed to load stays null; its button draws nothing, and the next creation of
    // the bar tries it again.
    for (int i = 0; i < PICTURES; i++)
        if (!Pictures[i])
            Pictures[i] = LoadBitmap(hInst, PictureNames[i]);
}

static void FreePictures()
{
    for (HBITMAP &p : Pictures) {
        if (p)
            DeleteObject((HGDIOBJ)p);
        // Clearing the entry makes LoadPictures load it afresh when the bar is shown again.
        p = nullptr;
    }
}

static void DrawButton(const DRAWITEMSTRUCT *item)
{
    int16_t id = static_cast<int16_t>(item->CtlID);
    BOOL enabled = ButtonEnabled(id) ? TRUE : FALSE;
    // Drawing also brings the window's enabled state into line, so a grey button takes no clicks.
    // The call is made only on a difference, because changing the state can itself cause another
    // repaint.
    if ((IsWindowEnabled(item->hwndItem) ? TRUE : FALSE) != enabled)
        EnableWindow(item->hwndItem, enabled);
    LPCSTR name = ButtonPicture(id, (item->itemState & ODS_SELECTED) ? 1 : 0);
    HBITMAP bmp = name ? PictureByName(name) : nullptr;
    if (!bmp)
        return;
    HDC mem = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(mem, (HGDIOBJ)bmp);
    BitBlt(item->hDC, 0, 0, 22, 22, mem, 0, 0, SRCCOPY);
    // The bitmap is shared by later draws and must not stay selected in a DC, or DeleteObject
    // would fail on it.
    SelectObject(mem, old);
    DeleteDC(mem);
}

// At a limit nothing is applied and the menu check stays as it was: from 62, +4 gives 66, cut to
// 64; from 64 the size is unchanged and 0 is returned.
int16_t ZoomStep(int16_t delta)
{
    int16_t size = CELLSIZE_X + delta;
    if (size < MIN_ZOOM)
        size = MIN_ZOOM;
    if (size > MAX_ZOOM)
        size = MAX_ZOOM;
    if (size == CELLSIZE_X)
        return 0;
    CheckZoomItem(IDM_ZOOM_CUSTOM);
    return ApplyZoom(size);
}

LRESULT TOOLPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        LoadPictures();
        return 0;
    case WM_DESTROY:
        FreePictures();
        return 0;
    case WM_DRAWITEM:
        DrawButton(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_COMMAND: {
        // Every notification of a button triggers its action; the code is not looked at.
        ShowClipRect(0, nullptr, 0);
        int16_t id = static_cast<int16_t>(LOWORD(wParam));
        if (id == TB_ZOOMOUT)
            ZoomStep(-4);
        else if (id == TB_ZOOMIN)
            ZoomStep(4);
        else if (const ToolButton *b = FindButton(id))
            PostMessage(MainWnd, WM_COMMAND, b->command, 0);
        // The command was posted, not sent, so it runs after capture is released and the focus is
        // back on the main window.
        ReleaseCapture();
        SetFocus(MainWnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        ShowClipRect(0, nullptr, 0);
        break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// Stops with -1 at the first button that cannot be created; those made before it stay on the bar.
// TBarSize must already be set, as it centres the buttons: (26 - 22) / 2 puts them at y 2.
int16_t AddTBButtons(HWND bar)
{
    for (const ToolButton &b : Buttons) {
        HWND button = CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, b.x, (TBarSize - 22) / 2,
                                   22, 22, bar, reinterpret_cast<HMENU>(static_cast<intptr_t>(b.id)), hInst, nullptr);
        if (!button)
            return -1;
        std::string tip = ButtonTip(b.id);
        SetToolTip(button, tip.c_str());
        // A screen reader says the command, without the keys of the tip.
        SetAccessibleName(button, tip.substr(0, tip.find(" (")).c_str());
        ShowWindow(button, SW_SHOW);
        UpdateWindow(button);
    }
    return 0;
}

HWND ShowToolBar(HWND mainWnd, int16_t show)
{
    static bool registered = false;
    // The class is registered once per run; a failed attempt leaves the flag false, so the next
    // call tries again.
    if (!registered) {
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = TOOLPROC;
        wc.hInstance = hInst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = hWinBrush;
        wc.lpszClassName = "ToolBar";
        registered = RegisterClass(&wc) != 0;
    }
    RECT rc{};
    GetClientRect(mainWnd, &rc);
    HWND bar = CreateWindow("ToolBar", "", WS_CHILD, 0, 0, rc.right - rc.left, 24, mainWnd, nullptr, hInst, nullptr);
    if (!bar)
        return nullptr;
    TBWnd = bar;
    ToolBarOn = 1;
    TBarSize = 26;
    // The editing window is placed after TBarSize is set, so the layout works with the new bar
    // height.
    PlaceEdWindow(TRUE);
    if (AddTBButtons(bar) == -1)
        MessageBox(mainWnd, "Error adding Tool Bar buttons.", APP_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    if (show) {
        ShowWindow(bar, SW_SHOW);
        UpdateWindow(bar);
    }
    return bar;
}

int16_t RemoveToolBar()
{
    // Destroying the bar also destroys its buttons, and its WM_DESTROY frees the pictures.
    if (TBWnd)
        DestroyWindow(TBWnd);
    TBWnd = nullptr;
    ToolBarOn = 0;
    TBarSize = 0;
    PlaceEdWindow(TRUE);
    return 0;
}

int16_t UpdateToolBar(HWND mainWnd)
{
    if (!TBWnd)
        return 0;
    RECT rc{};
    GetClientRect(mainWnd, &rc);
    MoveWindow(TBWnd, 0, 0, rc.right - rc.left, TBarSize, TRUE);
    InvalidateRect(TBWnd, nullptr, TRUE);
    // Each button is invalidated by itself so that it is drawn again from the current state; no
    // erase is needed, as the picture covers its 22 by 22 pixels.
    for (const ToolButton &b : Buttons)
        InvalidateRect(GetDlgItem(TBWnd, b.id), nullptr, FALSE);
    return 0;
}
