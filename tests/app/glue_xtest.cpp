// glue_xtest.cpp -- gluing in the bundled kit, in a real window: the current group climbs
// the tree as sub-assemblies are finished, and stays at the root
#include <gtest/gtest.h>

#include <string>

#include "app/kitdata.h"
#include "e2e/window_kit.h"

class KitGlue : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = kitStartAtMainScreen("glue_window");
    }
    static AppPart *part(const char *id) { return appFindPart(appGetState(), id); }
    static std::string folder;
};

std::string KitGlue::folder;

// The sails' four blades are in: the sails are taken up from the cap's bar as one part,
// and gluing them makes the cap the current group, whose bar no longer offers them.
TEST_F(KitGlue, AFinishedSubAssemblyGluedMakesItsParentCurrent)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    for (const char *blade : { "sail_ne", "sail_nw", "sail_sw", "sail_se" })
        part(blade)->placed = 1;
    ASSERT_TRUE(kitClick("cap", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_TRUE(kitClick("sails", "bottom"));
    kitPump(2);
    ASSERT_EQ(part("sails"), s->currentPart);
    ASSERT_EQ(part("sails"), s->currentGroup);
    ASSERT_EQ(1, s->placing);

    appGlueCurrentPart("glue");
    EXPECT_EQ(1, part("sails")->placed);
    EXPECT_EQ(part("cap"), s->currentGroup);
    EXPECT_EQ(nullptr, s->currentPart);
    EXPECT_EQ(nullptr, gluiFindPanelElement("sails", "bottom"));
    for (const char *id : { "windmill", "cap", "hood", "windshaft" })
        EXPECT_NE(nullptr, gluiFindPanelElement(id, "bottom")) << id;
}

// Gluing with the root as the current group keeps it, finished or not; with no current
// group at all the root takes its place.
TEST_F(KitGlue, TheRootStaysTheRootAndNoGroupFallsBackToIt)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    struct Case { const char *what; int rootGroup; int othersPlaced; };
    const Case cases[] = {
        { "the root, with parts left", 1, 0 },
        { "the root, finished", 1, 1 },
        { "no current group", 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (AppPart *child = s->root->firstChild; child; child = child->nextSibling)
            child->placed = c.othersPlaced;
        AppPart *cap = part("cap");
        cap->placed = 0;
        s->currentGroup = c.rootGroup ? s->root : nullptr;
        s->currentPart = cap;
        appGlueCurrentPart("glue");
        EXPECT_EQ(1, cap->placed);
        EXPECT_EQ(s->root, s->currentGroup);
        EXPECT_EQ(nullptr, s->currentPart);
        // finished, the root's bar is the view options
        EXPECT_EQ(c.othersPlaced, gluiFindPanelElement("wireframe", "bottom") != nullptr);
    }
}
