// budget.h -- what models made for child placements hold, counted for the whole program
#pragma once

#include "model/model.h"

#include <cstddef>

// Every placement loads its own copy of its child's file, so a small kit can name far
// more copies than memory holds: a leaf placed ten thousand times, or many parts each
// placing a tree of thousands. The copies alive at any time are bounded together, far
// beyond any real kit, and so are those one load makes, so that one heavy part leaves
// room for the others shown with it; a top-level model is never counted.
enum {
    MODEL_CHILD_MODEL_BUDGET = 50000,    // child models alive at once
    MODEL_CHILD_MEMORY_BUDGET_MB = 256,  // what they cost, in MiB
    MODEL_LOAD_MEMORY_LIMIT_MB = 64,     // what the child models of one load cost, in MiB
};

// What the scene's shared arrays take for each point a model is drawn with: a vertex
// slot of position, colour, normal, uv and environment coordinates, and a normal-line
// point of position and colour.
enum {
    MODEL_DRAWN_SLOT_BYTES = 15 * sizeof(float),
    MODEL_DRAWN_LINE_POINT_BYTES = 7 * sizeof(float),
};

// Heap bytes of the model's own records (points, layers and their strips, image slots,
// children's placements ...), its child models not included; the pictures its slots
// show are shared and counted apart (below). 0 for null.
size_t modelHeldBytes(const Model *model);
// What a child model just parsed costs: the larger of its file's bytes and what it
// holds and what the scene's arrays take to draw its own layers (a slot for every
// point of every strip per pass the scene stores and of every line, and room for the
// normal lines of its strips: 3 points a triangle, or 2 a strip point when that is
// more; mirror layers twice; and the half again that the arrays grow by). Its child
// models are not included.
size_t modelChildCost(const Model *model, size_t fileBytes);

// 1 when one more child model of that cost fits. A child costs at least its file's
// bytes, so one whose file alone does not fit is refused before the file is parsed.
int    modelChildBudgetAllows(size_t bytes);
// Counts the child model for its cost, which must be allowed.
void   modelChildBudgetCharge(Model *model, size_t cost);
// Gives back what the model was counted for (nothing for a top-level one); modelFree
// calls it.
void   modelChildBudgetRelease(Model *model);
// What is counted now: child models alive and their bytes (either pointer may be null).
void   modelChildBudgetInUse(int *models, size_t *bytes);

// A picture's first transparent copy follows the kit's image file; each further copy of
// it (another colour key, another alpha image), with the texture made of it, repeats
// the file at the cost of a line, so it is counted once, whoever shows it, beside the
// child models. 1 when it fits (it is then counted); 0 otherwise.
int    modelPictureCharge(size_t bytes);
// Gives back what a picture was counted for.
void   modelPictureRelease(size_t bytes);
// What the repeated copies alive are counted for.
size_t modelPictureBytesInUse();
