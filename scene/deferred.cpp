// deferred.cpp -- the transparent layers of a frame, bucket-sorted by depth and drawn farthest first
#include "scene/render.h"

#include <GL/gl.h>

#include <cmath>

SceneGLState sceneReadGLState()
{
    GLint shadeModel = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    SceneGLState state = { glIsEnabled(GL_LIGHTING) == GL_TRUE,
                           glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE, (int)shadeModel };
    return state;
}

static void sceneApplyState(const SceneGLState *state)
{
    if (state->lighting)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    if (state->colorMaterial)
        glEnable(GL_COLOR_MATERIAL);
    else
        glDisable(GL_COLOR_MATERIAL);
    if (state->shadeModel == GL_FLAT || state->shadeModel == GL_SMOOTH)
        glShadeModel((GLenum)state->shadeModel);
}

static SceneDeferred *sceneBucketTails[SCENE_DEPTH_BUCKETS];   // last record of each chain, for appending

// A key that is not a number (a projection with no divisor) would index anywhere: it
// goes to the first bucket, rounding past the ends to the first or last, and it takes
// no part in the range of the others.
static int sceneBucketOf(float key, float min, float scale)
{
    float b = (key - min) * scale;
    if (!(b > 0.0f))
        return 0;
    if (b >= (float)(SCENE_DEPTH_BUCKETS - 1))
        return SCENE_DEPTH_BUCKETS - 1;
    return (int)b;
}

static void sceneChainRecords(SceneContext *ctx, float min, float scale)
{
    for (int i = 0; i < SCENE_DEPTH_BUCKETS; i++) {
        ctx->depthBuckets[i] = nullptr;
        sceneBucketTails[i] = nullptr;
    }
    GluiTable *table = &ctx->deferredLayers;
    for (int i = 0; i < table->capacity; i++) {
        SceneDeferred *record = (SceneDeferred *)gluiTableGet(table, i, 0);
        if (!record)
            continue;
        int b = sceneBucketOf(record->depth, min, scale);
        record->next = nullptr;
        if (sceneBucketTails[b])
            sceneBucketTails[b]->next = record;
        else
            ctx->depthBuckets[b] = record;
        sceneBucketTails[b] = record;
    }
}

void sceneDrawDeferred(SceneContext *ctx)
{
    if (!ctx || gluiTableCount(&ctx->deferredLayers) == 0)
        return;
    glMatrixMode(GL_MODELVIEW);
    GluiTable *table = &ctx->deferredLayers;
    int seen = 0;
    float min = 0.0f, max = 0.0f;
    for (int i = 0; i < table->capacity; i++) {
        SceneDeferred *record = (SceneDeferred *)gluiTableGet(table, i, 0);
        if (!record || std::isnan(record->depth))
            continue;
        if (!seen) {
            min = max = record->depth;
            seen = 1;
        } else if (record->depth < min) {
            min = record->depth;
        } else if (record->depth > max) {
            max = record->depth;
        }
    }
    float range = max - min;
    float scale = range > 0.0f ? (float)(SCENE_DEPTH_BUCKETS - 1) / range : 0.0f;
    sceneChainRecords(ctx, min, scale);
    // Each layer gets back its own model's state; afterwards the state is what the
    // model walk left, as if no layer had been deferred.
    SceneGLState walk = sceneReadGLState();
    for (int b = SCENE_DEPTH_BUCKETS - 1; b >= 0; b--) {
        for (SceneDeferred *record = ctx->depthBuckets[b]; record; record = record->next) {
            sceneApplyState(&record->state);
            glPushMatrix();
            glLoadMatrixf(record->modelView);
            sceneDrawLayer(ctx, record->model, record->layer, record->mirrored, SCENE_LAYER_DEFERRED);
            glPopMatrix();
        }
    }
    sceneApplyState(&walk);
}
