// kit_files_test.cpp -- the data tree reads through the core readers as the program reads it
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/parse.h"
#include "core/tga.h"
#include "tests/data/kit_support.h"

// Checks the data tree itself: its pictures, sounds and the two text tables that name parts and
// actions. Pictures go through gluiReadTGA, while the sound headers are taken apart here byte by
// byte. The text tables go through parseFile, which hands lines to a callback; the callback reads
// the current tokens and builds up a KitTree or KitActions passed as its data pointer. That struct
// carries the state from one line to the next, so line order matters and each read starts with a
// fresh one. The tests share no other state and can run in any order.
static std::string kitPath(const std::string &relative)
{
    return kitDataDir() + "/" + relative;
}

// Decoded through the core reader; width 0 when it refuses the file.
struct KitPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::string message;
};

// Copies the pixels into the result and then frees the image, so callers own nothing from the
// reader. A refused file gives width 0 and the reader's message, which callers print when their
// width check fails.
static KitPicture kitDecode(const std::string &path)
{
    KitPicture p;
    std::vector<char> buffer(path.begin(), path.end());
    // The range above leaves out the string's terminator, so it is added by hand.
    buffer.push_back('\0');
    const char *message = nullptr;
    GluiImage *image = gluiReadTGA(buffer.data(), &message);
    if (!image) {
        // A null message becomes an empty string, because a std::string cannot be built from a
        // null pointer.
        p.message = message ? message : "";
        return p;
    }
    p.width = image->width;
    p.height = image->height;
    // Three bytes per pixel. The cast comes first so that the whole product is worked out in
    // size_t, not int.
    p.rgb.assign(image->pixels, image->pixels + (size_t)image->width * image->height * 3);
    // The pixels are a separate allocation and must go before the struct that points to them.
    std::free(image->pixels);
    std::free(image);
    return p;
}

TEST(KitImages, EveryTgaDecodesAtAModestSize)
{
    int count = 0;
    for (const std::string &file : kitListFiles(kitDataDir())) {
        // The length test comes first because size() - 4 is unsigned and would wrap round for a
        // shorter name.
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".tga") != 0)
            continue;
        SCOPED_TRACE(file);
        KitPicture p = kitDecode(kitPath(file));
        ASSERT_GT(p.width, 0) << p.message;
        EXPECT_GE(p.width, 64);
        EXPECT_LE(p.width, 256);
        EXPECT_GE(p.height, 64);
        EXPECT_LE(p.height, 256);
        count++;
    }
    // Without a lower bound the test would pass on an empty listing, which is what kitListFiles
    // gives for a folder it cannot open.
    EXPECT_GT(count, 100);
}

// Every image the program loads from the interface folder, by the names it uses.
static const char *const kUiImages[] = {
    "buildmode.tga", "paintmode.tga", "playmode.tga", "button_pldr.tga", "on_fullscreen.tga",
    "off_fullscreen.tga", "button_plindar.tga", "button_corvanta.tga", "button_restart_d0.tga",
    "button_restart_d1.tga", "button_restart_d2.tga", "button_restart_d3.tga", "button_exit.tga",
    "button_zoom.tga", "button_pan.tga", "button_rotate.tga", "button_move_red.tga",
    "button_move_green.tga", "button_move_blue.tga", "button_tick.tga", "solid_white.tga",
};
// Each option stands for three pictures, so "lines" needs off_lines.tga, on_lines.tga and
// locked_lines.tga. A new option here means three new files in the ui folder.
static const char *const kOptions[] = { "wireframe", "textures", "transparency", "lighting", "reflect",
                                        "mirror",    "normals",  "points",       "triangles", "lines" };

TEST(KitImages, InterfaceHoldsEveryImageTheProgramNames)
{
    std::set<std::string> expected;
    for (const char *name : kUiImages)
        expected.insert(name);
    for (const char *option : kOptions) {
        for (const char *prefix : { "off_", "on_", "locked_" })
            expected.insert(std::string(prefix) + option + ".tga");
    }
    std::set<std::string> present;
    for (const std::string &file : kitListFiles(kitPath("ui")))
        present.insert(file);
    // Equality works both ways: a missing picture fails, and so does an extra file. The listing is
    // recursive, so a file in a subfolder would show up as "sub/name.tga" and fail as well.
    EXPECT_EQ(expected, present);
    EXPECT_TRUE(kitFileExists(kitPath("tavo/glui/splash.tga")));
}

// A connected region of pure black pixels (4-neighbours).
struct KitRegion {
    // Number of pixels in the region; at least 1.
    int size;
    // Nonzero once any pixel of the region lies on the picture's edge, which marks it as
    // background and not enclosed by the glyph.
    int touchesBorder;
};

// Flood fill from each black pixel not yet seen, with its own stack in place of recursion so that
// a large background cannot exhaust the call stack. Regions come out in the order of their first
// pixel, row by row.
static std::vector<KitRegion> kitBlackRegions(const KitPicture &p)
{
    int w = p.width, h = p.height;
    // Only exact 0, 0, 0 counts; a nearly black pixel such as 1, 0, 0 belongs to the drawing.
    auto black = [&](int i) { return p.rgb[i * 3] == 0 && p.rgb[i * 3 + 1] == 0 && p.rgb[i * 3 + 2] == 0; };
    std::vector<char> seen((size_t)w * h, 0);
    std::vector<KitRegion> regions;
    for (int start = 0; start < w * h; start++) {
        if (seen[start] || !black(start))
            continue;
        KitRegion r = { 0, 0 };
        std::vector<int> stack(1, start);
        // Pixels are marked when pushed, not when popped. Otherwise two neighbours could push the
        // same pixel and r.size would count it twice.
        seen[start] = 1;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            r.size++;
            int x = i % w, y = i / w;
            r.touchesBorder |= x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Neighbours off the picture become -1. The x tests also stop a step from running into
            // another row: at width 4, pixel 3 ends row 0 and pixel 4 starts row 1, so they do not
            // touch.
            const int next[4] = { x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                  y + 1 < h ? i + w : -1 };
            for (int j : next) {
                if (j >= 0 && !seen[j] && black(j)) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
        }
        regions.push_back(r);
    }
    return regions;
}

// The buttons the program keys black: black is their background and nothing else.
// Black regions the glyph encloses (a lens, a letter's counter) are see-through on
// purpose, but none may be a pinhole of a few pixels inside the drawing.
TEST(KitImages, KeyedButtonsAreBlackOnlyAroundTheirGlyph)
{
    const char *keyed[] = { "button_pldr.tga", "button_zoom.tga", "button_pan.tga", "button_rotate.tga",
                            "button_move_red.tga", "button_move_green.tga", "button_move_blue.tga" };
    for (const char *name : keyed) {
        SCOPED_TRACE(name);
        KitPicture p = kitDecode(kitPath(std::string("ui/") + name));
        ASSERT_GT(p.width, 0) << p.message;
        int all = 0, outside = 0;
        for (const KitRegion &r : kitBlackRegions(p)) {
            all += r.size;
            outside += r.touchesBorder ? r.size : 0;
            // Only enclosed regions have a least size; a small black patch on the edge still
            // counts as background.
            if (!r.touchesBorder) {
                EXPECT_GE(r.size, 32) << "a pinhole";
            }
        }
        // For a 64 by 64 picture the edge regions must hold more than 1024 pixels, and all black
        // together fewer than 3891 of the 4096.
        EXPECT_GT(outside, p.width * p.height / 4);        // a real background round the glyph
        EXPECT_LT(all, p.width * p.height * 19 / 20);      // and a glyph on it
    }
}

// Reads a little-endian number by starting at its last, highest byte. Bytes 24 08 (hex) give
// 0x0824, or 2084. The caller makes sure that at + bytes stays inside d, and four bytes are the
// most that fit the result.
static unsigned kitLe(const std::vector<unsigned char> &d, size_t at, int bytes)
{
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; i--)
        v = (v << 8) | d[at + i];
    return v;
}

TEST(KitSounds, EveryWavIsShortDistinctPcm)
{
    std::vector<std::vector<unsigned char>> seen;
    for (const char *name : { "select.wav", "moved.wav", "done.wav", "inplace.wav" }) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> d = kitReadFile(kitPath(std::string("audio/") + name));
        // 44 bytes is the smallest complete file: 12 for the RIFF header, 8 + 16 for the format
        // chunk and 8 for the data chunk's header.
        ASSERT_GE(d.size(), 44u);
        ASSERT_EQ(0, std::memcmp(d.data(), "RIFF", 4));
        // The RIFF size leaves out its own field and the tag before it, hence the 8.
        EXPECT_EQ(d.size() - 8, kitLe(d, 4, 4));
        ASSERT_EQ(0, std::memcmp(d.data() + 8, "WAVE", 4));
        unsigned rate = 0, byteRate = 0, align = 0, bits = 0, channels = 0, dataSize = 0;
        bool fmt = false, data = false;
        // Walks the chunks in whatever order they come and steps over unknown ones. The condition
        // guarantees a full 8-byte chunk header before it is read.
        for (size_t at = 12; at + 8 <= d.size();) {
            unsigned size = kitLe(d, at + 4, 4);
            // This must come before the fields are read: together with the least size of 16 it
            // keeps the kitLe calls below inside the file.
            ASSERT_LE(at + 8 + size, d.size()) << "a chunk runs past the file";
            if (std::memcmp(d.data() + at, "fmt ", 4) == 0) {
                ASSERT_GE(size, 16u);
                EXPECT_EQ(1u, kitLe(d, at + 8, 2));   // PCM
                channels = kitLe(d, at + 10, 2);
                rate = kitLe(d, at + 12, 4);
                byteRate = kitLe(d, at + 16, 4);
                align = kitLe(d, at + 20, 2);
                bits = kitLe(d, at + 22, 2);
                fmt = true;
            } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
                dataSize = size;
                data = true;
            }
            // Chunks start at even offsets, so an odd size is followed by a pad byte: a size of 5
            // moves on by 14.
            at += 8 + size + (size & 1);
        }
        ASSERT_TRUE(fmt && data);
        EXPECT_TRUE(channels == 1 || channels == 2);
        EXPECT_TRUE(bits == 8 || bits == 16);
        // Two channels of 16 bits make 4 bytes per sample frame; at a rate of 22050 that gives
        // 88200 bytes per second.
        EXPECT_EQ(channels * bits / 8, align);
        EXPECT_EQ(rate * align, byteRate);
        EXPECT_GT(dataSize, 0u);
        EXPECT_LT(dataSize, byteRate);   // under a second
        for (const auto &other : seen)
            EXPECT_FALSE(other == d);
        seen.push_back(d);
    }
}

// A node as the program's reader of "database.tcl" sees it, and the tree it builds.
struct KitNode {
    std::string id, parentId;
    // Number of children the line promises; 0 for a part without any.
    int expected = 0;
    // Indexes into KitTree::nodes, not pointers, so they stay valid when the vector grows.
    std::vector<int> children;
};

struct KitTree {
    std::vector<KitNode> nodes;
    // ID of the node that takes the next line's node as its child. It is "root" or the ID of a
    // node already listed.
    std::string currentParent = "root";
    int dropped = 0;
};

// "root" names the first node whatever its own ID is. When an ID occurs twice, the earlier node
// wins.
static int kitFind(KitTree &t, const std::string &id)
{
    if (t.nodes.empty())
        return -1;
    if (id == "root")
        return 0;
    for (size_t i = 0; i < t.nodes.size(); i++) {   // listed depth first, parents first
        if (t.nodes[i].id == id)
            return (int)i;
    }
    return -1;
}

static bool kitComplete(const KitNode &n)
{
    return n.expected == 0 || (int)n.children.size() == n.expected;
}

// Adds one node per line that opens with "{". The file does not name parents: a node goes under
// currentParent, and the promised child counts tell when a group is full. Suppose A expects 2, B
// expects 1, and C and D expect 0. A, then B, becomes the parent; C fills B, so the parent goes
// back to A, and D lands under A.
static int kitOnDatabaseLine(void *data)
{
    KitTree &t = *static_cast<KitTree *>(data);
    if (!parseTokenIs("{", 0) || parseNumTokens() < 2)
        return 0;
    int k = -1;
    // The name may span several tokens and ends at the one closing with "}"; the ID follows it.
    // For the tokens {, {Left, wheel}, id the closing token is 2, so k is 3 and the child count is
    // read from token 16.
    for (int i = 1; i < parseNumTokens() && k < 0; i++) {
        std::string token = parseGetToken(i);
        if (i == 1)
            token = token.substr(1);
        if (!token.empty() && token.back() == '}')
            k = i + 1;
    }
    if (k < 0 || !parseGetToken(k)) {
        t.dropped++;
        return 0;
    }
    KitNode n;
    n.id = parseGetToken(k);
    n.parentId = t.currentParent;
    n.expected = parseGetInt(k + 13);
    t.nodes.push_back(n);
    int self = (int)t.nodes.size() - 1;
    if (self > 0) {
        int p = kitFind(t, t.currentParent);
        if (p < 0) {
            t.dropped++;
        } else {
            t.nodes[p].children.push_back(self);
            // Climbs past every group this node has filled, since one last child can complete
            // several levels at once. kitFind succeeds here because parentId was copied from
            // currentParent.
            while (kitComplete(t.nodes[p])) {
                int q = kitFind(t, t.nodes[p].parentId);
                t.currentParent = t.nodes[q].id;
                // The top node has "root" as its parent, and "root" finds the top node again, so
                // without this stop a complete top node would loop forever.
                if (t.nodes[q].parentId == "root")
                    break;
                p = q;
            }
        }
    }
    // Comes after the climb, so a group that is the last child of its parent still receives the
    // lines that follow it.
    if (n.expected > 0)
        t.currentParent = n.id;
    return 0;
}

// Counts steps to the deepest descendant: 0 for a leaf, 1 for a node with only leaves below it.
// Children have higher indexes than their parent, so the recursion ends.
static int kitDepth(const KitTree &t, int node)
{
    int best = 0;
    for (int c : t.nodes[node].children)
        best = std::max(best, 1 + kitDepth(t, c));
    return best;
}

TEST(KitData, PartTreeReadsAsTheProgramReadsIt)
{
    KitTree t;
    ASSERT_EQ(1, parseFile(kitPath("tavo/database.tcl").c_str(), "#", 1, kitOnDatabaseLine, &t));
    ASSERT_FALSE(t.nodes.empty());
    EXPECT_EQ(0, t.dropped);
    int groups = 0;
    std::set<std::string> ids;
    for (size_t i = 0; i < t.nodes.size(); i++) {
        const KitNode &n = t.nodes[i];
        SCOPED_TRACE(n.id);
        EXPECT_TRUE(kitComplete(n));
        EXPECT_TRUE(ids.insert(n.id).second) << "ID used twice";
        EXPECT_NE("root", n.id);
        EXPECT_LE(n.id.size(), 63u);
        for (char c : n.id)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
        EXPECT_TRUE(kitFileExists(kitPath("tavo/glui/" + n.id + ".tga")));
        // The first node is the whole tree's top; it needs a picture but no model files of its
        // own.
        if (i == 0)
            continue;
        groups += !n.children.empty();
        EXPECT_TRUE(kitFileExists(kitPath("tavo/" + n.id + ".mod")));
        EXPECT_TRUE(kitFileExists(kitPath("tavo/l_" + n.id + ".mod")));
    }
    EXPECT_GE(t.nodes.size() - 1, 12u);
    EXPECT_GE(groups, 3);
    EXPECT_GE(kitDepth(t, 0), 3);
    EXPECT_FALSE(kitFileExists(kitPath("tavo/saved_state.dat")));
}

// Slots and actions as the program's reader of "actions.tcl" sees them.
struct KitAction {
    std::string kind, object;
    float delay;
};

struct KitActions {
    std::vector<std::vector<KitAction>> slots;
    // Delay read from a "delay" line, waiting for the action that follows it.
    float pendingDelay = 0;
};

// A "{" line with four tokens and a positive last number opens a slot, and actions go to the
// latest slot. A "delay" line with 0.5 gives the next action a delay of 0.5, and the action after
// that has 0 again.
static int kitOnActionsLine(void *data)
{
    KitActions &a = *static_cast<KitActions *>(data);
    if (parseTokenIs("set", 0))
        return 0;
    if (parseTokenIs("{", 0) && parseNumTokens() == 4 && parseGetInt(3) > 0) {
        a.slots.emplace_back();
        return 0;
    }
    static const struct { const char *kind; int tokens; } kinds[] = {
        { "xyz", 10 }, { "txyz", 11 }, { "axis", 12 }, { "also", 4 }, { "noreverse", 4 }, { "move", 10 },
    };
    for (const auto &k : kinds) {
        // The token count must match too; an "xyz" line without exactly 10 tokens adds no action
        // and clears the waiting delay.
        if (parseTokenIs(k.kind, 1) && parseNumTokens() == k.tokens) {
            if (!a.slots.empty())
                a.slots.back().push_back({ k.kind, parseGetToken(2), a.pendingDelay });
            a.pendingDelay = 0;
            return 0;
        }
    }
    if (parseTokenIs("delay", 1) && parseNumTokens() == 7) {
        a.pendingDelay = parseGetFloat(2);
        return 0;
    }
    a.pendingDelay = 0;
    return 0;
}

TEST(KitData, ActionSlotsMoveModelsOfTheKit)
{
    KitActions a;
    ASSERT_EQ(1, parseFile(kitPath("tavo/actions.tcl").c_str(), "#", 1, kitOnActionsLine, &a));
    ASSERT_GE(a.slots.size(), 3u);
    std::set<std::string> kinds;
    bool delayed = false;
    for (size_t i = 0; i < a.slots.size(); i++) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(a.slots[i].empty());
        // Slots are counted from 0 here but from 1 in the picture names, so the first slot needs
        // on_action1.tga.
        std::string n = std::to_string(i + 1);
        EXPECT_TRUE(kitFileExists(kitPath("tavo/glui/on_action" + n + ".tga")));
        EXPECT_TRUE(kitFileExists(kitPath("tavo/glui/off_action" + n + ".tga")));
        for (const KitAction &action : a.slots[i]) {
            kinds.insert(action.kind);
            delayed = delayed || action.delay > 0;
            if (action.kind != "noreverse") {
                EXPECT_TRUE(kitFileExists(kitPath("tavo/" + action.object + ".mod"))) << action.object;
            }
        }
    }
    EXPECT_TRUE(kinds.count("xyz"));
    EXPECT_TRUE(kinds.count("txyz") || kinds.count("axis"));
    EXPECT_TRUE(kinds.count("move"));
    EXPECT_TRUE(delayed);
}

// Paint mode offers entries longer than three characters ending in "tga".
TEST(KitData, AlternativeTexturesAreOffered)
{
    size_t offered = 0;
    for (const char *folder : { "tavo/textures", "tavo/bonus" }) {
        for (const std::string &name : kitFilesEndingIn(kitPath(folder), "tga")) {
            // The suffix has no dot, so a file called just "tga" would be listed, and this is what
            // rejects it.
            EXPECT_GT(name.size(), 3u);
            offered++;
        }
    }
    EXPECT_GE(offered, 4u);
}
