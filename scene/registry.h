// registry.h -- the scene context's life, the registry of loaded models, transforms, extent
#pragma once

#include "scene/records.h"

struct ModelBox;

// Context. Both give the context (null for null).
// Clears and sets up the context, prints "Rendering with OpenGL (direct mode)\n", resets with defaults.
SceneContext *sceneInit(SceneContext *ctx);
// Releases and frees every model, empties the tables, nothing current, extent 100; with
// defaults also the display-flag defaults and the cube-map probe.
SceneContext *sceneReset(SceneContext *ctx, int withDefaults);

// Registry.
// Serial id of the loaded and registered model (> 0); 0 on failure ("Load failed").
int    sceneLoadModel(SceneContext *ctx, const char *path, const char *directory);
// Registers the model (the scene then owns it) with a transform; its serial id, 0 for null or no memory.
int    sceneAddModel(SceneContext *ctx, Model *model);
// 1 when a top-level model of that id was released, freed and unregistered; else 0.
int    sceneRemoveModel(SceneContext *ctx, int id);
// Releases and frees every model, extent 100. 1; 0 for null.
int    sceneCloseAll(SceneContext *ctx);
// Gives back the tree's GL textures (each deleted with its last user) and deletes its
// transform and link records (the model stays). 1; 0 for no model.
int    sceneReleaseModel(SceneContext *ctx, Model *model);
// The registered top-level model; null for an id of 0 or less or one not registered.
Model *sceneFindModel(SceneContext *ctx, int id);
// Serial id of the first model (depth-first, top-level models first in table order)
// whose base name equals name exactly; 0 for none.
int    sceneFindIdByName(SceneContext *ctx, const char *name);
int    sceneFindIdInModel(Model *model, const char *name);   // among the child models only; 0 for none
// The child placement anywhere below the registered models whose model has that id; null for none.
ModelChild *sceneFindChildById(SceneContext *ctx, int id);
ModelChild *sceneFindChildInModel(Model *model, int id);     // below one model; null for none
// The model's point of that id; null when absent.
ModelPoint *sceneVertexPos(SceneContext *ctx, Model *model, int pointId);

// Transforms. References stay valid until the next record is added to the same table.
// The model's transform, made when missing; null for no context, no model or no memory.
SceneTransform      *sceneTransformFor(SceneContext *ctx, Model *model);
// workMatrix and glMatrix from rotation, translation and scale; nothing for null.
void                 sceneRebuildMatrix(SceneTransform *transform);
// The placement's link-matrix record, made when missing; null for no placement, no child model or no memory.
SceneChildTransform *sceneChildTransformFor(SceneContext *ctx, ModelChild *placement);

// Extent and centre.
void          sceneGrowExtent(SceneContext *ctx, Model *model);     // grows gridExtent; nothing for null
SceneContext *sceneResetExtent(SceneContext *ctx, float extent);    // extent, centre (0, 0, 0); null for null
void          sceneSetGridCenter(SceneContext *ctx, float x, float y, float z);  // nothing for null
void          sceneRecomputeExtents(SceneContext *ctx);             // 100, then grown by every model
SceneVec3     sceneCenterAll(SceneContext *ctx);   // centre of all models, also gridCenter; zeros for null
// The box of all models under their transforms; 0 (and a zero box) when there is none.
int           sceneBoundsAll(SceneContext *ctx, ModelBox *out);
float         sceneGetExtent(SceneContext *ctx);   // gridExtent; 0 for null

// Status texts reach no screen.
void sceneSetStatus(SceneContext *ctx, const char *text);   // statusText := text; nothing for null
void sceneShowStatus(SceneContext *ctx, const char *text);  // draws and stores nothing

// 1 when name is a word of the current GL context's extension list; 0 otherwise or without a context.
int  sceneHasGLExtension(const char *name);
