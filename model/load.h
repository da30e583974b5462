// load.h -- loading a ".mod" file with its child models into a whole Model tree
#pragma once

#include "model/model.h"

// Bounds of one load, far beyond any real kit: a child placed deeper than the depth,
// or one more model than the count, is dropped as a missing child is.
enum {
    MODEL_LOAD_DEPTH_LIMIT = 64,      // child levels below the top-level model
    MODEL_LOAD_MODEL_LIMIT = 10000,   // models one load makes and keeps, the top-level one included
};

// Clears the kept message and loads the file at the top (no parent). The whole tree,
// or null: "could not find: %s" for a missing file, or the fatal line's message.
Model *modelLoad(const char *path, const char *directory);
// Loads the file under the parent (null at the top); the directory defaults to the
// file's own folder. Null for a missing file (message), a refused name or a fatal line;
// a half-built model is freed with every image it held.
Model *modelLoadFile(const char *path, Model *parent, const char *directory);
// Loads each child placement of a model just parsed; a missing, failing or looping
// child ("Child in child endless loop: NAME") is dropped, and so is one past a bound
// ("Child in child deeper than 64 levels: NAME", "Child in child more than 10000
// models: NAME"), and so is one that would pass the child budget of budget.h ("Child in
// child more than 256 MB in child models: NAME", "Child in child more than 50000 child
// models in memory: NAME", "Child in child more than 64 MB in one load: NAME"), after
// which the load makes no more children. A child file that failed is not read again
// in the same load while it is unchanged, however its path is spelled (failed.h): its
// later placements are dropped with the message its parse left; its parse counts to
// what the load may cost as a kept copy would. The first bound met is the last
// message when the load ends. Then widens the box over the children.
void   modelResolveChildren(Model *model);
