// options.h -- the view-options bar of a finished kit, its toggles and locked options
#pragma once

enum { APP_VIEW_OPTION_COUNT = 10 };

// Name of a view option in bar order ("wireframe" ... "lines"); null outside 0..9.
const char *appViewOptionName(int index);
// 1 when option index is not available at that difficulty, else 0.
int  appViewOptionLocked(int index, int difficulty);
// Rebuilds "bottom" as the mode column, the root icon and the ten options.
void appBuildViewOptionsBar();
// Callback of the option toggles (sets its render option, applies all ten) and of the
// bar's root icon (defaults back, reload the kit).
int  appOnViewOptionToggle(const char *name);
// Callback of a locked option: toggles the menu.
int  appOnLockedOptionButton(const char *name);
