// release_xtest.cpp -- a button release that the window never gets, in a real window with
// real X input: the window is unmapped while the button is held, so X sends the release
// elsewhere; the drags after the next glue still turn the view and move the part
#include <gtest/gtest.h>

#include <GL/glx.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "app/kitdata.h"
#include "e2e/window_kit.h"

static int rawMotions = 0;    // what X delivered, as raw input: pointer motions
static int rawPresses = 0;    // button presses
static int rawReleases = 0;   // button releases

static void countRawThenDispatch(const GluiRawInput *input)
{
    if (input->button == 0 && input->key == 0)
        rawMotions++;
    else if (input->button != 0 && input->state == 0)
        rawPresses++;
    else if (input->button != 0)
        rawReleases++;
    gluiOnInput(input);
}

// GLUT's events for a while, with a pause for the X server each round.
static void xSettle(int rounds)
{
    for (int i = 0; i < rounds; i++) {
        glutMainLoopEvent();
        usleep(2000);
    }
}

// The pointer to window point (x, y), then the button action given.
static std::string xAt(int x, int y, const char *action)
{
    return "mousemove " + std::to_string(glutGet(GLUT_WINDOW_X) + x) + " " +
           std::to_string(glutGet(GLUT_WINDOW_Y) + y) + " " + action + " 1";
}

// A real click at the centre of the element once it stands still, then one frame.
static int xClick(const char *name, const char *panel)
{
    GluiElement *e = kitSettled(name, panel);
    if (!e)
        return 0;
    int ok = kitXInput(xAt(e->x + e->width / 2, e->y + e->height / 2, "click"), &rawReleases, 1);
    kitPump(1);
    return ok;
}

// Presses the left button at a free point from which `events` motions of (dx, dy) stay
// in the window, sends them eight to a frame, then releases. 1 when X delivered all.
static int xDrag(int dx, int dy, int events)
{
    int x, y;
    kitFreePoint(&x, &y, events * dx, events * dy);
    if (x < 0 || !kitXInput(xAt(x, y, "mousedown"), &rawPresses, 1))
        return 0;
    for (int sent = 0; sent < events; sent += 8) {
        std::string moves;
        int n = events - sent < 8 ? events - sent : 8;
        for (int i = 0; i < n; i++)
            moves += " mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy);
        if (!kitXInput(moves, &rawMotions, n))
            return 0;
        kitPump(1);
    }
    return kitXInput("mouseup 1", &rawReleases, 1);
}

// A drag of axis k (its move mode on) towards the place by 4 pixels a motion: as many
// motions as reach the place and five more.
static int xDragAxisHome(int k)
{
    int dx, dy;
    kitStepTowardsPlace(k, 4, &dx, &dy);
    float units = kitUnitsPerEvent(k, dx, dy);
    if (!(units > 0.0f))
        return 0;
    int events = (int)ceilf(fabsf(appGetState()->partOffset[k]) / units) + 5;
    return xDrag(dx, dy, events);
}

// Frames until a spin left by a drag has died away (at most 300).
static void xViewAtRest()
{
    for (int i = 0; i < 300; i++) {
        GluiMatrix before, after;
        gluiGetModelview(&before);
        kitPump(1);
        gluiGetModelview(&after);
        int same = 1;
        for (int j = 0; j < 16; j++)
            same = same && before.m[j] == after.m[j];
        if (same)
            return;
    }
}

static int modelviewChanged(const GluiMatrix &before)
{
    GluiMatrix now;
    gluiGetModelview(&now);
    int changed = 0;
    for (int i = 0; i < 16; i++)
        changed += before.m[i] != now.m[i];
    return changed > 0;
}

TEST(KitLostRelease, DragsAfterTheNextGlueStillTurnTheViewAndMoveThePart)
{
    std::string folder = kitStartAtMainScreen("release_window");
    ASSERT_FALSE(folder.empty());
    gluiGetShell()->inputCallback = countRawThenDispatch;
    AppState *s = appGetState();
    appOnRestartButton("diff1");   // one axis out of place: its snap is the glue
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_TRUE(kitClick("base", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    kitPump(40);
    std::string window = std::to_string((unsigned long)glXGetCurrentDrawable());

    // the button goes down in the window, which is unmapped before it comes up
    int x, y;
    kitFreePoint(&x, &y);
    ASSERT_GE(x, 0);
    ASSERT_TRUE(kitXInput(xAt(x, y, "mousedown"), &rawPresses, 1));
    int releases = rawReleases;
    ASSERT_TRUE(kitXdotool("windowunmap --sync " + window));
    ASSERT_TRUE(kitXdotool("mouseup 1"));
    ASSERT_TRUE(kitXdotool("windowmap --sync " + window));
    xSettle(50);
    ASSERT_EQ(releases, rawReleases) << "the release reached the window after all";

    // no button is held: moving the pointer turns nothing
    GluiMatrix still;
    gluiGetModelview(&still);
    ASSERT_TRUE(kitXInput("mousemove_relative -- 30 20", &rawMotions, 1));
    kitPump(2);
    EXPECT_FALSE(modelviewChanged(still));
    xViewAtRest();

    // a part taken up and dragged home: it is glued
    ASSERT_TRUE(xClick("plinth", "bottom"));
    kitPump(3);
    ASSERT_EQ(appFindPart(s, "plinth"), s->currentPart);
    ASSERT_TRUE(xClick("stickyred", "topright"));
    xViewAtRest();
    ASSERT_TRUE(xDragAxisHome(0));
    kitPump(2);
    ASSERT_EQ(1, appFindPart(s, "plinth")->placed);
    ASSERT_EQ(APP_DRAG_ROTATE, s->dragMode);

    // three drags, each turns the view
    for (int drag = 0; drag < 3; drag++) {
        xViewAtRest();
        GluiMatrix before;
        gluiGetModelview(&before);
        ASSERT_TRUE(xDrag(drag == 1 ? -6 : 6, drag == 2 ? 3 : 0, 16));
        kitPump(1);
        EXPECT_TRUE(modelviewChanged(before)) << "drag " << drag;
    }

    // the next part follows its axis drag
    ASSERT_TRUE(xClick("steps", "bottom"));
    kitPump(3);
    ASSERT_EQ(appFindPart(s, "steps"), s->currentPart);
    ASSERT_TRUE(xClick("stickyred", "topright"));
    ASSERT_EQ(APP_DRAG_MOVE_X, s->dragMode);
    xViewAtRest();
    float offset = s->partOffset[0];
    int dx, dy;
    kitStepTowardsPlace(0, 2, &dx, &dy);
    ASSERT_TRUE(xDrag(dx, dy, 3));
    EXPECT_NE(offset, s->partOffset[0]);
}
