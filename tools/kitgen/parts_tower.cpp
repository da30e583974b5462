// parts_tower.cpp -- the tower: brick body, door, windows, gallery with its hoist, sack
#include "tools/kitgen/parts.h"

#include <cmath>

// Builds the tower and what is fixed to it or hangs from it. Door, door frame and windows are laid
// out in the leaning frame that kgTowerFace gives, so their numbers are distances across, up and
// out of the wall; gallery, hoist and sack use the drawing frame directly. Thin details are
// stacked by small steps outwards, which keeps surfaces from sharing a plane. The parts depend on
// one another through plain numbers, such as the rope's end at 222 and the sack's height.
static const double kgDeg = 3.14159265358979323846 / 180.0;

KgModel kgMakeBody()
{
    KgModel m;
    m.name = "body";
    m.title = "brick body of the tower";
    // One half is modelled; the mirrored layer draws the other across x = 0.
    int brick = kgAddLayer(m, "brick", 1.0, 1.0, 1.0, 1);
    m.layers[brick].mirrorX = 1;
    m.layers[brick].texture = "brick.tga";
    // Runs from the middle of the front face round the +x side to the middle of the back face.
    // Both ends lie on x = 0, where the half meets its mirror image.
    const double angles[6] = { 0, 22.5, 67.5, 112.5, 157.5, 180 };
    std::vector<KgVec> bottom, top;
    for (double a : angles) {
        // The two end points are on flat faces, not at corners, so they use the shorter mid-face
        // distance: 231 at the bottom where the corners have 250. With the full radius the front
        // would bulge to a ridge.
        double f = (a == 0 || a == 180) ? std::cos(22.5 * kgDeg) : 1.0;   // mid-face points
        bottom.push_back(kgRound(a, kgTowerRadius(kgPlinthTop) * f, kgPlinthTop));
        top.push_back(kgRound(a, kgTowerRadius(kgTowerTop) * f, kgTowerTop));
    }
    kgAddBand(m, brick, bottom, top, kgV(0, 0, 0), kgV(0, 1, 0), 100, 100);
    KgFrame lid = { kgV(0, kgTowerTop, 0), kgV(1, 0, 0), kgV(0, 0, 1), kgV(0, 1, 0) };
    // The half outline is closed by its own straight edge along x = 0, so the mirrored lid joins
    // it there.
    kgAddPolygon(m, brick, top, kgV(0, 1, 0), lid, 100);

    int trim = kgAddLayer(m, "doorframe", 0.42, 0.40, 0.38, 1);
    m.layers[trim].mirrorX = 1;
    KgFrame front = kgTowerFace(0, kgPlinthTop);
    // Starts at 65, one unit clear of the door's edge at 64.
    kgAddBox(m, trim, front, 65, 77, 0, 234, 0, 8, 60);
    // The lintel begins at x = 0 and the mirror completes it to -77..77. That works because the
    // front face's frame has its origin on x = 0.
    kgAddBox(m, trim, front, 0, 77, 222, 236, 0, 8, 60);
    return m;
}

KgModel kgMakeDoor()
{
    KgModel m;
    m.name = "door";
    m.title = "front door, hinged on its left";
    int wood = kgAddLayer(m, "door", 1.0, 1.0, 1.0, 1);
    m.layers[wood].texture = "door.tga";
    KgFrame f = kgTowerFace(0, kgPlinthTop);
    kgAddBox(m, wood, f, -64, 64, 0, 222, 1, 9, 222);
    // The picture is a separate quad half a unit in front of the box's face at 9, so it wins the
    // depth test. Corners go round from the top left to match uv, whose v grows downwards.
    KgVec face[4] = { kgInFrame(f, -64, 222, 9.5), kgInFrame(f, 64, 222, 9.5), kgInFrame(f, 64, 0, 9.5),
                      kgInFrame(f, -64, 0, 9.5) };
    const double uv[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
    kgAddQuad(m, wood, face, f.z, uv);
    // The hinge line: the door turns about the axis through these two points.
    kgAddMarker(m, "lower hinge", kgInFrame(f, -64, 0, 9));
    // Both hinge points are on the box's front left edge, 222 apart along f.y, so the axis leans
    // with the wall.
    kgAddMarker(m, "upper hinge", kgInFrame(f, -64, 222, 9));
    return m;
}

KgModel kgMakeWindows()
{
    KgModel m;
    m.name = "windows";
    m.title = "glazed windows of the tower";
    int sash = kgAddLayer(m, "sash", 0.88, 0.88, 0.84, 1);
    int room = kgAddLayer(m, "interior", 0.10, 0.12, 0.16, 1);   // the dark room behind the glass
    int glass = kgAddLayer(m, "glass", 0.45, 0.62, 0.80, 1);
    m.layers[glass].transparency = 0.45;
    m.layers[glass].reflect = "sky_env.tga";
    m.layers[glass].reflectStrength = 0.6;
    // faces and heights are read in pairs. The last window, on the diagonal face 1, has its centre
    // at 790, which puts it above the gallery railing that ends at 723.
    const int faces[5] = { 0, 2, 4, 6, 1 };
    const double heights[5] = { 470, 540, 470, 400, 790 };
    for (int i = 0; i < 5; i++) {
        // A frame is needed per window because the wall moves inwards as it rises.
        KgFrame f = kgTowerFace(faces[i], heights[i]);
        kgAddBox(m, sash, f, -38, 38, -48, 48, 0, 5, 40);
        // Layers from the wall outwards: sash front at 5, dark room at 5.2, glass at 5.5, glazing
        // bars at 6. The room is one unit larger than the pane on each side, so no sash shows
        // through the glass at its rim.
        KgVec back[4] = { kgInFrame(f, -31, 41, 5.2), kgInFrame(f, 31, 41, 5.2), kgInFrame(f, 31, -41, 5.2),
                          kgInFrame(f, -31, -41, 5.2) };
        const double none[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };
        kgAddQuad(m, room, back, f.z, none);
        KgVec pane[4] = { kgInFrame(f, -30, 40, 5.5), kgInFrame(f, 30, 40, 5.5), kgInFrame(f, 30, -40, 5.5),
                          kgInFrame(f, -30, -40, 5.5) };
        const double uv[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
        kgAddQuad(m, glass, pane, f.z, uv);
        kgAddLine(m, sash, { kgInFrame(f, 0, -40, 6), kgInFrame(f, 0, 40, 6) });
        kgAddLine(m, sash, { kgInFrame(f, -30, 0, 6), kgInFrame(f, 30, 0, 6) });
    }
    return m;
}

// Ring of octagon corners at a radius and height, closed (the first corner again).
static std::vector<KgVec> kgRing(double radius, double y)
{
    std::vector<KgVec> ring;
    // Nine points, so callers may use ring[k + 1] up to k = 7 without wrapping.
    for (int k = 0; k <= 8; k++)
        ring.push_back(kgRound(22.5 + 45.0 * (k % 8), radius, y));
    return ring;
}

// Flat octagonal annulus between two radii; normal up or down.
static void kgAnnulus(KgModel &m, int layer, double inner, double outer, double y, double up)
{
    std::vector<KgVec> in = kgRing(inner, y), out = kgRing(outer, y);
    std::vector<int> ids;
    for (size_t k = 0; k < in.size(); k++) {
        // Outer and inner points alternate to form one strip, 18 ids for 16 triangles. Texture
        // coordinates come from x and z, so the boards run straight across the deck instead of
        // bending round the tower, repeating every 150 units.
        ids.push_back(kgAddPoint(m, layer, out[k], kgV(0, up, 0), out[k].x / 150, out[k].z / 150));
        ids.push_back(kgAddPoint(m, layer, in[k], kgV(0, up, 0), in[k].x / 150, in[k].z / 150));
    }
    kgAddStrip(m, layer, ids);
}

// Beam of square section from a to b.
static void kgBeam(KgModel &m, int layer, KgVec a, KgVec b, double half, KgVec side)
{
    KgFrame f;
    f.o = a;
    f.x = kgNormal(kgSub(b, a));
    // side must not be parallel to the beam, or the cross product is zero and has no direction.
    // Upright posts therefore pass z, and level rails pass y.
    f.y = kgNormal(kgCross(side, f.x));
    f.z = kgCross(f.x, f.y);
    kgAddBox(m, layer, f, 0, kgLength(kgSub(b, a)), -half, half, -half, half, 40);
}

KgModel kgMakeGallery()
{
    KgModel m;
    m.name = "gallery";
    m.title = "gallery round the tower, with the sack hoist";
    const double deck = 655, under = 640, rail = 68;
    int planks = kgAddLayer(m, "deck", 1.0, 1.0, 1.0, 1);
    m.layers[planks].texture = "planks.tga";
    // The inner radius of 190 is a little less than the tower's 194.5 at this height, so the
    // deck's edge is buried in the wall and leaves no gap.
    kgAnnulus(m, planks, 190, 330, deck, 1);
    kgAnnulus(m, planks, 190, 330, under, -1);
    kgAddBand(m, planks, kgRing(330, under), kgRing(330, deck), kgV(0, 0, 0), kgV(0, 1, 0), 150, 150);

    int wood = kgAddLayer(m, "railing", 0.36, 0.25, 0.15, 1);
    std::vector<KgVec> corners = kgRing(322, deck);
    for (int k = 0; k < 8; k++) {
        KgVec up = kgAdd(corners[k], kgV(0, rail, 0));
        kgBeam(m, wood, corners[k], up, 4, kgV(0, 0, 1));
        KgVec next = kgAdd(corners[k + 1], kgV(0, rail, 0));
        // Lowered by its own half thickness, so the rail's top is flush with the post tops.
        kgBeam(m, wood, kgAdd(up, kgV(0, -3, 0)), kgAdd(next, kgV(0, -3, 0)), 3, kgV(0, 1, 0));
    }
    // The hoist: a jib out over the +x side, a strut under it, the rope down to the sack.
    kgBeam(m, wood, kgV(300, 720, 0), kgV(kgSackX + 12, 720, 0), 8, kgV(0, 1, 0));
    // Ends at y = 712, the underside of the jib (720 - 8), which is also where the rope starts.
    kgBeam(m, wood, kgV(306, 662, 0), kgV(400, 712, 0), 4, kgV(0, 0, 1));

    int ropes = kgAddLayer(m, "ropes", 0.25, 0.20, 0.14, 1);
    std::vector<KgVec> middle;
    for (const KgVec &c : corners)
        middle.push_back(kgAdd(c, kgV(0, 34, 0)));
    kgAddLine(m, ropes, middle);
    // 222 is the top of the sack's profile; change one and the other has to follow.
    kgAddLine(m, ropes, { kgV(kgSackX, 712, 0), kgV(kgSackX, 222, 0) });
    return m;
}

KgModel kgMakeSack()
{
    KgModel m;
    m.name = "sack";
    m.title = "sack of flour on the hoist rope";
    int cloth = kgAddLayer(m, "sack", 1.0, 1.0, 1.0, 1);
    m.layers[cloth].texture = "sack.tga";
    // Stands on the ground at y = 0, directly below the rope, with the frame's z pointing up so
    // the profile's second number is a height.
    KgFrame f = { kgV(kgSackX, 0, 0), kgV(1, 0, 0), kgV(0, 0, -1), kgV(0, 1, 0) };
    std::vector<KgProfile> profile = { { 0, 0, 0 },    { 40, 1, 0 },   { 56, 12, 0 },  { 62, 60, 0 },
                                       { 60, 120, 0 }, { 50, 160, 0 }, { 28, 186, 0 }, { 14, 196, 1 },
                                       { 20, 204, 0 }, { 22, 212, 0 }, { 12, 220, 0 }, { 0, 222, 0 } };
    kgAddLathe(m, cloth, f, profile, 14, 0, 360, 0, 2, 111);
    return m;
}
