// options_xtest.cpp -- the view-options bar of a finished kit, in a real window over a kit copy
#include "app/options.h"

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
#include "scene/scene.h"
#include "toolkit/glui.h"

#include "e2e/window_app.h"

static void startApp()
{
    appWindowStart(1);
}

static void placeAll(AppPart *list)
{
    for (AppPart *p = list; p; p = p->nextSibling) {
        p->placed = 1;
        placeAll(p->firstChild);
    }
}

TEST(ViewOptions, AFinishedKitOffersItsOptionsByDifficulty)
{
    startApp();
    AppState *state = appGetState();
    placeAll(state->root);
    state->difficulty = 1;
    appGoHome();
    loadFully();
    ASSERT_NE(nullptr, gluiFindPanelElement("wireframe", "bottom"));
    EXPECT_EQ(GLUI_TOGGLE, gluiFindPanelElement("textures", "bottom")->kind);
    EXPECT_EQ(GLUI_BUTTON, gluiFindPanelElement("lighting", "bottom")->kind);

    // a toggle sets its render option and the scene's flag, a second click sets it back
    struct Step { const char *name; int textures, wireframe; };
    const Step steps[] = { { "textures", 0, 0 }, { "textures", 1, 0 }, { "wireframe", 1, 1 } };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        gluiActivateElement(s.name);
        EXPECT_EQ(s.textures, state->renderOptions.textures);
        EXPECT_EQ(s.textures, state->scene.flags[SCENE_TEXTURES]);
        EXPECT_EQ(s.wireframe, state->renderOptions.wireframe);
        EXPECT_EQ(s.wireframe, state->scene.flags[SCENE_WIREFRAME]);
    }

    // a locked option opens the menu, and a second click closes it
    gluiActivateElement("lighting");
    EXPECT_EQ(1, state->menuOpen);
    gluiActivateElement("lighting");
    EXPECT_EQ(0, state->menuOpen);

    // the root icon restores the defaults and builds the bar again once loaded
    gluiActivateElement("toplevel");
    EXPECT_EQ(0, state->renderOptions.wireframe);
    EXPECT_EQ(APP_BAR_OPTIONS, state->pendingBar);
    loadFully();
    ASSERT_NE(nullptr, gluiFindPanelElement("wireframe", "bottom"));
    EXPECT_EQ(0, gluiGetElementState("wireframe"));
    EXPECT_EQ(0, state->scene.flags[SCENE_WIREFRAME]);
}
