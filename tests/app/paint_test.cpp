// paint_test.cpp -- paint mode: offered names, texture copies, the bucket grid and the paint bar
#include "app/paint.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/modebar.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "scene/scene.h"
#include "tests/support/in_child.h"
#include "toolkit/glui.h"

// Drives paint mode without a window: it writes small pictures and models into a fixture kit,
// calls the paint functions directly and compares files, console text and widgets with worked-out
// values. The Paint fixture points the shared application state at that kit and undoes this after
// each test. The tests go from the names offered, through copying one texture over another, to the
// bucket grid and the paint bar. A bucket opens only over a "bottom" button named by the state's
// paintTextureName, so those tests make the button and set the name first.
static std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last line of console output, with its newline.
static std::string lastLine(const std::string &out)
{
    // The search starts before the closing newline, or it would find that one: in "a\nb\n" it
    // starts at index 2, finds the newline at 1 and gives "b\n". Output shorter than two
    // characters is given back whole, since size() - 2 would wrap around.
    size_t start = out.size() < 2 ? std::string::npos : out.rfind('\n', out.size() - 2);
    return start == std::string::npos ? out : out.substr(start + 1);
}

// A 2 x 2 uncompressed true-colour TGA of one colour.
static std::string solidTga(unsigned char r, unsigned char g, unsigned char b)
{
    // The TGA header is 18 bytes, zero but for the image type (2, uncompressed true-colour), the
    // low bytes of width and height, and 24 bits a pixel.
    std::string t(18, '\0');
    t[2] = 2;
    t[12] = 2;
    t[14] = 2;
    t[16] = 24;
    // TGA stores a pixel as blue, green, red, so the arguments go in reversed.
    for (int i = 0; i < 4; i++)
        t += std::string{ (char)b, (char)g, (char)r };
    return t;
}

// The corners of a unit square, numbered 1 to 4; texturedLayer() refers to these numbers, so a
// model's text must start with this block.
static const char kPoints[] = "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n";

// One textured quad layer of the four points.
static std::string texturedLayer(const char *name, const char *texture)
{
    return std::string("layer ") + name + " 1 1 1 s\ntriangles\n1 1 2 3 4\nimage 1 " + texture +
           " smooth x y\n";
}

// A null panel counts as empty.
static int countElements(const GluiPanel *panel)
{
    int n = 0;
    for (const GluiElement *e = panel ? panel->elements : nullptr; e; e = e->next)
        n++;
    return n;
}

// The application over a kit of our own in the fixture folder: both roots there, a
// window of W x H as far as the widgets know, an empty scene and no splash.
class Paint : public testing::Test {
protected:
    // The state keeps a bare pointer into this string, so it must not change once SetUp has handed
    // it over.
    std::string root;   // the roots, without a trailing separator
    std::string kit;    // its "tavo" folder, with one

    void SetUp() override
    {
        appMakeFixtureFolder("tavo");
        appMakeFixtureFolder("tavo/textures");
        appMakeFixtureFolder("tavo/bonus");
        root = appFixtureDir();
        root.pop_back();
        kit = appFixtureDir() + "tavo/";
        AppState *state = appGetState();
        appSetDefaults();
        setWindow(1024, 768);
        state->appFolder = state->modelFolder = root.c_str();
        state->uiFolder = "ui";
        state->splash = nullptr;
        // What sceneInit prints is caught and dropped, to keep it out of the test's own output.
        testing::internal::CaptureStdout();
        sceneInit(&state->scene);
        testing::internal::GetCapturedStdout();
        // The smallest tree with both kinds of part: the group r and its one child leaf, which the
        // paint-bar test reaches as root->firstChild.
        state->root = appReadTreeText("{ {R} r 0 0 0 0 0 0 0 0 0 0 0 0 1 }\n"
                                      "{ {Leaf} leaf 0 0 0 0 0 0 0 0 0 0 0 0 0 }\n");
    }

    void TearDown() override
    {
        AppState *state = appGetState();
        gluiDeleteAllPanels();
        sceneReset(&state->scene, 0);
        sceneBuildVertexArrays(&state->scene);
        appFreePartTree(state->root);
        appSetDefaults();
    }

    // The size is held twice, in the application state and in the widgets' view. With no window to
    // report it, both are set here together so that they can't disagree.
    void setWindow(int w, int h)
    {
        appGetState()->width = w;
        appGetState()->height = h;
        gluiGetView()->windowWidth = w;
        gluiGetView()->windowHeight = h;
    }

    // The name is relative to the kit folder: "textures/a.tga" lands in tavo/textures.
    void write(const std::string &name, const std::string &bytes)
    {
        appWriteFixtureBytes(("tavo/" + name).c_str(), bytes);
    }

    // A kit path as the console shows it: in the host's form.
    std::string shown(const std::string &relative) { return hostForm(root + "/tavo/" + relative); }
    // Takes the path by value and changes only its separators, so a test may write either kind;
    // dots and doubled parts stay as they are.
    static std::string hostForm(std::string path)
    {
        for (char &c : path)
            c = c == '\\' ? '/' : c;
        return path;
    }
};

TEST_F(Paint, OfferedNamesEndInLowerCaseTgaAfterMoreThanThreeCharacters)
{
    struct Case { const char *name; int offered; };
    // The dot isn't required: "xtga" has four characters and the right ending, so it is offered,
    // while "tga" is one too short. Case counts, and a null name is answered with 0.
    const Case cases[] = {
        { "stone.tga", 1 }, { "xtga", 1 },  { ".tga", 1 },    { "tga", 0 },
        { "stone.TGA", 0 }, { "a.Tga", 0 }, { "a.tgax", 0 },  { "", 0 },
        { "..", 0 },        { nullptr, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(c.offered, appIsOfferedTexture(c.name));
    }
}

TEST_F(Paint, CountsOnlyOfferedEntriesOfAFolder)
{
    for (const char *name : { "a.tga", "b.tga", "xtga", "C.TGA", "tga", "notes.txt" })
        write(std::string("textures/") + name, "x");
    write("bonus/gold.tga", "x");
    // Three of the six: a.tga, b.tga and xtga. C.TGA fails on case, tga on length and notes.txt on
    // its ending; a folder that isn't there counts as 0 as well.
    EXPECT_EQ(3, appCountTextureFiles("textures"));
    EXPECT_EQ(1, appCountTextureFiles("bonus"));
    EXPECT_EQ(0, appCountTextureFiles("missing"));
}

TEST_F(Paint, CopyReplacesThePartsTextureAndPrintsTheThreeLines)
{
    // Source and target differ in colour, so the bytes read back tell which picture the file
    // holds.
    write("textures/brick_red.tga", solidTga(200, 10, 10));
    write("wood.tga", solidTga(1, 2, 3));
    testing::internal::CaptureStdout();
    EXPECT_EQ(1, appCopyTextureFile("textures", "brick_red.tga", "wood.tga"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(solidTga(200, 10, 10), readFile(kit + "wood.tga"));
    EXPECT_EQ("Copying brick_red.tga\nSource " + shown("textures\\brick_red.tga") + "\nTarget " +
                  shown("wood.tga") + "\n",
              out);
    // the source stays as it is
    EXPECT_EQ(solidTga(200, 10, 10), readFile(kit + "textures/brick_red.tga"));
}

// The alternatives lie under the application folder, the part's texture under the model
// folder: with the two roots apart, each side is read or written in its own.
TEST_F(Paint, AlternativesComeFromTheApplicationFolderAndReplaceTheModelFoldersTexture)
{
    appMakeFixtureFolder("apps");
    appMakeFixtureFolder("apps/tavo");
    appMakeFixtureFolder("apps/tavo/textures");
    appMakeFixtureFolder("models");
    appMakeFixtureFolder("models/tavo");
    appMakeFixtureFolder("models/tavo/textures");
    std::string apps = appFixtureDir() + "apps", models = appFixtureDir() + "models";
    AppState *state = appGetState();
    // The state points into these two local strings, which therefore have to live until the last
    // call that uses the folders.
    state->appFolder = apps.c_str();
    state->modelFolder = models.c_str();
    appWriteFixtureBytes("apps/tavo/textures/brick_red.tga", solidTga(200, 10, 10));
    appWriteFixtureBytes("apps/tavo/textures/stone.tga", "x");
    // A decoy: the same name under the model folder in another colour. Were the source taken from
    // the wrong root, wood.tga would come out as 5, 5, 5.
    appWriteFixtureBytes("models/tavo/textures/brick_red.tga", solidTga(5, 5, 5));
    appWriteFixtureBytes("models/tavo/wood.tga", solidTga(1, 2, 3));
    appWriteFixtureBytes("apps/tavo/wood.tga", solidTga(1, 2, 3));
    // brick_red and stone lie under the application folder; counting in the model folder would
    // give 1.
    EXPECT_EQ(2, appCountTextureFiles("textures"));

    testing::internal::CaptureStdout();
    EXPECT_EQ(1, appCopyTextureFile("textures", "brick_red.tga", "wood.tga"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(solidTga(200, 10, 10), readFile(models + "/tavo/wood.tga"));
    // The application folder has a wood.tga too, and it must keep its old colour.
    EXPECT_EQ(solidTga(1, 2, 3), readFile(apps + "/tavo/wood.tga"));
    EXPECT_EQ("Copying brick_red.tga\nSource " + apps + "/tavo/textures/brick_red.tga\nTarget " +
                  models + "/tavo/wood.tga\n",
              out);
}

TEST_F(Paint, NamesThatWouldLeaveTheKitFoldersAreRefused)
{
    struct Case { const char *folder, *file, *texture; };
    // The names climb with either separator, climb out by way of a subfolder, end in "..", start
    // at a root or a drive, or are empty or null. The last two rows put the climb in the folder
    // and the null in the file.
    const Case cases[] = {
        { "textures", "../wood_old.tga", "wood.tga" },
        { "textures", "..\\wood_old.tga", "wood.tga" },
        { "textures", "new.tga", "../../outside.tga" },
        { "textures", "new.tga", "..\\outside.tga" },
        { "textures", "new.tga", "skins/../../outside.tga" },
        { "textures", "new.tga", "skins\\..\\..\\outside.tga" },
        { "textures", "new.tga", "skins/.." },
        { "textures", "new.tga", "/tmp/outside.tga" },
        { "textures", "new.tga", "\\outside.tga" },
        { "textures", "new.tga", "C:\\outside.tga" },
        { "textures", "new.tga", "c:outside.tga" },
        { "textures", "new.tga", "" },
        { "textures", "new.tga", nullptr },
        { "..", "new.tga", "wood.tga" },
        { "textures", nullptr, "wood.tga" },
    };
    // Both sources exist, wood_old.tga just where "../" from the textures folder leads, so a
    // refusal can come only from the name and not from a missing file.
    write("textures/new.tga", solidTga(9, 9, 9));
    write("wood_old.tga", solidTga(7, 7, 7));
    write("wood.tga", solidTga(1, 2, 3));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + (c.file ? c.file : "(null)") + " -> " +
                     (c.texture ? c.texture : "(null)"));
        testing::internal::CaptureStdout();
        EXPECT_EQ(0, appCopyTextureFile(c.folder, c.file, c.texture));
        std::string out = testing::internal::GetCapturedStdout();
        // the lines come all the same, the names as the host writes them, like every
        // path the console shows
        EXPECT_EQ(0u, out.find("Copying " + (c.file ? hostForm(c.file) : "") + "\n")) << out;
        EXPECT_NE(std::string::npos, out.find("\nTarget "));
        // A null file name leaves the "Copying" line blank after its space but appears as "(null)"
        // in the failure line, so the two expectations treat it differently.
        std::string said = std::string("could not copy texture: ") +
                           (c.file ? hostForm(c.file) : "(null)") + " over " +
                           (c.texture ? hostForm(c.texture) : "(null)") + ": name refused\n";
        EXPECT_EQ(said, lastLine(out));
        // First and last occurrence are the same place only when the text occurs once.
        EXPECT_EQ(out.find("could not"), out.rfind("could not")) << "one line per failure";
        EXPECT_EQ(solidTga(1, 2, 3), readFile(kit + "wood.tga"));
    }
    // One step up from the kit folder is the fixture folder, where "..\\outside.tga" and
    // "skins/../../outside.tga" would have written.
    EXPECT_FALSE(std::ifstream(appFixtureDir() + "outside.tga").good());
}

// Texture names are relative to the kit folder and may name a subfolder, in either
// separator; dots inside a name are no climb. The copy still goes through a temporary
// file beside the target.
TEST_F(Paint, TexturesInSubfoldersOfTheKitAreReplaced)
{
    // onDisk is where the texture must end up: backslashes act as separators and a "./" adds no
    // level.
    struct Case { const char *file, *texture, *onDisk; };
    const Case cases[] = {
        { "new.tga", "skins/wood.tga", "skins/wood.tga" },
        { "new.tga", "skins\\deep\\wood.tga", "skins/deep/wood.tga" },
        { "new.tga", "old..tga", "old..tga" },
        { "old..tga", "skins/./wood.tga", "skins/wood.tga" },
    };
    appMakeFixtureFolder("tavo/skins");
    appMakeFixtureFolder("tavo/skins/deep");
    write("textures/new.tga", solidTga(9, 9, 9));
    write("textures/old..tga", solidTga(8, 8, 8));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.texture);
        // Written anew in each round: skins/wood.tga is the target of the first and the last case,
        // and the last must replace a fresh picture, not the result of the first.
        write(c.onDisk, solidTga(1, 2, 3));
        testing::internal::CaptureStdout();
        EXPECT_EQ(1, appCopyTextureFile("textures", c.file, c.texture));
        std::string out = testing::internal::GetCapturedStdout();
        // The console shows the name as given apart from its separators, so "skins/./wood.tga"
        // keeps its "./" here although the file compared below is skins/wood.tga.
        EXPECT_NE(std::string::npos, out.find("\nTarget " + shown(c.texture) + "\n")) << out;
        EXPECT_EQ(readFile(kit + "textures/" + c.file), readFile(kit + c.onDisk));
    }
    // nothing of the temporary files is left beside the targets
    for (const char *folder : { "tavo", "tavo/skins", "tavo/skins/deep" }) {
        DIR *dir = opendir((appFixtureDir() + folder).c_str());
        ASSERT_NE(nullptr, dir);
        while (dirent *entry = readdir(dir))
            EXPECT_EQ(nullptr, strstr(entry->d_name, ".tmp")) << folder << "/" << entry->d_name;
        closedir(dir);
    }
}

// A failed copy says, after the three lines, which file failed and why; as root too,
// where permission bits stop nothing, so the failures are of another kind.
TEST_F(Paint, FailedCopyKeepsTheOldTextureAndSaysWhy)
{
    write("wood.tga", solidTga(1, 2, 3));
    write("textures/brick_red.tga", solidTga(200, 10, 10));
    // Folders with texture names: one stands in for a source that can't be read as a file, the
    // other for a target that can't be replaced by one.
    appMakeFixtureFolder("tavo/textures/folder.tga");
    appMakeFixtureFolder("tavo/stone.tga");
    struct Case {
        const char *file, *texture;
        std::string failed;   // the file named in the last line, with its reason
    };
    // The first two rows fail on the source and the third on the target, and the last line must
    // name the file at fault. The reasons come from strerror, so the wording is that of the C
    // library in use.
    const Case cases[] = {
        { "missing.tga", "wood.tga", shown("textures\\missing.tga") + ": " + strerror(ENOENT) },
        { "folder.tga", "wood.tga", shown("textures\\folder.tga") + ": " + strerror(EISDIR) },
        { "brick_red.tga", "stone.tga", shown("stone.tga") + ": " + strerror(EISDIR) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStdout();
        EXPECT_EQ(0, appCopyTextureFile("textures", c.file, c.texture));
        std::string out = testing::internal::GetCapturedStdout();
        // Even a missing source gets all three lines, so the failure line comes fourth; comparing
        // the whole output also rules out anything printed besides.
        std::string lines = std::string("Copying ") + c.file + "\nSource " +
                            shown(std::string("textures\\") + c.file) + "\nTarget " + shown(c.texture) + "\n";
        EXPECT_EQ(lines + "could not copy texture: " + c.failed + "\n", out);
        EXPECT_EQ(solidTga(1, 2, 3), readFile(kit + "wood.tga"));
    }
}

// The bucket over a paint-bar button "wood.tga" at (buttonX, 630) of "bottom".
struct BucketCase {
    const char *what;
    int height;
    // The button's y isn't kept here: the test puts it at height - 138, which is 630 for a window
    // 768 high.
    int buttonX;
    std::vector<const char *> textures, bonus;
    // expected grid cells in listing order (textures sorted, then bonus sorted): the
    // columns line up with the button's, the first within a cell of the left edge
    std::vector<std::pair<int, int>> cells;
};

// Cells are 74 apart. The first column is buttonX less whole cells (400 - 5 * 74 = 30) and the
// first row two cells above the button (630 - 148 = 482; 502 - 148 = 354 at height 640). Files a
// row are the total divided by the rows, rounded down: 10 / 4 = 2 makes five rows, 3 / 4 = 0 puts
// each file on its own, and 5 + 3 files over 4 rows give 2, so b0 takes the cell after t4.
static const BucketCase kBuckets[] = {
    { "10 files, 4 rows: 2 a row, 5 rows growing upwards", 768, 400,
      { "t0.tga", "t1.tga", "t2.tga", "t3.tga", "t4.tga", "t5.tga", "t6.tga", "t7.tga",
        "t8.tga", "t9.tga" },
      {},
      { { 30, 482 }, { 104, 482 }, { 30, 408 }, { 104, 408 }, { 30, 334 }, { 104, 334 },
        { 30, 260 }, { 104, 260 }, { 30, 186 }, { 104, 186 } } },
    { "3 files, 4 rows: none a row, each file a row of its own", 768, 60,
      { "a.tga", "b.tga", "c.tga" },
      {},
      { { 60, 482 }, { 60, 408 }, { 60, 334 } } },
    { "bonus files continue the row the textures ended in", 768, 252,
      { "t0.tga", "t1.tga", "t2.tga", "t3.tga", "t4.tga" },
      { "b0.tga", "b1.tga", "b2.tga" },
      { { 30, 482 }, { 104, 482 }, { 30, 408 }, { 104, 408 }, { 30, 334 }, { 104, 334 },
        { 30, 260 }, { 104, 260 } } },
    { "a window 640 high has 3 rows: 6 files, 2 a row", 640, 104,
      { "a.tga", "b.tga", "c.tga", "d.tga", "e.tga", "f.tga" },
      {},
      { { 30, 354 }, { 104, 354 }, { 30, 280 }, { 104, 280 }, { 30, 206 }, { 104, 206 } } },
};

TEST_F(Paint, BucketGridCells)
{
    for (const BucketCase &c : kBuckets) {
        SCOPED_TRACE(c.what);
        // The panels of the last round go first, so that the lookup of "bottom" and "bucket" can
        // find only this round's.
        gluiDeleteAllPanels();
        // The rounds rely on these calls leaving the folders empty: the ten files of the first
        // case would otherwise be counted in the second.
        appMakeFixtureFolder("tavo/textures");
        appMakeFixtureFolder("tavo/bonus");
        for (const char *name : c.textures)
            write(std::string("textures/") + name, "x");
        for (const char *name : c.bonus)
            write(std::string("bonus/") + name, "x");
        setWindow(1024, c.height);
        GluiPanel *bottom = gluiCreatePanel("bottom", 0, 630, 0, 1024, 768);
        gluiAddButton(bottom, "wood.tga", c.buttonX, c.height - 138, 0, 64, 64, nullptr, nullptr,
                      appOnPaintTextureButton);
        AppState *state = appGetState();
        state->paintTextureName = "wood.tga";
        appOpenTextureBucket();
        ASSERT_NE(nullptr, state->bucketPanel);
        ASSERT_EQ(state->bucketPanel, gluiFindPanel("bucket"));
        // A 64-pixel button and a gap of 10.
        EXPECT_EQ(74, state->bucketCell);
        size_t i = 0;
        for (GluiElement *e = state->bucketPanel->elements; e; e = e->next, i++) {
            // Stops at a surplus button before the index runs past the expected cells and the file
            // lists.
            ASSERT_LT(i, c.cells.size());
            size_t t = c.textures.size();
            // Past the textures the index goes on into the bonus list: with 5 textures, button 5
            // is bonus[0]. The lists are written in sorted order, as the bucket shows them.
            const char *file = i < t ? c.textures[i] : c.bonus[i - t];
            SCOPED_TRACE(file);
            EXPECT_EQ(std::string("bucket.") + file, e->name);
            EXPECT_EQ(c.cells[i].first, e->x);
            EXPECT_EQ(c.cells[i].second, e->y);
            EXPECT_EQ(64, e->width);
            // None of the files is called wood.tga, so no button is the chosen one and all stay
            // faint.
            EXPECT_FLOAT_EQ(0.45f, e->alpha);
            EXPECT_EQ(i < t ? appOnBucketTextureButton : appOnBucketBonusButton, e->callback);
        }
        // The loop alone would pass with too few buttons; the final count catches that.
        EXPECT_EQ(c.cells.size(), i);
    }
}

TEST_F(Paint, RowsFollowTheWindowHeight)
{
    struct Case { int height, rows; };
    // The heights stand on both sides of each step: a row is added just above 320 and again just
    // above 640, and 1536 still gives 4.
    const Case cases[] = { { 320, 2 }, { 321, 3 }, { 640, 3 }, { 641, 4 }, { 1536, 4 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        gluiDeleteAllPanels();
        setWindow(1024, c.height);
        GluiPanel *bottom = gluiCreatePanel("bottom", 0, 0, 0, 1024, c.height);
        // The folders hold no files here, so the row count is seen to depend on the height alone.
        gluiAddButton(bottom, "wood.tga", 400, 0, 0, 64, 64, nullptr, nullptr, nullptr);
        appGetState()->paintTextureName = "wood.tga";
        appOpenTextureBucket();
        EXPECT_EQ(c.rows, appGetState()->bucketRows);
    }
}

TEST_F(Paint, TheChosenTextureShowsAtFullAlphaAndOnceMoreAboveItsButton)
{
    for (const char *name : { "a.tga", "wood.tga", "z.tga" })
        write(std::string("textures/") + name, "x");
    GluiPanel *bottom = gluiCreatePanel("bottom", 0, 630, 0, 1024, 768);
    GluiElement *chosen = gluiAddButton(bottom, "wood.tga", 400, 630, 0, 64, 64, nullptr,
                                        nullptr, appOnPaintTextureButton);
    // Made faint beforehand, so that the full alpha found after opening must come from the bucket.
    gluiSetElementAlpha(chosen, 0.45f);
    AppState *state = appGetState();
    state->paintTextureName = "wood.tga";
    appOpenTextureBucket();
    EXPECT_FLOAT_EQ(1.0f, chosen->alpha);
    std::vector<GluiElement *> seen;
    for (GluiElement *e = state->bucketPanel->elements; e; e = e->next)
        seen.push_back(e);
    // Three files and one extra copy of the chosen one.
    ASSERT_EQ(4u, seen.size());
    // a.tga, then the extra copy above the button, then wood.tga's own cell, then z.tga
    EXPECT_STREQ("bucket.a.tga", seen[0]->name);
    EXPECT_FLOAT_EQ(0.45f, seen[0]->alpha);
    EXPECT_STREQ("bucket.wood.tga", seen[1]->name);
    EXPECT_EQ(400, seen[1]->x);
    // One cell below the first row at 482, which is one cell above the button: 556 = 630 - 74.
    // Grid cells start at 482, so the extra copy covers none of them.
    EXPECT_EQ(482 + 74, seen[1]->y);
    EXPECT_FLOAT_EQ(1.0f, seen[1]->alpha);
    EXPECT_EQ(0.0f, seen[1]->offsetX);   // no fly-in
    EXPECT_EQ(0.0f, seen[1]->offsetY);
    EXPECT_EQ(appOnBucketTextureButton, seen[1]->callback);
    EXPECT_STREQ("bucket.wood.tga", seen[2]->name);
    EXPECT_FLOAT_EQ(1.0f, seen[2]->alpha);
    EXPECT_STREQ("bucket.z.tga", seen[3]->name);
    EXPECT_FLOAT_EQ(0.45f, seen[3]->alpha);
}

TEST_F(Paint, BucketWithoutItsButtonOrFiles)
{
    AppState *state = appGetState();
    // No button has this name yet, so there is nothing to place the grid over and no panel is
    // made.
    state->paintTextureName = "gone.tga";
    appOpenTextureBucket();
    EXPECT_EQ(nullptr, gluiFindPanel("bucket"));
    EXPECT_EQ(nullptr, state->bucketPanel);

    // no alternatives at all: an empty bucket, nothing to choose
    appMakeFixtureFolder("tavo/textures");
    GluiPanel *bottom = gluiCreatePanel("bottom", 0, 630, 0, 1024, 768);
    // The same name again, now with its button: the missing files alone must not keep the bucket
    // from opening.
    gluiAddButton(bottom, "gone.tga", 400, 630, 0, 64, 64, nullptr, nullptr, nullptr);
    appOpenTextureBucket();
    ASSERT_NE(nullptr, state->bucketPanel);
    EXPECT_EQ(nullptr, state->bucketPanel->elements);
    EXPECT_EQ(0, state->bucketTotal);
}

// Alternatives that are no files, a FIFO among them: the bucket opens with a button for
// each, whose image cannot be read as a folder's cannot, and choosing one says the copy
// failed and keeps the texture. Neither waits for the FIFO's writer (each in a child).
TEST_F(Paint, ABucketAlternativeThatIsNoFileOpensAndIsRefusedWithoutBlocking)
{
    write("wood.tga", solidTga(1, 2, 3));
    write("textures/brick.tga", solidTga(200, 10, 10));
    appMakeFixtureFolder("tavo/textures/hole.tga");
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here; code that opened it plainly would hang.
    ASSERT_EQ(0, mkfifo((kit + "textures/pipe.tga").c_str(), 0644));
    GluiPanel *bottom = gluiCreatePanel("bottom", 0, 630, 0, 1024, 768);
    gluiAddButton(bottom, "wood.tga", 400, 630, 0, 64, 64, nullptr, nullptr,
                  appOnPaintTextureButton);
    appGetState()->paintTextureName = "wood.tga";
    // The log is cleared first, so the messages gathered below belong to this opening. Everything
    // comes back as one text because the child's widgets can't be looked at from the parent.
    auto openBucket = [] {
        gluiClearErrorLog();
        appOpenTextureBucket();
        std::string seen;
        for (GluiElement *e = appGetState()->bucketPanel->elements; e; e = e->next)
            seen += std::string(e->name) + (e->texture ? " shown" : " blank") + "\n";
        // Messages are read from slot 0 up to the first blank one.
        for (int slot = 0; gluiErrorMessage(slot)[0]; slot++)
            seen += gluiErrorMessage(slot) + std::string("\n");
        return seen;
    };
    // Gives a function to run later in a child. It captures only the pointer to the name, which is
    // enough because the callers pass string literals.
    auto choose = [](const char *file) {
        return [file] {
            testing::internal::CaptureStdout();
            appCopyTextureFile("textures", file, "wood.tga");
            return lastLine(testing::internal::GetCapturedStdout());
        };
    };
    // The answers come in the order of the functions: the opened bucket, then the folder, then the
    // FIFO.
    std::vector<std::string> said = testInChildren({ openBucket, choose("hole.tga"), choose("pipe.tga") });
    std::string textures = root + "/tavo/textures/";
    for (char &c : textures)
        c = c == '/' ? '\\' : c;   // as the reader keeps a path
    // the newest message first; without GL a readable image makes no texture either
    EXPECT_EQ("bucket.brick.tga blank\nbucket.hole.tga blank\nbucket.pipe.tga blank\n"
              "cannot open TGA file: " + textures + "pipe.tga\n"
              "cannot open TGA file: " + textures + "hole.tga\n"
              "Error in gluiOpenTGA (cannot make texture)\n",
              said[0]);
    EXPECT_EQ("could not copy texture: " + shown("textures\\hole.tga") + ": " + strerror(EISDIR) + "\n",
              said[1]);
    // A folder fails with EISDIR, but the FIFO is turned down as an invalid argument (EINVAL).
    EXPECT_EQ("could not copy texture: " + shown("textures\\pipe.tga") + ": " + strerror(EINVAL) + "\n",
              said[2]);
    // Files, unlike memory, are shared with the children, so a copy made in one of them would show
    // here.
    EXPECT_EQ(solidTga(1, 2, 3), readFile(kit + "wood.tga"));
}

// A leaf whose model uses wood.tga in two layers and, through a child model, wood.tga
// again and metal.tga: one paint-bar button per texture, in the order of first use.
TEST_F(Paint, PaintBarHoldsEachTextureOnceAndASecondBuildAddsNothing)
{
    write("wood.tga", solidTga(100, 60, 20));
    write("metal.tga", solidTga(90, 90, 90));
    // Four layers in two models name just two textures, which is why the bar must grow by two and
    // not by four.
    write("leaf.mod", kPoints + texturedLayer("a", "wood.tga") + texturedLayer("b", "wood.tga") +
                          "child fitting 0 0 0 1 1 1 0 0 0\n");
    write("fitting.mod",
          kPoints + texturedLayer("c", "wood.tga") + texturedLayer("d", "metal.tga"));

    AppState *state = appGetState();
    std::string path = kit + "leaf.mod";
    std::string folder = root + "\\tavo";
    state->partModel = sceneLoadModel(&state->scene, path.c_str(), folder.c_str());
    // A loaded model has a number above 0; 0 means no model, which the last case below uses.
    ASSERT_GT(state->partModel, 0);
    state->currentPart = state->root->firstChild;
    appResetBottomBar();
    // Sets where the first paint button goes; the next follows one cell later, at 500 + 74 = 574.
    state->barEndX = 500;
    GluiPanel *bottom = gluiFindPanel("bottom");
    ASSERT_NE(nullptr, bottom);
    // Counted before building, so the test doesn't depend on what the reset bar already holds.
    int before = countElements(bottom);
    appBuildPaintBar();
    ASSERT_EQ(before + 2, countElements(bottom));
    GluiElement *wood = gluiFindPanelElement("wood.tga", "bottom");
    GluiElement *metal = gluiFindPanelElement("metal.tga", "bottom");
    ASSERT_NE(nullptr, wood);
    ASSERT_NE(nullptr, metal);
    EXPECT_EQ(500, wood->x);
    EXPECT_EQ(574, metal->x);
    EXPECT_EQ(630, wood->y);
    EXPECT_EQ(64, wood->width);
    EXPECT_FLOAT_EQ(0.45f, metal->alpha);
    EXPECT_EQ(appOnPaintTextureButton, wood->callback);

    appBuildPaintBar();
    EXPECT_EQ(before + 2, countElements(bottom));

    // a group gets no paint bar
    state->currentPart = state->root;
    // The reset takes away the buttons built above; without it the old wood.tga would still be
    // found.
    appResetBottomBar();
    appBuildPaintBar();
    EXPECT_EQ(nullptr, gluiFindPanelElement("wood.tga", "bottom"));
    // nor a leaf without its model
    state->currentPart = state->root->firstChild;
    // The leaf is current again, so only the missing model can keep the bar from being built.
    state->partModel = 0;
    appBuildPaintBar();
    EXPECT_EQ(nullptr, gluiFindPanelElement("wood.tga", "bottom"));
}
