// actions.cpp -- slot headers, delay lines and action lines of "actions.tcl"
#include "app/actions.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/parse.h"
#include "core/strings.h"

static int        appSlotIndex = -1;         // slot receiving action lines; -1 before the first header
static AppAction *appLastAction = nullptr;   // last action made, the tail of its slot
static float      appPendingDelays[4] = {};  // d0..d3 of the last delay line

void appResetActionReader()
{
    appSlotIndex = -1;
    appLastAction = nullptr;
    for (float &d : appPendingDelays)
        d = 0.0f;
}

struct AppActionKeyword {
    const char *word;
    int         tokens;   // the line's exact token count
    int         type;
};

static const AppActionKeyword appActionKeywords[] = {
    { "xyz", 10, APP_ACTION_XYZ },
    { "txyz", 11, APP_ACTION_TXYZ },
    { "axis", 12, APP_ACTION_AXIS },
    { "also", 4, APP_ACTION_ALSO },
    { "noreverse", 4, APP_ACTION_NOREVERSE },
    { "move", 10, APP_ACTION_MOVE },
};

// The keyword row the line matches, token count included; null when none.
static const AppActionKeyword *appMatchActionLine()
{
    for (const AppActionKeyword &k : appActionKeywords) {
        if (parseTokenIs(k.word, 1) && parseNumTokens() == k.tokens)
            return &k;
    }
    return nullptr;
}

static int appIsSlotHeader()
{
    return parseTokenIs("{", 0) && parseNumTokens() == 4 && parseGetInt(3) > 0;
}

static AppAction *appMakeAction(const AppActionKeyword *keyword)
{
    AppAction *action = (AppAction *)calloc(1, sizeof(AppAction));
    if (!action)
        return nullptr;
    action->objectName = gluiStrDup(parseGetToken(2));
    if (!action->objectName) {
        free(action);
        return nullptr;
    }
    action->type = keyword->type;
    action->state = APP_ACTION_REST;
    for (int i = 0; i < keyword->tokens - 4; i++)
        action->p[i] = parseGetFloat(3 + i);
    action->forwardDelay = appPendingDelays[0];
    action->backwardDelay = appPendingDelays[2];
    return action;
}

static void appAddAction(int *slotCount, AppAction **slots, const AppActionKeyword *keyword)
{
    if (appSlotIndex < 0 || appSlotIndex >= APP_ACTION_SLOTS)
        return;
    AppAction *action = appMakeAction(keyword);
    if (!action)
        return;
    if (!slots[appSlotIndex]) {
        slots[appSlotIndex] = action;
        // slots 0 to count - 1 are played: an empty slot before this one keeps its index
        if (*slotCount < appSlotIndex + 1)
            *slotCount = appSlotIndex + 1;
    } else if (appLastAction) {
        appLastAction->next = action;
    }
    appLastAction = action;
}

void appAddActionsLine(int *slotCount, AppAction **slots)
{
    if (!slotCount || !slots || parseTokenIs("set", 0))
        return;
    if (appIsSlotHeader()) {
        // Past the last slot the index stays put, and refuses the actions there.
        if (appSlotIndex < APP_ACTION_SLOTS)
            appSlotIndex++;
        return;
    }
    const AppActionKeyword *keyword = appMatchActionLine();
    if (keyword) {
        appAddAction(slotCount, slots, keyword);
    } else if (parseTokenIs("delay", 1) && parseNumTokens() == 7) {
        for (int i = 0; i < 4; i++)
            appPendingDelays[i] = parseGetFloat(2 + i);
        return;
    }
    for (float &d : appPendingDelays)
        d = 0.0f;
}

// A number past the float range reads as infinite, and 1 / a tiny amount is infinite
// too: the delay is held at the float range, and where a zero meets the infinite
// (0 x inf, no number) it is 0, so that every delay stays one the step can count to.
static float appHeldDelay(float delay)
{
    if (delay != delay)
        return 0.0f;
    if (delay > FLT_MAX)
        return FLT_MAX;
    if (delay < -FLT_MAX)
        return -FLT_MAX;
    return delay;
}

void appNormaliseDelaysIn(int slotCount, AppAction **slots)
{
    if (!slots)
        return;
    for (int s = 0; s < slotCount && s < APP_ACTION_SLOTS; s++) {
        for (AppAction *a = slots[s]; a; a = a->next) {
            float largest = fabsf(a->p[0]);
            if (fabsf(a->p[1]) > largest)
                largest = fabsf(a->p[1]);
            if (fabsf(a->p[2]) > largest)
                largest = fabsf(a->p[2]);
            if (largest > 0.0f) {
                float scale = 1.0f / largest;
                a->forwardDelay *= scale;
                a->backwardDelay *= scale;
            }
            a->forwardDelay = appHeldDelay(a->forwardDelay);
            a->backwardDelay = appHeldDelay(a->backwardDelay);
        }
    }
}

void appFreeActions(int *slotCount, AppAction **slots)
{
    if (!slots)
        return;
    for (int s = 0; s < APP_ACTION_SLOTS; s++) {
        AppAction *a = slots[s];
        while (a) {
            AppAction *next = a->next;
            free(a->objectName);
            free(a);
            a = next;
        }
        slots[s] = nullptr;
    }
    if (slotCount)
        *slotCount = 0;
}
