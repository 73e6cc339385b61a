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

void ShapePress(int button, int16_t cell);
void ShapeMove(const SHAPE &shape, HWND wnd, int button, int16_t cell);
// The release at CurCellNum: the left button draws the current tile, the right one 0 (into all
// three planes with Ctrl).
void ShapeRelease(const SHAPE &shape, HWND wnd, int button, WPARAM keys);
void ShapeCancel(const SHAPE &shape, int button, int16_t cell);
void ShapeBegin(int button);

// Window rectangle covering the whole cells of columns c0..c1 and rows r0..r1.
RECT CellsRect(int c0, int r0, int c1, int r1);
