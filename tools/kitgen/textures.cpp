// textures.cpp -- bricks, stone, wood, shingles, canvas, sky and brass, drawn by formula
#include "tools/kitgen/textures.h"

#include <cmath>
#include <functional>

// Paints the kit's textures from formulas and fixed seeds, reading no picture files. A hash of
// pixel or cell numbers supplies the randomness, kgNoise smooths it, and the painters combine it
// with layouts of blocks, boards or stripes inside a callback that kgPaint runs for each pixel.
// kgMakeTextures pairs the results with the paths that model layers use, and kgFindImage looks
// them up. Noise and block sizes are chosen to divide kgSize, so changing that size or a cell
// count affects how the pictures tile.
static const float kgPi = 3.14159265358979f;
static const int   kgSize = 128;

static unsigned kgHash(int x, int y, unsigned seed)
{
    // The arithmetic is unsigned, so overflow wraps by rule and negative coordinates are harmless:
    // the same inputs give the same value on each run.
    unsigned h = (unsigned)x * 374761393u + (unsigned)y * 668265263u + seed * 982451653u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

static float kgHash01(int x, int y, unsigned seed)
{
    // The low 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return (kgHash(x, y, seed) & 0xFFFFFF) / 16777216.0f;
}

// Blends the random values of the four lattice corners around the point. The lattice repeats after
// period cells both ways: with period 4, x = 3.5 lies between columns 3 and 0, so the right edge
// runs into the left. period must be above 0.
float kgNoise(float x, float y, int period, unsigned seed)
{
    int ix = (int)std::floor(x), iy = (int)std::floor(y);
    float fx = x - ix, fy = y - iy;
    // Eases the blend so that its slope is zero at the lattice lines and the cells do not show:
    // 0.25 becomes about 0.16, and 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int a, int b) {
        a %= period;
        b %= period;
        // % keeps the sign of a negative number: -1 % 4 is -1, which is lifted to 3.
        if (a < 0)
            a += period;
        if (b < 0)
            b += period;
        return kgHash01(a, b, seed);
    };
    float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

float kgFractal(float x, float y, int period, unsigned seed, int octaves)
{
    // Each octave doubles the detail and halves the weight. Dividing by the weights' sum, 0.875
    // for three octaves, brings the result back to 0..1; octaves must be at least 1 or that sum is
    // zero.
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; i++) {
        sum += kgNoise(x, y, period, seed + i * 17) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        // Grows with the coordinates, so the finer octaves repeat over the same distance as the
        // first.
        period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

static KgImage kgPaint(int size, const std::function<KgColor(int, int)> &pixel)
{
    KgImage image = kgImageMake(size, size, KgColor{ 0, 0, 0 });
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            kgImageSet(image, x, y, pixel(x, y));
    return image;
}

// Fractal noise over the whole texture, tiling: n cells across.
static float kgTileNoise(int x, int y, int cells, unsigned seed, int octaves)
{
    // x = kgSize would land on lattice column cells, which wraps to 0, so opposite edges match. 16
    // cells make spots 8 pixels wide.
    return kgFractal(x * (float)cells / kgSize, y * (float)cells / kgSize, cells, seed, octaves);
}

// Courses of blocks w x h pixels, every second course shifted by half a block, with
// joints of the given width. Gives the block's own random value, or -1 in a joint;
// edge receives the distance to the nearest joint.
static float kgCourses(int x, int y, int w, int h, int joint, unsigned seed, float &edge)
{
    int row = y / h;
    int shifted = x + (row % 2) * (w / 2);
    // Wrapping the column gives both halves of a block cut by the picture's edge the same value:
    // with w = 32 in a shifted row, x = 120 gives 136 / 32 = 4, wrapped to 0, and x = 0 gives 0
    // too. The rows tile because the heights in use give an even number of them.
    int col = (shifted / w) % (kgSize / w);
    int bx = shifted % w, by = y % h;
    int d = std::min(std::min(bx, w - 1 - bx), std::min(by, h - 1 - by));
    edge = (float)d;
    // Joints occupy the left and top of a cell only. -1 cannot be mistaken for a block, whose
    // value starts at 0.
    if (bx < joint || by < joint)
        return -1.0f;
    return kgHash01(col, row, seed);
}

static KgImage kgBricks(KgColor brick, KgColor mortar, unsigned seed)
{
    return kgPaint(kgSize, [&](int x, int y) {
        float edge;
        float v = kgCourses(x, y, 32, 16, 2, seed, edge);
        float n = kgTileNoise(x, y, 16, seed + 5, 3);
        if (v < 0)
            return kgScaleColor(mortar, 0.85f + 0.3f * n);
        float shade = 0.8f + 0.3f * v + 0.25f * (n - 0.5f);
        // Pixels next to the left and top joints already have edge 2 or more, so this darkens the
        // right and bottom rims, like a shadow.
        if (edge < 2)
            shade *= 0.9f;
        return kgScaleColor(brick, shade);
    });
}

static KgImage kgStone(KgColor stone, KgColor joint, unsigned seed)
{
    return kgPaint(kgSize, [&](int x, int y) {
        float edge;
        float v = kgCourses(x, y, 64, 32, 3, seed, edge);
        float n = kgTileNoise(x, y, 8, seed + 3, 4);
        if (v < 0)
            return kgScaleColor(joint, 0.8f + 0.3f * n);
        float shade = 0.78f + 0.18f * v + 0.4f * (n - 0.5f);
        // Fades over three pixels at the right and bottom: factors 0.85, 0.90 and 0.95 for edge 0,
        // 1 and 2.
        if (edge < 3)
            shade *= 0.85f + 0.05f * edge;
        // v drives both the tint and the brightness, so a lighter block is also a warmer one.
        return kgScaleColor(kgMix(stone, kgRgb(200, 190, 170), 0.3f * v), shade);
    });
}

static KgImage kgStoneHeight(unsigned seed)
{
    return kgPaint(kgSize, [&](int x, int y) {
        float edge;
        // Sizes, joint width and noise settings repeat those of kgStone, and kgMakeTextures passes
        // both the same seed; otherwise the relief would not follow the painted joints.
        float v = kgCourses(x, y, 64, 32, 3, seed, edge);
        float n = kgTileNoise(x, y, 8, seed + 3, 4);
        // Joints are low at 0.2. A block rises from 0.55 at its rim and levels off five pixels in,
        // with noise added for roughness.
        float h = v < 0 ? 0.2f : std::min(1.0f, 0.55f + 0.1f * edge) + 0.25f * (n - 0.5f);
        return KgColor{ h, h, h };
    });
}

// Boards running across (horizontal) or down the picture, count of them per tile.
static KgImage kgPlanks(KgColor wood, int count, int vertical, unsigned seed)
{
    // Rounded down, so a count that does not divide 128 leaves a sliver: 5 boards of 25 pixels
    // leave 3, which kgDoor covers with its dark border.
    int w = kgSize / count;
    return kgPaint(kgSize, [&](int x, int y) {
        int across = vertical ? x : y, along = vertical ? y : x;
        int board = across / w, inBoard = across % w;
        float tint = 0.85f + 0.3f * kgHash01(board, 0, seed);
        // Noise bends the sine's streaks into wavy grain, and adding the board number to the seed
        // gives neighbouring boards different grain.
        float grain = 0.5f + 0.5f * std::sin((along * 0.08f + kgTileNoise(x, y, 4, seed + board, 3) * 9.0f +
                                              inBoard * 0.9f));
        float n = kgTileNoise(x, y, 32, seed + 9, 2);
        float shade = tint * (0.78f + 0.14f * grain + 0.16f * (n - 0.5f));
        // The first and last pixel of a board are darkened, so a seam is two pixels wide.
        if (inBoard == 0 || inBoard == w - 1)
            shade *= 0.55f;
        return kgScaleColor(wood, shade);
    });
}

static KgImage kgDoor()
{
    KgImage planks = kgPlanks(kgRgb(150, 98, 52), 5, 1, 71);
    for (int y = 0; y < kgSize; y++) {
        for (int x = 0; x < kgSize; x++) {
            KgColor c = kgImageGet(planks, x, y);
            bool strap = (y >= 22 && y < 30) || (y >= 96 && y < 104);
            if (strap) {
                c = kgRgb(58, 56, 54);
                // Puts a nail in the middle of each 25-pixel board: x = 12, 37, 62, 87 and 112.
                if ((x % 25) == 12 && (y == 25 || y == 99))
                    c = kgRgb(150, 150, 145);
            }
            // The ring handle is on the right, away from the hinges at the door model's left edge.
            // Being hollow, it lets the boards show through.
            float dx = x - 104.0f, dy = y - 64.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > 7 && r < 10)
                c = kgRgb(70, 66, 60);
            // Comes last so that the border darkens straps and boards alike.
            if (x < 4 || x >= kgSize - 4 || y < 4 || y >= kgSize - 4)
                c = kgScaleColor(c, 0.6f);
            kgImageSet(planks, x, y, c);
        }
    }
    return planks;
}

static KgImage kgShingles(KgColor wood, unsigned seed)
{
    const int w = 16, h = 16;
    return kgPaint(kgSize, [&](int x, int y) {
        // A shingle hangs down from its row; its rounded foot covers the row below.
        int row = y / h;
        int shifted = x + (row % 2) * (w / 2);
        int col = shifted / w;
        float fx = (shifted % w) / (float)w - 0.5f, fy = (y % h) / (float)h;
        // The foot reaches the full row height in the middle (fx = 0) and 0.75 of it at the left
        // edge (fx = -0.5). max keeps rounding from handing sqrt a negative number.
        float foot = 0.75f + 0.25f * std::sqrt(std::max(0.0f, 1.0f - 4.0f * fx * fx));
        float tint = 0.82f + 0.3f * kgHash01(col % (kgSize / w), row, seed);
        float n = kgTileNoise(x, y, 16, seed + 1, 3);
        float shade = tint * (0.7f + 0.35f * (1.0f - fy * 0.6f) + 0.2f * (n - 0.5f));
        if (fy > foot)
            shade *= 0.45f;   // the shadow of the shingle below
        // With w = 16, fx runs from -0.5 to 0.4375 in steps of 1/16, so this catches just the
        // first column: a gap one pixel wide.
        if (std::fabs(fx) > 0.45f)
            shade *= 0.7f;
        return kgScaleColor(wood, shade);
    });
}

static KgImage kgSky()
{
    return kgPaint(kgSize, [&](int x, int y) {
        float v = y / (float)kgSize, u = x / (float)kgSize;
        KgColor c;
        // The horizon is at 0.55, so rows 0 to 70 are sky. Clouds begin where the noise passes
        // 0.55 and are full at 0.8.
        if (v < 0.55f) {
            c = kgMix(kgRgb(70, 120, 200), kgRgb(200, 225, 245), v / 0.55f);
            float cloud = kgTileNoise(x, y, 4, 31, 4);
            if (cloud > 0.55f)
                c = kgMix(c, kgRgb(250, 250, 252), std::min(1.0f, (cloud - 0.55f) * 4.0f));
        } else {
            c = kgMix(kgRgb(120, 140, 80), kgRgb(70, 60, 40), (v - 0.55f) / 0.45f);
        }
        float dx = u - 0.7f, dy = v - 0.22f;
        // A soft round glow: half strength at about 0.05 of the picture's width from its centre,
        // and some 5 percent at 0.1.
        float sun = std::exp(-(dx * dx + dy * dy) * 300.0f);
        return kgMix(c, kgRgb(255, 250, 220), sun);
    });
}

// Lattice sail: the frame's bars, cloth spread over the cells nearest the stock,
// and open cells elsewhere (black, which the model keys out).
static KgImage kgLattice(KgColor cloth, KgColor bar, unsigned seed)
{
    return kgPaint(kgSize, [&](int x, int y) {
        // The middle rail at 61 to 66 divides the closed half from the partly open one.
        bool rail = x < 6 || x >= kgSize - 6 || (x >= 61 && x < 67);
        bool rung = (y % 16) < 4;
        float n = kgTileNoise(x, y, 16, seed, 3);
        if (rail || rung)
            return kgScaleColor(bar, 0.8f + 0.4f * n);
        // Cloth fills the left half and, on the right, the rows above 56; with the sail's uv those
        // are the cells towards the tip.
        bool covered = x < 61 || y < 56;
        // Must be exactly zero, since the renderer's key test compares for equality. Cloth and
        // bars are scaled by well over zero and so do not fall through it.
        if (!covered)
            return KgColor{ 0, 0, 0 };
        float weave = 0.92f + 0.08f * (((x + y) % 3) == 0);
        return kgScaleColor(cloth, weave * (0.85f + 0.25f * n));
    });
}

static KgImage kgBurlap(KgColor base, unsigned seed)
{
    return kgPaint(kgSize, [&](int x, int y) {
        float warp = 0.5f + 0.5f * std::sin(x * kgPi / 2.0f);
        float weft = 0.5f + 0.5f * std::sin(y * kgPi / 2.0f);
        // Squares of 2 x 2 pixels take their brightness in turn from the upright and the level
        // thread, which gives a basket weave.
        float over = ((x / 2 + y / 2) % 2) ? warp : weft;
        float n = kgTileNoise(x, y, 16, seed, 3);
        KgColor c = kgScaleColor(base, 0.72f + 0.22f * over + 0.25f * (n - 0.5f));
        float dx = x - 64.0f, dy = y - 64.0f;
        float r = std::sqrt(dx * dx + dy * dy);
        // Ring, stem and crossbar, measured from the centre with dy negative upwards. Mixing at
        // 0.8 leaves a fifth of the weave visible under the paint.
        if ((r > 22 && r < 27) || (std::fabs(dx) < 3 && std::fabs(dy) < 18) || (dy > -18 && dy < -13 && std::fabs(dx) < 14))
            c = kgMix(c, kgRgb(150, 40, 30), 0.8f);   // the mill's stencilled T
        return c;
    });
}

static KgImage kgCopper(unsigned seed)
{
    return kgPaint(kgSize, [&](int x, int y) {
        float n = kgTileNoise(x, y, 8, seed, 5);
        float m = kgTileNoise(x, y, 4, seed + 7, 3);
        // Bare copper up to m = 0.35, full green from 0.75, an even mix at 0.55. The coarser noise
        // m places the patches while n varies the brightness.
        KgColor c = kgMix(kgRgb(184, 110, 60), kgRgb(90, 170, 140), std::min(1.0f, std::max(0.0f, (m - 0.35f) * 2.5f)));
        return kgScaleColor(c, 0.8f + 0.4f * n);
    });
}

static KgImage kgStripes()
{
    return kgPaint(kgSize, [&](int x, int y) {
        // Diagonal bands 16 pixels wide; eight fit in 128, an even number, so the colours meet at
        // the edges.
        int band = ((x + y) / 16) % 2;
        return band ? kgRgb(230, 40, 60) : kgRgb(250, 245, 240);
    });
}

static KgImage kgTartan()
{
    return kgPaint(kgSize, [&](int x, int y) {
        auto stripe = [](int t) {
            // The pattern repeats after 64 pixels, twice per tile: 24 green, 4 yellow, 16 blue, 4
            // yellow, 16 blue.
            int m = t % 64;
            if (m < 24)
                return 0;
            if (m < 28 || (m >= 44 && m < 48))
                return 2;
            return 1;
        };
        KgColor set[3] = { kgRgb(20, 60, 40), kgRgb(30, 40, 110), kgRgb(200, 180, 40) };
        KgColor a = set[stripe(x)], b = set[stripe(y)];
        // Two pixels in four along the diagonal favour the colour from x and the other two that
        // from y, which imitates twill.
        return ((x + y) % 4 < 2) ? kgMix(a, b, 0.35f) : kgMix(b, a, 0.35f);
    });
}

static KgImage kgStars()
{
    return kgPaint(kgSize, [&](int x, int y) {
        KgColor c = kgMix(kgRgb(10, 20, 60), kgRgb(40, 30, 90), kgTileNoise(x, y, 4, 5, 3));
        float swirl = std::sin(x * 0.1f + 3.0f * std::sin(y * 0.07f));
        c = kgMix(c, kgRgb(70, 110, 180), 0.25f * (swirl * 0.5f + 0.5f));
        // About 1.5 percent of the pixels, some 245 of 16384, become single-pixel stars.
        if (kgHash01(x, y, 99) > 0.985f)
            c = kgRgb(255, 240, 170);
        return c;
    });
}

static KgImage kgGold()
{
    return kgPaint(kgSize, [&](int x, int y) {
        float n = kgTileNoise(x, y, 8, 44, 4);
        KgColor c = kgScaleColor(kgRgb(230, 180, 60), 0.8f + 0.35f * n);
        if ((x % 32) == 0 || (y % 32) == 0)
            c = kgScaleColor(c, 0.75f);   // the seams between the leaves
        return c;
    });
}

// One face of the brass cube map: sky-bright above its horizon, dark below.
static KgImage kgBrassFace(int face)
{
    const int size = 64;
    return kgPaint(size, [&](int x, int y) {
        // Divides by size - 1, so the last pixel reaches exactly 1 and the gradients end on their
        // final colour.
        float u = x / (float)(size - 1), v = y / (float)(size - 1);
        KgColor c;
        // Face numbers follow the name list in kgMakeTextures, where 4 is top and 5 is bottom;
        // reordering that list would put pictures on the wrong faces.
        if (face == 4) {   // top: the bright sky
            float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
            c = kgMix(kgRgb(255, 244, 200), kgRgb(225, 180, 95), std::min(1.0f, d * 1.6f));
        } else if (face == 5) {   // bottom: the ground
            c = kgMix(kgRgb(70, 45, 20), kgRgb(40, 26, 12), kgFractal(u * 4, v * 4, 64, 12, 2));
        } else if (v < 0.5f) {
            c = kgMix(kgRgb(250, 232, 170), kgRgb(205, 150, 60), v / 0.5f);
            if (face == 0 && std::fabs(u - 0.35f) < 0.08f && v > 0.1f && v < 0.4f)
                c = kgMix(c, kgRgb(255, 255, 240), 0.7f);   // a bright window
        } else {
            c = kgMix(kgRgb(120, 78, 30), kgRgb(55, 36, 16), (v - 0.5f) / 0.5f);
        }
        return c;
    });
}

std::vector<KgNamedImage> kgMakeTextures()
{
    std::vector<KgNamedImage> out;
    // Paths must match the layers' texture strings letter for letter, or the renderer finds no
    // image and uses plain colour.
    out.push_back({ "stone.tga", kgStone(kgRgb(168, 160, 148), kgRgb(120, 115, 105), 11) });
    out.push_back({ "stone_height.tga", kgStoneHeight(11) });
    out.push_back({ "brick.tga", kgBricks(kgRgb(160, 70, 50), kgRgb(200, 195, 180), 21) });
    out.push_back({ "door.tga", kgDoor() });
    out.push_back({ "planks.tga", kgPlanks(kgRgb(170, 125, 75), 8, 0, 33) });
    out.push_back({ "shingles.tga", kgShingles(kgRgb(140, 120, 100), 41) });
    out.push_back({ "sky_env.tga", kgSky() });
    out.push_back({ "sailcloth.tga", kgLattice(kgRgb(236, 226, 200), kgRgb(120, 80, 45), 51) });
    out.push_back({ "sack.tga", kgBurlap(kgRgb(196, 160, 110), 61) });
    const char *faces[6] = { "right", "left", "back", "front", "top", "bottom" };
    for (int i = 0; i < 6; i++)
        out.push_back({ std::string("brass_") + faces[i] + ".tga", kgBrassFace(i) });

    // Further colourings by the same painters; the brick, stone, shingle, lattice and burlap ones
    // keep the layout of their standard counterpart and differ in colours and seed.
    out.push_back({ "textures/brick_yellow.tga", kgBricks(kgRgb(205, 160, 80), kgRgb(215, 210, 195), 22) });
    out.push_back({ "textures/brick_grey.tga", kgBricks(kgRgb(120, 118, 115), kgRgb(60, 60, 58), 23) });
    out.push_back({ "textures/stone_sand.tga", kgStone(kgRgb(210, 180, 130), kgRgb(150, 130, 100), 12) });
    out.push_back({ "textures/stone_dark.tga", kgStone(kgRgb(90, 90, 95), kgRgb(50, 50, 52), 13) });
    out.push_back({ "textures/wood_oak.tga", kgPlanks(kgRgb(200, 150, 85), 6, 0, 34) });
    out.push_back({ "textures/wood_painted.tga", kgPlanks(kgRgb(60, 140, 130), 8, 1, 35) });
    out.push_back({ "textures/shingles_slate.tga", kgShingles(kgRgb(95, 110, 130), 42) });
    out.push_back({ "textures/canvas_red.tga", kgLattice(kgRgb(190, 60, 45), kgRgb(110, 75, 40), 52) });
    out.push_back({ "textures/burlap_light.tga", kgBurlap(kgRgb(225, 205, 165), 62) });
    out.push_back({ "textures/copper_green.tga", kgCopper(71) });
    out.push_back({ "bonus/candy_stripes.tga", kgStripes() });
    out.push_back({ "bonus/tartan.tga", kgTartan() });
    out.push_back({ "bonus/starry_night.tga", kgStars() });
    out.push_back({ "bonus/gold_leaf.tga", kgGold() });
    return out;
}

// Exact match, first entry wins, null if there is none. The pointer refers into the vector and is
// valid only while that vector is neither changed nor destroyed.
const KgImage *kgFindImage(const std::vector<KgNamedImage> &images, const std::string &path)
{
    for (const KgNamedImage &n : images) {
        if (n.path == path)
            return &n.image;
    }
    return nullptr;
}
