// lookup.cpp -- point data by id for the renderer, through the model library's id index
#include "scene/lookup.h"

#include "model/build_index.h"

void sceneLookupBegin(Model *model)
{
    if (model && !modelIndexActive(model))
        modelIndexBegin(model);
}

void sceneLookupEnd()
{
    modelIndexEnd();
}

ModelNormal *sceneLookupNormal(Model *model, ModelLayer *layer, int pointId)
{
    if (!model)
        return nullptr;
    ModelNormal *normal = nullptr;
    if (layer)
        normal = (ModelNormal *)modelIndexFind(model, layer, MODEL_INDEX_NORMALS, 0, &layer->normals,
                                               pointId);
    if (!normal)
        normal = (ModelNormal *)modelIndexFind(model, nullptr, MODEL_INDEX_NORMALS, 0,
                                               &model->normals, pointId);
    return normal;
}

int sceneLookupLayerHasNormal(Model *model, ModelLayer *layer, int pointId)
{
    if (!model || !layer)
        return 0;
    return modelIndexFind(model, layer, MODEL_INDEX_NORMALS, 0, &layer->normals, pointId) != nullptr;
}

void sceneLookupColor(Model *model, ModelLayer *layer, int pointId, float rgbaOut[4])
{
    ModelColor *color = nullptr;
    if (layer)
        color = (ModelColor *)modelIndexFind(model, layer, MODEL_INDEX_COLORS, 0, &layer->colors,
                                             pointId);
    if (!color)
        color = (ModelColor *)modelIndexFind(model, nullptr, MODEL_INDEX_COLORS, 0, &model->colors,
                                             pointId);
    if (color) {
        rgbaOut[0] = color->red;
        rgbaOut[1] = color->green;
        rgbaOut[2] = color->blue;
        rgbaOut[3] = color->alpha;
    } else if (layer) {
        rgbaOut[0] = layer->red;
        rgbaOut[1] = layer->green;
        rgbaOut[2] = layer->blue;
        rgbaOut[3] = layer->alpha;
    } else {
        rgbaOut[0] = rgbaOut[1] = rgbaOut[2] = 0.5f;
        rgbaOut[3] = 1.0f;
    }
}

ModelUV *sceneLookupUV(Model *model, ModelLayer *layer, ModelImageSlot *slot, int slotNumber,
                       int pointId)
{
    if (!model || !layer || !slot)
        return nullptr;
    return (ModelUV *)modelIndexFind(model, layer, MODEL_INDEX_UVS, slotNumber, &slot->uvs, pointId);
}
