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
#include "e2e/xinput.h"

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

static int buttonEvents = 0;   // button events that reached the application

static void countButtonsThenHandle(GluiEvent &event)
{
    if (event.kind == GLUI_EVENT_BUTTON)
        buttonEvents++;
    recordThenHandle(event);
}

// GLUT's events until the application has had `count` button events (at most 30 s:
// every scrolling motion draws a whole frame, slow under the sanitizers).
static int pumpUntilButtons(int count)
{
    float end = gluiTime() + 30000.0f;
    while (buttonEvents < count && gluiTime() < end)
        pump(1);
    return buttonEvents >= count;
}

// GLUT's events until the panel drag has followed the pointer to window x (at most 30 s).
static int pumpUntilDragAt(int x)
{
    float end = gluiTime() + 30000.0f;
    while (gluiGetDragState()->startX != x && gluiTime() < end)
        pump(1);
    return gluiGetDragState()->startX == x;
}

static std::string screenPoint(int x, int y)
{
    return std::to_string(glutGet(GLUT_WINDOW_X) + x) + " " +
           std::to_string(glutGet(GLUT_WINDOW_Y) + y);
}

// The bar of a finished kit holds more buttons than 1024 pixels: its last one lies past
// the right edge until the bar is dragged sideways, and a click then reaches it.
TEST(ViewOptions, ADragSidewaysBringsTheLastOptionIntoViewForAClick)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    ASSERT_EQ(1024, state->width);
    gluiSetEventHandler(countButtonsThenHandle);
    const char *lastName = appViewOptionName(APP_VIEW_OPTION_COUNT - 1);
    // at difficulty 3 the last option is a toggle; at 2, where a new kit starts, it is
    // locked and opens the menu
    const int difficulties[] = { 3, 2 };
    for (int difficulty : difficulties) {
        SCOPED_TRACE(difficulty);
        placeAll(state->root);
        state->difficulty = difficulty;
        appGoHome();
        loadFully();
        GluiPanel *bar = gluiFindPanel("bottom");
        GluiElement *last = gluiFindPanelElement(lastName, "bottom");
        ASSERT_NE(nullptr, bar);
        ASSERT_NE(nullptr, last);
        EXPECT_EQ(difficulty == 3 ? GLUI_TOGGLE : GLUI_BUTTON, last->kind);
        // the options drop in from above: wait until they rest, as a user would
        for (int i = 0; i < 300 && (last->offsetX != 0.0f || last->offsetY != 0.0f); i++)
            appDrawFrame();
        EXPECT_EQ(0, bar->scrollX);
        EXPECT_GE(last->x, state->width) << "the last option is not past the right edge";

        // press on the bar near the right edge and drag left in bursts of motion events
        // with no frame between them, further than the bar can scroll
        int x = state->width - 70, y = last->y + last->height / 2;
        ASSERT_EQ(bar, gluiPanelAt(gluiFirstPanel(), x, y));
        int events = buttonEvents;
        ASSERT_TRUE(kitXdotool("mousemove " + screenPoint(x, y) + " mousedown 1"));
        ASSERT_TRUE(pumpUntilButtons(events + 1));
        for (int burst = 0; burst < 9; burst++) {
            std::string moves;
            for (int i = 0; i < 10; i++) {
                int step = 4 + (i % 6) * 2;
                moves += " mousemove_relative -- -" + std::to_string(step) + " 0";
                x -= step;
            }
            ASSERT_TRUE(kitXdotool(moves));
            ASSERT_TRUE(pumpUntilDragAt(x)) << "burst " << burst;
        }
        events = buttonEvents;
        ASSERT_TRUE(kitXdotool("mouseup 1"));
        ASSERT_TRUE(pumpUntilButtons(events + 1));

        // the last option stands inside the window, the bar's right end at the edge
        int left = last->x - bar->scrollX;
        EXPECT_GE(left, 0);
        EXPECT_EQ(state->width - bar->margin, left + last->width);
        // the release ended the drag: the option under the pointer was not clicked
        for (int i = 0; i < APP_VIEW_OPTION_COUNT; i++)
            EXPECT_EQ(0, gluiGetElementState(appViewOptionName(i))) << appViewOptionName(i);
        EXPECT_EQ(0, state->menuOpen);

        events = buttonEvents;
        ASSERT_TRUE(kitXdotool("mousemove " + screenPoint(left + last->width / 2, y) + " click 1"));
        ASSERT_TRUE(pumpUntilButtons(events + 2));
        if (difficulty == 3) {
            EXPECT_EQ(1, gluiGetElementState(lastName));
            EXPECT_EQ(0, state->renderOptions.lines);
            EXPECT_EQ(0, state->scene.flags[SCENE_LINES]);
        } else {
            EXPECT_EQ(1, state->menuOpen);
            appSetMenuState("close");
        }
    }
    gluiSetEventHandler(recordThenHandle);
}
