// build.h -- the operations that fill a Model while its ".mod" file is read
#pragma once

#include "model/model.h"

// Every operation gives 0 for a missing model or a missing required name, and for
// a name over 127 characters (no message). Messages named below are kept through
// modelSetError; a failed layer lookup keeps "layer does not exist".

// 1; 0 when the name is taken ("duplicate layer name not allowed"). Clears the kept message on success.
int  modelAddLayer(Model *model, const char *name, float red, float green, float blue,
                   int singleSided, int mirror, int mirrorAxis);
// Alpha := 1 - t. 1; 0 for t outside 0..1 (no message) or no such layer.
int  modelSetTransparency(Model *model, const char *layerName, float transparency);
// Kind "pixel" or "vertex". 1; 0 for another kind (no message) or no such layer.
int  modelAddShader(Model *model, const char *layerName, const char *kind, const char *fileName);

// 1; 0 for an id below 1. An existing id moves the point; the box only grows.
int  modelAddPoint(Model *model, int pointId, float x, float y, float z);
// Empty or null layer name: the model level. Components clamped to 0..1.
// 1; 0 for an id below 1, no such point ("colour defined for an undefined point") or no such layer.
int  modelAddColor(Model *model, const char *layerName, int pointId,
                   float red, float green, float blue, float alpha);
// Kind 0 normals, 1 surface normals; stored at unit length ((0, 0, 1) for a vector
// without a direction). 1; 0 for an id below 1, another kind or no such layer.
int  modelAddNormal(Model *model, const char *layerName, int kind, int pointId,
                    float x, float y, float z);

// The new strip's serial; 0 (nothing added) for no such layer, fewer than 3 ids,
// an id that is no point of the model or an extra value outside 0..4.
int  modelAddPolygon(Model *model, const char *layerName, int count, const int *pointIds,
                     int extraValue);
// As modelAddPolygon for a polyline of 1 or more points.
int  modelAddLine(Model *model, const char *layerName, int count, const int *pointIds,
                  int extraValue);
// Marks transparent every layer whose present strips or lines use the point.
void modelMarkLayersUsingPoint(Model *model, int pointId);

// The point's uv in the slot, or in the pending uvs while the slot does not exist.
// 1; 0 for no such layer ("cannot find layer for uvee") or point ("uvee point not found in model").
int  modelSetUV(Model *model, const char *layerName, int slotNumber, int pointId, float u, float v);
// Loads an image of type 0..9 into slot slotNumber (made when missing), derives its
// transparent copy and projects the uvs. 1; 0 for a missing file name, a bad type or
// slot, no such layer, or an unreadable image (the reader's message kept).
int  modelSetImage(Model *model, const char *layerName, int slotNumber, const char *fileName,
                   int type, int uAxis, int vAxis, float strength);
// Colour key of the slot (made when missing) and keyed copies of its textures. 1; 0 for a
// component outside 0..1 ("invisible color out of range (should be 0.0 to 1.0)") or no such layer.
int  modelSetColorKey(Model *model, const char *layerName, int slotNumber,
                      float red, float green, float blue);
// Planar uvs of every polygon point of the layer for the slot. 1 when projected; 0 for
// no such layer, no polygons or no such slot.
int  modelProjectUVs(Model *model, const char *layerName, int slotNumber);
// (u, v) of a point in the box by two axis codes; (0, 0) for no box. A box flat along
// an axis gives that axis the fraction 0.
ModelUV modelPlanarUV(float x, float y, float z, const ModelBox *box, int uAxis, int vAxis);

// The new placement's serial; 0 for a zero scale component. child may be null (loading fills it).
int  modelAddChild(Model *model, Model *child, const char *name, const float position[3],
                   const float scale[3], const float rotation[9], const char *jointName,
                   float attachWeight);
// The new collide object's serial; 0 for a zero size component.
int  modelAddCollide(Model *model, const char *name, int type, const float position[3],
                     const float size[3], const float matrix[9], const float values[3], int value);
// Adds or moves a joint; factors clamped to 0..1. 1; 0 when the parent is the joint itself ("Bad joint parent").
int  modelAddJoint(Model *model, const char *name, float x, float y, float z,
                   const char *parentName, const float factors[3]);
// A weight of 0 removes the point's entry. 1; 0 for no such joint ("cannot find joint").
int  modelSetWeight(Model *model, const char *jointName, int pointId, float weight);

// The uvs waiting for the next new image slot: their number, and emptying them.
int  modelPendingUVCount();
void modelClearPendingUVs();
