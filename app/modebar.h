// modebar.h -- the mode column (build, paint, play), the plain bottom bar, mode switching
#pragma once

struct GluiPanel;

// The widget units of the state's window size: s = W / 1024, B the large and S the
// small button size (appButtonSize of 128 s and 64 s), m = 10 s the margin.
struct AppUnits {
    int   W, H;
    float s;
    int   B, S;
    float m;
};
AppUnits appGetUnits();

// Adds the three radio buttons of "playmode" to the panel (current mode at the bottom,
// the others hidden and out of the layout) and stores them; nothing for a mode out of 1..3.
void appAddModeButtons(GluiPanel *panel);
// Deletes "bottom" and forgets every reference into it (bar glue button, mode buttons).
void appDeleteBottomPanel();
// Closes the menu, ends placing, and (unless the splash is pending) rebuilds "bottom"
// as the mode column and the root icon.
void appResetBottomBar();
// Callback of "build", "paint", "play": switch mode and go home, or expand / collapse
// the column; "close" collapses it without a sound or a frame.
int  appOnModeButton(const char *name);
// The current mode's bar again after a reshape.
void appRebuildModeBar();
// Callback of the plain bar's root icon: does nothing.
int  appIgnoreButton(const char *name);
