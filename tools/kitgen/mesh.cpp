// mesh.cpp -- points, strips with their winding checked, boxes, polygons and lathes
#include "tools/kitgen/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Builds model geometry as points, strips and polylines inside a KgModel. The shape builders
// compute positions, normals and uvs, append them through kgAddPoint and hand the resulting ids to
// kgAddStrip, where winding and length are checked. Ids count from 1, so a lookup is points[id -
// 1], and because points are only appended, earlier ids stay valid. The builders drop the result
// of kgAddStrip; a refusal shows in the counter behind kgRefusedStrips, which runs on across
// models. The last two functions only measure a finished model.
static const double kgPi = 3.14159265358979323846;
static int kgRefused = 0;   // strips kgAddStrip would not take

int kgRefusedStrips() { return kgRefused; }

KgVec kgV(double x, double y, double z) { return KgVec{ x, y, z }; }
KgVec kgAdd(KgVec a, KgVec b) { return KgVec{ a.x + b.x, a.y + b.y, a.z + b.z }; }
KgVec kgSub(KgVec a, KgVec b) { return KgVec{ a.x - b.x, a.y - b.y, a.z - b.z }; }
KgVec kgMul(KgVec a, double s) { return KgVec{ a.x * s, a.y * s, a.z * s }; }
double kgDot(KgVec a, KgVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double kgLength(KgVec a) { return std::sqrt(kgDot(a, a)); }

KgVec kgCross(KgVec a, KgVec b)
{
    return KgVec{ a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}

KgVec kgNormal(KgVec a)
{
    double l = kgLength(a);
    if (l <= 0.0)
        return KgVec{ 0, 0, 1 };
    return kgMul(a, 1.0 / l);
}

KgVec kgInFrame(const KgFrame &f, double a, double b, double c)
{
    return kgAdd(f.o, kgAdd(kgMul(f.x, a), kgAdd(kgMul(f.y, b), kgMul(f.z, c))));
}

// Everything beyond name, colour and sidedness starts switched off; callers set the other fields
// through the returned index, which counts from 0, unlike point ids.
int kgAddLayer(KgModel &m, const std::string &name, double r, double g, double b, int singleSided)
{
    KgLayer layer;
    layer.name = name;
    layer.red = r;
    layer.green = g;
    layer.blue = b;
    layer.singleSided = singleSided;
    layer.mirrorX = 0;
    layer.transparency = 0.0;
    layer.keyBlack = 0;
    layer.reflectStrength = 0.0;
    layer.normalStrength = 0.0;
    m.layers.push_back(layer);
    return (int)m.layers.size() - 1;
}

// Puts the point in the model's list and its id in the layer's, so that this layer writes its
// normal and uv. Corners that need different normals need separate points, even at one position.
int kgAddPoint(KgModel &m, int layer, KgVec pos, KgVec normal, double u, double v)
{
    KgPoint p;
    p.pos = pos;
    p.normal = kgNormal(normal);
    p.u = u;
    p.v = v;
    p.hasNormal = 1;
    p.hasUv = 1;
    p.hasColor = 0;
    p.red = p.green = p.blue = 0;
    m.points.push_back(p);
    int id = (int)m.points.size();
    m.layers[layer].points.push_back(id);
    return id;
}

int kgAddMarker(KgModel &m, const std::string &name, KgVec pos)
{
    // The flags stay zero and no layer lists the id: a marker has a position but no normal, uv or
    // colour to write.
    KgPoint p = {};
    p.pos = pos;
    m.points.push_back(p);
    int id = (int)m.points.size();
    m.markers.push_back(KgMarker{ name, id });
    return id;
}

int kgMarker(const KgModel &m, const std::string &name)
{
    for (const KgMarker &k : m.markers) {
        if (k.name == name)
            return k.id;
    }
    return 0;
}

void kgSetColor(KgModel &m, int id, int r, int g, int b)
{
    KgPoint &p = m.points[id - 1];
    p.hasColor = 1;
    p.red = r;
    p.green = g;
    p.blue = b;
}

// +1 when the strip's triangles face along their point normals, -1 when all face
// against them, 0 when they disagree.
static int kgStripFacing(const KgModel &m, const std::vector<int> &ids)
{
    int along = 0, against = 0;
    for (size_t i = 0; i + 2 < ids.size(); i++) {
        int a = ids[i], b = ids[i + 1], c = ids[i + 2];
        if (i % 2 == 1)
            std::swap(a, b);   // GL turns every second triangle of a strip
        const KgPoint &pa = m.points[a - 1], &pb = m.points[b - 1], &pc = m.points[c - 1];
        KgVec e1 = kgSub(pb.pos, pa.pos), e2 = kgSub(pc.pos, pa.pos);
        // With a = (0,0,0), b = (0,1,0) and c = (1,0,0) the points run clockwise seen from +z, and
        // e2 x e1 gives (0,0,1), towards that viewer.
        KgVec front = kgCross(e2, e1);   // clockwise is the front side
        // Joining triangles have no area and so no facing. The limit scales with the edge lengths
        // so that small but real triangles still count.
        if (kgLength(front) <= 1e-9 * (kgLength(e1) * kgLength(e2) + 1e-12))
            continue;
        KgVec n = kgAdd(pa.normal, kgAdd(pb.normal, pc.normal));
        double d = kgDot(front, n);
        if (d > 0)
            along++;
        else if (d < 0)
            against++;
    }
    // A strip with nothing but zero-area triangles ends here too and counts as facing along its
    // normals.
    if (against == 0)
        return 1;
    if (along == 0)
        return -1;
    return 0;
}

int kgAddStrip(KgModel &m, int layer, std::vector<int> ids)
{
    if (ids.size() < 3) {
        kgRefused++;
        return 0;
    }
    int facing = kgStripFacing(m, ids);
    if (facing < 0) {
        // Swapping pairs turns a b c d into b a d c, which reverses the winding but cuts each quad
        // along its other diagonal. An odd strip would have a point left over, so its first id is
        // doubled instead: a b c becomes a a b c, and the real triangle moves to an odd place,
        // where GL reverses it.
        if (ids.size() % 2 == 0) {
            for (size_t i = 0; i + 1 < ids.size(); i += 2)
                std::swap(ids[i], ids[i + 1]);
        } else {
            ids.insert(ids.begin(), ids[0]);   // one degenerate triangle turns the parity
        }
        // Measured again, because the other diagonal can change the facing of quads that are not
        // flat.
        facing = kgStripFacing(m, ids);
    }
    // Length is tested after the turn, so an odd strip of 255 ids that needs the extra one is
    // refused.
    if (facing <= 0 || ids.size() > 255) {
        kgRefused++;
        std::printf("kitgen: strip of %zu points in layer %s of %s faces both ways or is too long\n", ids.size(),
                    m.layers[layer].name.c_str(), m.name.c_str());
        return 0;
    }
    m.layers[layer].strips.push_back(ids);
    return 1;
}

void kgAddLine(KgModel &m, int layer, const std::vector<KgVec> &pts)
{
    std::vector<int> ids;
    for (const KgVec &p : pts) {
        KgPoint k = {};
        k.pos = p;
        m.points.push_back(k);
        ids.push_back((int)m.points.size());
    }
    m.layers[layer].lines.push_back(ids);
}

void kgAddQuad(KgModel &m, int layer, const KgVec p[4], KgVec normal, const double uv[8])
{
    int id[4];
    for (int i = 0; i < 4; i++)
        id[i] = kgAddPoint(m, layer, p[i], normal, uv[i * 2], uv[i * 2 + 1]);
    // Corners given round the edge must zigzag in a strip: 0 1 3 2 makes triangles 0 1 3 and 1 3
    // 2, while 0 1 2 3 would overlap itself.
    kgAddStrip(m, layer, { id[0], id[1], id[3], id[2] });
}

void kgAddBox(KgModel &m, int layer, const KgFrame &f, double a0, double a1, double b0, double b1,
              double c0, double c1, double uvSize)
{
    // The four sides round the b axis as one strip, joined by zero-area triangles.
    const double ca[5] = { a0, a1, a1, a0, a0 };
    const double cc[5] = { c1, c1, c0, c0, c1 };
    const KgVec normals[4] = { f.z, f.x, kgMul(f.z, -1), kgMul(f.x, -1) };
    std::vector<int> wrap;
    // u runs on round the corners: sides 4 and 2 long with uvSize 2 put the edges at u = 0, 2, 3,
    // 5 and 6.
    double u = 0.0, vTop = 0.0, vBottom = (b1 - b0) / uvSize;
    for (int side = 0; side < 4; side++) {
        KgVec p0 = kgInFrame(f, ca[side], 0, cc[side]);
        KgVec p1 = kgInFrame(f, ca[side + 1], 0, cc[side + 1]);
        double u1 = u + kgLength(kgSub(p1, p0)) / uvSize;
        wrap.push_back(kgAddPoint(m, layer, kgInFrame(f, ca[side], b1, cc[side]), normals[side], u, vTop));
        wrap.push_back(kgAddPoint(m, layer, kgInFrame(f, ca[side], b0, cc[side]), normals[side], u, vBottom));
        wrap.push_back(kgAddPoint(m, layer, kgInFrame(f, ca[side + 1], b1, cc[side + 1]), normals[side], u1, vTop));
        wrap.push_back(kgAddPoint(m, layer, kgInFrame(f, ca[side + 1], b0, cc[side + 1]), normals[side], u1, vBottom));
        u = u1;
    }
    kgAddStrip(m, layer, wrap);
    for (int cap = 0; cap < 2; cap++) {
        double b = cap ? b1 : b0;
        KgVec p[4] = { kgInFrame(f, a0, b, c0), kgInFrame(f, a1, b, c0), kgInFrame(f, a1, b, c1),
                       kgInFrame(f, a0, b, c1) };
        double uv[8] = { 0, 0, (a1 - a0) / uvSize, 0, (a1 - a0) / uvSize, (c1 - c0) / uvSize, 0,
                         (c1 - c0) / uvSize };
        kgAddQuad(m, layer, p, cap ? f.y : kgMul(f.y, -1), uv);
    }
}

void kgAddPolygon(KgModel &m, int layer, const std::vector<KgVec> &ring, KgVec normal,
                  const KgFrame &uvFrame, double uvSize)
{
    int n = (int)ring.size();
    std::vector<int> order;
    int lo = 0, hi = n - 1;
    order.push_back(lo++);
    // Zigzags from both ends of the ring inwards: five points come out as 0 1 4 2 3, which covers
    // a convex outline without overlap.
    while (lo <= hi) {
        order.push_back(lo++);
        if (lo <= hi)
            order.push_back(hi--);
    }
    std::vector<int> ids;
    for (int i : order) {
        KgVec d = kgSub(ring[i], uvFrame.o);
        ids.push_back(kgAddPoint(m, layer, ring[i], normal, kgDot(d, uvFrame.x) / uvSize,
                                 kgDot(d, uvFrame.y) / uvSize));
    }
    kgAddStrip(m, layer, ids);
}

// Outward normal of profile segment k in (radial, axial) terms, for a polygon of
// faces spanning halfStep radians each side of their middle (0 for a smooth round).
static void kgSegmentNormal(const std::vector<KgProfile> &p, int k, double halfStep, double &nr,
                            double &nh)
{
    // The middle of a flat face lies nearer the axis than its edges, by the factor cos(halfStep),
    // so the radial change shrinks there. A segment from r 2, h 0 to r 1, h 1 with halfStep 0
    // gives the normal (0.707, 0.707). The result points outward only while the height rises along
    // the profile.
    double dr = (p[k + 1].r - p[k].r) * std::cos(halfStep);
    double dh = p[k + 1].h - p[k].h;
    double l = std::sqrt(dr * dr + dh * dh);
    nr = l > 0 ? dh / l : 1.0;
    nh = l > 0 ? -dr / l : 0.0;
}

// Normal at profile point k as seen from segment seg (k is seg or seg + 1).
static void kgProfileNormal(const std::vector<KgProfile> &p, int seg, int k, double halfStep,
                            double &nr, double &nh)
{
    kgSegmentNormal(p, seg, halfStep, nr, nh);
    // The neighbour is the segment on the other side of point k. At a crease or an end of the
    // profile the segment keeps its own normal; elsewhere the two are averaged, and since both
    // segments reach the same average, the shading runs through without an edge.
    int other = (k == seg) ? seg - 1 : seg + 1;
    if (p[k].crease || other < 0 || other + 1 >= (int)p.size())
        return;
    double or_, oh;
    kgSegmentNormal(p, other, halfStep, or_, oh);
    double l = std::sqrt((nr + or_) * (nr + or_) + (nh + oh) * (nh + oh));
    if (l > 0) {
        nr = (nr + or_) / l;
        nh = (nh + oh) / l;
    }
}

void kgAddLathe(KgModel &m, int layer, const KgFrame &f, const std::vector<KgProfile> &profile,
                int segments, double a0, double a1, int faceted, double uTurns, double vSize)
{
    int n = (int)profile.size();
    std::vector<double> along(n, 0.0);
    for (int k = 1; k < n; k++) {
        double dr = profile[k].r - profile[k - 1].r, dh = profile[k].h - profile[k - 1].h;
        along[k] = along[k - 1] + std::sqrt(dr * dr + dh * dh);
    }
    double total = along[n - 1];
    double step = (a1 - a0) / segments * kgPi / 180.0;
    auto radial = [&](double angle) { return kgAdd(kgMul(f.x, std::cos(angle)), kgMul(f.y, std::sin(angle))); };
    auto position = [&](int k, double angle) {
        return kgAdd(f.o, kgAdd(kgMul(f.z, profile[k].h), kgMul(radial(angle), profile[k].r)));
    };
    // Each profile segment becomes a strip with its own points, so one ring can hold two normals
    // at a crease. The limit of 255 ids allows 126 smooth segments (2 * 127 ids) or 63 faceted
    // ones (4 * 63).
    for (int seg = 0; seg + 1 < n; seg++) {
        std::vector<int> ids;
        for (int j = 0; j <= segments; j++) {
            double angle = a0 * kgPi / 180.0 + step * j;
            double u = uTurns * (angle - a0 * kgPi / 180.0) / (2.0 * kgPi);
            for (int face = 0; face < (faceted ? 2 : 1); face++) {
                // A faceted column belongs to the face before it (face 0) and after it (face 1).
                double mid = angle + (face == 0 ? -0.5 : 0.5) * step;
                // The first column has no face before it and the last none after it. Inner columns
                // give points to both, so each flat face keeps a single direction.
                if (faceted && ((face == 0 && j == 0) || (face == 1 && j == segments)))
                    continue;
                double half = faceted ? 0.5 * step : 0.0;
                KgVec dir = faceted ? radial(mid) : radial(angle);
                for (int k = seg + 1; k >= seg; k--) {
                    double nr, nh;
                    kgProfileNormal(profile, seg, k, half, nr, nh);
                    KgVec normal = kgAdd(kgMul(dir, nr), kgMul(f.z, nh));
                    double v = (total - along[k]) / vSize;
                    ids.push_back(kgAddPoint(m, layer, position(k, angle), normal, u, v));
                }
            }
        }
        kgAddStrip(m, layer, ids);
    }
}

void kgAddBand(KgModel &m, int layer, const std::vector<KgVec> &bottom, const std::vector<KgVec> &top,
               KgVec axisPoint, KgVec axisDir, double uSize, double vSize)
{
    std::vector<int> ids;
    double u = 0.0;
    for (size_t i = 0; i + 1 < bottom.size(); i++) {
        KgVec e1 = kgSub(bottom[i + 1], bottom[i]), e2 = kgSub(top[i], bottom[i]);
        KgVec normal = kgNormal(kgCross(e1, e2));
        KgVec centre = kgMul(kgAdd(kgAdd(bottom[i], bottom[i + 1]), kgAdd(top[i], top[i + 1])), 0.25);
        KgVec d = kgSub(centre, axisPoint);
        // Removing the part along the axis leaves the direction straight out from it, against
        // which the normal's sign is judged. This needs axisDir to have unit length.
        KgVec away = kgSub(d, kgMul(axisDir, kgDot(d, axisDir)));
        if (kgDot(normal, away) < 0)
            normal = kgMul(normal, -1);
        double u1 = u + kgLength(e1) / uSize;
        double vb0 = kgLength(kgSub(top[i], bottom[i])) / vSize;
        double vb1 = kgLength(kgSub(top[i + 1], bottom[i + 1])) / vSize;
        ids.push_back(kgAddPoint(m, layer, top[i], normal, u, 0.0));
        ids.push_back(kgAddPoint(m, layer, bottom[i], normal, u, vb0));
        ids.push_back(kgAddPoint(m, layer, top[i + 1], normal, u1, 0.0));
        ids.push_back(kgAddPoint(m, layer, bottom[i + 1], normal, u1, vb1));
        u = u1;
    }
    kgAddStrip(m, layer, ids);
}

void kgModelBounds(const KgModel &m, KgVec &lo, KgVec &hi)
{
    lo = hi = KgVec{ 0, 0, 0 };
    bool first = true;
    auto add = [&](KgVec p) {
        if (first) {
            lo = hi = p;
            first = false;
        }
        lo = KgVec{ std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z) };
        hi = KgVec{ std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z) };
    };
    // All points count here, markers included; mirrored positions are added only for ids used by
    // strips and lines. Without points the box stays zero.
    for (const KgPoint &p : m.points)
        add(p.pos);
    for (const KgLayer &layer : m.layers) {
        if (!layer.mirrorX)
            continue;
        for (const auto &strip : layer.strips)
            for (int id : strip)
                add(kgV(-m.points[id - 1].pos.x, m.points[id - 1].pos.y, m.points[id - 1].pos.z));
        for (const auto &line : layer.lines)
            for (int id : line)
                add(kgV(-m.points[id - 1].pos.x, m.points[id - 1].pos.y, m.points[id - 1].pos.z));
    }
}

void kgNormalLineBudget(const KgModel &m, long &needed, long &room)
{
    long triangles = 0;
    needed = 0;
    for (const KgLayer &layer : m.layers) {
        for (const auto &strip : layer.strips) {
            needed += 2 * (long)strip.size();
            triangles += ((long)strip.size() - 2) * (layer.mirrorX ? 2 : 1);
        }
    }
    // One strip of 4 ids needs 8 points and has room for 3 * (2 + 1) = 9, but two strips of 3 ids
    // need 12 with the same room of 9, so many short strips are what overruns it.
    room = 3 * (triangles + 1);
}
