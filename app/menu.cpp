// menu.cpp -- the menu's open or closed state and its buttons: restart, full screen, links, exit
#include "app/screens.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/build.h"
#include "app/modebar.h"
#include "app/progress.h"
#include "app/sound.h"
#include "app/state.h"
#include "platform/web.h"
#include "toolkit/glui.h"

// Shows and hides the menu by switching the visibility of buttons that already exist, and handles
// clicks on them. appSetMenuState keeps the open flag in AppState and picks appShowMenu or
// appHideMenu from it. The full screen, web link and restart handlers close the menu through it
// and also pass "close" to appOnModeButton; the exit handler ends the process instead.
static void appShowMenu(AppState *state)
{
    for (int i = 0; i < 3; i++) {
        gluiSetElementVisible(state->dragButtons[i], 0);
        gluiSetElementVisible(state->stickyButtons[i], 0);
    }
    gluiSetElementVisible(state->barGlueButton, 0);
    for (int i = 0; i < 4; i++)
        gluiSetElementVisible(state->restartButtons[i], 1);
    gluiSetElementVisible(state->exitButton, 1);
    if (!state->iosMode) {
        gluiSetElementVisible(state->fullScreenButton, 1);
        gluiSetElementVisible(state->webLinkButtons[0], 1);
        gluiSetElementVisible(state->webLinkButtons[1], 1);
        gluiScatterElement(state->fullScreenButton);
        gluiScatterElement(state->webLinkButtons[0]);
        gluiScatterElement(state->webLinkButtons[1]);
    }
    for (int i = 0; i < 4; i++)
        gluiScatterElement(state->restartButtons[i]);
    gluiScatterElement(state->exitButton);
}

static void appHideMenu(AppState *state)
{
    for (int i = 0; i < 3; i++)
        gluiSetElementVisible(state->dragButtons[i], 1);
    for (int i = 0; i < 4; i++)
        gluiSetElementVisible(state->restartButtons[i], 0);
    gluiSetElementVisible(state->exitButton, 0);
    // Sticky buttons come back only while placing. With inPlace[1] set, the second one is hidden
    // again by appHighlightButtons in the next frame.
    if (state->placing) {
        for (int i = 0; i < 3; i++)
            gluiSetElementVisible(state->stickyButtons[i], 1);
    }
    if (!state->iosMode) {
        gluiSetElementVisible(state->fullScreenButton, 0);
        gluiSetElementVisible(state->webLinkButtons[0], 0);
        gluiSetElementVisible(state->webLinkButtons[1], 0);
    }
}

// "open" and "close" set the flag outright, any other name flips it with a sound, and null keeps
// it and only applies the visibility again.
int appSetMenuState(const char *name)
{
    AppState *state = appGetState();
    gluiSetPanelVisible(state->bucketPanel, 0);
    int closing = name && strcmp(name, "close") == 0;
    if (name && strcmp(name, "open") == 0) {
        state->menuOpen = 1;
    } else if (closing) {
        state->menuOpen = 0;
    } else if (name) {
        appPlaySound(APP_SOUND_SELECT);
        state->menuOpen = !state->menuOpen;
    }
    if (state->menuOpen)
        appShowMenu(state);
    else
        appHideMenu(state);
    // Skipped for "close", since handlers here that close the menu make this call themselves.
    if (name && !closing)
        appOnModeButton("close");
    gluiFitAllPanels();
    return 0;
}

// exit does not return, so no result is given.
int appOnExitButton(const char *)
{
    exit(0);
}

// One console line for a page that could not be opened; also called from the thread
// that waits for the opener, which printf's own lock keeps whole.
static void appReportWebFailure(const char *address, const char *reason)
{
    printf("could not open web page: %s: %s\n", address, reason);
}

int appOnWebLinkButton(const char *name)
{
    appLeaveFullscreen();
    // only http and https addresses, started without a shell
    platOpenWebAddress(name, appReportWebFailure);
    return 0;
}

int appOnFullscreenButton(const char *)
{
    AppState *state = appGetState();
    appPlaySound(APP_SOUND_SELECT);
    // inverted, not read from the toggle: Space may have changed the window meanwhile
    state->fullScreen = !state->fullScreen;
    gluiSetFullScreen(state->fullScreen);
    appSetMenuState("close");
    appOnModeButton("close");
    return 0;
}

// The menu is closed even when the window was not full screen; the toolkit is called only when the
// flag was set.
void appLeaveFullscreen()
{
    AppState *state = appGetState();
    if (state->fullScreen) {
        state->fullScreen = 0;
        gluiSetFullScreen(0);
    }
    appSetMenuState("close");
    appOnModeButton("close");
}

int appOnRestartButton(const char *name)
{
    AppState *state = appGetState();
    appPlaySound(APP_SOUND_SELECT);
    static const char *const levels[4] = { "diff0", "diff1", "diff2", "diff3" };
    // "diff2" gives difficulty 2; null or an unknown name keeps the current difficulty, and the
    // restart still goes ahead.
    for (int i = 0; name && i < 4; i++) {
        if (strcmp(name, levels[i]) == 0)
            state->difficulty = i;
    }
    // in memory only: the progress file follows at the next glue
    appClearPlacedFlags(state->root);
    appSetMenuState("close");
    appOnModeButton("close");
    appGoHome();
    return 0;
}
