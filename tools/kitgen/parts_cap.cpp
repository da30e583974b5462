// parts_cap.cpp -- the turning cap: hood, windshaft with its hub, the four sails
#include "tools/kitgen/parts.h"

#include <cmath>
#include <string>

// Makes the parts above the tower, placed from the shared heights in parts.h so that they fit
// without consulting one another. Turned shapes are profiles of radius and distance along a
// frame's z axis, so the frame decides where they point: up for the hood, forwards for the shaft.
// The hub ends at z = 400, just where the backs of the sail stocks begin (407 - 7), so a change to
// kgSailZ needs a matching change to the hub.
static const double kgDeg = 3.14159265358979323846 / 180.0;

KgModel kgMakeHood()
{
    KgModel m;
    m.name = "hood";
    m.title = "shingled hood of the cap";
    int roof = kgAddLayer(m, "hood", 1.0, 1.0, 1.0, 1);
    m.layers[roof].texture = "shingles.tga";
    m.layers[roof].reflect = "sky_env.tga";
    m.layers[roof].reflectStrength = 0.35;
    KgFrame f = { kgV(0, kgTowerTop, 0), kgV(0, 0, 1), kgV(1, 0, 0), kgV(0, 1, 0) };
    std::vector<KgProfile> shell = { { 0, 0, 0 }, { 205, 0, 1 }, { 205, 18, 1 }, { 200, 20, 1 } };
    for (int i = 1; i <= 8; i++) {
        // Eight steps of 11.25 degrees trace a quarter ellipse: at i = 4 the radius is 141 and the
        // height 126.
        double phi = i * 11.25 * kgDeg;
        shell.push_back({ 200 * std::cos(phi), 20 + 150 * std::sin(phi), 0 });
    }
    // cos of 90 degrees comes out tiny but not zero in floating point; an exact 0 closes the dome
    // in a point.
    shell.back().r = 0;
    kgAddLathe(m, roof, f, shell, 16, 0, 360, 0, 6, 60);

    int knob = kgAddLayer(m, "finial", 0.85, 0.65, 0.25, 1);
    // Starts at 168, two below the dome's tip at 170, so the foot is sunk in the roof.
    std::vector<KgProfile> finial = { { 0, 168, 0 }, { 14, 172, 0 }, { 18, 188, 0 }, { 8, 200, 0 },
                                      { 12, 212, 0 }, { 0, 226, 0 } };
    kgAddLathe(m, knob, f, finial, 10, 0, 360, 0, 1, 60);
    return m;
}

KgModel kgMakeWindshaft()
{
    KgModel m;
    m.name = "windshaft";
    m.title = "windshaft and hub that carry the sails";
    int iron = kgAddLayer(m, "shaft", 0.90, 0.75, 0.45, 1);
    m.layers[iron].cubeMap = "brass";
    KgFrame f = { kgV(0, kgHubY, 0), kgV(1, 0, 0), kgV(0, 1, 0), kgV(0, 0, 1) };
    // The rear end at z = 120 is hidden inside the hood; the jump from 26 to 64 is the front disc
    // that carries the stocks.
    std::vector<KgProfile> shaft = { { 0, 120, 0 },  { 26, 120, 1 }, { 26, 356, 1 },
                                     { 64, 356, 1 }, { 64, 400, 1 }, { 0, 400, 0 } };
    kgAddLathe(m, iron, f, shaft, 16, 0, 360, 0, 1, 100);
    return m;
}

KgModel kgMakeSail(int which)
{
    // which indexes these tables unchecked, so it must be 0 to 3.
    static const char *names[4] = { "sail_ne", "sail_nw", "sail_sw", "sail_se" };
    static const char *titles[4] = { "upper right", "upper left", "lower left", "lower right" };
    KgModel m;
    m.name = names[which];
    m.title = std::string(titles[which]) + " sail: stock, lattice and cloth";
    double a = (45.0 + 90.0 * which) * kgDeg;
    // x runs out along the stock, y across the sail, z towards the front.
    KgFrame f = { kgV(0, kgHubY, kgSailZ), kgV(std::cos(a), std::sin(a), 0), kgV(-std::sin(a), std::cos(a), 0),
                  kgV(0, 0, 1) };
    int stock = kgAddLayer(m, "stock", 0.50, 0.36, 0.22, 1);
    kgAddBox(m, stock, f, 40, 560, -7, 7, -7, 7, 60);
    kgAddBox(m, stock, f, 130, 545, -156, -150, -4, 4, 60);   // the hemlath along the outer edge
    // The sails turn anticlockwise seen from the front, so the cloth trails the stock.
    int cloth = kgAddLayer(m, "cloth", 1.0, 1.0, 1.0, 0);
    m.layers[cloth].texture = "sailcloth.tga";
    m.layers[cloth].keyBlack = 1;
    KgVec sheet[4] = { kgInFrame(f, 540, -9, 0), kgInFrame(f, 540, -150, 0), kgInFrame(f, 130, -150, 0),
                       kgInFrame(f, 130, -9, 0) };
    // u runs from the stock to the outer edge and v from the tip inwards, which puts the closed
    // left columns of sailcloth.tga beside the stock.
    const double uv[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
    kgAddQuad(m, cloth, sheet, f.z, uv);
    int bars = kgAddLayer(m, "lattice", 0.30, 0.20, 0.12, 1);
    kgAddLine(m, bars, { kgInFrame(f, 130, -80, 1.5), kgInFrame(f, 540, -80, 1.5) });
    // 51.25 is an eighth of the cloth's length of 410, giving eight bars from 150 to 508.75.
    for (double x = 150; x < 540; x += 51.25)
        kgAddLine(m, bars, { kgInFrame(f, x, -9, 1.5), kgInFrame(f, x, -150, 1.5) });
    return m;
}
