// edit.h -- the current model: selection, pivot and axis, move, rotate, scale, light
#pragma once

#include "scene/records.h"

// Every operation takes the context; a null context counts as no current model.
// 1; clears the current model's selection marks, then currentId, pivot and axis := 0. 0 for null.
int       sceneClearMarks(SceneContext *ctx);
// 1 and currentId := id for a registered model or a child model below one; else 0 (unchanged).
int       sceneSelect(SceneContext *ctx, int id);
// The model of currentId, or null.
Model    *sceneCurrentModel(SceneContext *ctx);
// Centre of the current model's box under its work matrix; zeros with none.
SceneVec3 sceneCurrentCenter(SceneContext *ctx);
int       sceneSetPivot(SceneContext *ctx, float x, float y, float z);       // 1; 0 for null
SceneVec3 sceneGetPivot(SceneContext *ctx);                                  // zeros for null
// 1; axis := unit vector from the pivot towards the point ((0, 0, 0) when they coincide). 0 for null.
int       sceneSetAxisTowards(SceneContext *ctx, float x, float y, float z);
// 1; translation += (x, y, z) with add, else := (x, y, z). 0 with no current model.
int       sceneMoveCurrent(SceneContext *ctx, float x, float y, float z, int add);
// 1; the rotation the three angle texts give (degrees), about the pivot in the axis
// frame; accumulated onto the rotation or replacing it. 0 with no current model.
int       sceneRotateCurrent(SceneContext *ctx, const char *textX, const char *textY,
                             const char *textZ, int accumulate);
// 1; scale *= (x, y, z) per axis with multiply, else := (x, y, z). 0 with no current model.
int       sceneScaleCurrent(SceneContext *ctx, float x, float y, float z, int multiply);
int       sceneSetCurrentLit(SceneContext *ctx, int value);   // 1; 0 with no current model
SceneVec3 sceneGetCurrentTranslation(SceneContext *ctx);      // zeros with no current model
// 1; pivot := the point's own position (current model, else its children depth-first).
// 0 with no current model or no such point.
int       scenePivotAtPoint(SceneContext *ctx, int pointId);
// 1; sceneSetAxisTowards the point, whose position also goes to the outs (any may be null).
// 0 with no current model or no such point (outs untouched).
int       sceneAxisToPoint(SceneContext *ctx, int pointId, float *xOut, float *yOut, float *zOut);
