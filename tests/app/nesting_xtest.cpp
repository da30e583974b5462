// nesting_xtest.cpp -- a copy of the kit whose part places a chain of child models far
// too deep, in a real window: taking the part up says why once and the viewer goes on
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/kitdata.h"
#include "e2e/window_kit.h"
#include "model/load.h"

class KitTooDeep : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = kitStartAtMainScreen("deep_window");
        if (folder.empty())
            return;
        // the plinth's own model places deep1, which places deep2, ... deep200
        std::ofstream(folder + "/tavo/plinth.mod", std::ios::app)
            << "child deep1 0 0 0 1 1 1 0 0 0\n";
        for (int i = 1; i <= 200; i++) {
            std::ofstream out(folder + "/tavo/deep" + std::to_string(i) + ".mod");
            out << "points\n1 0 0 " << i << "\n";
            if (i < 200)
                out << "child deep" << i + 1 << " 0 0 0 1 1 1 0 0 0\n";
        }
    }
    static std::string folder;
};

std::string KitTooDeep::folder;

static int deepTreeSize(Model *model)
{
    int n = 1;
    for (int i = 0; model && i < model->children.capacity; i++) {
        ModelChild *c = (ModelChild *)gluiTableGet(&model->children, i, 0);
        if (c && c->model)
            n += deepTreeSize(c->model);
    }
    return n;
}

TEST_F(KitTooDeep, ThePartSaysSoOnceAndIsStillPlacedAndGlued)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    ASSERT_TRUE(kitClick("base", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    GluiMatrix before;
    gluiGetModelview(&before);
    testing::internal::CaptureStdout();
    bool clicked = kitClick("plinth", "bottom");
    kitPump(5);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);

    const std::string line = "model ./tavo/plinth.mod: Child in child deeper than 64 levels: deep65\n";
    std::string::size_type at = out.find(line);
    ASSERT_NE(std::string::npos, at) << out;
    EXPECT_EQ(std::string::npos, out.find(line, at + 1)) << out;
    EXPECT_EQ(std::string::npos, out.find("deeper than", at + line.size())) << out;

    // the part came up with what loaded: its own model and 64 levels of the chain
    AppPart *plinth = appFindPart(s, "plinth");
    ASSERT_EQ(plinth, s->currentPart);
    EXPECT_EQ(1, s->placing);
    ASSERT_GT(s->partModel, 0);
    EXPECT_EQ(1 + MODEL_LOAD_DEPTH_LIMIT, deepTreeSize(sceneFindModel(&s->scene, s->partModel)));

    // and the viewer goes on: frames are drawn under the same view (drawing the deep
    // chain costs no level of GL's matrix stack), the part is glued and saved
    kitPump(5);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    GluiMatrix after;
    gluiGetModelview(&after);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(before.m[i], after.m[i]) << i;
    appGlueCurrentPart("glue");
    EXPECT_EQ(1, plinth->placed);
    kitPump(2);
    EXPECT_FALSE(kitSavedState(folder).empty());
}
