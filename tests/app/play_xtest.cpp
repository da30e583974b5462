// play_xtest.cpp -- play mode's buttons in a real window over a copy of the kit
#include "app/play.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/build.h"
#include "app/frame.h"
#include "app/modebar.h"
#include "app/path.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

#include "e2e/window_app.h"

// Drives play mode's bottom bar in a running window: a toggle is activated by its name, frames are
// drawn, and the action behind it is read back. Each test starts the application, makes sure play
// mode is on and loads fully before it looks for a toggle, because the bar comes with the end of
// the load. The tests work on the state from appGetState, so play mode may already be on when a
// test begins, and actions a test swaps in have to be swapped out again.
static int startApp()
{
    return appWindowStart(1);
}

TEST(PlayMode, SlotTogglesPlayTheirActionsAndTheRootIconReloads)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    appOnModeButton("play");
    ASSERT_EQ(APP_MODE_PLAY, state->mode);
    loadFully();
    ASSERT_EQ(4, state->actionSlotCount);
    AppAction *cap = state->actionSlots[1];   // "xyz cap 0 -75 0"
    ASSERT_NE(nullptr, cap);

    gluiActivateElement("1");
    EXPECT_EQ(1, gluiGetElementState("1"));
    EXPECT_EQ(APP_ACTION_FORWARD, cap->state);
    // the cap turns through its stand-by model while it is not placed
    for (int i = 0; i < 60 && cap->state == APP_ACTION_FORWARD; i++)
        appDrawFrame();
    // Sixty frames bound the wait, so an action stuck in FORWARD fails here instead of hanging the
    // test.
    EXPECT_EQ(APP_ACTION_END, cap->state);
    EXPECT_EQ(1.0f, cap->progress);
    SceneContext *scene = &state->scene;
    int id = sceneFindIdByName(scene, "l_cap");
    ASSERT_GT(id, 0);
    ASSERT_EQ(1, sceneSelect(scene, id));

    // a number out of range changes nothing but the sound and a frame
    appOnActionButton("7");
    // With four slots the valid numbers are 0 to 3; text that is no number has to be refused just
    // like 7.
    appOnActionButton("x");
    EXPECT_EQ(APP_ACTION_END, cap->state);

    // the root icon resets every action and reloads the kit, then the bar comes back
    gluiActivateElement("toplevel");
    EXPECT_EQ(APP_ACTION_REST, cap->state);
    EXPECT_EQ(0.0f, cap->progress);
    // Has to be checked before loadFully, which runs the load to its end and leaves no bar
    // pending.
    EXPECT_EQ(APP_BAR_ACTIONS, state->pendingBar);
    loadFully();
    EXPECT_EQ(APP_BAR_NONE, state->pendingBar);
    ASSERT_NE(nullptr, gluiFindPanelElement("1", "bottom"));
    EXPECT_EQ(0, gluiGetElementState("1"));
}

TEST(PlayMode, SlotTogglesShowTheKitIconsOfTheirNumberFromOne)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->mode != APP_MODE_PLAY)
        appOnModeButton("play");
    loadFully();
    GluiElement *top = gluiFindPanelElement("toplevel", "bottom");
    ASSERT_NE(nullptr, top);
    EXPECT_TRUE(appShowsImage(top->texture, appKitIconPath(state->root->id)));
    struct Case { const char *slot, *off, *on; };
    // Toggle names count from zero and icon files from one, so toggle 3 shows off_action4 and
    // on_action4.
    const Case cases[] = {
        { "0", "off_action1", "on_action1" },
        { "1", "off_action2", "on_action2" },
        { "3", "off_action4", "on_action4" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot);
        GluiElement *e = gluiFindPanelElement(c.slot, "bottom");
        ASSERT_NE(nullptr, e);
        EXPECT_TRUE(appShowsImage(e->texture, appKitIconPath(c.off)));
        EXPECT_TRUE(appShowsImage(e->onTexture, appKitIconPath(c.on)));
    }
}

// An empty slot keeps its number: the slots after it get their own toggles, icons and
// actions, and the empty one gets no toggle.
TEST(PlayMode, AnEmptySlotLeavesTheOthersTheirTogglesIconsAndActions)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->mode != APP_MODE_PLAY)
        appOnModeButton("play");
    loadFully();
    int keptCount = state->actionSlotCount;
    AppAction *kept[APP_ACTION_SLOTS];
    // Copies the pointers of the whole array, not the actions: the kit's own actions stay alive
    // while others stand in their slots.
    memcpy(kept, state->actionSlots, sizeof kept);
    int count = 0;
    AppAction *slots[APP_ACTION_SLOTS] = {};
    appReadActionsText("{ slot empty 1\n}\n"
                       "{ slot cap 1\n  { xyz cap 0 -75 0 0 0 0 }\n}\n"
                       "{ slot door 1\n  { axis door 0 0 100 0 0 0 29 30 }\n}\n",
                       &count, slots);
    EXPECT_EQ(3, count);
    EXPECT_EQ(nullptr, slots[0]);
    state->actionSlotCount = count;
    // From here the state and the local array point to the same actions, so a click on the bar
    // shows in slots.
    memcpy(state->actionSlots, slots, sizeof slots);
    appBuildActionsBar();

    EXPECT_EQ(nullptr, gluiFindPanelElement("0", "bottom"));
    struct Case { const char *toggle, *off, *on; int slot; };
    const Case cases[] = {
        { "1", "off_action2", "on_action2", 1 },
        { "2", "off_action3", "on_action3", 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.toggle);
        GluiElement *e = gluiFindPanelElement(c.toggle, "bottom");
        ASSERT_NE(nullptr, e);
        EXPECT_TRUE(appShowsImage(e->texture, appKitIconPath(c.off)));
        EXPECT_TRUE(appShowsImage(e->onTexture, appKitIconPath(c.on)));
        gluiActivateElement(c.toggle);
        EXPECT_EQ(APP_ACTION_FORWARD, slots[c.slot]->state);
    }
    // Both actions were started above; the wait watches the door in slot 2, and the cap must be
    // done by then too.
    for (int i = 0; i < 60 && slots[2]->state == APP_ACTION_FORWARD; i++)
        appDrawFrame();
    EXPECT_EQ(APP_ACTION_END, slots[1]->state);
    EXPECT_EQ(APP_ACTION_END, slots[2]->state);

    // Reset comes first, while the state still points to these actions. Once they are freed its
    // slots dangle until the copy below, so no frame may be drawn in between.
    appResetActions();
    appFreeActions(&count, slots);
    state->actionSlotCount = keptCount;
    memcpy(state->actionSlots, kept, sizeof kept);
    appBuildActionsBar();
}
