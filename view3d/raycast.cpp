// The ray-caster. One ray a column walks the grid cell by cell (a DDA) to the first wall face or
// door slab; its distance along the view direction, not along the ray, sets the column's height,
// so a flat wall is equally high across the frame. Shading is worked out once a column for the
// 16 texels it shows, so the inner loops only copy pixels. Objects are drawn far to near over the
// walls, each column of an object only where it is nearer than that column's wall.
#include "view3d/raycast.h"

#include "resources/sheetdata.h"
#include "display/mapimage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float PI = 3.14159265f;
constexpr float FAR = 1e30f;
constexpr float NEAREST_OBJECT = 0.25f;   // nearer than this an object would fill the frame
constexpr uint32_t FOG_COLOUR = 0x9A9CA4;
constexpr int MAX_STEPS = 2 * VIEW_SIDE + 2;

// Fog thickens with distance: 0..256 of the fog colour over the face's own.
int FogAt(const VIEWLIGHT &light, float distance)
{
    if (!light.fog) return 0;
    return int(256 * (1 - std::exp(-distance / 7)));
}

inline uint32_t Shade(uint32_t c, int lit, int fog)
{
    int r = int(c >> 16 & 0xFF) * lit >> 8, g = int(c >> 8 & 0xFF) * lit >> 8, b = int(c & 0xFF) * lit >> 8;
    r += ((int(FOG_COLOUR >> 16) - r) * fog) >> 8;
    g += ((int(FOG_COLOUR >> 8 & 0xFF) - g) * fog) >> 8;
    b += ((int(FOG_COLOUR & 0xFF) - b) * fog) >> 8;
    return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// The 16 texels of column u of a picture, shaded: index 0 stays 0 when keepEmpty asks.
void PictureColumn(const VIEWPICTURE &p, int u, int lit, int fog, uint32_t out[16], uint8_t empty[16])
{
    if (p.sheet < 1 || p.sheet > SHEET_COUNT) {
        for (int j = 0; j < 16; j++) out[j] = Shade(0x808080, lit, fog), empty[j] = 0;
        return;
    }
    const uint8_t *src = VarnSheetPixels[p.sheet - 1] + (p.k / 18) * 16 * SHEET_W + (p.k % 18) * 16 + u;
    for (int j = 0; j < 16; j++, src += SHEET_W) {
        empty[j] = *src == 0;
        out[j] = Shade(StandardColours[*src & 15], lit, fog);
    }
}

struct Hit {
    float distance = FAR;
    float u = 0;   // across the face, 0..1 left to right as the viewer sees it
    int cell = -1;
    uint8_t kind = VCELL_OPEN, side = 0;
};

// The ray from (px, py) along (rx, ry), in units where 1 is one step of the view direction.
Hit Cast(const VIEWMAP &map, const VIEWER &v, float rx, float ry)
{
    Hit hit;
    int cx = int(v.x), cy = int(v.y);
    const float ddx = rx == 0 ? FAR : std::fabs(1 / rx), ddy = ry == 0 ? FAR : std::fabs(1 / ry);
    const int stepX = rx < 0 ? -1 : 1, stepY = ry < 0 ? -1 : 1;
    float sideX = rx < 0 ? (v.x - float(cx)) * ddx : (float(cx) + 1 - v.x) * ddx;
    float sideY = ry < 0 ? (v.y - float(cy)) * ddy : (float(cy) + 1 - v.y) * ddy;
    for (int i = 0; i < MAX_STEPS; i++) {
        int side;
        if (sideX < sideY) {
            sideX += ddx;
            cx += stepX;
            side = 0;
        } else {
            sideY += ddy;
            cy += stepY;
            side = 1;
        }
        if (cx < 0 || cy < 0 || cx >= VIEW_SIDE || cy >= VIEW_SIDE) return hit;
        const int n = cy * VIEW_SIDE + cx;
        const uint8_t kind = map.kind[n];
        if (kind == VCELL_OPEN) continue;
        if (kind == VCELL_WALL) {
            hit.distance = side == 0 ? sideX - ddx : sideY - ddy;
            float along = side == 0 ? v.y + hit.distance * ry : v.x + hit.distance * rx;
            along -= std::floor(along);
            // Seen from the west or the north the face runs with the grid, from the other two against it.
            hit.u = side == 0 ? (rx > 0 ? along : 1 - along) : (ry < 0 ? along : 1 - along);
            hit.cell = n;
            hit.kind = kind;
            hit.side = uint8_t(side);
            return hit;
        }
        if (DoorOpen(map, v, n)) continue;
        // A slab through the middle of the cell: hit where the ray crosses it inside the cell.
        const bool alongX = kind == VCELL_DOOR_X;
        const float d = alongX ? (ry == 0 ? -1 : (float(cy) + 0.5f - v.y) / ry)
                               : (rx == 0 ? -1 : (float(cx) + 0.5f - v.x) / rx);
        if (d <= 0) continue;
        const float at = alongX ? v.x + d * rx : v.y + d * ry;
        if (int(std::floor(at)) != (alongX ? cx : cy)) continue;
        const float along = at - std::floor(at);
        hit.distance = d;
        hit.u = alongX ? (ry < 0 ? along : 1 - along) : (rx > 0 ? along : 1 - along);
        hit.cell = n;
        hit.kind = kind;
        hit.side = alongX ? 1 : 0;
        return hit;
    }
    return hit;
}

struct Camera {
    float dx, dy, rx, ry;   // view direction and its right, unit vectors
    float focal;            // pixels of one cell at distance 1
    float horizon;
};

void DrawFloorAndCeiling(const VIEWMAP &map, const Camera &cam, VIEWFRAME *f)
{
    const int w = f->width, h = f->height;
    for (int y = 0; y < h; y++) {
        const float rows = std::fabs(float(y) + 0.5f - cam.horizon);
        const float distance = cam.focal * 0.5f / std::max(rows, 0.5f);
        const bool floor = float(y) + 0.5f > cam.horizon;
        const uint32_t c = Shade(floor ? map.light.floor : map.light.ceiling, LightAt(map.light, distance, 0),
                                 FogAt(map.light, distance));
        std::fill_n(&f->pixels[size_t(y) * size_t(w)], w, c);
    }
}

void DrawWalls(const VIEWMAP &map, const VIEWER &v, const Camera &cam, VIEWFRAME *f)
{
    const int w = f->width, h = f->height;
    uint32_t texels[16];
    uint8_t empty[16];
    for (int x = 0; x < w; x++) {
        const float across = (float(x) + 0.5f - float(w) / 2) / cam.focal;
        const Hit hit = Cast(map, v, cam.dx + cam.rx * across, cam.dy + cam.ry * across);
        VIEWCOLUMN &col = f->columns[size_t(x)];
        f->depth[size_t(x)] = hit.distance;
        col = VIEWCOLUMN{int16_t(hit.cell), hit.kind, hit.side, 0, 0, 0};
        if (hit.cell < 0) continue;
        const float tall = cam.focal / std::max(hit.distance, 1e-4f);
        const float top = cam.horizon - tall / 2;
        col.height = int32_t(std::min(tall, 1e9f) + 0.5f);
        const int y0 = std::max(0, int(std::ceil(top - 0.5f))), y1 = std::min(h, int(std::ceil(top + tall - 0.5f)));
        col.top = int16_t(y0);
        col.bottom = int16_t(std::max(y0, y1));
        if (y0 >= y1) continue;
        const int u = std::min(15, int(hit.u * 16));
        PictureColumn(map.picture[hit.cell], u, LightAt(map.light, hit.distance, hit.side),
                      FogAt(map.light, hit.distance), texels, empty);
        // Texel rows in 16.16 fixed point from the first row drawn.
        const float step = 16 / tall;
        int64_t pos = int64_t((float(y0) + 0.5f - top) * step * 65536), inc = int64_t(step * 65536);
        uint32_t *p = &f->pixels[size_t(y0) * size_t(w) + size_t(x)];
        for (int y = y0; y < y1; y++, p += w, pos += inc)
            *p = texels[std::min<int64_t>(15, pos >> 16)];
    }
}

struct Placed {
    float depth, across;
    const VIEWOBJECT *object;
};

void DrawObjects(const VIEWMAP &map, const VIEWER &v, const Camera &cam, VIEWFRAME *f)
{
    const int w = f->width, h = f->height;
    std::vector<Placed> placed;
    placed.reserve(map.objects.size());
    const float halfWidth = float(w) / 2;
    for (const VIEWOBJECT &o : map.objects) {
        const float ox = o.x - v.x, oy = o.y - v.y;
        const float depth = ox * cam.dx + oy * cam.dy;
        if (depth < NEAREST_OBJECT) continue;
        const float across = ox * cam.rx + oy * cam.ry;
        // Off to the side by more than its own half width beyond the frame's edge.
        if (std::fabs(across) - 0.5f > depth * halfWidth / cam.focal) continue;
        placed.push_back(Placed{depth, across, &o});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.depth > b.depth; });
    uint32_t texels[16];
    uint8_t empty[16];
    for (const Placed &p : placed) {
        const float size = cam.focal / p.depth;
        const float left = halfWidth + p.across * cam.focal / p.depth - size / 2, top = cam.horizon - size / 2;
        const int x0 = std::max(0, int(std::ceil(left - 0.5f))), x1 = std::min(w, int(std::ceil(left + size - 0.5f)));
        const int y0 = std::max(0, int(std::ceil(top - 0.5f))), y1 = std::min(h, int(std::ceil(top + size - 0.5f)));
        const int lit = LightAt(map.light, p.depth, 0), fog = FogAt(map.light, p.depth);
        const float step = 16 / size;
        const int64_t inc = int64_t(step * 65536), start = int64_t((float(y0) + 0.5f - top) * step * 65536);
        bool seen = false;
        int shownU = -1;
        for (int x = x0; x < x1; x++) {
            if (!(p.depth < f->depth[size_t(x)])) continue;
            const int u = std::min(15, std::max(0, int((float(x) + 0.5f - left) * step)));
            if (u != shownU) {
                PictureColumn(p.object->picture, u, lit, fog, texels, empty);
                shownU = u;
            }
            uint32_t *px = &f->pixels[size_t(y0) * size_t(w) + size_t(x)];
            int64_t pos = start;
            for (int y = y0; y < y1; y++, px += w, pos += inc) {
                const int j = int(std::min<int64_t>(15, pos >> 16));
                if (!empty[j]) {
                    *px = texels[j];
                    seen = true;
                }
            }
        }
        if (seen) f->objectsSeen.push_back(p.object->cell);
    }
}

} // namespace

int LightAt(const VIEWLIGHT &light, float distance, int side)
{
    const int sideLight = side ? 200 : 256;
    if (light.brightness == 0 && light.fadeRate == 0) return sideLight;
    // A setting the map lacks takes the value the Map Settings dialog would show for it.
    const int brightness = light.brightness ? light.brightness : 4, fade = light.fadeRate ? light.fadeRate : 8;
    const float base = 0.45f + 0.55f * float(brightness - 1) / 7;
    const float lit = base / (1 + std::max(distance, 0.0f) * float(fade) / 64);
    return std::max(20, int(float(sideLight) * lit));
}

int16_t RenderView(const VIEWMAP &map, const VIEWER &v, int width, int height, float fov, VIEWFRAME *f)
{
    if (!f || width < VIEW_MIN_SIZE || height < VIEW_MIN_SIZE || width > VIEW_MAX_SIZE || height > VIEW_MAX_SIZE ||
        !(fov >= VIEW_MIN_FOV && fov <= VIEW_MAX_FOV))
        return -1;
    f->width = int16_t(width);
    f->height = int16_t(height);
    f->pixels.resize(size_t(width) * size_t(height));
    f->depth.resize(size_t(width));
    f->columns.resize(size_t(width));
    f->objectsSeen.clear();
    Camera cam;
    cam.dx = std::cos(v.angle);
    cam.dy = -std::sin(v.angle);
    cam.rx = -cam.dy;
    cam.ry = cam.dx;
    cam.focal = float(width) / 2 / std::tan(fov * PI / 360);
    cam.horizon = float(height) / 2;
    DrawFloorAndCeiling(map, cam, f);
    DrawWalls(map, v, cam, f);
    DrawObjects(map, v, cam, f);
    return 0;
}
