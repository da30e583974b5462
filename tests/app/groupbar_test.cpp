// groupbar_test.cpp -- the group bar's buttons, places and glue button, and its button callback
#include "app/groupbar.h"

#include <gtest/gtest.h>

#include <string>

#include "app/build.h"
#include "app/kitdata.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

// Builds group bars over a small part tree and reads back the buttons, then calls the button
// callback by name and reads what it leaves in AppState. Before each test the state is reset and
// the tree r(a(a1(leaf)) b c) is read from text. The builder remembers the group it last showed
// and the state is global, so both are cleared between tests. A click on a group leaves its wish
// for a bar in pendingBar and pendingGroup, and the parts to load in a queue.
static std::string nodeLine(const char *id, int children)
{
    // The ID also serves as display name, and twelve filler fields bring the child count to the
    // place where the reader takes it.
    return std::string("{ {") + id + "} " + id + " 0 0 0 0 0 0 0 0 0 0 0 0 " +
           std::to_string(children) + " }\n";
}

// At 1024 x 768: B 128, S 64, m 10; buttons stand at y 630, the first part at x 148.
enum { BAR_Y = 630, X0 = 148, STEP = 138 };

class AppGroupBar : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = appMakeFixtureFolder("groupbar_kit");   // no models, no images
        sceneInit(&appGetState()->scene);
    }
    void SetUp() override
    {
        AppState *s = appGetState();
        // The scene is set up once for the suite, so it is carried across the reset to defaults.
        SceneContext keep = s->scene;
        appSetDefaults();
        s->scene = keep;
        // The state keeps bare pointers into the static folder string, which outlives the tests.
        s->appFolder = s->modelFolder = folder.c_str();
        s->uiFolder = "ui";
        s->splash = nullptr;
        s->root = appReadTreeText(nodeLine("r", 3) + nodeLine("a", 1) + nodeLine("a1", 1) +
                                  nodeLine("leaf", 0) + nodeLine("b", 0) + nodeLine("c", 0));
        appForgetLastGroup();
        appSetLoadQueue(nullptr);
    }
    void TearDown() override
    {
        AppState *s = appGetState();
        sceneReset(&s->scene, 1);
        gluiDeleteAllPanels();
        appSetLoadQueue(nullptr);
        // Forgotten before the tree is freed, since the remembered group is one of its parts.
        appForgetLastGroup();
        appFreePartTree(s->root);
        s->root = nullptr;
    }
    static AppPart *part(const char *id) { return appFindPart(appGetState(), id); }
    static GluiElement *barButton(const char *name) { return gluiFindPanelElement(name, "bottom"); }
    static std::string folder;
};

std::string AppGroupBar::folder;

struct BarButton {
    const char *name;
    int         x;
    float       alpha;
};

TEST_F(AppGroupBar, ALeafShowsItsAncestorsFromTheRootAndAHiddenGlueButton)
{
    AppState *s = appGetState();
    appBuildGroupBar(part("leaf"));
    // Each button takes one step of 138: x is 148, 286, 424 and 562, the hidden glue button gets
    // 700 and the bar ends at 838. The group shown is lit and its ancestors are dimmed.
    const BarButton expected[] = {
        {"r", X0, 0.45f}, {"a", X0 + STEP, 0.45f}, {"a1", X0 + 2 * STEP, 0.45f},
        {"leaf", X0 + 3 * STEP, 1.0f},
    };
    for (const BarButton &b : expected) {
        SCOPED_TRACE(b.name);
        GluiElement *e = barButton(b.name);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(b.x, e->x);
        EXPECT_EQ(BAR_Y, e->y);
        EXPECT_EQ(128, e->width);
        EXPECT_FLOAT_EQ(b.alpha, e->alpha);
        EXPECT_EQ(e, part(b.name)->barButton);
        EXPECT_EQ(0.0f, e->offsetX);   // no fly-in
    }
    GluiElement *glue = barButton("glue");
    ASSERT_NE(nullptr, glue);
    EXPECT_EQ(glue, s->barGlueButton);
    EXPECT_EQ(0, glue->visible);
    EXPECT_EQ(X0 + 4 * STEP, glue->x);
    EXPECT_EQ(64, glue->width);
    EXPECT_EQ(X0 + 5 * STEP, s->barEndX);
    EXPECT_EQ(gluiFindPanel("bottom"), s->bottomPanel);
    EXPECT_NE(nullptr, barButton("build"));   // the mode column comes first
}

TEST_F(AppGroupBar, BuildModeOffersOnlyUnplacedChildrenWhichFlyIn)
{
    AppState *s = appGetState();
    part("a")->placed = 1;
    part("c")->placed = 1;
    appBuildGroupBar(s->root);
    EXPECT_EQ(X0, barButton("r")->x);
    EXPECT_EQ(nullptr, barButton("a"));
    EXPECT_EQ(nullptr, barButton("c"));
    GluiElement *b = barButton("b");
    ASSERT_NE(nullptr, b);
    // Placed parts leave no gap: with a gone, b moves up to the first place after r.
    EXPECT_EQ(X0 + STEP, b->x);
    EXPECT_FLOAT_EQ(0.45f, b->alpha);
    // A child starts shifted by its own x, here 286, while the path down to a leaf has no shift.
    EXPECT_FLOAT_EQ((float)(X0 + STEP), b->offsetX);
    EXPECT_FLOAT_EQ(0.85f, b->damping);
    EXPECT_EQ(nullptr, s->barGlueButton);   // the group still has a part to place
    EXPECT_EQ(X0 + 2 * STEP, s->barEndX);
}

TEST_F(AppGroupBar, AFinishedRootGivesEachModeItsOwnBar)
{
    AppState *s = appGetState();
    // The root's own flag stays 0: what finishes it is that its children are placed.
    for (const char *id : {"a", "a1", "leaf", "b", "c"})
        part(id)->placed = 1;

    s->mode = APP_MODE_BUILD;
    appBuildGroupBar(s->root);
    EXPECT_NE(nullptr, barButton("wireframe"));   // the view-options bar
    EXPECT_EQ(nullptr, barButton("a"));

    s->mode = APP_MODE_PAINT;
    appBuildGroupBar(s->root);
    for (const char *id : {"r", "a", "b", "c"})
        EXPECT_NE(nullptr, barButton(id)) << id;   // every child, placed or not
    EXPECT_EQ(nullptr, barButton("glue"));
    EXPECT_EQ(nullptr, s->barGlueButton);

    s->mode = APP_MODE_PLAY;
    appBuildGroupBar(part("a"));   // play mode: always the actions bar
    EXPECT_NE(nullptr, barButton("toplevel"));
    EXPECT_EQ(nullptr, barButton("a"));
}

TEST_F(AppGroupBar, NoBarDuringTheSplashAndNullRebuildsTheLastGroup)
{
    AppState *s = appGetState();
    appBuildGroupBar(nullptr);   // nothing shown yet: nothing
    EXPECT_EQ(nullptr, gluiFindPanel("bottom"));
    s->splash = appSplashPending();
    appBuildGroupBar(part("a"));
    EXPECT_EQ(nullptr, gluiFindPanel("bottom"));
    s->splash = nullptr;
    appBuildGroupBar(part("a"));
    part("a1")->placed = 1;
    // Null stands for the group of the last bar, a, which is built anew from the present state:
    // its only child is placed by now, so a1 is left off and the glue button appears.
    appBuildGroupBar(nullptr);
    EXPECT_EQ(X0 + STEP, barButton("a")->x);
    EXPECT_EQ(nullptr, barButton("a1"));
    EXPECT_NE(nullptr, s->barGlueButton);
}

TEST_F(AppGroupBar, TheBucketIsHiddenWhenABarIsBuilt)
{
    AppState *s = appGetState();
    s->bucketPanel = gluiCreatePanel("bucket", 0, 0, 0, 10, 10);
    appBuildGroupBar(s->root);
    EXPECT_EQ(0, s->bucketPanel->visible);
}

TEST_F(AppGroupBar, ClickingTheRootReloadsTheKit)
{
    AppState *s = appGetState();
    s->currentGroup = part("a");
    s->currentPart = part("leaf");
    appOnGroupBarButton("r");
    EXPECT_EQ(nullptr, s->currentPart);
    EXPECT_EQ(nullptr, s->currentGroup);
    EXPECT_EQ(APP_BAR_GROUP, s->pendingBar);
    EXPECT_EQ(s->root, s->pendingGroup);
    EXPECT_EQ(1, s->loading);
    // The reload starts with a, the first child, and not with the root.
    EXPECT_EQ(part("a"), appLoadQueueHead());
}

TEST_F(AppGroupBar, ClickingTheCurrentPartOrAnUnknownNameDoesNothing)
{
    AppState *s = appGetState();
    s->currentGroup = part("a");
    s->currentPart = part("leaf");
    // Both names must leave the state as set here; pendingBar and loading keep their defaults.
    appOnGroupBarButton("leaf");
    appOnGroupBarButton("nosuchpart");
    EXPECT_EQ(part("leaf"), s->currentPart);
    EXPECT_EQ(part("a"), s->currentGroup);
    EXPECT_EQ(APP_BAR_NONE, s->pendingBar);
    EXPECT_EQ(0, s->loading);
}

TEST_F(AppGroupBar, ClickingTheCurrentGroupReloadsItWithoutANewBar)
{
    AppState *s = appGetState();
    s->currentGroup = part("a");
    appBuildGroupBar(part("a"));
    GluiPanel *bar = gluiFindPanel("bottom");
    appOnGroupBarButton("a");
    EXPECT_EQ(1, s->loading);
    EXPECT_EQ(part("a1"), appLoadQueueHead());
    EXPECT_EQ(APP_BAR_NONE, s->pendingBar);
    EXPECT_EQ(bar, gluiFindPanel("bottom"));
    EXPECT_EQ(part("a"), s->currentGroup);
}

TEST_F(AppGroupBar, ClickingAnotherPartMakesItTheGroupAndTakesItUp)
{
    AppState *s = appGetState();
    s->currentGroup = s->root;
    // b has no children, so there is nothing to load: it becomes the current part at once and
    // loading stays 0.
    appOnGroupBarButton("b");
    EXPECT_EQ(part("b"), s->currentGroup);
    EXPECT_EQ(part("b"), s->currentPart);
    EXPECT_EQ(1, s->placing);
    EXPECT_EQ(APP_BAR_GROUP, s->pendingBar);
    EXPECT_EQ(part("b"), s->pendingGroup);
    EXPECT_EQ(0, s->loading);
}

TEST_F(AppGroupBar, ANewBarForgetsTheButtonsOfThePartsItLeavesOff)
{
    AppState *s = appGetState();
    appBuildGroupBar(s->root);
    // Checked first, as the null expected below would otherwise prove nothing.
    ASSERT_NE(nullptr, part("b")->barButton);
    // b and c are neither above nor below a, so they get no button in its bar, while r and a must
    // point to their new ones.
    appBuildGroupBar(part("a"));
    EXPECT_EQ(nullptr, part("b")->barButton);   // its button went with the old bar
    EXPECT_EQ(nullptr, part("c")->barButton);
    EXPECT_EQ(barButton("a"), part("a")->barButton);
    EXPECT_EQ(barButton("r"), part("r")->barButton);
}
