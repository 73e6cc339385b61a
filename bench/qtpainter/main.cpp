// The yardstick of the map image figures: the same cells drawn with Qt's own painter into a
// QImage (the sheets as QImages, drawImage for every picture, drawText for every marker) and
// saved with QImage::save as PNG, as a Qt program would do it without our renderer.
//   qtpainter_render busy FILE          writes a level file whose slot 0 uses every cell
//   qtpainter_render FILE SLOT OUT.png  draws slot SLOT at 16 pixels a cell
#include "display/celllook.h"
#include "display/mapimage.h"
#include "levelfile/mapfile.h"
#include "model/mapio.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "resources/sheetdata.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>

namespace {

// Every cell busy: a wall or floor, every other one an object, and every kind of marker.
void FillBusy()
{
    static const uint16_t markers[] = {5, 17, 0xB023, 0xBA05, 0xE203, 0x1A2B, 0, 0xB0F5};
    for (int n = 0; n < PLANE_WORDS; n++) {
        hBGPlane[n] = static_cast<uint16_t>(1 + n * 7 % 267);
        hFGPlane[n] = n % 2 ? static_cast<uint16_t>(18 + n * 13 % 450) : 0;
        hInfoPlane[n] = markers[n % 8];
    }
}

QImage SheetImage(int s)
{
    QImage img(SHEET_W, SHEET_H, QImage::Format_RGB32);
    for (int y = 0; y < SHEET_H; y++)
        for (int x = 0; x < SHEET_W; x++)
            img.setPixel(x, y, 0xFF000000u | StandardColours[VarnSheetPixels[s][y * SHEET_W + x]]);
    return img;
}

int Draw(const char *out)
{
    const int cell = 16;
    QImage sheets[SHEET_COUNT];
    for (int s = 0; s < SHEET_COUNT; s++)
        sheets[s] = SheetImage(s);
    QImage image(128 * cell, 128 * cell, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(12);
    p.setFont(font);
    CellFlags flags;
    CellLook look;
    for (int n = 0; n < PLANE_WORDS; n++) {
        int x = n % 128 * cell, y = n / 128 * cell;
        GetCellLook(hBGPlane[n], hFGPlane[n], hInfoPlane[n], cell, cell, cell, flags, &look);
        for (int i = 0; i < look.pictures; i++) {
            const CellPicture &c = look.picture[i];
            p.drawImage(QRect(x + c.x, y + c.y, c.size, c.size), sheets[c.sheet - 1],
                        QRect(16 * (c.k % 18), 16 * (c.k / 18), 16, 16));
        }
        for (int i = 0; i < look.texts; i++) {
            p.setPen(QColor::fromRgb(look.shadow));
            p.drawText(x + look.text[i].x + 1, y + look.text[i].y + 12, look.text[i].text);
            p.setPen(QColor::fromRgb(look.face));
            p.drawText(x + look.text[i].x, y + look.text[i].y + 11, look.text[i].text);
        }
    }
    p.end();
    return image.save(QString::fromLocal8Bit(out), "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (AllocateMap() != 0)
        return 1;
    if (argc == 3 && std::strcmp(argv[1], "busy") == 0) {
        FillBusy();
        return CreateMapFile(argv[2]) == 0 && WriteMapData(argv[2], 0) == 0 ? 0 : 1;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: qtpainter_render busy FILE | qtpainter_render FILE SLOT OUT.png\n");
        return 2;
    }
    QGuiApplication app(argc, argv);   // fonts need the platform
    if (LoadMapData(argv[1], static_cast<int16_t>(std::atoi(argv[2]))) != 0)
        return 1;
    return Draw(argv[3]);
}
