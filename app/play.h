// play.h -- play mode: the actions bar and the animation of the kit's action slots
#pragma once

// Progress per millisecond of an action's motion (about 667 ms for a whole motion).
constexpr float APP_ACTION_SPEED = 0.0015f;

// Rebuilds "bottom" as the mode column, the root icon and one toggle per slot holding actions;
// every action is reset.
void appBuildActionsBar();
// Callback of "toplevel" (reload the kit) and of the slot toggles (name: the slot
// number): starts the slot's actions forward or back. Unknown numbers change nothing.
int  appOnActionButton(const char *name);
// A click on slot's toggle: each of its actions at rest or going back goes forward,
// each going forward or at its end goes back, its delay counted from now. 1 for a
// slot in range, 0 (nothing changed) otherwise.
int  appToggleActionSlot(int slot);
// Divides every action's delays by its largest absolute amount (once, at start-up).
void appNormaliseActionDelays();
// Advances every playing action by the time since its last step and poses its object.
void appStepActions();
// Every action at rest with progress 0 (delay counters and times stay), its object
// back in the pose it was loaded in.
void appResetActions();
// Each object an action has moved away from its start (progress above 0) posed at
// progress 0 again: no rotation, or no translation for a move.
void appPoseActionsAtRest();
