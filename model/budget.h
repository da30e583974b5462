// budget.h -- what models made for child placements hold, counted for the whole program
#pragma once

#include "model/model.h"

#include <cstddef>

// Every placement loads its own copy of its child's file, so a small kit can name far
// more copies than memory holds: a leaf placed ten thousand times, or many parts each
// placing a tree of thousands. The copies alive at any time are bounded together, far
// beyond any real kit; a top-level model is never counted.
enum {
    MODEL_CHILD_MODEL_BUDGET = 50000,    // child models alive at once
    MODEL_CHILD_MEMORY_BUDGET_MB = 256,  // what they hold, in MiB
};

// Heap bytes of the model's own records (points, layers and their strips, image slots
// with their own pixel copies, children's placements ...), its child models not
// included; what the image cache shares is not counted. 0 for null.
size_t modelHeldBytes(const Model *model);

// 1 when one more child model counted for that many bytes fits. A child is counted
// for at least its file's bytes, so one whose file alone does not fit is refused
// before the file is parsed.
int    modelChildBudgetAllows(size_t bytes);
// Counts the child model just parsed: the larger of its file's bytes and what it holds.
// 1; 0, with nothing counted, when that would pass the budget.
int    modelChildBudgetCharge(Model *model, size_t fileBytes);
// Gives back what the model was counted for (nothing for a top-level one); modelFree
// calls it.
void   modelChildBudgetRelease(Model *model);
// What is counted now: child models alive and their bytes (either pointer may be null).
void   modelChildBudgetInUse(int *models, size_t *bytes);
