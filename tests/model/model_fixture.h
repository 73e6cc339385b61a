// A fresh map and edit state for every test of the map model.
#pragma once
#include "display/view.h"
#include "model/document.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "model/tiles.h"
#include "model/undo.h"
#include <gtest/gtest.h>
#include <cstring>

// Gives each test a zeroed map and known editor settings, because both live in globals that
// outlast a test. Table-driven tests also call SetUp between rows, so a setting that a row changes
// has to be restored there.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(AllocateMap(), 0);
        ASSERT_EQ(AllocUndo(), 0);
        UndoActive = 1;
        EDIT_MODE = TOOL_DRAW;
        CurSet = 1;
        CurTile = 0;
        Current_SET = SHEET_BACK1;
        DUP_MODE = DUP_COUNT = 0;
        TargInfo = 0;
        StoryAdj = FracAdj = StoryInc = FracInc = UseHeight = GADAdj = UseInc = 0;
        // Drops the remembered cell, or the draw tool's same-cell rule could carry over from an
        // earlier test.
        ResetLastPlaced();
        DocModified = 0;
        PWallFlag = 0;
        std::strcpy(Map_File, "/tmp/TEST.LVX");
        GRIDSIZE_X = GRIDSIZE_Y = 34;
        STARTCELL_X = STARTCELL_Y = 0;
    }

    // Row by row, so (127, 127) is 127 * 128 + 127 = 16383, the last cell.
    static int Cell(int x, int y) { return y * 128 + x; }

    // Number of nonzero words over the three planes.
    static int UsedWords()
    {
        int n = 0;
        for (int i = 0; i < PLANE_WORDS; i++) n += (hBGPlane[i] != 0) + (hFGPlane[i] != 0) + (hInfoPlane[i] != 0);
        return n;
    }
};
