// lookup.cpp -- point data by id for the renderer, from the layer's and the model's tables
#include "scene/lookup.h"

// Resolves, by point id, what one strip vertex carries. For normals and colours the layer's table
// is asked first and the model's second, so a layer overrides the model point by point. A uv has
// no such fallback, because it comes from the given image slot alone.
ModelNormal *sceneLookupNormal(Model *model, ModelLayer *layer, int pointId)
{
    if (!model)
        return nullptr;
    ModelNormal *normal = nullptr;
    if (layer)
        normal = (ModelNormal *)gluiTableFind(&layer->normals, pointId);
    if (!normal)
        normal = (ModelNormal *)gluiTableFind(&model->normals, pointId);
    return normal;
}

int sceneLookupLayerHasNormal(Model *model, ModelLayer *layer, int pointId)
{
    if (!model || !layer)
        return 0;
    return gluiTableFind(&layer->normals, pointId) != nullptr;
}

// The model must not be null, since its table is read whenever the layer gives no colour.
void sceneLookupColor(Model *model, ModelLayer *layer, int pointId, float rgbaOut[4])
{
    ModelColor *color = nullptr;
    if (layer)
        color = (ModelColor *)gluiTableFind(&layer->colors, pointId);
    if (!color)
        color = (ModelColor *)gluiTableFind(&model->colors, pointId);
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
        // Without a layer the result is opaque mid grey, the same values sceneVertexData uses when
        // vertex colours are off.
        rgbaOut[0] = rgbaOut[1] = rgbaOut[2] = 0.5f;
        rgbaOut[3] = 1.0f;
    }
}

ModelUV *sceneLookupUV(Model *model, ModelLayer *layer, ModelImageSlot *slot, int slotNumber,
                       int pointId)
{
    (void)slotNumber;   // the slot record in hand holds its uvs
    if (!model || !layer || !slot)
        return nullptr;
    return (ModelUV *)gluiTableFind(&slot->uvs, pointId);
}
