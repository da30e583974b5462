// mesh.h -- model records of the kit and the builders of their strips, lines and points
#pragma once

#include <string>
#include <vector>

struct KgVec {
    double x, y, z;
};

KgVec  kgV(double x, double y, double z);
KgVec  kgAdd(KgVec a, KgVec b);
KgVec  kgSub(KgVec a, KgVec b);
KgVec  kgMul(KgVec a, double s);
double kgDot(KgVec a, KgVec b);
KgVec  kgCross(KgVec a, KgVec b);
double kgLength(KgVec a);
KgVec  kgNormal(KgVec a);   // unit length; (0, 0, 1) for a zero vector

// One point of a model file; its id is its index + 1.
struct KgPoint {
    KgVec  pos;
    KgVec  normal;
    double u, v;
    int    hasNormal;
    int    hasUv;
    int    hasColor;
    int    red, green, blue;   // bytes, only with hasColor
};

// One layer: its look, its image slots as the model file names them, and its geometry.
struct KgLayer {
    std::string name;
    double      red, green, blue;
    int         singleSided;
    int         mirrorX;            // drawn a second time mirrored across x
    double      transparency;       // 0 = opaque
    std::string texture;            // slot 1, uv-mapped; empty for none
    int         keyBlack;           // black texels of the texture are transparent
    std::string cubeMap;            // slot 1 cube map (base name of six faces); empty for none
    std::string reflect;            // an environment map on the next slot; empty for none
    double      reflectStrength;
    std::string normalMap;          // a height image turned into a normal map; empty for none
    double      normalStrength;
    std::vector<int> points;                   // ids whose normals, colours, uvs it writes
    std::vector<std::vector<int>> strips;      // triangle strips of point ids
    std::vector<std::vector<int>> lines;       // polylines of point ids
};

// A named point that the actions refer to (a pivot, a hinge).
struct KgMarker {
    std::string name;
    int         id;
};

struct KgModel {
    std::string name;                    // file name without ".mod"
    std::string title;                   // what the model shows, for its header comment
    std::vector<KgPoint>  points;
    std::vector<KgLayer>  layers;
    std::vector<std::string> children;   // child models, placed unmoved
    std::vector<KgMarker> markers;
};

// A local frame: origin and three unit axes.
struct KgFrame {
    KgVec o, x, y, z;
};

KgVec kgInFrame(const KgFrame &f, double a, double b, double c);

int  kgAddLayer(KgModel &m, const std::string &name, double r, double g, double b, int singleSided);
int  kgAddPoint(KgModel &m, int layer, KgVec pos, KgVec normal, double u, double v);
int  kgAddMarker(KgModel &m, const std::string &name, KgVec pos);
int  kgMarker(const KgModel &m, const std::string &name);   // its point id; 0 when missing
void kgSetColor(KgModel &m, int id, int r, int g, int b);

// Adds a strip, turning it when its triangles face against their point normals
// (the front side is the one from which the points run clockwise). 0 when its
// triangles disagree among themselves.
int  kgAddStrip(KgModel &m, int layer, std::vector<int> ids);
// Number of strips refused so far (faces both ways or too long for one file line).
int  kgRefusedStrips();
void kgAddLine(KgModel &m, int layer, const std::vector<KgVec> &pts);

// Quad p0 p1 p2 p3 (in order round its edge) with one normal and uvs per corner.
void kgAddQuad(KgModel &m, int layer, const KgVec p[4], KgVec normal, const double uv[8]);
// Box in frame f spanning a0..a1, b0..b1, c0..c1 along its axes; uvs per face from
// the face's extent divided by uvSize.
void kgAddBox(KgModel &m, int layer, const KgFrame &f, double a0, double a1, double b0, double b1,
              double c0, double c1, double uvSize);
// Convex polygon (points in order round it) with one normal, uvs planar in frame f.
void kgAddPolygon(KgModel &m, int layer, const std::vector<KgVec> &ring, KgVec normal,
                  const KgFrame &uvFrame, double uvSize);

// Profile point of a surface of revolution: radius and height along the axis.
struct KgProfile {
    double r, h;
    int    crease;   // the surface bends sharply here
};

// Surface of revolution about f.z (angle 0 along f.x, 90 along f.y), from angle a0
// to a1 in degrees. faceted: flat faces between the segments (a prism). u runs
// uTurns times round a full turn; v is the length along the profile over vSize.
void kgAddLathe(KgModel &m, int layer, const KgFrame &f, const std::vector<KgProfile> &profile,
                int segments, double a0, double a1, int faceted, double uTurns, double vSize);

// Band of flat faces between two polylines of equal length (bottom[i] below top[i]),
// each face's normal pointing away from the line through axisPoint along axisDir.
// u: length along the bottom over uSize; v: 0 at the top edge, height over vSize below.
void kgAddBand(KgModel &m, int layer, const std::vector<KgVec> &bottom, const std::vector<KgVec> &top,
               KgVec axisPoint, KgVec axisDir, double uSize, double vSize);

// Box of the model's points: every point of a strip or line, mirrored ones too.
void kgModelBounds(const KgModel &m, KgVec &lo, KgVec &hi);
// Normal-line points the renderer pushes (two per strip vertex) and the room it
// makes for them (three per triangle, mirrored layers twice, plus three).
void kgNormalLineBudget(const KgModel &m, long &needed, long &room);
