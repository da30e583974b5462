// build.cpp -- navigation of the part tree: showing a group, taking up a part, going home
#include "app/build.h"

#include <cstdio>

#include "app/axis.h"
#include "app/frame.h"
#include "app/kitdata.h"
#include "app/modebar.h"
#include "app/paint.h"
#include "app/path.h"
#include "app/play.h"
#include "app/state.h"
#include "core/strings.h"
#include "model/message.h"
#include "model/query.h"
#include "platform/rand.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

float appRandomBetween(float a, float b)
{
    // Either order of the bounds works, so a negative w from appDisplacePart is fine. With bounds
    // 6 and -2, a draw of a quarter of PLAT_RAND_MAX gives -2 + 8 x 0.25 = 0.
    float lo = a < b ? a : b;
    float hi = a < b ? b : a;
    float n = (float)platRand();
    return lo + (hi - lo) * (n / (float)PLAT_RAND_MAX);
}

// Looks at direct children, not deeper ones. A node without children gives 1, so the caller tests
// firstChild as well.
static int appAllChildrenPlaced(const AppPart *node)
{
    for (const AppPart *c = node->firstChild; c; c = c->nextSibling) {
        if (!c->placed)
            return 0;
    }
    return 1;
}

// The group's models go and its children are queued, one per frame.
static void appStartGroup(AppPart *node, int resetView)
{
    AppState *s = appGetState();
    if (resetView) {
        gluiResetView();
        appResetCamera();
        appResetRenderOptions();
    }
    // A null node stops after the clearing: the load queue and the loading flag keep their values.
    sceneReset(&s->scene, 1);
    appResetRenderOptions();
    appResetActions();
    if (node) {
        appSetLoadQueue(node->firstChild);
        s->loading = 1;
    }
}

void appNavigateTo(AppPart *node, int resetView)
{
    AppState *s = appGetState();
    if (!node) {
        appLoadStep();
        return;
    }
    // The null step has returned by now, so the axis model of a part being placed outlives the
    // frames drawn meanwhile.
    if (s->axisModel) {
        sceneRemoveModel(&s->scene, s->axisModel);
        s->axisModel = 0;
    }
    int allPlaced = appAllChildrenPlaced(node);
    // The root opens as a group even when finished, and so does the current group in build mode.
    if (node == s->root) {
        allPlaced = 0;
        resetView = 1;
    }
    if (s->mode == APP_MODE_BUILD && node == s->currentGroup)
        allPlaced = 0;
    // With two of three children placed the node opens as a group; with all three placed it is
    // taken up as one part with its own model, as a leaf is.
    if (node->firstChild && !allPlaced) {
        appStartGroup(node, resetView);
        return;
    }
    // The paint branch of appLoadPartForPlacement removes no model itself, so the scene is emptied
    // first.
    if (s->mode == APP_MODE_PAINT)
        appStartGroup(nullptr, resetView);
    appLoadPartForPlacement(node);
    if (s->mode == APP_MODE_PAINT)
        appBuildPaintBar();
    else if (s->mode == APP_MODE_PLAY)
        appBuildActionsBar();
}

void appReportModelLoad(const char *path)
{
    const char *message = modelLastError();
    if (!message)
        return;
    char shownPath[APP_PATH_SIZE], shownMessage[APP_PATH_SIZE];
    printf("model %s: %s\n", appHostForm(path, shownPath, (int)sizeof shownPath),
           appHostForm(message, shownMessage, (int)sizeof shownMessage));
}

// Model id of "<kit>\<id>.mod", or 0 (also for a path too long to hold or refused).
static int appLoadOwnModel(const AppPart *node)
{
    AppState *s = appGetState();
    char path[APP_PATH_SIZE];
    const char *base = appKitPath(node->id);
    int n = snprintf(path, sizeof path, "%s.mod", base);
    // An empty base would leave just ".mod". snprintf returns the length the whole path needs, so
    // n at or above the buffer size means the path was cut.
    if (!*base || n <= 0 || n >= (int)sizeof path)
        return 0;
    char folder[APP_PATH_SIZE];
    gluiStrCopyN(appKitPath(nullptr), folder, sizeof folder);
    int id = sceneLoadModel(&s->scene, path, folder);
    appReportModelLoad(path);
    if (id > 0) {
        // The camera fit reads the scene's extent, so that is brought up to date first.
        sceneRecomputeExtents(&s->scene);
        appFitCameraToScene();
    }
    return id;
}

// Works on the selected model, so select the part first. The stored centre is where
// appFitAxisModel puts the axis model.
static void appCenterOnCurrent()
{
    AppState *s = appGetState();
    SceneVec3 c = sceneCurrentCenter(&s->scene);
    gluiSetViewCenter(c.x, c.y, c.z);
    s->viewCenter[0] = c.x;
    s->viewCenter[1] = c.y;
    s->viewCenter[2] = c.z;
}

// The largest component of the current model's box size; 0 with none.
static float appCurrentLargestExtent()
{
    float e[3];
    modelBoundsExtent(sceneCurrentModel(&appGetState()->scene), nullptr, e);
    float largest = e[0];
    if (e[1] > largest)
        largest = e[1];
    if (e[2] > largest)
        largest = e[2];
    return largest;
}

// The axis model (current) sized to the part, unlit and moved to the part's centre;
// gives its scale r.
static float appFitAxisModel(float partExtent)
{
    // Leaves the axis model selected, which the caller relies on when it measures the box.
    AppState *s = appGetState();
    sceneClearMarks(&s->scene);
    sceneSelect(&s->scene, s->axisModel);
    float a = appCurrentLargestExtent();
    float r = a > 0.0f ? partExtent / a : 1.0f;
    // A part of 30 against an axis model of 40 gives 0.75, then 0.9375; a part of 2 gives 0.05,
    // held at 0.25, then 0.3125. From a ratio of 1 up the model keeps its size.
    if (r < 1.0f) {
        if (r < 0.25f)
            r = 0.25f;
        r = r * 1.25f;
        sceneScaleCurrent(&s->scene, r, r, r, 0);
    } else {
        r = 1.0f;
    }
    sceneSetCurrentLit(&s->scene, 0);
    sceneMoveCurrent(&s->scene, s->viewCenter[0], s->viewCenter[1], s->viewCenter[2], 1);
    SceneVec3 t = sceneGetCurrentTranslation(&s->scene);
    s->partOffset[0] = t.x - s->viewCenter[0];
    s->partOffset[1] = t.y - s->viewCenter[1];
    s->partOffset[2] = t.z - s->viewCenter[2];
    if (!s->axisModel) {
        // no axis model to measure from: the part starts at its place
        for (float &o : s->partOffset)
            o = 0.0f;
    }
    return r;
}

// Random offsets along as many axes as the difficulty, drawn in the order x, y, z.
static void appDisplacePart(AppPart *node)
{
    AppState *s = appGetState();
    // An arrow distance of 10 gives offsets within 7 either way, against a snap window of 0.1 in
    // appMovePart.
    float w = 0.7f * s->arrowDistance;
    for (int k = 0; k < 3; k++) {
        s->inPlace[k] = 1;
        node->randomOffset[k] = 0.0f;
    }
    // Difficulty 2 displaces x and y and leaves z in place. At 0 all three axes count as in place,
    // and the next frame glues the part.
    for (int k = 0; k < 3 && k < s->difficulty; k++) {
        node->randomOffset[k] = appRandomBetween(-w, w);
        s->inPlace[k] = 0;
    }
    const float *o = node->randomOffset;
    // Part, axis model and partOffset take the same offsets, as in appMovePart; otherwise a snap
    // to offset 0 would miss the part's place.
    appMoveModelBy(s->partModel, o[0], o[1], o[2]);
    appMoveModelBy(s->axisModel, o[0], o[1], o[2]);
    for (int k = 0; k < 3; k++)
        s->partOffset[k] += o[k];
}

static void appShowPlacingButtons()
{
    AppState *s = appGetState();
    for (GluiElement *arrow : s->arrowButtons) {
        gluiSetElementVisible(arrow, 1);
        gluiScatterElement(arrow);
    }
    // From here on appDrawFrame sets out the arrows and glues once all axes are in place, so
    // inPlace must be set before this.
    s->placing = 1;
    for (GluiElement *sticky : s->stickyButtons)
        gluiSetElementVisible(sticky, 1);
    gluiSetElementVisible(s->barGlueButton, 1);
}

void appLoadPartForPlacement(AppPart *node)
{
    AppState *s = appGetState();
    if (!node || node == s->root || node == s->currentPart)
        return;
    if (s->mode == APP_MODE_PAINT) {
        s->partModel = appLoadOwnModel(node);
        sceneClearMarks(&s->scene);
        sceneSelect(&s->scene, s->partModel);
        appCenterOnCurrent();
        s->currentPart = node;
        return;
    }
    sceneClearMarks(&s->scene);
    if (!s->axisModel) {
        char folder[APP_PATH_SIZE], path[APP_PATH_SIZE];
        gluiStrCopyN(appKitPath(nullptr), folder, sizeof folder);
        gluiStrCopyN(appKitPath("axis.mod"), path, sizeof path);
        s->axisModel = sceneLoadModel(&s->scene, path, folder);
        // one that did not load at all was told once at start-up
        if (s->axisModel > 0)
            appReportModelLoad(path);
    }
    s->partModel = appLoadOwnModel(node);
    // Centre and extent are read from the selected model, so both are taken before appFitAxisModel
    // selects the axis model.
    sceneSelect(&s->scene, s->partModel);
    appCenterOnCurrent();
    float e = appCurrentLargestExtent();
    float r = appFitAxisModel(e);
    GluiMatrix identity;
    gluiMatIdentity(&identity);
    // Measured under the identity, the box leaves out the scaling, so r is passed on separately.
    ModelBox box = modelBoundsUnder(sceneCurrentModel(&s->scene), &identity);
    s->arrowDistance = appArrowDistance(s->axisModel ? box.max[0] : 0.0f, r, e);
    // Needs the arrow distance, both model ids and the partOffset set by appFitAxisModel.
    appDisplacePart(node);
    appShowPlacingButtons();
    s->currentPart = node;
}

void appGoHome()
{
    AppState *s = appGetState();
    appResetBottomBar();
    s->currentPart = s->root;
    s->currentGroup = s->root;
    // Noted before navigating: the bar is built once the queued children have loaded.
    s->pendingBar = APP_BAR_GROUP;
    s->pendingGroup = s->root;
    appNavigateTo(s->root, 1);
}
