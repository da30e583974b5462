// frame.cpp -- one frame in its fixed order, camera helpers and render-option defaults
#include "app/frame.h"

#include <GL/gl.h>

#include <cmath>

#include "app/build.h"
#include "app/play.h"
#include "app/state.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

void appResetCamera()
{
    SceneContext *scene = &appGetState()->scene;
    gluiFitView(100.0f, 0);
    sceneResetExtent(scene, 100.0f);
    gluiSetViewCenter(0.0f, 0.0f, 0.0f);
    sceneSetGridCenter(scene, 0.0f, 0.0f, 0.0f);
}

void appFitCameraToScene()
{
    gluiFitView(sceneGetExtent(&appGetState()->scene), 0);
}

void appCentreViewOnScene()
{
    AppState *s = appGetState();
    SceneVec3 c = sceneCenterAll(&s->scene);   // extents recomputed too
    gluiSetViewCenter(c.x, c.y, c.z);
    s->viewCenter[0] = c.x;
    s->viewCenter[1] = c.y;
    s->viewCenter[2] = c.z;
}

void appFitCameraToGroup()
{
    AppState *s = appGetState();
    ModelBox box;
    if (!sceneBoundsAll(&s->scene, &box))
        return;
    appCentreViewOnScene();
    // a sphere round the box: no turn of the view can take a corner out of sight
    float r2 = 0.0f;
    for (int k = 0; k < 3; k++) {
        float half = (box.max[k] - box.min[k]) * 0.5f;
        r2 += half * half;
    }
    float r = sqrtf(r2) * 1.04f;
    if (r < 1.0f)
        r = 1.0f;
    float w = (float)(s->width < 1 ? 1 : s->width), h = (float)(s->height < 1 ? 1 : s->height);
    float unit = w / 1024.0f;
    float bar = (float)appButtonSize(128.0f * unit) + 10.0f * unit;
    if (bar > 0.5f * h)
        bar = 0.5f * h;
    // a: how far up the window (a fraction of its half height) the centre is drawn, the
    // middle of what the bar leaves free. Taking the sphere's top at its nearest depth
    // d - r overstates it: (a d t + r) / ((d - r) t) <= 1 gives d; the same across.
    float a = bar / h;
    float t = tanf(15.0f * 3.14159265f / 180.0f);
    float dHigh = r * (1.0f + 1.0f / t) / (1.0f - a);
    float dWide = r * (1.0f + h / (t * w));
    float d = dHigh > dWide ? dHigh : dWide;
    gluiResetView();   // pan 0, zoom 1.2: camera distance = 1.05 size x zoom
    gluiFitView(d / (1.05f * gluiGetZoom()), 0);
    gluiPanView(0.0f, -a * d * t / 5.0f);   // the pan moves by 5 units a step
}

void appApplyProjection()
{
    gluiApplyProjection();
}

void appResetRenderOptions()
{
    AppState *s = appGetState();
    AppRenderOptions &o = s->renderOptions;
    o.wireframe = 0;
    o.textures = 1;
    o.transparency = 1;
    o.lighting = 1;
    o.normals = 0;
    o.reflect = 1;
    o.mirror = 1;
    o.points = 0;
    o.triangles = 1;
    o.lines = 1;
    SceneContext *scene = &s->scene;
    sceneSetReservedLevel(scene, 1);
    sceneSetTransparency(scene, 1);
    sceneSetNoCull(scene, 0);
    sceneSetReserved1(scene, 1);
    sceneSetReserved3(scene, 1);
    sceneSetLighting(scene, 1);
    sceneSetMirror(scene, 1);
    sceneSetNormals(scene, 0);
    sceneSetPoints(scene, 0);
    sceneSetTriangles(scene, 1);
    sceneSetWireframe(scene, 0);
    sceneSetTextures(scene, 1);
    sceneSetReserved2(scene, 0);
    sceneSetReserved4(scene, 0);
    sceneSetLines(scene, 1);
    sceneSetReflect(scene, 1);
    sceneSetVertexColors(scene, 1);
    sceneSetPointNumbers(scene, 0);
    sceneSetImmediate(scene, 0);
}

void appResetViewAndScene()
{
    gluiResetView();
    appResetCamera();
    appResetActions();
    appResetRenderOptions();
    sceneReset(&appGetState()->scene, 1);
}

// Mode buttons, drag-mode buttons and sticky buttons, dimmed but for the current ones.
static void appHighlightButtons()
{
    AppState *s = appGetState();
    for (GluiElement *b : s->modeButtons)
        gluiSetElementAlpha(b, 0.45f);
    if (s->mode >= APP_MODE_BUILD && s->mode <= APP_MODE_PLAY)
        gluiSetElementAlpha(s->modeButtons[s->mode - APP_MODE_BUILD], 1.0f);
    for (GluiElement *b : s->dragButtons)
        gluiSetElementAlpha(b, 0.45f);
    for (int k = 0; k < 3; k++) {
        gluiSetElementAlpha(s->stickyButtons[k], 0.45f);
        if (s->inPlace[k])
            gluiSetElementVisible(s->stickyButtons[k], 0);
    }
}

void appAdvanceMoveMode()
{
    AppState *s = appGetState();
    int *mode = &s->dragMode;
    if (*mode == APP_DRAG_MOVE_X && s->inPlace[0])
        *mode = APP_DRAG_MOVE_Y;
    if (*mode == APP_DRAG_MOVE_Y && s->inPlace[1])
        *mode = APP_DRAG_MOVE_Z;
    if (*mode == APP_DRAG_MOVE_Z && s->inPlace[2])
        *mode = APP_DRAG_MOVE_X;
    if (*mode == APP_DRAG_MOVE_X && s->inPlace[0])
        *mode = APP_DRAG_MOVE_Y;
    if (*mode == APP_DRAG_MOVE_Y && s->inPlace[1])
        *mode = APP_DRAG_ROTATE;
}

static GluiElement *appDragModeButton(int mode)
{
    AppState *s = appGetState();
    if (mode >= APP_DRAG_ROTATE && mode <= APP_DRAG_ZOOM)
        return s->dragButtons[mode - APP_DRAG_ROTATE];
    if (mode >= APP_DRAG_MOVE_X && mode <= APP_DRAG_MOVE_Z)
        return s->stickyButtons[mode - APP_DRAG_MOVE_X];
    return nullptr;
}

static void appDrawScene()
{
    appApplyProjection();
    glPushMatrix();
    gluiTranslateToCenter();
    sceneDraw(&appGetState()->scene);
    glPopMatrix();
}

// The arrows of the axes not in place, centred on points at +-d beside the part.
static void appPlaceArrows()
{
    AppState *s = appGetState();
    for (int k = 0; k < 3; k++) {
        if (s->inPlace[k])
            continue;
        for (int side = 0; side < 2; side++) {
            GluiElement *arrow = s->arrowButtons[2 * k + side];
            gluiSetElementVisible(arrow, 1);
            if (s->dragMode == APP_DRAG_MOVE_X + k)
                gluiSetElementAlpha(arrow, 1.0f);
        }
    }
    appApplyProjection();
    float w = (float)s->width / 1024.0f;
    int half = appButtonSize(64.0f * w) / 2;
    for (int i = 0; i < APP_ARROW_COUNT; i++) {
        float point[3] = {s->partOffset[0], s->partOffset[1], s->partOffset[2]};
        point[i / 2] += (i % 2 == 0) ? -s->arrowDistance : s->arrowDistance;
        float window[3];
        sceneProjectToScreen(point, window);
        gluiSetElementPosition(s->arrowButtons[i], (int)window[0] - half, (int)window[1] - half, 3);
    }
}

void appDrawFrame()
{
    AppState *s = appGetState();
    gluiSpinView(0.9f);
    appStepActions();
    gluiClearFrame();
    appNavigateTo(nullptr, 1);
    appHighlightButtons();
    appAdvanceMoveMode();
    gluiSetElementAlpha(appDragModeButton(s->dragMode), 1.0f);
    appDrawScene();
    for (GluiElement *arrow : s->arrowButtons) {
        gluiSetElementVisible(arrow, 0);
        gluiSetElementAlpha(arrow, 0.45f);
    }
    if (s->placing) {
        appPlaceArrows();
        if (s->inPlace[0] && s->inPlace[1] && s->inPlace[2])
            appGlueCurrentPart("glue");
    }
    gluiFinishFrame();
}
