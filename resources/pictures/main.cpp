// The picture generator: draws every picture of the program and writes it as a bitmap file.
// Usage: varnpictures OUTDIR. Writes OUTDIR/NAME.bmp for every picture, OUTDIR/pictures.qrc listing
// them for embedding, OUTDIR/icons/N.png (the application icon at N pixels), OUTDIR/sheetdata.cpp (the tile sheets and marker glyphs as data), and two sheets for people to look at: OUTDIR/contact.png (the five tile sheets,
// every tile stretched to 32 x 32) and OUTDIR/contact_other.png (tool bar, cursors, icon, About).
#include "pictures.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

QImage ToImage(const NamedPicture &np, int scale)
{
    QImage img(np.picture.width * scale, np.picture.height * scale, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); y++)
        for (int x = 0; x < img.width(); x++) {
            const Rgb &c = np.table[PixelAt(np.picture, x / scale, y / scale)];
            img.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return img;
}

void Paste(QImage &dst, const QImage &src, int x, int y)
{
    for (int j = 0; j < src.height(); j++)
        for (int i = 0; i < src.width(); i++)
            if (x + i < dst.width() && y + j < dst.height())
                dst.setPixel(x + i, y + j, src.pixel(i, j));
}

// The five sheets one under the other, each tile 32 x 32, with a thin grid between tiles so
// that neighbouring pictures do not run together.
bool WriteContactSheet(const std::string &path, const std::vector<NamedPicture> &sheets)
{
    const int tile = 32, pitch = tile + 1, gap = 12;
    int width = 18 * pitch + 1, height = 0;
    for (size_t s = 0; s < sheets.size(); s++)
        height += 12 * pitch + 1 + gap;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(qRgb(60, 60, 90));
    int top = 0;
    for (const NamedPicture &s : sheets) {
        QImage big = ToImage(s, 2);
        for (int k = 0; k < 216; k++)
            Paste(img, big.copy((k % 18) * tile, (k / 18) * tile, tile, tile),
                  1 + (k % 18) * pitch, top + 1 + (k / 18) * pitch);
        top += 12 * pitch + 1 + gap;
    }
    return img.save(QString::fromStdString(path));
}

// Everything else in rows, stretched three times, on a button-face grey.
bool WriteOtherSheet(const std::string &path, const std::vector<NamedPicture> &pictures)
{
    const int scale = 3, width = 1200;
    std::vector<QImage> images;
    for (const NamedPicture &p : pictures)
        images.push_back(ToImage(p, scale));
    int x = 8, y = 8, rowHeight = 0, height = 8;
    std::vector<std::pair<int, int>> at;
    for (const QImage &im : images) {
        if (x + im.width() + 8 > width) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        at.push_back({x, y});
        x += im.width() + 8;
        rowHeight = std::max(rowHeight, im.height());
        height = y + rowHeight + 8;
    }
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(qRgb(100, 110, 120));
    for (size_t i = 0; i < images.size(); i++)
        Paste(img, images[i], at[i].first, at[i].second);
    return img.save(QString::fromStdString(path));
}

/* The sheets as colour indices and the marker glyphs, as C++ data for programs that draw maps
   without a windowing system. The glyphs are drawn as the editor's marker stamps are: the
   variable-pitch "Sans Serif" at each marker size, white on black, covered where green >= 96. */
bool WriteSheetData(const std::string &path, const std::vector<NamedPicture> &sheets)
{
    std::string tmp = path + ".tmp";
    FILE *f = std::fopen(tmp.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "// Written by varnpictures; do not edit.\n#include \"resources/sheetdata.h\"\n\n");
    std::fprintf(f, "const uint8_t VarnSheetPixels[SHEET_COUNT][SHEET_W * SHEET_H] = {\n");
    for (const NamedPicture &s : sheets) {
        std::fprintf(f, "{");
        for (size_t i = 0; i < s.picture.pixels.size(); i++)
            std::fprintf(f, "%d,%s", s.picture.pixels[i], i % 64 == 63 ? "\n" : "");
        std::fprintf(f, "},\n");
    }
    std::fprintf(f, "};\n\n");
    std::vector<std::string> texts = {"-1"};
    for (int n = 0; n <= 255; n++) {
        texts.push_back(std::to_string(n));
        texts.push_back("Ex" + std::to_string(n));
        if (n <= 24)
            texts.push_back("So" + std::to_string(n));
    }
    std::sort(texts.begin(), texts.end());
    std::string fonts;
    for (int size = 7; size <= 12; size++) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(size);
        font.setStyleHint(QFont::SansSerif);
        QFontMetrics fm(font);
        const int h = fm.height();
        const qreal top = fm.ascent() - QFontMetricsF(font).ascent();
        std::fprintf(f, "static const MarkerStamp Stamps%d[] = {\n", size);
        for (const std::string &t : texts) {
            QString text = QString::fromLatin1(t.c_str());
            int w = fm.horizontalAdvance(text);
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            laid.prepare(QTransform(), font);
            QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
            img.fill(qRgb(0, 0, 0));
            QPainter p(&img);
            p.setFont(font);
            p.setPen(QColor(255, 255, 255));
            p.drawStaticText(QPointF(0, top), laid);
            p.end();
            std::string mask;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    mask += qGreen(img.pixel(x, y)) >= 96 ? '1' : '0';
            std::fprintf(f, "{\"%s\", %d, \"%s\"},\n", t.c_str(), w, mask.c_str());
        }
        std::fprintf(f, "};\n");
        fonts += "{" + std::to_string(h) + ", " + std::to_string(texts.size()) + ", Stamps" + std::to_string(size) + "},\n";
    }
    std::fprintf(f, "\nconst MarkerFont VarnMarkerFonts[MARKER_FONT_MAX - MARKER_FONT_MIN + 1] = {\n%s};\n",
                 fonts.c_str());
    if (std::fclose(f) != 0)
        return false;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// The application icon for the desktop's icon theme, OUTDIR/icons/N.png at each size: whole
// multiples of the 32-pixel picture pixel for pixel, the others scaled smoothly from the largest.
bool WriteThemeIcons(const std::filesystem::path &folder, const NamedPicture &icon)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const QImage largest = ToImage(icon, 8);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image = size % 32 == 0 ? ToImage(icon, size / 32)
                                            : largest.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!image.save(QString::fromStdString((folder / (std::to_string(size) + ".png")).string()))) return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnpictures OUTDIR\n");
        return 2;
    }
    // Fonts need the (offscreen) platform.
    QGuiApplication app(argc, argv);
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    std::vector<NamedPicture> sheets;
    for (int s = 1; s <= 2; s++)
        sheets.push_back({"BackTiles_" + std::to_string(s), DrawBackSheet(s)});
    for (int s = 1; s <= 3; s++)
        sheets.push_back({"ForeTiles_" + std::to_string(s), DrawForeSheet(s)});
    std::vector<NamedPicture> others;
    for (auto family : {DrawToolBarPictures, DrawCursorsAndIcon, DrawAboutPictures})
        for (NamedPicture &p : family())
            others.push_back(p);

    std::vector<NamedPicture> all = sheets;
    all.insert(all.end(), others.begin(), others.end());
    for (const NamedPicture &p : all) {
        std::string file = (out / (p.name + ".bmp")).string();
        if (!WriteBmp(file, p.picture, p.bitsPerPixel, p.table, p.hotX, p.hotY)) {
            std::fprintf(stderr, "varnpictures: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    if (!WriteContactSheet((out / "contact.png").string(), sheets) ||
        !WriteOtherSheet((out / "contact_other.png").string(), others)) {
        std::fprintf(stderr, "varnpictures: cannot write the contact sheets in %s\n", out.c_str());
        return 1;
    }

    for (const NamedPicture &p : others)
        if (p.name == "App_Icon" && !WriteThemeIcons(out / "icons", p)) {
            std::fprintf(stderr, "varnpictures: cannot write the icons in %s\n", (out / "icons").c_str());
            return 1;
        }

    if (!WriteSheetData((out / "sheetdata.cpp").string(), sheets)) {
        std::fprintf(stderr, "varnpictures: cannot write the sheet data in %s\n", out.c_str());
        return 1;
    }

    std::string qrcPath = (out / "pictures.qrc").string();
    FILE *qrc = std::fopen(qrcPath.c_str(), "w");
    if (!qrc) {
        std::fprintf(stderr, "varnpictures: cannot write %s\n", qrcPath.c_str());
        return 1;
    }
    std::fprintf(qrc, "<RCC>\n  <qresource prefix=\"/pictures\">\n");
    for (const NamedPicture &p : all)
        std::fprintf(qrc, "    <file>%s.bmp</file>\n", p.name.c_str());
    std::fprintf(qrc, "  </qresource>\n</RCC>\n");
    return std::fclose(qrc) == 0 ? 0 : 1;
}
