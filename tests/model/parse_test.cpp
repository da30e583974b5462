// parse_test.cpp -- the ".mod" parser: fatal lines with file and line, drops, sections, image and child lines
#include "model/parse.h"
#include "model/build.h"
#include "support_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

// Writes small ".mod" texts into a folder of its own, parses them and compares the resulting
// model, return value and kept message with expected values. parseTestFile does the writing,
// creating and parsing; the test then looks into the model's tables and must free the model
// itself. Tables of cases drive the fatal, dropped, section and image tests, while longer single
// files cover slot order and child, collide and joint lines. The kept message and the image count
// are shared by the whole process, so a model left unfreed in one test would upset the zero image
// count expected in a later one.
static std::string parseTestFolder;   // this run's own folder of fixtures

// Removes the fixtures when the run ends.
static void parseTestRemove()
{
    std::filesystem::remove_all(parseTestFolder);
}

// Builds the folder on the first call and returns the same path afterwards. The random number in
// the name keeps two runs at the same time from writing over one another's fixtures.
static std::string parseTestDir()
{
    // A reference, so the assignment below fills parseTestFolder itself. With a copy, the next
    // call would find it empty and build another folder, and parseTestRemove would not know the
    // path.
    std::string &dir = parseTestFolder;
    if (dir.empty()) {
        dir = modelTestPath("model_parse_" + std::to_string(std::random_device{}()) + "/");
        std::filesystem::create_directories(dir);
        // Registered inside the first-call branch, so it runs once. The string was constructed
        // before this call, so the handler runs before the string is destroyed and can still read
        // the path.
        atexit(parseTestRemove);
        // The images sit beside the ".mod" files because image lines name them relative to the
        // model's own folder. The solid ones differ in colour, so a test can tell which file was
        // loaded.
        modelTestWriteIndexTga(dir + "tex.tga", 8, 8);
        modelTestWriteSolidTga(dir + "env.tga", 8, 8, 1, 2, 3);
        modelTestWriteSolidTga(dir + "env2.tga", 8, 8, 4, 5, 6);
        modelTestWriteSolidTga(dir + "skin.tga", 8, 8, 200, 100, 50);
    }
    return dir;
}

// One file parsed into a new model; the caller frees the model.
struct ParseTestRun {
    Model      *model;
    int         result;
    std::string path;
};

// The text must be on disk before the parse, and the model is created with the same path so that
// names such as "tex.tga" resolve in the fixture folder. A failed parse still returns its model,
// which the caller frees too. Reusing a name reuses the path, so one file name serves a whole
// table of cases.
static ParseTestRun parseTestFile(const std::string &name, const std::string &text)
{
    ParseTestRun run;
    run.path = parseTestDir() + name;
    modelTestWriteText(run.path, text);
    run.model = modelCreate(run.path.c_str(), nullptr, nullptr);
    run.result = modelParseFile(run.model, run.path.c_str());
    return run;
}

// Turns a null message into "(none)", the same text parseTestExpected gives for a null message, so
// one string comparison covers both the presence and the absence of a message.
static std::string parseTestError()
{
    const char *error = modelLastError();
    return error ? error : "(none)";
}

static std::string parseTestExpected(const char *message, const std::string &path, int line)
{
    if (!message)
        return "(none)";
    char text[1024];
    snprintf(text, sizeof text, "%s (file: %s, line: %d)", message, path.c_str(), line);
    return text;
}

// The number is the slot number as written on the image line, starting at 1. The result is null
// both for an unknown layer and for an unused slot, so callers that dereference it directly rely
// on the file having made that slot.
static ModelImageSlot *parseTestSlot(Model *model, const char *layer, int number)
{
    ModelLayer *found = modelFindLayer(model, layer);
    return found ? (ModelImageSlot *)gluiTableFind(&found->imageSlots, number) : nullptr;
}

// Three points and the layer "a": five lines.
static const std::string kPrefix = "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\nlayer a 1 1 1 s\n";

struct FatalCase {
    const char *what;
    std::string text;
    const char *message;   // null: fatal without a message
    int         line;
};

static const FatalCase kFatal[] = {
    { "data first", "1 0 0 0\n", "Bad point or triangle data", 1 },
    { "data after a definition", kPrefix + "triangles\n0 1 2 3\nlayer b 1 1 1 s\n0 1 2 3\n",
      "Bad point or triangle data", 9 },
    { "short layer", "# one\n\n#two\nlayer a 1 1 1\n", "Bad layer definition", 4 },
    { "mirror axis", "layer a 1 1 1 s mirror w\n", "Bad image axis definition", 1 },
    { "duplicate layer", kPrefix + "layer a 0 0 0 s\n", "duplicate layer name not allowed", 6 },
    { "transparency count", kPrefix + "transparency 0.5 1\n", "Bad transparency data", 6 },
    { "shader count", kPrefix + "shader pixel\n", "Bad shader definition", 6 },
    { "reflect count", kPrefix + "reflect env.tga\n", "Bad reflection map definition", 6 },
    { "invisible count", kPrefix + "invisible 1 1\n", "Bad invisible data", 6 },
    { "invisible range", kPrefix + "invisible 300 0 0\n",
      "invisible color out of range (should be 0.0 to 1.0)", 6 },
    { "image key range", kPrefix + "image 2 invisible 0 2 0\n",
      "invisible color out of range (should be 0.0 to 1.0)", 6 },
    { "joint count", "joint j 0 0 0\n", "Bad joint definition", 1 },
    { "joint parent", "joint j 0 0 0 j\n", "Bad joint parent", 1 },
    { "image count", kPrefix + "image 1 tex.tga\n", "Bad image definition", 6 },
    { "smooth count", kPrefix + "image 1 tex.tga smooth x\n", "Bad image definition", 6 },
    { "displace count", kPrefix + "image 1 tex.tga displace x y\n", "Bad image definition", 6 },
    { "smooth axis", kPrefix + "image 1 tex.tga smooth x up\n", "Bad image axis definition", 6 },
    { "short form slot 12", kPrefix + "image 12 tex.tga x y\n", "Bad image axis definition", 6 },
    { "child 12 tokens", "child c 0 0 0 1 1 1 0 0 0 0\n", "Bad child data", 1 },
    { "child 16 tokens", "child c 0 0 0 1 0 0 0 1 0 0 0 1 1 1\n", "Bad child data", 1 },
    { "child text position", "child c 0 0 q 1 1 1 0 0 0\n", "Bad child data", 1 },
    { "child text matrix", "child c 0 0 0 q 0 0 0 1 0 0 0 1 1 1 1\n", "Bad child data", 1 },
    { "rotation text too long", "child c 0 0 0 1 1 1 x45.00000 0 0\n", "Bad child data", 1 },
    { "rotation text refused", "child c 0 0 0 1 1 1 0 w5 0\n", "Bad child data", 1 },
    { "collide count", "collide c box 0 0 0 1 1 1 1 0 0 0 1 0 0 0\n", "Bad collide object definition", 1 },
    { "collide type", "collide c Box 0 0 0 1 1 1 1 0 0 0 1 0 0 0 1\n", "Bad collide object definition", 1 },
    { "point count", "points\n1 0 0\n", "Bad point definition", 2 },
    { "colour count", kPrefix + "colors\n1 255 0 0\n", "Bad color definition", 7 },
    { "colour point", kPrefix + "gouraud\n9 255 0 0 255\n", "colour defined for an undefined point", 7 },
    { "triangle count", kPrefix + "triangles\n2 1 2\n", "Bad triangle definition", 7 },
    { "triangle type", kPrefix + "triangles\n6 1 2 3\n", "Bad triangle definition", 7 },
    { "type 5 count", kPrefix + "triangles\n5 0 1 2\n", "Bad triangle definition", 7 },
    { "type 1 count", kPrefix + "triangles\n1 1 2 3\n", "Bad triangle definition", 7 },
    { "uvee count", kPrefix + "uvees\n1 0\n", "Bad uvee definition", 7 },
    { "uvee layer", "points\n1 0 0 0\nuvees\n1 0 0\n", "cannot find layer for uvee", 4 },
    { "uvee point", kPrefix + "uvees\n9 0 0\n", "uvee point not found in model", 7 },
    { "normal count", kPrefix + "normals\n1 0\n", "Bad normal definition", 7 },
    { "line count", kPrefix + "lines\n2\n", "Bad line definition", 7 },
    { "type 5 line count", kPrefix + "lines\n5 0 1\n", "Bad line definition", 7 },
    { "weight count", "weights\n1\n", "Bad weight definition", 2 },
    { "weight joint", "joint j 0 0 0 world\nweights\n1 0.5\njoint world 0 0 0 root\nweights\n1 0.5\n",
      "cannot find joint", 6 },   // a "world" joint is never found
    { "no layer: transparency", "transparency 0.5\n", "layer does not exist", 1 },
    { "no layer: image", "image 1 tex.tga smooth x y\n", "layer does not exist", 1 },
    { "no layer: mirrorimage", "mirrorimage tex.tga\n", "layer does not exist", 1 },
    { "point id 0", "points\n0 0 0 0\n", nullptr, 2 },
    { "transparency range", kPrefix + "transparency 1.5\n", nullptr, 6 },
    { "shader kind", kPrefix + "shader geometry g.sh\n", nullptr, 6 },
    { "child scale 0", "child c 0 0 0 0 1 1 0 0 0\n", nullptr, 1 },
    { "collide size 0", "collide c box 0 0 0 1 0 1 1 0 0 0 1 0 0 0 1\n", nullptr, 1 },
    { "layer name 128", "layer " + std::string(128, 'n') + " 1 1 1 s\n", nullptr, 1 },
    { "mirrorimage without file", kPrefix + "mirrorimage\n", nullptr, 6 },
    { "image none", kPrefix + "image 1 none smooth x y\n", nullptr, 6 },
    { "normal id 0", "normals\n0 0 0 1\n", nullptr, 2 },
};

TEST(ModelParseFatal, MessageFileAndLine)
{
    for (const FatalCase &c : kFatal) {
        SCOPED_TRACE(c.what);
        modelSetError("from before");   // the parse clears it first
        // a fatal line stops the read: the point of the last line is never added
        ParseTestRun run = parseTestFile("fatal.mod", c.text + "path\npoints\n77 1 1 1\n");
        EXPECT_EQ(0, run.result);
        // For rows with a null message this expects "(none)", which also proves that "from before"
        // was cleared and not merely left unreplaced.
        EXPECT_EQ(parseTestExpected(c.message, run.path, c.line), parseTestError());
        EXPECT_EQ(nullptr, modelFindPoint(run.model, 77));
        modelFree(run.model);
    }
    // Several rows name an image before they fail. Freeing the model of a stopped parse must
    // release whatever it had loaded.
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelParseFatal, UnreadableImageKeepsTheReadersMessage)
{
    ParseTestRun run = parseTestFile("gone.mod", kPrefix + "image 1 gone.tga smooth x y\n");
    EXPECT_EQ(0, run.result);
    std::string error = parseTestError();
    // A position of 0 means the message starts with the reader's own words; the parser must not
    // replace them with a general image message. The file and line are still added at the end.
    EXPECT_EQ(0u, error.find("cannot open TGA file: ")) << error;
    EXPECT_NE(std::string::npos, error.find("gone.tga"));
    EXPECT_NE(std::string::npos, error.find("line: 6)"));
    modelFree(run.model);
    // The file exists, so the null model alone makes this return 0. The calls below do the same
    // for a null path and for a file that is not there.
    EXPECT_EQ(0, modelParseFile(nullptr, run.path.c_str()));
    Model *model = modelCreate("x.mod", nullptr, nullptr);
    EXPECT_EQ(0, modelParseFile(model, nullptr));
    EXPECT_EQ(0, modelParseFile(model, (parseTestDir() + "missing.mod").c_str()));
    modelFree(model);
}

TEST(ModelParseDrops, RefusedStripsAndUnknownLinesGoOn)
{
    // A file that is read to its end although some lines add nothing. The polygon and line counts
    // are those expected in layer "a" afterwards.
    struct DropCase {
        const char *what;
        std::string text;
        int polygons, lines;
        const char *message;   // left in the slot after a completed read
        int line;
    };
    // Most rows pair refused data with good data, so the count shows that reading went on. In
    // "missing point", the strip naming point 9 is dropped because the prefix defines points 1 to
    // 3, and the strip 3 2 1 is kept, giving one polygon. "no layer" still completes with result
    // 1, yet its message stays in the slot.
    const DropCase cases[] = {
        { "no layer", "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\ntriangles\n0 1 2 3\n", 0, 0,
          "layer does not exist", 6 },
        { "extra value 7", kPrefix + "triangles\n3 1 2 3 7\n0 1 2 3\n", 1, 0, nullptr, 0 },
        { "missing point", kPrefix + "triangles\n0 1 2 9\n2 3 2 1\n", 1, 0, nullptr, 0 },
        { "type 4 defaults", kPrefix + "triangles\n4 1 2 3 1\n", 1, 0, nullptr, 0 },
        { "line types", kPrefix + "lines\n7 1 2\n2 3\n5 4 1 2\n5 5 1 2\n", 0, 2, nullptr, 0 },
        { "capital Layer", kPrefix + "Layer b 1 1 1 s\ntriangles\n0 1 2 3\n", 1, 0, nullptr, 0 },
        { "float first", kPrefix + "1.5 foo\nfoo bar\ntriangles\n0 1 2 3\n", 1, 0, nullptr, 0 },
    };
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.what);
        ParseTestRun run = parseTestFile("drop.mod", c.text);
        EXPECT_EQ(1, run.result);
        EXPECT_EQ(parseTestExpected(c.message, run.path, c.line), parseTestError());
        ModelLayer *layer = (ModelLayer *)gluiTableFind(&run.model->layers, "a");
        EXPECT_EQ(c.polygons, layer ? gluiTableCount(&layer->polygons) : 0);
        EXPECT_EQ(c.lines, layer ? gluiTableCount(&layer->lines) : 0);
        // Expects one layer where "a" exists and none where it does not: 1 + 0 or 0 + 1. If "Layer
        // b" with its capital were taken as a layer line, the sum would be 2.
        EXPECT_EQ(1, gluiTableCount(&run.model->layers) + (layer ? 0 : 1));
        modelFree(run.model);
    }
}

TEST(ModelParseSections, EmptyFilesVersionAndLayerForms)
{
    // An empty text and one of comments alone are complete files: the parse succeeds and the
    // version keeps its default of 1.0.
    for (const char *text : { "", "# only\n#comments\n\n" }) {
        ParseTestRun run = parseTestFile("empty.mod", text);
        EXPECT_EQ(1, run.result);
        EXPECT_EQ(0, modelPointCount(run.model));
        EXPECT_EQ(0, gluiTableCount(&run.model->layers));
        EXPECT_EQ(1.0f, run.model->version);
        modelFree(run.model);
    }
    // The closing words of a layer line are optional. "mirror" needs an axis after it, so layer
    // seven, which ends at that word, stays unmirrored with the X axis. Layer eight has an axis,
    // but neither "double" nor "notmirror" is the word that turns its flag on.
    ParseTestRun run = parseTestFile("forms.mod",
                                     "version 3.5\n"
                                     "layer m 1 2 3 singlesided mirror -y\n"
                                     "layer seven 1 1 1 singlesided mirror\n"
                                     "layer eight 1 1 1 double notmirror x\n");
    ASSERT_EQ(1, run.result);
    EXPECT_EQ(3.5f, run.model->version);
    struct LayerCase { const char *name; int singleSided, mirror, axis; };
    const LayerCase layers[] = {
        { "m", 1, 1, MODEL_AXIS_NEG_Y }, { "seven", 1, 0, MODEL_AXIS_X }, { "eight", 0, 0, MODEL_AXIS_X },
    };
    for (const LayerCase &c : layers) {
        SCOPED_TRACE(c.name);
        ModelLayer *layer = modelFindLayer(run.model, c.name);
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(c.singleSided, layer->singleSided);
        EXPECT_EQ(c.mirror, layer->mirror);
        EXPECT_EQ(c.axis, layer->mirrorAxis);
    }
    // Layer colours are stored as written, with no clamping to 1.0.
    EXPECT_EQ(3.0f, modelFindLayer(run.model, "m")->blue);
    modelFree(run.model);
}

TEST(ModelParseSections, UveeSets)
{
    struct UveeCase { const char *line; int slot; };
    // One number after "uvees" picks the slot. With no number, or with two, the values go to slot
    // 1.
    const UveeCase cases[] = { { "uvees 2", 2 }, { "uvees", 1 }, { "uvees 2 3", 1 } };
    for (const UveeCase &c : cases) {
        SCOPED_TRACE(c.line);
        ParseTestRun run = parseTestFile("uvees.mod", kPrefix +
                                         "image 1 tex.tga smooth x y\nimage 2 tex.tga smooth x y\n" +
                                         c.line + "\n1 0.5 0.25\n");
        ASSERT_EQ(1, run.result);
        // Both slots are examined, so values that land in the wrong slot, or in both, fail as
        // well.
        for (int slot = 1; slot <= 2; slot++) {
            ModelUV *uv = (ModelUV *)gluiTableFind(&parseTestSlot(run.model, "a", slot)->uvs, 1);
            EXPECT_EQ(slot == c.slot, uv != nullptr) << "slot " << slot;
            if (uv) {
                EXPECT_EQ(0.5f, uv->u);
                EXPECT_EQ(0.25f, uv->v);
            }
        }
        modelFree(run.model);
    }
}

TEST(ModelParseSections, ColourBytesAndNormalAngles)
{
    struct ColorCase { const char *line; float rgba[4]; };
    // The rows fit one rule: a channel is cut to a whole number, its low byte is kept, and a byte
    // above 1 is scaled by 1/255. So 0.5 becomes 0, 1.9 becomes 1, -1 becomes 255 and then 1.0,
    // and 300.7 becomes 300, then 44, then about 0.173. A plain 1 stays full intensity and is not
    // taken as 1/255.
    const ColorCase colors[] = {
        { "1 0.5 0.5 0.5 1", { 0, 0, 0, 1 } },
        { "1 255 128 0 255", { 1, 128 * 0.003921569f, 0, 1 } },
        { "1 1.9 0 1 0", { 1, 0, 1, 0 } },
        { "1 256 1 0 255", { 0, 1, 0, 1 } },            // 256 keeps 0: no byte scaling
        { "1 -1 0 0 128", { 1, 0, 0, 128 * 0.003921569f } },
        { "1 300.7 0 0 0", { 44 * 0.003921569f, 0, 0, 0 } },
    };
    for (const ColorCase &c : colors) {
        SCOPED_TRACE(c.line);
        // No layer is defined here: colours belong to the model and need just their point, unlike
        // normals and uvees.
        ParseTestRun run = parseTestFile("color.mod", std::string("points\n1 0 0 0\ncolors\n") + c.line + "\n");
        ASSERT_EQ(1, run.result);
        ModelColor *color = (ModelColor *)gluiTableFind(&run.model->colors, 1);
        ASSERT_NE(nullptr, color);
        EXPECT_FLOAT_EQ(c.rgba[0], color->red);
        EXPECT_FLOAT_EQ(c.rgba[1], color->green);
        EXPECT_FLOAT_EQ(c.rgba[2], color->blue);
        EXPECT_FLOAT_EQ(c.rgba[3], color->alpha);
        modelFree(run.model);
    }
    struct NormalCase { const char *line; float n[3]; };
    // Two values are angles in degrees, a turn in the xy plane and then a rise towards z: (cos a
    // cos b, sin a cos b, sin b). For 180 and 45 that is (-0.707, 0, 0.707). Three values are a
    // vector brought to unit length: 1 2 2 has length 3, giving thirds. Point 9 is not in the
    // prefix, so a normal may name an undefined point.
    const NormalCase normals[] = {
        { "9 90 0", { 0, 1, 0 } }, { "9 0 90", { 0, 0, 1 } }, { "9 0 -90", { 0, 0, -1 } },
        { "9 180 45", { -0.70710678f, 0, 0.70710678f } }, { "9 1 2 2", { 1.0f / 3, 2.0f / 3, 2.0f / 3 } },
    };
    for (const NormalCase &c : normals) {
        SCOPED_TRACE(c.line);
        ParseTestRun run = parseTestFile("normal.mod", kPrefix + "surface\n" + c.line + "\n");
        ASSERT_EQ(1, run.result);
        ModelNormal *n = (ModelNormal *)gluiTableFind(&modelFindLayer(run.model, "a")->surfaceNormals, 9);
        ASSERT_NE(nullptr, n);
        // The angle rows pass through sine and cosine, which do not give exact zeros, hence a
        // tolerance where other tests compare exactly.
        EXPECT_NEAR(c.n[0], n->x, 1e-5);
        EXPECT_NEAR(c.n[1], n->y, 1e-5);
        EXPECT_NEAR(c.n[2], n->z, 1e-5);
        modelFree(run.model);
    }
}

TEST(ModelParseImages, WorkedExample)
{
    // The four points are the corners of a unit square in the xy plane, and one type 1 strip uses
    // them all. That makes the box, the centre and the image coordinates below easy to work out by
    // hand.
    ParseTestRun run = parseTestFile("example.mod",
                                     "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n"
                                     "layer body 1 0 0 singlesided\ntriangles\n1 1 2 3 4\n"
                                     "image 1 skin.tga smooth x y\n");
    ASSERT_EQ(1, run.result);
    Model *model = run.model;
    EXPECT_EQ(4, modelPointCount(model));
    EXPECT_EQ(1.0f, model->boxMax[0]);
    EXPECT_EQ(1.0f, model->boxMax[1]);
    ModelLayer *layer = modelFindLayer(model, "body");
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(1.0f, layer->red);
    EXPECT_EQ(1, layer->singleSided);
    EXPECT_EQ(0.5f, layer->center[0]);
    EXPECT_EQ(0.5f, layer->center[1]);
    ASSERT_EQ(1, gluiTableCount(&layer->polygons));
    ModelPolygon *polygon = (ModelPolygon *)gluiTableFirst(&layer->polygons, nullptr, nullptr);
    // The leading 1 is the strip type and is not counted as a point; the four ids after it are.
    EXPECT_EQ(4, polygon->count);
    EXPECT_EQ(0, polygon->extraValue);
    ModelImageSlot *slot = parseTestSlot(model, "body", 1);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(MODEL_IMAGE_SMOOTH, slot->mode);
    EXPECT_STREQ("skin.tga", slot->mainTexture.name);
    ASSERT_NE(nullptr, slot->mainTexture.pixels);
    // skin.tga is filled with 200, 100, 50, so the first byte shows that this file was loaded.
    EXPECT_EQ(200, slot->mainTexture.pixels[0]);
    EXPECT_EQ(MODEL_AXIS_X, slot->uAxis);
    EXPECT_EQ(MODEL_AXIS_Y, slot->vAxis);
    EXPECT_EQ(1.0f, slot->strength);
    // With axes x and y, u runs along x over the layer's width and v is turned over: v = 1 - y
    // here. Point 1 at (0, 0) gets (0, 1) and point 4 at (1, 1) gets (1, 0).
    const float expected[4][2] = { { 0, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 } };
    for (int id = 1; id <= 4; id++) {
        SCOPED_TRACE(id);
        ModelUV *uv = (ModelUV *)gluiTableFind(&slot->uvs, id);
        ASSERT_NE(nullptr, uv);
        EXPECT_EQ(expected[id - 1][0], uv->u);
        EXPECT_EQ(expected[id - 1][1], uv->v);
    }
    modelFree(model);
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelParseImages, SlotFormModes)
{
    // One line for each form the word after the file name can take. All use the same image in
    // different slots, so the modes cannot be confused with differences between images.
    ParseTestRun run = parseTestFile("modes.mod", kPrefix +
                                     "image 1 tex.tga reflect\n"
                                     "image 2 tex.tga additive 0.3\n"
                                     "image 3 tex.tga smooth -x z 0.5\n"
                                     "image 4 tex.tga decal y -z\n"
                                     "image 5 tex.tga displace x y 0.2\n"
                                     "image 6 tex.tga normal 0.7\n"
                                     "image 7 tex.tga other 0.9\n"
                                     "image 8 tex.tga mirror 0.9\n"
                                     "image 9 tex.tga alpha\n");
    ASSERT_EQ(1, run.result) << parseTestError();
    struct SlotCase { int slot; int mode; int u, v; float strength; };
    // A strength is read after additive and normal, and after the two axes of smooth and displace;
    // left out, it is 1.0. The 0.9 after "other" and "mirror" is ignored. Slots 8 and 9 keep mode
    // none because their image does not serve as an ordinary main picture.
    const SlotCase cases[] = {
        { 1, MODEL_IMAGE_REFLECT, 0, 0, 1.0f },
        { 2, MODEL_IMAGE_ADDITIVE, 0, 0, 0.3f },
        { 3, MODEL_IMAGE_SMOOTH, MODEL_AXIS_NEG_X, MODEL_AXIS_Z, 0.5f },
        { 4, MODEL_IMAGE_DECAL, MODEL_AXIS_Y, MODEL_AXIS_NEG_Z, 1.0f },
        { 5, MODEL_IMAGE_DISPLACE, MODEL_AXIS_X, MODEL_AXIS_Y, 0.2f },
        { 6, MODEL_IMAGE_NORMAL, 0, 0, 0.7f },
        { 7, MODEL_IMAGE_SMOOTH, 0, 0, 1.0f },   // another word: smooth, no strength read
        { 8, MODEL_IMAGE_NONE, 0, 0, 1.0f },
        { 9, MODEL_IMAGE_NONE, 0, 0, 1.0f },
    };
    for (const SlotCase &c : cases) {
        SCOPED_TRACE(c.slot);
        ModelImageSlot *slot = parseTestSlot(run.model, "a", c.slot);
        ASSERT_NE(nullptr, slot);
        EXPECT_EQ(c.mode, slot->mode);
        EXPECT_EQ(c.u, slot->uAxis);
        EXPECT_EQ(c.v, slot->vAxis);
        EXPECT_FLOAT_EQ(c.strength, slot->strength);
    }
    ModelImageSlot *normal = parseTestSlot(run.model, "a", 6);
    std::string texPath = modelPathJoin(run.model, "tex.tga");
    // Compares addresses, not contents: asking for the normal map of the same path again must
    // return the pixels the slot already uses.
    EXPECT_EQ(modelImageNormalMap(texPath.c_str()), normal->mainTexture.pixels);
    // "mirror" fills the slot's second texture and leaves the main one empty.
    EXPECT_NE(nullptr, parseTestSlot(run.model, "a", 8)->mirrorTexture.pixels);
    EXPECT_EQ(nullptr, parseTestSlot(run.model, "a", 8)->mainTexture.pixels);
    EXPECT_EQ(MODEL_ALPHA_IMAGE, parseTestSlot(run.model, "a", 9)->alphaSource);
    modelFree(run.model);
    // This also shows that the normal map request above took no lasting reference.
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelParseImages, ShortFormAfterReflectionsAndKeys)
{
    // the reflection of the last slot moves up; the image takes its place
    ParseTestRun run = parseTestFile("short.mod", kPrefix +
                                     "reflect env.tga 0.5\nreflect env2.tga 0.25\nimage tex.tga x y\n"
                                     "reflect env.tga 1 add\nimage tex.tga -x -y\n");
    ASSERT_EQ(1, run.result) << parseTestError();
    struct SlotCase { int slot; const char *name; int mode; int u; float strength; };
    const SlotCase cases[] = {
        { 1, "env.tga", MODEL_IMAGE_REFLECT, 0, 0.5f },
        { 2, "tex.tga", MODEL_IMAGE_SMOOTH, MODEL_AXIS_X, 1.0f },
        { 3, "env2.tga", MODEL_IMAGE_REFLECT, 0, 0.25f },
        { 4, "env.tga", MODEL_IMAGE_ADDITIVE, 0, 1.0f },   // additive maps stay where they are
        { 5, "tex.tga", MODEL_IMAGE_SMOOTH, MODEL_AXIS_NEG_X, 1.0f },
    };
    // Five lines make five slots, so moving a reflection neither loses a slot nor leaves an extra
    // one.
    ASSERT_EQ(5, modelImageSlotCount(run.model, "a"));
    for (const SlotCase &c : cases) {
        SCOPED_TRACE(c.slot);
        ModelImageSlot *slot = parseTestSlot(run.model, "a", c.slot);
        ASSERT_NE(nullptr, slot);
        EXPECT_STREQ(c.name, slot->mainTexture.name);
        EXPECT_NE(nullptr, slot->mainTexture.pixels);
        EXPECT_EQ(c.mode, slot->mode);
        EXPECT_EQ(c.u, slot->uAxis);
        EXPECT_FLOAT_EQ(c.strength, slot->strength);
    }
    // The moved slot still holds exactly one reference. A count of 2 would keep the image loaded
    // after the model is freed.
    EXPECT_EQ(1, modelImageFind(modelPathJoin(run.model, "env2.tga"))->refCount);
    modelFree(run.model);

    // a slot made by a colour key has no image yet: the short form fills it
    run = parseTestFile("keyed.mod", kPrefix + "invisible 0 0 0\nimage tex.tga x y\n");
    ASSERT_EQ(1, run.result);
    // The key line alone made slot 1, and the image must use that slot instead of opening a second
    // one.
    EXPECT_EQ(1, modelImageSlotCount(run.model, "a"));
    ModelImageSlot *slot = parseTestSlot(run.model, "a", 1);
    EXPECT_STREQ("tex.tga", slot->mainTexture.name);
    // The derived pixels are the copy with the colour key applied, four bytes to a pixel with
    // alpha last. The key was given before the image, so it had to be kept in the slot until the
    // image arrived.
    ASSERT_NE(nullptr, slot->mainTexture.derivedPixels);
    EXPECT_EQ(0, slot->mainTexture.derivedPixels[3]);   // pixel (0, 0) of the index image is black
    // Byte 7 is the alpha of the second pixel, which does not match the black key and stays
    // opaque.
    EXPECT_EQ(255, slot->mainTexture.derivedPixels[7]);
    modelFree(run.model);
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelParseImages, MirrorImageKeepsTheMainKeyedCopy)
{
    // The key comes before the mirror image, so loading the mirror has to leave the keyed main
    // copy in place. Naming env.tga twice checks that a repeated mirror image leaves no extra
    // reference behind.
    ParseTestRun run = parseTestFile("mirror.mod", kPrefix +
                                     "image 1 tex.tga smooth x y\nimage 1 invisible 0 0 0\n"
                                     "mirrorimage env.tga\nmirrorimage env.tga\n");
    ASSERT_EQ(1, run.result) << parseTestError();
    ModelImageSlot *slot = parseTestSlot(run.model, "a", 1);
    ASSERT_NE(nullptr, slot->mainTexture.derivedPixels);
    EXPECT_EQ(0, slot->mainTexture.derivedPixels[3]);
    EXPECT_STREQ("env.tga", slot->mirrorTexture.name);
    ASSERT_NE(nullptr, slot->mirrorTexture.derivedPixels);
    // env.tga is solid 1, 2, 3, which is close to the black key but not equal to it, so its pixel
    // stays opaque.
    EXPECT_EQ(255, slot->mirrorTexture.derivedPixels[3]);
    // The layer line asks for no transparency, so the flag has to come from the lines that follow
    // it.
    EXPECT_EQ(1, modelFindLayer(run.model, "a")->transparent);
    modelFree(run.model);
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelParseImages, PendingUVsStayInTheirFile)
{
    // within a file the next new slot takes them
    ParseTestRun run = parseTestFile("pending.mod", kPrefix + "uvees 3\n1 0.1 0.2\nimage 3 tex.tga smooth x y\n");
    ASSERT_EQ(1, run.result);
    EXPECT_NE(nullptr, gluiTableFind(&parseTestSlot(run.model, "a", 3)->uvs, 1));
    modelFree(run.model);
    // left waiting at the end of one file, they reach no slot of the next
    run = parseTestFile("left.mod", kPrefix + "uvees 3\n1 0.1 0.2\n");
    ASSERT_EQ(1, run.result);
    // The waiting values are gone once the read ends, even before the model is freed.
    EXPECT_EQ(0, modelPendingUVCount());
    modelFree(run.model);
    run = parseTestFile("next.mod", kPrefix + "image 1 tex.tga smooth x y\n");
    ASSERT_EQ(1, run.result);
    // The layer has no polygons from which the smooth image could work out coordinates, so an
    // entry here could have come from the previous file alone.
    EXPECT_EQ(0, gluiTableCount(&parseTestSlot(run.model, "a", 1)->uvs));
    modelFree(run.model);
}

TEST(ModelParseObjects, ChildCollideAndJointLines)
{
    // The wheel line has 11 words: name, position, scale and three rotation texts. The hub line
    // gives nine matrix values before the scale, then a joint name; the word after that is
    // ignored. The axle line ends at its scale and so has no joint. The joints come last, so a
    // child may name one that is not defined yet.
    ParseTestRun run = parseTestFile("objects.mod",
                                     "child wheel 1 2 3 2 2 2 0 0 z90\n"
                                     "child hub 1 2 3 1 0 0 0 0 -1 0 1 0 4 5 6 hip extra\n"
                                     "child axle 0 0 0 1 0 0 0 1 0 0 0 1 1 1 1\n"
                                     "collide c box 1 2 3 4 5 6 1 0 0 0 1 0 0 0 1\n"
                                     "collide d plane 0 0 0 1 1 1 1 0 0 0 1 0 0 0 1 0.5 0.25 0.125 9\n"
                                     "joint hip 1 2 3 world\njoint knee 0 0 0 hip 0.5\n"
                                     "weights\n4 0.5\n");
    ASSERT_EQ(1, run.result) << parseTestError();
    Model *model = run.model;
    ASSERT_EQ(3, gluiTableCount(&model->children));
    // Children are fetched by position, counted from 0 in file order, not by name.
    ModelChild *wheel = (ModelChild *)gluiTableGet(&model->children, 0, 1);
    ModelChild *hub = (ModelChild *)gluiTableGet(&model->children, 1, 1);
    ModelChild *axle = (ModelChild *)gluiTableGet(&model->children, 2, 1);
    EXPECT_STREQ("wheel", wheel->name);
    EXPECT_EQ(3.0f, wheel->position[2]);
    EXPECT_EQ(2.0f, wheel->scale[0]);
    // "z90" is a quarter turn about z, stored row by row: the cosine gives 0 at indexes 0 and 4,
    // and the sine gives -1 at index 1 and 1 at index 3.
    const float turned[9] = { 0, -1, 0, 1, 0, 0, 0, 0, 1 };
    for (int i = 0; i < 9; i++)
        EXPECT_NEAR(turned[i], wheel->rotation[i], 1e-6) << i;
    EXPECT_STREQ("", wheel->jointName);
    EXPECT_EQ(1.0f, wheel->attachWeight);
    EXPECT_STREQ("hip", hub->jointName);
    // Index 5 is the sixth of the nine matrix values on the hub line, so the matrix is stored in
    // the order written.
    EXPECT_EQ(-1.0f, hub->rotation[5]);
    EXPECT_EQ(6.0f, hub->scale[2]);
    EXPECT_STREQ("", axle->jointName);

    ModelCollide *c = (ModelCollide *)gluiTableGet(&model->collides, 0, 1);
    ModelCollide *d = (ModelCollide *)gluiTableGet(&model->collides, 1, 1);
    EXPECT_EQ(MODEL_COLLIDE_BOX, c->type);
    EXPECT_EQ(6.0f, c->size[2]);
    // The box line stops after its matrix, so these are the defaults: 1 for the first value, 0 for
    // the second and 1 for the last number. The plane line gives all four itself.
    EXPECT_EQ(1.0f, c->values[0]);
    EXPECT_EQ(0.0f, c->values[1]);
    EXPECT_EQ(1, c->value);
    EXPECT_EQ(MODEL_COLLIDE_PLANE, d->type);
    EXPECT_EQ(0.125f, d->values[2]);
    EXPECT_EQ(9, d->value);

    ModelJoint *hip = modelFindJoint(model, "hip");
    ModelJoint *knee = modelFindJoint(model, "knee");
    ASSERT_NE(nullptr, hip);
    ASSERT_NE(nullptr, knee);
    // With no factors written they default to 1.0, but once one is given the defaults no longer
    // apply: knee gives 0.5 and its second factor is 0.0.
    EXPECT_EQ(1.0f, hip->factors[1]);
    EXPECT_EQ(0.5f, knee->factors[0]);
    EXPECT_EQ(0.0f, knee->factors[1]);   // a missing factor reads 0.0
    // Weights go to the joint defined last, here knee and not its parent hip. Point 4 is not
    // defined in this file, and the weight is kept all the same.
    ModelWeight *weight = (ModelWeight *)gluiTableFind(&knee->weights, 4);   // the current joint
    ASSERT_NE(nullptr, weight);
    EXPECT_EQ(0.5f, weight->weight);
    modelFree(model);
}
