// budget_xtest.cpp -- a copy of the kit whose Base group has a dozen parts, each placing
// a tree of thousands of child models, in a real window: opening the group and taking
// up a part keep the viewer's memory bounded, and every load cut short says so once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/kitdata.h"
#include "e2e/kit_measure.h"
#include "e2e/window_kit.h"
#include "model/budget.h"

enum { BUDGET_EXTRA_PARTS = 9 };   // with plinth, steps and fence: twelve parts

// Each file, a triangle of its own, places the next twice, 24 files deep: 10000 models
// of it cost some 160 MB, more than one load may spend.
static void budgetWriteChain(const std::string &kit)
{
    for (int i = 0; i < 24; i++) {
        std::ofstream out(kit + "/w" + std::to_string(i) + ".mod");
        out << "points\n1 0 0 " << i << "\n2 1 0 " << i << "\n3 0 1 " << i
            << "\nlayer face 0.6 0.5 0.4 s\ntriangles\n0 1 2 3\n";
        for (int k = 0; i + 1 < 24 && k < 2; k++)
            out << "child w" << i + 1 << " " << k << " 0 0 1 1 1 0 0 0\n";
    }
}

// Base gets nine more parts like the plinth; every part of Base, stand-by and own
// model, and the axis model place the chain.
static void budgetPrepareKit(const std::string &folder)
{
    std::string kit = folder + "/tavo";
    budgetWriteChain(kit);
    std::string database = kitReadFile(kit + "/database.tcl");
    std::string base = "{ {Base} base 0 0 0 0 0 0 0 0 0 0 0 0 3 }\n";
    std::string::size_type at = database.find(base);
    ASSERT_NE(std::string::npos, at);
    std::string parts;
    for (int i = 1; i <= BUDGET_EXTRA_PARTS; i++) {
        std::string id = "extra" + std::to_string(i);
        parts += "    { {Extra " + std::to_string(i) + "} " + id + " 0 0 0 0 0 0 0 0 0 0 0 0 0 }\n";
        for (const char *prefix : { "", "l_" })
            std::ofstream(kit + "/" + prefix + id + ".mod") << kitReadFile(kit + "/" + prefix + "plinth.mod");
        std::ofstream(kit + "/glui/" + id + ".tga", std::ios::binary) << kitReadFile(kit + "/glui/plinth.tga");
    }
    database.replace(at, base.size(),
                     "{ {Base} base 0 0 0 0 0 0 0 0 0 0 0 0 " + std::to_string(3 + BUDGET_EXTRA_PARTS) + " }\n");
    database.insert(database.find("  { {Tower}"), parts);
    std::ofstream(kit + "/database.tcl") << database;
    std::ofstream(kit + "/axis.mod", std::ios::app) << "child w0 0 0 0 1 1 1 0 0 0\n";
    const char *ids[] = { "plinth", "steps", "fence" };
    for (int i = 0; i < 3 + BUDGET_EXTRA_PARTS; i++) {
        std::string id = i < 3 ? ids[i] : "extra" + std::to_string(i - 2);
        for (const char *prefix : { "", "l_" })
            std::ofstream(kit + "/" + prefix + id + ".mod", std::ios::app) << "child w0 0 0 0 1 1 1 0 0 0\n";
    }
}

class KitOfHeavyParts : public testing::Test {
protected:
    static void SetUpTestSuite() { folder = kitStartAtMainScreen("budget_window", budgetPrepareKit); }
    static std::string folder;
};

std::string KitOfHeavyParts::folder;

TEST_F(KitOfHeavyParts, OpeningTheGroupAndTakingUpAPartStayBoundedAndSaySo)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    testing::internal::CaptureStdout();
    bool clicked = kitClick("base", "bottom");
    bool loaded = kitPumpUntilLoaded();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(loaded);

    // every stand-by loaded; each load was cut short and says so once, the first at what
    // one load may cost, the later ones, once the loads kept fill the budget they all
    // share, at that budget
    AppPart *base = appFindPart(s, "base");
    const std::string perLoad = "Child in child more than 64 MB in one load: ";
    const std::string memory = "Child in child more than 256 MB in child models: ";
    int parts = 0;
    for (AppPart *p = base->firstChild; p; p = p->nextSibling) {
        EXPECT_GT(p->loadedModel, 0) << p->id;
        std::string prefix = "model ./tavo/l_" + std::string(p->id) + ".mod: ";
        EXPECT_EQ(1, kitCountText(out, prefix + perLoad) + kitCountText(out, prefix + memory)) << p->id << "\n" << out;
        parts++;
    }
    EXPECT_EQ(3 + BUDGET_EXTRA_PARTS, parts);
    EXPECT_EQ(3 + BUDGET_EXTRA_PARTS, kitCountText(out, "model ./tavo/"));
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/l_plinth.mod: " + perLoad)) << out;
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/l_extra9.mod: " + memory + "w0\n")) << out;
    size_t bytes = 0;
    modelChildBudgetInUse(nullptr, &bytes);
    EXPECT_LE(bytes, (size_t)MODEL_CHILD_MEMORY_BUDGET_MB * 1024 * 1024);

    // taking up a part: it and the axis model come up with what the budget left, each
    // says so once, and the viewer goes on drawing
    testing::internal::CaptureStdout();
    clicked = kitClick("extra4", "bottom");
    kitPump(5);
    out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/axis.mod: " + memory + "w0\n")) << out;
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/extra4.mod: " + memory + "w0\n")) << out;
    EXPECT_EQ(2, kitCountText(out, "model ./tavo/")) << out;
    EXPECT_EQ(appFindPart(s, "extra4"), s->currentPart);
    EXPECT_EQ(1, s->placing);
    EXPECT_GT(s->partModel, 0);
    kitPump(5);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";
}
