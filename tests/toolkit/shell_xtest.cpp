// shell_xtest.cpp -- the window opened by gluiInit: events, reshape, size restore
#include "toolkit_fixture.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

// Drives a real GLUT window and checks that a size change reaches the view, the GL viewport, the
// shell and the event handler. Such changes arrive some time after the request, so tests clear
// toolkitEvents, ask for the change and pump GLUT until a reshape event is recorded. The clearing
// must come first, or an older reshape would end the wait at once. There is no TearDown, so tests
// that change the size put it back themselves.
class Window : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, toolkitOpenWindow(320, 240)); }
};

static int windowCount(int kind)
{
    int n = 0;
    for (const GluiEvent &e : toolkitEvents)
        n += e.kind == kind;
    return n;
}

// Pumps GLUT until done() holds or the bound of the window's opening (5 s) ran out.
template <typename Done> static int windowAwait(Done done)
{
    // The bound counts pumps, not time: 5 s over 2,500 rounds assumes about 2 ms for each.
    for (int i = 0; i < 2500; i++) {
        if (done())
            return 1;
        toolkitPump(1);
    }
    // Asks once more, so a condition met by the last pump still counts.
    return done();
}

static int windowAwaitReshape()
{
    return windowAwait([] { return windowCount(GLUI_EVENT_RESHAPE) > 0; });
}

TEST_F(Window, OpenedWithTheSizeAndDefaults)
{
    int w = 0, h = 0;
    gluiGetWindowSize(&w, &h);
    EXPECT_EQ(320, w);
    EXPECT_EQ(240, h);
    const GluiView *view = gluiGetView();
    EXPECT_EQ(320, view->windowWidth);
    EXPECT_EQ(240, view->windowHeight);
    EXPECT_FLOAT_EQ(480.0f, view->viewSize);
    EXPECT_FLOAT_EQ(1.2f, view->zoom);
    EXPECT_FLOAT_EQ(10.0f, view->zoomMax);
    // Opening the window fills slot 1 as well; gluiFontInit alone leaves it empty.
    EXPECT_EQ(1, gluiFontSlot(0)->loaded);
    EXPECT_EQ(1, gluiFontSlot(1)->loaded);
    EXPECT_EQ(320, gluiGetShell()->windowWidth);
    EXPECT_EQ(0, gluiGetShell()->fullScreen);
    EXPECT_NE(nullptr, gluiGetShell()->inputCallback);
    EXPECT_GE(windowCount(GLUI_EVENT_DISPLAY), 1);
}

TEST_F(Window, ReshapeReachesViewViewportAndHandler)
{
    toolkitEvents.clear();
    glutReshapeWindow(400, 300);
    ASSERT_EQ(1, windowAwaitReshape());
    const GluiEvent &e = toolkitEvents.back();
    EXPECT_EQ(0, e.x);
    EXPECT_EQ(400, gluiGetView()->windowWidth);
    EXPECT_EQ(300, gluiGetView()->windowHeight);
    EXPECT_EQ(400, gluiGetShell()->windowWidth);
    GLint viewport[4];
    // GL returns x, y, width and height, so the size is in elements 2 and 3.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(400, viewport[2]);
    EXPECT_EQ(300, viewport[3]);
    EXPECT_FLOAT_EQ(480.0f, gluiGetView()->viewSize);   // extents stay those of the last fit

    // Restores the opening size and waits for it, so this reshape does not turn up in a later
    // test.
    toolkitEvents.clear();
    glutReshapeWindow(320, 240);
    ASSERT_EQ(1, windowAwaitReshape());
}

TEST_F(Window, LeavingFullScreenRestoresTheRememberedSizeCentred)
{
    toolkitEvents.clear();
    gluiSetFullScreen(1);
    EXPECT_EQ(1, gluiGetShell()->fullScreen);
    ASSERT_EQ(1, windowAwaitReshape());
    // the window manager may pass through other sizes on the way
    windowAwait([] { return gluiGetView()->windowWidth == glutGet(GLUT_SCREEN_WIDTH); });
    // The wait's own result is dropped, because this check reports both widths when it fails.
    EXPECT_EQ(glutGet(GLUT_SCREEN_WIDTH), gluiGetView()->windowWidth);
    EXPECT_EQ(320, gluiGetShell()->windowWidth);   // not changed while full screen
    EXPECT_EQ(240, gluiGetShell()->windowHeight);

    toolkitEvents.clear();
    gluiSetFullScreen(0);
    EXPECT_EQ(0, gluiGetShell()->fullScreen);
    ASSERT_EQ(1, windowAwaitReshape());
    // Size, view and position may settle at different pumps, so all are polled together. On a 1920
    // x 1080 screen the centred corner is (1920 - 320) / 2 = 800 and (1080 - 240) / 2 = 420.
    auto restored = [] {
        int w = 0, h = 0;
        gluiQueryWindowSize(&w, &h);
        return w == 320 && h == 240 && gluiGetView()->windowWidth == 320 &&
               glutGet(GLUT_WINDOW_X) == (glutGet(GLUT_SCREEN_WIDTH) - 320) / 2 &&
               glutGet(GLUT_WINDOW_Y) == (glutGet(GLUT_SCREEN_HEIGHT) - 240) / 2;
    };
    windowAwait(restored);   // the checks below tell which part never came
    int w = 0, h = 0;
    gluiQueryWindowSize(&w, &h);
    EXPECT_EQ(320, w);
    EXPECT_EQ(240, h);
    EXPECT_EQ(320, gluiGetView()->windowWidth);
    EXPECT_EQ(320, gluiGetShell()->windowWidth);
    EXPECT_EQ((glutGet(GLUT_SCREEN_WIDTH) - 320) / 2, glutGet(GLUT_WINDOW_X));
    EXPECT_EQ((glutGet(GLUT_SCREEN_HEIGHT) - 240) / 2, glutGet(GLUT_WINDOW_Y));
}
