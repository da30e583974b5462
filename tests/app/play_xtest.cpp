// play_xtest.cpp -- play mode's buttons in a real window over a copy of the kit
#include "app/play.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/build.h"
#include "app/frame.h"
#include "app/modebar.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "platform/sound.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

static int sawDisplay = 0;   // 1 once the window was exposed

static void recordThenHandle(GluiEvent &event)
{
    if (event.kind == GLUI_EVENT_DISPLAY)
        sawDisplay = 1;
    appOnEvent(event);
}

// GLUT's pending work and events, with a pause for the X server each round.
static void pump(int rounds)
{
    for (int i = 0; i < rounds; i++) {
        glutMainLoopEvent();
        usleep(2000);
    }
}

// The bundled data copied into this process's own folder, which becomes the working
// directory; then the program starts there as main does, in a 1024 x 768 window, and
// the splash is dismissed.
static void startApp()
{
    static int started = 0;
    if (started)
        return;
    started = 1;
    // the sound player's thread ends before the process does (it would abort otherwise)
    atexit(platSoundShutdown);
    std::string dir = appMakeFixtureFolder("run");
    ASSERT_EQ(0, system(("cp -r '" PLINDAR_DATA_DIR "/.' '" + dir + "'").c_str()));
    ASSERT_EQ(0, chdir(dir.c_str()));
    char program[] = "plindar", window[] = "-window";
    char *argv[] = { program, window, nullptr };
    testing::internal::CaptureStdout();
    appInit(2, argv);
    appBuildSplash();
    appBuildMainScreen();
    appLoadState();
    appGoHome();
    gluiSetEventHandler(recordThenHandle);
    for (int i = 0; i < 300 && !sawDisplay; i++)
        pump(1);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(sawDisplay);
    appDismissSplash("start");
}

// Frames until progressive loading has built its pending bar (at most n).
static void loadFully(int n = 30)
{
    for (int i = 0; i < n && (appGetState()->loading || appGetState()->pendingBar); i++)
        appDrawFrame();
}

TEST(PlayMode, SlotTogglesPlayTheirActionsAndTheRootIconReloads)
{
    startApp();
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
    EXPECT_EQ(APP_ACTION_END, cap->state);
    EXPECT_EQ(1.0f, cap->progress);
    SceneContext *scene = &state->scene;
    int id = sceneFindIdByName(scene, "l_cap");
    ASSERT_GT(id, 0);
    ASSERT_EQ(1, sceneSelect(scene, id));

    // a number out of range changes nothing but the sound and a frame
    appOnActionButton("7");
    appOnActionButton("x");
    EXPECT_EQ(APP_ACTION_END, cap->state);

    // the root icon resets every action and reloads the kit, then the bar comes back
    gluiActivateElement("toplevel");
    EXPECT_EQ(APP_ACTION_REST, cap->state);
    EXPECT_EQ(0.0f, cap->progress);
    EXPECT_EQ(APP_BAR_ACTIONS, state->pendingBar);
    loadFully();
    EXPECT_EQ(APP_BAR_NONE, state->pendingBar);
    ASSERT_NE(nullptr, gluiFindPanelElement("1", "bottom"));
    EXPECT_EQ(0, gluiGetElementState("1"));
}
