// layer.cpp -- one layer: deferring it, polygon modes and culling, its texture passes, mirror copy, lines
#include "scene/render.h"

#include "scene/lookup.h"
#include "scene/passes.h"
#include "scene/registry.h"

#include <GL/gl.h>

#include <cstring>

static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Scale factors of the mirrored copy: -1 along the mirror axis (codes 1 to 3 only).
static void sceneMirrorScale(const ModelLayer *layer, float s[3])
{
    s[0] = s[1] = s[2] = 1.0f;
    if (layer->mirrorAxis >= MODEL_AXIS_X && layer->mirrorAxis <= MODEL_AXIS_Z)
        s[layer->mirrorAxis - MODEL_AXIS_X] = -1.0f;
}

// The layer goes to the depth sort with its model-view matrix, the lighting and colour
// state its model set, and the eye-space depth of its centre as the key: depths of
// layers under any two model-view matrices compare, which keys taken after the
// projection (divided by the matrix rows rather than the point's own w) do not.
// Without room in the list it is drawn at once rather than lost.
static void sceneDeferLayer(SceneContext *ctx, Model *model, ModelLayer *layer, int mirrored)
{
    SceneDeferred *record = (SceneDeferred *)gluiTableAdd(&ctx->deferredLayers, 0);
    if (!record) {
        sceneDrawLayer(ctx, model, layer, mirrored, SCENE_LAYER_DEFERRED);
        return;
    }
    GluiMatrix identity;
    gluiMatIdentity(&identity);
    memcpy(record->modelView, identity.m, sizeof record->modelView);
    glGetFloatv(GL_MODELVIEW_MATRIX, record->modelView);
    float s[3] = { 1.0f, 1.0f, 1.0f };
    if (mirrored)
        sceneMirrorScale(layer, s);
    const float *mv = record->modelView;   // GL order: row 2 is elements 2, 6, 10, 14
    float eyeZ = mv[2] * s[0] * layer->center[0] + mv[6] * s[1] * layer->center[1] +
                 mv[10] * s[2] * layer->center[2] + mv[14];
    record->model = model;
    record->layer = layer;
    record->mirrored = mirrored;
    record->depth = -eyeZ;   // the eye looks along -z: farther is larger
    record->next = nullptr;
    record->state = sceneReadGLState();
}

static void scenePushMirror(const ModelLayer *layer)
{
    float s[3];
    sceneMirrorScale(layer, s);
    glPushMatrix();
    glScalef(s[0], s[1], s[2]);
}

static void sceneSetFaces(SceneContext *ctx, const ModelLayer *layer)
{
    glDepthMask(GL_TRUE);
    GLenum fill = ctx->flags[SCENE_WIREFRAME] ? GL_LINE : GL_FILL;
    if (layer->singleSided) {
        glPolygonMode(GL_FRONT, fill);
        glPolygonMode(GL_BACK, GL_LINE);
        if (ctx->flags[SCENE_NO_CULL])
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, fill);
    }
}

static void sceneDrawPass(SceneContext *ctx, Model *model, ModelLayer *layer, ModelImageSlot *slot,
                          int passIndex, int mirrored)
{
    float alpha = ctx->flags[SCENE_TRANSPARENCY] ? layer->alpha : 1.0f;
    glColor4f(layer->red, layer->green, layer->blue, alpha);
    glDisable(GL_BLEND);
    if (ctx->flags[SCENE_TRANSPARENCY] && (alpha < 1.0f || layer->transparent))
        glEnable(GL_BLEND);
    if (mirrored) {
        scenePushMirror(layer);
        glColor4f(layer->red, layer->green, layer->blue, alpha);
    }
    sceneBindTexture(ctx, slot, mirrored, alpha);
    sceneDrawPolygons(ctx, model, layer, slot, passIndex);
    if (mirrored)
        glPopMatrix();
}

// Arguments of the passes of one layer copy.
struct SceneLayerDraw {
    SceneContext *ctx;
    Model        *model;
    ModelLayer   *layer;
    int           mirrored;
};

static void sceneDrawPlannedPass(void *data, ModelImageSlot *slot, int passIndex)
{
    SceneLayerDraw *d = (SceneLayerDraw *)data;
    sceneDrawPass(d->ctx, d->model, d->layer, slot, passIndex, d->mirrored);
}

static void sceneDrawLines(SceneContext *ctx, Model *model, ModelLayer *layer, int mirrored)
{
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    float alpha = 1.0f;
    if (ctx->flags[SCENE_TRANSPARENCY]) {
        alpha = layer->alpha;
        glEnable(GL_BLEND);
    }
    if (ctx->flags[SCENE_VERTEX_COLORS])
        glColor4f(layer->red, layer->green, layer->blue, alpha);
    else
        glColor4f(0.0f, 0.0f, 0.0f, alpha);
    if (mirrored)
        scenePushMirror(layer);
    sceneDrawLayerLines(ctx, model, layer);
    if (mirrored)
        glPopMatrix();
}

void sceneDrawLayer(SceneContext *ctx, Model *model, ModelLayer *layer, int mirrored, int mode)
{
    if (!ctx || !model || !layer)
        return;
    if (mirrored && (!layer->mirror || !ctx->flags[SCENE_MIRROR]))
        return;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (ctx->flags[SCENE_TRIANGLES] || ctx->flags[SCENE_WIREFRAME] || ctx->flags[SCENE_POINTS]) {
        if (mode == SCENE_LAYER_NORMAL && ctx->flags[SCENE_TRANSPARENCY] && layer->transparent) {
            sceneDeferLayer(ctx, model, layer, mirrored);
            return;
        }
        sceneSetFaces(ctx, layer);
        SceneLayerDraw draw = { ctx, model, layer, mirrored };
        modelLayerPassPlan(layer, sceneDrawPlannedPass, &draw);
    }
    if (ctx->flags[SCENE_LINES] && gluiTableCount(&layer->lines) > 0)
        sceneDrawLines(ctx, model, layer, mirrored);
    glDisable(GL_TEXTURE_CUBE_MAP);
}

void sceneDrawLayerLines(SceneContext *ctx, Model *model, ModelLayer *layer)
{
    if (!ctx || !model || !layer)
        return;
    GLint lighting = 0, texturing = 0;
    glGetIntegerv(GL_LIGHTING, &lighting);
    glGetIntegerv(GL_TEXTURE_2D, &texturing);
    glDepthRange(0.0, 1.0);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    for (int i = 0; i < layer->lines.capacity; i++) {
        ModelLine *line = (ModelLine *)sceneSlot(&layer->lines, i);
        if (!line || !line->pointIds)
            continue;
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < line->count; j++) {
            ModelPoint *point = sceneVertexPos(ctx, model, line->pointIds[j]);
            if (!point)
                continue;
            if (ctx->flags[SCENE_VERTEX_COLORS]) {
                float rgba[4];
                sceneLookupColor(model, layer, line->pointIds[j], rgba);
                glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
            }
            glVertex3f(point->x, point->y, point->z);
        }
        glEnd();
    }
    if (lighting)
        glEnable(GL_LIGHTING);
    if (texturing)
        glEnable(GL_TEXTURE_2D);
    glDepthRange(0.0, 1.0);
}
