// kit.h -- the kit Tavomir: its part tree, all its models, its data files
#pragma once

#include <string>
#include <vector>

#include "tools/kitgen/mesh.h"

struct KgNode {
    std::string id;
    std::string name;      // display name in "database.tcl" and on the icon
    std::string label;     // short text printed on the icon
    int         parent;    // index of the parent node; -1 for the root
    std::vector<int> children;
    int         band;      // colour family of its icon (0 root, 1 base, 2 tower, 3 cap)
};

// One play-mode action slot as "actions.tcl" lists it, and the look of its toggle.
struct KgActionSlot {
    std::string name;       // the word after "slot" in its header
    std::string label;      // text on the slot images
    std::vector<std::string> lines;
};

struct KgKit {
    std::vector<KgNode>  nodes;     // depth first, the root first
    std::vector<KgModel> models;    // part models, group models, their ghosts, the axis
    std::vector<KgActionSlot> slots;
};

// Builds the whole kit: tree, geometry, group and ghost models, actions. Prints what
// is wrong and gives 0 when a part breaks a rule the application relies on.
int kgBuildKit(KgKit &kit);

const KgModel *kgFindModel(const KgKit &kit, const std::string &name);
// Box of a model with its children (placed unmoved), mirrored layers included.
void kgTreeBounds(const KgKit &kit, const std::string &name, KgVec &lo, KgVec &hi);

std::string kgDatabaseText(const KgKit &kit);
std::string kgActionsText(const KgKit &kit);
std::string kgCustomText();
