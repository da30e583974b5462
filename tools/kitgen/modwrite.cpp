// modwrite.cpp -- writes model records in the ".mod" line format; makes ghost twins
#include "tools/kitgen/modwrite.h"

#include <cmath>
#include <cstdio>

// Turns a KgModel into the text of a ".mod" file and derives ghost models from finished ones.
// kgModelText writes the header comments, the numbered points, then the data and images layer by
// layer, and the children last, all appended to one string. Coordinates, normals and settings pass
// through kgNum, which rounds them and drops trailing zeros. Point ids stay 1-based as in the
// record, so strips are written out as they are. kgGhostOf returns an ordinary KgModel that the
// same writer can take.
std::string kgNum(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    // Zeros are cut only behind a decimal point: 1.500 becomes 1.5 and 2.000 becomes 2, while 100
    // printed with 0 decimals stays 100.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    // A tiny negative value such as -0.0001 prints as -0.000 at 3 decimals and has been cut to -0
    // by now.
    if (s == "-0")
        s = "0";
    return s;
}

static void kgLine(std::string &out, const std::string &line)
{
    out += line;
    out += '\n';
}

static std::string kgIdList(const std::vector<int> &ids)
{
    std::string s;
    for (int id : ids)
        s += " " + std::to_string(id);
    return s;
}

static void kgWriteLayerData(std::string &out, const KgModel &m, const KgLayer &layer)
{
    // The heading is written only if some point has a colour, so a layer without colours gets no
    // empty block.
    bool colours = false;
    for (int id : layer.points)
        colours = colours || m.points[id - 1].hasColor;
    if (colours) {
        kgLine(out, "colors");
        for (int id : layer.points) {
            const KgPoint &p = m.points[id - 1];
            if (p.hasColor)
                kgLine(out, std::to_string(id) + " " + std::to_string(p.red) + " " +
                                std::to_string(p.green) + " " + std::to_string(p.blue) + " 255");
        }
    }
    if (!layer.points.empty()) {
        kgLine(out, "normals");
        for (int id : layer.points) {
            const KgPoint &p = m.points[id - 1];
            if (p.hasNormal)
                kgLine(out, std::to_string(id) + " " + kgNum(p.normal.x, 4) + " " + kgNum(p.normal.y, 4) +
                                " " + kgNum(p.normal.z, 4));
        }
    }
    if (!layer.strips.empty()) {
        kgLine(out, "triangles");
        for (const auto &strip : layer.strips)
            kgLine(out, "2" + kgIdList(strip));
    }
    if (!layer.lines.empty()) {
        kgLine(out, "lines");
        for (const auto &line : layer.lines)
            kgLine(out, "2" + kgIdList(line));
    }
}

// Image slots come after the triangles, so that the projection the image line makes
// has polygons to work on; the explicit uvs that follow then replace it.
static void kgWriteLayerImages(std::string &out, const KgModel &m, const KgLayer &layer)
{
    // Counts the image slots used so far. A texture wins over a cube map, as both take slot 1. The
    // reflect line names no slot but uses one up, so a normal map after a texture and a reflection
    // becomes image 3, and on its own image 1.
    int slots = 0;
    if (!layer.texture.empty()) {
        kgLine(out, "image 1 " + layer.texture + " smooth x y");
        kgLine(out, "uvees");
        for (int id : layer.points) {
            const KgPoint &p = m.points[id - 1];
            if (p.hasUv)
                kgLine(out, std::to_string(id) + " " + kgNum(p.u, 4) + " " + kgNum(p.v, 4));
        }
        if (layer.keyBlack)
            kgLine(out, "invisible 0 0 0");
        slots = 1;
    } else if (!layer.cubeMap.empty()) {
        kgLine(out, "image 1 " + layer.cubeMap + " cubemap");
        slots = 1;
    }
    if (!layer.reflect.empty()) {
        kgLine(out, "reflect " + layer.reflect + " " + kgNum(layer.reflectStrength, 3));
        slots++;
    }
    if (!layer.normalMap.empty()) {
        slots++;
        kgLine(out, "image " + std::to_string(slots) + " " + layer.normalMap + " normal " +
                        kgNum(layer.normalStrength, 3));
    }
}

std::string kgModelText(const KgModel &m)
{
    std::string out;
    kgLine(out, "# " + m.name + ".mod -- " + m.title);
    kgLine(out, "# Made by plindar_kitgen: change the generator and run it again rather than editing.");
    for (const KgMarker &k : m.markers)
        kgLine(out, "# point " + std::to_string(k.id) + " marks the " + k.name);
    if (!m.points.empty()) {
        kgLine(out, "points");
        for (size_t i = 0; i < m.points.size(); i++) {
            const KgPoint &p = m.points[i];
            kgLine(out, std::to_string(i + 1) + " " + kgNum(p.pos.x, 3) + " " + kgNum(p.pos.y, 3) + " " +
                            kgNum(p.pos.z, 3));
        }
    }
    for (const KgLayer &layer : m.layers) {
        std::string line = "layer " + layer.name + " " + kgNum(layer.red, 3) + " " + kgNum(layer.green, 3) +
                           " " + kgNum(layer.blue, 3) + (layer.singleSided ? " singlesided" : " doublesided");
        if (layer.mirrorX)
            line += " mirror x";
        kgLine(out, line);
        if (layer.transparency > 0.0)
            kgLine(out, "transparency " + kgNum(layer.transparency, 3));
        kgWriteLayerData(out, m, layer);
        kgWriteLayerImages(out, m, layer);
    }
    for (const std::string &child : m.children)
        kgLine(out, "child " + child + " 0 0 0 1 1 1 0 0 0");
    return out;
}

// Copies the points in order, so that the ids in the copied strips, lines and markers stay valid.
// Normals survive, colours and uvs are switched off, and the layers merge into at most two,
// because mirroring is set per layer. Children are renamed as well, so each child needs a ghost
// model of its own.
KgModel kgGhostOf(const KgModel &m)
{
    KgModel g;
    g.name = "l_" + m.name;
    g.title = "stand-by look until placed: " + m.title;
    g.points = m.points;
    for (KgPoint &p : g.points) {
        p.hasColor = 0;
        p.hasUv = 0;
    }
    g.markers = m.markers;
    int plain = -1, mirrored = -1;
    for (const KgLayer &layer : m.layers) {
        // A reference to the remembered index, so that the layer made for the first match is found
        // again by later ones.
        int &target = layer.mirrorX ? mirrored : plain;
        if (target < 0) {
            target = kgAddLayer(g, layer.mirrorX ? "ghost_mirrored" : "ghost", 0.62, 0.82, 1.0, 0);
            g.layers[target].mirrorX = layer.mirrorX;
            g.layers[target].transparency = 0.6;
        }
        // Taken only after kgAddLayer, since growing the vector may move the layers.
        KgLayer &out = g.layers[target];
        out.points.insert(out.points.end(), layer.points.begin(), layer.points.end());
        out.strips.insert(out.strips.end(), layer.strips.begin(), layer.strips.end());
        out.lines.insert(out.lines.end(), layer.lines.begin(), layer.lines.end());
    }
    for (const std::string &child : m.children)
        g.children.push_back("l_" + child);
    return g;
}
