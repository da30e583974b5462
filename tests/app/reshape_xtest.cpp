// reshape_xtest.cpp -- the bundled kit in a real window resized at awkward moments: after a
// group's own button reloaded it, and while play mode has objects posed
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/kitdata.h"
#include "app/modebar.h"
#include "app/play.h"
#include "e2e/window_kit.h"

class KitReshape : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = kitStartAtMainScreen("reshape_window");
    }

    // The window resized to w x h, and the frames until the application has seen it.
    static void resize(int w, int h)
    {
        AppState *s = appGetState();
        testing::internal::CaptureStdout();
        glutReshapeWindow(w, h);
        for (int i = 0; i < 200 && s->width != w; i++)
            kitPump(1);
        kitPump(1);
        testing::internal::GetCapturedStdout();
    }

    // Frames until the load queue is empty (a reload without a pending bar never
    // clears the loading flag, so that cannot be the test).
    static void pumpQueue()
    {
        for (int i = 0; i < 200 && (appLoadQueueHead() || appGetState()->pendingBar); i++)
            kitPump(1);
    }

    static std::string folder;
};

std::string KitReshape::folder;

// The current group's own button reloads its models without a new bar; a resize during
// that reload or after it still shows the group's buttons.
TEST_F(KitReshape, AfterTheGroupsOwnButtonAResizeShowsItsParts)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    ASSERT_EQ(nullptr, s->splash);
    ASSERT_TRUE(kitClick("base", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_EQ(appFindPart(s, "base"), s->currentGroup);
    struct Order { const char *what; int resizeDuringReload; int w, h; };
    const Order orders[] = {
        { "resized while the group reloads", 1, 800, 600 },
        { "resized after the reload", 0, 1024, 768 },
        { "resized during, then after", 1, 900, 700 },
    };
    for (const Order &o : orders) {
        SCOPED_TRACE(o.what);
        ASSERT_TRUE(kitClick("base", "bottom"));
        if (!o.resizeDuringReload)
            pumpQueue();
        resize(o.w, o.h);
        pumpQueue();
        if (o.resizeDuringReload && o.w == 900) {
            resize(1024, 768);
            pumpQueue();
        }
        for (const char *id : { "windmill", "base", "plinth", "steps", "fence" })
            EXPECT_NE(nullptr, gluiFindPanelElement(id, "bottom")) << id;
    }
    resize(1024, 768);
}

// A resize rebuilds the actions bar with every toggle off: the objects the actions had
// posed go back to the pose they were loaded in, so the next click starts from there.
TEST_F(KitReshape, AResizeInPlayModePutsThePosedObjectsBack)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    appOnModeButton("play");
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_EQ(APP_MODE_PLAY, s->mode);
    AppAction *door = s->actionSlots[2];   // "axis door 0 0 100 ... 29 30"
    ASSERT_NE(nullptr, door);
    SceneContext *scene = &s->scene;
    int id = sceneFindIdByName(scene, "l_door");
    ASSERT_GT(id, 0);
    // the door is a child model of the tower's stand-by: reached through selection
    auto pose = [&]() {
        sceneClearMarks(scene);
        EXPECT_EQ(1, sceneSelect(scene, id));
        SceneTransform *t = sceneTransformFor(scene, sceneCurrentModel(scene));
        GluiMatrix m = {};
        if (t)
            m = t->workMatrix;
        return m;
    };
    GluiMatrix loaded = pose();

    ASSERT_TRUE(kitClick("2", "bottom"));
    for (int i = 0; i < 100 && door->state == APP_ACTION_FORWARD; i++)
        kitPump(1);
    ASSERT_EQ(APP_ACTION_END, door->state);
    GluiMatrix open = pose();
    EXPECT_NE(0, memcmp(&loaded, &open, sizeof loaded));

    resize(800, 600);
    EXPECT_EQ(APP_ACTION_REST, door->state);
    EXPECT_EQ(0, gluiGetElementState("2"));
    GluiMatrix after = pose();
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(loaded.m[i], after.m[i], 1e-4f) << "element " << i;
    resize(1024, 768);
}
