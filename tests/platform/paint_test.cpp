// Painting: the invalid region, erasing with the class brush, drawing into the backing image,
// inversion, scrolling and copies.
#include "fixture.h"

using Paint = LayerTest;

namespace {
// The casts make the narrowing explicit, since brace initialisation rejects an implicit one if a
// field is 16 bits wide. Coordinates must therefore lie in -32768..32767.
RECT R(int l, int t, int r, int b) { return RECT{int16_t(l), int16_t(t), int16_t(r), int16_t(b)}; }

// Paints the client area through a plain DC, so the colour lands without any WM_PAINT and whatever
// the invalid region holds. COLORREF keeps red in its low byte while PixelAt gives 0xRRGGBB, so
// RGB(0, 0, 255) reads back as 0x0000FF.
void FillWith(HWND w, COLORREF c)
{
    HDC dc = GetDC(w);
    HBRUSH b = CreateSolidBrush(c);
    RECT all;
    GetClientRect(w, &all);
    FillRect(dc, &all, b);
    // FillRect takes the brush as an argument, so it was never selected into the DC and can go
    // before the DC is released.
    DeleteObject(b);
    ReleaseDC(w, dc);
}
}

TEST_F(Paint, GetDcDrawsIntoTheBackingImageAtOnce)
{
    HWND w = MakeWindow();
    FillWith(w, RGB(0, 0, 255));
    // No messages were processed since the fill, so the value can only come from an image that was
    // already updated.
    EXPECT_EQ(PixelAt(w, 5, 5), 0x0000FFu);
    HDC dc = GetDC(w);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    SelectObject(dc, pen);
    MoveTo(dc, 10, 20);
    LineTo(dc, 15, 20); // the end point is not drawn
    ReleaseDC(w, dc);
    // The pen is deleted after its DC is released, because an object still selected into a DC must
    // not be deleted.
    DeleteObject(pen);
    EXPECT_EQ(PixelAt(w, 10, 20), 0x00FF00u);
    EXPECT_EQ(PixelAt(w, 14, 20), 0x00FF00u);
    // The line from x = 10 to x = 15 covers 10..14. The neighbours at 9 and 15 keep the blue and
    // pin both ends.
    EXPECT_EQ(PixelAt(w, 15, 20), 0x0000FFu);
    EXPECT_EQ(PixelAt(w, 9, 20), 0x0000FFu);
    DestroyWindow(w);
}

TEST_F(Paint, InvalidRegionIsErasedWithTheClassBrushAndPaintedOnce)
{
    HWND w = MakeWindow();
    FillWith(w, RGB(0, 0, 255));
    RECT painted{};
    // Starts as a non-zero value, so the check for FALSE below also fails if the handler never
    // stores a result.
    BOOL fErase = -1;
    int paints = 0;
    // The lambda writes to this test's locals by reference, so it may only run while they are
    // alive.
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg != WM_PAINT) return -1;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted = ps.rcPaint;
        fErase = ps.fErase;
        ++paints;
        // Drawing is clipped to the region.
        RECT all;
        GetClientRect(h, &all);
        // The fill asks for the entire client area; blue pixels left outside the rectangle are the
        // proof that BeginPaint's DC clips.
        FillRect(ps.hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        EndPaint(h, &ps);
        return 0;
    };
    RECT r = R(20, 30, 60, 50);
    // TRUE asks for an erase. BeginPaint is expected to have done it with the class brush by the
    // time it returns, so fErase comes back FALSE: nothing is left for the handler to erase.
    InvalidateRect(w, &r, TRUE);
    EXPECT_EQ(paints, 0); // a paint follows when the queue is idle, not now
    TestProcessMessages();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(EqualRect(&painted, &r));
    EXPECT_FALSE(fErase);
    // The rectangle is half open: columns 20..59 and rows 30..49 are inside. The four probes take
    // the first and last pixel inside, then one just right and one just left of it.
    EXPECT_EQ(PixelAt(w, 20, 30), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(w, 59, 49), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(w, 60, 49), 0x0000FFu);
    EXPECT_EQ(PixelAt(w, 19, 30), 0x0000FFu);

    // Without drawing, an erase leaves the class brush's red in the region only.
    onMessage = nullptr;
    r = R(0, 0, 10, 10);
    InvalidateRect(w, &r, TRUE);
    TestProcessMessages();
    EXPECT_EQ(PixelAt(w, 9, 9), 0xFF0000u);
    EXPECT_EQ(PixelAt(w, 10, 10), 0x0000FFu);
    // With no handler installed the default processing must validate the region as well, or the
    // same paint would come back for ever.
    EXPECT_FALSE(TestPendingPaint(w, nullptr));
    DestroyWindow(w);
}

TEST_F(Paint, InvertRectTwiceRestoresEveryPixel)
{
    HWND w = MakeWindow();
    HDC dc = GetDC(w);
    // Every component stays within a byte: i * 5 reaches 245, 255 - i falls to 206, i * 3 reaches
    // 147. The i % 7 spreads the dots over rows 0..6, so some lie inside the inverted rows 1..5
    // and some outside.
    for (int i = 0; i < 50; ++i) SetPixel(dc, i, i % 7, RGB(i * 5, 255 - i, i * 3));
    ReleaseDC(w, dc);
    QImage before = TestWindowImage(w);
    RECT r = R(3, 1, 40, 6);
    dc = GetDC(w);
    InvertRect(dc, &r);
    ReleaseDC(w, dc);
    QImage once = TestWindowImage(w);
    // The mask drops the alpha byte, which ~ would flip too. Only the 24 colour bits are expected
    // to be inverted.
    EXPECT_EQ(once.pixel(3, 1) & 0xFFFFFF, ~before.pixel(3, 1) & 0xFFFFFF);
    EXPECT_EQ(once.pixel(40, 1), before.pixel(40, 1)); // right edge exclusive
    dc = GetDC(w);
    InvertRect(dc, &r);
    ReleaseDC(w, dc);
    // The full images are compared, so a stray change outside the rectangle would be noticed as
    // well.
    EXPECT_EQ(TestWindowImage(w), before);
    DestroyWindow(w);
}

TEST_F(Paint, ScrollWindowMovesPixelsAndInvalidatesOnlyTheStrip)
{
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 100, 80);
    // The strips below are derived from the client size the window reports, not from the numbers
    // passed at creation.
    RECT client;
    GetClientRect(w, &client);
    HDC dc = GetDC(w);
    // Red holds the column and green the row, so each pixel names its origin and a wrong shift
    // cannot go unnoticed.
    for (int x = 0; x < client.right; ++x)
        for (int y = 0; y < client.bottom; ++y) SetPixel(dc, x, y, RGB(x, y, 7));
    ReleaseDC(w, dc);
    // Paints left over from creating the window must be gone first, or they would merge with the
    // strip each scroll invalidates.
    TestProcessMessages();
    ASSERT_FALSE(TestPendingPaint(w, nullptr));

    // A scroll uncovers the side the content moves away from. With a client 100 pixels wide, dx =
    // -17 moves everything left and exposes columns 83..99; dx = 17 exposes columns 0..16.
    struct Case {
        int dx, dy;
        RECT strip;
    } cases[] = {
        {-17, 0, R(client.right - 17, 0, client.right, client.bottom)},
        {17, 0, R(0, 0, 17, client.bottom)},
        {0, -9, R(0, client.bottom - 9, client.right, client.bottom)},
        {0, 9, R(0, 0, client.right, 9)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // Taken anew in each round, because the picture is never redrawn and every scroll builds
        // on the result of the one before.
        QImage before = TestWindowImage(w);
        ScrollWindow(w, c.dx, c.dy, nullptr, nullptr);
        RECT pending{};
        // Messages are deliberately not processed between the scroll and this query; a paint would
        // empty the region before it could be compared.
        ASSERT_TRUE(TestPendingPaint(w, &pending));
        EXPECT_TRUE(EqualRect(&pending, &c.strip))
            << pending.left << " " << pending.top << " " << pending.right << " " << pending.bottom;
        QImage after = TestWindowImage(w);
        int x = 30, y = 30;
        // Follows the pixel at (35, 35) to its new place: for dx = -17 it must turn up at (18,
        // 35). That point lies outside the exposed strip in all four cases.
        EXPECT_EQ(after.pixel(x + c.dx + 5, y + c.dy + 5), before.pixel(x + 5, y + 5));
        // Drops the strip without painting it. Otherwise the next case would see the union of two
        // strips.
        ValidateRect(w, nullptr);
    }
    DestroyWindow(w);
}

TEST_F(Paint, StretchBltIsNearestNeighbour)
{
    HWND w = MakeWindow();
    HDC wdc = GetDC(w);
    HDC mem = CreateCompatibleDC(wdc);
    HBITMAP bmp = CreateCompatibleBitmap(wdc, 16, 16);
    // The DC's first bitmap is kept so that it can be selected again later; bmp must be out of the
    // DC before it is deleted.
    HGDIOBJ old = SelectObject(mem, bmp);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) SetPixel(mem, x, y, RGB(x * 16, y * 16, 0));
    // Up: 16 -> 48, every source pixel a 3 x 3 block; down: 16 -> 4, every fourth pixel.
    StretchBlt(wdc, 0, 0, 48, 48, mem, 0, 0, 16, 16, SRCCOPY);
    // The three destinations lie side by side at columns 0..47, 60..63 and 80..95, so no copy
    // disturbs another.
    StretchBlt(wdc, 60, 0, 4, 4, mem, 0, 0, 16, 16, SRCCOPY);
    BitBlt(wdc, 80, 0, 16, 16, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(w, wdc);
    // Dividing by 3 finds the source pixel: x = 47 gives column 15 and red 240. Any smoothing
    // would produce values that are not multiples of 16 and fail here.
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 48; ++y) ASSERT_EQ(PixelAt(w, x, y), uint32_t(((x / 3) * 16) << 16 | ((y / 3) * 16) << 8)) << x << "," << y;
    // Checks the diagonal of the reduced copy: source pixels 0, 4, 8 and 12 give red and green of
    // 0, 64, 128 and 192.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(w, 60 + i, i), uint32_t((i * 4 * 16) << 16 | (i * 4 * 16) << 8));
    EXPECT_EQ(PixelAt(w, 80 + 15, 15), uint32_t(240 << 16 | 240 << 8));
    DestroyWindow(w);
}

// Source pattern of the copy tests: every pixel tells where it came from.
static uint32_t Pattern(int x, int y) { return uint32_t((x * 16) << 16 | (y * 16) << 8 | 0x55); }

TEST_F(Paint, UnscaledCopiesStayInsideTheSourceAndApplyTheirOperation)
{
    HWND w = MakeWindow();
    // Every channel mixes set and clear bits, so the operations can be told apart. Over the
    // pattern 0x101055, AND gives 0x001011, OR gives 0x1FF077 and exclusive or gives 0x1FE066.
    const COLORREF ground = RGB(0x0F, 0xF0, 0x33);
    HDC wdc = GetDC(w);
    HDC mem = CreateCompatibleDC(wdc);
    HBITMAP bmp = CreateCompatibleBitmap(wdc, 16, 16);
    HGDIOBJ old = SelectObject(mem, bmp);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) SetPixel(mem, x, y, RGB(x * 16, y * 16, 0x55));
    // Only the window's DC is given back. The memory DC keeps the bitmap selected and serves as
    // the source in every case below.
    ReleaseDC(w, wdc);
    struct Case {
        const char *what;
        int srcX, srcY;
        DWORD rop;
    } cases[] = {
        {"source starts left of and above the bitmap", -4, -2, SRCCOPY},
        {"source runs past the right and bottom", 8, 9, SRCCOPY},
        {"and", 0, 0, SRCAND},
        {"or", 0, 0, SRCPAINT},
        {"exclusive or", 0, 0, SRCINVERT},
    };
    // The same colour as ground, but in the byte order PixelAt returns.
    const uint32_t g = 0x0FF033u;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh ground, because the raster operations combine with what is
        // already there.
        FillWith(w, ground);
        wdc = GetDC(w);
        BitBlt(wdc, 10, 20, 16, 16, mem, c.srcX, c.srcY, c.rop);
        ReleaseDC(w, wdc);
        // The scanned area is the 16 x 16 destination at (10, 20) plus a margin of two pixels, so
        // a copy that spills over its edge is caught.
        for (int x = 8; x < 28; ++x)
            for (int y = 18; y < 38; ++y) {
                int sx = x - 10 + c.srcX, sy = y - 20 + c.srcY;
                // A pixel changes only if it lies in the destination and its source lies in the
                // bitmap. With srcX = -4, columns 10..13 map to -4..-1 and keep the ground; with
                // srcX = 8, column 17 maps to 15 and is the last one copied.
                bool inside = x >= 10 && x < 26 && y >= 20 && y < 36 && sx >= 0 && sx < 16 && sy >= 0 && sy < 16;
                uint32_t want = g;
                if (inside) {
                    uint32_t p = Pattern(sx, sy);
                    want = c.rop == SRCAND ? g & p : c.rop == SRCPAINT ? g | p : c.rop == SRCINVERT ? g ^ p : p;
                }
                ASSERT_EQ(PixelAt(w, x, y), want) << x << "," << y;
            }
    }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    DestroyWindow(w);
}

TEST_F(Paint, CopiesWithinOneImageReadEveryPixelBeforeOverwritingIt)
{
    HWND w = MakeWindow();
    HDC dc = GetDC(w);
    // The pattern covers 60 x 60 pixels, enough for the source block and every shifted
    // destination, which ends at column 44 at the furthest.
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) SetPixel(dc, x, y, RGB(x * 4, y * 4, 9));
    ReleaseDC(w, dc);
    // Each shift makes the 30 x 30 block overlap itself, and both signs are needed because the
    // harmless copying order turns round with the direction. For (3, 2), a plain top-left to
    // bottom-right copy would overwrite (13, 12) before reading it as a source.
    const int shifts[][2] = {{3, 2}, {-3, -2}, {5, 0}, {-5, 0}, {0, 4}, {0, -4}};
    for (const auto &s : shifts) {
        SCOPED_TRACE(testing::Message() << s[0] << "," << s[1]);
        // The expected values come from a snapshot made before the copy, since source and
        // destination share one image.
        QImage before = TestWindowImage(w);
        dc = GetDC(w);
        BitBlt(dc, 10 + s[0], 10 + s[1], 30, 30, dc, 10, 10, SRCCOPY);
        ReleaseDC(w, dc);
        QImage after = TestWindowImage(w);
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 30; ++y)
                ASSERT_EQ(after.pixel(10 + s[0] + x, 10 + s[1] + y), before.pixel(10 + x, 10 + y)) << x << "," << y;
        // Back where it was, so every shift starts from the same picture.
        dc = GetDC(w);
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 60; ++y) SetPixel(dc, x, y, RGB(x * 4, y * 4, 9));
        ReleaseDC(w, dc);
    }
    DestroyWindow(w);
}

TEST_F(Paint, CopiesAndFillsInAPaintKeepToEveryPartOfTheRegion)
{
    HWND w = MakeWindow();
    FillWith(w, RGB(0, 0, 255));
    // The handler draws the full 200 x 150 area through a memory bitmap and does not look at
    // rcPaint, so only the clipping of the paint DC can hold the copy back.
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg != WM_PAINT) return -1;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bmp = CreateCompatibleBitmap(dc, 200, 150);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT all = R(0, 0, 200, 150);
        FillRect(mem, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        // The fill above went to the memory DC, which has no invalid region. This copy is the step
        // that meets the clip.
        BitBlt(dc, 0, 0, 200, 150, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        EndPaint(h, &ps);
        return 0;
    };
    // The bounding box of the two parts is (10, 10)-(120, 90). It contains the probes (60, 40) and
    // (30, 10), so clipping to the box instead of to the parts would turn them white.
    RECT a = R(10, 10, 30, 20), b = R(100, 60, 120, 90);
    // FALSE leaves the background alone, so any pixel that changes was changed by the handler's
    // copy.
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    TestProcessMessages();
    EXPECT_EQ(PixelAt(w, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(w, 29, 19), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(w, 119, 89), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(w, 60, 40), 0x0000FFu); // between the two parts
    EXPECT_EQ(PixelAt(w, 30, 10), 0x0000FFu);
    EXPECT_EQ(PixelAt(w, 100, 90), 0x0000FFu);
    DestroyWindow(w);
}

TEST_F(Paint, TheScreenShowsWhatWasDrawn)
{
    HWND w = MakeWindow();
    HDC dc = GetDC(w);
    for (int x = 0; x < 200; x += 3)
        for (int y = 0; y < 150; y += 2) SetPixel(dc, x, y, RGB(x, y, 200 - x / 2));
    ReleaseDC(w, dc);
    // Drawing reaches the backing image at once, but the screen is compared only after the
    // messages have been handled.
    TestProcessMessages();
    QImage screen = TestScreenImage(w);
    if (screen.isNull()) GTEST_SKIP() << "this platform cannot read the screen back";
    // The window image is enlarged by the screen's scale first, so both images have the same size
    // in device pixels.
    EXPECT_EQ(screen, ScaledUp(TestWindowImage(w), TestScreenScale(w)));
    // A later change to a part reaches the screen, the rest stays.
    dc = GetDC(w);
    RECT part = R(50, 40, 90, 70);
    FillRect(dc, &part, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w, dc);
    TestProcessMessages();
    screen = TestScreenImage(w);
    EXPECT_EQ(screen, ScaledUp(TestWindowImage(w), TestScreenScale(w)));
    // The window pixel (60, 50) lies inside the black part. Its coordinates are multiplied by the
    // scale because the screen image counts device pixels.
    EXPECT_EQ(screen.pixel(60 * TestScreenScale(w), 50 * TestScreenScale(w)) & 0xFFFFFF, 0u);
    DestroyWindow(w);
}

// On a screen of k device pixels a pixel (k whole) every pixel of the window shows as a k x k block
// of its own colour: one-pixel lines, text and a scrolled part stay crisp.
TEST_F(Paint, TheScreenShowsEveryPixelAsAWholeBlock)
{
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 120, 90);
    const int k = TestScreenScale(w);
    // The test cannot go on without a whole scale, because the block comparison has no meaning for
    // a fractional one.
    ASSERT_GE(k, 1) << "the screen's device pixel ratio is not whole";
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") { EXPECT_EQ(k, 2); }
    FillWith(w, RGB(255, 255, 255));
    HDC dc = GetDC(w);
    // A checkerboard of single pixels is the hardest case for scaling: any blending between
    // neighbours gives a colour that is neither red nor blue.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) SetPixel(dc, x, y, (x + y) % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    TextOut(dc, 45, 10, "Crisp 12", 8);
    MoveTo(dc, 45, 60);
    LineTo(dc, 110, 75);
    ReleaseDC(w, dc);
    TestProcessMessages();
    QImage screen = TestScreenImage(w);
    if (screen.isNull()) GTEST_SKIP() << "this platform cannot read the screen back";
    // With k = 2 the screen image must measure 240 x 180 device pixels.
    EXPECT_EQ(screen.size(), QSize(120, 90) * k);
    EXPECT_TRUE(screen == ScaledUp(TestWindowImage(w), k));
    // The small, odd offsets count window pixels. On the screen they must become whole multiples
    // of k, or the blocks would no longer line up.
    ScrollWindow(w, 3, 1, nullptr, nullptr);
    TestProcessMessages();
    EXPECT_TRUE(TestScreenImage(w) == ScaledUp(TestWindowImage(w), k));
    DestroyWindow(w);
}

TEST_F(Paint, RectangleTextAndStockObjects)
{
    HWND w = MakeWindow();
    FillWith(w, RGB(255, 255, 255));
    HDC dc = GetDC(w);
    // With the hollow brush Rectangle draws its outline only, which is why the middle at (15, 15)
    // stays white.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Rectangle(dc, 10, 10, 20, 20);
    // The old pen goes back in so that the black one is free to be deleted while the DC lives on.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 255, 0));
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, 40, 40, "Wg", 2);
    TEXTMETRIC tm;
    // The metrics describe the font selected at the moment, so they are read before the DC is
    // released.
    GetTextMetrics(dc, &tm);
    ReleaseDC(w, dc);
    EXPECT_EQ(PixelAt(w, 10, 10), 0u);
    EXPECT_EQ(PixelAt(w, 19, 19), 0u);
    EXPECT_EQ(PixelAt(w, 20, 20), 0xFFFFFFu); // right and bottom exclusive
    EXPECT_EQ(PixelAt(w, 15, 15), 0xFFFFFFu); // hollow brush
    EXPECT_GT(tm.tmHeight, 8);
    // This is the bottom row of the character cell. The background must fill the cell's full
    // height, not just the area the letters touch.
    EXPECT_EQ(PixelAt(w, 40, 40 + tm.tmHeight - 1), 0x00FF00u); // opaque background behind the text
    // Counts pixels that differ from the background instead of comparing shapes, since the glyphs
    // depend on the installed fonts.
    int dark = 0;
    for (int x = 40; x < 60; ++x)
        for (int y = 40; y < 40 + tm.tmHeight; ++y) dark += PixelAt(w, x, y) != 0x00FF00u; // text pixels, whatever the smoothing
    EXPECT_GT(dark, 5);
    DestroyWindow(w);
}

TEST_F(Paint, BitmapsFromResourcesAndRawResources)
{
    HBITMAP sheet = LoadBitmap(GetProgramInstance(), "BackTiles_1");
    ASSERT_NE(sheet, nullptr);
    BITMAP b{};
    // GetObject returns the number of bytes it filled in, so equality with the structure's size
    // means that all of it was written.
    ASSERT_EQ(GetObject(sheet, sizeof b, &b), int(sizeof b));
    EXPECT_EQ(b.bmWidth, 288);
    EXPECT_EQ(b.bmHeight, 192);
    DeleteObject(sheet);
    EXPECT_EQ(LoadBitmap(GetProgramInstance(), "No_Such_BMP"), nullptr);

    HRSRC res = FindResource(GetProgramInstance(), "About_BMP", RT_BITMAP);
    ASSERT_NE(res, nullptr);
    HGLOBAL g = LoadResource(GetProgramInstance(), res);
    // The pointer leads into the loaded resource itself. Header, colour table and bits are all
    // read from there, so the resource is freed only at the end.
    auto *header = static_cast<BITMAPINFOHEADER *>(LockResource(g));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biBitCount, 4);
    // A device bitmap from the raw one matches the picture the loader gives.
    auto *info = reinterpret_cast<BITMAPINFO *>(header);
    // The bits follow the header and the colour table. Four bits a pixel mean 16 entries of 4
    // bytes, so the offset is 40 + 64 = 104 bytes.
    const BYTE *bits = reinterpret_cast<const BYTE *>(header) + header->biSize + 16 * sizeof(RGBQUAD);
    HBITMAP dib = CreateDIBitmap(nullptr, header, CBM_INIT, bits, info, DIB_RGB_COLORS);
    HBITMAP loaded = LoadBitmap(GetProgramInstance(), "About_BMP");
    HDC a = CreateCompatibleDC(nullptr), c = CreateCompatibleDC(nullptr);
    SelectObject(a, dib);
    SelectObject(c, loaded);
    // The factors 37 and 53 scatter the samples over the picture, and the remainders keep them
    // inside it. The height is taken without its sign because a top-down bitmap stores it as
    // negative.
    for (int i = 0; i < 20; ++i) {
        int x = (i * 37) % header->biWidth, y = (i * 53) % std::abs(header->biHeight);
        EXPECT_EQ(GetPixel(a, x, y), GetPixel(c, x, y));
    }
    // The DCs go first, as both bitmaps are still selected into them.
    DeleteDC(a);
    DeleteDC(c);
    DeleteObject(dib);
    DeleteObject(loaded);
    FreeResource(g);
    EXPECT_EQ(FindResource(GetProgramInstance(), "Nothing_BMP", RT_BITMAP), nullptr);
}

TEST_F(Paint, WhatIsDrawnRightAfterShowingStaysAndFrameStaticsKeepTheirInside)
{
    HWND owner = MakeWindow();
    HWND popup = CreateWindow("LayerTestWnd", "", WS_POPUP, 300, 300, 32, 32, owner, nullptr, nullptr, nullptr);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    // The fill comes before any message caused by showing the popup is handled. When those
    // messages run, they must not erase it.
    FillWith(popup, RGB(0, 0, 255));
    TestProcessMessages();
    EXPECT_EQ(PixelAt(popup, 16, 16), 0x0000FFu);

    HWND pane = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 5, 5, 40, 16, owner, nullptr, nullptr, nullptr);
    TestProcessMessages();
    EXPECT_EQ(PixelAt(pane, 0, 0), 0u);
    HDC dc = GetDC(pane);
    // The frame is one pixel wide, so the inside of the 40 x 16 pane spans columns 1..38 and rows
    // 1..14.
    RECT inside = R(1, 1, 39, 15);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &inside, green);
    DeleteObject(green);
    ReleaseDC(pane, dc);
    MoveWindow(pane, 5, 5, 40, 16, TRUE); // same place: nothing to repaint
    // Unlike the move, this invalidates the complete pane and asks for an erase. The frame may be
    // drawn again, but the green inside must survive.
    InvalidateRect(pane, nullptr, TRUE);
    TestProcessMessages();
    EXPECT_EQ(PixelAt(pane, 0, 0), 0u);
    EXPECT_EQ(PixelAt(pane, 20, 8), 0x00FF00u);
    // Destroying the owner must take the popup it owns along, which is why the popup is not
    // destroyed separately.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(Paint, CreatedFontHasItsPixelSize)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    // The extent packs two numbers into one value: the width in the low word and the height in the
    // high word.
    DWORD stock = GetTextExtent(dc, "So24", 4);
    // A negative height asks for a character size of 8 pixels, whereas a positive one would mean
    // the height of the entire cell.
    HFONT small = CreateFont(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(small, nullptr);
    SelectObject(dc, small);
    DWORD smaller = GetTextExtent(dc, "So24", 4);
    EXPECT_LT(LOWORD(smaller), LOWORD(stock));
    EXPECT_LT(HIWORD(smaller), HIWORD(stock));
    // The font has to leave the DC first for the deletion below to succeed.
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(small));
    DeleteDC(dc);
}
