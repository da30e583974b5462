// window_app.h -- window tests of the bars and modes: the bundled kit started in a real window
#pragma once

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/build.h"
#include "app/frame.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/state.h"
#include "../app_fixture.h"
#include "tests/support/temp_folder.h"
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
// (with dismissSplash) the splash is dismissed. 1 when the window was shown.
static int appWindowTryStart(int dismissSplash)
{
    std::string dir = appMakeFixtureFolder("run");
    if (!testCopyFolder(PLINDAR_DATA_DIR, dir)) {
        ADD_FAILURE() << "could not copy the bundled data into " << dir;
        return 0;
    }
    if (chdir(dir.c_str()) != 0) {
        ADD_FAILURE() << "could not enter " << dir;
        return 0;
    }
    char program[] = "plindar", window[] = "-window";
    char *argv[] = { program, window, nullptr };
    testing::internal::CaptureStdout();
    appInit(2, argv);
    appBuildSplash();
    appBuildMainScreen();
    appLoadState();
    appGoHome();
    gluiSetEventHandler(recordThenHandle);
    // the same bound as the toolkit's window tests: rounds of at least 2 ms, 5 s in all
    for (int i = 0; i < 2500 && !sawDisplay; i++)
        pump(1);
    testing::internal::GetCapturedStdout();
    if (!sawDisplay) {
        ADD_FAILURE() << "the window was never shown";
        return 0;
    }
    if (dismissSplash)
        appDismissSplash("start");
    return 1;
}

// Starts the application once per process (one window). 1 when it is up; a failed
// start fails the test that tried and every later test that asks.
static int appWindowStart(int dismissSplash)
{
    static int started = 0;   // 1 up, -1 failed
    if (!started)
        started = appWindowTryStart(dismissSplash) ? 1 : -1;
    if (started < 0)
        ADD_FAILURE() << "the application did not start in its window";
    return started > 0;
}

// Frames until progressive loading has built its pending bar (at most n).
static inline void loadFully(int n = 30)
{
    for (int i = 0; i < n && (appGetState()->loading || appGetState()->pendingBar); i++)
        appDrawFrame();
}

// 1 when the UI texture holds exactly the pixels of the TGA file at path (a path as the
// application builds it), with pure black keyed away when keyedBlack is 1.
static inline int appShowsImage(int texture, const char *path, int keyedBlack = 0)
{
    int expected = gluiOpenTGA(path);
    if (expected && keyedBlack) {
        int keyed = gluiSetInvisibleColorTGA(expected, 0.0f, 0.0f, 0.0f);
        gluiCloseTGA(expected);
        expected = keyed;
    }
    // looked up only now: adding a texture may move the records
    const GluiTexture *want = gluiFindTexture(expected), *got = gluiFindTexture(texture);
    int same = want && got && want->width == got->width && want->height == got->height &&
               want->hasAlpha == got->hasAlpha &&
               memcmp(want->pixels, got->pixels,
                      (size_t)want->width * want->height * (want->hasAlpha ? 4 : 3)) == 0;
    if (expected)
        gluiCloseTGA(expected);
    return same;
}
