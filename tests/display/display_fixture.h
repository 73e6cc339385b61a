// A main window with the editor's menu and a map editing window that paints as the editor does
// (from the composed map), on empty planes and loaded tile sheets.
#pragma once
#include "platform/testhooks.h"
#include <QImage>
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Resizes the editing window's client area and recomputes the grid.
    void SizeEditor(int width, int height);
    // Cell size (grid pitch follows GridState) and view start.
    void SetView(int16_t cellSize, int16_t startX = 0, int16_t startY = 0);
    void SetCell(int column, int row, uint16_t bg, uint16_t fg = 0, uint16_t info = 0);
    // Repaints the whole editing window and returns its image.
    QImage Repaint();
    QImage Editor();

    // A 16 x 16 picture of a sheet as the resources hold it.
    static QImage SheetPicture(const char *sheet, int k);
    // The picture scaled to w x h by nearest neighbour (what a stretch copy gives).
    static QImage Scaled(const QImage &picture, int w, int h);
    // True when the w x h area of image at (x, y) equals picture pixel for pixel.
    static bool AreaEquals(const QImage &image, int x, int y, const QImage &picture);
    static int CountColour(const QImage &image, int x, int y, int w, int h, QRgb colour);
};

// Messages the test main window received, for commands posted by the display.
extern std::vector<unsigned> MainCommands;
