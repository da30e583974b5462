// image.cpp -- RGB images, the supersampled canvas and its shapes, TGA encoding
#include "tools/kitgen/image.h"

#include <algorithm>
#include <cmath>

// Draws shapes on a canvas of float samples, averages it down to an 8-bit image and encodes that
// as TGA. Rectangles, rounded rectangles, lines and arrow heads become polygons for one scanline
// fill, while circles and gradients walk their own boxes. All of them end in kgBlendSample, which
// clips to the canvas and records how far each sample was covered. kgCanvasResolve reads that
// cover to tell untouched background from drawn pixels when a black key is wanted.
static const float kgPi = 3.14159265358979f;

KgColor kgRgb(int r, int g, int b)
{
    return KgColor{ r / 255.0f, g / 255.0f, b / 255.0f };
}

KgColor kgMix(KgColor a, KgColor b, float t)
{
    // t is not limited here: 0 gives a, 1 gives b, and values outside that range run past the two
    // colours.
    return KgColor{ a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

KgColor kgScaleColor(KgColor a, float f)
{
    return KgColor{ a.r * f, a.g * f, a.b * f };
}

static unsigned char kgToByte(float v)
{
    if (v <= 0.0f)
        return 0;
    if (v >= 1.0f)
        return 255;
    // Adding a half before the cut rounds to the nearest byte: 0.5 gives 127.5, then 128. Values
    // from kgRgb come back as the byte they started from.
    return (unsigned char)(int)(v * 255.0f + 0.5f);
}

KgImage kgImageMake(int width, int height, KgColor fill)
{
    KgImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize((size_t)width * height * 3);
    for (int i = 0; i < width * height; i++) {
        image.rgb[i * 3 + 0] = kgToByte(fill.r);
        image.rgb[i * 3 + 1] = kgToByte(fill.g);
        image.rgb[i * 3 + 2] = kgToByte(fill.b);
    }
    return image;
}

KgColor kgImageGet(const KgImage &image, int x, int y)
{
    // The remainder keeps the sign of x, so negatives need one width added: at width 64, -1 stays
    // -1 and becomes 63. Both sides of the image must be non-zero.
    x %= image.width;
    y %= image.height;
    if (x < 0)
        x += image.width;
    if (y < 0)
        y += image.height;
    const unsigned char *p = &image.rgb[((size_t)y * image.width + x) * 3];
    return kgRgb(p[0], p[1], p[2]);
}

void kgImageSet(KgImage &image, int x, int y, KgColor c)
{
    // Unlike kgImageGet, writing does not wrap; pixels outside are dropped.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    unsigned char *p = &image.rgb[((size_t)y * image.width + x) * 3];
    p[0] = kgToByte(c.r);
    p[1] = kgToByte(c.g);
    p[2] = kgToByte(c.b);
}

KgCanvas kgCanvasMake(int width, int height, int scale, KgColor fill)
{
    KgCanvas c;
    c.width = width;
    c.height = height;
    c.scale = scale;
    // The scale counts once per axis: 128 x 128 at scale 3 makes 384 x 384 = 147456 samples.
    size_t samples = (size_t)width * scale * height * scale;
    c.rgb.resize(samples * 3);
    // The fill counts as background, so cover starts at 0 whatever its colour.
    c.cover.assign(samples, 0.0f);
    for (size_t i = 0; i < samples; i++) {
        c.rgb[i * 3 + 0] = fill.r;
        c.rgb[i * 3 + 1] = fill.g;
        c.rgb[i * 3 + 2] = fill.b;
    }
    return c;
}

void kgBlendSample(KgCanvas &c, int sx, int sy, KgColor col, float alpha)
{
    int sw = c.width * c.scale;
    int sh = c.height * c.scale;
    // Positions are in samples, not pixels. The shapes rely on this test, since they may pass
    // positions beyond the canvas.
    if (sx < 0 || sy < 0 || sx >= sw || sy >= sh || alpha <= 0.0f)
        return;
    if (alpha > 1.0f)
        alpha = 1.0f;
    size_t i = (size_t)sy * sw + sx;
    float *p = &c.rgb[i * 3];
    p[0] += (col.r - p[0]) * alpha;
    p[1] += (col.g - p[1]) * alpha;
    p[2] += (col.b - p[2]) * alpha;
    // Cover closes the remaining gap to 1 by alpha, so it cannot pass 1: two blends at 0.5 give
    // 0.5, then 0.75.
    c.cover[i] += (1.0f - c.cover[i]) * alpha;
}

void kgFillRect(KgCanvas &c, float x0, float y0, float x1, float y1, KgColor col, float alpha)
{
    std::vector<float> xy = { x0, y0, x1, y0, x1, y1, x0, y1 };
    kgFillPolygon(c, xy, col, alpha);
}

void kgFillGradient(KgCanvas &c, float x0, float y0, float x1, float y1, KgColor top, KgColor bottom)
{
    int s = c.scale;
    // The box is widened to whole samples: an edge at 4.5 with scale 3 is 13.5 and starts at
    // sample 13.
    int sy0 = (int)std::floor(y0 * s), sy1 = (int)std::ceil(y1 * s);
    int sx0 = (int)std::floor(x0 * s), sx1 = (int)std::ceil(x1 * s);
    for (int sy = sy0; sy < sy1; sy++) {
        float t = (sy + 0.5f) / s;
        // An empty height would divide by zero, so it takes the top colour. The clamp below is for
        // sample centres that the widened box puts outside y0 to y1.
        t = (y1 > y0) ? (t - y0) / (y1 - y0) : 0.0f;
        KgColor col = kgMix(top, bottom, std::min(1.0f, std::max(0.0f, t)));
        for (int sx = sx0; sx < sx1; sx++)
            kgBlendSample(c, sx, sy, col, 1.0f);
    }
}

// Even-odd scanline fill at the sample centres.
void kgFillPolygon(KgCanvas &c, const std::vector<float> &xy, KgColor col, float alpha)
{
    int n = (int)xy.size() / 2;
    if (n < 3)
        return;
    int s = c.scale;
    float ymin = xy[1], ymax = xy[1];
    for (int i = 1; i < n; i++) {
        ymin = std::min(ymin, xy[i * 2 + 1]);
        ymax = std::max(ymax, xy[i * 2 + 1]);
    }
    // Rows are clipped here to save work; columns are left to kgBlendSample.
    int sy0 = std::max(0, (int)std::floor(ymin * s));
    int sy1 = std::min(c.height * s, (int)std::ceil(ymax * s) + 1);
    std::vector<float> cross;
    for (int sy = sy0; sy < sy1; sy++) {
        float y = (sy + 0.5f) / s;
        cross.clear();
        for (int i = 0; i < n; i++) {
            float ax = xy[i * 2], ay = xy[i * 2 + 1];
            float bx = xy[((i + 1) % n) * 2], by = xy[((i + 1) % n) * 2 + 1];
            // One end of the edge is included and the other is not, so a vertex lying exactly on
            // the row is not counted twice where the outline passes through it. Horizontal edges
            // never match, which keeps by - ay from being zero.
            if ((ay <= y && by > y) || (by <= y && ay > y))
                cross.push_back(ax + (y - ay) / (by - ay) * (bx - ax));
        }
        std::sort(cross.begin(), cross.end());
        // Sorted crossings pair up: the inside runs from the first to the second, from the third
        // to the fourth, and so on.
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            // Picks the first sample whose centre is not left of the crossing: 4.2 at scale 3 is
            // 12.6, so sample 12 (centre 12.5) is out and 13 is in. Both ends round alike, so
            // shapes sharing an edge neither overlap nor leave a gap.
            int sxa = (int)std::ceil(cross[k] * s - 0.5f);
            int sxb = (int)std::ceil(cross[k + 1] * s - 0.5f);
            for (int sx = sxa; sx < sxb; sx++)
                kgBlendSample(c, sx, sy, col, alpha);
        }
    }
}

void kgFillCircle(KgCanvas &c, float cx, float cy, float r, KgColor col, float alpha)
{
    int s = c.scale;
    int sx0 = (int)std::floor((cx - r) * s), sx1 = (int)std::ceil((cx + r) * s);
    int sy0 = (int)std::floor((cy - r) * s), sy1 = (int)std::ceil((cy + r) * s);
    for (int sy = sy0; sy <= sy1; sy++) {
        for (int sx = sx0; sx <= sx1; sx++) {
            float dx = (sx + 0.5f) / s - cx, dy = (sy + 0.5f) / s - cy;
            // The box is only a rough bound; the distance of the sample's centre decides, compared
            // squared to avoid a root.
            if (dx * dx + dy * dy <= r * r)
                kgBlendSample(c, sx, sy, col, alpha);
        }
    }
}

void kgFillRoundRect(KgCanvas &c, float x0, float y0, float x1, float y1, float radius,
                     KgColor col, float alpha)
{
    std::vector<float> xy;
    // Corner centres run upper right, upper left, lower left, lower right, matching angles that
    // start at 0, 90, 180 and 270. The radius should not exceed half the shorter side, or the
    // centres cross over.
    const float cx[4] = { x1 - radius, x0 + radius, x0 + radius, x1 - radius };
    const float cy[4] = { y0 + radius, y0 + radius, y1 - radius, y1 - radius };
    for (int corner = 0; corner < 4; corner++) {
        // Eight steps of 11.25 degrees make the quarter turn. The straight sides appear by joining
        // the last point of one corner to the first of the next.
        for (int k = 0; k <= 8; k++) {
            float a = (corner * 90.0f + k * 11.25f) * kgPi / 180.0f;
            xy.push_back(cx[corner] + radius * std::cos(a));
            xy.push_back(cy[corner] - radius * std::sin(a));
        }
    }
    kgFillPolygon(c, xy, col, alpha);
}

void kgStrokeLine(KgCanvas &c, float x0, float y0, float x1, float y1, float width,
                  KgColor col, float alpha)
{
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    float h = width * 0.5f;
    // A line without length has no direction to take a normal from, so only the round ends are
    // drawn and it becomes a dot.
    if (len > 0.0f) {
        float nx = -dy / len * h, ny = dx / len * h;
        std::vector<float> xy = { x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny };
        kgFillPolygon(c, xy, col, alpha);
    }
    // The round ends also close the wedges between neighbouring segments of kgStrokeArc.
    kgFillCircle(c, x0, y0, h, col, alpha);
    kgFillCircle(c, x1, y1, h, col, alpha);
}

void kgStrokeArc(KgCanvas &c, float cx, float cy, float r, float a0, float a1, float width,
                 KgColor col)
{
    // About one segment per 6 degrees, at least two: an arc from 200 to 340 takes 23.
    int steps = std::max(2, (int)(std::fabs(a1 - a0) / 6.0f));
    float px = cx + r * std::cos(a0 * kgPi / 180.0f), py = cy - r * std::sin(a0 * kgPi / 180.0f);
    for (int i = 1; i <= steps; i++) {
        // Each angle comes from the step number, so rounding does not build up and the last point
        // lands on a1. An a1 below a0 runs clockwise.
        float a = (a0 + (a1 - a0) * i / steps) * kgPi / 180.0f;
        float x = cx + r * std::cos(a), y = cy - r * std::sin(a);
        kgStrokeLine(c, px, py, x, y, width, col, 1.0f);
        px = x;
        py = y;
    }
}

void kgArrowHead(KgCanvas &c, float tx, float ty, float angle, float length, float width,
                 KgColor col)
{
    float a = angle * kgPi / 180.0f;
    float dx = std::cos(a), dy = -std::sin(a);
    // The base lies length behind the tip: tip (104, 18), angle 90, length 14 and width 16 put its
    // corners at (96, 32) and (112, 32).
    float bx = tx - dx * length, by = ty - dy * length;
    float nx = -dy * width * 0.5f, ny = dx * width * 0.5f;
    std::vector<float> xy = { tx, ty, bx + nx, by + ny, bx - nx, by - ny };
    kgFillPolygon(c, xy, col, 1.0f);
}

// Black regions enclosed by the glyph and smaller than maxSize pixels (the specks
// between a letter and its shadow, tiny counters) would be pinholes once keyed: they
// take the colour of the outline instead. Larger enclosed regions stay see-through.
static void kgFillPinholes(KgImage &image, int maxSize)
{
    int w = image.width, h = image.height;
    auto black = [&](int i) { return image.rgb[i * 3] == 0 && image.rgb[i * 3 + 1] == 0 && image.rgb[i * 3 + 2] == 0; };
    std::vector<char> seen((size_t)w * h, 0);
    std::vector<int> region, stack;
    for (int start = 0; start < w * h; start++) {
        if (seen[start] || !black(start))
            continue;
        region.clear();
        stack.assign(1, start);
        // Pixels are marked when pushed, not when popped, so none enters the stack twice.
        seen[start] = 1;
        bool border = false;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            region.push_back(i);
            int x = i % w, y = i / w;
            // A region touching the image edge is open background rather than enclosed. The fill
            // still runs to its end so that the whole region is marked as seen.
            border = border || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // -1 stands for a neighbour outside the image. Diagonals are not followed, so regions
            // meeting only at a corner stay separate.
            const int next[4] = { x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1, y + 1 < h ? i + w : -1 };
            for (int j : next) {
                if (j >= 0 && !seen[j] && black(j)) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
        }
        // The limit itself is excluded: with 32, a region of 31 pixels is filled and one of 32
        // stays.
        if (border || (int)region.size() >= maxSize)
            continue;
        for (int i : region) {
            image.rgb[i * 3] = 31;
            image.rgb[i * 3 + 1] = 31;
            image.rgb[i * 3 + 2] = 36;
        }
    }
}

KgImage kgCanvasResolve(const KgCanvas &c, int keyBlack)
{
    KgImage image = kgImageMake(c.width, c.height, KgColor{ 0, 0, 0 });
    int s = c.scale, sw = c.width * s;
    float inv = 1.0f / (s * s);
    for (int y = 0; y < c.height; y++) {
        for (int x = 0; x < c.width; x++) {
            float r = 0, g = 0, b = 0, cover = 0;
            for (int j = 0; j < s; j++) {
                for (int i = 0; i < s; i++) {
                    size_t k = (size_t)(y * s + j) * sw + (x * s + i);
                    r += c.rgb[k * 3];
                    g += c.rgb[k * 3 + 1];
                    b += c.rgb[k * 3 + 2];
                    // Summed only to test for zero, so a single partly covered sample is enough to
                    // make the pixel count as drawn.
                    cover += c.cover[k];
                }
            }
            unsigned char *p = &image.rgb[((size_t)y * c.width + x) * 3];
            p[0] = kgToByte(r * inv);
            p[1] = kgToByte(g * inv);
            p[2] = kgToByte(b * inv);
            if (!keyBlack)
                continue;
            if (cover <= 0.0f) {
                // Untouched pixels turn black whatever the canvas was filled with.
                p[0] = p[1] = p[2] = 0;
            } else if (p[0] == 0 && p[1] == 0 && p[2] == 0) {
                // One step above black is the smallest change that escapes the key.
                p[0] = p[1] = p[2] = 1;
            }
        }
    }
    // Runs after the loop because it needs every pixel settled: by then exact black means
    // background only.
    if (keyBlack)
        kgFillPinholes(image, 32);
    return image;
}

std::vector<unsigned char> kgTgaBytes(const KgImage &image)
{
    // Header bytes left at 0 mean no image ID, no colour map and a bottom-left origin.
    std::vector<unsigned char> out(18, 0);
    out[2] = 2;
    // Sizes are stored low byte first, 256 as 0 then 1, and must fit in 16 bits.
    out[12] = (unsigned char)(image.width & 0xFF);
    out[13] = (unsigned char)(image.width >> 8);
    out[14] = (unsigned char)(image.height & 0xFF);
    out[15] = (unsigned char)(image.height >> 8);
    out[16] = 24;
    // Bottom-left origin: the last picture row is stored first, so the reader's
    // reversal brings the top row back to the front.
    for (int y = image.height - 1; y >= 0; y--) {
        for (int x = 0; x < image.width; x++) {
            const unsigned char *p = &image.rgb[((size_t)y * image.width + x) * 3];
            // TGA stores true colour as blue, green, red.
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
    }
    return out;
}
