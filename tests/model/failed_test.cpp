// failed_test.cpp -- child files whose parse failed: one file however its path is
// spelled, each parsed once a load however many, and seen anew by the next load
#include "model/load.h"
#include "support_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

static std::string failedTestFolder;   // this run's own folder of fixtures

static void failedTestRemove()
{
    std::filesystem::remove_all(failedTestFolder);
}

// The kit folder, with its sub-folders "sub", "a" and "b".
static std::string failedTestDir()
{
    if (failedTestFolder.empty()) {
        failedTestFolder = modelTestPath("model_failed_" + std::to_string(std::random_device{}()) + "/");
        for (const char *sub : { "kit/sub", "kit/a", "kit/b" })
            std::filesystem::create_directories(failedTestFolder + sub);
        atexit(failedTestRemove);
    }
    return failedTestFolder + "kit/";
}

static std::string failedTestWrite(const std::string &name, const std::string &text)
{
    std::string path = failedTestDir() + name;
    EXPECT_TRUE(modelTestWriteText(path, text)) << path;
    return path;
}

static std::string failedTestMessage()
{
    const char *message = modelLastError();
    return message ? message : "(none)";
}

// Models the last load created, freed ones included: every parse creates one, and a
// placement dropped without a parse none.
static int failedTestMade(const Model *top)
{
    Model *probe = modelCreate((failedTestDir() + "probe.mod").c_str(), nullptr, nullptr);
    int made = probe->serialId - top->serialId;
    modelFree(probe);
    return made;
}

// A file that fails at its fourth line.
static const std::string kBroken = "points\n1 0 0 0\nlayer s 1 1 1 s\nlayer s 1 1 1 s\n";

static std::string failedTestPlace(const std::string &name)
{
    return "child " + name + " 0 0 0 1 1 1 0 0 0\n";
}

// "./brk", ".//brk", "BRK" and "sub/../brk" are one file: it is parsed once, and each
// placement is dropped with its message. So is a chain of files each placing the next
// under two spellings, whose paths to the broken file double at each level. A link to
// it from another folder looks for its images there: it is a file of its own.
TEST(ModelFailedChildren, SpellingsOfOnePathAreOneFile)
{
    failedTestWrite("brk.mod", kBroken);
    const std::string failure = "duplicate layer name not allowed (file: ";
    std::string spellings;
    for (const char *name : { "brk", "./brk", ".//brk", "././brk", "BRK", "sub/../brk", "sub//..//./brk" })
        spellings += failedTestPlace(name);
    const int levels = 6;
    for (int i = 0; i < levels; i++) {
        std::string next = i + 1 < levels ? "m" + std::to_string(i + 1) : "brk";
        failedTestWrite("m" + std::to_string(i) + ".mod",
                        "points\n1 0 0 0\n" + failedTestPlace("./" + next) + failedTestPlace(".//" + next));
    }
    struct SpellingCase {
        const char *what;
        std::string top;   // the top-level file's text
        int size;          // models in the tree given back
    };
    const SpellingCase cases[] = {
        { "one parent", spellings, 1 },
        // the top, m0 once, m1 twice ... m5 32 times, and brk 64 times dropped
        { "a chain", failedTestPlace("m0"), 1 << levels },
    };
    for (const SpellingCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::string top = failedTestWrite("top.mod", c.top);
        Model *model = modelLoad(top.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << failedTestMessage();
        EXPECT_EQ(c.size, modelTestTreeSize(model));
        EXPECT_EQ(c.size + 1, failedTestMade(model));   // the kept ones and one parse of brk
        std::string message = failedTestMessage();
        EXPECT_EQ(0u, message.find(failure)) << message;
        EXPECT_NE(std::string::npos, message.find("brk.mod, line: 4)")) << message;
        modelFree(model);
    }

    // a/pic.mod names skin.tga, which only b/ holds; b/pic.mod is the same file
    failedTestWrite("a/pic.mod", "points\n1 0 0 0\nlayer s 1 1 1 s\nimage 1 skin.tga smooth x y\n");
    ASSERT_TRUE(modelTestWriteSolidTga(failedTestDir() + "b/skin.tga", 4, 4, 1, 2, 3));
    std::filesystem::create_hard_link(failedTestDir() + "a/pic.mod", failedTestDir() + "b/pic.mod");
    std::string top = failedTestWrite("top.mod", failedTestPlace("a/pic") + failedTestPlace("b/pic"));
    Model *model = modelLoad(top.c_str(), nullptr);
    ASSERT_NE(nullptr, model);
    ASSERT_EQ(1, gluiTableCount(&model->children));
    ModelChild *kept = (ModelChild *)gluiTableFirst(&model->children, nullptr, nullptr);
    EXPECT_STREQ("b/pic", kept->name);
    EXPECT_NE(nullptr, kept->model);
    modelFree(model);
    EXPECT_EQ(0, modelImageCount());
}

// Far more distinct broken files than any ring of 1024 holds, all placed by one file
// that is placed three times: each is parsed once in the load, and its later
// placements are dropped with its own message.
TEST(ModelFailedChildren, EveryDistinctFileIsParsedOnceALoadHoweverMany)
{
    const int files = 1100, times = 3;
    std::string all;
    for (int i = 0; i < files; i++) {
        failedTestWrite("f" + std::to_string(i) + ".mod", kBroken + "# " + std::to_string(i) + "\n");
        all += failedTestPlace("f" + std::to_string(i));
    }
    failedTestWrite("many.mod", "points\n1 0 0 0\n" + all);
    std::string top = failedTestWrite("top.mod", modelTestPlace("many", times));
    for (int load = 0; load < 2; load++) {
        SCOPED_TRACE(load);
        Model *model = modelLoad(top.c_str(), nullptr);
        ASSERT_NE(nullptr, model) << failedTestMessage();
        EXPECT_EQ(1 + times, modelTestTreeSize(model));
        EXPECT_EQ(1 + times + files, failedTestMade(model));
        std::string message = failedTestMessage();
        EXPECT_NE(std::string::npos, message.find("f" + std::to_string(files - 1) + ".mod, line: 4)")) << message;
        modelFree(model);
    }
}

// A child that failed on an image that was missing or could not be read loads in the
// next load once the image is put right, as when the paint bucket copies a texture
// over a part's.
TEST(ModelFailedChildren, AnImagePutRightIsSeenByTheNextLoad)
{
    struct ImageCase {
        const char *what;
        bool before;   // an unreadable file at first; false: none at all
    };
    for (const ImageCase &c : { ImageCase{ "missing", false }, ImageCase{ "unreadable", true } }) {
        SCOPED_TRACE(c.what);
        std::string image = failedTestDir() + "door.tga";
        std::filesystem::remove(image);
        if (c.before)
            failedTestWrite("door.tga", "not an image");
        failedTestWrite("door.mod", "points\n1 0 0 0\nlayer s 1 1 1 s\nimage 1 door.tga smooth x y\n");
        std::string top = failedTestWrite("part.mod", "points\n1 0 0 0\n" + modelTestPlace("door", 2));

        Model *model = modelLoad(top.c_str(), nullptr);
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(1, modelTestTreeSize(model));
        std::string message = failedTestMessage();
        EXPECT_NE(std::string::npos, message.find("door.tga")) << message;
        modelFree(model);

        ASSERT_TRUE(modelTestWriteSolidTga(image, 4, 4, 9, 8, 7));
        model = modelLoad(top.c_str(), nullptr);
        ASSERT_NE(nullptr, model);
        EXPECT_EQ("(none)", failedTestMessage());
        EXPECT_EQ(1 + 2, modelTestTreeSize(model));
        modelFree(model);
        EXPECT_EQ(0, modelImageCount());
    }
}
