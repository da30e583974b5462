// frame_test.cpp -- the event handler's drag modes, view drags and keys, without a window
#include "app/frame.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/state.h"
#include "toolkit/glui.h"

// Hand-made events go straight to appOnEvent, and the tests check the drag mode and the view that
// result, so no window is needed. The application state and the view are shared by the whole
// process, so the fixture resets them before each test. Time stands still unless a test advances
// it, which makes the limit on rotation repeatable.
static float fakeMs = 0.0f;   // what gluiTime gives in these tests

static float fakeTime()
{
    return fakeMs;
}

class AppEvents : public testing::Test {
protected:
    void SetUp() override
    {
        appSetDefaults();
        appResetEventState();
        gluiSetTimeSource(fakeTime);
        fakeMs = 1000.0f;
        gluiSetZoomLimits(0.6f, 2.0f);
        gluiResetView();
        GluiView *v = gluiGetView();
        v->spinA = v->spinB = 0.0f;
    }
    void TearDown() override { gluiSetTimeSource(nullptr); }

    static void send(int kind, int x, int y, int button, int key = 0)
    {
        // Filled by position: key comes before button here, the reverse of this function's
        // parameters.
        GluiEvent e = {kind, x, y, key, 0.0f, button};
        appOnEvent(e);
    }
};

struct ButtonCase {
    const char *label;
    // A saved mode of 0 means nothing to go back to, so a release keeps the current mode;
    // otherwise it restores the saved one and clears it.
    int         mode, saved;      // before
    int         presses[2];       // buttons pressed in turn (0: none), then one release
    int         heldMode;         // after the presses
    int         finalMode, finalSaved;   // after the release
};

// In the last row press 2 saves rotate and gives pan, then press 3 saves pan over it and gives
// zoom, so the release ends in pan.
static const ButtonCase kButtons[] = {
    {"middle holds pan", APP_DRAG_ROTATE, 0, {2, 0}, APP_DRAG_PAN, APP_DRAG_ROTATE, 0},
    {"right holds zoom", APP_DRAG_ROTATE, 0, {3, 0}, APP_DRAG_ZOOM, APP_DRAG_ROTATE, 0},
    {"middle in pan stays pan", APP_DRAG_PAN, 0, {2, 0}, APP_DRAG_PAN, APP_DRAG_PAN, 0},
    {"left changes nothing", APP_DRAG_ZOOM, 0, {1, 0}, APP_DRAG_ZOOM, APP_DRAG_ZOOM, 0},
    {"presses ignored in a move mode", APP_DRAG_MOVE_X, 0, {3, 2}, APP_DRAG_MOVE_X,
     APP_DRAG_MOVE_X, 0},
    {"release ends a held arrow", APP_DRAG_MOVE_Y, APP_DRAG_PAN, {2, 0}, APP_DRAG_MOVE_Y,
     APP_DRAG_PAN, 0},
    {"second press saves the held mode", APP_DRAG_ROTATE, 0, {2, 3}, APP_DRAG_ZOOM,
     APP_DRAG_PAN, 0},
};

TEST_F(AppEvents, ButtonsHoldAndRestoreDragModes)
{
    AppState *s = appGetState();
    for (const ButtonCase &c : kButtons) {
        SCOPED_TRACE(c.label);
        s->dragMode = c.mode;
        s->savedDragMode = c.saved;
        for (int b : c.presses) {
            // Button 0 would count as a release, so the padding zeros are not sent.
            if (b)
                send(GLUI_EVENT_BUTTON, 5, 5, b);
        }
        EXPECT_EQ(c.heldMode, s->dragMode);
        send(GLUI_EVENT_BUTTON, 5, 5, 0);
        EXPECT_EQ(c.finalMode, s->dragMode);
        EXPECT_EQ(c.finalSaved, s->savedDragMode);
    }
}

struct RotateCase {
    const char *label;
    float       gapMs;     // since the previous event (of any kind)
    int         dx, dy;
    float       a, b;      // the rotation handed to the view
};

// Each axis turns by half its pixels and is capped separately: 100 pixels ask for 50 degrees, but
// 2 ms allow only 3.6.
static const RotateCase kRotations[] = {
    {"2 ms: 50 degrees limited to 3.6", 2.0f, 100, 0, 3.6f, 0.0f},
    {"2 ms, both ways", 2.0f, -100, 30, -3.6f, 3.6f},
    {"slow drag: half the pixels", 1000.0f, 100, -40, 50.0f, -20.0f},
};

TEST_F(AppEvents, RotatingDragIsLimitedByTheTimeSinceTheLastEvent)
{
    for (const RotateCase &c : kRotations) {
        SCOPED_TRACE(c.label);
        send(GLUI_EVENT_BUTTON, 200, 200, 1);
        fakeMs += 500.0f;
        // Without it the 2 ms rows would be timed over 502 ms, from the press. Its point (0, 0)
        // does not become the drag's origin, which stays at 200.
        send(GLUI_EVENT_MOVE, 0, 0, 0);   // any kind of event restarts the interval
        fakeMs += c.gapMs;
        send(GLUI_EVENT_DRAG, 200 + c.dx, 200 + c.dy, 1);
        EXPECT_FLOAT_EQ(c.a, gluiGetView()->spinA);
        EXPECT_FLOAT_EQ(c.b, gluiGetView()->spinB);
        send(GLUI_EVENT_BUTTON, 200, 200, 0);
        fakeMs += 500.0f;
    }
}

TEST_F(AppEvents, PanAndZoomFollowThePointer)
{
    AppState *s = appGetState();
    GluiView *v = gluiGetView();
    s->dragMode = APP_DRAG_PAN;
    send(GLUI_EVENT_BUTTON, 100, 100, 1);
    send(GLUI_EVENT_DRAG, 110, 96, 1);
    EXPECT_FLOAT_EQ(-25.0f, v->panX);   // the view's pan is 5 x the half-pixel step
    EXPECT_FLOAT_EQ(-10.0f, v->panY);

    s->dragMode = APP_DRAG_ZOOM;
    // With no new press, the 20 pixels count from y 96, where the pan drag ended.
    send(GLUI_EVENT_DRAG, 110, 116, 1);
    EXPECT_FLOAT_EQ(1.3f, gluiGetZoom());
}

TEST_F(AppEvents, MotionWithoutAButtonOnlyMovesTheLastPoint)
{
    AppState *s = appGetState();
    GluiView *v = gluiGetView();
    s->dragMode = APP_DRAG_PAN;
    send(GLUI_EVENT_BUTTON, 0, 0, 1);
    send(GLUI_EVENT_DRAG, 50, 50, 0);
    EXPECT_EQ(0.0f, v->panX);
    send(GLUI_EVENT_DRAG, 52, 50, 1);   // 2 pixels from the last point, not 52
    EXPECT_FLOAT_EQ(-5.0f, v->panX);
}

TEST_F(AppEvents, UnknownKindsAndKeysChangeNothing)
{
    AppState *s = appGetState();
    s->dragMode = APP_DRAG_ZOOM;
    // Button 2 would turn zoom into pan if one of these kinds were handled as a press.
    for (int kind : {4, 8, 99, -1})
        send(kind, 10, 10, 2);
    for (int key : {0, 97, 13, 101})
        send(GLUI_EVENT_KEY, 10, 10, 0, key);
    EXPECT_EQ(APP_DRAG_ZOOM, s->dragMode);
    EXPECT_EQ(0, s->savedDragMode);
    EXPECT_EQ(1, s->fullScreen);
}

TEST_F(AppEvents, EscEndsTheProcessWithZero)
{
    // The handler exits the process, so the send runs in a child and the test program carries on.
    EXPECT_EXIT(send(GLUI_EVENT_KEY, 0, 0, 0, 27), testing::ExitedWithCode(0), "");
}
