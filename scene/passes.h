// passes.h -- the texture passes of a layer: the one plan that drawing follows and sizing counts
#pragma once

#include "scene/records.h"

// Called for each pass in drawing order: slot null for a plain pass; passIndex 0 for the
// base pass, k for the pass of slot k (4 and above store and draw no strips).
typedef void (*ScenePassVisit)(void *data, ModelImageSlot *slot, int passIndex);

// The base pass when slot 1 is partly transparent and not a displace slot, then one pass
// per slot from 1 until the first missing number after it (a slot of mode 0 counts as
// missing). Gives the number of passes visited; visit may be null to count only.
int       sceneLayerPasses(ModelLayer *layer, ScenePassVisit visit, void *data);
// Shared-array slots the model tree can fill: per layer the passes below index 4 times
// the points of each strip, plus the points of each line, all doubled for mirror layers.
long long sceneCountVertices(Model *model);
