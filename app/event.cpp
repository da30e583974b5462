// event.cpp -- the application's one event handler and the callback of the drag-mode buttons
#include <cstdio>
#include <cstring>

#include "app/build.h"
#include "app/frame.h"
#include "app/modebar.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "toolkit/glui.h"

static int   appLastX = 0;           // pointer at the last drag or button event
static int   appLastY = 0;
static float appLastEventMs = 0.0f;  // time of the last event of any kind

void appResetEventState()
{
    appLastX = 0;
    appLastY = 0;
    appLastEventMs = 0.0f;
}

static int appIsMoveMode(int mode)
{
    return mode >= APP_DRAG_MOVE_X && mode <= APP_DRAG_MOVE_Z;
}

// dt is the time since the previous event in units of 1/0.015 ms: it bounds the rotation.
static void appOnDrag(const GluiEvent &event, float dt)
{
    AppState *s = appGetState();
    if (event.button != 0 && !s->dragIgnored) {
        float dx = (float)(event.x - appLastX);
        float dy = (float)(event.y - appLastY);
        if (s->dragMode == APP_DRAG_ROTATE) {
            float limit = 120.0f * dt;
            float a = dx / 2.0f;
            float b = dy / 2.0f;
            a = a > limit ? limit : (a < -limit ? -limit : a);
            b = b > limit ? limit : (b < -limit ? -limit : b);
            gluiRotateView(a, b);
        } else if (s->dragMode == APP_DRAG_PAN) {
            gluiPanView(dx / 2.0f, dy / 2.0f);
        } else if (s->dragMode == APP_DRAG_ZOOM) {
            gluiZoomView(dy / 2.0f);
        } else if (appIsMoveMode(s->dragMode)) {
            // row 0 and row 1 of column k: where the model's axis k points on screen
            int k = s->dragMode - APP_DRAG_MOVE_X;
            GluiMatrix m;
            gluiGetModelview(&m);
            float t = (m.m[k] * dx - m.m[k + 4] * dy) * (gluiGetZoom() * 1.5f);
            float delta[3] = {0.0f, 0.0f, 0.0f};
            delta[k] = t;
            appMovePart(s->partModel, delta[0], delta[1], delta[2]);
        }
    }
    appLastX = event.x;
    appLastY = event.y;
}

static void appOnButton(const GluiEvent &event)
{
    AppState *s = appGetState();
    appLastX = event.x;
    appLastY = event.y;
    // a snap or a glue ignores the rest of its drag, which lasts while any button is
    // held; a release names no button, so the held ones are counted (a glue by the frame
    // comes with none held: the next press starts afresh). A release that X sent
    // elsewhere comes from the toolkit with the next motion with no button down.
    if (event.button == 0 && s->heldButtons > 0)
        s->heldButtons--;
    if (s->heldButtons == 0)
        s->dragIgnored = 0;
    if (event.button != 0)
        s->heldButtons++;
    if (event.button == 0) {
        if (s->savedDragMode != 0) {
            s->dragMode = s->savedDragMode;
            s->savedDragMode = 0;
        }
        return;
    }
    if (appIsMoveMode(s->dragMode))
        return;
    if (event.button == 2) {
        s->savedDragMode = s->dragMode;
        s->dragMode = APP_DRAG_PAN;
    } else if (event.button == 3) {
        s->savedDragMode = s->dragMode;
        s->dragMode = APP_DRAG_ZOOM;
    }
}

static void appOnKey(const GluiEvent &event)
{
    AppState *s = appGetState();
    if (event.key == 27) {
        appOnExitButton("cancel");
    } else if (event.key == 32) {
        s->fullScreen = !s->fullScreen;
        gluiSetFullScreen(s->fullScreen);
    }
}

static void appOnReshape()
{
    AppState *s = appGetState();
    int width = 0, height = 0;
    gluiQueryWindowSize(&width, &height);
    printf("Width: %d, Height: %d\n", width, height);
    if (s->splash) {
        appBuildSplash();
        appAddSplashStartButton();
    } else {
        appBuildMainScreen();
    }
    appResetRenderOptions();
    int wasPlacing = s->placing;
    appResetBottomBar();
    // a pending bar is built when loading ends; a group reloaded from its own button
    // has none pending, so its bar is built here as after any other load
    if (s->loading && s->pendingBar != APP_BAR_NONE)
        return;
    appRebuildModeBar();
    if (wasPlacing) {
        s->placing = 1;
        if (!s->menuOpen) {
            for (GluiElement *sticky : s->stickyButtons)
                gluiSetElementVisible(sticky, 1);
        }
    }
}

void appOnEvent(GluiEvent &event)
{
    float now = gluiTime();
    float dt = (now - appLastEventMs) * 0.015f;
    appLastEventMs = now;
    switch (event.kind) {
    case GLUI_EVENT_DRAG:
        appOnDrag(event, dt);
        break;
    case GLUI_EVENT_BUTTON:
        appOnButton(event);
        break;
    case GLUI_EVENT_KEY:
        appOnKey(event);
        break;
    case GLUI_EVENT_RESHAPE:
        appOnReshape();
        break;
    case GLUI_EVENT_DISPLAY:
    case GLUI_EVENT_IDLE:
        appDrawFrame();
        break;
    default:
        break;
    }
}

struct AppTouchMode {
    const char *name;
    int         mode;
    int         held;   // 1: lasts while the arrow is held (the saved mode comes back)
};

static const AppTouchMode APP_TOUCH_MODES[] = {
    {"red", APP_DRAG_MOVE_X, 1},
    {"green", APP_DRAG_MOVE_Y, 1},
    {"blue", APP_DRAG_MOVE_Z, 1},
    {"stickyred", APP_DRAG_MOVE_X, 0},
    {"stickygreen", APP_DRAG_MOVE_Y, 0},
    {"stickyblue", APP_DRAG_MOVE_Z, 0},
};

int appOnTouchModeButton(const char *name)
{
    AppState *s = appGetState();
    appPlaySound(APP_SOUND_SELECT);
    if (!name)
        name = "";
    static const char *const viewModes[3] = {"rotate", "pan", "zoom"};
    for (int i = 0; i < 3; i++) {
        if (strcmp(name, viewModes[i]) == 0) {
            s->dragMode = APP_DRAG_ROTATE + i;
            s->savedDragMode = 0;
            appDrawFrame();
            return 0;
        }
    }
    if (s->dragMode >= APP_DRAG_ROTATE && s->dragMode <= APP_DRAG_ZOOM)
        s->savedDragMode = s->dragMode;
    for (const AppTouchMode &t : APP_TOUCH_MODES) {
        if (strcmp(name, t.name) != 0)
            continue;
        s->dragMode = t.mode;
        if (!t.held)
            s->savedDragMode = 0;
        break;
    }
    appDrawFrame();
    return 0;
}
