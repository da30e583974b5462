// build_box.cpp -- layer boxes grown strip by strip while a model file is parsed
#include "model/build_box.h"

#include "model/query.h"

static Model    *modelBoxModel = nullptr;   // the model being parsed; null when none
static int       modelBoxSerial = 0;        // its serial id: a freed model's address may come back
static int       modelBoxMoves = 0;         // points moved so far in this model
static GluiTable modelBoxLayers;            // int by layer slot + 1: modelBoxMoves when its box was made
// The key asked for last (strips come layer by layer) and its entry, valid until the table gains one.
static int       modelBoxLastKey = 0;
static int      *modelBoxLastEntry = nullptr;

static int modelLayerBoxActive(const Model *model)
{
    return model && model == modelBoxModel && model->serialId == modelBoxSerial;
}

int modelLayerBoxBegin(Model *model)
{
    if (!model)
        return 0;
    modelLayerBoxEnd();
    gluiTableInit(&modelBoxLayers, sizeof(int), GLUI_TABLE_INTKEY);
    modelBoxModel = model;
    modelBoxSerial = model->serialId;
    return 1;
}

void modelLayerBoxEnd()
{
    gluiTableFree(&modelBoxLayers);
    modelBoxLastKey = 0;
    modelBoxLastEntry = nullptr;
    modelBoxModel = nullptr;
    modelBoxSerial = 0;
    modelBoxMoves = 0;
}

void modelLayerBoxPointMoved(Model *model)
{
    if (modelLayerBoxActive(model))
        modelBoxMoves++;
}

// The layer's slot in the model's layer table, + 1: a layer freed during the parse and
// another one made in its slot start with no strips, so their boxes start afresh.
static int modelLayerBoxKey(const Model *model, const ModelLayer *layer)
{
    return (int)(((const char *)layer - (const char *)model->layers.data) / model->layers.elementSize) + 1;
}

// Notes that the layer's box fits the points as they lie now.
static void modelLayerBoxMade(Model *model, const ModelLayer *layer, int *madeAt)
{
    if (!modelLayerBoxActive(model))
        return;
    if (!madeAt) {
        // an add may move every entry
        modelBoxLastKey = 0;
        modelBoxLastEntry = nullptr;
        madeAt = (int *)gluiTableAdd(&modelBoxLayers, modelLayerBoxKey(model, layer));
    }
    if (madeAt)
        *madeAt = modelBoxMoves;
}

int modelLayerBoxStripAdded(Model *model, ModelLayer *layer, const float stripMin[3],
                            const float stripMax[3])
{
    if (!model || !layer)
        return 0;
    int first = gluiTableCount(&layer->polygons) + gluiTableCount(&layer->lines) == 1;
    int *madeAt = nullptr;
    if (modelLayerBoxActive(model)) {
        int key = modelLayerBoxKey(model, layer);
        if (key != modelBoxLastKey || !modelBoxLastEntry) {
            modelBoxLastKey = key;
            modelBoxLastEntry = (int *)gluiTableFind(&modelBoxLayers, key);
        }
        madeAt = modelBoxLastEntry;
    }
    if (!first && !(madeAt && *madeAt == modelBoxMoves)) {
        int done = modelUpdateLayerBounds(model, layer->name);
        if (done)
            modelLayerBoxMade(model, layer, madeAt);
        return done;
    }
    // the same minimum and maximum as a recompute (a zero may keep another sign)
    for (int a = 0; a < 3; a++) {
        float min = first || stripMin[a] < layer->boxMin[a] ? stripMin[a] : layer->boxMin[a];
        float max = first || stripMax[a] > layer->boxMax[a] ? stripMax[a] : layer->boxMax[a];
        layer->boxMin[a] = min;
        layer->boxMax[a] = max;
        layer->center[a] = min + (max - min) * 0.5f;
    }
    modelLayerBoxMade(model, layer, madeAt);
    return 1;
}
