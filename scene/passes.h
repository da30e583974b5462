// passes.h -- what the texture passes of a model tree store in the shared arrays; the
// passes themselves are the model library's plan (model/passes.h)
#pragma once

#include "model/passes.h"
#include "scene/records.h"

// Shared-array slots the model tree can fill: per layer the passes below index 4 times
// the points of each strip, plus the points of each line, all doubled for mirror layers.
long long sceneCountVertices(Model *model);
