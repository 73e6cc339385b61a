// Map images drawn without a window against the editor's own drawing of the same cells: every
// pixel of the cells in view (pictures, markers, grid lines) must be the same colour.
#include "shell_fixture.h"
#include <QGuiApplication>
#include <QImageReader>
#include "display/mapimage.h"
#include "display/view.h"
#include "levelfile/mapfile.h"
#include "model/editstate.h"
#include "resources/sheetdata.h"
#include "shell/globals.h"

#include <cstring>

class MapImageTest : public ShellTest {
protected:
    // Cells of every kind the editor pictures, in the top-left corner of the map.
    void PutKnownCells()
    {
        Put(0, 0, 1);                  // background set 1
        Put(1, 0, 300);                // background set 2
        Put(2, 0, 120);                // a floor
        Put(3, 0, 5, 450);             // foreground set 3 over a wall
        Put(4, 0, 0, 40, 17);          // foreground set 1, information icon 17
        Put(5, 0, 9, 250);             // foreground set 2
        Put(0, 1, 2, 0, 0xB023);       // height 2 over 3
        Put(1, 1, 2, 462, 0xB009);     // a GAD: 1 over 3
        Put(2, 1, 0, 463, 0);          // a GAD on height 0: 0 over 10
        Put(3, 1, 3, 0, 0xBA05);       // song So5
        Put(4, 1, 3, 0, 0xE203);       // exit Ex3 on its grey box
        Put(5, 1, 3, 0, 0x1A2B);       // link 26 over 43
        Put(6, 1, 0, 0, 0xB0F5);       // -1 over 5
        Put(7, 1, 4, 0, 0xBA19);       // no song beyond 24
    }
    // Compares the editor's picture of columns 0..cols-1 and rows 0..rows-1 with the image.
    void ExpectSameAsEditor(const MapImageOptions &o, int cols, int rows)
    {
        // Map images are one pixel a pixel; on a screen of two the editor lays its marker texts
        // out at twice the resolution, so only the pictures could be compared there.
        if (qApp->devicePixelRatio() != 1.0)
            GTEST_SKIP() << "the editor draws at a device pixel ratio of " << qApp->devicePixelRatio();
        InvalidateRect(EdWnd, nullptr, TRUE);
        TestProcessMessages();
        QImage screen = TestWindowImage(EdWnd);
        MapImage image;
        ASSERT_EQ(RenderMapImage(hBGPlane, hFGPlane, hInfoPlane, o, &image), 0);
        int pitch = o.cell + (o.grid ? 1 : 0);
        ASSERT_EQ(image.width, 128 * pitch);
        int differ = 0;
        for (int y = 0; y < rows * pitch; y++)
            for (int x = 0; x < cols * pitch; x++) {
                uint32_t want = screen.pixel(x, y) & 0xFFFFFF;
                uint32_t got = StandardColours[image.pixels[size_t(y) * image.width + x]];
                if (want != got && differ++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " (cell " << x / pitch << "," << y / pitch
                                  << "): editor " << std::hex << want << ", image " << got;
            }
        EXPECT_EQ(differ, 0) << "of " << cols * pitch * rows * pitch << " pixels";
    }
};

TEST_F(MapImageTest, LargeZoomWithGridIsTheEditorsPicture)
{
    PutKnownCells();
    MapImageOptions o;
    o.cell = 32;
    o.grid = true;
    ExpectSameAsEditor(o, 8, 2);
}

TEST_F(MapImageTest, SmallZoomWithoutGridAndMediumZoomAreTheEditorsPicture)
{
    PutKnownCells();
    Command(116);   // grid off
    Command(115);   // Small: icons, and the GAD heights only
    MapImageOptions o;
    o.cell = 16;
    ExpectSameAsEditor(o, 8, 2);
    Command(118);   // Medium
    o.cell = 24;
    ExpectSameAsEditor(o, 8, 2);
}

TEST_F(MapImageTest, PlanesLeftOutAreLeftOutAsTheViewMenuDoes)
{
    PutKnownCells();
    Command(2);   // Show Foreground off
    Command(3);   // Show Information off
    MapImageOptions o;
    o.cell = 32;
    o.grid = true;
    o.flags.fgTiles = 0;
    o.flags.infTiles = 0;
    ExpectSameAsEditor(o, 8, 2);
}

TEST(MapImage, PicturesComeFromTheSheetsScaledByNearestNeighbour)
{
    static uint16_t bg[16384], fg[16384], info[16384];
    bg[0] = 300;      // BackTiles_2, picture 84
    fg[1] = 450;      // ForeTiles_3, picture 18, top-left quarter
    MapImageOptions o;
    o.cell = 32;
    MapImage image;
    ASSERT_EQ(RenderMapImage(bg, fg, info, o, &image), 0);
    const uint8_t *back2 = VarnSheetPixels[1], *fore3 = VarnSheetPixels[4];
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            ASSERT_EQ(image.pixels[size_t(y) * image.width + x], back2[(64 + y / 2) * SHEET_W + 192 + x / 2]) << x << "," << y;
            uint8_t quarter = x < 16 && y < 16 ? fore3[(16 + y) * SHEET_W + x] : 0;
            ASSERT_EQ(image.pixels[size_t(y) * image.width + 32 + x], quarter) << x << "," << y;
        }
    o.cell = 7;
    EXPECT_EQ(RenderMapImage(bg, fg, info, o, &image), -1);
    o.cell = 65;
    EXPECT_EQ(RenderMapImage(bg, fg, info, o, &image), -1);
}

// The image data is deflated in pieces joined into one stream: whatever the image, a PNG reader
// must get every pixel back. Noise does not compress at all, so it needs the most room a piece
// may take; one small image is a single piece, the largest many.
TEST(MapImage, WrittenPngReadsBackPixelForPixel)
{
    ScratchDir scratch;
    QImageReader::setAllocationLimit(0);   // the largest image is 66 MB as Qt holds it
    struct Case {
        const char *what;
        int width, height;
        bool noise;
    } cases[] = {
        {"a single piece", 64, 30, false},
        {"noise over several pieces", 2048, 2048, true},
        {"an odd width", 1023, 700, true},
        {"the largest map image", 8320, 8320, false},
    };
    uint32_t seed = 12345;
    for (const Case &c : cases) {
        MapImage image;
        image.width = c.width;
        image.height = c.height;
        image.pixels.resize(size_t(c.width) * c.height);
        for (size_t i = 0; i < image.pixels.size(); i++) {
            seed = seed * 1103515245u + 12345u;
            image.pixels[i] = uint8_t(c.noise ? seed >> 27 & 15 : (i / 7 + i / size_t(c.width)) % 16);
        }
        std::string error;
        ASSERT_EQ(WriteMapPng("out.png", image, &error), 0) << c.what << ": " << error;
        QImage read("out.png", "PNG");
        ASSERT_FALSE(read.isNull()) << c.what;
        ASSERT_EQ(read.width(), c.width) << c.what;
        ASSERT_EQ(read.height(), c.height) << c.what;
        ASSERT_EQ(read.format(), QImage::Format_Indexed8) << c.what;
        for (int y = 0; y < c.height; y++) {
            const uchar *row = read.constScanLine(y);
            ASSERT_EQ(std::memcmp(row, &image.pixels[size_t(y) * c.width], size_t(c.width)), 0) << c.what << ", row " << y;
        }
    }
    std::string error;
    EXPECT_EQ(WriteMapPng("empty.png", MapImage{}, &error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileExists("empty.png"));
}
