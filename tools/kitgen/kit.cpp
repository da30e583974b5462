// kit.cpp -- the part tree of Tavomir, its group and ghost models, actions and data files
#include "tools/kitgen/kit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "tools/kitgen/modwrite.h"
#include "tools/kitgen/parts.h"

struct KgNodeDef {
    const char *id;
    const char *name;
    const char *label;
    const char *parent;   // null for the root
    int         band;
    KgModel   (*make)();
};

static KgModel kgSailNe() { return kgMakeSail(0); }
static KgModel kgSailNw() { return kgMakeSail(1); }
static KgModel kgSailSw() { return kgMakeSail(2); }
static KgModel kgSailSe() { return kgMakeSail(3); }

// Depth first, as "database.tcl" must list them. Groups have no maker: their models
// are their children's.
static const KgNodeDef kgNodeDefs[] = {
    { "windmill", "Tavomir windmill", "Tavomir", nullptr, 0, nullptr },
    { "base", "Base", "Base", "windmill", 1, nullptr },
    { "plinth", "Stone plinth", "Plinth", "base", 1, kgMakePlinth },
    { "steps", "Front steps", "Steps", "base", 1, kgMakeSteps },
    { "fence", "Fence", "Fence", "base", 1, kgMakeFence },
    { "tower", "Tower", "Tower", "windmill", 2, nullptr },
    { "body", "Tower body", "Body", "tower", 2, kgMakeBody },
    { "door", "Door", "Door", "tower", 2, kgMakeDoor },
    { "windows", "Windows", "Windows", "tower", 2, kgMakeWindows },
    { "gallery", "Gallery and hoist", "Gallery", "tower", 2, kgMakeGallery },
    { "sack", "Flour sack", "Sack", "tower", 2, kgMakeSack },
    { "cap", "Cap", "Cap", "windmill", 3, nullptr },
    { "hood", "Hood", "Hood", "cap", 3, kgMakeHood },
    { "windshaft", "Windshaft", "Windshaft", "cap", 3, kgMakeWindshaft },
    { "sails", "Sails", "Sails", "cap", 3, nullptr },
    { "sail_ne", "Sail, upper right", "Sail NE", "sails", 3, kgSailNe },
    { "sail_nw", "Sail, upper left", "Sail NW", "sails", 3, kgSailNw },
    { "sail_sw", "Sail, lower left", "Sail SW", "sails", 3, kgSailSw },
    { "sail_se", "Sail, lower right", "Sail SE", "sails", 3, kgSailSe },
};

// Names the application gives its panels, widgets, radio groups and kit images: a
// part's button is found by its ID, so an ID must be none of these.
static const char *kgReservedNames[] = {
    "root", "axis", "splash", "screen", "topleft", "topright", "bottom", "bucket", "white", "welcome",
    "start", "menu", "fullscreen", "diff0", "diff1", "diff2", "diff3", "cancel", "rotate", "pan",
    "zoom", "stickyred", "stickygreen", "stickyblue", "red", "green", "blue", "glue", "build",
    "paint", "play", "toplevel", "close", "touchmode", "playmode", "wireframe", "textures",
    "transparency", "lighting", "reflect", "mirror", "normals", "points", "triangles", "lines",
};

const KgModel *kgFindModel(const KgKit &kit, const std::string &name)
{
    for (const KgModel &m : kit.models) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

void kgTreeBounds(const KgKit &kit, const std::string &name, KgVec &lo, KgVec &hi)
{
    const KgModel *m = kgFindModel(kit, name);
    lo = hi = kgV(0, 0, 0);
    if (!m)
        return;
    kgModelBounds(*m, lo, hi);
    bool empty = m->points.empty();
    for (const std::string &child : m->children) {
        KgVec clo, chi;
        kgTreeBounds(kit, child, clo, chi);
        if (empty) {
            lo = clo;
            hi = chi;
            empty = false;
            continue;
        }
        lo = kgV(std::min(lo.x, clo.x), std::min(lo.y, clo.y), std::min(lo.z, clo.z));
        hi = kgV(std::max(hi.x, chi.x), std::max(hi.y, chi.y), std::max(hi.z, chi.z));
    }
}

static int kgCheckId(const std::string &id)
{
    if (id.empty() || id.size() > 63)
        return 0;
    for (char c : id) {
        if (!(std::islower((unsigned char)c) || std::isdigit((unsigned char)c) || c == '_'))
            return 0;
    }
    for (const char *r : kgReservedNames) {
        if (id == r)
            return 0;
    }
    return id.compare(0, 9, "on_action") != 0 && id.compare(0, 10, "off_action") != 0;
}

static void kgBuildTree(KgKit &kit)
{
    for (const KgNodeDef &d : kgNodeDefs) {
        KgNode n;
        n.id = d.id;
        n.name = d.name;
        n.label = d.label;
        n.band = d.band;
        n.parent = -1;
        for (size_t i = 0; i < kit.nodes.size(); i++) {
            if (d.parent && kit.nodes[i].id == d.parent)
                n.parent = (int)i;
        }
        kit.nodes.push_back(n);
        if (n.parent >= 0)
            kit.nodes[n.parent].children.push_back((int)kit.nodes.size() - 1);
    }
}

// The parts are drawn with y up (see parts.h); the kit stands with z up, its front
// towards -y, so that the viewer's turntable turns it about its upright axis: every
// point and normal turns a quarter turn about x, (x, y, z) -> (x, -z, y). A rotation
// keeps each strip's winding against its normals.
static KgVec kgUpright(KgVec v)
{
    return kgV(v.x, -v.z, v.y);
}

static void kgStandUpright(KgModel &m)
{
    for (KgPoint &p : m.points) {
        p.pos = kgUpright(p.pos);
        p.normal = kgUpright(p.normal);
    }
}

// Part models, then group models (their children unmoved), then every ghost, then the
// axis, which is drawn in the kit's own frame.
static void kgBuildModels(KgKit &kit)
{
    for (size_t i = 0; i < kit.nodes.size(); i++) {
        const KgNodeDef &d = kgNodeDefs[i];
        const KgNode &n = kit.nodes[i];
        if (n.parent < 0)
            continue;
        if (d.make) {
            kit.models.push_back(d.make());
            kgStandUpright(kit.models.back());
            continue;
        }
        KgModel group;
        group.name = n.id;
        group.title = "sub-assembly " + n.name + ", made of its parts";
        for (int c : n.children)
            group.children.push_back(kit.nodes[c].id);
        if (n.id == "sails")
            kgAddMarker(group, "hub the sails turn about", kgV(0, kgHubY, kgSailZ));
        kgStandUpright(group);
        kit.models.push_back(group);
    }
    size_t parts = kit.models.size();
    for (size_t i = 0; i < parts; i++)
        kit.models.push_back(kgGhostOf(kit.models[i]));
    kit.models.push_back(kgMakeAxis());
}

static std::string kgRef(const KgKit &kit, const std::string &model, const std::string &marker)
{
    const KgModel *m = kgFindModel(kit, model);
    return std::to_string(m ? kgMarker(*m, marker) : 0);
}

static void kgBuildActions(KgKit &kit)
{
    // The windshaft runs along y (the front faces -y): a turn of -360 about y is
    // anticlockwise seen from the front. The tower's axis is z.
    kit.slots.push_back({ "sails", "Turn sails",
                          { "{ noreverse sails }",
                            "{ txyz sails 0 -360 0 0 0 0 " + kgRef(kit, "sails", "hub the sails turn about") + " }" } });
    kit.slots.push_back({ "cap", "Turn cap", { "{ xyz cap 0 0 -75 0 0 0 }" } });
    kit.slots.push_back({ "door", "Open door",
                          { "{ axis door 0 0 100 0 0 0 " + kgRef(kit, "door", "lower hinge") + " " +
                            kgRef(kit, "door", "upper hinge") + " }" } });
    kit.slots.push_back({ "sack", "Hoist sack", { "{ delay 210 0 0 0 }", "{ move sack 0 0 420 0 0 0 }" } });
}

// IDs the application can tell apart, and parts large enough to place (below about
// 200 units the axis model shrinks, and its snap window with it).
static int kgCheckParts(const KgKit &kit)
{
    int ok = 1;
    for (size_t i = 0; i < kit.nodes.size(); i++) {
        const KgNode &n = kit.nodes[i];
        if (!kgCheckId(n.id)) {
            std::printf("kitgen: bad part ID %s\n", n.id.c_str());
            ok = 0;
        }
        for (size_t j = 0; j < i; j++) {
            if (kit.nodes[j].id == n.id) {
                std::printf("kitgen: part ID %s used twice\n", n.id.c_str());
                ok = 0;
            }
        }
        if (n.parent < 0)
            continue;
        KgVec lo, hi;
        kgTreeBounds(kit, n.id, lo, hi);
        double extent = std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z));
        if (extent < 200.0) {
            std::printf("kitgen: part %s is only %.1f units across\n", n.id.c_str(), extent);
            ok = 0;
        }
    }
    return ok;
}

// The axis model's span, the renderer's room for normal lines, children and markers.
static int kgCheckModels(const KgKit &kit)
{
    int ok = 1;
    KgVec lo, hi;
    kgTreeBounds(kit, "axis", lo, hi);
    if (hi.x != 100.0 || lo.x != -100.0 || hi.y - lo.y > 200.0 || hi.z - lo.z > 200.0) {
        std::printf("kitgen: the axis model does not span -100 to 100\n");
        ok = 0;
    }
    for (const KgModel &m : kit.models) {
        long needed, room;
        kgNormalLineBudget(m, needed, room);
        if (needed > room) {
            std::printf("kitgen: %s needs %ld normal-line points, the renderer keeps %ld\n", m.name.c_str(),
                        needed, room);
            ok = 0;
        }
        for (const std::string &child : m.children) {
            if (!kgFindModel(kit, child)) {
                std::printf("kitgen: %s names a missing child %s\n", m.name.c_str(), child.c_str());
                ok = 0;
            }
        }
    }
    return ok && kgRefusedStrips() == 0;
}

int kgBuildKit(KgKit &kit)
{
    kgBuildTree(kit);
    kgBuildModels(kit);
    kgBuildActions(kit);
    int parts = kgCheckParts(kit);
    return kgCheckModels(kit) && parts;
}

std::string kgDatabaseText(const KgKit &kit)
{
    std::string out;
    out += "# database.tcl -- the part tree of the kit Tavomir, a tower windmill\n";
    out += "# Made by plindar_kitgen. One line per part, depth first: each sub-assembly is\n";
    out += "# followed by its parts. The twelve zeros are reserved fields.\n";
    out += "#   { {Display name} id 0 0 0 0 0 0 0 0 0 0 0 0 number-of-parts }\n";
    out += "set kit Tavomir\n";
    for (const KgNode &n : kit.nodes) {
        int depth = 0;
        for (int p = n.parent; p >= 0; p = kit.nodes[p].parent)
            depth++;
        out += std::string(depth * 2, ' ') + "{ {" + n.name + "} " + n.id + " 0 0 0 0 0 0 0 0 0 0 0 0 " +
               std::to_string(n.children.size()) + " }\n";
    }
    return out;
}

std::string kgActionsText(const KgKit &kit)
{
    std::string out;
    out += "# actions.tcl -- the play-mode actions of the kit Tavomir\n";
    out += "# Made by plindar_kitgen. A slot starts with { slot <name> 1 and ends with }; between\n";
    out += "# them its actions, each { <kind> <object> <numbers> }: txyz turns about a pivot point,\n";
    out += "# xyz about the object's origin, axis about the line through two points, move shifts it.\n";
    out += "# A delay line { delay <forward> 0 <backward> 0 } holds back the action after it.\n";
    for (const KgActionSlot &s : kit.slots) {
        out += "{ slot " + s.name + " 1\n";
        for (const std::string &line : s.lines)
            out += "  " + line + "\n";
        out += "}\n";
    }
    return out;
}

std::string kgCustomText()
{
    return "# custom.tcl -- per-kit settings read at start-up; Tavomir changes none of them.\n"
           "set kit Tavomir\n";
}
