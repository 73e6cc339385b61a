// The embedded pictures: every one present with its size, depth and colour table; tile pictures
// that tell every pickable value apart; tool bar variants that differ; cursors with their hot spots.
#include "display/view.h"
#include "model/tiles.h"
#include "resources/resources.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A bitmap file read byte by byte, the way the program's own bitmap code reads it.
struct Bmp {
    bool ok = false;
    int width = 0, height = 0, bits = 0, colours = 0, hotX = 0, hotY = 0;
    std::vector<std::array<uint8_t, 3>> table;   // red, green, blue
    std::vector<uint8_t> pixels;                 // indices, top row first
    int At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

uint32_t Le(const QByteArray &b, int at, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

Bmp ReadBmpBytes(const QByteArray &b)
{
    Bmp bmp;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return bmp;
    bmp.hotX = int(Le(b, 6, 2));
    bmp.hotY = int(Le(b, 8, 2));
    uint32_t offset = Le(b, 10, 4), header = Le(b, 14, 4);
    bmp.width = int(Le(b, 18, 4));
    bmp.height = int(int32_t(Le(b, 22, 4)));
    bmp.bits = int(Le(b, 28, 2));
    if (Le(b, 30, 4) != 0 || header != 40 || bmp.height <= 0 || (bmp.bits != 4 && bmp.bits != 8))
        return bmp;
    bmp.colours = int(Le(b, 46, 4));
    if (bmp.colours == 0)
        bmp.colours = 1 << bmp.bits;
    for (int i = 0; i < bmp.colours; i++) {
        int at = 14 + 40 + 4 * i;
        bmp.table.push_back({uint8_t(b[at + 2]), uint8_t(b[at + 1]), uint8_t(b[at])});
    }
    int rowBytes = ((bmp.width * bmp.bits + 31) / 32) * 4;
    if (b.size() < qsizetype(offset + uint32_t(rowBytes) * bmp.height))
        return bmp;
    bmp.pixels.resize(size_t(bmp.width) * bmp.height);
    for (int y = 0; y < bmp.height; y++) {
        const char *row = b.constData() + offset + size_t(bmp.height - 1 - y) * rowBytes;
        for (int x = 0; x < bmp.width; x++) {
            uint8_t v = uint8_t(row[bmp.bits == 8 ? x : x / 2]);
            bmp.pixels[size_t(y) * bmp.width + x] = bmp.bits == 8 ? v : ((x & 1) ? (v & 15) : (v >> 4));
        }
    }
    bmp.ok = true;
    return bmp;
}

Bmp LoadPicture(const std::string &name)
{
    VarnInitResources();
    QFile f(QString::fromStdString(":/pictures/" + name + ".bmp"));
    if (!f.open(QIODevice::ReadOnly))
        return Bmp{};
    return ReadBmpBytes(f.readAll());
}

const std::array<std::array<uint8_t, 3>, 16> kStandard = {{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

bool HasStandardTable(const Bmp &b)
{
    if (b.table.size() != 16)
        return false;
    for (int i = 0; i < 16; i++)
        if (b.table[i] != kStandard[i])
            return false;
    return true;
}

const char *const kSheets[5] = {"BackTiles_1", "BackTiles_2", "ForeTiles_1", "ForeTiles_2", "ForeTiles_3"};
const char *const kButtons[22] = {"Open", "Save", "Undo", "Cut", "Copy", "Paste", "Draw", "Edit",
                                  "Fill", "Line", "Square", "SquareFill", "Circle", "CircleFill", "Check", "BG1",
                                  "BG2", "FG1", "FG2", "FG3", "ZoomOut", "ZoomIn"};
const char *const kCursors[6] = {"Pen_Cursor", "Fill_Cursor", "Square_Cursor", "Paste_Cursor", "Line_Cursor",
                                 "Circle_Cursor"};

std::vector<std::string> ToolBarNames()
{
    std::vector<std::string> names;
    for (const char *b : kButtons) {
        names.push_back(std::string(b) + "_BMP");
        names.push_back(std::string(b) + "D_BMP");
        if (!std::strcmp(b, "Cut") || !std::strcmp(b, "Copy") || !std::strcmp(b, "Paste"))
            names.push_back(std::string(b) + "G_BMP");
    }
    return names;
}

// The 256 indices of tile k of a sheet.
std::vector<uint8_t> Tile(const Bmp &sheet, int k)
{
    std::vector<uint8_t> t;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            t.push_back(uint8_t(sheet.At(16 * (k % 18) + x, 16 * (k / 18) + y)));
    return t;
}

// A tile turned a quarter counter-clockwise: east becomes north.
std::vector<uint8_t> TurnLeft(const std::vector<uint8_t> &t)
{
    std::vector<uint8_t> r(256);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            r[size_t(15 - x) * 16 + y] = t[size_t(y) * 16 + x];
    return r;
}

bool MeansNothing(const char *name)
{
    return !std::strcmp(name, "[Not Used]") || !std::strcmp(name, "[Not used]");
}

} // namespace

TEST(Pictures, EveryPictureHasItsSizeDepthAndColourTable)
{
    struct Expect {
        std::string name;
        int width, height, bits;
    };
    std::vector<Expect> all;
    for (const char *s : kSheets)
        all.push_back({s, 288, 192, 4});
    for (const std::string &n : ToolBarNames())
        all.push_back({n, 22, 22, 4});
    for (const char *c : kCursors)
        all.push_back({c, 32, 32, 4});
    all.push_back({"App_Icon", 32, 32, 4});
    ASSERT_EQ(ToolBarNames().size(), 47u);
    for (const Expect &e : all) {
        SCOPED_TRACE(e.name);
        Bmp b = LoadPicture(e.name);
        ASSERT_TRUE(b.ok);
        EXPECT_EQ(b.width, e.width);
        EXPECT_EQ(b.height, e.height);
        EXPECT_EQ(b.bits, e.bits);
        EXPECT_TRUE(HasStandardTable(b));
        // The build directory holds the same picture the program embeds.
        QFile f(QString(VARN_BINARY_DIR) + "/pictures/" + QString::fromStdString(e.name) + ".bmp");
        EXPECT_TRUE(f.exists());
    }
    Bmp about = LoadPicture("About_BMP");
    ASSERT_TRUE(about.ok);
    EXPECT_EQ(about.bits, 4);
    EXPECT_TRUE(HasStandardTable(about));
    Bmp about256 = LoadPicture("About256_BMP");
    ASSERT_TRUE(about256.ok);
    EXPECT_EQ(about256.bits, 8);
    EXPECT_EQ(about256.table.size(), 256u);
    EXPECT_EQ(about256.width, about.width);
    EXPECT_EQ(about256.height, about.height);
    // The 256-colour picture really uses more than 16 colours, or it would be pointless.
    std::set<uint8_t> used(about256.pixels.begin(), about256.pixels.end());
    EXPECT_GT(used.size(), 40u);
    // Qt reads them as well, as the platform does.
    QImage img(":/pictures/BackTiles_1.bmp");
    EXPECT_EQ(img.size(), QSize(288, 192));
}

/*
 * Within a sheet, the values a user can pick and that mean something each have their own picture;
 * "[Not Used]" values and positions that cannot be picked share one quiet picture, the same on every
 * sheet, which no meaningful value uses.
 */
TEST(Pictures, EveryPickableTileLooksDifferentAndUnusedOnesShareOneQuietPicture)
{
    std::vector<uint8_t> quiet;
    int16_t saved = Current_SET;
    for (int s = 0; s < 5; s++) {
        SCOPED_TRACE(kSheets[s]);
        Bmp sheet = LoadPicture(kSheets[s]);
        ASSERT_TRUE(sheet.ok);
        Current_SET = int16_t(SHEET_BACK1 + s);
        int16_t set = s < 2 ? int16_t(1 + s) : int16_t(3 + (s - 2));
        std::map<std::vector<uint8_t>, int> seen;
        for (int p = 0; p < 216; p++) {
            int value = p + SheetBase(Current_SET);
            bool nothing = !ValidTile(int16_t(p)) || MeansNothing(TileName(set, uint16_t(value)));
            std::vector<uint8_t> t = Tile(sheet, p);
            if (nothing) {
                if (quiet.empty())
                    quiet = t;
                EXPECT_EQ(t, quiet) << "value " << value << " should show the quiet picture";
                continue;
            }
            auto [it, fresh] = seen.emplace(t, value);
            EXPECT_TRUE(fresh) << "value " << value << " looks like value " << it->second;
        }
        for (auto &[t, value] : seen)
            EXPECT_NE(t, quiet) << "value " << value << " looks unused";
    }
    Current_SET = saved;
    EXPECT_FALSE(quiet.empty());
}

// Arrows point their way: turning the east picture a quarter to the left gives the north one, and so on.
TEST(Pictures, DirectionArrowsAreTheSameArrowTurned)
{
    Bmp fore1 = LoadPicture("ForeTiles_1");
    ASSERT_TRUE(fore1.ok);
    struct Quad {
        int east, north, west, south;
    };
    const Quad quads[] = {
        {72, 74, 76, 78},   // path markers
        {73, 75, 77, 79},   // diagonal path markers: north-east, north-west, south-west, south-east
        {14, 15, 16, 17},   // information tiles: the four facings
    };
    for (const Quad &q : quads) {
        SCOPED_TRACE(q.east);
        std::vector<uint8_t> e = Tile(fore1, q.east);
        EXPECT_EQ(TurnLeft(e), Tile(fore1, q.north));
        EXPECT_EQ(TurnLeft(TurnLeft(e)), Tile(fore1, q.west));
        EXPECT_EQ(TurnLeft(TurnLeft(TurnLeft(e))), Tile(fore1, q.south));
    }
    // And the east arrow has its point on the right: more ink in the right half than in the left.
    std::vector<uint8_t> e = Tile(fore1, 72);
    int left = 0, right = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (e[size_t(y) * 16 + x] != 0)
                (x < 8 ? left : right)++;
    EXPECT_GT(right, left);
}

TEST(Pictures, ToolBarVariantsDifferAndPressedOnesLookSunk)
{
    for (const char *b : kButtons) {
        SCOPED_TRACE(b);
        Bmp plain = LoadPicture(std::string(b) + "_BMP");
        Bmp pressed = LoadPicture(std::string(b) + "D_BMP");
        ASSERT_TRUE(plain.ok && pressed.ok);
        EXPECT_NE(plain.pixels, pressed.pixels);
        // Raised: light top-left edge, dark bottom-right; pressed: the other way round.
        EXPECT_EQ(plain.At(1, 0), 15);
        EXPECT_EQ(plain.At(21, 21), 0);
        EXPECT_EQ(pressed.At(1, 0), 0);
        EXPECT_EQ(pressed.At(21, 21), 15);
        bool greyed = !std::strcmp(b, "Cut") || !std::strcmp(b, "Copy") || !std::strcmp(b, "Paste");
        EXPECT_EQ(LoadPicture(std::string(b) + "G_BMP").ok, greyed);
        if (greyed) {
            Bmp grey = LoadPicture(std::string(b) + "G_BMP");
            EXPECT_NE(grey.pixels, plain.pixels);
            EXPECT_NE(grey.pixels, pressed.pixels);
            // Greyed pictures hold nothing but the face, its edges and the embossed grey.
            for (uint8_t p : grey.pixels)
                EXPECT_TRUE(p == 0 || p == 7 || p == 8 || p == 15) << int(p);
        }
    }
    // Every button has a picture of its own.
    std::set<std::vector<uint8_t>> distinct;
    for (const char *b : kButtons)
        distinct.insert(LoadPicture(std::string(b) + "_BMP").pixels);
    EXPECT_EQ(distinct.size(), 22u);
}

TEST(Pictures, CursorsHaveHotSpotsOnTheirShapeAndSeeThroughCorners)
{
    for (const char *c : kCursors) {
        SCOPED_TRACE(c);
        Bmp b = LoadPicture(c);
        ASSERT_TRUE(b.ok);
        int x = -1, y = -1;
        ASSERT_EQ(GetCursorHotSpot(c, &x, &y), 0);
        EXPECT_EQ(x, b.hotX);
        EXPECT_EQ(y, b.hotY);
        ASSERT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32);
        // The hot spot lies on the drawn shape or right next to it, never out in the clear.
        bool near = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < 32 && y + dy < 32 &&
                    b.At(x + dx, y + dy) != VARN_TRANSPARENT_INDEX)
                    near = true;
        EXPECT_TRUE(near);
        EXPECT_EQ(b.At(31, 31), VARN_TRANSPARENT_INDEX);
        EXPECT_EQ(b.At(31, 0), VARN_TRANSPARENT_INDEX);
    }
    int x = 5, y = 6;
    EXPECT_EQ(GetCursorHotSpot("No_Cursor", &x, &y), -1);
    EXPECT_EQ(GetCursorHotSpot(nullptr, &x, &y), -1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST(Pictures, ContactSheetShowsTheFiveSheetsAtTwiceTheSize)
{
    QImage contact(QString(VARN_BINARY_DIR) + "/pictures/contact.png");
    ASSERT_FALSE(contact.isNull());
    EXPECT_EQ(contact.width(), 18 * 33 + 1);
    EXPECT_GE(contact.height(), 5 * (12 * 33 + 1));
}
