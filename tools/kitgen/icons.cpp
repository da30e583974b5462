// icons.cpp -- part icons (a rendering of the part and its name), splash, action toggles
#include "tools/kitgen/icons.h"

#include <string>

#include "tools/kitgen/render.h"

// Paints the kit's images and returns them with their file names: an icon for each node of the
// part tree, one splash screen, and an off and on picture for up to four action slots. Each is
// built back to front on a supersampled canvas, so later calls cover earlier ones, and is then
// averaged down without a colour key. Part icons and action pictures share one base of frame, sky
// and label bar; the rendered models go into the sky area above the bar.
static const int kgIconSize = 128;
static const int kgSuper = 3;   // samples per pixel along each axis

// Colour of each family of parts: the whole mill, base, tower, cap.
static KgColor kgBandColor(int band)
{
    // The band indexes the table directly, so it must be 0 to 3, as in the node table of kit.cpp.
    static const int rgb[4][3] = { { 176, 128, 24 }, { 110, 100, 86 }, { 150, 60, 44 }, { 40, 90, 150 } };
    return kgRgb(rgb[band][0], rgb[band][1], rgb[band][2]);
}

// Frame, sky behind the picture, the label bar with its text.
static KgCanvas kgIconBase(KgFont &font, const std::string &label, KgColor band, KgColor skyTop,
                           KgColor skyBottom)
{
    // The fill colour stays visible as the frame, 4 pixels wide, because the sky and the bar only
    // cover 4 to 124.
    KgCanvas c = kgCanvasMake(kgIconSize, kgIconSize, kgSuper, band);
    kgFillGradient(c, 4, 4, 124, 100, skyTop, skyBottom);
    kgFillRect(c, 4, 100, 124, 124, kgScaleColor(band, 0.8f), 1.0f);
    // A width of 116 in the 120-pixel bar leaves 2 pixels free at each side, unless the text is
    // still too wide at the smallest size.
    float size = kgFitTextSize(font, label, 19, 116);
    kgDrawLabel(c, font, label, size, 64, 119, kgRgb(255, 255, 255), kgRgb(30, 24, 20));
    return c;
}

static std::vector<std::string> kgModelsOf(const KgKit &kit, int node)
{
    std::vector<std::string> models;
    // A group below the root has a model of its own that names its children, so its ID is enough.
    if (kit.nodes[node].parent >= 0) {
        models.push_back(kit.nodes[node].id);
        return models;
    }
    // kgBuildModels makes no model for the root, so its direct children stand in for it: base,
    // tower and cap.
    for (int c : kit.nodes[node].children)
        models.push_back(kit.nodes[c].id);
    return models;
}

static KgImage kgPartIcon(const KgKit &kit, const std::vector<KgNamedImage> &textures, KgFont &font, int node)
{
    const KgNode &n = kit.nodes[node];
    KgColor band = kgBandColor(n.band);
    KgCanvas c = kgIconBase(font, n.label, band, kgRgb(226, 238, 250), kgRgb(190, 210, 228));
    kgRenderModels(c, kit, textures, kgModelsOf(kit, node), 8, 8, 120, 97, KgView{ 35, 18 });
    if (!n.children.empty()) {
        // A sub-assembly carries the number of its parts.
        std::string count = std::to_string(n.children.size());
        // The white disc of radius 13 under the band disc of 11 leaves a 2-pixel ring. Drawn after
        // the models, the badge stays on top of them. Only direct children count: the tower shows
        // 5.
        kgFillCircle(c, 108, 20, 13, kgRgb(255, 255, 255), 1.0f);
        kgFillCircle(c, 108, 20, 11, band, 1.0f);
        kgDrawText(c, font, count, 16, 108, 26, kgRgb(255, 255, 255));
    }
    return kgCanvasResolve(c, 0);
}

static KgImage kgSplash(const KgKit &kit, const std::vector<KgNamedImage> &textures, KgFont &font)
{
    KgCanvas c = kgCanvasMake(256, 192, kgSuper, kgRgb(120, 160, 80));
    kgFillGradient(c, 0, 0, 256, 140, kgRgb(90, 140, 215), kgRgb(205, 228, 246));
    kgFillGradient(c, 0, 140, 256, 192, kgRgb(126, 168, 84), kgRgb(84, 124, 56));
    // Node 0 is the root, so the whole mill is drawn. It ends at x 136, and the title, fitted to
    // 112 around 196, starts at 140.
    kgRenderModels(c, kit, textures, kgModelsOf(kit, 0), 6, 8, 136, 178, KgView{ 30, 8 });
    kgDrawLabel(c, font, "Tavomir", kgFitTextSize(font, "Tavomir", 34, 112), 196, 62, kgRgb(255, 255, 255),
                kgRgb(40, 50, 90));
    kgDrawLabel(c, font, "a tower windmill", 13, 196, 84, kgRgb(255, 255, 255), kgRgb(40, 50, 90));
    kgDrawLabel(c, font, "Plindar model kit", 12, 196, 102, kgRgb(250, 235, 180), kgRgb(40, 50, 90));
    kgFillRoundRect(c, 146, 150, 246, 178, 10, kgRgb(240, 180, 50), 1.0f);
    kgDrawText(c, font, "Click to start", 13, 196, 169, kgRgb(60, 40, 10));
    return kgCanvasResolve(c, 0);
}

// What each slot's toggle shows: the moving parts and an arrow of the motion.
static void kgActionGlyph(KgCanvas &c, int slot, KgColor ink)
{
    if (slot == 0) {
        kgStrokeArc(c, 64, 54, 42, 200, 340, 5, ink);
        kgArrowHead(c, 64 + 42 * 0.94f, 54 + 42 * 0.34f, 250, 14, 14, ink);
    } else if (slot == 1) {
        kgStrokeArc(c, 64, 104, 52, 65, 115, 5, ink);
        // The tip sits at the arc's end, 115 degrees, where the cosine is about -0.42 and the sine
        // 0.9.
        kgArrowHead(c, 64 - 52 * 0.42f, 104 - 52 * 0.9f, 200, 14, 14, ink);
    } else if (slot == 2) {
        kgStrokeArc(c, 34, 90, 52, 10, 60, 5, ink);
        // The arc ends at 60 degrees, so a head at 60 + 90 = 150 follows its tangent.
        kgArrowHead(c, 34 + 52 * 0.5f, 90 - 52 * 0.87f, 150, 14, 14, ink);
    } else {
        kgStrokeLine(c, 104, 90, 104, 30, 5, ink, 1.0f);
        // A head 14 long with its tip at 18 has its base at 32, which hides the line's end at 30.
        kgArrowHead(c, 104, 18, 90, 14, 16, ink);
    }
}

static KgImage kgActionImage(const KgKit &kit, const std::vector<KgNamedImage> &textures, KgFont &font, int slot,
                             int on)
{
    // Indexed by slot, so the order must match kit.slots and the branches of kgActionGlyph.
    static const char *models[4] = { "sails", "cap", "door", "sack" };
    const KgActionSlot &s = kit.slots[slot];
    // The state changes only colours; shapes and positions are the same in both pictures.
    KgColor band = on ? kgRgb(220, 140, 20) : kgRgb(70, 82, 100);
    KgColor top = on ? kgRgb(255, 236, 170) : kgRgb(200, 208, 218);
    KgColor bottom = on ? kgRgb(250, 200, 100) : kgRgb(160, 170, 184);
    KgCanvas c = kgIconBase(font, s.label, band, top, bottom);
    kgRenderModels(c, kit, textures, { models[slot] }, 14, 10, 114, 96, KgView{ 30, 15 });
    kgActionGlyph(c, slot, on ? kgRgb(200, 40, 20) : kgRgb(40, 50, 70));
    kgFillCircle(c, 16, 16, 8, on ? kgRgb(80, 230, 60) : kgRgb(60, 60, 60), 1.0f);
    return kgCanvasResolve(c, 0);
}

std::vector<KgNamedImage> kgMakeKitIcons(const KgKit &kit, const std::vector<KgNamedImage> &textures,
                                         KgFont &font)
{
    std::vector<KgNamedImage> out;
    for (size_t i = 0; i < kit.nodes.size(); i++)
        out.push_back({ kit.nodes[i].id + ".tga", kgPartIcon(kit, textures, font, (int)i) });
    out.push_back({ "splash.tga", kgSplash(kit, textures, font) });
    // The model table holds four names, hence the limit. File numbers start at 1: slot 0 gives
    // off_action1.tga and on_action1.tga. kgCheckId refuses IDs with these prefixes, and "splash",
    // so part icons cannot share a name with them.
    for (size_t i = 0; i < kit.slots.size() && i < 4; i++) {
        std::string n = std::to_string(i + 1);
        out.push_back({ "off_action" + n + ".tga", kgActionImage(kit, textures, font, (int)i, 0) });
        out.push_back({ "on_action" + n + ".tga", kgActionImage(kit, textures, font, (int)i, 1) });
    }
    return out;
}
