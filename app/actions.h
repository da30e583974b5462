// actions.h -- the play-mode action slots read from "actions.tcl"
#pragma once

enum {
    APP_ACTION_XYZ = 1,        // rotation about the object's origin
    APP_ACTION_TXYZ = 2,       // rotation about a pivot point
    APP_ACTION_AXIS = 3,       // rotation about the line through two points
    APP_ACTION_ALSO = 4,       // repeats the motion applied before it
    APP_ACTION_NOREVERSE = 5,  // later actions of the slot return to rest at their end
    APP_ACTION_MOVE = 6,       // translation
};

enum {
    APP_ACTION_REST = 1,
    APP_ACTION_FORWARD = 2,
    APP_ACTION_END = 3,
    APP_ACTION_BACKWARD = 4,
};

enum { APP_ACTION_SLOTS = 16 };

// One action of a slot; made while "actions.tcl" is read, never released.
struct AppAction {
    int        type;           // APP_ACTION_XYZ .. APP_ACTION_MOVE
    int        state;          // APP_ACTION_REST .. APP_ACTION_BACKWARD
    float      p[8];           // the line's numbers in order, the rest 0
    float      lastStepMs;     // time of the last step
    float      progress;       // 0..1
    float      delayCounter;
    float      forwardDelay;   // from the delay line before it; normalised after reading
    float      backwardDelay;
    char      *objectName;     // heap copy: the scene object it moves
    AppAction *next;           // next action of the same slot
};

// The current line of "actions.tcl" (the reader's tokens) applied to the slots: slot
// headers, delay lines and action lines; every other line clears the pending delays.
// *slotCount becomes the index of the last slot holding actions + 1.
// Slot headers past the 16th are refused, and so are the actions under them.
void appAddActionsLine(int *slotCount, AppAction **slots);

// Each action's two delays divided by the largest of |p0|, |p1|, |p2| (kept when that
// is 0), for slots 0 to slotCount - 1. Play mode's appNormaliseActionDelays does this once.
// A delay past the float range is held at it; one that is no number becomes 0.
void appNormaliseDelaysIn(int slotCount, AppAction **slots);

// Actions' reading state back to its start (part of appResetKitReaders).
void appResetActionReader();
// Releases every action of the slots and clears them (tests and fuzzers).
void appFreeActions(int *slotCount, AppAction **slots);
