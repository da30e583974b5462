// build_place.cpp -- moving the part being placed along its axes, snapping, gluing
#include "app/build.h"

#include "app/frame.h"
#include "app/groupbar.h"
#include "app/kitdata.h"
#include "app/progress.h"
#include "app/sound.h"
#include "app/state.h"
#include "scene/scene.h"

void appMoveModelBy(int model, float dx, float dy, float dz)
{
    SceneContext *scene = &appGetState()->scene;
    sceneClearMarks(scene);
    sceneSelect(scene, model);
    sceneMoveCurrent(scene, dx, dy, dz, 1);
}

void appMovePart(int model, float dx, float dy, float dz)
{
    AppState *s = appGetState();
    // an axis model lying at negative x gives a negative distance: the snap window
    // is as wide either way, or the part could never be placed
    float e = 0.01f * s->arrowDistance;
    if (e < 0.0f)
        e = -e;
    float limit = 5.0f * e;
    float delta[3] = {dx, dy, dz};
    for (float &d : delta)
        d = d > limit ? limit : (d < -limit ? -limit : d);
    for (int k = 0; k < 3; k++) {
        if (delta[k] == 0.0f)
            continue;
        s->inPlace[k] = 0;
        float before = s->partOffset[k];
        float o = before + delta[k];
        // a step that passes over the place snaps too: at mouse speed one step is
        // often wider than the window
        int crossed = (before > 0.0f && o < 0.0f) || (before < 0.0f && o > 0.0f);
        if ((-e < o && o < e) || crossed) {
            // land exactly in place
            delta[k] = -s->partOffset[k];
            s->inPlace[k] = 1;
            // several motion events arrive between two frames: those after the snap
            // were made before the user saw it, so the rest of this drag moves nothing
            s->dragIgnored = 1;
            if (s->inPlace[0] && s->inPlace[1] && s->inPlace[2])
                appGlueCurrentPart("glue");
            else
                appPlaySound(APP_SOUND_INPLACE);
        } else {
            appPlaySound(APP_SOUND_MOVED);
        }
    }
    appMoveModelBy(model, delta[0], delta[1], delta[2]);
    appMoveModelBy(s->axisModel, delta[0], delta[1], delta[2]);
    for (int k = 0; k < 3; k++)
        s->partOffset[k] += delta[k];
}

int appGlueCurrentPart(const char *name)
{
    (void)name;
    AppState *s = appGetState();
    AppPart *part = s->currentPart;
    if (!part)
        return 0;
    appPlaySound(APP_SOUND_DONE);
    part->placed = 1;
    sceneRemoveModel(&s->scene, part->loadedModel);
    if (s->axisModel) {
        sceneClearMarks(&s->scene);
        sceneRemoveModel(&s->scene, s->axisModel);
        s->axisModel = 0;
    }
    // a group done gives way to its parent; no group at all counts as done too
    if (!s->currentGroup || appCountUnplacedChildren(s->currentGroup) == 0) {
        AppPart *up = s->currentGroup ? appFindPart(s, s->currentGroup->parentId) : nullptr;
        s->currentGroup = up ? up : s->root;
    }
    appBuildGroupBar(s->currentGroup);
    // back from the part to the whole group
    appFitCameraToGroup();
    s->currentPart = nullptr;
    s->partModel = 0;
    s->dragMode = APP_DRAG_ROTATE;
    s->savedDragMode = 0;
    // the button that dragged the part home may still be held: the rest of that drag
    // must not turn the view
    s->dragIgnored = 1;
    appSaveState();
    appDrawFrame();
    return 0;
}
