// main.cpp -- plindar_kitgen: writes the whole data tree (kit, interface, sounds) into a folder
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/kitgen/font.h"
#include "tools/kitgen/icons.h"
#include "tools/kitgen/kit.h"
#include "tools/kitgen/modwrite.h"
#include "tools/kitgen/textures.h"
#include "tools/kitgen/uiimages.h"
#include "tools/kitgen/wav.h"

// Generates a complete data folder for the kit in one run. main opens the font, builds the kit and
// its textures and checks them before the first call to kgWrite, so a kit that breaks a rule ends
// the run with no file written by it. After that the texts, models, images and sounds each become
// a byte vector that passes through kgWrite, which counts successes and failures in the shared
// KgOutput. The exit code is 2 for wrong usage and 1 for a missing font, a failed check or a
// failed write.
struct KgOutput {
    std::filesystem::path root;
    int written;
    int failed;
};

static void kgWrite(KgOutput &out, const std::string &relative, const std::vector<unsigned char> &bytes)
{
    std::filesystem::path path = out.root / relative;
    std::error_code error;
    // A failure here is not reported by itself: the stream then fails to open and the test after
    // close catches it.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize)bytes.size());
    // Closing flushes the buffer, so a full disk may show up only now; testing the stream earlier
    // could count a cut-off file as written.
    file.close();
    if (!file) {
        std::printf("kitgen: cannot write %s\n", path.string().c_str());
        out.failed++;
        return;
    }
    out.written++;
}

static void kgWriteText(KgOutput &out, const std::string &relative, const std::string &text)
{
    kgWrite(out, relative, std::vector<unsigned char>(text.begin(), text.end()));
}

static void kgWriteImages(KgOutput &out, const std::string &folder, const std::vector<KgNamedImage> &images)
{
    // The folder is joined as plain text, so it must end in a slash.
    for (const KgNamedImage &n : images)
        kgWrite(out, folder + n.path, kgTgaBytes(n.image));
}

// Every image a model names must be among the generated ones.
static int kgCheckTextures(const KgKit &kit, const std::vector<KgNamedImage> &textures)
{
    static const char *faces[6] = { "_right", "_left", "_back", "_front", "_top", "_bottom" };
    int ok = 1;
    for (const KgModel &m : kit.models) {
        for (const KgLayer &layer : m.layers) {
            std::vector<std::string> names = { layer.texture, layer.reflect, layer.normalMap };
            // A cube map is stored as a base name: "sky" stands for six files, "sky_right.tga" to
            // "sky_bottom.tga", and each must exist.
            if (!layer.cubeMap.empty()) {
                for (const char *face : faces)
                    names.push_back(layer.cubeMap + face + ".tga");
            }
            for (const std::string &name : names) {
                if (!name.empty() && !kgFindImage(textures, name)) {
                    std::printf("kitgen: %s names a missing image %s\n", m.name.c_str(), name.c_str());
                    ok = 0;
                }
            }
        }
    }
    return ok;
}

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::printf("usage: plindar_kitgen <output folder> [font file]\n"
                    "Writes tavo/, ui/ and audio/ of the demo kit Tavomir into the folder.\n");
        return 2;
    }
    const char *fontPath = argc == 3 ? argv[2] : KITGEN_DEFAULT_FONT;
    KgFont font;
    if (!kgFontOpen(font, fontPath)) {
        std::printf("kitgen: cannot open the font %s\n", fontPath);
        return 1;
    }
    KgKit kit;
    int ok = kgBuildKit(kit);
    std::vector<KgNamedImage> textures = kgMakeTextures();
    // The check stands left of && so that it runs even when kgBuildKit has failed, and one run
    // prints the problems of both.
    ok = kgCheckTextures(kit, textures) && ok;
    if (!ok) {
        kgFontClose(font);
        return 1;
    }

    KgOutput out = { argv[1], 0, 0 };
    kgWriteText(out, "tavo/database.tcl", kgDatabaseText(kit));
    kgWriteText(out, "tavo/custom.tcl", kgCustomText());
    kgWriteText(out, "tavo/actions.tcl", kgActionsText(kit));
    for (const KgModel &m : kit.models)
        kgWriteText(out, "tavo/" + m.name + ".mod", kgModelText(m));
    kgWriteImages(out, "tavo/", textures);
    kgWriteImages(out, "tavo/glui/", kgMakeKitIcons(kit, textures, font));
    kgWriteImages(out, "ui/", kgMakeUiImages(font));
    for (const char *sound : { "select", "moved", "done", "inplace" })
        kgWrite(out, std::string("audio/") + sound + ".wav", kgWavBytes(kgSynthSound(sound), KG_SOUND_RATE));
    kgFontClose(font);

    std::printf("plindar_kitgen: %d files written under %s\n", out.written, argv[1]);
    return out.failed ? 1 : 0;
}
