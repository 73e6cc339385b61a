// Definitions of the view state declared in display/view.h.
#include "display/view.h"

// Sets the values the view starts with until other code changes them: 32-pixel cells with grid
// lines, layers and bars switched on, an empty selection rectangle and no bitmaps yet.
int16_t GRIDSIZE_X = 34, GRIDSIZE_Y = 34;
int16_t STARTCELL_X = 0, STARTCELL_Y = 0;
RECT RangeRect = {0, 0, 0, 0};

int16_t CELLSIZE_X = 32, CELLSIZE_Y = 32;
int16_t NUMCELLS_X = 0, NUMCELLS_Y = 0;
int16_t GridState = 1;

int16_t BGTiles_On = 1, FGTiles_On = 1, InfTiles_On = 1, FloorsOn = 1, TrueHeight = 1;
HBITMAP Back1_BMP = nullptr, Back2_BMP = nullptr, Fore1_BMP = nullptr, Fore2_BMP = nullptr, Fore3_BMP = nullptr;

int16_t ToolBarOn = 1, GridBarsOn = 1, StatusBarOn = 1;
int16_t TBarSize = 26, GBXSize = 20, GBYSize = 32, SBSize = 20;
int16_t PalMin = 0, PalAutoMin = 0;
