// load_test.cpp -- loading a model tree: missing files, child loops and failures, boxes, images
#include "model/load.h"
#include "support_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

static std::string loadTestFolder;   // this run's own folder of fixtures

// Removes the fixtures when the run ends.
static void loadTestRemove()
{
    std::filesystem::remove_all(loadTestFolder);
}

// The kit folder, written with a capital so that children are found through the
// lower-cased folder name the loader gives them.
static std::string loadTestDir()
{
    std::string &dir = loadTestFolder;
    if (dir.empty()) {
        dir = modelTestPath("model_load_" + std::to_string(std::random_device{}()) + "/");
        std::filesystem::create_directories(dir + "Kit");
        atexit(loadTestRemove);
        modelTestWriteSolidTga(dir + "Kit/paint.tga", 8, 8, 10, 20, 30);
        for (const char *face : { "right", "left", "back", "front", "top", "bottom" })
            modelTestWriteIndexTga(dir + "Kit/sky_" + face + ".tga", 8, 8);
        for (const char *face : { "right", "left", "back", "front", "bottom" })
            modelTestWriteIndexTga(dir + "Kit/cloud_" + face + ".tga", 8, 8);
    }
    return dir + "Kit/";
}

static std::string loadTestWrite(const std::string &name, const std::string &text)
{
    std::string path = loadTestDir() + name;
    modelTestWriteText(path, text);
    return path;
}

// The folder as the loader keeps it for children: lower-cased, joined with "\\".
static std::string loadTestChildDir()
{
    std::string lowered = loadTestDir();
    for (char &c : lowered)
        c = (char)tolower((unsigned char)c);
    return lowered + "\\";
}

static std::string loadTestError()
{
    const char *error = modelLastError();
    return error ? error : "(none)";
}

static const std::string kQuad = "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\nlayer q 1 1 1 s\ntriangles\n1 1 2 3 4\n";

TEST(ModelLoadTree, TexturedModelWithAChild)
{
    loadTestWrite("wheel.mod", "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\nlayer rim 1 1 1 double\n"
                               "triangles\n0 1 2 3\nimage 1 paint.tga smooth x y\n");
    std::string path = loadTestWrite("car.mod", "# car\n" + kQuad.substr(0, kQuad.find("layer")) +
                                     "2 2 0 0\n4 2 1 0\nlayer body 0.5 0.25 1 singlesided\n"
                                     "transparency 0.5\ntriangles\n1 1 2 3 4\n"
                                     "image 1 paint.tga smooth x y\n"
                                     "child Wheel 5 0 0 2 2 2 0 0 z90\n");
    modelSetError("from before");
    Model *car = modelLoad(path.c_str(), nullptr);
    ASSERT_NE(nullptr, car) << loadTestError();
    EXPECT_EQ("(none)", loadTestError());
    EXPECT_STREQ("car", car->baseName);
    EXPECT_EQ(nullptr, car->parent);
    EXPECT_EQ(4, modelPointCount(car));

    ModelLayer *body = modelFindLayer(car, "body");
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(0.25f, body->green);
    EXPECT_EQ(0.5f, body->alpha);
    EXPECT_EQ(1, body->transparent);
    EXPECT_EQ(1, body->singleSided);
    EXPECT_EQ(1, gluiTableCount(&body->polygons));
    EXPECT_EQ(1.0f, body->center[0]);
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&body->imageSlots, 1);
    ASSERT_NE(nullptr, slot);
    EXPECT_STREQ("paint.tga", slot->mainTexture.name);
    EXPECT_EQ(8, slot->mainTexture.width);
    ASSERT_NE(nullptr, slot->mainTexture.pixels);
    EXPECT_EQ(20, slot->mainTexture.pixels[1]);
    ModelUV *uv = (ModelUV *)gluiTableFind(&slot->uvs, 2);
    ASSERT_NE(nullptr, uv);
    EXPECT_EQ(1.0f, uv->u);
    EXPECT_EQ(1.0f, uv->v);

    ASSERT_EQ(1, gluiTableCount(&car->children));
    ModelChild *placement = (ModelChild *)gluiTableFirst(&car->children, nullptr, nullptr);
    EXPECT_STREQ("Wheel", placement->name);
    EXPECT_EQ(5.0f, placement->position[0]);
    EXPECT_EQ(2.0f, placement->scale[1]);
    EXPECT_NEAR(-1.0f, placement->rotation[1], 1e-6);
    Model *wheel = placement->model;
    ASSERT_NE(nullptr, wheel);
    EXPECT_EQ(car, wheel->parent);
    EXPECT_EQ(car->serialId + 1, wheel->serialId);
    EXPECT_STREQ("wheel", wheel->baseName);
    EXPECT_EQ(loadTestChildDir(), wheel->directory);
    ModelImageSlot *rim = (ModelImageSlot *)gluiTableFind(&modelFindLayer(wheel, "rim")->imageSlots, 1);
    ASSERT_NE(nullptr, rim);
    EXPECT_EQ(slot->mainTexture.pixels, rim->mainTexture.pixels);   // one cache entry
    EXPECT_EQ(2, modelImageFind(modelPathJoin(car, "paint.tga"))->refCount);

    // the child box (0, 0, 0)..(1, 1, 0) scaled 2, turned 90 about z, moved 5 along x
    const float boxMin[3] = { 0, 0, 0 }, boxMax[3] = { 5, 2, 0 };
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(boxMin[a], car->boxMin[a], 1e-5) << a;
        EXPECT_NEAR(boxMax[a], car->boxMax[a], 1e-5) << a;
    }
    modelFree(car);
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelLoadTree, MissingAndFailingTopLevelFiles)
{
    std::string bad = loadTestWrite("bad.mod", "layer p 1 1 1 s\nimage 1 paint.tga smooth x y\nlayer p 1 1 1 s\n");
    EXPECT_EQ(nullptr, modelLoad(bad.c_str(), nullptr));
    EXPECT_EQ("duplicate layer name not allowed (file: " + bad + ", line: 3)", loadTestError());
    EXPECT_EQ(0, modelImageCount());   // the half-built model gave its image back

    std::string missing = loadTestDir() + "nope.mod";
    EXPECT_EQ(nullptr, modelLoad(missing.c_str(), nullptr));
    EXPECT_EQ("could not find: " + missing, loadTestError());
    EXPECT_EQ(nullptr, modelLoad(nullptr, nullptr));

    // a given folder is kept as written and images are looked for in it
    std::string system = modelTestSystemPath(loadTestFolder.substr(modelTestPath("").size()) + "KIT\\");
    std::string path = loadTestWrite("given.mod", "layer p 1 1 1 s\nimage 1 paint.tga smooth x y\n");
    Model *model = modelLoad(path.c_str(), system.c_str());
    ASSERT_NE(nullptr, model) << loadTestError();
    EXPECT_EQ(system, model->directory);
    modelFree(model);
}

TEST(ModelLoadChildren, LoopsAreDropped)
{
    std::string self = loadTestWrite("self.mod", "points\n1 1 2 3\nchild self 0 0 0 1 1 1 0 0 0\n");
    Model *model = modelLoad(self.c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(0, gluiTableCount(&model->children));
    EXPECT_EQ("Child in child endless loop: self", loadTestError());
    EXPECT_EQ(3.0f, model->boxMax[2]);
    modelFree(model);

    // by base name, whatever the letter case
    std::string a = loadTestWrite("a.mod", "child B 0 0 0 1 1 1 0 0 0\n");
    loadTestWrite("b.mod", "points\n1 1 1 1\nchild A 0 0 0 1 1 1 0 0 0\n");
    model = modelLoad(a.c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(1, gluiTableCount(&model->children));
    Model *b = ((ModelChild *)gluiTableFirst(&model->children, nullptr, nullptr))->model;
    ASSERT_NE(nullptr, b);
    EXPECT_STREQ("b", b->baseName);
    EXPECT_EQ(0, gluiTableCount(&b->children));
    EXPECT_EQ("Child in child endless loop: A", loadTestError());
    modelFree(model);
}

TEST(ModelLoadChildren, MissingAndFailingChildren)
{
    std::string good = loadTestWrite("good.mod", "points\n1 1 1 1\n");
    std::string broken = loadTestWrite("broken.mod", "points\n1 1 1 1\nimage 1 paint.tga smooth x y\n");
    struct ChildCase {
        const char *what;
        std::string children;
        int kept;
        std::string message;
    };
    const ChildCase cases[] = {
        { "missing", "child ghost 0 0 0 1 1 1 0 0 0\nchild good 0 0 0 1 1 1 0 0 0\n", 1, "(none)" },
        { "failing last", "child good 0 0 0 1 1 1 0 0 0\nchild broken 0 0 0 1 1 1 0 0 0\n", 1,
          "layer does not exist (file: " + loadTestChildDir() + "broken.mod, line: 3)" },
        // the next child's parse clears the message of the one dropped before it
        { "failing first", "child broken 0 0 0 1 1 1 0 0 0\nchild good 0 0 0 1 1 1 0 0 0\n", 1, "(none)" },
        { "both missing", "child ghost 0 0 0 1 1 1 0 0 0\nchild ghost 1 0 0 1 1 1 0 0 0\n", 0, "(none)" },
    };
    for (const ChildCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = loadTestWrite("parent.mod", "points\n1 0 0 0\n" + c.children);
        Model *model = modelLoad(path.c_str(), nullptr);
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.kept, gluiTableCount(&model->children));
        EXPECT_EQ(c.message, loadTestError());
        for (int i = 0; i < model->children.capacity; i++) {
            ModelChild *child = (ModelChild *)gluiTableGet(&model->children, i, 0);
            if (child) {
                EXPECT_STREQ("good", child->name);
                EXPECT_NE(nullptr, child->model);
            }
        }
        modelFree(model);
    }
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelLoadChildren, BoxCoversTheChildren)
{
    loadTestWrite("unit.mod", kQuad);   // box (0, 0, 0)..(1, 1, 0)
    struct BoxCase {
        const char *what;
        std::string text;
        float min[3], max[3];
    };
    const BoxCase cases[] = {
        // only the two stored corners are transformed, not the whole turned box
        { "turned", "child unit 0 0 0 1 1 1 0 0 45\n", { 0, 0, 0 }, { 0, 1.4142135f, 0 } },
        { "two children", "child unit 10 0 0 1 1 1 0 0 0\nchild unit 0 -3 0 2 2 2 0 0 0\n",
          { 0, -3, 0 }, { 11, 1, 0 } },
        { "with points", "points\n1 -5 0 9\nchild unit 10 0 0 1 1 1 0 0 0\n", { -5, 0, 0 }, { 11, 1, 9 } },
        { "matrix form", "child unit 0 0 0 1 0 0 0 1 0 0 0 1 3 3 3\n", { 0, 0, 0 }, { 3, 3, 0 } },
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = loadTestWrite("box.mod", c.text);
        Model *model = modelLoad(path.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << loadTestError();
        for (int a = 0; a < 3; a++) {
            EXPECT_NEAR(c.min[a], model->boxMin[a], 1e-5) << a;
            EXPECT_NEAR(c.max[a], model->boxMax[a], 1e-5) << a;
        }
        modelFree(model);
    }
}

TEST(ModelLoadImages, CubeMapsNeedEverySixFaces)
{
    std::string sky = loadTestWrite("sky.mod", "layer s 1 1 1 s\nimage 1 sky cubemap 0.5\n");
    Model *model = modelLoad(sky.c_str(), nullptr);
    ASSERT_NE(nullptr, model) << loadTestError();
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&modelFindLayer(model, "s")->imageSlots, 1);
    EXPECT_EQ(MODEL_IMAGE_CUBEMAP, slot->mode);
    EXPECT_EQ(nullptr, slot->mainTexture.pixels);
    for (int face = 0; face < MODEL_CUBE_FACES; face++)
        EXPECT_NE(nullptr, slot->mainTexture.faces[face]) << face;
    EXPECT_EQ(6, modelImageCount());
    modelFree(model);
    EXPECT_EQ(0, modelImageCount());

    // cloud_top.tga is missing: the line is fatal and no other face stays referenced
    std::string cloud = loadTestWrite("cloud.mod", "layer s 1 1 1 s\nimage 1 cloud cubemap\n");
    EXPECT_EQ(nullptr, modelLoad(cloud.c_str(), nullptr));
    std::string error = loadTestError();
    EXPECT_NE(std::string::npos, error.find("cloud_top.tga")) << error;
    EXPECT_NE(std::string::npos, error.find("line: 2)")) << error;
    EXPECT_EQ(0, modelImageCount());
}

// Models the last load created, freed ones included: the next serial id minus the top's.
static int loadTestMade(const Model *top)
{
    Model *probe = modelCreate((loadTestDir() + "probe.mod").c_str(), nullptr, nullptr);
    int made = probe->serialId - top->serialId;
    modelFree(probe);
    return made;
}

// A chain of files prefix0 .. prefix(n-1), each placing the next `times` times.
static void loadTestChain(const std::string &prefix, int n, int times)
{
    for (int i = 0; i < n; i++) {
        std::string next = prefix + std::to_string(i + 1);
        loadTestWrite(prefix + std::to_string(i) + ".mod",
                      "points\n1 0 0 " + std::to_string(i) + "\n" +
                      (i + 1 < n ? modelTestPlace(next, times) : ""));
    }
}

// A few crafted files must not take the stack or all memory: one load goes no deeper
// than its depth bound and makes no more than its model bound; the child that would
// pass one is dropped, and the first bound met is the last message, whatever the
// children loaded after it. At the bounds themselves everything loads.
TEST(ModelLoadChildren, DeepAndRunawayTreesStopAtTheBounds)
{
    loadTestChain("deep", 200, 1);
    loadTestChain("edge", MODEL_LOAD_DEPTH_LIMIT + 1, 1);   // the last one 64 levels down
    loadTestChain("w", 20, 2);                              // 2^20 - 1 models whole
    loadTestWrite("leaf.mod", "points\n1 0 0 0\n");
    const std::string depthMessage = "Child in child deeper than 64 levels: ";
    const std::string countMessage = "Child in child more than 10000 models: ";
    struct BoundCase {
        const char *what;
        const char *file;  // the top-level file; null: "top.mod" of the text
        std::string text;
        int size;          // models in the tree given back
        int made;
        std::string message;
    };
    const BoundCase cases[] = {
        { "deep chain", "deep0.mod", "", 65, 65, depthMessage + "deep65" },
        { "depth bound, then a sibling", nullptr, "child deep1 0 0 0 1 1 1 0 0 0\nchild leaf 0 0 0 1 1 1 0 0 0\n",
          66, 66, depthMessage + "deep65" },
        { "64 levels", "edge0.mod", "", 65, 65, "(none)" },
        { "doubling chain", "w0.mod", "", 10000, 10000, countMessage + "w19" },
        { "model bound, then a sibling", nullptr, "child w0 0 0 0 1 1 1 0 0 0\nchild leaf 0 0 0 1 1 1 0 0 0\n",
          10000, 10000, countMessage + "w19" },
        { "10000 models", nullptr, modelTestPlace("leaf", 9999), 10000, 10000, "(none)" },
        { "10001 models", nullptr, modelTestPlace("leaf", 10000), 10000, 10000, countMessage + "leaf" },
    };
    for (const BoundCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = c.file ? loadTestDir() + c.file : loadTestWrite("top.mod", c.text);
        Model *model = modelLoad(path.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << loadTestError();
        EXPECT_EQ(c.message, loadTestError());
        EXPECT_EQ(c.size, modelTestTreeSize(model));
        EXPECT_EQ(c.made, loadTestMade(model));
        modelFree(model);
    }
    // the next load starts its own count and forgets the last one's bound
    Model *model = modelLoad((loadTestDir() + "w10.mod").c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ("(none)", loadTestError());
    EXPECT_EQ(1023, modelTestTreeSize(model));
    modelFree(model);
}

// What real kits do is untouched: one model placed many times, and nesting of a few
// levels with shared sub-models, load whole and quiet.
TEST(ModelLoadChildren, RepeatedSiblingsAndOrdinaryNestingLoadWhole)
{
    loadTestWrite("pin.mod", kQuad);
    loadTestWrite("blade.mod", "points\n1 0 0 0\n" + modelTestPlace("pin", 3));
    std::string sails = loadTestWrite("sails.mod", modelTestPlace("blade", 4));
    std::string mill = loadTestWrite("mill.mod", "child sails 0 0 5 1 1 1 0 0 0\n" + modelTestPlace("pin", 2));
    for (const std::string &path : { sails, mill }) {
        SCOPED_TRACE(path);
        Model *model = modelLoad(path.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << loadTestError();
        EXPECT_EQ("(none)", loadTestError());
        int expected = path == sails ? 1 + 4 * 4 : 1 + (1 + 4 * 4) + 2;
        EXPECT_EQ(expected, modelTestTreeSize(model));
        EXPECT_EQ(expected, loadTestMade(model));
        modelFree(model);
    }
}
