// modebar.cpp -- the mode column, the plain bottom bar, mode switching and the reshape rebuild
#include "app/modebar.h"

#include <cstring>

#include "app/build.h"
#include "app/frame.h"
#include "app/groupbar.h"
#include "app/paint.h"
#include "app/path.h"
#include "app/play.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "toolkit/glui.h"

// Turns the window size into the widget units the bars share, builds the "bottom" panel with its
// mode buttons, and handles clicks on them. The shared state ties this together: mode picks the
// current button, modeButtons and bottomPanel point at the live widgets, and modeColumnExpanded
// decides whether a click on the current button opens or closes the column. A rebuild deletes the
// old panel and its pointers first, then creates the new one and stores it.
static const char *const appModeNames[3] = { "build", "paint", "play" };
static const char *const appModeImages[3] = { "buildmode.tga", "paintmode.tga", "playmode.tga" };
// x offsets of the fly-in of an expanding column, in window widths
static const float appModeFlyIn[3] = { 1.0f, 3.0f, 6.0f };

// Everything scales with the width alone; the height is only passed through. A width of 1024 gives
// s = 1 and m = 10, and 2048 gives s = 2 and m = 20. The units are computed on each call, so a bar
// built after a reshape gets the new sizes.
AppUnits appGetUnits()
{
    const AppState *state = appGetState();
    AppUnits u;
    u.W = state->width;
    u.H = state->height;
    u.s = (float)u.W / 1024.0f;
    u.B = appButtonSize(128.0f * u.s);
    u.S = appButtonSize(64.0f * u.s);
    u.m = 10.0f * u.s;
    return u;
}

// 1..3 for a mode button's name, 0 for any other.
static int appModeForName(const char *name)
{
    // A null name ends the loop before strcmp and yields 0.
    for (int i = 0; name && i < 3; i++) {
        if (strcmp(name, appModeNames[i]) == 0)
            return i + 1;
    }
    return 0;
}

void appAddModeButtons(GluiPanel *panel)
{
    AppState *state = appGetState();
    if (state->mode < APP_MODE_BUILD || state->mode > APP_MODE_PLAY)
        return;
    AppUnits u = appGetUnits();
    int current = state->mode - 1;
    int x = (int)u.m;
    // the current mode at the bottom, then the next ones of the cycle above it
    for (int k = 0; k < 3; k++) {
        // In paint mode current is 1, so k = 0, 1, 2 gives i = 1, 2, 0: paint at the bottom, play
        // above it, build on top.
        int i = (current + k) % 3;
        // With H = 768, B = 128 and m = 10 the rows start at y = 630, 492 and 354.
        int y = (int)((float)u.H - (float)(k + 1) * ((float)u.B + u.m));
        GluiElement *e = gluiAddRadio(panel, "playmode", appModeNames[i], x, y, 0, u.B, u.B,
                                      appUiPath(appModeImages[i]), nullptr, appOnModeButton,
                                      i == current);
        // Stored by mode index, not by row, because expanding and collapsing find the current
        // button at mode - 1.
        state->modeButtons[i] = e;
        if (i == current) {
            gluiSetElementAlpha(e, 1.0f);
            continue;
        }
        gluiSetElementAlpha(e, 0.45f);
        gluiSetElementVisible(e, 0);
        gluiSetElementInLayout(e, 0);
    }
    gluiFitPanel(panel);
}

// Siblings are walked by the loop and children by recursion, so the whole tree below the list is
// covered; a null list does nothing.
static void appForgetBarButtons(AppPart *list)
{
    for (AppPart *node = list; node; node = node->nextSibling) {
        node->barButton = nullptr;
        appForgetBarButtons(node->firstChild);
    }
}

void appDeleteBottomPanel()
{
    AppState *state = appGetState();
    gluiDeletePanel("bottom");
    state->bottomPanel = nullptr;
    state->barGlueButton = nullptr;
    for (int i = 0; i < 3; i++)
        state->modeButtons[i] = nullptr;
    // the parts' bar buttons went with the panel
    appForgetBarButtons(state->root);
}

void appResetBottomBar()
{
    AppState *state = appGetState();
    appSetMenuState("close");
    // The menu, placing and the sticky buttons are reset even while the splash is up; only the bar
    // rebuild is held back.
    state->placing = 0;
    for (int i = 0; i < 3; i++)
        gluiSetElementVisible(state->stickyButtons[i], 0);
    if (state->splash)
        return;
    AppUnits u = appGetUnits();
    int y = (int)((float)u.H - ((float)u.B + u.m));
    appDeleteBottomPanel();
    GluiPanel *panel = gluiCreatePanel("bottom", 0, y, 0, u.W, u.H);
    gluiSetPanelMargin(panel, (int)u.m);
    appAddModeButtons(panel);
    if (state->root) {
        // Leaves room for the mode column and a margin on both sides of it: 148 for B = 128 and m
        // = 10.
        int x = (int)((float)u.B + 2.0f * u.m);
        GluiElement *e = gluiAddButton(panel, "toplevel", x, y, 0, u.B, u.B,
                                       appKitIconPath(state->root->id), nullptr, appIgnoreButton);
        gluiSetElementAlpha(e, 1.0f);
        state->root->barButton = e;
    }
    // Has to follow appDeleteBottomPanel, which sets this pointer to null.
    state->bottomPanel = panel;
}

// Shows the two buttons above the current one, sliding in from the right.
static void appExpandModeColumn()
{
    AppState *state = appGetState();
    AppUnits u = appGetUnits();
    for (int i = 0; i < 3; i++) {
        gluiSetElementVisible(state->modeButtons[i], 1);
        // The offset goes by mode, not by row: at a width of 1024 build gets 1024, paint 3072 and
        // play 6144.
        if (i != state->mode - 1)
            gluiSetElementMotion(state->modeButtons[i], appModeFlyIn[i] * (float)u.W, 0.0f, 0.5f);
    }
    state->modeColumnExpanded = 1;
}

static void appCollapseModeColumn()
{
    AppState *state = appGetState();
    for (int i = 0; i < 3; i++) {
        if (i != state->mode - 1)
            gluiSetElementVisible(state->modeButtons[i], 0);
    }
    state->modeColumnExpanded = 0;
}

int appOnModeButton(const char *name)
{
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash(name);
    // Hidden for any name, including "close" and names that match no mode.
    gluiSetPanelVisible(state->bucketPanel, 0);
    if (name && strcmp(name, "close") == 0) {
        appCollapseModeColumn();
        return 0;
    }
    int chosen = appModeForName(name);
    if (!chosen)
        return 0;
    appPlaySound(APP_SOUND_SELECT);
    if (chosen != state->mode) {
        // Stored before appGoHome, so code run from there already sees the new mode.
        state->mode = chosen;
        appGoHome();
        // appAddModeButtons creates the other two buttons hidden, so the flag must say collapsed;
        // a stale 1 would make the next click on the current button collapse instead of expand.
        state->modeColumnExpanded = 0;
    } else if (!state->modeColumnExpanded) {
        appExpandModeColumn();
    } else {
        appCollapseModeColumn();
    }
    appSetMenuState("close");
    appDrawFrame();
    return 0;
}

void appRebuildModeBar()
{
    AppState *state = appGetState();
    switch (state->mode) {
    case APP_MODE_BUILD:
        appBuildGroupBar(state->currentPart);
        break;
    case APP_MODE_PAINT:
        // The group bar comes first because appBuildPaintBar only appends to an existing "bottom",
        // starting at state->barEndX.
        appBuildGroupBar(state->currentPart);
        appBuildPaintBar();
        break;
    case APP_MODE_PLAY:
        // This also resets every action, so a reshape in play mode puts moved objects back at
        // rest.
        appBuildActionsBar();
        break;
    default:
        break;
    }
}

int appIgnoreButton(const char *)
{
    return 0;
}
