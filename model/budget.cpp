// budget.cpp -- child models alive and the memory they hold, for the whole program
#include "model/budget.h"

#include "model/passes.h"
#include "model/query.h"

// glibc's chunk header: what a small block costs beyond its size, so that thousands
// of three-point strips are not counted as a third of what they take.
enum { MODEL_BLOCK_OVERHEAD = 16 };

static int    modelChildModels = 0;   // child models counted and not yet freed
static size_t modelChildBytes = 0;    // what they were counted for
static size_t modelPictureBytes = 0;  // repeated transparent copies alive, counted once each

static size_t modelBlockBytes(size_t bytes)
{
    return bytes ? bytes + MODEL_BLOCK_OVERHEAD : 0;
}

static size_t modelTableBytes(const GluiTable *table)
{
    // the element array, the key block and the buckets: three blocks once allocated
    size_t bytes = gluiTableHeldBytes(table);
    return bytes ? bytes + 3 * MODEL_BLOCK_OVERHEAD : 0;
}

static size_t modelLayerBytes(GluiTable *layers, int i)
{
    const ModelLayer *layer = (const ModelLayer *)gluiTableGet(layers, i, 0);
    if (!layer)
        return 0;
    size_t bytes = modelTableBytes(&layer->polygons) + modelTableBytes(&layer->lines) +
                   modelTableBytes(&layer->imageSlots) + modelTableBytes(&layer->colors) +
                   modelTableBytes(&layer->normals) + modelTableBytes(&layer->surfaceNormals) +
                   modelTableBytes(&layer->shaders);
    for (int k = 0; k < layer->polygons.capacity; k++) {
        const ModelPolygon *p = (const ModelPolygon *)gluiTableGet((GluiTable *)&layer->polygons, k, 0);
        if (p && p->pointIds)
            bytes += modelBlockBytes((size_t)p->count * sizeof(int));
    }
    for (int k = 0; k < layer->lines.capacity; k++) {
        const ModelLine *l = (const ModelLine *)gluiTableGet((GluiTable *)&layer->lines, k, 0);
        if (l && l->pointIds)
            bytes += modelBlockBytes((size_t)l->count * sizeof(int));
    }
    for (int k = 0; k < layer->imageSlots.capacity; k++) {
        const ModelImageSlot *slot =
            (const ModelImageSlot *)gluiTableGet((GluiTable *)&layer->imageSlots, k, 0);
        if (!slot)
            continue;
        bytes += modelTableBytes(&slot->uvs);   // its pictures are shared, counted apart
    }
    return bytes;
}

size_t modelHeldBytes(const Model *model)
{
    if (!model)
        return 0;
    // walked by slot index: gluiTableGet needs a writable table but changes nothing here
    Model *m = (Model *)model;
    size_t bytes = modelBlockBytes(sizeof(Model)) + modelTableBytes(&m->points) +
                   modelTableBytes(&m->colors) + modelTableBytes(&m->normals) +
                   modelTableBytes(&m->surfaceNormals) + modelTableBytes(&m->joints) +
                   modelTableBytes(&m->layers) + modelTableBytes(&m->children) +
                   modelTableBytes(&m->collides);
    for (int i = 0; i < m->layers.capacity; i++)
        bytes += modelLayerBytes(&m->layers, i);
    for (int i = 0; i < m->joints.capacity; i++) {
        const ModelJoint *joint = (const ModelJoint *)gluiTableGet(&m->joints, i, 0);
        if (joint)
            bytes += modelTableBytes(&joint->weights);
    }
    return bytes;
}

// What the scene's arrays take to draw the model's own layers.
static size_t modelDrawnBytes(const Model *model)
{
    if (!model)
        return 0;
    Model *m = (Model *)model;
    unsigned long long slots = 0, linePoints = 0;
    for (int i = 0; i < m->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)gluiTableGet(&m->layers, i, 0);
        if (!layer)
            continue;
        unsigned long long copies = layer->mirror ? 2 : 1, passes = modelLayerStoredPasses(layer);
        unsigned long long stripPoints = 0, triangles = 0, points = 0;
        for (int k = 0; k < layer->polygons.capacity; k++) {
            const ModelPolygon *p = (const ModelPolygon *)gluiTableGet(&layer->polygons, k, 0);
            if (!p || p->count <= 0)
                continue;
            stripPoints += (unsigned long long)p->count;
            if (p->count >= 3)
                triangles += (unsigned long long)p->count - 2;
        }
        for (int k = 0; k < layer->lines.capacity; k++) {
            const ModelLine *l = (const ModelLine *)gluiTableGet(&layer->lines, k, 0);
            if (l && l->count > 0)
                points += (unsigned long long)l->count;
        }
        slots += copies * (passes * stripPoints + points);
        unsigned long long byTriangles = 3 * triangles, byPoints = 2 * stripPoints;
        linePoints += copies * (byTriangles > byPoints ? byTriangles : byPoints);
    }
    unsigned long long bytes = slots * MODEL_DRAWN_SLOT_BYTES + linePoints * MODEL_DRAWN_LINE_POINT_BYTES;
    // the arrays grow by half again over what they last held
    return (size_t)(bytes + bytes / 2);
}

size_t modelChildCost(const Model *model, size_t fileBytes)
{
    size_t cost = modelHeldBytes(model) + modelDrawnBytes(model);
    return cost > fileBytes ? cost : fileBytes;
}

static size_t modelChildBudgetBytes()
{
    return (size_t)MODEL_CHILD_MEMORY_BUDGET_MB * 1024 * 1024;
}

// What the budget has left.
static size_t modelChildBudgetRoom()
{
    size_t used = modelChildBytes + modelPictureBytes;
    return used < modelChildBudgetBytes() ? modelChildBudgetBytes() - used : 0;
}

int modelChildBudgetAllows(size_t bytes)
{
    return modelChildModels < MODEL_CHILD_MODEL_BUDGET && bytes <= modelChildBudgetRoom();
}

int modelPictureCharge(size_t bytes)
{
    if (bytes > modelChildBudgetRoom())
        return 0;
    modelPictureBytes += bytes;
    return 1;
}

void modelPictureRelease(size_t bytes)
{
    modelPictureBytes -= bytes < modelPictureBytes ? bytes : modelPictureBytes;
}

size_t modelPictureBytesInUse()
{
    return modelPictureBytes;
}

void modelChildBudgetCharge(Model *model, size_t cost)
{
    if (!model || model->childCharge)
        return;
    model->childCharge = cost;
    modelChildModels++;
    modelChildBytes += cost;
}

void modelChildBudgetRelease(Model *model)
{
    if (!model || !model->childCharge)
        return;
    modelChildModels--;
    modelChildBytes -= model->childCharge;
    model->childCharge = 0;
}

void modelChildBudgetInUse(int *models, size_t *bytes)
{
    if (models)
        *models = modelChildModels;
    if (bytes)
        *bytes = modelChildBytes;
}
