// What the line, rectangle and circle tools share: a gesture of one button from the press that
// starts it to the release, with a rubber band between.
#pragma once
#include "shell/tools/tool.h"

struct SHAPE {
    // Moves the band to the cell (show 1) or takes it off the screen (show 0).
    void (*frame)(int16_t cell, int16_t show);
    // Ends the band at the cell and draws the shape with the set and value; false when there is
    // nothing to draw, else true with the window area to repaint.
    bool (*draw)(int16_t cell, int16_t set, uint16_t value, RECT *area);
};

void PressShape(int button, int16_t cell);
void MoveShape(const SHAPE &shape, HWND wnd, int button, int16_t cell);
// The release at CurCellNum: the left button draws the current tile, the right one 0 (into all
// three planes with Ctrl).
void ReleaseShape(const SHAPE &shape, HWND wnd, int button, WPARAM keys);
void CancelShape(const SHAPE &shape, int button, int16_t cell);

// The handlers of a shape tool's TOOLDEF entry.
void ShapePress(HWND wnd, int button, WPARAM keys, int16_t cell);
void ShapeBegin(int button);
template <const SHAPE &S>
void ShapeMove(HWND wnd, int button, WPARAM, int16_t, int16_t, int16_t cell) { MoveShape(S, wnd, button, cell); }
template <const SHAPE &S>
void ShapeRelease(HWND wnd, int button, WPARAM keys, int16_t, int16_t) { ReleaseShape(S, wnd, button, keys); }
template <const SHAPE &S>
void ShapeCancel(int button, int16_t cell) { CancelShape(S, button, cell); }

// Window rectangle covering the whole cells of columns c0..c1 and rows r0..r1.
RECT CellsRect(int c0, int r0, int c1, int r1);
