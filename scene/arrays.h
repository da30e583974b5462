// arrays.h -- the shared vertex and normal-line arrays, environment coordinates, overlay, face normals
#pragma once

#include "scene/records.h"

// Sizes the arrays for every registered model, counters 0, fillFlag 1, every pass start
// -1 and every normal-line record dirty; gives the context (null for null). When memory
// runs out the arrays stay empty (capacity 0) and pushes give 0.
SceneContext *sceneBuildVertexArrays(SceneContext *ctx);
// Sizes the arrays for the registered models not sized yet, keeping the slots of the
// others; fillFlag 1, every normal line dropped (built again when next shown). Falls back to sceneBuildVertexArrays when no model
// keeps slots, when a push was refused or a removal could not pack the slots since the
// last sizing, or when memory runs out.
// Buffers grow ahead of the limit; the limit (vertexCapacity) is what the models count.
SceneContext *sceneGrowVertexArrays(SceneContext *ctx);
// Packs the slots of every registered model except removed to the front, moving their
// pass starts with them; the removed model's slots become free. Normal lines are
// dropped and built again when next shown. Out of memory nothing moves and the next
// sizing builds the arrays anew.
void   sceneCompactVertexArrays(SceneContext *ctx, Model *removed);
// Index of the slot written; 0 when nothing was written (outside the fill frame, no
// arrays, or full: "woops vert limit reached = %d\n" for every refused push).
int    scenePushVertex(SceneContext *ctx, float x, float y, float z, float r, float g, float b,
                       float a, float nx, float ny, float nz, float u, float v);
// Index of the point written; 0 when nothing was written (full: "woops normal limit
// reached = %d\n" once, then refused until the next build).
int    scenePushNormalLine(SceneContext *ctx, float x, float y, float z, float r, float g, float b);
// Environment coordinates of slots start .. start + count - 1 from their positions and
// normals under the current GL matrices; count, or 0 when refused (no arrays, a bad range;
// past the capacity: "woops reflect limit reached = %d\n").
int    sceneFillEnvCoords(SceneContext *ctx, int start, int count, int cube);
// n entries of 3 floats in a module buffer valid until the next call; null for n < 1 or no memory.
float *sceneEnvCoordsN(const float *positions, const float *normals, int n, int cube);
// Empties the deferred list and loads the 2D overlay matrices (one unit a pixel). 0.
int    sceneDrawOverlay(SceneContext *ctx);
// Flat normal of the triangle (9 floats), largest component of magnitude 1, into
// result; (0, 0, 1) for no triangle or three points on a line. Gives result.
float *sceneFaceNormal(float result[3], const float *triangle);
// 1 when the path from point 0 through 1 to 2 turns clockwise; else 0.
int    sceneTurnTest(float x0, float y0, float x1, float y1, float x2, float y2);
