// transform.cpp -- transform records of models, link matrices of child placements, the scene's extent
#include "scene/registry.h"

#include <cstring>

// Keeps one matrix record for each model and child placement in the context's tables, and derives
// the scene's extent and centre from the registered models. A record is made on first request and
// found again through an index kept in the model or placement, which counts only while the id in
// that slot still matches. Changed rotation, translation or scale reaches workMatrix and glMatrix
// through sceneRebuildMatrix, so that call must follow the change. The extent and box passes walk
// the model table by slot and fetch each transform through sceneTransformFor, which may add
// records on the way.
static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

static void sceneCopyGL(const GluiMatrix *m, float out[SCENE_GL_ORDER])
{
    memcpy(out, gluiMatToGL(m), SCENE_GL_ORDER * sizeof(float));
}

// A reused slot keeps old bytes, so every field is written.
static void sceneTransformStart(SceneTransform *t, int id)
{
    t->id = id;
    t->lit = 1;
    for (int axis = 0; axis < 3; axis++) {
        t->translation[axis] = 0.0f;
        t->scale[axis] = 1.0f;
    }
    gluiMatIdentity(&t->workMatrix);
    gluiMatIdentity(&t->rotation);
    sceneCopyGL(&t->workMatrix, t->glMatrix);
    // A new record has an empty range of normal lines and is marked dirty.
    t->normalsDirty = 1;
    t->normalLineFirst = 0;
    t->normalLinePoints = 0;
}

SceneTransform *sceneTransformFor(SceneContext *ctx, Model *model)
{
    if (!ctx || !model)
        return nullptr;
    // The index is only a hint: the slot may by now hold the record of another id. On a mismatch
    // the code falls through and adds a new record.
    if (model->transformIndex != -1) {
        SceneTransform *t = (SceneTransform *)sceneSlot(&ctx->transforms, model->transformIndex);
        if (t && t->id == model->serialId)
            return t;
    }
    SceneTransform *t = (SceneTransform *)gluiTableAdd(&ctx->transforms, model->serialId);
    if (!t)
        return nullptr;
    model->transformIndex = gluiTableIndexOf(&ctx->transforms, model->serialId, 0);
    sceneTransformStart(t, model->serialId);
    return t;
}

void sceneRebuildMatrix(SceneTransform *t)
{
    if (!t)
        return;
    // Starting from identity keeps repeated calls from piling up. The order rotation, translation,
    // scale is part of the result, as matrix products do not commute; a child's link matrix starts
    // with the translation instead.
    gluiMatIdentity(&t->workMatrix);
    gluiMatMultiply(&t->workMatrix, &t->rotation, &t->workMatrix);
    gluiMatTranslate(&t->workMatrix, t->translation[0], t->translation[1], t->translation[2]);
    gluiMatScale(&t->workMatrix, t->scale[0], t->scale[1], t->scale[2]);
    sceneCopyGL(&t->workMatrix, t->glMatrix);
}

// Built once: child placements do not move.
SceneChildTransform *sceneChildTransformFor(SceneContext *ctx, ModelChild *placement)
{
    if (!ctx || !placement || !placement->model)
        return nullptr;
    int id = placement->model->serialId;
    if (placement->childTransformIndex != -1) {
        SceneChildTransform *c =
            (SceneChildTransform *)sceneSlot(&ctx->childTransforms, placement->childTransformIndex);
        if (c && c->id == id)
            return c;
    }
    SceneChildTransform *c = (SceneChildTransform *)gluiTableAdd(&ctx->childTransforms, id);
    if (!c)
        return nullptr;
    placement->childTransformIndex = gluiTableIndexOf(&ctx->childTransforms, id, 0);
    gluiMatIdentity(&c->linkMatrix);
    gluiMatTranslate(&c->linkMatrix, placement->position[0], placement->position[1],
                     placement->position[2]);
    // The rotation is built in a matrix of its own so that the translation already in linkMatrix
    // survives.
    GluiMatrix rotation;
    gluiMatIdentity(&rotation);
    gluiMatSetRotation3(&rotation, placement->rotation);
    gluiMatMultiply(&rotation, &c->linkMatrix, &c->linkMatrix);   // link = link x R
    gluiMatScale(&c->linkMatrix, placement->scale[0], placement->scale[1], placement->scale[2]);
    sceneCopyGL(&c->linkMatrix, c->glMatrix);
    c->id = id;
    return c;
}

// Only grows; rotation and scale are not taken into account, and a negative
// translation makes the size smaller.
void sceneGrowExtent(SceneContext *ctx, Model *model)
{
    if (!ctx || !model)
        return;
    float size[3];
    modelBoundsExtent(model, nullptr, size);
    SceneTransform *t = sceneTransformFor(ctx, model);
    if (t) {
        for (int axis = 0; axis < 3; axis++)
            size[axis] += t->translation[axis];
    }
    // The extent is twice the largest axis value: sizes 30, 80, 20 moved by 0, 10, 0 give 90, so
    // an extent of 100 grows to 180.
    float m = size[0];
    if (size[1] > m)
        m = size[1];
    if (size[2] > m)
        m = size[2];
    if (2.0f * m > ctx->gridExtent)
        ctx->gridExtent = 2.0f * m;
}

SceneContext *sceneResetExtent(SceneContext *ctx, float extent)
{
    if (!ctx)
        return nullptr;
    ctx->gridExtent = extent;
    ctx->gridCenter[0] = ctx->gridCenter[1] = ctx->gridCenter[2] = 0.0f;
    return ctx;
}

void sceneSetGridCenter(SceneContext *ctx, float x, float y, float z)
{
    if (!ctx)
        return;
    ctx->gridCenter[0] = x;
    ctx->gridCenter[1] = y;
    ctx->gridCenter[2] = z;
}

void sceneRecomputeExtents(SceneContext *ctx)
{
    // The reset gives null for a null context, which serves as the null check here. It also zeroes
    // gridCenter.
    if (!sceneResetExtent(ctx, 100.0f))
        return;
    // Removed models can leave empty slots, so the walk covers the whole capacity and skips them.
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (!entry || !entry->model)
            continue;
        modelUpdateBounds(entry->model);
        sceneGrowExtent(ctx, entry->model);
    }
}

int sceneBoundsAll(SceneContext *ctx, ModelBox *out)
{
    ModelBox all = { { 0, 0, 0 }, { 0, 0, 0 } };
    int seen = 0;
    for (int i = 0; ctx && i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (!entry || !entry->model)
            continue;
        SceneTransform *t = sceneTransformFor(ctx, entry->model);
        // Unlike the extent, this box takes the whole work matrix into account, rotation and scale
        // included.
        ModelBox box = modelBoundsUnder(entry->model, t ? &t->workMatrix : nullptr);
        for (int axis = 0; axis < 3; axis++) {
            // The first box is taken as it is. Compared with the zero start value, a box from 10
            // to 20 would wrongly come out as 0 to 20.
            if (!seen || box.min[axis] < all.min[axis])
                all.min[axis] = box.min[axis];
            if (!seen || box.max[axis] > all.max[axis])
                all.max[axis] = box.max[axis];
        }
        seen = 1;
    }
    if (out)
        *out = all;
    return seen;
}

SceneVec3 sceneCenterAll(SceneContext *ctx)
{
    SceneVec3 center = { 0.0f, 0.0f, 0.0f };
    if (!ctx)
        return center;
    // Must come before the centre is set, because it puts gridCenter back to zero; with no models
    // that zero is the answer.
    sceneRecomputeExtents(ctx);
    ModelBox all;
    if (sceneBoundsAll(ctx, &all)) {
        // Midpoint of the box: -10 to 30 gives -10 + 40 * 0.5 = 10.
        for (int axis = 0; axis < 3; axis++)
            ctx->gridCenter[axis] = all.min[axis] + (all.max[axis] - all.min[axis]) * 0.5f;
    }
    center.x = ctx->gridCenter[0];
    center.y = ctx->gridCenter[1];
    center.z = ctx->gridCenter[2];
    return center;
}

float sceneGetExtent(SceneContext *ctx)
{
    return ctx ? ctx->gridExtent : 0.0f;
}
