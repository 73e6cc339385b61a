// Undo: one snapshot of the planes and combat safe mode, restored as often as asked.
#include "model_fixture.h"

namespace {

class Undo : public ModelTest {};

TEST_F(Undo, RestoresCellAndMarksModified)
{
    hBGPlane[Cell(3, 3)] = 20;
    UpdateUndo();
    SetCellContents(Cell(3, 3), 1, 108);
    DocModified = 0;   // as if just saved
    EXPECT_EQ(UndoMap(), 0);
    EXPECT_EQ(hBGPlane[Cell(3, 3)], 20);
    EXPECT_EQ(DocModified, 1);
}

TEST_F(Undo, CoversAllThreePlanesEdgeToEdge)
{
    for (int cell : {0, 8191, 16383}) {
        hBGPlane[cell] = 1;
        hFGPlane[cell] = 2;
        hInfoPlane[cell] = 0xB0F6;
    }
    UpdateUndo();
    for (int i = 0; i < PLANE_WORDS; i++) hBGPlane[i] = hFGPlane[i] = hInfoPlane[i] = 0xFFFF;
    UndoMap();
    EXPECT_EQ(UsedWords(), 9);
    for (int cell : {0, 8191, 16383}) {
        EXPECT_EQ(hBGPlane[cell], 1);
        EXPECT_EQ(hFGPlane[cell], 2);
        EXPECT_EQ(hInfoPlane[cell], 0xB0F6);
    }
}

TEST_F(Undo, TwiceEqualsOnce)
{
    hFGPlane[100] = 29;
    UpdateUndo();
    hFGPlane[100] = 0;
    hFGPlane[101] = 30;
    UndoMap();
    hFGPlane[102] = 31;   // an edit after undo that takes no snapshot
    UndoMap();
    EXPECT_EQ(hFGPlane[100], 29);
    EXPECT_EQ(hFGPlane[101], 0);
    EXPECT_EQ(hFGPlane[102], 0);
}

TEST_F(Undo, SnapshotIsACopy)
{
    UpdateUndo();
    hBGPlane[5] = 5;
    EXPECT_EQ(hUndo1[5], 0);
    UpdateUndo();
    EXPECT_EQ(hUndo1[5], 5);
    EXPECT_NE(hUndo1, hBGPlane);
}

TEST_F(Undo, BeforeAnySnapshotEmptiesTheMap)
{
    FreeUndo();
    ASSERT_EQ(AllocUndo(), 0);
    OldSafeMode = 0;
    hBGPlane[9] = 9;
    PWallFlag = 1;
    UndoMap();
    EXPECT_EQ(UsedWords(), 0);
    EXPECT_EQ(PWallFlag, 0);
}

TEST_F(Undo, RestoresCombatSafeMode)
{
    PWallFlag = 1;
    UpdateUndo();
    EXPECT_EQ(OldSafeMode, 1);
    PWallFlag = 0;
    UndoMap();
    EXPECT_EQ(PWallFlag, 1);
}

TEST_F(Undo, InactiveUndoDoesNothing)
{
    UpdateUndo();
    UndoActive = 0;
    hBGPlane[1] = 1;
    PWallFlag = 1;
    EXPECT_EQ(UpdateUndo(), 0);
    EXPECT_EQ(UndoMap(), 0);
    EXPECT_EQ(hBGPlane[1], 1);
    EXPECT_EQ(PWallFlag, 1);
    EXPECT_EQ(DocModified, 0);
    EXPECT_EQ(hUndo1[1], 0);
}

TEST_F(Undo, WithoutBuffersNothingHappens)
{
    FreeUndo();
    EXPECT_EQ(hUndo1, nullptr);
    hBGPlane[1] = 1;
    EXPECT_EQ(UpdateUndo(), 0);
    EXPECT_EQ(UndoMap(), 0);
    EXPECT_EQ(hBGPlane[1], 1);
    EXPECT_EQ(DocModified, 0);
}

// A snapshot taken before a load keeps which map it is; Undo puts that map back in its own file
// and slot. An ordinary snapshot leaves the map where it is (it may have been saved elsewhere since).
TEST_F(Undo, ASnapshotBeforeALoadBringsTheMapBackWhereItBelongs)
{
    auto be = [](const char *file, const char *name, int16_t slot, int16_t saved) {
        std::strcpy(Map_File, file);
        std::strcpy(Map_Name, name);
        Map_Num = slot;
        MapSaved = saved;
    };
    be("castle.lvx", "Keep", 7, 1);
    hBGPlane[9] = 7;
    EXPECT_EQ(UpdateUndoBeforeLoad(), 0);
    be("other.lvx", "Cellar", 42, 1);   // another map is opened
    hBGPlane[9] = 42;
    EXPECT_EQ(UndoMap(), 0);
    EXPECT_EQ(hBGPlane[9], 7);
    EXPECT_STREQ(Map_File, "castle.lvx");
    EXPECT_STREQ(Map_Name, "Keep");
    EXPECT_EQ(Map_Num, 7);
    EXPECT_EQ(MapSaved, 1);
    EXPECT_EQ(DocModified, 1);

    be("[No File]", "[New Map]", 0, 0);   // a new map, then the first save puts it into a file
    EXPECT_EQ(UpdateUndoBeforeLoad(), 0);
    be("castle.lvx", "Keep", 7, 1);
    EXPECT_EQ(UndoMap(), 0);
    EXPECT_STREQ(Map_File, "[No File]");
    EXPECT_EQ(MapSaved, 0);

    EXPECT_EQ(UpdateUndo(), 0);   // an edit's snapshot, then Save As
    hBGPlane[9] = 8;
    be("saved.lvx", "Keep", 3, 1);
    EXPECT_EQ(UndoMap(), 0);
    EXPECT_EQ(hBGPlane[9], 7);
    EXPECT_STREQ(Map_File, "saved.lvx");
    EXPECT_EQ(Map_Num, 3);
}

}  // namespace
