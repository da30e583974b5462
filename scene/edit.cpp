// edit.cpp -- the current model: selection, pivot and axis, and its move, rotation, scale and light
#include "scene/edit.h"

#include "scene/registry.h"

// Keeps one model selected by its id and applies edits to that model's transform record. Each edit
// looks the model up again from currentId, takes its transform (made on demand), changes one part
// and, except for the light value, rebuilds the matrix from the parts. Queries go through a lookup
// that makes no record. The pivot and axis live in the context and shape later rotations, so they
// are set before sceneRotateCurrent, and the pivot before the axis. sceneClearMarks drops the
// selection, pivot and axis together.
static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Registered models are searched before child models, so a registered model wins if both carry the
// id. An id that no longer names anything gives null, and the edits then return 0.
Model *sceneCurrentModel(SceneContext *ctx)
{
    if (!ctx || ctx->currentId == 0)
        return nullptr;
    Model *model = sceneFindModel(ctx, ctx->currentId);
    if (model)
        return model;
    ModelChild *child = sceneFindChildById(ctx, ctx->currentId);
    return child ? child->model : nullptr;
}

// An unknown id is refused and the former selection stays. Pivot and axis are not touched, so they
// carry over to the newly selected model.
int sceneSelect(SceneContext *ctx, int id)
{
    if (!ctx || id <= 0)
        return 0;
    if (!sceneFindModel(ctx, id) && !sceneFindChildById(ctx, id))
        return 0;
    ctx->currentId = id;
    return 1;
}

// The model's own records only, not those of its child models.
static void sceneClearModelMarks(Model *model)
{
    for (int i = 0; i < model->points.capacity; i++) {
        ModelPoint *point = (ModelPoint *)sceneSlot(&model->points, i);
        if (point)
            point->selected = 0;
    }
    for (int i = 0; i < model->joints.capacity; i++) {
        ModelJoint *joint = (ModelJoint *)sceneSlot(&model->joints, i);
        if (joint)
            joint->selected = 0;
    }
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)sceneSlot(&model->layers, i);
        // Tables are walked by capacity, so an empty slot can turn up anywhere; testing layer in
        // the loop condition skips both inner loops for it.
        for (int j = 0; layer && j < layer->polygons.capacity; j++) {
            ModelPolygon *polygon = (ModelPolygon *)sceneSlot(&layer->polygons, j);
            if (polygon)
                polygon->selected = 0;
        }
        for (int j = 0; layer && j < layer->lines.capacity; j++) {
            ModelLine *line = (ModelLine *)sceneSlot(&layer->lines, j);
            if (line)
                line->selected = 0;
        }
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (child)
            child->selected = 0;
    }
    for (int i = 0; i < model->collides.capacity; i++) {
        ModelCollide *collide = (ModelCollide *)sceneSlot(&model->collides, i);
        if (collide)
            collide->selected = 0;
    }
}

int sceneClearMarks(SceneContext *ctx)
{
    if (!ctx)
        return 0;
    // The model is looked up while currentId still names it; once the id is 0 its marks could not
    // be reached.
    Model *model = sceneCurrentModel(ctx);
    if (model)
        sceneClearModelMarks(model);
    ctx->currentId = 0;
    for (int axis = 0; axis < 3; axis++) {
        ctx->pivot[axis] = 0.0f;
        ctx->axis[axis] = 0.0f;
    }
    return 1;
}

// The current model's transform without making one: queries leave the records alone.
static SceneTransform *sceneCurrentTransformIfAny(SceneContext *ctx, Model *model)
{
    if (!model || model->transformIndex == -1)
        return nullptr;
    SceneTransform *t = (SceneTransform *)sceneSlot(&ctx->transforms, model->transformIndex);
    // The index alone is not proof: the slot must also carry this model's serial id, or the record
    // belongs to another model and counts as none.
    return t && t->id == model->serialId ? t : nullptr;
}

SceneVec3 sceneCurrentCenter(SceneContext *ctx)
{
    SceneVec3 center = { 0.0f, 0.0f, 0.0f };
    Model *model = sceneCurrentModel(ctx);
    if (!model)
        return center;
    SceneTransform *t = sceneCurrentTransformIfAny(ctx, model);
    ModelBox box = modelBoundsUnder(model, t ? &t->workMatrix : nullptr);
    float mid[3];
    for (int axis = 0; axis < 3; axis++) {
        // The bounds may come with min and max swapped on an axis, so they are ordered first. For
        // min 4 and max -2, lo is -2, hi is 4 and the middle is -2 + 6 * 0.5 = 1.
        float lo = box.min[axis] < box.max[axis] ? box.min[axis] : box.max[axis];
        float hi = box.min[axis] < box.max[axis] ? box.max[axis] : box.min[axis];
        mid[axis] = lo + (hi - lo) * 0.5f;
    }
    center.x = mid[0];
    center.y = mid[1];
    center.z = mid[2];
    return center;
}

int sceneSetPivot(SceneContext *ctx, float x, float y, float z)
{
    if (!ctx)
        return 0;
    ctx->pivot[0] = x;
    ctx->pivot[1] = y;
    ctx->pivot[2] = z;
    return 1;
}

SceneVec3 sceneGetPivot(SceneContext *ctx)
{
    SceneVec3 pivot = { 0.0f, 0.0f, 0.0f };
    if (ctx) {
        pivot.x = ctx->pivot[0];
        pivot.y = ctx->pivot[1];
        pivot.z = ctx->pivot[2];
    }
    return pivot;
}

// A point equal to the pivot gives the zero axis, which counts as no axis.
int sceneSetAxisTowards(SceneContext *ctx, float x, float y, float z)
{
    if (!ctx)
        return 0;
    // The direction is taken from the pivot as it is now; moving the pivot later does not turn the
    // axis. Pivot (1, 0, 0) and point (1, 0, 5) give (0, 0, 5), which normalizes to (0, 0, 1).
    ctx->axis[0] = x - ctx->pivot[0];
    ctx->axis[1] = y - ctx->pivot[1];
    ctx->axis[2] = z - ctx->pivot[2];
    modelNormalize(ctx->axis);
    return 1;
}

// The current model's transform, made when it has none; null with no current model.
static SceneTransform *sceneCurrentTransform(SceneContext *ctx, Model **modelOut)
{
    Model *model = sceneCurrentModel(ctx);
    if (!model)
        return nullptr;
    *modelOut = model;
    return sceneTransformFor(ctx, model);
}

int sceneMoveCurrent(SceneContext *ctx, float x, float y, float z, int add)
{
    Model *model = nullptr;
    SceneTransform *t = sceneCurrentTransform(ctx, &model);
    if (!t)
        return 0;
    const float d[3] = { x, y, z };
    // With a translation of 2 and an argument of 3, add gives 5 and a plain set gives 3.
    for (int axis = 0; axis < 3; axis++)
        t->translation[axis] = add ? t->translation[axis] + d[axis] : d[axis];
    sceneRebuildMatrix(t);
    sceneGrowExtent(ctx, model);
    return 1;
}

int sceneScaleCurrent(SceneContext *ctx, float x, float y, float z, int multiply)
{
    Model *model = nullptr;
    SceneTransform *t = sceneCurrentTransform(ctx, &model);
    if (!t)
        return 0;
    const float f[3] = { x, y, z };
    // A factor of 1 leaves an axis alone when multiplying. Once a scale is 0, multiplying cannot
    // bring it back; a call with multiply 0 can.
    for (int axis = 0; axis < 3; axis++)
        t->scale[axis] = multiply ? t->scale[axis] * f[axis] : f[axis];
    sceneRebuildMatrix(t);
    sceneGrowExtent(ctx, model);
    return 1;
}

// Exact comparison with zero: a pivot at the origin therefore counts as no pivot.
static int sceneIsSet(const float v[3])
{
    return v[0] != 0.0f || v[1] != 0.0f || v[2] != 0.0f;
}

// The axis frame: rows up, side and the axis, so that a rotation about z turns about
// the axis. An axis along z has no side from (0, 0, 1): (0, 1, 0) stands in, which
// keeps the frame's handedness.
static void sceneAxisFrame(const float axis[3], GluiMatrix *frame)
{
    static const float origin[3] = { 0.0f, 0.0f, 0.0f };
    static const float zAxis[3] = { 0.0f, 0.0f, 1.0f };
    static const float yAxis[3] = { 0.0f, 1.0f, 0.0f };
    float side[3], up[3];
    modelTriangleNormal(side, origin, zAxis, axis);
    if (!sceneIsSet(side))
        modelTriangleNormal(side, origin, yAxis, axis);
    // Perpendicular to both side and axis, so the three rows stand at right angles to each other.
    modelTriangleNormal(up, origin, side, axis);
    gluiMatIdentity(frame);
    for (int c = 0; c < 3; c++) {
        // Elements are addressed as row * 4 + column. The fourth row and column stay as in the
        // identity, so the frame only turns and moves nothing.
        frame->m[0 * 4 + c] = up[c];
        frame->m[1 * 4 + c] = side[c];
        frame->m[2 * 4 + c] = axis[c];
    }
}

// E = T(pivot) x B^-1 x R x B x T(-pivot); without an axis B drops out, without a pivot E = R.
int sceneRotateCurrent(SceneContext *ctx, const char *textX, const char *textY, const char *textZ,
                       int accumulate)
{
    Model *model = nullptr;
    SceneTransform *t = sceneCurrentTransform(ctx, &model);
    if (!t)
        return 0;
    int pivotSet = sceneIsSet(ctx->pivot);
    int axisSet = sceneIsSet(ctx->axis);
    GluiMatrix toFrame, frame, e;
    gluiMatIdentity(&frame);
    gluiMatIdentity(&toFrame);
    // The pivot is shifted to the origin, the turn applied there and the shift undone. With pivot
    // (10, 0, 0), no axis and a half turn about z, the point (11, 0, 0) goes to (1, 0, 0), then
    // (-1, 0, 0), then (9, 0, 0).
    if (pivotSet) {
        gluiMatTranslate(&toFrame, -ctx->pivot[0], -ctx->pivot[1], -ctx->pivot[2]);
        if (axisSet) {
            sceneAxisFrame(ctx->axis, &frame);
            // gluiMatMultiply puts its second argument on the left, so the second matrix acts
            // after the first. Swapping the two would turn the points before the pivot reaches the
            // origin.
            gluiMatMultiply(&toFrame, &frame, &toFrame);   // B x F
        }
    }
    // A bad text keeps the rotations of the texts before it.
    gluiMatFromRotationStrings(&e, textX, textY, textZ);
    if (pivotSet) {
        gluiMatMultiply(&toFrame, &e, &e);                 // E x F
        if (axisSet) {
            GluiMatrix back;
            // Only the frame is inverted, not toFrame, because the pivot shift is undone
            // separately below. The steps are undone in reverse order: frame first, then shift.
            gluiMatInvert(&frame, &back);
            gluiMatMultiply(&e, &back, &e);                // B^-1 x E
        }
        GluiMatrix moveBack;
        gluiMatIdentity(&moveBack);
        gluiMatTranslate(&moveBack, ctx->pivot[0], ctx->pivot[1], ctx->pivot[2]);
        gluiMatMultiply(&e, &moveBack, &e);                // T(pivot) x E
    }
    // E acts after the turns already stored. With a pivot it also carries an offset, so the stored
    // rotation is not always a pure turn and must be kept as a whole matrix.
    if (accumulate)
        gluiMatMultiply(&t->rotation, &e, &t->rotation);   // E x rotation
    else
        t->rotation = e;
    sceneRebuildMatrix(t);
    return 1;
}

int sceneSetCurrentLit(SceneContext *ctx, int value)
{
    Model *model = nullptr;
    SceneTransform *t = sceneCurrentTransform(ctx, &model);
    if (!t)
        return 0;
    // Stored as given; the matrix does not depend on it, so no rebuild follows.
    t->lit = value;
    return 1;
}

// Zero is returned both for no current model and for a model without a transform, so the result
// does not tell these apart.
SceneVec3 sceneGetCurrentTranslation(SceneContext *ctx)
{
    SceneVec3 translation = { 0.0f, 0.0f, 0.0f };
    Model *model = sceneCurrentModel(ctx);
    SceneTransform *t = model ? sceneCurrentTransformIfAny(ctx, model) : nullptr;
    if (t) {
        translation.x = t->translation[0];
        translation.y = t->translation[1];
        translation.z = t->translation[2];
    }
    return translation;
}

int scenePivotAtPoint(SceneContext *ctx, int pointId)
{
    Model *model = sceneCurrentModel(ctx);
    ModelPoint *point = model ? modelFindPointDeep(model, pointId) : nullptr;
    if (!point)
        return 0;
    // The point's stored coordinates are used without the model's transform: a point at x = 1
    // gives pivot x = 1 even after the model was moved by 5.
    return sceneSetPivot(ctx, point->x, point->y, point->z);
}

// When the point is not found, the axis and the outputs keep their values. Each output may be
// null, and they receive the point itself, not the normalized axis.
int sceneAxisToPoint(SceneContext *ctx, int pointId, float *xOut, float *yOut, float *zOut)
{
    Model *model = sceneCurrentModel(ctx);
    ModelPoint *point = model ? modelFindPointDeep(model, pointId) : nullptr;
    if (!point)
        return 0;
    float x = point->x, y = point->y, z = point->z;
    sceneSetAxisTowards(ctx, x, y, z);
    if (xOut)
        *xOut = x;
    if (yOut)
        *yOut = y;
    if (zOut)
        *zOut = z;
    return 1;
}
