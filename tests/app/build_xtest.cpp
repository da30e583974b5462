// build_xtest.cpp -- the bundled kit in a real window: start, splash, picking parts, dragging, gluing
#include <gtest/gtest.h>

#include <string>

#include "app/groupbar.h"
#include "app/kitdata.h"
#include "e2e/window_kit.h"

class KitBuild : public testing::Test {
protected:
    static void SetUpTestSuite() { folder = kitStartProgram("build_window"); }
    static AppPart *part(const char *id) { return appFindPart(appGetState(), id); }
    static std::string folder;
};

std::string KitBuild::folder;

// Post-order of the kit's 19 nodes: the byte of each placed flag in the progress file.
enum { FLAG_PLINTH = 3, FLAG_STEPS = 4, FLAG_FENCE = 5, PROGRESS_SIZE = 3 + 19 };

TEST_F(KitBuild, StartsOnTheSplashThenShowsTheKitAndTheRootBar)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    EXPECT_EQ(1024, s->width);
    EXPECT_EQ(768, s->height);
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_NE(nullptr, s->splash);
    EXPECT_NE(nullptr, gluiFindPanelElement("start", "splash"));   // once the kit loaded
    std::vector<unsigned char> splash = kitReadPicture();
    EXPECT_GT(kitCountDrawn(splash, 0, 0, 1024, 768), 600000);   // the splash image fills it

    ASSERT_TRUE(kitClick("welcome", "splash"));
    EXPECT_EQ(nullptr, s->splash);
    ASSERT_TRUE(kitPumpUntilLoaded());
    kitPump(40);   // the bar's buttons fly in
    for (const char *id : {"windmill", "base", "tower", "cap"})
        EXPECT_NE(nullptr, gluiFindPanelElement(id, "bottom")) << id;
    std::vector<unsigned char> kit = kitReadPicture();
    EXPECT_GT(kitCountDrawn(kit, 312, 150, 712, 600), 20000);   // the stand-by models
    // the kit stands upright, seen from a little above, and all of it above the bar,
    // also when turned about its upright axis
    GluiMatrix m;
    gluiGetModelview(&m);
    EXPECT_GT(m.m[6], 0.9f);   // model z points up the screen
    EXPECT_GT(m.m[10], 0.2f);  // and a little towards the viewer
    std::string corners;
    EXPECT_EQ(0, kitCornersOutOfView(&corners)) << corners;
    for (int turn = 0; turn < 8; turn++) {   // once round
        gluiRotateView(45.0f, 0.0f);
        EXPECT_EQ(0, kitCornersOutOfView()) << turn;
    }
    gluiRotateView(0.0f, 0.0f);   // no spin left over
    EXPECT_EQ("", kitSavedState(folder));   // nothing placed, nothing written
}

TEST_F(KitBuild, ADraggedPartSnapsAxisByAxisAndIsGlued)
{
    AppState *s = appGetState();
    ASSERT_EQ(2, s->difficulty);
    ASSERT_TRUE(kitClick("base", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    kitPump(40);
    ASSERT_TRUE(kitClick("plinth", "bottom"));
    kitPump(3);
    ASSERT_EQ(part("plinth"), s->currentPart);
    ASSERT_EQ(1, s->placing);
    EXPECT_EQ(0, s->inPlace[0]);
    EXPECT_EQ(0, s->inPlace[1]);
    EXPECT_EQ(1, s->inPlace[2]);
    EXPECT_EQ(1, s->arrowButtons[APP_ARROW_RED_PLUS]->visible);
    EXPECT_EQ(1, s->arrowButtons[APP_ARROW_GREEN_MINUS]->visible);
    EXPECT_EQ(0, s->arrowButtons[APP_ARROW_BLUE_PLUS]->visible);
    EXPECT_EQ(0, s->stickyButtons[2]->visible);   // z needs no move
    // the red arrows stand either side of the part, the green ones above and below
    EXPECT_LT(s->arrowButtons[APP_ARROW_RED_MINUS]->x, s->arrowButtons[APP_ARROW_RED_PLUS]->x);
    EXPECT_GT(s->arrowButtons[APP_ARROW_GREEN_MINUS]->y,
              s->arrowButtons[APP_ARROW_GREEN_PLUS]->y);

    ASSERT_TRUE(kitClick("stickyred", "topright"));
    EXPECT_EQ(APP_DRAG_MOVE_X, s->dragMode);
    int steps = kitDragAxisHome(0, 400);
    ASSERT_GT(steps, 0);
    EXPECT_EQ(1, s->inPlace[0]);
    EXPECT_EQ(0.0f, s->partOffset[0]);
    kitPump(1);
    EXPECT_EQ(APP_DRAG_MOVE_Y, s->dragMode);   // the frame moved on to the next axis
    EXPECT_EQ(0, s->arrowButtons[APP_ARROW_RED_PLUS]->visible);
    EXPECT_EQ(0, s->stickyButtons[0]->visible);

    int plinthModel = s->partModel;
    ASSERT_GT(kitDragAxisHome(1, 400), 0);
    // glued: placed, saved, the group done with it, the bar rebuilt without it
    EXPECT_EQ(1, part("plinth")->placed);
    EXPECT_EQ(nullptr, s->currentPart);
    EXPECT_EQ(0, s->axisModel);
    EXPECT_EQ(APP_DRAG_ROTATE, s->dragMode);
    EXPECT_EQ(0, s->savedDragMode);
    EXPECT_EQ(0, s->partModel);
    EXPECT_EQ(part("base"), s->currentGroup);
    EXPECT_EQ(0, kitCornersOutOfView());   // the camera is back on the whole group
    EXPECT_EQ(nullptr, gluiFindPanelElement("plinth", "bottom"));
    EXPECT_NE(nullptr, gluiFindPanelElement("steps", "bottom"));
    SceneTransform *t = sceneTransformFor(&s->scene, sceneFindModel(&s->scene, plinthModel));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(0.0f, t->translation[0]);   // the final step lands exactly in place
    EXPECT_EQ(0.0f, t->translation[1]);
    EXPECT_EQ(0, sceneFindModel(&s->scene, part("plinth")->loadedModel) != nullptr);

    std::string saved = kitSavedState(folder);
    ASSERT_EQ((size_t)PROGRESS_SIZE, saved.size());
    EXPECT_EQ(1, saved[0]);
    EXPECT_EQ(2, saved[2]);
    EXPECT_EQ(1, saved[FLAG_PLINTH]);
    EXPECT_EQ(0, saved[FLAG_STEPS]);
    EXPECT_EQ(3, saved[1]);   // checksum: difficulty 2 + one flag
}

// A fresh restart at the difficulty, then the base's bar, its buttons settled.
static void kitRestartInTheBase(const char *difficulty)
{
    appOnRestartButton(difficulty);
    ASSERT_TRUE(kitPumpUntilLoaded());
    kitPump(40);
    ASSERT_TRUE(kitClick("base", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    kitPump(40);
}

TEST_F(KitBuild, AtDifficultyZeroTheNextFrameGluesThePart)
{
    AppState *s = appGetState();
    kitRestartInTheBase("diff0");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, part("plinth")->placed);   // a restart forgets in memory only
    ASSERT_TRUE(kitClick("steps", "bottom"));
    EXPECT_EQ(1, s->inPlace[0] && s->inPlace[1] && s->inPlace[2]);
    kitPump(1);
    EXPECT_EQ(1, part("steps")->placed);
    EXPECT_EQ(nullptr, s->currentPart);
    std::string saved = kitSavedState(folder);
    ASSERT_EQ((size_t)PROGRESS_SIZE, saved.size());
    EXPECT_EQ(0, saved[2]);
    EXPECT_EQ(0, saved[FLAG_PLINTH]);
    EXPECT_EQ(1, saved[FLAG_STEPS]);
}

// Takes up the plinth of the base from a fresh restart at the difficulty.
static void kitTakeUpPlinth(const char *difficulty)
{
    kitRestartInTheBase(difficulty);
    ASSERT_TRUE(kitClick("plinth", "bottom"));
    kitPump(3);
    ASSERT_EQ(appFindPart(appGetState(), "plinth"), appGetState()->currentPart);
}

TEST_F(KitBuild, EveryAxisSnapsAtMouseSpeeds)
{
    AppState *s = appGetState();
    static const char *const sticky[3] = {"stickyred", "stickygreen", "stickyblue"};
    for (int pixels : {1, 2, 4, 8}) {
        SCOPED_TRACE("pixels per motion event " + std::to_string(pixels));
        kitTakeUpPlinth("diff3");
        for (int k = 0; k < 3; k++) {
            ASSERT_EQ(0, s->inPlace[k]) << k;
            ASSERT_TRUE(kitClick(sticky[k], "topright"));
            ASSERT_GT(kitDragAxisHome(k, 600, pixels), 0) << k;
            if (k < 2) {
                ASSERT_EQ(1, s->inPlace[k]) << k;
            }
        }
        EXPECT_EQ(1, part("plinth")->placed);
        EXPECT_EQ(nullptr, s->currentPart);
    }
}

// A real mouse sends several motion events between two frames. A burst that crosses the
// place and goes on well past it leaves the axis in place; the next axis comes up by
// itself in the next frame and the next drag moves it.
TEST_F(KitBuild, ABurstOfMotionPastThePlaceLeavesEachAxisInPlace)
{
    AppState *s = appGetState();
    for (int difficulty = 1; difficulty <= 3; difficulty++) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        kitTakeUpPlinth(("diff" + std::to_string(difficulty)).c_str());
        ASSERT_TRUE(kitClick("stickyred", "topright"));
        int plinthModel = s->partModel;
        for (int k = 0; k < difficulty; k++) {
            if (k > 0) {
                kitPump(1);
                ASSERT_EQ(APP_DRAG_MOVE_X + k, s->dragMode);
            }
            ASSERT_EQ(0, s->inPlace[k]) << k;
            ASSERT_GT(kitBurstPastPlace(k, 5), 0) << k;
            if (k < difficulty - 1) {
                EXPECT_EQ(1, s->inPlace[k]) << k;
                EXPECT_EQ(0.0f, s->partOffset[k]) << k;
            }
        }
        kitPump(1);
        EXPECT_EQ(1, part("plinth")->placed);
        EXPECT_EQ(nullptr, s->currentPart);
        SceneTransform *t = sceneTransformFor(&s->scene, sceneFindModel(&s->scene, plinthModel));
        ASSERT_NE(nullptr, t);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(0.0f, t->translation[k], 1e-4f) << k;
    }
}

TEST_F(KitBuild, TheRestOfADragAfterTheGlueLeavesTheViewAlone)
{
    kitTakeUpPlinth("diff1");
    ASSERT_TRUE(kitClick("stickyred", "topright"));
    ASSERT_GT(kitDragAxisHome(0, 400, 1, 0), 0);   // the button stays down
    ASSERT_EQ(1, part("plinth")->placed);
    GluiMatrix before;
    gluiGetModelview(&before);
    float zoom = gluiGetZoom();
    int x = kitPointerX, y = kitPointerY;
    for (int i = 0; i < 60; i++) {
        // halfway the right button comes down too: it holds zoom, and the drag goes on
        if (i == 30)
            kitRaw(3, 0, x, y);
        x += 3;
        y += 2;
        kitRaw(0, 0, x, y);
        kitPump(1);
    }
    GluiMatrix after;
    gluiGetModelview(&after);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(before.m[i], after.m[i]) << i;
    EXPECT_EQ(zoom, gluiGetZoom());
    kitRaw(3, 1, x, y);
    EXPECT_EQ(APP_DRAG_ROTATE, appGetState()->dragMode);
    kitRaw(1, 1, x, y);
    // a new drag turns the view again
    kitRaw(1, 0, x, y);
    for (int i = 0; i < 5; i++) {
        kitPump(1);   // time passes: a turn is limited by the time since the last event
        kitRaw(0, 0, x - 4 * (i + 1), y);
    }
    kitRaw(1, 1, x - 20, y);
    gluiGetModelview(&after);
    int changed = 0;
    for (int i = 0; i < 16; i++)
        changed += before.m[i] != after.m[i];
    EXPECT_GT(changed, 0);
}
