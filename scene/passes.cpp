// passes.cpp -- the shared-array slots that the texture passes of a model tree fill
#include "scene/passes.h"

// Adds up the shared-array slots for a model and, by recursion, its child models. Table indices
// run to the capacity and empty slots are skipped. The child links must form no cycle, or the
// recursion would not end.
static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

long long sceneCountVertices(Model *model)
{
    if (!model)
        return 0;
    long long total = 0;
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)sceneSlot(&model->layers, i);
        if (!layer)
            continue;
        int passes = modelLayerStoredPasses(layer);
        long long points = 0;
        for (int j = 0; j < layer->polygons.capacity; j++) {
            ModelPolygon *polygon = (ModelPolygon *)sceneSlot(&layer->polygons, j);
            if (polygon)
                points += (long long)passes * polygon->count;
        }
        for (int j = 0; j < layer->lines.capacity; j++) {
            ModelLine *line = (ModelLine *)sceneSlot(&layer->lines, j);
            if (line)
                points += line->count;
        }
        // With 2 stored passes, one strip of 5 points and one line of 3 give 2 * 5 + 3 = 13, or 26
        // for a mirror layer.
        total += layer->mirror ? 2 * points : points;
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (child && child->model)
            total += sceneCountVertices(child->model);
    }
    return total;
}
