// query.h -- lookups into a model tree, normal and colour fallbacks, boxes, counts, vectors
#pragma once

#include "model/model.h"

enum { MODEL_TEXTURE_NAMES_SIZE = 1024 };

// A box: minimum and maximum corners.
struct ModelBox {
    float min[3];
    float max[3];
};

// Lookups: null for a missing model or name.
// The layer, or null; a miss with a model given keeps "layer does not exist".
ModelLayer  *modelFindLayer(Model *model, const char *name);
// The joint, or null; "world" is never found.
ModelJoint  *modelFindJoint(Model *model, const char *name);
// The point of the model's own table, or null.
ModelPoint  *modelFindPoint(Model *model, int pointId);
// The model's own point, else the first found depth-first in its children; or null.
ModelPoint  *modelFindPointDeep(Model *model, int pointId);
// Layer normal, then model normal (layer null: model only); null when none has the id.
ModelNormal *modelPointNormal(Model *model, const char *layerName, int pointId);
// r, g, b, a into rgbaOut: layer colour, model colour, layer's own colour, or the
// default (0.5, 0.5, 0.5, 1). 1; 0 for no model or no rgbaOut (nothing written).
int          modelPointColor(Model *model, const char *layerName, int pointId, float rgbaOut[4]);
// Points of the model itself; 0 for null.
int          modelPointCount(Model *model);
// Lines of the layer (0 with the layer message when missing); of all layers for a null name.
int          modelCountLines(Model *model, const char *layerName);
// Image slots of the layer; 0 when anything is missing (no message).
int          modelImageSlotCount(Model *model, const char *layerName);
// The slot's main texture name (inside the slot) with its mode, axes and strength; null
// for a missing slot (outs then 1, 0, 0, 1.0). Null and nothing written for a null out.
const char  *modelImageSlotInfo(Model *model, const char *layerName, int slot,
                                int *modeOut, int *uAxisOut, int *vAxisOut, float *strengthOut);

// Boxes.
void     modelBoundsSet(Model *model, float x, float y, float z);   // box := the point
void     modelBoundsAdd(Model *model, float x, float y, float z);   // box grows to the point
// Box from points, mirrored layers and children. 1; 0 for null.
int      modelUpdateBounds(Model *model);
// Box grown by the mirror images of mirror layers' points. 1; 0 (box unchanged) for a missing point or model.
int      modelBoundsAddMirrored(Model *model);
// Layer box and centre from its polygons and lines. 1; 0 for no layer, an empty
// layer or a missing point (the layer keeps its box).
int      modelUpdateLayerBounds(Model *model, const char *layerName);
// Box of the tree under the matrix (null: identity); two zero corners for no model.
ModelBox modelBoundsUnder(Model *model, const GluiMatrix *matrix);
// Maximum minus minimum of modelBoundsUnder into extentOut.
void     modelBoundsExtent(Model *model, const GluiMatrix *matrix, float extentOut[3]);

// Counts for the scene engine's vertex arrays.
// Triangles of the tree (twice in mirror layers); also stored in trianglesOut when given. 0 for null.
int modelCountPrimitives(Model *model, int *trianglesOut);
// Vertex-array entries the tree needs; 0 for null.
int modelCountVertices(Model *model);
// Vertex-array passes of one layer: one per image slot (at least one), one more for a
// partly transparent first slot. 0 for null.
int modelLayerPasses(ModelLayer *layer);
// Every polygon's pass starts of the tree := -1. 1; 0 for null.
int modelResetRenderIndices(Model *model);

// " a.tga b.tga": texture names of slots holding pixels, in a 1024-byte static
// buffer valid until the next call; null when none or for null.
const char *modelTextureNames(Model *model);

// Unit normal of the triangle p1 p2 p3 into out; gives out.
float *modelTriangleNormal(float out[3], const float p1[3], const float p2[3], const float p3[3]);
// Scales v to length 1 in place (a zero vector stays zero); gives v.
float *modelNormalize(float v[3]);
