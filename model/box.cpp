// box.cpp -- bounding boxes of models, layers and whole trees under a matrix
#include "model/query.h"

// Element of slot i when used, else null (leaves the table's cursor to the caller).
static void *modelSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Collapses the box to a single point, so a later extend has real coordinates to compare with.
// Starting from zeros instead would pull the origin into a box lying wholly away from it.
static void modelBoxStart(float boxMin[3], float boxMax[3], float x, float y, float z)
{
    boxMin[0] = boxMax[0] = x;
    boxMin[1] = boxMax[1] = y;
    boxMin[2] = boxMax[2] = z;
}

// Needs a box that was started before. The two tests are independent because a fresh box has min
// equal to max; a NaN coordinate fails both and leaves that axis as it was.
static void modelBoxExtend(float boxMin[3], float boxMax[3], const float p[3])
{
    for (int axis = 0; axis < 3; axis++) {
        if (p[axis] < boxMin[axis])
            boxMin[axis] = p[axis];
        if (p[axis] > boxMax[axis])
            boxMax[axis] = p[axis];
    }
}

void modelBoundsSet(Model *model, float x, float y, float z)
{
    if (model)
        modelBoxStart(model->boxMin, model->boxMax, x, y, z);
}

// Only ever widens the box, so modelBoundsSet, or another call that starts the box, has to come
// first.
void modelBoundsAdd(Model *model, float x, float y, float z)
{
    if (!model)
        return;
    const float p[3] = { x, y, z };
    modelBoxExtend(model->boxMin, model->boxMax, p);
}

// Extends the box by every point of the id list; 0 at a missing point or list.
static int modelBoxAddIds(Model *model, const int *ids, int count, int started,
                          float boxMin[3], float boxMax[3])
{
    // A null list fails even when count is 0.
    if (!ids)
        return 0;
    for (int i = 0; i < count; i++) {
        ModelPoint *point = modelFindPoint(model, ids[i]);
        if (!point)
            return 0;
        const float p[3] = { point->x, point->y, point->z };
        // started arrives by value, so the caller works out for itself whether this list has
        // opened the box.
        if (!started) {
            modelBoxStart(boxMin, boxMax, p[0], p[1], p[2]);
            started = 1;
        } else {
            modelBoxExtend(boxMin, boxMax, p);
        }
    }
    return 1;
}

// Gathers the box in locals and writes the layer only after each point was found. On a 0 return
// (no such layer, nothing in it, a missing point or list) the layer keeps its former box and
// center.
int modelUpdateLayerBounds(Model *model, const char *layerName)
{
    ModelLayer *layer = modelFindLayer(model, layerName);
    if (!layer)
        return 0;
    if (gluiTableCount(&layer->polygons) == 0 && gluiTableCount(&layer->lines) == 0)
        return 0;
    float boxMin[3] = { 0, 0, 0 }, boxMax[3] = { 0, 0, 0 };
    int started = 0;
    // Runs over the capacity, not the count, because used slots need not be adjacent; free ones
    // come back null and are skipped.
    for (int i = 0; i < layer->polygons.capacity; i++) {
        ModelPolygon *polygon = (ModelPolygon *)modelSlot(&layer->polygons, i);
        if (!polygon)
            continue;
        if (!modelBoxAddIds(model, polygon->pointIds, polygon->count, started, boxMin, boxMax))
            return 0;
        // A polygon with no points leaves the box unstarted, so the next list with points opens
        // it.
        started = started || polygon->count > 0;
    }
    for (int i = 0; i < layer->lines.capacity; i++) {
        ModelLine *line = (ModelLine *)modelSlot(&layer->lines, i);
        if (!line)
            continue;
        if (!modelBoxAddIds(model, line->pointIds, line->count, started, boxMin, boxMax))
            return 0;
        started = started || line->count > 0;
    }
    for (int axis = 0; axis < 3; axis++) {
        layer->boxMin[axis] = boxMin[axis];
        layer->boxMax[axis] = boxMax[axis];
        // The midpoint of each axis: a box from 2 to 6 gives 2 + 4 * 0.5 = 4.
        layer->center[axis] = boxMin[axis] + (boxMax[axis] - boxMin[axis]) * 0.5f;
    }
    return 1;
}

// Extends the box by the mirror images of the listed points; 0 at a missing point.
static int modelBoxAddMirroredIds(Model *model, const int *ids, int count, int axisCode,
                                  float boxMin[3], float boxMax[3])
{
    if (!ids)
        return 0;
    for (int i = 0; i < count; i++) {
        ModelPoint *point = modelFindPoint(model, ids[i]);
        if (!point)
            return 0;
        float p[3] = { point->x, point->y, point->z };
        // Tested after the lookup, so a missing point fails the call even for an axis code that
        // mirrors nothing.
        if (axisCode < MODEL_AXIS_X || axisCode > MODEL_AXIS_Z)
            continue;   // codes 4 to 6 mirror nothing
        // Codes count from 1, the array from 0. With code 1 the point (2, 5, 1) becomes (-2, 5,
        // 1), and a box from 2 to 4 in x grows to -2 to 4.
        p[axisCode - 1] = -p[axisCode - 1];
        modelBoxExtend(boxMin, boxMax, p);
    }
    return 1;
}

static int modelBoxAddMirroredLayer(Model *model, ModelLayer *layer, float boxMin[3], float boxMax[3])
{
    for (int i = 0; i < layer->polygons.capacity; i++) {
        ModelPolygon *polygon = (ModelPolygon *)modelSlot(&layer->polygons, i);
        if (polygon && !modelBoxAddMirroredIds(model, polygon->pointIds, polygon->count,
                                               layer->mirrorAxis, boxMin, boxMax))
            return 0;
    }
    for (int i = 0; i < layer->lines.capacity; i++) {
        ModelLine *line = (ModelLine *)modelSlot(&layer->lines, i);
        if (line && !modelBoxAddMirroredIds(model, line->pointIds, line->count,
                                            layer->mirrorAxis, boxMin, boxMax))
            return 0;
    }
    return 1;
}

// Widens the box the model already has, so that box must cover the plain points beforehand. The
// work is done on a copy: when a mirrored layer names a missing point, the result is 0 and the
// model's box stays unchanged.
int modelBoundsAddMirrored(Model *model)
{
    if (!model)
        return 0;
    float boxMin[3], boxMax[3];
    for (int axis = 0; axis < 3; axis++) {
        boxMin[axis] = model->boxMin[axis];
        boxMax[axis] = model->boxMax[axis];
    }
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)modelSlot(&model->layers, i);
        if (layer && layer->mirror && !modelBoxAddMirroredLayer(model, layer, boxMin, boxMax))
            return 0;
    }
    for (int axis = 0; axis < 3; axis++) {
        model->boxMin[axis] = boxMin[axis];
        model->boxMax[axis] = boxMax[axis];
    }
    return 1;
}

// Rebuilds the box in three steps: own points, mirror images of mirrored layers, then the placed
// children. Children contribute their stored boxes, which are not recomputed here, so update them
// before their parent.
int modelUpdateBounds(Model *model)
{
    if (!model)
        return 0;
    // A model without points keeps this zero box through the point loop.
    modelBoxStart(model->boxMin, model->boxMax, 0.0f, 0.0f, 0.0f);
    int started = 0;
    for (int i = 0; i < model->points.capacity; i++) {
        ModelPoint *point = (ModelPoint *)modelSlot(&model->points, i);
        if (!point)
            continue;
        const float p[3] = { point->x, point->y, point->z };
        if (!started)
            modelBoxStart(model->boxMin, model->boxMax, p[0], p[1], p[2]);
        else
            modelBoxExtend(model->boxMin, model->boxMax, p);
        started = 1;
    }
    // The result is not checked: on failure the box of the plain points stands and the update goes
    // on.
    modelBoundsAddMirrored(model);
    // Reads the box just stored above, so it must follow the point and mirror steps. A null matrix
    // means the model's own coordinates.
    ModelBox box = modelBoundsUnder(model, nullptr);
    for (int axis = 0; axis < 3; axis++) {
        model->boxMin[axis] = box.min[axis];
        model->boxMax[axis] = box.max[axis];
    }
    return 1;
}

// The matrix of a child placement under its parent's matrix.
static void modelPlacementMatrix(const GluiMatrix *parent, const ModelChild *child, GluiMatrix *out)
{
    gluiMatCopy(parent, out);
    gluiMatTranslate(out, child->position[0], child->position[1], child->position[2]);
    GluiMatrix rotation;
    gluiMatIdentity(&rotation);
    gluiMatSetRotation3(&rotation, child->rotation);
    gluiMatMultiply(&rotation, out, out);   // out = out x rotation
    gluiMatScale(out, child->scale[0], child->scale[1], child->scale[2]);
}

// Descends the child tree, handing each child the matrix accumulated so far, and merges the boxes
// on the way back. It reads stored boxes and changes no model. The children must not lead back to
// an ancestor, or the recursion would not end.
ModelBox modelBoundsUnder(Model *model, const GluiMatrix *matrix)
{
    ModelBox box = { { 0, 0, 0 }, { 0, 0, 0 } };
    if (!model)
        return box;
    GluiMatrix base;
    if (matrix)
        gluiMatCopy(matrix, &base);
    else
        gluiMatIdentity(&base);
    float a[3], b[3];
    gluiMatTransformPoint(&base, model->boxMin, a);
    gluiMatTransformPoint(&base, model->boxMax, b);
    modelBoxStart(box.min, box.max, a[0], a[1], a[2]);
    // Extending from one corner by the other sorts each axis, so min stays at or below max even
    // when the matrix flips an axis.
    modelBoxExtend(box.min, box.max, b);
    // Without own points the stored box is no real extent, so the first child's box replaces it.
    // With a single child spanning 5 to 6 the result is 5 to 6, not 0 to 6.
    int merge = modelPointCount(model) > 0;
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)modelSlot(&model->children, i);
        if (!child || !child->model)
            continue;
        GluiMatrix placement;
        modelPlacementMatrix(&base, child, &placement);
        ModelBox childBox = modelBoundsUnder(child->model, &placement);
        if (merge) {
            modelBoxExtend(box.min, box.max, childBox.min);
            modelBoxExtend(box.min, box.max, childBox.max);
        } else {
            box = childBox;
        }
        // From the second placed child on, boxes are merged whether or not the model has points.
        merge = 1;
    }
    return box;
}

// Size along each axis of the box under the matrix: -1 to 3 gives 4. A null model gives zeros.
void modelBoundsExtent(Model *model, const GluiMatrix *matrix, float extentOut[3])
{
    if (!extentOut)
        return;
    ModelBox box = modelBoundsUnder(model, matrix);
    for (int axis = 0; axis < 3; axis++)
        extentOut[axis] = box.max[axis] - box.min[axis];
}
