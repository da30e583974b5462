// playstep.cpp -- one animation step of the playing actions: progress, delays, poses
#include <climits>
#include "app/play.h"

#include <cstdio>

#include "app/state.h"
#include "scene/scene.h"

// The motion last applied in a step, which an "also" action repeats on its own object.
struct AppAppliedMotion {
    int       applied;      // 0 until an action of this step posed its object
    int       type;         // APP_ACTION_XYZ, _TXYZ, _AXIS or _MOVE
    float     amount[3];    // the translation, or the angles before truncation
    char      angle[3][16]; // the angles as the scene takes them
    SceneVec3 pivot;        // the scene's pivot after the motion
    float     axisPoint[3]; // where the axis pointed (axis motions)
};

// The scene model the action moves: its object, else the stand-by model of a part
// not yet placed; 0 when neither is loaded.
static int appActionObject(SceneContext *scene, const AppAction *a)
{
    int id = sceneFindIdByName(scene, a->objectName);
    if (id)
        return id;
    char standBy[300];   // a token holds at most 255 characters
    snprintf(standBy, sizeof standBy, "l_%s", a->objectName);
    return sceneFindIdByName(scene, standBy);
}

// Advances the progress (or the delay) by d, already signed by the direction, and
// settles the state at either end. A no-reverse action returns to rest at its end.
static void appAdvanceAction(AppAction *a, float d, int noReverse)
{
    if (a->state == APP_ACTION_FORWARD) {
        if (a->delayCounter < a->forwardDelay)
            a->delayCounter += d;
        else
            a->progress += d;
    } else {
        if (a->delayCounter < a->backwardDelay)
            a->delayCounter -= d;
        else
            a->progress += d;
    }
    if (a->progress > 1.0f) {
        a->progress = noReverse ? 0.0f : 1.0f;
        a->state = noReverse ? APP_ACTION_REST : APP_ACTION_END;
    }
    if (a->progress < 0.0f) {
        a->progress = 0.0f;
        a->state = APP_ACTION_REST;
    }
}

// Truncation toward zero of a value from "actions.tcl": a value past the int range
// (or not a number) would make the plain cast undefined, so it is held at the range.
static int appActionInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return (int)value;
}

// The action's own motion at its progress: amounts, angle texts, pivot and axis.
static void appComputeMotion(SceneContext *scene, const AppAction *a, AppAppliedMotion *m)
{
    m->type = a->type;
    for (int k = 0; k < 3; k++) {
        m->amount[k] = a->p[k] * a->progress;
        snprintf(m->angle[k], sizeof m->angle[k], "%d", appActionInt(m->amount[k]));
    }
    if (a->type == APP_ACTION_TXYZ) {
        scenePivotAtPoint(scene, appActionInt(a->p[6]));
    } else if (a->type == APP_ACTION_AXIS) {
        scenePivotAtPoint(scene, appActionInt(a->p[6]));
        sceneAxisToPoint(scene, appActionInt(a->p[7]), &m->axisPoint[0], &m->axisPoint[1],
                         &m->axisPoint[2]);
    }
}

// The last motion's pivot and axis again, on the object just selected.
static void appRepeatMotionFrame(SceneContext *scene, const AppAppliedMotion *m)
{
    if (m->type == APP_ACTION_TXYZ || m->type == APP_ACTION_AXIS)
        sceneSetPivot(scene, m->pivot.x, m->pivot.y, m->pivot.z);
    if (m->type == APP_ACTION_AXIS)
        sceneSetAxisTowards(scene, m->axisPoint[0], m->axisPoint[1], m->axisPoint[2]);
}

// Poses the selected object: set (not add) the translation, replace the rotation.
static void appApplyMotion(SceneContext *scene, AppAppliedMotion *m)
{
    if (m->type == APP_ACTION_MOVE)
        sceneMoveCurrent(scene, m->amount[0], m->amount[1], m->amount[2], 0);
    else
        sceneRotateCurrent(scene, m->angle[0], m->angle[1], m->angle[2], 0);
    m->pivot = sceneGetPivot(scene);
    m->applied = 1;
}

// One action of a slot; the motion record carries what "also" repeats.
static void appStepAction(SceneContext *scene, AppAction *a, int noReverse, AppAppliedMotion *m)
{
    if (a->state != APP_ACTION_FORWARD && a->state != APP_ACTION_BACKWARD)
        return;
    float direction = a->state == APP_ACTION_FORWARD ? 1.0f : -1.0f;
    if (!a->objectName)
        return;
    int object = appActionObject(scene, a);
    if (!object)
        return;
    float now = appNowMs();
    sceneClearMarks(scene);
    sceneSelect(scene, object);
    float d = (now - a->lastStepMs) * APP_ACTION_SPEED;
    a->lastStepMs = now;
    if (d == 0.0f)
        return;
    appAdvanceAction(a, d * direction, noReverse);
    if (a->type == APP_ACTION_ALSO) {
        // nothing to repeat when no motion came before it in this step
        if (!m->applied)
            return;
        appRepeatMotionFrame(scene, m);
    } else {
        appComputeMotion(scene, a, m);
    }
    appApplyMotion(scene, m);
}

void appStepActions()
{
    AppState *state = appGetState();
    AppAppliedMotion motion = {};
    for (int i = 0; i < state->actionSlotCount && i < APP_ACTION_SLOTS; i++) {
        int noReverse = 0;
        for (AppAction *a = state->actionSlots[i]; a; a = a->next) {
            if (a->type == APP_ACTION_NOREVERSE) {
                noReverse = 1;
                continue;
            }
            appStepAction(&state->scene, a, noReverse, &motion);
        }
    }
}

void appPoseActionsAtRest()
{
    AppState *state = appGetState();
    SceneContext *scene = &state->scene;
    for (int i = 0; i < state->actionSlotCount && i < APP_ACTION_SLOTS; i++) {
        const AppAction *motion = nullptr;   // the slot's last action with a motion of its own
        for (const AppAction *a = state->actionSlots[i]; a; a = a->next) {
            if (a->type == APP_ACTION_NOREVERSE)
                continue;
            // an "also" action holds the pose of the motion before it
            const AppAction *source = a->type == APP_ACTION_ALSO ? motion : a;
            if (a->type != APP_ACTION_ALSO)
                motion = a;
            if (!source || source->progress == 0.0f || !a->objectName)
                continue;
            int object = appActionObject(scene, a);
            if (!object)
                continue;
            sceneClearMarks(scene);
            sceneSelect(scene, object);
            if (source->type == APP_ACTION_MOVE)
                sceneMoveCurrent(scene, 0.0f, 0.0f, 0.0f, 0);
            else
                sceneRotateCurrent(scene, "0", "0", "0", 0);
        }
    }
}
