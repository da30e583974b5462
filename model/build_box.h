// build_box.h -- layer boxes grown strip by strip while a model file is parsed
#pragma once

#include "model/model.h"

// Every new strip recomputes its layer's box over all the layer's strips, which makes
// a file of n strips cost n x n. While one model is parsed, a layer whose box was last
// made when no point had moved since is grown by the new strip's box instead: the
// same box, as long as the points it was made from stay where they were.

// Tracking on for this model until modelLayerBoxEnd; 1, 0 for null.
int  modelLayerBoxBegin(Model *model);
void modelLayerBoxEnd();
// A point of the model moved: every grown box is recomputed at its next strip.
void modelLayerBoxPointMoved(Model *model);
// The layer's box after it gained a strip (already in its table) whose points span
// stripMin..stripMax: grown while tracked and no point moved since its last update,
// else recomputed (modelUpdateLayerBounds). 1; 0 as modelUpdateLayerBounds.
int  modelLayerBoxStripAdded(Model *model, ModelLayer *layer, const float stripMin[3],
                             const float stripMax[3]);
