// render.h -- drawing the scene: frame pass, depth-sorted transparent layers, layers, textures
#pragma once

#include "scene/records.h"

// Frame pass. Each draws nothing for a null context or model.
// One frame under the caller's matrices: every model, then the deferred layers, then the
// overlay; ends the fill frame. A call made while a frame is drawn returns at once.
// Leaves the projection and model-view matrices changed: the caller restores them.
void  sceneDraw(SceneContext *ctx);
void  sceneDrawModel(SceneContext *ctx, Model *model);   // model, its layers and child models
void  sceneDrawDeferred(SceneContext *ctx);              // deferred layers, largest depth key first
SceneGLState sceneReadGLState();                         // the current lighting and colour state
void  sceneDrawPoints(SceneContext *ctx, Model *model);  // origin and points in boxColor
// The model's normal lines (every layer's): built in the first frame that shows them,
// drawn from the next. With a layer name the model does not have, nothing.
void  sceneDrawNormals(SceneContext *ctx, Model *model, const char *layerName);
// Pushes the normal lines of the layer's strips; 2 points per strip vertex, counted
// also when the arrays are full (0 when the build flag is 0).
int   sceneBuildNormalLines(SceneContext *ctx, Model *model, ModelLayer *layer, int build,
                            int modelLevel);
// Mean of the three edge lengths.
float sceneTriangleMeanEdge(const float a[3], const float b[3], const float c[3]);
// Window x, y (from the top) and depth of the point under the current GL matrices and viewport.
void  sceneProjectToScreen(const float point[3], float out[3]);

// Layers. mode: SCENE_LAYER_NORMAL (may defer) or SCENE_LAYER_DEFERRED (draws at once).
void  sceneDrawLayer(SceneContext *ctx, Model *model, ModelLayer *layer, int mirrored, int mode);
// Every strip of the layer for one pass (slot may be null; pass 0 base, k slot k).
// Strips of three vertices in consecutive slots are drawn together as GL_TRIANGLES when
// filled triangles alone are drawn; the pixels are those of one call per strip.
void  sceneDrawPolygons(SceneContext *ctx, Model *model, ModelLayer *layer, ModelImageSlot *slot,
                        int passIndex);
// One strip for one pass; passes 4 and above, and passes without stored slots after
// the fill frame, draw nothing.
void  sceneDrawPolygon(SceneContext *ctx, Model *model, ModelLayer *layer, ModelPolygon *polygon,
                       ModelImageSlot *slot, int passIndex);
// 0: every strip with a call of its own (to compare against the runs); 1, the default: runs.
void  sceneSetStripBatching(int on);
// Environment (s, t) or, with cube, cube-map (s, t, r) coordinates of count (at most 3)
// vertices into out under the current GL matrices.
void  sceneEnvCoords3(SceneContext *ctx, const float positions[3][3], const float normals[3][3],
                      float out[3][3], int count, int cube);
void  sceneDrawLayerLines(SceneContext *ctx, Model *model, ModelLayer *layer);

// Textures. Decides whether the pass is textured, sets its blending and binds the slot's
// texture (side 0 main, 1 the mirrored copy), making it on first use or after a change.
void  sceneBindTexture(SceneContext *ctx, ModelImageSlot *slot, int side, float alpha);
