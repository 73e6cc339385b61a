// The table of the editing tools and what reads it.
#include "shell/tools/tool.h"
#include "display/handles.h"
#include "display/mapview.h"
#include "display/toolbar.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/tools/tools.h"

// In the order of the tool items of the menu; Paste, which no item chooses, last.
static const TOOLDEF *const Tools[] = {&EditTool, &DrawTool, &FillTool, &LineTool, &RectangleTool, &CircleTool, &PasteTool};

const TOOLDEF *ToolOfMode(int16_t mode)
{
    for (const TOOLDEF *t : Tools)
        if (t->mode == mode)
            return t;
    return nullptr;
}

const TOOLDEF *CurrentTool()
{
    const TOOLDEF *t = ToolOfMode(EDIT_MODE);
    return t ? t : &EditTool;
}

const TOOLDEF *ToolOfCommand(UINT command)
{
    for (const TOOLDEF *t : Tools)
        if (t->command && t->command == command)
            return t;
    return nullptr;
}

const UINT *ToolCommands(int *count)
{
    static UINT commands[sizeof Tools / sizeof Tools[0]];
    int n = 0;
    for (const TOOLDEF *t : Tools)
        if (t->command)
            commands[n++] = t->command;
    *count = n;
    return commands;
}

const char *ToolStatusText(int16_t mode)
{
    const TOOLDEF *t = ToolOfMode(mode);
    return t ? t->status : "";
}

void BeginGestures(int button)
{
    for (const TOOLDEF *t : Tools)
        if (t->begin)
            t->begin(button);
}

void LoseStrokes(int button)
{
    for (const TOOLDEF *t : Tools)
        if (t->lose)
            t->lose(button);
}

void RefreshToolBar()
{
    if (ToolBarOn)
        UpdateToolBar(MainWnd);
}

// Draws one changed cell at once, or the whole window when an armed duplicate run placed more.
static void ShowPlacedCell(HWND wnd, int16_t cell, bool duplicated)
{
    if (duplicated) {
        InvalidateRect(wnd, nullptr, TRUE);
        return;
    }
    HDC dc = GetDC(wnd);
    ShowCell(dc, cell);
    ReleaseDC(wnd, dc);
}

void PlaceTile(HWND wnd, int16_t cell, int16_t set, int16_t tile)
{
    bool duplicated = DUP_COUNT > 0;
    SetCellContents(cell, set, static_cast<uint16_t>(tile));
    ShowPlacedCell(wnd, cell, duplicated);
}
