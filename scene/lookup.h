// lookup.h -- point data for the renderer: positions, normals, colours and uvs by point id
#pragma once

#include "scene/records.h"

// Layer records in hand, the renderer asks the tables directly: the model library's
// lookups by layer name would look the layer up again for every vertex.

// The layer's own normal of the point (layer may be null), else the model's; null when neither.
ModelNormal *sceneLookupNormal(Model *model, ModelLayer *layer, int pointId);
// 1 when the layer's own normal table holds the point.
int          sceneLookupLayerHasNormal(Model *model, ModelLayer *layer, int pointId);
// The point's colour: layer colour, model colour, the layer's own colour (with its alpha).
void         sceneLookupColor(Model *model, ModelLayer *layer, int pointId, float rgbaOut[4]);
// The point's uv in the image slot (number slotNumber); null when it has none.
ModelUV     *sceneLookupUV(Model *model, ModelLayer *layer, ModelImageSlot *slot, int slotNumber,
                           int pointId);
