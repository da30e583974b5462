// screens.cpp -- the splash screen and the main screen's panels "screen", "topleft", "topright"
#include "app/screens.h"

#include <cstdio>

#include "app/build.h"
#include "app/frame.h"
#include "app/modebar.h"
#include "app/path.h"
#include "app/state.h"
#include "toolkit/glui.h"

// The drag-mode column of "topright", from the right edge leftwards.
static const char *const appTouchNames[6] = { "zoom", "pan", "rotate",
                                              "stickyblue", "stickygreen", "stickyred" };
// Runs parallel to appTouchNames: entry i is the picture of name i, so the two must be reordered
// together. appAddTopRightWidgets also picks its buttons by these positions.
static const char *const appTouchImages[6] = { "button_zoom.tga", "button_pan.tga",
                                               "button_rotate.tga", "button_move_blue.tga",
                                               "button_move_green.tga", "button_move_red.tga" };
// Indexed by i / 2 in appAddScreenWidgets: arrows 0 and 1 are red, 2 and 3 green, 4 and 5 blue.
// This is the reverse of the sticky names' colour order above.
static const char *const appArrowNames[3] = { "red", "green", "blue" };
static const char *const appArrowImages[3] = { "button_move_red.tga", "button_move_green.tga",
                                               "button_move_blue.tga" };

// Has to run before appGetUnits, whose sizes follow from the width and height stored here.
static void appReadWindowSize()
{
    AppState *state = appGetState();
    gluiGetWindowSize(&state->width, &state->height);
}

// The splash field has three states: null (no splash), the pending marker (wanted, no panel yet)
// and a real panel. Only the last may be handed to the toolkit.
static int appIsSplashBuilt(const AppState *state)
{
    return state->splash && state->splash != appSplashPending();
}

// Needs a splash that is pending or already built; a null one means it was dismissed or never
// wanted. An existing panel is deleted and made anew at the current window size, which also
// removes its "start" button, so appAddSplashStartButton must be called again afterwards.
void appBuildSplash()
{
    AppState *state = appGetState();
    appReadWindowSize();
    if (state->iosMode || !state->splash)
        return;
    AppUnits u = appGetUnits();
    gluiDeletePanel("splash");
    GluiPanel *panel = gluiCreatePanel("splash", 0, 0, 0, u.W, u.H);
    gluiSetPanelMargin(panel, 0);
    // Without a panel the field falls back to the marker: it stays non-null, and
    // appBuildMainScreen keeps waiting.
    state->splash = panel ? panel : appSplashPending();
    // Fills the whole window, so the bands the 4:3 picture leaves free are white.
    gluiAddImage(panel, "white", 0, 0, 0, u.W, u.H, appUiPath("solid_white.tga"));
    float width, height;
    // A 4:3 picture, sized by the height in a wide window and by the width in a tall one, then
    // centred. 1920 x 1080 gives 1439 x 1080 at x = 240, y = 0; 600 x 800 gives 600 x 450 at x =
    // 0, y = 175.
    if (u.W >= u.H) {
        width = 1.3333f * (float)u.H;
        height = (float)u.H;
    } else {
        width = (float)u.W;
        height = 0.75f * (float)u.W;
    }
    int x = (int)((float)(u.W / 2) - width / 2.0f);
    int y = (int)((float)(u.H / 2) - height / 2.0f);
    // The picture is itself a button, so a click on it dismisses the splash even before "start"
    // exists.
    gluiAddButton(panel, "welcome", x, y, 0, (int)width, (int)height, appKitIconPath("splash"),
                  nullptr, appDismissSplash);
}

// Can be called repeatedly: an existing "start" is found by name and not added twice.
void appAddSplashStartButton()
{
    AppState *state = appGetState();
    // a splash that is pending but not built has no panel to take the button
    if (!appIsSplashBuilt(state) || gluiFindPanelElement("start", "splash"))
        return;
    AppUnits u = appGetUnits();
    // Bottom left corner, one margin from both edges: in a 1024 x 768 window B is 128 and m is 10,
    // so y = 768 - 138 = 630.
    int y = (int)((float)u.H - ((float)u.B + u.m));
    gluiAddButton(state->splash, "start", (int)u.m, y, 0, u.B, u.B, appUiPath("buildmode.tga"),
                  nullptr, appDismissSplash);
}

int appDismissSplash(const char *)
{
    AppState *state = appGetState();
    gluiDeletePanel("splash");
    // Must be cleared before appBuildMainScreen, which returns at once while the field is
    // non-null.
    state->splash = nullptr;
    appBuildMainScreen();
    appGoHome();
    return 0;
}

// Down the left edge: "menu", then (outside iOS mode) full screen and the two links;
// along the top: the four restart buttons, then (outside iOS mode) "cancel".
static void appAddTopLeftWidgets(GluiPanel *panel, const AppUnits &u)
{
    AppState *state = appGetState();
    float step = (float)u.B + u.m;
    int x = (int)u.m, y = (int)u.m;
    state->menuButton = gluiAddButton(panel, "menu", x, y, 0, u.B, u.B,
                                      appUiPath("button_pldr.tga"), nullptr, appSetMenuState);
    gluiSetElementInvisibleColor(state->menuButton, 0.0f, 0.0f, 0.0f);
    if (!state->iosMode) {
        y = (int)((float)y + step);
        // Path functions reuse two buffers in turn, so this path is copied out before the next one
        // is built.
        char off[APP_PATH_SIZE];
        snprintf(off, sizeof off, "%s", appUiPath("on_fullscreen.tga"));
        state->fullScreenButton = gluiAddToggle(panel, "fullscreen", x, y, 0, u.B, u.B, off,
                                                appUiPath("off_fullscreen.tga"),
                                                appOnFullscreenButton, state->fullScreen);
        // Each link text doubles as its element's name, which lets one callback serve both
        // buttons.
        const char *links[2] = { APP_WEB_LINK_PRODUCT, APP_WEB_LINK_MAKER };
        const char *images[2] = { "button_plindar.tga", "button_corvanta.tga" };
        for (int i = 0; i < 2; i++) {
            y = (int)((float)y + step);
            state->webLinkButtons[i] = gluiAddButton(panel, links[i], x, y, 0, u.B, u.B,
                                                     appUiPath(images[i]), nullptr,
                                                     appOnWebLinkButton);
        }
    }
    // Starts right of the "menu" column. With B = 128 and m = 10 the restart buttons stand at x =
    // 148, 286, 424 and 562.
    x = (int)((float)u.B + 2.0f * u.m);
    y = (int)u.m;
    for (int i = 0; i < 4; i++) {
        char name[8], image[32];
        snprintf(name, sizeof name, "diff%d", i);
        snprintf(image, sizeof image, "button_restart_d%d.tga", i);
        state->restartButtons[i] = gluiAddButton(panel, name, x, y, 0, u.B, u.B, appUiPath(image),
                                                 nullptr, appOnRestartButton);
        x = (int)((float)x + step);
    }
    // The loop has already moved x past the fourth restart button, so "cancel" takes the fifth
    // place, 700 in the same example.
    if (!state->iosMode)
        state->exitButton = gluiAddButton(panel, "cancel", x, y, 0, u.B, u.B,
                                          appUiPath("button_exit.tga"), nullptr, appOnExitButton);
}

static void appAddTopRightWidgets(GluiPanel *panel, const AppUnits &u)
{
    AppState *state = appGetState();
    // With W = 1024 the column starts at x = 886 and steps left by 138 to 196 for the sixth
    // button.
    int x = (int)((float)u.W - ((float)u.B + u.m));
    int y = (int)u.m;
    GluiElement *made[6];
    for (int i = 0; i < 6; i++) {
        // All six share the radio group "touchmode"; the last argument makes index 2, "rotate",
        // the one chosen at first.
        made[i] = gluiAddRadio(panel, "touchmode", appTouchNames[i], x, y, 0, u.B, u.B,
                               appUiPath(appTouchImages[i]), nullptr, appOnTouchModeButton,
                               i == 2);
        gluiSetElementAlpha(made[i], 0.45f);
        gluiSetElementInvisibleColor(made[i], 0.0f, 0.0f, 0.0f);
        x = (int)((float)x - ((float)u.B + u.m));
    }
    // The state keeps these in another order than the screen, hence the detour through made: drag
    // and sticky buttons are both stored in reverse of their creation.
    state->dragButtons[0] = made[2];   // rotate, pan, zoom
    state->dragButtons[1] = made[1];
    state->dragButtons[2] = made[0];
    state->stickyButtons[0] = made[5];   // red, green, blue
    state->stickyButtons[1] = made[4];
    state->stickyButtons[2] = made[3];
}

// Two arrows of each colour, placed by the frame beside the part being placed.
static void appAddScreenWidgets(GluiPanel *panel, const AppUnits &u)
{
    AppState *state = appGetState();
    for (int i = 0; i < APP_ARROW_COUNT; i++) {
        // Both arrows of a colour carry the same name, so only the pointers in arrowButtons tell
        // them apart. The callback is shared with the radio buttons, whose names differ
        // ("stickyred" against "red").
        GluiElement *e = gluiAddButton(panel, appArrowNames[i / 2], 0, 0, 0, u.S, u.S,
                                       appUiPath(appArrowImages[i / 2]), nullptr,
                                       appOnTouchModeButton);
        gluiSetElementAlpha(e, 0.45f);
        gluiSetElementActOnPress(e, 1);
        gluiSetElementInvisibleColor(e, 0.0f, 0.0f, 0.0f);
        state->arrowButtons[i] = e;
    }
    state->screenGlueButton = gluiAddButton(panel, "glue", 0, 0, 0, u.S, u.S,
                                            appUiPath("button_tick.tga"), nullptr,
                                            appGlueCurrentPart);
}

// Every reference into the three panels is dropped before they go.
static void appForgetMainScreen(AppState *state)
{
    gluiDeletePanel("screen");
    gluiDeletePanel("topleft");
    gluiDeletePanel("topright");
    // Any new element pointer kept in the state belongs in this list too. Clearing matters most
    // for those made only outside iOS mode, since a rebuild in iOS mode does not store them again.
    state->screenPanel = state->topLeftPanel = state->topRightPanel = nullptr;
    state->menuButton = state->fullScreenButton = state->exitButton = nullptr;
    state->screenGlueButton = nullptr;
    for (int i = 0; i < 2; i++)
        state->webLinkButtons[i] = nullptr;
    for (int i = 0; i < 4; i++)
        state->restartButtons[i] = nullptr;
    for (int i = 0; i < 3; i++)
        state->dragButtons[i] = state->stickyButtons[i] = nullptr;
    for (int i = 0; i < APP_ARROW_COUNT; i++)
        state->arrowButtons[i] = nullptr;
}

// Does nothing while a splash is pending or built. Otherwise it can be called again at any time,
// for instance after a size change: the old panels go first, and everything is laid out from the
// fresh window size.
void appBuildMainScreen()
{
    AppState *state = appGetState();
    if (state->splash)
        return;
    appReadWindowSize();
    if (state->screenPanel)
        appForgetMainScreen(state);
    AppUnits u = appGetUnits();
    int barHeight = (int)((float)u.B + u.m);
    state->screenPanel = gluiCreatePanel("screen", 0, 0, 10, u.W, u.H);
    state->topLeftPanel = gluiCreatePanel("topleft", 0, 0, 0, u.W, barHeight);
    gluiSetPanelMargin(state->topLeftPanel, (int)u.m);
    appAddTopLeftWidgets(state->topLeftPanel, u);
    gluiSetClearColor(state->clearColor[0], state->clearColor[1], state->clearColor[2]);
    state->topRightPanel = gluiCreatePanel("topright", 0, 0, 5, u.W, barHeight);
    appAddTopRightWidgets(state->topRightPanel, u);
    appAddScreenWidgets(state->screenPanel, u);
    // Arrows, sticky buttons and the tick start hidden; the arrows and the tick were all created
    // at 0, 0 and have no useful place yet.
    for (int i = 0; i < APP_ARROW_COUNT; i++)
        gluiSetElementVisible(state->arrowButtons[i], 0);
    for (int i = 0; i < 3; i++)
        gluiSetElementVisible(state->stickyButtons[i], 0);
    gluiSetElementVisible(state->screenGlueButton, 0);
    appSetMenuState(nullptr);
}
