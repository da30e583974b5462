// parts_base.cpp -- the base of the mill: stone plinth, front steps, fence
#include "tools/kitgen/parts.h"

#include <cmath>

// Builds the ground-level parts of the mill and holds the octagon geometry that the tower parts
// are placed by. kgTowerRadius turns a height into a corner radius and kgRound turns an angle and
// radius into a point, so face frames, rings and fence posts agree on where the front and the
// corners lie. Each maker fills a fresh KgModel and adds a layer before its shapes, because the
// mesh calls need the layer's index.
static const double kgDeg = 3.14159265358979323846 / 180.0;

// A straight taper without clamping: 250 at y = 100, 210 at y = 500, 170 at y = 900. Heights
// outside that span extrapolate.
double kgTowerRadius(double y)
{
    return 250.0 + (170.0 - 250.0) * (y - kgPlinthTop) / (kgTowerTop - kgPlinthTop);
}

KgVec kgRound(double angle, double radius, double y)
{
    return kgV(radius * std::sin(angle * kgDeg), y, radius * std::cos(angle * kgDeg));
}

KgFrame kgTowerFace(int face, double y)
{
    double a = face * 45.0;
    // The middle of a face is nearer the axis than its corners, by cos 22.5 degrees (about 0.924):
    // 231 instead of 250 at y = 100.
    double apothem = std::cos(22.5 * kgDeg);
    KgVec dir = kgV(std::sin(a * kgDeg), 0, std::cos(a * kgDeg));
    KgFrame f;
    f.o = kgMul(dir, kgTowerRadius(y) * apothem);
    f.o.y = y;
    f.x = kgV(std::cos(a * kgDeg), 0, -std::sin(a * kgDeg));
    // The radius loses 80 over 800 of height, so a face leans in by about 0.092 per unit. f.y
    // follows the lean, and the normal f.z therefore tips slightly upwards.
    double lean = (170.0 - 250.0) / (kgTowerTop - kgPlinthTop) * apothem;
    f.y = kgNormal(kgAdd(kgV(0, 1, 0), kgMul(dir, lean)));
    f.z = kgNormal(kgCross(f.x, f.y));
    return f;
}

static const KgFrame kgWorld = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };

// Octagon corners at 22.5 + 45 k degrees: a flat face looks to the front.
static std::vector<KgVec> kgOctagon(double radius, double y, int closed)
{
    std::vector<KgVec> ring;
    // closed is added to the count: 1 gives nine points for a band that has to meet itself, 0
    // gives eight for a polygon. k % 8 makes the ninth exactly equal to the first.
    for (int k = 0; k < 8 + closed; k++)
        ring.push_back(kgRound(22.5 + 45.0 * (k % 8), radius, y));
    return ring;
}

KgModel kgMakePlinth()
{
    KgModel m;
    m.name = "plinth";
    m.title = "stone plinth the tower stands on";
    int stone = kgAddLayer(m, "stone", 1.0, 1.0, 1.0, 1);
    m.layers[stone].texture = "stone.tga";
    m.layers[stone].normalMap = "stone_height.tga";
    m.layers[stone].normalStrength = 0.2;
    kgAddBand(m, stone, kgOctagon(340, 0, 1), kgOctagon(340, kgPlinthTop, 1), kgV(0, 0, 0), kgV(0, 1, 0),
              160, 80);
    KgFrame top = kgWorld;
    top.o = kgV(0, kgPlinthTop, 0);
    top.y = kgV(0, 0, 1);
    kgAddPolygon(m, stone, kgOctagon(340, kgPlinthTop, 0), kgV(0, 1, 0), top, 160);
    return m;
}

KgModel kgMakeSteps()
{
    KgModel m;
    m.name = "steps";
    m.title = "stone steps up to the door";
    int stone = kgAddLayer(m, "steps", 0.72, 0.70, 0.66, 1);
    // Each step its own block, so every tread gets its own shade of stone.
    static const int shades[3][3] = { { 176, 170, 160 }, { 196, 188, 174 }, { 214, 206, 192 } };
    for (int i = 0; i < 3; i++) {
        size_t first = m.points.size();
        double top = kgPlinthTop * (i + 1) / 3.0;
        // The blocks nest: tops at 33, 67 and 100, fronts at z = 460, 410 and 360. Their backs at
        // z = 300 reach inside the plinth, whose front face is at about 314.
        kgAddBox(m, stone, kgWorld, -120, 120, 0, top, 300, 460 - 50.0 * i, 100);
        for (size_t p = first; p < m.points.size(); p++) {
            // Treads lighter than risers: the stone is worn where it is walked on.
            double lift = m.points[p].normal.y > 0.5 ? 1.0 : 0.86;
            kgSetColor(m, (int)p + 1, (int)(shades[i][0] * lift), (int)(shades[i][1] * lift),
                       (int)(shades[i][2] * lift));
        }
    }
    return m;
}

KgModel kgMakeFence()
{
    KgModel m;
    m.name = "fence";
    m.title = "wooden fence round the plinth, open at the front";
    int wood = kgAddLayer(m, "posts", 0.45, 0.30, 0.18, 1);
    int rails = kgAddLayer(m, "rails", 0.30, 0.20, 0.12, 1);
    std::vector<KgVec> posts;
    // k = 0 would be the middle of the front face; leaving it out makes the opening between 337.5
    // and 22.5 degrees.
    for (int k = 1; k < 16; k++) {
        double angle = 22.5 * k;
        double r = (k % 2) ? 322.0 : 322.0 * std::cos(22.5 * kgDeg);   // corners, then mid-faces
        posts.push_back(kgRound(angle, r, kgPlinthTop));
    }
    for (size_t i = 0; i < posts.size(); i++) {
        KgFrame f;
        f.o = posts[i];
        f.y = kgV(0, 1, 0);
        f.z = kgNormal(kgV(posts[i].x, 0, posts[i].z));
        f.x = kgCross(f.y, f.z);
        kgAddBox(m, wood, f, -5, 5, 0, 64, -5, 5, 40);
        // The last post gets no rail, since joining it to the first would close the front.
        if (i + 1 == posts.size())
            continue;
        KgFrame r;
        r.o = kgAdd(posts[i], kgV(0, 58, 0));
        r.x = kgNormal(kgSub(posts[i + 1], posts[i]));
        r.y = kgV(0, 1, 0);
        r.z = kgCross(r.x, r.y);
        kgAddBox(m, wood, r, 0, kgLength(kgSub(posts[i + 1], posts[i])), -3, 3, -3, 3, 40);
    }
    for (double h : { 18.0, 38.0 }) {
        std::vector<KgVec> rail;
        for (const KgVec &p : posts)
            rail.push_back(kgAdd(p, kgV(0, h, 0)));
        kgAddLine(m, rails, rail);
    }
    return m;
}
