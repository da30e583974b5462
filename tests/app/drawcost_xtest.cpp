// drawcost_xtest.cpp -- a copy of the kit whose Tower places small files that are costly
// to draw, in a real window: dense leaves by the body and its stand-by, a grid by the
// door's stand-by. Starting, opening the Tower, taking up the body and opening the
// Tower again keep the viewer's memory bounded, every load cut short says so once, and
// the rest of the kit loads whole
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/kitdata.h"
#include "e2e/kit_measure.h"
#include "e2e/window_kit.h"
#include "model/budget.h"

// Three points and 273 strips of 255 ids: 140 KB of file, some 69,000 triangles.
static std::string drawcostDenseLeaf()
{
    std::string text = "points\n1 0 0 0\n2 9 0 0\n3 0 9 0\nlayer dense 0.7 0.6 0.5 s\ntriangles\n";
    for (int strip = 0; strip < 273; strip++) {
        text += "2";
        for (int i = 0; i < 255; i++)
            text += " " + std::to_string(1 + i % 3);
        text += "\n";
    }
    return text;
}

// A 51 x 51 grid of points as 50 strips: 74 KB of file, 5,000 triangles.
static std::string drawcostGrid()
{
    std::string text = "points\n";
    for (int r = 0; r < 51; r++)
        for (int c = 0; c < 51; c++)
            text += std::to_string(r * 51 + c + 1) + " " + std::to_string(c) + " " + std::to_string(r) + " 0\n";
    text += "layer grid 0.4 0.5 0.6 s\ntriangles\n";
    for (int r = 0; r < 50; r++) {
        text += "2";
        for (int c = 0; c < 51; c++)
            text += " " + std::to_string((r + 1) * 51 + c + 1) + " " + std::to_string(r * 51 + c + 1);
        text += "\n";
    }
    return text;
}

static void drawcostPlace(const std::string &path, const std::string &name, int times)
{
    std::ofstream out(path, std::ios::app);
    for (int i = 0; i < times; i++)
        out << "child " << name << " 0 0 " << i % 50 << " 1 1 1 0 0 0\n";
}

static void drawcostPrepareKit(const std::string &folder)
{
    std::string kit = folder + "/tavo";
    std::ofstream(kit + "/dense.mod") << drawcostDenseLeaf();
    std::ofstream(kit + "/grid.mod") << drawcostGrid();
    drawcostPlace(kit + "/body.mod", "dense", 150);
    drawcostPlace(kit + "/l_body.mod", "dense", 150);
    drawcostPlace(kit + "/l_door.mod", "grid", 2000);
}

// Placements of the tree that hold their model, and whether all of them do.
static bool drawcostWhole(Model *model, int *placements)
{
    bool whole = true;
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)gluiTableGet(&model->children, i, 0);
        if (!child)
            continue;
        (*placements)++;
        whole = child->model && drawcostWhole(child->model, placements) && whole;
    }
    return whole;
}

static const std::string kPerLoad = "Child in child more than 64 MB in one load: ";
static const std::string kMemory = "Child in child more than 256 MB in child models: ";

// Opens the Tower's group from the bottom bar: its loads are over, and of its stand-bys
// the body's and the door's are each cut short at what one load may cost, once.
static void drawcostOpenTower()
{
    testing::internal::CaptureStdout();
    bool clicked = kitClick("tower", "bottom");
    bool loaded = kitPumpUntilLoaded();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/l_body.mod: " + kPerLoad + "dense\n")) << out;
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/l_door.mod: " + kPerLoad + "grid\n")) << out;
    EXPECT_EQ(2, kitCountText(out, "model ./tavo/")) << out;
}

TEST(KitOfCostlyParts, StartingOpeningTheTowerTakingUpItsBodyAndReopeningStayBoundedAndSaySo)
{
    testing::internal::CaptureStdout();
    std::string folder = kitStartAtMainScreen("drawcost_window", drawcostPrepareKit);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();

    // at the start (behind the splash screen, then again at the main screen) the Tower's
    // stand-by, whose body places the dense leaves, is cut short at what one load may
    // cost and says so, once a load; the Base and the Cap load whole, the four sails too
    int towerLines = kitCountText(out, "model ./tavo/l_tower.mod: " + kPerLoad + "dense\n");
    EXPECT_GE(towerLines, 1) << out;
    EXPECT_EQ(towerLines, kitCountText(out, "model ./tavo/")) << out;
    for (const char *id : { "base", "cap" }) {
        AppPart *part = appFindPart(s, id);
        ASSERT_NE(nullptr, part);
        Model *model = sceneFindModel(&s->scene, part->loadedModel);
        ASSERT_NE(nullptr, model) << id;
        int placements = 0;
        EXPECT_TRUE(drawcostWhole(model, &placements)) << id;
        EXPECT_EQ(std::string(id) == "cap" ? 3 + 4 : 3, placements) << id;
    }
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";

    // the Tower's group: the body's and the door's stand-bys are each cut short once
    ASSERT_NO_FATAL_FAILURE(drawcostOpenTower());
    size_t bytes = 0;
    modelChildBudgetInUse(nullptr, &bytes);
    EXPECT_LE(bytes, (size_t)MODEL_CHILD_MEMORY_BUDGET_MB * 1024 * 1024);
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";

    // taking up the body: it comes up with what the budgets leave and says so once; the
    // axis model is the kit's own and quiet; the viewer goes on drawing
    testing::internal::CaptureStdout();
    bool clicked = kitClick("body", "bottom");
    kitPump(5);
    out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/body.mod: " + kPerLoad + "dense\n") +
                     kitCountText(out, "model ./tavo/body.mod: " + kMemory + "dense\n")) << out;
    EXPECT_EQ(1, kitCountText(out, "model ./tavo/")) << out;
    EXPECT_EQ(appFindPart(s, "body"), s->currentPart);
    EXPECT_EQ(1, s->placing);
    EXPECT_GT(s->partModel, 0);
    kitPump(5);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";

    // the Tower reopened from the bar: the same two loads are cut short as before, and
    // what the first opening held was given back
    ASSERT_NO_FATAL_FAILURE(drawcostOpenTower());
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";
}
