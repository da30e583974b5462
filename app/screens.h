// screens.h -- the splash screen, the main screen's panels, and the menu with its buttons
#pragma once

// Addresses of the two web-link buttons (each button is named by its address): the
// product's page, and the page of its maker, whose name the second button shows.
constexpr const char *APP_WEB_LINK_PRODUCT = "https://plindar.example/";
constexpr const char *APP_WEB_LINK_MAKER = "https://corvanta.example/";

// Rebuilds "splash" for the window size; nothing in iOS mode or once it was dismissed.
void appBuildSplash();
// Adds "start" to the splash while it is pending.
void appAddSplashStartButton();
// Callback of "welcome" and "start": the splash goes, the main screen comes, go home.
int  appDismissSplash(const char *name);
// Rebuilds "screen", "topleft" and "topright" for the window size; nothing while the
// splash is pending.
void appBuildMainScreen();
// "open", "close", null (apply again) or any other name (toggle, with the sound).
// Also the callback of "menu".
int  appSetMenuState(const char *name);
// Menu callbacks: exit (ends the process with 0), open a web address, toggle full
// screen, restart at "diff0" .. "diff3".
int  appOnExitButton(const char *name);
int  appOnWebLinkButton(const char *name);
int  appOnFullscreenButton(const char *name);
int  appOnRestartButton(const char *name);
// Leaves full screen if it is on; closes the menu and collapses the mode column.
void appLeaveFullscreen();
