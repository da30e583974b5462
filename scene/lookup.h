// lookup.h -- point data for the renderer: positions, normals, colours and uvs by point id
#pragma once

#include "scene/records.h"

// The model library's slot tables scan every slot per lookup, which makes filling the
// arrays cost points x vertices. The renderer opens the library's id index for the
// model it reads (one model at a time) and closes it at the end of the frame; the
// results are those of the plain lookups.

// Opens the index for the model unless it is open already.
void         sceneLookupBegin(Model *model);
// Closes whatever index is open.
void         sceneLookupEnd();
// The layer's own normal of the point (layer may be null), else the model's; null when neither.
ModelNormal *sceneLookupNormal(Model *model, ModelLayer *layer, int pointId);
// 1 when the layer's own normal table holds the point.
int          sceneLookupLayerHasNormal(Model *model, ModelLayer *layer, int pointId);
// The point's colour: layer colour, model colour, the layer's own colour (with its alpha).
void         sceneLookupColor(Model *model, ModelLayer *layer, int pointId, float rgbaOut[4]);
// The point's uv in image slot slotNumber; null when it has none.
ModelUV     *sceneLookupUV(Model *model, ModelLayer *layer, ModelImageSlot *slot, int slotNumber,
                           int pointId);
