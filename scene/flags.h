// flags.h -- setters of the display flags and their reset defaults
#pragma once

#include "scene/records.h"

// Each stores value in its flag and gives the context; null (nothing stored) for null.
SceneContext *sceneSetWireframe(SceneContext *ctx, int value);
SceneContext *sceneSetPoints(SceneContext *ctx, int value);
SceneContext *sceneSetTriangles(SceneContext *ctx, int value);
SceneContext *sceneSetMirror(SceneContext *ctx, int value);
SceneContext *sceneSetTextures(SceneContext *ctx, int value);
SceneContext *sceneSetNormals(SceneContext *ctx, int value);
SceneContext *sceneSetTransparency(SceneContext *ctx, int value);
SceneContext *sceneSetNoCull(SceneContext *ctx, int value);
SceneContext *sceneSetLighting(SceneContext *ctx, int value);
SceneContext *sceneSetReserved1(SceneContext *ctx, int value);
SceneContext *sceneSetReserved2(SceneContext *ctx, int value);
SceneContext *sceneSetReserved3(SceneContext *ctx, int value);
SceneContext *sceneSetVertexColors(SceneContext *ctx, int value);
SceneContext *sceneSetPointNumbers(SceneContext *ctx, int value);
SceneContext *sceneSetReserved4(SceneContext *ctx, int value);
SceneContext *sceneSetReservedLevel(SceneContext *ctx, int level);   // clamped to 0..6
SceneContext *sceneSetReflect(SceneContext *ctx, int value);
SceneContext *sceneSetLines(SceneContext *ctx, int value);
SceneContext *sceneSetImmediate(SceneContext *ctx, int value);

// Every flag := its reset default (those without a setter included); nothing for null.
void sceneResetFlags(SceneContext *ctx);
