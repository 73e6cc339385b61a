// The change history and Redo: entries only for real changes, back and forward through them,
// the limit of 100 entries and the memory they take.
#include "model_fixture.h"
#include "model/history.h"

namespace {

class History : public ModelTest {
protected:
    void SetUp() override
    {
        // The planes are zeroed first because ResetHistory takes the map as it then stands as
        // state 0; the other way round, the previous test's map would be the starting point.
        ModelTest::SetUp();
        ResetHistory();
    }
    static void FillAll(uint16_t bg)
    {
        for (int i = 0; i < PLANE_WORDS; i++)
            hBGPlane[i] = bg;
    }
    static std::string What(int16_t i)
    {
        HistoryInfo info{};
        EXPECT_TRUE(GetHistoryInfo(i, &info));
        return info.what;
    }
    static int Cells(int16_t i)
    {
        HistoryInfo info{};
        GetHistoryInfo(i, &info);
        return info.cells;
    }
};

// NoteChange returns 1 when it adds an entry and 0 when nothing differs from the last noted state.
// A cell counts once however many of its planes changed: two planes at (1, 1) and one at (2, 1)
// make 2.
TEST_F(History, OnlyRealChangesBecomeEntriesCountingCellsOfAnyPlane)
{
    EXPECT_EQ(NoteChange("Draw", 0), 0);
    hBGPlane[Cell(1, 1)] = 5;
    hFGPlane[Cell(1, 1)] = 40;
    hInfoPlane[Cell(2, 1)] = 3;
    EXPECT_EQ(NoteChange("Draw", 0), 1);
    EXPECT_EQ(NoteChange("Draw", 0), 0) << "nothing new since";
    hBGPlane[Cell(1, 1)] = 5;   // written again with the same value
    EXPECT_EQ(NoteChange("Draw", 0), 0);
    PWallFlag = 1;
    EXPECT_EQ(NoteChange("Map Settings", 0), 1) << "combat safe mode is part of the map";
    ASSERT_EQ(HistoryCount(), 2);
    EXPECT_EQ(What(0), "Draw");
    EXPECT_EQ(Cells(0), 2);
    // An entry can hold no cells at all, since PWallFlag alone changed.
    EXPECT_EQ(Cells(1), 0);
    EXPECT_EQ(HistoryPosition(), 2);
}

TEST_F(History, GoesBackToAnyStateAndForwardAgain)
{
    hBGPlane[Cell(0, 0)] = 1;
    NoteChange("one", 0);
    FillAll(2);   // a dense record
    hInfoPlane[Cell(127, 127)] = 0xB023;
    NoteChange("fill", 0);
    hBGPlane[Cell(5, 5)] = 3;
    PWallFlag = 1;
    NoteChange("three", 0);

    // State n is the map after the first n entries, so three entries give states 0 to 3. State 1
    // lies before the fill and takes (0, 0) from 2 back to 1.
    ASSERT_EQ(GoToHistory(1), 0);
    EXPECT_EQ(hBGPlane[Cell(0, 0)], 1);
    EXPECT_EQ(hBGPlane[Cell(9, 9)], 0);
    EXPECT_EQ(hInfoPlane[Cell(127, 127)], 0);
    EXPECT_EQ(PWallFlag, 0);
    EXPECT_EQ(DocModified, 1);
    ASSERT_EQ(GoToHistory(0), 0);
    EXPECT_EQ(UsedWords(), 0);
    ASSERT_EQ(GoToHistory(3), 0);
    EXPECT_EQ(hBGPlane[Cell(5, 5)], 3);
    EXPECT_EQ(hBGPlane[Cell(9, 9)], 2);
    EXPECT_EQ(hInfoPlane[Cell(127, 127)], 0xB023);
    EXPECT_EQ(PWallFlag, 1);
    EXPECT_EQ(GoToHistory(4), -1);
    EXPECT_EQ(GoToHistory(-1), -1);

    // A change made after going back replaces the entries that followed.
    GoToHistory(1);
    // Noted from state 1, this leaves "one" and "other"; "fill" is gone, which is why (9, 9) ends
    // as 0.
    hBGPlane[Cell(7, 7)] = 8;
    NoteChange("other", 0);
    EXPECT_EQ(HistoryCount(), 2);
    EXPECT_EQ(What(1), "other");
    GoToHistory(0);
    GoToHistory(2);
    EXPECT_EQ(hBGPlane[Cell(7, 7)], 8);
    EXPECT_EQ(hBGPlane[Cell(9, 9)], 0);
}

TEST_F(History, KeepsTheLastHundredChangesOfTheWholeMapInUnderTenMegabytes)
{
    for (int i = 1; i <= 105; i++) {
        FillAll(static_cast<uint16_t>(i));
        for (int n = 0; n < PLANE_WORDS; n++)
            hFGPlane[n] = hInfoPlane[n] = static_cast<uint16_t>(i * 3);
        ASSERT_EQ(NoteChange("Fill", 0), 1);
    }
    EXPECT_EQ(HistoryCount(), HISTORY_LIMIT);
    EXPECT_EQ(Cells(0), PLANE_WORDS);
    // One word per plane and cell is already 100 * 16384 * 3 * 2 = 9,830,400 bytes, so there is no
    // room for both the old and the new word of every change.
    EXPECT_LE(HistoryBytes(), size_t(10) * 1000 * 1000);
    GoToHistory(0);   // before the oldest kept: the map after change 5
    EXPECT_EQ(hBGPlane[Cell(64, 64)], 5);
    EXPECT_EQ(hInfoPlane[Cell(3, 100)], 15);
    GoToHistory(HISTORY_LIMIT);
    EXPECT_EQ(hBGPlane[Cell(64, 64)], 105);
}

TEST_F(History, ResetForgetsEverythingAndStartsAtTheMapAsItIs)
{
    hBGPlane[0] = 1;
    NoteChange("a", 0);
    hBGPlane[1] = 1;
    ResetHistory();
    EXPECT_EQ(HistoryCount(), 0);
    // The write to word 1 was not noted, but ResetHistory made it part of state 0, so nothing
    // differs here.
    EXPECT_EQ(NoteChange("b", 0), 0);
    GoToHistory(0);
    EXPECT_EQ(hBGPlane[1], 1);
}

TEST_F(History, RedoPutsBackTheMapFromBeforeTheUndoAndUndoTwiceIsUndoOnce)
{
    EXPECT_FALSE(RedoReady());
    hBGPlane[Cell(2, 2)] = 4;
    UpdateUndo();
    hBGPlane[Cell(2, 2)] = 9;
    PWallFlag = 1;
    // Has to come before UndoMap, which overwrites the 9 that Redo must bring back.
    KeepRedo();
    UndoMap();
    ASSERT_EQ(hBGPlane[Cell(2, 2)], 4);
    KeepRedo();   // a second Undo changes nothing and keeps what Redo puts back
    UndoMap();
    EXPECT_EQ(hBGPlane[Cell(2, 2)], 4);
    ASSERT_TRUE(RedoReady());
    DocModified = 0;
    RedoMap();
    EXPECT_EQ(hBGPlane[Cell(2, 2)], 9);
    EXPECT_EQ(PWallFlag, 1);
    EXPECT_EQ(DocModified, 1);
    // With 1 as second argument the call leaves Redo available; the one with 0 below ends it.
    NoteChange("Redo", 1);
    EXPECT_TRUE(RedoReady());
    hBGPlane[Cell(3, 3)] = 1;
    NoteChange("Draw", 0);
    EXPECT_FALSE(RedoReady()) << "a new change ends what Redo could put back";
}

} // namespace
