// build.h -- navigation of the part tree, progressive loading, placing, moving and gluing a part
#pragma once

struct AppPart;

// With a node: navigates to it; with null: one step of progressive loading.
void  appNavigateTo(AppPart *node, int resetView);
// Loads a child's stand-by model (not placed) or its own model (placed); nothing for null.
void  appLoadChildModel(AppPart *node);
// After a model's load: the model library's message, once on the console as
// "model PATH: MESSAGE" in the host's form, when the load left one (a child past a
// bound of the loader, a broken child file, a part that did not load).
void  appReportModelLoad(const char *path);
// Takes up one part: loads it and, outside paint mode, displaces it for placing.
void  appLoadPartForPlacement(AppPart *node);
// Uniform between the two bounds (either order), both included.
float appRandomBetween(float a, float b);
// Adds the deltas to a scene model's translation; nothing for the id 0.
void  appMoveModelBy(int model, float dx, float dy, float dz);
// One drag step of the part being placed: limited, snapped, sounded, glued when done.
void  appMovePart(int model, float dx, float dy, float dz);
// Glues the current part (callback of the glue buttons; the name is not used); 0.
int   appGlueCurrentPart(const char *name);
// Back to the root: plain bottom bar, root current, its children queued.
void  appGoHome();

// One step of progressive loading (appNavigateTo with null): the next queued model,
// or, once the queue is empty, the pending bar.
void     appLoadStep();
// The load queue: the next node whose model progressive loading loads; null when none.
AppPart *appLoadQueueHead();
void     appSetLoadQueue(AppPart *node);
