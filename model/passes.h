// passes.h -- the texture passes of a layer: the one plan that the renderer draws and
// stores, and that the child budget counts
#pragma once

#include "model/model.h"

// Called for each pass in drawing order: slot null for a plain pass; passIndex 0 for the
// base pass, k for the pass of slot k (MODEL_PASS_COUNT and above store and draw no strips).
typedef void (*ModelPassVisit)(void *data, ModelImageSlot *slot, int passIndex);

// The base pass when slot 1 is partly transparent and not a displace slot, then one pass
// per slot from 1 until the first missing number after it (a slot of mode 0 counts as
// missing). Gives the number of passes visited; visit may be null to count only. 0 for null.
int modelLayerPassPlan(ModelLayer *layer, ModelPassVisit visit, void *data);
// The passes of the plan that store their strips (index below MODEL_PASS_COUNT). 0 for null.
int modelLayerStoredPasses(ModelLayer *layer);
