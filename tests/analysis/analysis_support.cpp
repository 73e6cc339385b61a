// Small maps for the analysis tests (see analysis_support.h).
#include "tests/analysis/analysis_support.h"

#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "tests/support/levelfile_fixture.h"

// Builds test maps by writing values straight into the editor's three planes. CleanMap starts from
// BlankMap, so anything drawn earlier is lost; tests call one of them first and draw over it with
// the Put helpers.
void BlankMap()
{
    EnsureEditorPlanes();
    ClearMap();
    MapEmpty = 0;
    DocModified = 1;
}

void CleanMap()
{
    BlankMap();
    const uint16_t bg[4] = {180, 198, 219, 259};
    for (int n = 0; n < 4; n++) hBGPlane[n] = bg[n];
    for (int n = 4; n < PLANE_WORDS; n++) hBGPlane[n] = 108;
    hFGPlane[0] = 93;    // level height 4
    hFGPlane[2] = 104;   // no fog
    PutFg(64, 64, 19);
}

void SquareLoop()
{
    PutFg(12, 5, 78);
    PutFg(12, 7, 76);
    PutFg(9, 7, 74);
    PutFg(9, 5, 72);
}

// Row by row, 128 cells each: (64, 64) is 8256. Nothing checks the range.
int CellAt(int x, int y) { return y * 128 + x; }
void PutBg(int x, int y, uint16_t v) { hBGPlane[CellAt(x, y)] = v; }
void PutFg(int x, int y, uint16_t v) { hFGPlane[CellAt(x, y)] = v; }
void PutInfo(int x, int y, uint16_t v) { hInfoPlane[CellAt(x, y)] = v; }
