// build_index.h -- id lookups beside the slot tables of the model being parsed
#pragma once

#include "model/model.h"

// The slot table scans every slot on each find and add, which makes a file of n
// points and strips cost n x n. While one model is parsed its integer-keyed tables
// get a hash from key to slot beside them. Results equal the table's own: an add
// takes the lowest free slot, as gluiTableAdd does. A table changed behind the
// index's back (its count or key array differ from what the index last saw) is
// indexed anew on its next use.

enum {
    MODEL_INDEX_POINTS = 1,     // model->points
    MODEL_INDEX_COLORS,         // model or layer colours
    MODEL_INDEX_NORMALS,        // model or layer normals
    MODEL_INDEX_SURFACE,        // model or layer surface normals
    MODEL_INDEX_POLYGONS,       // a layer's polygons
    MODEL_INDEX_LINES,          // a layer's lines
    MODEL_INDEX_UVS,            // the uvs of one image slot of a layer; with no layer,
                                // the pending uvs (a model level has no uvs of its own)
};

// Indexing on for this model until modelIndexEnd; 1, 0 for null.
int   modelIndexBegin(Model *model);
// Drops every index; lookups go back to the tables alone.
void  modelIndexEnd();
// 1 while the model's lookups are indexed.
int   modelIndexActive(const Model *model);

// gluiTableFind of the table, which belongs to the layer (null: the model level) by
// kind and, for uvs, slot number. Falls back to the table when not indexing.
void *modelIndexFind(Model *model, const ModelLayer *layer, int kind, int slot,
                     GluiTable *table, int key);
// modelFindLayer (its message on a miss included), kept for the next strip of the same layer.
ModelLayer *modelIndexLayer(Model *model, const char *name);
// modelIndexFind of the model's points.
ModelPoint *modelIndexPoint(Model *model, int pointId);
// gluiTableAdd of the same: the existing element, or a new one; null when out of memory.
void *modelIndexAdd(Model *model, const ModelLayer *layer, int kind, int slot,
                    GluiTable *table, int key);
// gluiTableAdd of a key the caller knows is not in the table (a fresh serial), without
// looking it up; null when out of memory.
void *modelIndexAppend(Model *model, const ModelLayer *layer, int kind, GluiTable *table, int key);

// Layer boxes. Recomputing a box over every strip after each new strip is n x n
// again; while the points a layer's box was made from stay where they were, growing
// it by the new strip's points gives the same box.

// A point of the model moved: boxes grown piece by piece must be recomputed once.
void  modelIndexPointMoved(Model *model);
// modelUpdateLayerBounds of the layer record, with indexed point lookups. 1; 0 for
// no layer, no strips or a missing point (the layer keeps its box).
int   modelIndexUpdateLayerBounds(Model *model, ModelLayer *layer);
// The layer's box after it gained a strip (already in its table) whose points span
// stripMin..stripMax: grown by that when no point moved since its last update, else
// recomputed. 1 or 0 as above.
int   modelIndexStripAdded(Model *model, ModelLayer *layer, const float stripMin[3],
                           const float stripMax[3]);
