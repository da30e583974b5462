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
#include "app/path.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

#include "e2e/window_app.h"

static int startApp()
{
    return appWindowStart(1);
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
    ASSERT_TRUE(startApp());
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

// The option's image of the interface folder: "<prefix><name>.tga".
static std::string optionImage(const char *prefix, const char *name)
{
    return appUiPath((std::string(prefix) + name + ".tga").c_str());
}

TEST(ViewOptions, EachToggleSetsItsOwnFlagAndShowsItsImages)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    placeAll(state->root);
    state->difficulty = 3;
    appGoHome();
    loadFully();
    // in bar order: the render option and the scene flag each sets, and its value while on
    struct Case { const char *name; int AppRenderOptions::*option; int flag; int on; };
    const Case cases[] = {
        { "wireframe", &AppRenderOptions::wireframe, SCENE_WIREFRAME, 1 },
        { "textures", &AppRenderOptions::textures, SCENE_TEXTURES, 0 },
        { "transparency", &AppRenderOptions::transparency, SCENE_TRANSPARENCY, 0 },
        { "lighting", &AppRenderOptions::lighting, SCENE_LIGHTING, 0 },
        { "reflect", &AppRenderOptions::reflect, SCENE_REFLECT, 0 },
        { "mirror", &AppRenderOptions::mirror, SCENE_MIRROR, 0 },
        { "normals", &AppRenderOptions::normals, SCENE_NORMALS, 1 },
        { "points", &AppRenderOptions::points, SCENE_POINTS, 1 },
        { "triangles", &AppRenderOptions::triangles, SCENE_TRIANGLES, 0 },
        { "lines", &AppRenderOptions::lines, SCENE_LINES, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GluiElement *e = gluiFindPanelElement(c.name, "bottom");
        ASSERT_NE(nullptr, e);
        ASSERT_EQ(GLUI_TOGGLE, e->kind);
        EXPECT_TRUE(appShowsImage(e->texture, optionImage("off_", c.name).c_str()));
        EXPECT_TRUE(appShowsImage(e->onTexture, optionImage("on_", c.name).c_str()));
        // on: this option and its flag change, every other one keeps its default
        for (int click = 0; click < 2; click++) {
            gluiActivateElement(c.name);
            for (const Case &other : cases) {
                int value = &other == &c && click == 0 ? c.on : !other.on;
                EXPECT_EQ(value, state->renderOptions.*other.option) << other.name;
                EXPECT_EQ(value, state->scene.flags[other.flag]) << other.name;
            }
        }
    }

    // at difficulty 0 every option but wireframe shows its locked image
    state->difficulty = 0;
    appGoHome();
    loadFully();
    for (int i = 1; i < APP_VIEW_OPTION_COUNT; i++) {
        const char *name = appViewOptionName(i);
        SCOPED_TRACE(name);
        GluiElement *e = gluiFindPanelElement(name, "bottom");
        ASSERT_NE(nullptr, e);
        EXPECT_TRUE(appShowsImage(e->texture, optionImage("locked_", name).c_str()));
    }
}
