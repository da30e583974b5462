// play.cpp -- the actions bar, slot clicks, delay normalising and the reset of every action
#include "app/play.h"

#include <cstdio>
#include <cstring>

#include "app/build.h"
#include "app/frame.h"
#include "app/modebar.h"
#include "app/path.h"
#include "app/sound.h"
#include "app/state.h"
#include "platform/number.h"
#include "toolkit/glui.h"

// Builds the play-mode bar, turns clicks on it into action states, and puts actions back at rest.
// Each toggle carries its slot number as its name; appOnActionButton parses it and
// appToggleActionSlot reverses every action in that slot's list. A click only sets state, time and
// delay counter; appStepActions does the moving from there. Building the bar resets all actions,
// because the new toggles start off.
void appBuildActionsBar()
{
    AppState *state = appGetState();
    AppUnits u = appGetUnits();
    int x = (int)((float)u.B + 2.0f * u.m);
    int y = (int)((float)u.H - ((float)u.B + u.m));
    appDeleteBottomPanel();
    GluiPanel *panel = gluiCreatePanel("bottom", x, y, 0, u.B, u.B);
    gluiSetPanelMargin(panel, (int)u.m);
    appAddModeButtons(panel);
    appResetActions();
    if (state->root) {
        GluiElement *top = gluiAddButton(panel, "toplevel", x, y, 0, u.B, u.B,
                                         appKitIconPath(state->root->id), nullptr,
                                         appOnActionButton);
        gluiSetElementAlpha(top, 1.0f);
        state->root->barButton = top;
        // Advanced only when the icon exists; without a root the first toggle takes its place.
        x = (int)((float)x + (float)u.B + u.m);
    }
    for (int i = 0; i < state->actionSlotCount && i < APP_ACTION_SLOTS; i++) {
        if (!state->actionSlots[i])
            continue;   // an empty slot has nothing to play: no toggle
        char name[16], icon[32], offImage[APP_PATH_SIZE];
        // The name counts from 0 but the images from 1: slot 0 is named "0" and shows
        // "off_action1" or "on_action1".
        snprintf(name, sizeof name, "%d", i);
        snprintf(icon, sizeof icon, "off_action%d", i + 1);
        snprintf(offImage, sizeof offImage, "%s", appKitIconPath(icon));
        snprintf(icon, sizeof icon, "on_action%d", i + 1);
        GluiElement *e = gluiAddToggle(panel, name, x, y, 0, u.B, u.B, offImage,
                                       appKitIconPath(icon), appOnActionButton, 0);
        gluiSetElementAlpha(e, 1.0f);
        gluiScatterElement(e);
        x = (int)((float)x + (float)u.B + u.m);
    }
    gluiFitPanel(panel);
    state->bottomPanel = panel;
}

int appToggleActionSlot(int slot)
{
    AppState *state = appGetState();
    if (slot < 0 || slot >= state->actionSlotCount || slot >= APP_ACTION_SLOTS)
        return 0;
    float now = appNowMs();
    for (AppAction *a = state->actionSlots[slot]; a; a = a->next) {
        // Progress is kept, so a click at 0.4 on the way forward sends the action back from 0.4.
        if (a->state == APP_ACTION_REST || a->state == APP_ACTION_BACKWARD)
            a->state = APP_ACTION_FORWARD;
        else
            a->state = APP_ACTION_BACKWARD;
        // Without this the first step would count the idle time too: 10 seconds at
        // APP_ACTION_SPEED is 15, far past the full motion of 1.
        a->lastStepMs = now;
        a->delayCounter = 0.0f;
    }
    return 1;
}

int appOnActionButton(const char *name)
{
    AppState *state = appGetState();
    appPlaySound(APP_SOUND_SELECT);
    if (name && strcmp(name, "toplevel") == 0) {
        appResetActions();
        appResetBottomBar();
        state->pendingBar = APP_BAR_ACTIONS;
        appNavigateTo(state->root, 1);
        return 0;
    }
    // A null name becomes -1, which the range check refuses; the frame is still drawn.
    appToggleActionSlot(name ? platAtoi(name) : -1);
    appDrawFrame();
    return 0;
}

void appNormaliseActionDelays()
{
    AppState *state = appGetState();
    appNormaliseDelaysIn(state->actionSlotCount, state->actionSlots);
}

void appResetActions()
{
    AppState *state = appGetState();
    // the toggles are rebuilt off: the objects go back to the pose they were loaded in
    appPoseActionsAtRest();
    // Progress is cleared only after the posing above, which skips actions whose progress is
    // already 0 and would otherwise leave their objects displaced.
    for (int i = 0; i < state->actionSlotCount && i < APP_ACTION_SLOTS; i++) {
        for (AppAction *a = state->actionSlots[i]; a; a = a->next) {
            a->state = APP_ACTION_REST;
            a->progress = 0.0f;
        }
    }
}
