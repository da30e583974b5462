// modebar_xtest.cpp -- switching modes through the mode column, in a real window over a kit copy
#include "app/modebar.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/build.h"
#include "app/frame.h"
#include "app/groupbar.h"
#include "app/path.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "toolkit/glui.h"

#include "e2e/window_app.h"

// Every test calls this first and stops if it fails, since the steps that follow need the window
// and the loaded kit.
static int startApp()
{
    return appWindowStart(1);
}

// Looks the button up again at each use, because switching modes lays the column out anew and a
// kept pointer could be stale. The result is null when the bar has no such button.
static GluiElement *modeButton(const char *name)
{
    return gluiFindPanelElement(name, "bottom");
}

// Counts matches by walking the whole list, because a lookup by name returns a single element and
// cannot reveal a duplicate. Without a bottom panel the count is 0.
static int countInBottom(const char *name)
{
    int n = 0;
    GluiPanel *bottom = gluiFindPanel("bottom");
    for (GluiElement *e = bottom ? bottom->elements : nullptr; e; e = e->next)
        n += strcmp(e->name, name) == 0;
    return n;
}

TEST(ModeColumn, ExpandsCollapsesAndSwitches)
{
    ASSERT_TRUE(startApp());
    loadFully();
    AppState *state = appGetState();
    ASSERT_EQ(APP_MODE_BUILD, state->mode);

    // a click on the current mode expands the column: the others slide in from the right
    gluiActivateElement("build");
    EXPECT_EQ(1, state->modeColumnExpanded);
    EXPECT_EQ(1, modeButton("paint")->visible);
    EXPECT_EQ(1, modeButton("play")->visible);
    // The buttons that slide in are visible yet stay out of the layout, so expanding the column
    // does not change the panel's fit or scroll.
    EXPECT_EQ(0, modeButton("paint")->inLayout);
    // The start offsets are multiples of the 1024 pixel window width: three widths, 3072, for the
    // row above the current mode and six, 6144, for the one above that. The current mode's own
    // button does not move.
    EXPECT_FLOAT_EQ(3.0f * 1024.0f, modeButton("paint")->offsetX);
    EXPECT_FLOAT_EQ(6.0f * 1024.0f, modeButton("play")->offsetX);
    EXPECT_FLOAT_EQ(0.5f, modeButton("play")->damping);
    EXPECT_EQ(0.0f, modeButton("build")->offsetX);
    // a second click collapses it
    gluiActivateElement("build");
    EXPECT_EQ(0, state->modeColumnExpanded);
    EXPECT_EQ(0, modeButton("paint")->visible);
    EXPECT_EQ(1, modeButton("build")->visible);

    // expanded, a click on another mode switches to it and goes home
    gluiActivateElement("build");
    gluiActivateElement("paint");
    EXPECT_EQ(APP_MODE_PAINT, state->mode);
    EXPECT_EQ(0, state->modeColumnExpanded);
    EXPECT_EQ(state->root, state->currentGroup);
    // After the switch the cycle starts at paint, so the rows from the bottom are paint, play,
    // build.
    const char *bottomUp[3] = { "paint", "play", "build" };
    const int rows[3] = { 630, 492, 354 };
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(bottomUp[k]);
        EXPECT_EQ(rows[k], modeButton(bottomUp[k])->y);
        EXPECT_EQ(k == 0, modeButton(bottomUp[k])->visible);
        EXPECT_EQ(k == 0, modeButton(bottomUp[k])->state);
    }
    // The children's buttons are checked only once loading has finished.
    loadFully();
    // paint mode's bar of the root offers every child
    for (AppPart *child = state->root->firstChild; child; child = child->nextSibling)
        EXPECT_NE(nullptr, gluiFindPanelElement(child->id, "bottom")) << child->id;
}

TEST(ModeColumn, ReshapeInPaintModeBuildsThePaintBarOnce)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    // The mode may be whatever an earlier test left. It is written directly, and going home then
    // builds the screen for it.
    if (state->mode != APP_MODE_PAINT) {
        state->mode = APP_MODE_PAINT;
        appGoHome();
    }
    loadFully();
    // The path goes down one level at a time, from the group to its part, and waits for loading
    // after each click before using the next bar.
    appOnGroupBarButton("tower");
    loadFully();
    appOnGroupBarButton("door");
    loadFully();
    ASSERT_EQ(1, countInBottom("door.tga"));
    GluiEvent reshape = { GLUI_EVENT_RESHAPE, 0, 0, 0, 0.0f, 0 };
    // The capture keeps anything the reshape prints out of the test's own output.
    testing::internal::CaptureStdout();
    appOnEvent(reshape);
    testing::internal::GetCapturedStdout();
    // Exactly one is required: 0 would mean that the reshape lost the paint bar, 2 that it was
    // built twice. The part's button and the mode button are held to the same rule.
    EXPECT_EQ(1, countInBottom("door.tga"));
    EXPECT_EQ(1, countInBottom("door"));
    EXPECT_EQ(1, countInBottom("paint"));
}

TEST(ModeColumn, PlayModeShowsTheActionsBar)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    // The button is pressed only when another mode is current, because a click on the current mode
    // would expand the column instead of switching.
    if (state->mode != APP_MODE_PLAY)
        appOnModeButton("play");
    ASSERT_EQ(APP_MODE_PLAY, state->mode);
    loadFully();
    for (const char *slot : { "0", "1", "2", "3" })
        EXPECT_EQ(1, countInBottom(slot)) << slot;
    EXPECT_EQ(GLUI_TOGGLE, gluiFindPanelElement("0", "bottom")->kind);
    // As the current mode, play takes the bottom row, at 768 - 128 - 10 = 630.
    EXPECT_EQ(630, modeButton("play")->y);
}

TEST(ModeColumn, EachModeButtonShowsItsImage)
{
    ASSERT_TRUE(startApp());
    loadFully();
    struct Case { const char *name, *image; };
    const Case cases[] = {
        { "build", "buildmode.tga" }, { "paint", "paintmode.tga" }, { "play", "playmode.tga" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GluiElement *e = modeButton(c.name);
        ASSERT_NE(nullptr, e);
        // The texture is compared with the image file in the interface folder, so swapped images
        // of two modes would be noticed.
        EXPECT_TRUE(appShowsImage(e->texture, appUiPath(c.image)));
        EXPECT_EQ(e->texture, e->onTexture);   // no on-image
    }
}
