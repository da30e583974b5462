// record.cpp -- serial counters, making and freeing models and layers, path joining
#include "model/model.h"

#include "model/budget.h"

#include "core/strings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static int  modelSerialCounter = 1;     // next model serial id (every model created)
static int  modelPolygonCounter = 1;    // next polygon or line serial
static int  modelChildCounter = 1;      // next child placement serial
static int  modelCollideCounter = 1;    // next collide object serial
static char modelJoinBuffer[MODEL_PATH_SIZE];   // result of modelPathJoin

int modelNextPolygonSerial()
{
    return modelPolygonCounter++;
}

int modelNextChildSerial()
{
    return modelChildCounter++;
}

int modelNextCollideSerial()
{
    return modelCollideCounter++;
}

// Element of slot i when used, else null. Walking by slot index leaves the table's one
// cursor alone, so a caller's walk over the same table is not disturbed.
static void *modelSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Fills the names from the path; 0 (with a message) when one does not fit its field.
static int modelCreateNames(Model *model, const char *path, const char *directory)
{
    // copies first: either argument may be the buffer modelBaseName and modelDirName share
    char pathCopy[MODEL_NAME_BUFFER_SIZE + 1];   // longer paths give no names either way
    char dirCopy[MODEL_DIR_SIZE];
    gluiStrCopyN(path, pathCopy, sizeof pathCopy);
    if (directory && !gluiStrCopyN(directory, dirCopy, sizeof dirCopy)) {
        modelSetError("model folder name too long");
        return 0;
    }
    const char *base = modelBaseName(pathCopy);
    // over-long names are refused, not cut: a cut base name would defeat the loop test
    if (base && !gluiStrCopyN(base, model->baseName, MODEL_NAME_SIZE)) {
        modelSetError("model file name too long");
        return 0;
    }
    const char *dir = directory ? dirCopy : modelDirName(pathCopy);
    if (dir && !gluiStrCopyN(dir, model->directory, MODEL_DIR_SIZE)) {
        modelSetError("model folder name too long");
        return 0;
    }
    return 1;
}

Model *modelCreate(const char *path, Model *parent, const char *directory)
{
    if (!path)
        return nullptr;
    Model *model = (Model *)calloc(1, sizeof(Model));
    if (!model)
        return nullptr;
    model->parent = parent;
    if (!modelCreateNames(model, path, directory)) {
        free(model);
        return nullptr;
    }
    gluiTableInit(&model->points, sizeof(ModelPoint), GLUI_TABLE_INTKEY);
    gluiTableInit(&model->colors, sizeof(ModelColor), GLUI_TABLE_INTKEY);
    gluiTableInit(&model->normals, sizeof(ModelNormal), GLUI_TABLE_INTKEY);
    gluiTableInit(&model->surfaceNormals, sizeof(ModelNormal), GLUI_TABLE_INTKEY);
    gluiTableInit(&model->joints, sizeof(ModelJoint), GLUI_TABLE_STRKEY);
    gluiTableInit(&model->layers, sizeof(ModelLayer), GLUI_TABLE_STRKEY);
    gluiTableInit(&model->children, sizeof(ModelChild), GLUI_TABLE_INTKEY);
    gluiTableInit(&model->collides, sizeof(ModelCollide), GLUI_TABLE_INTKEY);
    model->transformIndex = -1;
    model->serialId = modelSerialCounter++;
    model->version = 2.0f;
    return model;
}

int modelFree(Model *model)
{
    if (!model)
        return 0;
    modelChildBudgetRelease(model);
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)modelSlot(&model->children, i);
        if (child && child->model) {
            modelFree(child->model);
            child->model = nullptr;
        }
    }
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)modelSlot(&model->layers, i);
        if (layer)
            modelFreeLayer(model, layer->name);
    }
    for (int i = 0; i < model->joints.capacity; i++) {
        ModelJoint *joint = (ModelJoint *)modelSlot(&model->joints, i);
        if (joint)
            gluiTableFree(&joint->weights);
    }
    gluiTableFree(&model->points);
    gluiTableFree(&model->colors);
    gluiTableFree(&model->normals);
    gluiTableFree(&model->surfaceNormals);
    gluiTableFree(&model->layers);
    gluiTableFree(&model->joints);
    gluiTableFree(&model->children);
    gluiTableFree(&model->collides);
    free(model);
    return 1;
}

static void modelFreeStrips(ModelLayer *layer)
{
    for (int i = 0; i < layer->polygons.capacity; i++) {
        ModelPolygon *polygon = (ModelPolygon *)modelSlot(&layer->polygons, i);
        if (polygon) {
            free(polygon->pointIds);
            polygon->pointIds = nullptr;
        }
    }
    for (int i = 0; i < layer->lines.capacity; i++) {
        ModelLine *line = (ModelLine *)modelSlot(&layer->lines, i);
        if (line) {
            free(line->pointIds);
            line->pointIds = nullptr;
        }
    }
}

int modelFreeLayer(Model *model, const char *name)
{
    if (!model || !name)
        return 0;
    // copy it: the name may lie in the layer record or in a static buffer
    char key[GLUI_TABLE_KEY_SIZE];
    if (!gluiStrCopyN(name, key, sizeof key))
        return 0;
    ModelLayer *layer = (ModelLayer *)gluiTableFind(&model->layers, key);
    if (!layer)
        return 0;
    for (int i = 0; i < layer->imageSlots.capacity; i++) {
        ModelImageSlot *slot = (ModelImageSlot *)modelSlot(&layer->imageSlots, i);
        if (slot)
            modelImageFreeSlot(model, slot);
    }
    modelFreeStrips(layer);
    gluiTableFree(&layer->polygons);
    gluiTableFree(&layer->lines);
    gluiTableFree(&layer->imageSlots);
    gluiTableFree(&layer->colors);
    gluiTableFree(&layer->normals);
    gluiTableFree(&layer->surfaceNormals);
    gluiTableFree(&layer->shaders);
    gluiTableRemove(&model->layers, key);
    return 1;
}

Model *modelParent(const Model *model)
{
    return model ? model->parent : nullptr;
}

const char *modelPathJoin(const Model *model, const char *name)
{
    // built in a local first: the name may be this buffer's previous result
    char joined[MODEL_PATH_SIZE];
    const char *dir = model ? model->directory : "";
    size_t dirLength = strlen(dir);
    const char *separator = (dirLength > 0 && dir[dirLength - 1] != '\\') ? "\\" : "";
    snprintf(joined, sizeof joined, "%s%s%s", dir, separator, name ? name : "");
    memcpy(modelJoinBuffer, joined, sizeof joined);
    return modelJoinBuffer;
}
