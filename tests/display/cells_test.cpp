// Cell pictures: which sheet picture lands where at each zoom, the markers, the display flags
// and the last-drawn record.
#include "display_fixture.h"
#include "display/cells.h"
#include "display/grid.h"
#include "display/view.h"
#include "model/planes.h"
#include "shell/globals.h"

using CellsTest = DisplayTest;

static const QRgb Green = qRgb(0, 255, 0), Grey = qRgb(192, 192, 192), Black = qRgb(0, 0, 0);

// Where the picture of one value must appear, at zooms where nearest-neighbour scaling is exact.
TEST_F(CellsTest, PicturesComeFromTheRightSheetAndQuarter)
{
    struct Case { uint16_t bg, fg, info; const char *sheet; int k; int qx, qy; bool half; } cases[] = {
        {1, 0, 0, "BackTiles_1", 1, 0, 0, false},
        {215, 0, 0, "BackTiles_1", 215, 0, 0, false},
        {300, 0, 0, "BackTiles_2", 84, 0, 0, false},
        {0, 20, 0, "ForeTiles_1", 20, 0, 0, true},
        {0, 300, 0, "ForeTiles_2", 84, 0, 0, true},
        {0, 450, 0, "ForeTiles_3", 18, 0, 0, true},
        {0, 0, 17, "ForeTiles_1", 17, 1, 1, true},
        {0, 0, 1, "ForeTiles_1", 1, 1, 1, true},
    };
    for (int16_t size : {32, 64}) {
        SetView(size);
        for (const Case &c : cases) {
            SetCell(3, 1, c.bg, c.fg, c.info);
            QImage img = Repaint();
            int x = 3 * (size + 1), y = size + 1, w = c.half ? size / 2 : size;
            int px = x + c.qx * size / 2, py = y + c.qy * size / 2;
            EXPECT_TRUE(AreaEquals(img, px, py, Scaled(SheetPicture(c.sheet, c.k), w, w)))
                << "value " << c.bg << "/" << c.fg << "/" << c.info << " size " << size;
        }
    }
}

TEST_F(CellsTest, SmallZoomsStillShowEveryPicture)
{
    for (int16_t size : {8, 16, 24}) {
        SetView(size);
        SetCell(2, 2, 1, 450, 17);
        QImage img = Repaint();
        int x = 2 * (size + 1), y = 2 * (size + 1);
        EXPECT_EQ(CountColour(img, x, y, size, size, qRgb(128, 128, 128)) < size * size, true);
        // The foreground quarter differs from the background picture scaled alone.
        SetCell(2, 2, 1, 0, 0);
        QImage bgOnly = Repaint();
        EXPECT_NE(img.copy(x, y, size / 2, size / 2), bgOnly.copy(x, y, size / 2, size / 2)) << size;
        EXPECT_NE(img.copy(x + size / 2, y + size / 2, size / 2, size / 2),
                  bgOnly.copy(x + size / 2, y + size / 2, size / 2, size / 2)) << size;
    }
}

TEST_F(CellsTest, ValuesWithoutPicturesDrawNothing)
{
    SetView(32);
    struct Case { uint16_t bg, fg, info; } cases[] = {{0, 17, 0}, {0, 5, 0}, {0, 0, 20}, {0, 0, 0x8081}, {0, 0, 23},
                                                      {0, 0, 0xBA19}};
    for (const Case &c : cases) {
        SetCell(1, 1, c.bg, c.fg, c.info);
        QImage img = Repaint();
        EXPECT_EQ(CountColour(img, 33, 33, 32, 32, Black), 32 * 32) << c.fg << "/" << c.info;
    }
}

TEST_F(CellsTest, DisplayFlagsHideTheirLayer)
{
    SetView(32);
    SetCell(0, 0, 120, 450, 17);
    const QImage floor = Scaled(SheetPicture("BackTiles_1", 120), 32, 32);
    // Hiding the background leaves black; hiding a quarter picture shows the floor under it.
    struct Case { int16_t *flag; int qx, qy; bool black; } cases[] = {
        {&FloorsOn, 16, 0, true}, {&BGTiles_On, 16, 0, true}, {&FGTiles_On, 0, 0, false}, {&InfTiles_On, 16, 16, false},
    };
    for (const Case &c : cases) {
        const QImage shown = Repaint().copy(c.qx, c.qy, 16, 16);
        *c.flag = 0;
        QImage img = Repaint();
        EXPECT_FALSE(AreaEquals(img, c.qx, c.qy, shown)) << "hiding changed nothing at " << c.qx << "," << c.qy;
        if (c.black) {
            EXPECT_EQ(CountColour(img, c.qx, c.qy, 16, 16, Black), 16 * 16);
        } else {
            EXPECT_TRUE(AreaEquals(img, c.qx, c.qy, floor.copy(c.qx, c.qy, 16, 16)));
        }
        *c.flag = 1;
        EXPECT_TRUE(AreaEquals(Repaint(), c.qx, c.qy, shown)) << "showing again differs at " << c.qx << "," << c.qy;
    }
}

// A floor hidden by FloorsOn is not blacked out by the erase flag: only a blank cell is.
TEST_F(CellsTest, EraseBlacksOutOnlyBlankCells)
{
    SetView(32);
    SetCell(0, 0, 1);
    SetCell(1, 0, 1);
    Repaint();
    FloorsOn = 0;
    SetCell(0, 0, 120);
    SetCell(1, 0, 0);
    HDC dc = GetDC(EdWnd);
    DrawCell(0, dc, 1);
    DrawCell(1, dc, 1);
    ReleaseDC(EdWnd, dc);
    QImage img = Editor();
    EXPECT_TRUE(AreaEquals(img, 0, 0, Scaled(SheetPicture("BackTiles_1", 1), 32, 32)));
    EXPECT_EQ(CountColour(img, 33, 0, 32, 32, Black), 32 * 32);
}

struct MarkerCase {
    uint16_t fg, info;
    int16_t size;
    int x, y, w, h;   // area (relative to the cell) that must hold the marker's colour
    QRgb colour;
    bool shown;
};

// Markers are texts: their presence is told by their colours in the part of the cell they use.
TEST_F(CellsTest, MarkersAppearWhereAndWhenTheyShould)
{
    const MarkerCase cases[] = {
        {0, 0xB023, 24, 12, 0, 24, 24, Green, true},     // height 2 over 3
        {0, 0xB023, 16, 0, 0, 32, 16, Green, false},     // too small for heights
        {0, 0xB0F5, 32, 16, 0, 32, 32, Green, true},     // -1 over 5
        {463, 0, 8, 4, 0, 16, 9, Green, true},           // a GAD's own height shows at every zoom
        {0, 0xBA05, 32, 0, 16, 40, 20, Green, true},     // So5
        {0, 0xBA05, 16, 0, 0, 40, 20, Green, false},
        {0, 0xE203, 32, 0, 16, 40, 20, Grey, true},      // Ex3 on its grey box
        {0, 0xE203, 16, 0, 0, 40, 20, Grey, false},
        {0, 0x1A2B, 32, 11, 0, 40, 33, Grey, true},      // link 26 over 43
        {0, 0x1A2B, 16, 0, 0, 40, 20, Grey, false},
    };
    for (const MarkerCase &c : cases) {
        ClearMap();
        SetView(c.size);
        SetCell(1, 1, 0, c.fg, c.info);
        QImage img = Repaint();
        int x = c.size + 1, y = c.size + 1;
        int n = CountColour(img, x + c.x, y + c.y, c.w, c.h, c.colour);
        if (c.shown)
            EXPECT_GT(n, 0) << std::hex << c.info << std::dec << " size " << c.size;
        else
            EXPECT_EQ(n, 0) << std::hex << c.info << std::dec << " size " << c.size;
    }
}

TEST_F(CellsTest, GadHeightShowsWithInformationHidden)
{
    SetView(32);
    InfTiles_On = 0;
    SetCell(1, 1, 0, 463, 0);
    QImage img = Repaint();
    EXPECT_GT(CountColour(img, 33 + 16, 33, 30, 33, Green), 0);
    SetCell(1, 1, 0, 0, 0xB023);
    img = Repaint();
    EXPECT_EQ(CountColour(img, 33, 33, 64, 33, Green), 0);
}

// A GAD's carry: 9 + 10 sixteenths is 1 story and 3, the same picture as a plain 0xB013.
TEST_F(CellsTest, GadHeightCarriesIntoTheStory)
{
    SetView(32);
    SetCell(1, 1, 0, 0, 0xB013);
    QImage plain = Repaint().copy(33 + 16, 33, 32, 33);
    SetCell(1, 1, 0, 462, 0xB009);
    FGTiles_On = 0;   // leave out the object's picture, keep only the texts
    QImage gad = Repaint().copy(33 + 16, 33, 32, 33);
    EXPECT_EQ(plain, gad);
}

TEST_F(CellsTest, SameUnchangedCellIsDrawnOnce)
{
    SetView(32);
    SetCell(0, 0, 1);
    HDC dc = GetDC(EdWnd);
    DrawCell(0, dc, 1);
    RECT rc{0, 0, 32, 32};
    FillRect(dc, &rc, (HBRUSH)GetStockObject(BLACK_BRUSH));
    DrawCell(0, dc, 1);   // unchanged: skipped
    ReleaseDC(EdWnd, dc);
    EXPECT_EQ(CountColour(Editor(), 0, 0, 32, 32, Black), 32 * 32);
    SetCell(0, 0, 2);
    dc = GetDC(EdWnd);
    DrawCell(0, dc, 1);   // changed: drawn
    ReleaseDC(EdWnd, dc);
    EXPECT_TRUE(AreaEquals(Editor(), 0, 0, Scaled(SheetPicture("BackTiles_1", 2), 32, 32)));
}

// The erase of a repaint blacks out the cell drawn last; the repaint must draw it again.
TEST_F(CellsTest, RepaintRedrawsTheCellDrawnLast)
{
    SetView(32);
    SetCell(0, 0, 1);
    HDC dc = GetDC(EdWnd);
    DrawCell(0, dc, 1);
    ReleaseDC(EdWnd, dc);
    QImage img = Repaint();
    EXPECT_TRUE(AreaEquals(img, 0, 0, Scaled(SheetPicture("BackTiles_1", 1), 32, 32)));
}

TEST_F(CellsTest, DrawMapDrawsOnlyCellsMeetingTheRectangle)
{
    SetView(32);
    for (int c = 0; c < 6; c++)
        SetCell(c, 0, 1);
    RECT part{66, 0, 98, 20};   // columns 2 and (through the inclusive right edge) 2 only
    HDC dc = GetDC(EdWnd);
    DrawMap(dc, &part);
    ReleaseDC(EdWnd, dc);
    QImage img = Editor();
    EXPECT_EQ(CountColour(img, 33, 0, 32, 32, Black), 32 * 32);
    EXPECT_TRUE(AreaEquals(img, 66, 0, Scaled(SheetPicture("BackTiles_1", 1), 32, 32)));
    EXPECT_EQ(CountColour(img, 132, 0, 32, 32, Black), 32 * 32);
}

TEST_F(CellsTest, DrawMapRaisesNegativeStartsAndSkipsBeyondTheMap)
{
    SetView(32, -3, -2);
    SetCell(0, 0, 1);
    SetCell(0, 1, 1);   // must not show as column 128 of row 0
    QImage img = Repaint();
    EXPECT_EQ(STARTCELL_X, 0);
    EXPECT_EQ(STARTCELL_Y, 0);
    EXPECT_TRUE(AreaEquals(img, 0, 0, Scaled(SheetPicture("BackTiles_1", 1), 32, 32)));
    SetView(32, 120, 0);
    img = Repaint();
    EXPECT_EQ(CountColour(img, 8 * 33, 0, img.width() - 8 * 33, 33, qRgb(128, 128, 128)), 0);
}

TEST_F(CellsTest, DrawBitmapCopiesUnscaled)
{
    HDC dc = GetDC(EdWnd);
    EXPECT_EQ(DrawBitmap(dc, Back1_BMP, 10, 20), 0);
    EXPECT_EQ(DrawBitmap(dc, nullptr, 0, 0), -1);
    ReleaseDC(EdWnd, dc);
    EXPECT_TRUE(AreaEquals(Editor(), 10 + 16 * 5, 20 + 16, SheetPicture("BackTiles_1", 18 + 5)));
}

TEST_F(CellsTest, ResourceBitmapWithItsPalette)
{
    HPALETTE pal = (HPALETTE)1;
    EXPECT_EQ(LoadResourceBitmap(hInst, "No_Such_BMP", &pal), nullptr);
    EXPECT_EQ(pal, (HPALETTE)1);   // left alone
    HBITMAP bmp = LoadResourceBitmap(hInst, "About_BMP", &pal);
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    GetObject((HGDIOBJ)bmp, sizeof bm, &bm);
    QImage expect(":/pictures/About_BMP.bmp");
    EXPECT_EQ(bm.bmWidth, expect.width());
    HDC dc = GetDC(EdWnd);
    DrawBitmap(dc, bmp, 0, 0);
    ReleaseDC(EdWnd, dc);
    EXPECT_TRUE(AreaEquals(Editor(), 0, 0, expect.convertToFormat(QImage::Format_RGB32).copy(0, 0, 40, 40)));
    DeleteObject((HGDIOBJ)bmp);
}

// A palette has one entry a colour of the table; bitmaps of more than 8 bits a pixel have none.
TEST_F(CellsTest, DibPaletteCountsTheColourTable)
{
    struct Case { uint16_t bits; int16_t count; } cases[] = {{1, 2}, {4, 16}, {8, 256}, {24, 0}};
    for (const Case &c : cases) {
        std::vector<BYTE> dib(40 + 4 * 256, 0);
        dib[0] = 40;
        dib[14] = static_cast<BYTE>(c.bits);
        for (int i = 0; i < 256; i++)
            dib[40 + 4 * i + 2] = static_cast<BYTE>(i);   // red ramp
        int16_t count = -1;
        HPALETTE pal = CreateDIBPalette(dib.data(), &count);
        EXPECT_EQ(count, c.count) << c.bits;
        EXPECT_EQ(pal != nullptr, c.count > 0) << c.bits;
        if (pal)
            DeleteObject((HGDIOBJ)pal);
    }
}

// A marker stays inside its own cell at every zoom, and where it shows its text fits the cell
// rather than being cut at the edge: the song number's green never reaches the last column.
TEST_F(CellsTest, MarkersStayInsideTheirCell)
{
    const QRgb White = qRgb(255, 255, 255);
    const uint16_t markers[] = {0xBA0C, 0xBA18, 0xE20C, 0xE263, 0x8080, 0x7B7B, 0xB0EE, 0xB0F5};
    for (int size : {8, 16, 24, 32, 40}) {
        for (uint16_t info : markers) {
            SCOPED_TRACE(testing::Message() << std::hex << info << std::dec << " size " << size);
            ClearMap();
            SetView(size);
            SetCell(1, 1, 0, 0, info);
            QImage img = Repaint();
            int pitch = size + 1, x = pitch, y = pitch;
            for (QRgb colour : {Green, Grey, White}) {
                EXPECT_EQ(CountColour(img, x + pitch, y, size, size, colour), 0); // right neighbour
                EXPECT_EQ(CountColour(img, x, y + pitch, size, size, colour), 0); // neighbour below
            }
            int shown = CountColour(img, x, y, size, size, Green) + CountColour(img, x, y, size, size, Grey);
            EXPECT_EQ(shown > 0, size > 23 || (size > 20 && (info >> 8) != 0xBA && (info >> 8) != 0xE2));
            if ((info >> 8) == 0xBA) {
                EXPECT_EQ(CountColour(img, x + size - 1, y, 1, size, Green), 0);
            }
        }
    }
}
