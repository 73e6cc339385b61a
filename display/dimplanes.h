// Highlight Current Plane: the planes other than the one the palette's tiles belong to are drawn
// at half strength, from copies of the tile sheets whose colours are halved.
#pragma once
#include "platform/windows.h"
#include <cstdint>

extern int16_t HighlightPlane;   // 1 while the other planes are dimmed

// Sheet numbers from SHEET_DIMMED on are the dimmed copies of SHEET_BACK1..SHEET_FORE3.
constexpr int16_t SHEET_DIMMED = 8;

// The plane (LOOK_PLANE_* of celllook.h) the current tile set writes.
int16_t CurrentLookPlane();
// True when pictures and markers of the plane are drawn dimmed now.
bool PlaneDimmed(int16_t plane);
// The dimmed copy of a sheet (SHEET_BACK1..SHEET_FORE3), made from its resource on first use.
HBITMAP DimmedSheetBitmap(int16_t sheet);
void FreeDimmedSheets();
// A colour at half strength.
COLORREF DimColour(COLORREF c);
// After the current tile changed: the map is drawn again when that moved the highlight to another plane.
void FollowHighlightedPlane();
