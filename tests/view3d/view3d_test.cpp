// The first-person view's geometry: where walls, doors and objects land in the frame, how the
// walker stops, and how the settings light it. Frames are measured, not compared as pictures.
#include "view3d/raycast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The frame is wider than it is high, and FOV is in degrees across its width, which is why the
// focal length below is worked out from W and not from H.
constexpr int W = 640, H = 400;
constexpr float FOV = 66;
constexpr uint16_t FLOOR = 108, WALL = 1, BARREL = 269, GOLD_DOOR = 94, GOLD_KEY = 29, WOOD_DOOR = 90;

// Distance in pixels from eye to image plane: half the width over the tangent of half the angle,
// so 320 / tan 33° is about 493. A wall one cell high at distance d is then 493 / d pixels high,
// for example about 246 at d = 2. The height checks rest on this.
const float Focal = float(W) / 2 / std::tan(FOV * 3.14159265f / 360);

// A map of floor with whatever the test puts on it.
struct Planes {
    // The three planes are row-major, so cell (x, y) sits at y * VIEW_SIDE + x. The renderer
    // reports cells by the same index.
    std::vector<uint16_t> bg = std::vector<uint16_t>(VIEW_CELLS, FLOOR), fg = std::vector<uint16_t>(VIEW_CELLS, 0),
                          info = std::vector<uint16_t>(VIEW_CELLS, 0);
    void Bg(int x, int y, uint16_t v) { bg[size_t(y * VIEW_SIDE + x)] = v; }
    void Fg(int x, int y, uint16_t v) { fg[size_t(y * VIEW_SIDE + x)] = v; }
    void WallColumn(int x)
    {
        for (int y = 0; y < VIEW_SIDE; y++) Bg(x, y, WALL);
    }
    // An east-west corridor along row 64, walled north and south.
    void Corridor()
    {
        for (int x = 0; x < VIEW_SIDE; x++) Bg(x, 63, WALL), Bg(x, 65, WALL);
    }
    // Builds the map again from the planes on every call, so edits made since the last call take
    // effect. The reference points at the one map member: a later call changes what an earlier
    // reference shows, and the Planes must outlive it.
    const VIEWMAP &Map()
    {
        BuildViewMap(bg.data(), fg.data(), info.data(), &map);
        return map;
    }
    VIEWMAP map;
};

VIEWER Facing(float x, float y, int16_t facing)
{
    // Cell 0 is a placeholder: ViewerAt fills in the rest of the viewer, then the exact position
    // replaces the one it chose.
    VIEWER v = ViewerAt(0, facing);
    v.x = x;
    v.y = y;
    return v;
}

// Returns the frame by value, so it stays as drawn when the test goes on to change and rebuild the
// map.
VIEWFRAME Render(const VIEWMAP &map, const VIEWER &v)
{
    VIEWFRAME f;
    EXPECT_EQ(RenderView(map, v, W, H, FOV, &f), 0);
    return f;
}

// The mean brightness of the wall pixels of column x.
double WallBrightness(const VIEWFRAME &f, int x)
{
    const VIEWCOLUMN &c = f.columns[size_t(x)];
    double sum = 0;
    for (int y = c.top; y < c.bottom; y++) {
        const uint32_t p = f.pixels[size_t(y) * W + size_t(x)];
        // The three channels are added, not averaged, so a pixel counts from 0 to 765. Only ratios
        // of the result are used.
        sum += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF);
    }
    // A column without wall pixels gives 0 instead of dividing by zero.
    return c.bottom > c.top ? sum / (c.bottom - c.top) : 0;
}

TEST(View3dWalls, AFlatWallAheadIsEquallyHighAcrossTheFrameAndShrinksAsOneOverItsDistance)
{
    Planes p;
    p.WallColumn(100);
    for (int d : {1, 2, 4, 8}) {
        // The west face of column 100 lies at x = 100, so this viewer is exactly d cells from it.
        const VIEWFRAME f = Render(p.Map(), Facing(100.0f - float(d), 64.5f, FACING_EAST));
        for (int x = 0; x < W; x++) {
            ASSERT_EQ(f.columns[size_t(x)].cell % VIEW_SIDE, 100) << "d " << d << ", column " << x;
            // Equal heights need the distance straight ahead, not the length of the ray. With ray
            // length, the edge columns, 33° off axis, would be only about 0.84 as high as the
            // middle and the wall would bulge.
            ASSERT_EQ(f.columns[size_t(x)].height, f.columns[0].height) << "d " << d << ", column " << x;
        }
        // At d = 1 this is about 493, more than the 400 rows of the frame, so height has to be the
        // projected height before clipping.
        EXPECT_NEAR(f.columns[0].height, Focal / float(d), 1.0) << "d " << d;
        EXPECT_NEAR(f.depth[W / 2], float(d), 1e-4) << "d " << d;
    }
}

TEST(View3dWalls, AWallToTheLeftIsSeenInTheLeftHalfOnly)
{
    Planes p;
    p.Bg(68, 62, WALL);   // ahead and to the left (north) of a viewer facing east
    const VIEWFRAME f = Render(p.Map(), Facing(64.5f, 64.5f, FACING_EAST));
    int seen = 0;
    for (int x = 0; x < W; x++)
        if (f.columns[size_t(x)].cell == 62 * VIEW_SIDE + 68) {
            seen++;
            EXPECT_LT(x, W / 2);
        }
    // Without this the test would also pass if the block were never drawn.
    EXPECT_GT(seen, 10);
}

TEST(View3dWalls, ADoorIsASlabAcrossTheMiddleOfItsCell)
{
    struct Case {
        const char *what;
        float x, y;
        int16_t facing;
        int doorX, doorY;
        uint8_t kind;
    } cases[] = {
        {"across an east-west corridor", 64.5f, 64.5f, FACING_EAST, 70, 64, VCELL_DOOR_Y},
        {"across a north-south corridor", 64.5f, 64.5f, FACING_SOUTH, 64, 70, VCELL_DOOR_X},
    };
    for (const Case &c : cases) {
        Planes p;
        for (int k = 0; k < VIEW_SIDE; k++) {
            // Both cases use the same door value; just the walls beside it differ, so the expected
            // kind has to follow from the neighbouring cells.
            if (c.kind == VCELL_DOOR_Y) p.Bg(k, 63, WALL), p.Bg(k, 65, WALL);
            else p.Bg(63, k, WALL), p.Bg(65, k, WALL);
        }
        p.Bg(c.doorX, c.doorY, WOOD_DOOR);
        const VIEWFRAME f = Render(p.Map(), Facing(c.x, c.y, c.facing));
        const VIEWCOLUMN &mid = f.columns[W / 2];
        EXPECT_EQ(mid.cell, c.doorY * VIEW_SIDE + c.doorX) << c.what;
        EXPECT_EQ(mid.kind, c.kind) << c.what;
        // The cell begins 5.5 cells ahead; its middle, where the slab stands, 6.
        EXPECT_NEAR(f.depth[W / 2], 6.0f, 1e-4) << c.what;
        EXPECT_NEAR(mid.height, Focal / 6, 1.0) << c.what;
    }
}

TEST(View3dObjects, AnObjectBehindAWallIsNotDrawnAndInFrontOfItIs)
{
    Planes p;
    p.Fg(70, 64, BARREL);
    p.Bg(68, 64, WALL);
    const VIEWER v = Facing(64.5f, 64.5f, FACING_EAST);
    EXPECT_TRUE(Render(p.Map(), v).objectsSeen.empty()) << "behind the wall";
    // The wall moves from before the barrel to behind it, leaving the barrel and the viewer as
    // they were.
    p.Bg(68, 64, FLOOR);
    p.Bg(72, 64, WALL);
    const VIEWFRAME f = Render(p.Map(), v);
    ASSERT_EQ(f.objectsSeen.size(), 1u) << "in front of the wall";
    EXPECT_EQ(f.objectsSeen[0], 64 * VIEW_SIDE + 70);
    // Upright in the middle of the frame, where the wall behind it is hidden.
    p.Fg(70, 64, 0);
    // The same scene without the barrel, so that differing pixels in the middle column can come
    // only from the barrel.
    const VIEWFRAME bare = Render(p.Map(), v);
    int changed = 0;
    for (int y = 0; y < H; y++) changed += f.pixels[size_t(y) * W + W / 2] != bare.pixels[size_t(y) * W + W / 2];
    EXPECT_GT(changed, 20);
}

TEST(View3dObjects, ANearerObjectHidesAFartherOneAndSpawnsAreNotObjects)
{
    Planes p;
    p.Fg(64, 60, 19);   // a player spawn
    const VIEWER v = Facing(64.5f, 64.5f, FACING_EAST);
    const VIEWFRAME none = Render(p.Map(), v);
    p.Fg(67, 64, 249);  // a pillar
    const VIEWFRAME nearOnly = Render(p.Map(), v);
    p.Fg(69, 64, 264);  // a tree behind it, larger than the pillar's hole-free middle
    const VIEWFRAME both = Render(p.Map(), v);
    // The tree counts as seen although the pillar stands in front of it: objects hide each other
    // by drawing order, far to near.
    ASSERT_EQ(both.objectsSeen.size(), 2u);
    EXPECT_EQ(both.objectsSeen.back(), 64 * VIEW_SIDE + 67) << "the nearer object is drawn last";
    int covered = 0, wrong = 0;
    for (size_t i = 0; i < none.pixels.size(); i++)
        if (nearOnly.pixels[i] != none.pixels[i]) {
            covered++;
            wrong += both.pixels[i] != nearOnly.pixels[i];
        }
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(wrong, 0) << "pixels of the nearer object showing the farther one";
    EXPECT_TRUE(none.objectsSeen.empty()) << "a spawn is no object";
}

TEST(View3dWalk, WalkingIntoAWallStopsAtItAndSlidesAlong)
{
    Planes p;
    p.WallColumn(66);
    const VIEWMAP &map = p.Map();
    VIEWER v = Facing(64.5f, 64.5f, FACING_EAST);
    // The arguments are the step forward, the step to the right and the turn. Only 1.5 cells are
    // free before the wall, so a step of 3 would end beyond it if just the end point were tested.
    MoveViewer(map, &v, 3, 0, 0);
    EXPECT_NEAR(v.x, 66 - VIEWER_RADIUS, 0.01f) << "stops at the wall";
    EXPECT_FLOAT_EQ(v.y, 64.5f);
    // Turned north-east, it keeps the northward part of the step.
    MoveViewer(map, &v, 2, 0, 3.14159265f / 4);
    EXPECT_NEAR(v.x, 66 - VIEWER_RADIUS, 0.01f);
    // The turn comes before the step, and a positive one goes left. Of the 2 cells, 2 * sin 45°,
    // about 1.41, point north and survive, while the eastward part is blocked.
    EXPECT_NEAR(v.y, 64.5f - std::sqrt(2.0f), 0.01f);
    // Stepping sideways into it likewise: facing north, the wall is on the right.
    v = Facing(65.0f, 64.5f, FACING_NORTH);
    MoveViewer(map, &v, 0, 1, 0);
    EXPECT_NEAR(v.x, 66 - VIEWER_RADIUS, 0.01f);
    // A solid object stops the walk; an item is walked over.
    Planes q;
    q.Fg(67, 64, BARREL);
    q.Fg(66, 64, 36);   // food
    v = Facing(64.5f, 64.5f, FACING_EAST);
    MoveViewer(q.Map(), &v, 4, 0, 0);
    // Getting here means crossing the food in cell 66. The barrel blocks from the edge of its
    // cell, not from its drawn outline.
    EXPECT_NEAR(v.x, 67 - VIEWER_RADIUS, 0.01f);
}

TEST(View3dWalk, ALockedDoorOpensOnlyAfterItsKey)
{
    Planes p;
    p.Corridor();
    p.Bg(68, 64, GOLD_DOOR);
    p.Fg(61, 64, GOLD_KEY);
    p.Bg(90, 64, WOOD_DOOR);
    // The map is const for the whole walk, so the keys picked up are kept in the viewer.
    const VIEWMAP &map = p.Map();
    VIEWER v = Facing(64.5f, 64.5f, FACING_EAST);
    MoveViewer(map, &v, 6, 0, 0);
    EXPECT_NEAR(v.x, 68 - VIEWER_RADIUS, 0.01f) << "shut without the key";
    EXPECT_EQ(Render(map, v).columns[W / 2].cell, 64 * VIEW_SIDE + 68) << "and drawn shut";
    // This ends just west of cell 61, so the key has to be picked up on the way through and not
    // only where the step ends.
    MoveViewer(map, &v, -7, 0, 0);
    EXPECT_EQ(v.keys, 1) << "the gold key was walked over";
    MoveViewer(map, &v, 12, 0, 0);
    EXPECT_GT(v.x, 69.0f) << "through the door with the key";
    EXPECT_NE(Render(map, v).columns[W / 2].cell, 64 * VIEW_SIDE + 68);
    // An unlocked door is walked through and opens as the viewer reaches it.
    v = Facing(85.5f, 64.5f, FACING_EAST);
    EXPECT_EQ(Render(map, v).columns[W / 2].cell, 64 * VIEW_SIDE + 90);
    MoveViewer(map, &v, 10, 0, 0);
    EXPECT_GT(v.x, 91.0f);
}

TEST(View3dLight, BrightnessAndFadeDarkenFarWallsAndAMapWithoutThemIsLitEvenly)
{
    Planes p;
    p.WallColumn(100);
    // Compares the wall at 8 cells with the same wall at 2. Both views meet the same spot and fit
    // in the frame, so the texture's own brightness cancels out and the ratio shows the fading
    // alone.
    auto ratio = [&](const char *what) {
        const double nearWall = WallBrightness(Render(p.Map(), Facing(98.0f, 64.5f, FACING_EAST)), W / 2);
        const double farWall = WallBrightness(Render(p.Map(), Facing(92.0f, 64.5f, FACING_EAST)), W / 2);
        EXPECT_GT(nearWall, 0) << what;
        return farWall / nearWall;
    };
    EXPECT_NEAR(ratio("no settings"), 1.0, 0.03);
    // Settings are background values in the top row, brightness at x = 2 and fade rate at x = 3.
    // The fade values used here are 251 plus the rate, so 259 gives 8.
    p.Bg(2, 0, 219);   // brightness 4
    p.Bg(3, 0, 259);   // fade rate 8
    const double faded = ratio("fade rate 8");
    EXPECT_LT(faded, 0.8);
    p.Bg(3, 0, 267);   // fade rate 16
    EXPECT_LT(ratio("fade rate 16"), faded);
    p.Bg(3, 0, 252);   // fade rate 1
    EXPECT_GT(ratio("fade rate 1"), faded);
    // Brighter maps are brighter at every distance.
    for (float d : {1.0f, 4.0f, 12.0f}) {
        VIEWLIGHT dim, bright;
        dim.brightness = 2, bright.brightness = 7;
        dim.fadeRate = bright.fadeRate = 8;
        EXPECT_LT(LightAt(dim, d, 0), LightAt(bright, d, 0)) << d;
    }
}

TEST(View3dFrame, SizesAndFieldsOfViewOutOfRangeAreRefused)
{
    Planes p;
    VIEWFRAME f;
    const VIEWER v = Facing(64.5f, 64.5f, FACING_EAST);
    // Each refused call goes one past a single limit. The last call sits on all three minimums at
    // once, showing that they are allowed.
    EXPECT_EQ(RenderView(p.Map(), v, VIEW_MIN_SIZE - 1, 100, FOV, &f), -1);
    EXPECT_EQ(RenderView(p.Map(), v, 100, VIEW_MAX_SIZE + 1, FOV, &f), -1);
    EXPECT_EQ(RenderView(p.Map(), v, 100, 100, VIEW_MAX_FOV + 1, &f), -1);
    EXPECT_EQ(RenderView(p.Map(), v, VIEW_MIN_SIZE, VIEW_MIN_SIZE, VIEW_MIN_FOV, &f), 0);
}

TEST(View3dStart, ThePreviewStartsAtTheFirstPlayerSpawnFacingItsWay)
{
    const struct {
        uint16_t spawn;
        int16_t facing;
    } cases[] = {{19, FACING_NORTH}, {20, FACING_EAST}, {21, FACING_SOUTH}, {22, FACING_WEST}};
    for (const auto &c : cases) {
        Planes p;
        p.Fg(30, 40, c.spawn);
        // A second spawn further down the map, which must not be chosen. In the last case it has
        // the same value as the first, so only the position tells them apart.
        p.Fg(50, 60, 22);
        const VIEWER v = StartViewer(p.Map());
        // The viewer stands in the middle of the spawn's cell, hence the added half.
        EXPECT_FLOAT_EQ(v.x, 30.5f);
        EXPECT_FLOAT_EQ(v.y, 40.5f);
        EXPECT_EQ(ViewerFacing(v), c.facing) << c.spawn;
    }
}

} // namespace
