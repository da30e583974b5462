// parts_axis.cpp -- the axis model shown beside a part being placed
#include "tools/kitgen/parts.h"

// Arrows along x (red), y (green) and z (blue) from -100 to 100, heads at the
// positive ends, each with its letter drawn in lines near the tip.
KgModel kgMakeAxis()
{
    KgModel m;
    m.name = "axis";
    m.title = "axis arrows shown beside the part being placed";
    const char *names[3] = { "axis_x", "axis_y", "axis_z" };
    const double colours[3][3] = { { 1.0, 0.15, 0.15 }, { 0.15, 0.9, 0.15 }, { 0.2, 0.4, 1.0 } };
    const KgVec dirs[3] = { kgV(1, 0, 0), kgV(0, 1, 0), kgV(0, 0, 1) };
    for (int i = 0; i < 3; i++) {
        int layer = kgAddLayer(m, names[i], colours[i][0], colours[i][1], colours[i][2], 1);
        KgFrame f;
        f.z = dirs[i];
        f.x = dirs[(i + 1) % 3];
        f.y = dirs[(i + 2) % 3];
        f.o = kgV(0, 0, 0);
        KgFrame shaft = { f.o, f.z, f.x, f.y };
        kgAddBox(m, layer, shaft, -100, 82, -2.5, 2.5, -2.5, 2.5, 50);
        kgAddLathe(m, layer, f, { { 0, 82, 0 }, { 9, 82, 1 }, { 0, 100, 0 } }, 12, 0, 360, 0, 1, 20);
        kgAddLine(m, layer, { kgInFrame(f, 0, 0, -100), kgInFrame(f, 0, 0, 100) });
        // Letter beside the head, upright (z up) and facing -y, where the viewer
        // first looks from: z's letter stands beside its head along x.
        const KgVec right = i == 1 ? dirs[1] : dirs[0];
        const KgVec up = dirs[2];
        KgVec at = kgAdd(kgMul(f.z, 88), kgMul(i == 2 ? dirs[0] : dirs[2], 18));
        auto p = [&](double a, double b) { return kgAdd(at, kgAdd(kgMul(right, a), kgMul(up, b))); };
        if (i == 0) {
            kgAddLine(m, layer, { p(-5, -6), p(5, 6) });
            kgAddLine(m, layer, { p(-5, 6), p(5, -6) });
        } else if (i == 1) {
            kgAddLine(m, layer, { p(-5, 6), p(0, 0), p(5, 6) });
            kgAddLine(m, layer, { p(0, 0), p(0, -6) });
        } else {
            kgAddLine(m, layer, { p(-5, 6), p(5, 6), p(-5, -6), p(5, -6) });
        }
    }
    return m;
}
