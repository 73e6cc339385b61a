// View state of the map editing window and what the cells and bars show.
#pragma once
#include "model/editstate.h"
#include "platform/windows.h"
#include <cstdint>

// The view that turns window points into cells: the cell pitch (CELLSIZE + 1 with grid lines,
// else CELLSIZE) and the first visible column and row (the scroll positions); display/grid.cpp
// sets them.
extern int16_t GRIDSIZE_X, GRIDSIZE_Y;
extern int16_t STARTCELL_X, STARTCELL_Y;
extern RECT RangeRect;                     // the selection as shown, in editing-window pixels
extern int16_t CELLSIZE_X, CELLSIZE_Y;     // picture size of one cell
extern int16_t NUMCELLS_X, NUMCELLS_Y;     // columns and rows that fit, a partly visible one included
extern int16_t GridState;                  // 1 while grid lines are shown

extern int16_t BGTiles_On, FGTiles_On, InfTiles_On, FloorsOn, TrueHeight;
extern HBITMAP Back1_BMP, Back2_BMP, Fore1_BMP, Fore2_BMP, Fore3_BMP;

extern int16_t ToolBarOn, GridBarsOn, StatusBarOn;
extern int16_t TBarSize, GBXSize, GBYSize, SBSize;   // 0 while the bar is hidden
extern int16_t PalMin, PalAutoMin;
