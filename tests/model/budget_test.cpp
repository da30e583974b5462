// budget_test.cpp -- child copies are bounded by what they hold, for the whole program
#include "model/budget.h"
#include "model/image.h"
#include "model/load.h"
#include "model/passes.h"
#include "model/query.h"
#include "support_images.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

// Peak resident memory of this process since the last reset, in MiB.
static double budgetTestPeakMb()
{
    FILE *status = fopen("/proc/self/status", "r");
    if (!status)
        return -1.0;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kb = atol(line + 6);
    fclose(status);
    return kb / 1024.0;
}

// Starts the peak anew from what the process holds now.
static void budgetTestResetPeak()
{
    FILE *refs = fopen("/proc/self/clear_refs", "w");
    if (refs) {
        fputs("5", refs);
        fclose(refs);
    }
}

static std::string budgetTestDir()
{
    static std::string dir;
    if (dir.empty()) {
        dir = modelTestPath("model_budget/");
        std::filesystem::create_directories(dir);
    }
    return dir;
}

static std::string budgetTestWrite(const std::string &name, const std::string &text)
{
    std::string path = budgetTestDir() + name;
    modelTestWriteText(path, text);
    return path;
}

// A grid of points and a layer of single triangles over it: about 23 bytes of file a
// triangle, some 120 bytes held.
static std::string budgetTestMesh(int triangles)
{
    const int columns = 100;
    int rows = triangles / (2 * (columns - 1)) + 2;
    std::string text = "points\n";
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
            text += std::to_string(r * columns + c + 1) + " " + std::to_string(c) + " " +
                    std::to_string(r) + " 0\n";
    text += "layer mesh 0.5 0.5 0.5 s\ntriangles\n";
    for (int t = 0; t < triangles; t++) {
        int cell = t / 2, r = cell / (columns - 1), c = cell % (columns - 1);
        int a = r * columns + c + 1, b = a + 1, d = a + columns;
        text += t % 2 ? "0 " + std::to_string(b) + " " + std::to_string(d + 1) + " " + std::to_string(d) + "\n"
                      : "0 " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(d) + "\n";
    }
    return text;
}

static std::string budgetTestMessage()
{
    const char *message = modelLastError();
    return message ? message : "(none)";
}

static size_t budgetTestBytesInUse()
{
    size_t bytes = 0;
    modelChildBudgetInUse(nullptr, &bytes);
    return bytes;
}

static int budgetTestModelsInUse()
{
    int models = 0;
    modelChildBudgetInUse(&models, nullptr);
    return models;
}

static const size_t kBudgetBytes = (size_t)MODEL_CHILD_MEMORY_BUDGET_MB * 1024 * 1024;
static const size_t kLoadBytes = (size_t)MODEL_LOAD_MEMORY_LIMIT_MB * 1024 * 1024;
static const std::string kMemoryMessage = "Child in child more than 256 MB in child models: ";
static const std::string kLoadMessage = "Child in child more than 64 MB in one load: ";
static const std::string kCountMessage = "Child in child more than 50000 child models in memory: ";

// What a copy holds follows what memory it takes: thousands of copies of a mesh are
// counted within a tenth of the memory they take.
TEST(ModelChildBudget, WhatACopyHoldsIsCountedAsTheMemoryItTakes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's red zones and shadow add to every block";
#endif
    budgetTestWrite("leaf.mod", budgetTestMesh(5000));
    std::string top = budgetTestWrite("top100.mod", modelTestPlace("leaf", 100));
    budgetTestResetPeak();
    double before = budgetTestPeakMb();
    Model *model = modelLoad(top.c_str(), nullptr);
    ASSERT_NE(nullptr, model) << budgetTestMessage();
    double taken = budgetTestPeakMb() - before;
    double counted = budgetTestBytesInUse() / (1024.0 * 1024.0);
    EXPECT_GT(counted, 0.9 * taken) << "counted " << counted << " MiB, taken " << taken << " MiB";
    modelFree(model);
    EXPECT_EQ(0u, budgetTestBytesInUse());
}

// One small file placing a 5000-triangle leaf ten thousand times stops at what one
// load may cost, with its message; twenty copies of the same leaf load whole and
// quiet. Loads kept at once share the budget of the whole program: by the fifth it is
// spent, and that load says so.
// The budget is given back when the copies are freed.
TEST(ModelChildBudget, CopiesOfALeafStopAtTheBudget)
{
    budgetTestWrite("leaf.mod", budgetTestMesh(5000));
    struct LeafCase {
        int times;
        bool whole;
    };
    for (const LeafCase &c : { LeafCase{ 10000, false }, LeafCase{ 20, true } }) {
        SCOPED_TRACE(c.times);
        std::string top = budgetTestWrite("top.mod", modelTestPlace("leaf", c.times));
        budgetTestResetPeak();
        double before = budgetTestPeakMb();
        Model *model = modelLoad(top.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << budgetTestMessage();
        EXPECT_LT(budgetTestPeakMb() - before, 1024.0);
        EXPECT_LE(budgetTestBytesInUse(), kLoadBytes);
        if (c.whole) {
            EXPECT_EQ("(none)", budgetTestMessage());
            EXPECT_EQ(1 + c.times, modelTestTreeSize(model));
        } else {
            EXPECT_EQ(kLoadMessage + "leaf", budgetTestMessage());
            EXPECT_GT(modelTestTreeSize(model), 10);
            EXPECT_LT(modelTestTreeSize(model), c.times);
        }
        modelFree(model);
        EXPECT_EQ(0, budgetTestModelsInUse());
    }

    std::string top = budgetTestWrite("top.mod", modelTestPlace("leaf", 10000));
    std::vector<Model *> kept;
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        kept.push_back(modelLoad(top.c_str(), nullptr));
        ASSERT_NE(nullptr, kept.back()) << budgetTestMessage();
        if (i == 0 || i == 4) {
            EXPECT_EQ((i == 0 ? kLoadMessage : kMemoryMessage) + "leaf", budgetTestMessage());
        }
        EXPECT_LE(budgetTestBytesInUse(), kBudgetBytes);
    }
    for (Model *model : kept)
        modelFree(model);
    EXPECT_EQ(0u, budgetTestBytesInUse());
}

// A file placing the next one twice, 24 files deep: each load makes its 10000 models.
// Twenty parts that each place that chain, kept loaded at once, stop at the budget of
// child models alive: the later loads say so. A model of its own is never counted, so
// a large one still loads whole; and once all are freed, the chain loads as at first.
TEST(ModelChildBudget, PartsKeptLoadedShareTheBudgetAndGiveItBack)
{
    for (int i = 0; i < 24; i++)
        budgetTestWrite("w" + std::to_string(i) + ".mod",
                        "points\n1 0 0 " + std::to_string(i) + "\n" +
                        (i + 1 < 24 ? modelTestPlace("w" + std::to_string(i + 1), 2) : ""));
    std::vector<Model *> parts;
    std::vector<std::string> messages;
    std::vector<int> sizes;
    budgetTestResetPeak();
    double before = budgetTestPeakMb();
    for (int p = 0; p < 20; p++) {
        std::string part = budgetTestWrite("part" + std::to_string(p) + ".mod", modelTestPlace("w0", 1));
        parts.push_back(modelLoad(part.c_str(), nullptr));
        ASSERT_NE(nullptr, parts.back()) << budgetTestMessage();
        messages.push_back(budgetTestMessage());
        sizes.push_back(modelTestTreeSize(parts.back()));
    }
    EXPECT_LT(budgetTestPeakMb() - before, 1024.0);
    EXPECT_EQ("Child in child more than 10000 models: w19", messages.front());
    EXPECT_EQ(10000, sizes.front());
    EXPECT_EQ(kCountMessage + "w0", messages.back());
    EXPECT_EQ(1, sizes.back());
    EXPECT_LE(budgetTestModelsInUse(), MODEL_CHILD_MODEL_BUDGET);

    // the budget spent: a model of 200,000 triangles of its own still loads whole
    std::string large = budgetTestWrite("large.mod", budgetTestMesh(200000));
    Model *model = modelLoad(large.c_str(), nullptr);
    ASSERT_NE(nullptr, model) << budgetTestMessage();
    EXPECT_EQ("(none)", budgetTestMessage());
    ModelLayer *mesh = (ModelLayer *)gluiTableFind(&model->layers, "mesh");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(200000, gluiTableCount(&mesh->polygons));
    modelFree(model);

    for (Model *part : parts)
        modelFree(part);
    EXPECT_EQ(0, budgetTestModelsInUse());
    EXPECT_EQ(0u, budgetTestBytesInUse());
    model = modelLoad((budgetTestDir() + "part0.mod").c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(messages.front(), budgetTestMessage());
    EXPECT_EQ(sizes.front(), modelTestTreeSize(model));
    modelFree(model);
}

// Opens (or reads) of a file while the watch lasts, as the kernel saw them. Closes are
// watched too: the kernel folds an event into an equal one just before it.
struct BudgetTestOpens {
    int      queue;
    int      watch;
    uint32_t what;
};

static BudgetTestOpens budgetTestWatchOpens(const std::string &path, uint32_t what = IN_OPEN)
{
    int queue = inotify_init1(IN_NONBLOCK);
    int watch = queue < 0 ? -1 : inotify_add_watch(queue, path.c_str(), what | IN_CLOSE);
    return { queue, watch, what };
}

static int budgetTestCountOpens(BudgetTestOpens opens)
{
    int count = 0;
    alignas(struct inotify_event) char buffer[64 * 1024];
    ssize_t got;
    while ((got = read(opens.queue, buffer, sizeof buffer)) > 0) {
        for (char *at = buffer; at < buffer + got;) {
            const struct inotify_event *event = (const struct inotify_event *)at;
            count += (event->mask & opens.what) != 0;
            at += sizeof(struct inotify_event) + event->len;
        }
    }
    close(opens.queue);
    return count;
}

// A part placing `a` twenty times, each `a` placing `b` six hundred times, and `b` a
// long file that fails at its last line: `b` is read once, not for each of its 12000
// placements, and the load says why `b` failed, not that it made 10000 models: the
// bound counts the models made. A later load of the same part reads it once again;
// once `b` is whole it loads again, as far as the budget holds it.
TEST(ModelChildBudget, AChildFileThatFailedIsReadOnceALoad)
{
    std::string texture = budgetTestDir() + "skin.tga";
    ASSERT_TRUE(modelTestWriteSolidTga(texture, 4, 4, 200, 100, 50));
    std::string points = "points\n";
    for (int i = 1; i <= 1000; i++)
        points += std::to_string(i) + " " + std::to_string(i % 7) + " " + std::to_string(i % 5) + " 0\n";
    std::string layer = "layer skin 1 1 1 s\nimage 1 skin.tga smooth x y\ntriangles\n0 1 2 3 4 5 6\n";
    std::string b = budgetTestWrite("b.mod", points + layer + "layer skin 1 1 1 s\n");
    int brokenLine = 1000 + 6;
    budgetTestWrite("a.mod", "points\n1 0 0 0\n" + modelTestPlace("b", 600));
    std::string part = budgetTestWrite("brokenpart.mod", modelTestPlace("a", 20));
    std::string childDir = budgetTestDir();
    for (char &c : childDir)
        c = (char)tolower((unsigned char)c);   // as the loader keeps a child's folder
    const std::string failure = "duplicate layer name not allowed (file: " + childDir +
                                "\\b.mod, line: " + std::to_string(brokenLine) + ")";
    for (int load = 0; load < 2; load++) {
        SCOPED_TRACE(load);
        BudgetTestOpens opens = budgetTestWatchOpens(texture);
        ASSERT_GE(opens.watch, 0);
        Model *model = modelLoad(part.c_str(), nullptr);
        int textureOpens = budgetTestCountOpens(opens);
        ASSERT_NE(nullptr, model) << budgetTestMessage();
        EXPECT_EQ(1, textureOpens);
        EXPECT_EQ(failure, budgetTestMessage());
        EXPECT_EQ(1 + 20, modelTestTreeSize(model));
        modelFree(model);
        EXPECT_EQ(0u, budgetTestBytesInUse());
    }

    budgetTestWrite("b.mod", points + layer);
    Model *model = modelLoad(part.c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    EXPECT_GT(modelTestTreeSize(model), 1 + 20 + 600);
    EXPECT_EQ(kLoadMessage + "b", budgetTestMessage());
    modelFree(model);
    EXPECT_EQ(0u, budgetTestBytesInUse());
}

// Broken files each of an eighth of what one load may cost: eight are parsed, the ninth
// is refused before it is read, and so is every child after it, with the load's
// message. What a parse that failed took counts as a kept copy would.
TEST(ModelChildBudget, ParsesThatFailedCountToTheLoad)
{
    const std::string broken = "points\n1 0 0 0\nlayer s 1 1 1 s\nlayer s 1 1 1 s\n";
    std::string children;
    for (int i = 0; i < 9; i++) {
        std::string name = "eighth" + std::to_string(i);
        std::string path = budgetTestWrite(name + ".mod", broken);
        std::filesystem::resize_file(path, kLoadBytes / 8);   // sparse: no disk taken
        children += "child " + name + " 0 0 0 1 1 1 0 0 0\n";
    }
    budgetTestWrite("whole.mod", "points\n1 0 0 0\n");
    std::string top = budgetTestWrite("eighths.mod", children + "child whole 0 0 0 1 1 1 0 0 0\n");
    Model *model = modelLoad(top.c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(kLoadMessage + "eighth8", budgetTestMessage());
    EXPECT_EQ(1, modelTestTreeSize(model));
    Model *probe = modelCreate(top.c_str(), nullptr, nullptr);
    EXPECT_EQ(1 + 8, probe->serialId - model->serialId);   // models the load created
    modelFree(probe);
    modelFree(model);
    for (int i = 0; i < 9; i++)
        std::filesystem::remove(budgetTestDir() + "eighth" + std::to_string(i) + ".mod");
}

// A child file too large for the budget is refused before it is read, however large.
TEST(ModelChildBudget, AChildFileOver2GiBIsRefusedBeforeItIsRead)
{
    std::string huge = budgetTestDir() + "huge.mod";
    {
        std::ofstream(huge) << "points\n1 0 0 0\n";
    }
    std::filesystem::resize_file(huge, 2200ull * 1024 * 1024);   // sparse: no disk taken
    std::string top = budgetTestWrite("hugetop.mod", "points\n1 0 0 0\nchild huge 0 0 0 1 1 1 0 0 0\n");
    BudgetTestOpens reads = budgetTestWatchOpens(huge, IN_ACCESS);
    ASSERT_GE(reads.watch, 0);
    Model *model = modelLoad(top.c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(kMemoryMessage + "huge", budgetTestMessage());
    EXPECT_EQ(1, modelTestTreeSize(model));
    modelFree(model);
    EXPECT_EQ(0, budgetTestCountOpens(reads));
    std::filesystem::remove(huge);
}

// A sail as the kit draws it: a quad in one colour-keyed layer.
static std::string budgetTestSail(const std::string &texture)
{
    return "points\n1 0 0 0\n2 9 0 0\n3 0 0 9\n4 9 0 9\nlayer cloth 1 1 1 doublesided\ntriangles\n"
           "0 1 2 3 4\nimage 1 " + texture + " smooth x z\ninvisible 0 0 0\n";
}

// Four sails with 2048 x 2048 textures, sharing one or each with its own, load whole
// and quiet: a picture's transparent copy follows its file. The copies go with their
// last user.
TEST(ModelChildBudget, SailsWithLargeTexturesLoadWhole)
{
    const char *sails[] = { "sail_ne", "sail_nw", "sail_sw", "sail_se" };
    for (const char *each : { "sailcloth", "" }) {
        SCOPED_TRACE(each[0] ? "one shared texture" : "a texture each");
        std::string placing;
        for (const char *sail : sails) {
            std::string texture = (each[0] ? std::string(each) : std::string(sail) + "_cloth") + ".tga";
            ASSERT_TRUE(modelTestWriteSolidTga(budgetTestDir() + texture, 2048, 2048, 200, 190, 170));
            budgetTestWrite(std::string(sail) + ".mod", budgetTestSail(texture));
            placing += "child " + std::string(sail) + " 0 0 0 1 1 1 0 0 0\n";
        }
        budgetTestWrite("sails.mod", "points\n1 0 0 0\n" + placing);
        std::string cap = budgetTestWrite("cap.mod", "points\n1 0 0 0\nchild sails 0 0 0 1 1 1 0 0 0\n");
        Model *model = modelLoad(cap.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << budgetTestMessage();
        EXPECT_EQ("(none)", budgetTestMessage());
        EXPECT_EQ(1 + 1 + 4, modelTestTreeSize(model));
        EXPECT_EQ(each[0] ? 1 : 4, modelImageDerivedCount());
        modelFree(model);
        EXPECT_EQ(0, modelImageDerivedCount());
        EXPECT_EQ(0u, budgetTestBytesInUse() + modelPictureBytesInUse());
    }
}

// Other colour keys of one picture repeat its file at a line each: each further copy is
// counted once, however many layers and copies show it, and a part that would pass the
// budget with them fails with its message, whether it is placed or loaded itself.
TEST(ModelChildBudget, RepeatedTransparentCopiesOfOnePictureAreBounded)
{
    ASSERT_TRUE(modelTestWriteSolidTga(budgetTestDir() + "keyed.tga", 1024, 1024, 90, 80, 70));
    std::string many = "points\n1 0 0 0\n2 9 0 0\n3 0 9 0\n";
    for (int i = 0; i < 100; i++)
        many += "layer k" + std::to_string(i) + " 1 1 1 s\ntriangles\n0 1 2 3\nimage 1 keyed.tga smooth x y\n"
                "invisible 0 0 " + std::to_string(i / 100.0) + "\n";
    std::string keys = budgetTestWrite("keys.mod", many);
    std::string few = "points\n1 0 0 0\n2 9 0 0\n3 0 9 0\n";
    for (int i = 0; i < 30; i++)
        few += "layer k" + std::to_string(i) + " 1 1 1 s\ntriangles\n0 1 2 3\nimage 1 keyed.tga smooth x y\n"
               "invisible 0 0 " + std::to_string(i % 3 / 10.0) + "\n";
    budgetTestWrite("fewkeys.mod", few);
    std::string top = budgetTestWrite("keystop.mod", "points\n1 0 0 0\n" + modelTestPlace("fewkeys", 100));
    const std::string message = "more than 256 MB in transparent copies of images: keyed.tga";

    budgetTestResetPeak();
    double before = budgetTestPeakMb();
    EXPECT_EQ(nullptr, modelLoad(keys.c_str(), nullptr));
    EXPECT_NE(std::string::npos, budgetTestMessage().find(message)) << budgetTestMessage();
    EXPECT_EQ(0u, modelPictureBytesInUse());
    EXPECT_EQ(0, modelImageDerivedCount());

    // three keys, two of them repeats, for 100 copies of 30 layers each
    Model *model = modelLoad(top.c_str(), nullptr);
    ASSERT_NE(nullptr, model) << budgetTestMessage();
    EXPECT_EQ("(none)", budgetTestMessage());
    EXPECT_EQ(1 + 100, modelTestTreeSize(model));
    EXPECT_EQ(3, modelImageDerivedCount());
    EXPECT_EQ(2u * 2 * 1024 * 1024 * 4, modelPictureBytesInUse());
    EXPECT_LT(budgetTestPeakMb() - before, 256.0);
    modelFree(model);
    EXPECT_EQ(0u, modelPictureBytesInUse());
    EXPECT_EQ(0, modelImageDerivedCount());
}

// A copy is counted for the passes the scene stores for it, with the room its arrays
// grow by: a layer whose only slot is 2 stores two passes, one with slots 1 to 5 three
// (slots 4 and 5 store none).
TEST(ModelChildBudget, ACopysDrawingIsCountedAsTheSceneStoresIt)
{
    ASSERT_TRUE(modelTestWriteSolidTga(budgetTestDir() + "pass.tga", 8, 8, 1, 2, 3));
    struct PassCase { const char *slots; int passes; };
    const PassCase cases[] = {
        { "", 1 },
        { "image 2 pass.tga smooth x y\n", 2 },
        { "image 1 pass.tga smooth x y 0.5\n", 2 },
        { "image 1 pass.tga smooth x y\nimage 2 pass.tga smooth x y\nimage 3 pass.tga smooth x y\n"
          "image 4 pass.tga smooth x y\nimage 5 pass.tga smooth x y\n", 3 },
    };
    for (const PassCase &c : cases) {
        SCOPED_TRACE(c.slots);
        std::string path = budgetTestWrite("passes.mod", budgetTestMesh(2000) + c.slots);
        Model *model = modelLoad(path.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << budgetTestMessage();
        ModelLayer *layer = modelFindLayer(model, "mesh");
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(c.passes, modelLayerStoredPasses(layer));
        // 2000 strips of 3 points: a slot a point for each pass, and 2 normal-line points
        // a point, half again
        size_t drawn = modelChildCost(model, 0) - modelHeldBytes(model);
        size_t expected = (size_t)(2000 * 3 * c.passes * MODEL_DRAWN_SLOT_BYTES +
                                   2000 * 3 * 2 * MODEL_DRAWN_LINE_POINT_BYTES);
        EXPECT_EQ(expected + expected / 2, drawn);
        modelFree(model);
    }
}
