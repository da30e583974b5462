// registry.cpp -- loading, registering, finding, releasing and freeing the scene's models
#include "scene/registry.h"

#include "model/load.h"
#include "scene/arrays.h"
#include "scene/textures.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

// Element of slot i when used, else null. Walks by slot index leave each table's one
// cursor alone, so a search may run inside any other walk; the order is the cursor's.
static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Gives the new model's id, or 0 on failure, in which case nothing stays registered.
int sceneLoadModel(SceneContext *ctx, const char *path, const char *directory)
{
    if (!ctx)
        return 0;
    sceneShowStatus(ctx, "Loading...");
    Model *model = modelLoad(path, directory);
    if (modelLastError())
        sceneSetStatus(ctx, modelLastError());
    if (!model) {
        sceneSetStatus(ctx, "Load failed");
        return 0;
    }
    sceneGrowExtent(ctx, model);
    int id = sceneAddModel(ctx, model);
    // A failed sceneAddModel leaves the model with its caller, so it is released and freed here.
    if (!id) {
        sceneReleaseModel(ctx, model);
        modelFree(model);
        sceneSetStatus(ctx, "Load failed");
        return 0;
    }
    // Runs after registration, because the arrays are sized for the registered models.
    sceneGrowVertexArrays(ctx);
    sceneShowStatus(ctx, "Ready");
    return id;
}

// A new polygon's pass starts read 0, which would draw it from another strip's slots:
// until the arrays are filled for it the model has none.
int sceneAddModel(SceneContext *ctx, Model *model)
{
    if (!ctx || !model)
        return 0;
    modelResetRenderIndices(model);
    SceneModelEntry *entry = (SceneModelEntry *)gluiTableAdd(&ctx->models, model->serialId);
    if (!entry)
        return 0;
    entry->model = model;
    entry->vertexSlots = -1;
    entry->normalLineSlots = 0;
    SceneTransform *transform = sceneTransformFor(ctx, model);
    // Takes the entry back out, so that the table does not keep a pointer to a model the caller is
    // about to free.
    if (!transform) {
        gluiTableRemove(&ctx->models, model->serialId);
        return 0;
    }
    return transform->id;
}

// Ends the scene's ownership: pointers to the model or its parts are invalid afterwards. The GL
// context must be current, as textures are deleted on the way.
int sceneRemoveModel(SceneContext *ctx, int id)
{
    if (!ctx)
        return 0;
    SceneModelEntry *entry = (SceneModelEntry *)gluiTableFind(&ctx->models, id);
    if (!entry)
        return 0;
    Model *model = entry->model;
    // Compacting and releasing both work on the model's tree, so they have to come before
    // modelFree.
    sceneCompactVertexArrays(ctx, model);
    sceneReleaseModel(ctx, model);
    modelFree(model);
    return gluiTableRemove(&ctx->models, id);
}

int sceneCloseAll(SceneContext *ctx)
{
    if (!ctx)
        return 0;
    sceneShowStatus(ctx, "Closing currently open Model file");
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (!entry)
            continue;
        sceneReleaseModel(ctx, entry->model);
        modelFree(entry->model);
        // The entry stays in the table until the clear below, and the null keeps it from pointing
        // at freed memory meanwhile.
        entry->model = nullptr;
    }
    gluiTableClear(&ctx->models);
    sceneResetExtent(ctx, 100.0f);
    sceneShowStatus(ctx, "Ready");
    return 1;
}

// Gives back the slot's GL textures (deleted with their last user) and frees its table
// of names.
static void sceneReleaseSlot(SceneContext *ctx, ModelImageSlot *slot)
{
    if (!slot->glTextures)
        return;
    for (int i = 0; i < MODEL_GL_TEXTURES; i++)
        sceneTextureRelease(ctx, slot->glTextures[i]);
    free(slot->glTextures);
    slot->glTextures = nullptr;
}

static void sceneReleaseLayers(SceneContext *ctx, Model *model)
{
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)sceneSlot(&model->layers, i);
        for (int j = 0; layer && j < layer->imageSlots.capacity; j++) {
            ModelImageSlot *slot = (ModelImageSlot *)sceneSlot(&layer->imageSlots, j);
            if (slot)
                sceneReleaseSlot(ctx, slot);
        }
    }
}

// Removes the record in slot index of table (found by index, removed by its id).
static void sceneRemoveRecord(GluiTable *table, int index, int isChild)
{
    void *record = sceneSlot(table, index);
    if (!record)
        return;
    // The two record types are distinct structs, so isChild must match the table passed in. The id
    // is read before the removal, while the record still exists.
    int id = isChild ? ((SceneChildTransform *)record)->id : ((SceneTransform *)record)->id;
    gluiTableRemove(table, id);
}

// A placement without a model is passed over: stopping there would leave the textures
// and records of the placements after it behind, while the tree is freed anyway.
int sceneReleaseModel(SceneContext *ctx, Model *model)
{
    if (!ctx || !model)
        return 0;
    sceneReleaseLayers(ctx, model);
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (!child)
            continue;
        if (child->model)
            sceneReleaseModel(ctx, child->model);
        if (child->childTransformIndex != -1) {
            sceneRemoveRecord(&ctx->childTransforms, child->childTransformIndex, 1);
            child->childTransformIndex = -1;
        }
    }
    if (model->transformIndex != -1) {
        sceneRemoveRecord(&ctx->transforms, model->transformIndex, 0);
        model->transformIndex = -1;
    }
    return 1;
}

Model *sceneFindModel(SceneContext *ctx, int id)
{
    // Id 0 stands for no model, so it is refused before the table is asked.
    if (!ctx || id <= 0)
        return nullptr;
    SceneModelEntry *entry = (SceneModelEntry *)gluiTableFind(&ctx->models, id);
    return entry ? entry->model : nullptr;
}

// Searches depth first and gives the first exact, case-sensitive match. Each top-level model is
// compared before its descendants, and its whole subtree before the next entry. Example: if the
// first entry has a child "wheel" and the second entry is itself named "wheel", the child's id is
// returned.
int sceneFindIdByName(SceneContext *ctx, const char *name)
{
    if (!ctx || !name)
        return 0;
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        if (!entry || !entry->model)
            continue;
        if (strcmp(entry->model->baseName, name) == 0)
            return entry->model->serialId;
        int id = sceneFindIdInModel(entry->model, name);
        if (id)
            return id;
    }
    return 0;
}

// Compares descendants only; the name of the model passed in is left to the caller, as
// sceneFindIdByName does.
int sceneFindIdInModel(Model *model, const char *name)
{
    if (!model || !name)
        return 0;
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (!child || !child->model)
            continue;
        if (strcmp(child->model->baseName, name) == 0)
            return child->model->serialId;
        int id = sceneFindIdInModel(child->model, name);
        if (id)
            return id;
    }
    return 0;
}

// Finds a placement, not a model, so the id of a model that is only registered at top level gives
// null.
ModelChild *sceneFindChildById(SceneContext *ctx, int id)
{
    if (!ctx)
        return nullptr;
    for (int i = 0; i < ctx->models.capacity; i++) {
        SceneModelEntry *entry = (SceneModelEntry *)sceneSlot(&ctx->models, i);
        ModelChild *found = entry ? sceneFindChildInModel(entry->model, id) : nullptr;
        if (found)
            return found;
    }
    return nullptr;
}

// Gives the first placement in depth-first order whose model has the id, testing each child before
// going into its subtree.
ModelChild *sceneFindChildInModel(Model *model, int id)
{
    if (!model)
        return nullptr;
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (!child || !child->model)
            continue;
        if (child->model->serialId == id)
            return child;
        ModelChild *found = sceneFindChildInModel(child->model, id);
        if (found)
            return found;
    }
    return nullptr;
}

// Positions come from the model alone, with no layer override as normals and colours have. Callers
// must handle null; sceneVertexData puts such a point at the origin.
ModelPoint *sceneVertexPos(SceneContext *ctx, Model *model, int pointId)
{
    (void)ctx;
    return modelFindPoint(model, pointId);
}
