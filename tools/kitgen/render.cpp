// render.cpp -- orthographic z-buffered rasteriser of model triangles and lines for icons
#include "tools/kitgen/render.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Draws models into a rectangle of a canvas in software. Layers are first flattened, children
// included, into one list of view-space triangles and one of line segments; the triangles' extent
// then gives the scale and offset that fit them into the rectangle. Drawing goes through a depth
// buffer in three passes, solid triangles, lines, see-through triangles, and that order matters
// because the first pass alone writes depth. Depth lasts for a single call, so a later call paints
// over an earlier one.
static const float kgDeg = 3.14159265358979f / 180.0f;

struct KgRVert {
    KgVec   pos;      // view space: x right, y down, z towards the viewer
    KgVec   normal;   // view space
    double  u, v;
    KgColor col;
};

// Texture is a borrowed pointer into the caller's image list, or null for plain colour; the scene
// must not outlive that list.
struct KgRTri {
    KgRVert        v[3];
    const KgImage *texture;
    int            keyBlack;
    int            metal;     // cube-mapped: shaded as polished brass
    float          alpha;
};

struct KgRLine {
    KgVec   a, b;
    KgColor col;
};

struct KgRScene {
    std::vector<KgRTri>  tris;
    std::vector<KgRLine> lines;
};

// Models stand with z up; yaw turns about that axis, pitch looks down on them.
static KgVec kgToView(KgVec p, KgView view)
{
    // Turns the z-up model into y-up with its -y side towards the viewer. At yaw 90 the +x side
    // faces the viewer instead, and at pitch 90 the top does.
    p = kgV(p.x, p.z, -p.y);
    float cy = std::cos(view.yaw * kgDeg), sy = std::sin(view.yaw * kgDeg);
    float cp = std::cos(view.pitch * kgDeg), sp = std::sin(view.pitch * kgDeg);
    KgVec a = kgV(p.x * cy - p.z * sy, p.y, p.x * sy + p.z * cy);
    KgVec b = kgV(a.x, a.y * cp - a.z * sp, a.y * sp + a.z * cp);
    // Canvas rows count downwards, so y is negated last, after the rotations.
    return kgV(b.x, -b.y, b.z);
}

static void kgCollect(KgRScene &scene, const KgKit &kit, const std::vector<KgNamedImage> &textures,
                      const std::string &name, KgView view)
{
    // An unknown name is skipped silently, which also goes for names in a children list.
    const KgModel *m = kgFindModel(kit, name);
    if (!m)
        return;
    for (const KgLayer &layer : m->layers) {
        KgColor layerCol = { (float)layer.red, (float)layer.green, (float)layer.blue };
        // A texture that is not in the list gives null too, and the layer is drawn in its plain
        // colour.
        const KgImage *tex = layer.texture.empty() ? nullptr : kgFindImage(textures, layer.texture);
        // mirrorX is used as a loop bound: 0 draws the layer once, 1 adds a second pass with x
        // negated.
        for (int mirror = 0; mirror <= layer.mirrorX; mirror++) {
            auto place = [&](KgVec p) { return kgToView(mirror ? kgV(-p.x, p.y, p.z) : p, view); };
            for (const auto &strip : layer.strips) {
                // A strip of n ids gives n - 2 triangles, each sharing two points with the one
                // before. Their winding alternates, which kgRasterise tolerates. Ids count from 1,
                // hence the - 1 on lookup.
                for (size_t i = 0; i + 2 < strip.size(); i++) {
                    KgRTri t;
                    t.texture = tex;
                    t.keyBlack = layer.keyBlack;
                    t.metal = !layer.cubeMap.empty();
                    t.alpha = (float)(1.0 - layer.transparency);
                    for (int k = 0; k < 3; k++) {
                        const KgPoint &p = m->points[strip[i + k] - 1];
                        t.v[k].pos = place(p.pos);
                        KgVec n = mirror ? kgV(-p.normal.x, p.normal.y, p.normal.z) : p.normal;
                        t.v[k].normal = kgSub(place(n), place(kgV(0, 0, 0)));
                        t.v[k].u = p.u;
                        t.v[k].v = p.v;
                        // A point's own colour replaces the layer's colour; it is not multiplied
                        // with it.
                        t.v[k].col = p.hasColor ? kgRgb(p.red, p.green, p.blue) : layerCol;
                    }
                    scene.tris.push_back(t);
                }
            }
            for (const auto &line : layer.lines) {
                for (size_t i = 0; i + 1 < line.size(); i++)
                    scene.lines.push_back({ place(m->points[line[i] - 1].pos), place(m->points[line[i + 1] - 1].pos),
                                            kgScaleColor(layerCol, 0.8f) });
            }
        }
    }
    // Children are drawn in the same space as their parent, with no offset. The child lists must
    // not form a loop, as nothing else ends the recursion.
    for (const std::string &child : m->children)
        kgCollect(scene, kit, textures, child, view);
}

// Colour of one covered sample of a triangle at barycentric weights l; false to discard.
static bool kgShade(const KgRTri &t, const float l[3], KgColor &out)
{
    static const KgVec light = kgNormal(kgV(-0.45, -0.6, 0.65));   // upper left, in front
    KgVec n = kgV(0, 0, 0);
    KgColor col = { 0, 0, 0 };
    double u = 0, v = 0;
    for (int k = 0; k < 3; k++) {
        n = kgAdd(n, kgMul(t.v[k].normal, l[k]));
        col.r += t.v[k].col.r * l[k];
        col.g += t.v[k].col.g * l[k];
        col.b += t.v[k].col.b * l[k];
        u += t.v[k].u * l[k];
        v += t.v[k].v * l[k];
    }
    n = kgNormal(n);
    // A normal pointing away from the viewer is turned round, so thin sheets are lit from either
    // side.
    if (n.z < 0)
        n = kgMul(n, -1);
    if (t.texture) {
        // Dropping the whole part makes the texture repeat: for a width of 128, u = 1.25 gives
        // column 32 and u = -0.25 gives column 96.
        int tx = (int)std::floor((u - std::floor(u)) * t.texture->width);
        int ty = (int)std::floor((v - std::floor(v)) * t.texture->height);
        KgColor texel = kgImageGet(*t.texture, tx, ty);
        // The key is exact black before lighting; a nearly black texel is still drawn.
        if (t.keyBlack && texel.r == 0 && texel.g == 0 && texel.b == 0)
            return false;
        col = KgColor{ col.r * texel.r, col.g * texel.g, col.b * texel.b };
    }
    float diffuse = (float)std::max(0.0, kgDot(n, light));
    if (t.metal) {
        // y points down, so n.y = -1 faces the sky and gives 1, while n.y = 1 gives 0. The cube
        // map's pictures are not read; this stands in for their sheen.
        float sky = (float)(0.5 - 0.5 * n.y);   // normals facing up see the bright sky
        out = kgMix(kgScaleColor(col, 0.35f + 0.5f * diffuse), kgRgb(255, 240, 200), 0.45f * sky);
        return true;
    }
    // A surface turned away from the light keeps 0.34 of its colour; one facing it squarely gets
    // 1.10.
    out = kgScaleColor(col, 0.34f + 0.76f * diffuse);
    return true;
}

struct KgRTarget {
    KgCanvas          *canvas;
    // Covers the target rectangle alone, so an index must subtract sx0 and sy0 from canvas sample
    // positions.
    std::vector<float> depth;   // per sample; larger is nearer
    int                sx0, sy0, sw, sh;
    float              scale, offX, offY;   // view units to samples
};

// Twice the signed area of triangle a, b, p; the sign tells on which side of the line a-b the
// point lies.
static float kgEdge(float ax, float ay, float bx, float by, float px, float py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

static void kgRasterise(KgRTarget &rt, const KgRTri &t, int blend)
{
    float x[3], y[3], z[3];
    for (int k = 0; k < 3; k++) {
        x[k] = (float)t.v[k].pos.x * rt.scale + rt.offX;
        y[k] = (float)t.v[k].pos.y * rt.scale + rt.offY;
        z[k] = (float)t.v[k].pos.z;
    }
    float area = kgEdge(x[0], y[0], x[1], y[1], x[2], y[2]);
    // Edge-on and repeated-point triangles cover nothing and would cause a division by zero below.
    if (std::fabs(area) < 1e-6f)
        return;
    // Clamping the box to the rectangle keeps drawing inside it and the depth index in range.
    int bx0 = std::max(rt.sx0, (int)std::floor(std::min(x[0], std::min(x[1], x[2]))));
    int bx1 = std::min(rt.sx0 + rt.sw - 1, (int)std::ceil(std::max(x[0], std::max(x[1], x[2]))));
    int by0 = std::max(rt.sy0, (int)std::floor(std::min(y[0], std::min(y[1], y[2]))));
    int by1 = std::min(rt.sy0 + rt.sh - 1, (int)std::ceil(std::max(y[0], std::max(y[1], y[2]))));
    for (int sy = by0; sy <= by1; sy++) {
        for (int sx = bx0; sx <= bx1; sx++) {
            float px = sx + 0.5f, py = sy + 0.5f;
            // Dividing by the signed area makes the weights positive inside for either winding.
            // With corners (0,0), (4,0), (0,4) the area is 16, and the sample at (0.5, 0.5) gets
            // 0.75, 0.125 and 0.125.
            float l[3] = { kgEdge(x[1], y[1], x[2], y[2], px, py) / area,
                           kgEdge(x[2], y[2], x[0], y[0], px, py) / area,
                           kgEdge(x[0], y[0], x[1], y[1], px, py) / area };
            if (l[0] < 0 || l[1] < 0 || l[2] < 0)
                continue;
            float d = l[0] * z[0] + l[1] * z[1] + l[2] * z[2];
            float &zbuf = rt.depth[(size_t)(sy - rt.sy0) * rt.sw + (sx - rt.sx0)];
            // At equal depth the triangle drawn first stays.
            if (d <= zbuf)
                continue;
            KgColor col;
            // A keyed-out texel leaves before the depth is written, so whatever lies behind the
            // hole can still be drawn.
            if (!kgShade(t, l, col))
                continue;
            // See-through triangles are hidden by solid ones but leave depth alone, so several of
            // them blend over each other in list order.
            if (blend) {
                kgBlendSample(*rt.canvas, sx, sy, col, t.alpha);
            } else {
                kgBlendSample(*rt.canvas, sx, sy, col, 1.0f);
                zbuf = d;
            }
        }
    }
}

static void kgRasteriseLine(KgRTarget &rt, const KgRLine &line)
{
    float ax = (float)line.a.x * rt.scale + rt.offX, ay = (float)line.a.y * rt.scale + rt.offY;
    float bx = (float)line.b.x * rt.scale + rt.offX, by = (float)line.b.y * rt.scale + rt.offY;
    float len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    // Two steps per sample of length leave no gaps. The minimum of 1 keeps a line seen end-on from
    // dividing by zero.
    int steps = std::max(1, (int)(len * 2));
    // The brush is 2 * half samples wide: at scale 4 that is 4 samples, one canvas unit.
    int half = std::max(1, rt.canvas->scale / 2);
    for (int i = 0; i <= steps; i++) {
        float t = (float)i / steps;
        int cx = (int)(ax + (bx - ax) * t), cy = (int)(ay + (by - ay) * t);
        // The view transform does not scale, so 2.0 is in model units.
        float d = (float)(line.a.z + (line.b.z - line.a.z) * t) + 2.0f;   // a little in front of its surface
        for (int j = -half; j < half; j++) {
            for (int k = -half; k < half; k++) {
                int sx = cx + k, sy = cy + j;
                if (sx < rt.sx0 || sy < rt.sy0 || sx >= rt.sx0 + rt.sw || sy >= rt.sy0 + rt.sh)
                    continue;
                // Lines test depth without writing it; where two cross, the later one shows.
                if (d > rt.depth[(size_t)(sy - rt.sy0) * rt.sw + (sx - rt.sx0)])
                    kgBlendSample(*rt.canvas, sx, sy, line.col, 1.0f);
            }
        }
    }
}

void kgRenderModels(KgCanvas &c, const KgKit &kit, const std::vector<KgNamedImage> &textures,
                    const std::vector<std::string> &models, float x0, float y0, float x1, float y1,
                    KgView view)
{
    KgRScene scene;
    for (const std::string &name : models)
        kgCollect(scene, kit, textures, name, view);
    if (scene.tris.empty())
        return;
    // Lines do not count towards the extent, so parts of them that stick out past the triangles
    // may be clipped.
    double lox = 1e30, loy = 1e30, hix = -1e30, hiy = -1e30;
    for (const KgRTri &t : scene.tris) {
        for (const KgRVert &v : t.v) {
            lox = std::min(lox, v.pos.x);
            hix = std::max(hix, v.pos.x);
            loy = std::min(loy, v.pos.y);
            hiy = std::max(hiy, v.pos.y);
        }
    }
    KgRTarget rt;
    rt.canvas = &c;
    rt.sx0 = (int)(x0 * c.scale);
    rt.sy0 = (int)(y0 * c.scale);
    rt.sw = (int)((x1 - x0) * c.scale);
    rt.sh = (int)((y1 - y0) * c.scale);
    rt.depth.assign((size_t)rt.sw * rt.sh, -std::numeric_limits<float>::infinity());
    // The tighter direction decides: a 200 x 100 extent in 256 x 256 samples gets 1.28 and fills
    // the width, with 128 rows used. The offsets below put its centre on the rectangle's centre.
    double fit = std::min(rt.sw / (hix - lox), rt.sh / (hiy - loy));
    rt.scale = (float)fit;
    rt.offX = (float)(rt.sx0 + rt.sw * 0.5 - (lox + hix) * 0.5 * fit);
    rt.offY = (float)(rt.sy0 + rt.sh * 0.5 - (loy + hiy) * 0.5 * fit);
    for (const KgRTri &t : scene.tris) {
        if (t.alpha >= 1.0f)
            kgRasterise(rt, t, 0);
    }
    for (const KgRLine &line : scene.lines)
        kgRasteriseLine(rt, line);
    for (const KgRTri &t : scene.tris) {
        if (t.alpha < 1.0f)
            kgRasterise(rt, t, 1);
    }
}
