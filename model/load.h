// load.h -- loading a ".mod" file with its child models into a whole Model tree
#pragma once

#include "model/model.h"

// Clears the kept message and loads the file at the top (no parent). The whole tree,
// or null: "could not find: %s" for a missing file, or the fatal line's message.
Model *modelLoad(const char *path, const char *directory);
// Loads the file under the parent (null at the top); the directory defaults to the
// file's own folder. Null for a missing file (message), a refused name or a fatal line;
// a half-built model is freed with every image it held.
Model *modelLoadFile(const char *path, Model *parent, const char *directory);
// Loads each child placement of a model just parsed; a missing, failing or looping
// child ("Child in child endless loop: NAME") is dropped. Then widens the box over the children.
void   modelResolveChildren(Model *model);
