// budget.cpp -- child models alive and the memory they hold, for the whole program
#include "model/budget.h"

// glibc's chunk header: what a small block costs beyond its size, so that thousands
// of three-point strips are not counted as a third of what they take.
enum { MODEL_BLOCK_OVERHEAD = 16 };

static int    modelChildModels = 0;   // child models counted and not yet freed
static size_t modelChildBytes = 0;    // what they were counted for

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

static size_t modelTextureBytes(const ModelTexture *texture)
{
    if (!texture->derivedPixels)
        return 0;
    return modelBlockBytes((size_t)texture->width * (size_t)texture->height * 4);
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
        bytes += modelTableBytes(&slot->uvs) + modelTextureBytes(&slot->mainTexture) +
                 modelTextureBytes(&slot->mirrorTexture) + modelTextureBytes(&slot->alphaTexture);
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

static size_t modelChildBudgetBytes()
{
    return (size_t)MODEL_CHILD_MEMORY_BUDGET_MB * 1024 * 1024;
}

int modelChildBudgetAllows(size_t bytes)
{
    return modelChildModels < MODEL_CHILD_MODEL_BUDGET &&
           bytes <= modelChildBudgetBytes() - modelChildBytes;
}

int modelChildBudgetCharge(Model *model, size_t fileBytes)
{
    if (!model)
        return 0;
    size_t held = modelHeldBytes(model);
    size_t charge = held > fileBytes ? held : fileBytes;
    if (!modelChildBudgetAllows(charge))
        return 0;
    model->childCharge = charge;
    modelChildModels++;
    modelChildBytes += charge;
    return 1;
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
