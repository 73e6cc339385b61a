// The editing globals of editstate.h and their start values.
#include "model/editstate.h"

// Defines the shared editing state with its start values: no planes, clipboard or undo buffers
// yet, and the draw tool selected.
uint16_t *hBGPlane = nullptr;
uint16_t *hFGPlane = nullptr;
uint16_t *hInfoPlane = nullptr;

int16_t EDIT_MODE = TOOL_DRAW;
int16_t PrevEditMode = 0;
int16_t CurSet = 1;
int16_t Current_SET = 1;
int16_t CurTile = 0;
int16_t CurCellNum = 0;
int16_t FillShapes = 0;

int16_t DUP_MODE = 0;
int16_t DUP_COUNT = 0;
int16_t TargInfo = 0;
int16_t StoryAdj = 0, FracAdj = 0, StoryInc = 0, FracInc = 0, UseHeight = 0, GADAdj = 0, UseInc = 0;

int16_t RangeSelect = 0;
RECT RangeCells = {0, 0, 0, 0};

int16_t CellsOnClipboard = 0;
CLIPCELL *hClipboard = nullptr;

// Starts at 1 while the buffers are still null, so KeepRedo tests the pointers as well.
int16_t UndoActive = 1;
uint16_t *hUndo1 = nullptr, *hUndo2 = nullptr, *hUndo3 = nullptr;
int16_t OldSafeMode = 0;
