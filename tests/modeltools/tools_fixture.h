// A fresh map, view and edit state for every test of the shape tools, the clipboard and the
// information encodings, with helpers to paint and read cells by column and row.
#pragma once
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/range.h"
#include "platform/windows.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

using XY = std::pair<int, int>;   // column, row
using XYSet = std::set<XY>;

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(AllocateMap(), 0);
        FreeClipboard();
        EDIT_MODE = TOOL_LINE;
        FillShapes = 0;
        DUP_MODE = DUP_COUNT = 0;
        TargInfo = 0;
        StoryAdj = FracAdj = StoryInc = FracInc = UseHeight = GADAdj = UseInc = 0;
        ResetLastPlaced();
        DocModified = 0;
        std::strcpy(Map_File, "/tmp/TEST.LVX");
        GRIDSIZE_X = GRIDSIZE_Y = 33;
        STARTCELL_X = STARTCELL_Y = 0;
    }
    void TearDown() override { FreeClipboard(); }

public:
    static int16_t Cell(int x, int y) { return (int16_t)(y * 128 + x); }

    // Cells whose word in a plane is nonzero.
    static XYSet Used(const uint16_t *plane)
    {
        XYSet s;
        for (int n = 0; n < PLANE_WORDS; n++)
            if (plane[n]) s.insert({n % 128, n / 128});
        return s;
    }
    static XYSet Points(const std::vector<POINT> &pts)
    {
        XYSet s;
        for (const POINT &p : pts) s.insert({p.x, p.y});
        return s;
    }
    // The cells from (x0, y0) to (x1, y1) inclusive as a cell rectangle.
    static RECT CellsRect(int x0, int y0, int x1, int y1)
    {
        return RECT{(int16_t)x0, (int16_t)y0, (int16_t)(x1 + 1), (int16_t)(y1 + 1)};
    }
    // Automatic height advancing one sixteenth per placement from story 0: the k-th placement of a
    // foreground object gets 0xB000 + k (k < 240), so heights record the order cells were set in.
    static void CountPlacements()
    {
        UseHeight = 1;
        UseInc = 1;
        FracInc = 1;
        StoryAdj = 0;
        FracAdj = 0;
    }
    static int Placements() { return StoryAdj * 16 + FracAdj; }
};
