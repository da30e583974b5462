// budget_xtest.cpp -- a copy of the kit whose Base group has a dozen parts, each placing
// a tree of thousands of child models, in a real window: opening the group and taking
// up a part keep the viewer's memory bounded, and every load cut short says so once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/kitdata.h"
#include "e2e/window_kit.h"
#include "model/budget.h"

enum { BUDGET_EXTRA_PARTS = 9 };   // with plinth, steps and fence: twelve parts

// Each file, a triangle of its own, places the next twice, 24 files deep: a load
// stops at its 10000 models, some 160 MB.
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

static std::string budgetReadFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Base gets nine more parts like the plinth; every part of Base, stand-by and own
// model, and the axis model place the chain.
static void budgetPrepareKit(const std::string &folder)
{
    std::string kit = folder + "/tavo";
    budgetWriteChain(kit);
    std::string database = budgetReadFile(kit + "/database.tcl");
    std::string base = "{ {Base} base 0 0 0 0 0 0 0 0 0 0 0 0 3 }\n";
    std::string::size_type at = database.find(base);
    ASSERT_NE(std::string::npos, at);
    std::string parts;
    for (int i = 1; i <= BUDGET_EXTRA_PARTS; i++) {
        std::string id = "extra" + std::to_string(i);
        parts += "    { {Extra " + std::to_string(i) + "} " + id + " 0 0 0 0 0 0 0 0 0 0 0 0 0 }\n";
        for (const char *prefix : { "", "l_" })
            std::ofstream(kit + "/" + prefix + id + ".mod") << budgetReadFile(kit + "/" + prefix + "plinth.mod");
        std::ofstream(kit + "/glui/" + id + ".tga", std::ios::binary) << budgetReadFile(kit + "/glui/plinth.tga");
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

// Peak resident memory of the process since it started, in MiB.
static double budgetPeakMb()
{
    std::string status = budgetReadFile("/proc/self/status");
    std::string::size_type at = status.find("VmHWM:");
    return at == std::string::npos ? -1.0 : atol(status.c_str() + at + 6) / 1024.0;
}

static int budgetCount(const std::string &text, const std::string &what)
{
    int n = 0;
    for (std::string::size_type at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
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

    // every stand-by loaded; each load was cut short and says so once, the first at its
    // own bound of 10000 models, the later ones at the budget all loads share
    AppPart *base = appFindPart(s, "base");
    int parts = 0;
    for (AppPart *p = base->firstChild; p; p = p->nextSibling) {
        EXPECT_GT(p->loadedModel, 0) << p->id;
        std::string prefix = "model ./tavo/l_" + std::string(p->id) + ".mod: Child in child ";
        EXPECT_EQ(1, budgetCount(out, prefix)) << p->id << "\n" << out;
        parts++;
    }
    EXPECT_EQ(3 + BUDGET_EXTRA_PARTS, parts);
    EXPECT_EQ(3 + BUDGET_EXTRA_PARTS, budgetCount(out, "model ./tavo/"));
    const std::string memory = "Child in child more than 256 MB in child models: ";
    EXPECT_EQ(1, budgetCount(out, "Child in child more than 10000 models: w19\n")) << out;
    EXPECT_EQ(3 + BUDGET_EXTRA_PARTS - 1, budgetCount(out, memory)) << out;
    EXPECT_EQ(3 + BUDGET_EXTRA_PARTS - 2, budgetCount(out, memory + "w0\n")) << out;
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
    EXPECT_EQ(1, budgetCount(out, "model ./tavo/axis.mod: " + memory + "w0\n")) << out;
    EXPECT_EQ(1, budgetCount(out, "model ./tavo/extra4.mod: " + memory + "w0\n")) << out;
    EXPECT_EQ(2, budgetCount(out, "model ./tavo/")) << out;
    EXPECT_EQ(appFindPart(s, "extra4"), s->currentPart);
    EXPECT_EQ(1, s->placing);
    EXPECT_GT(s->partModel, 0);
    kitPump(5);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    EXPECT_LT(budgetPeakMb(), 1024.0) << "MiB at the peak";
}
