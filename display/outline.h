// Rubber-band outlines of the line, rectangle and circle tools, drawn by inverting cells of the
// map editing window and erased by inverting them again.
#pragma once
#include "platform/windows.h"
#include <cstdint>

// Starts the outlines of a shape at the cell the button went down on, so that the first move
// draws from there (a cell of -1, beyond the map, leaves the first move to set it).
void AnchorFrame(int16_t cell);

int16_t FrameLine(int16_t cell, int16_t show, int16_t *start, int16_t *end);
// rect: the window rectangle of the rectangle's cells (SquareRect).
int16_t FrameSquare(int16_t cell, RECT *rect, int16_t show);
// Window rectangle of the rectangle with corners anchor and cell in the current view.
RECT SquareRect(int16_t anchor, int16_t cell);
int16_t FrameCircle(int16_t cell, int16_t show, int16_t *centre, int16_t *radius);
int16_t InvertCircleRect(int16_t column, int16_t row);
