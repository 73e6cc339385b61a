// The editor as start-up makes it (main window, palette, bars, map editing window) on fresh
// planes and default state, with helpers that act on it as a person would.
#pragma once
#include "platform/testhooks.h"
#include "resources/menu.h"
#include "tests/support/levelfile_fixture.h"
#include <QImage>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a command as the menu does and lets the queue run.
    void Command(unsigned id);
    // Client point of the centre of a visible cell.
    static int CellX(int column);
    static int CellY(int row);
    static int16_t Cell(int column, int row) { return static_cast<int16_t>(row * 128 + column); }
    // Mouse gestures on the editing window at cell centres; keys are held around them.
    void Click(int button, int column, int row);
    void Drag(int button, int c0, int r0, int c1, int r1);
    // Selects columns c0..c1 of rows r0..r1 with the Edit tool.
    void Select(int c0, int r0, int c1, int r1);
    void Hold(int vk);
    void Release(int vk);

    uint16_t BG(int column, int row) const;
    uint16_t FG(int column, int row) const;
    uint16_t Info(int column, int row) const;
    void Put(int column, int row, uint16_t bg, uint16_t fg = 0, uint16_t info = 0);

    UINT MenuState(UINT id) const;
    bool Checked(UINT id) const;
    bool Greyed(UINT id) const;
    // Texts of the message boxes shown since the test began (or the last clear).
    std::vector<std::string> Boxes() const;
    // True when a quit request is waiting in the queue; code gets its exit code. Removes it.
    static bool TakeQuit(int *code = nullptr);

    // A level file in the scratch folder with maps in slots 0..2 ("Alpha", "Beta", "Castle").
    std::string MakeLevelFile(const std::string &name);

    ScratchDir scratch{true};
    bool ownStore = true;   // settings folders in the scratch folder
    bool needRoom = true;   // the tests click cells: the editing window must show a dozen of them
    std::vector<int> held;
};
