// passes.cpp -- the texture passes of a layer, and the shared-array slots they fill
#include "scene/passes.h"

// Plans the passes of a layer by walking its image slots, and hands each pass to a callback.
// Vertex counting runs the same walk with a callback that only counts, so the sizes follow the
// plan that drawing uses. The count covers strips once per storing pass, lines once per layer, and
// the child models recursively.
enum { SCENE_DISPLACE_SCAN_LIMIT = 5 };

static void *sceneSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Slot k of the layer; a slot of mode 0 counts as missing.
static ModelImageSlot *sceneLayerSlot(ModelLayer *layer, int k)
{
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, k);
    return slot && slot->mode != MODEL_IMAGE_NONE ? slot : nullptr;
}

int sceneLayerPasses(ModelLayer *layer, ScenePassVisit visit, void *data)
{
    if (!layer)
        return 0;
    ModelImageSlot *firstDisplace = nullptr;
    int displaceCount = 0, otherMet = 0;
    // This scan follows table positions, not slot numbers, and ends at the fifth displace slot. It
    // also sees slots of mode 0, which set otherMet.
    for (int i = 0; i < layer->imageSlots.capacity && displaceCount < SCENE_DISPLACE_SCAN_LIMIT; i++) {
        ModelImageSlot *slot = (ModelImageSlot *)sceneSlot(&layer->imageSlots, i);
        if (!slot)
            continue;
        if (slot->mode == MODEL_IMAGE_DISPLACE) {
            if (!firstDisplace)
                firstDisplace = slot;
            displaceCount++;
        } else {
            otherMet = 1;
        }
    }
    int passes = 0;
    ModelImageSlot *slot1 = sceneLayerSlot(layer, 1);
    if (slot1 && slot1->strength < 1.0f && slot1->mode != MODEL_IMAGE_DISPLACE) {
        if (visit)
            visit(data, nullptr, 0);
        passes++;
    }
    for (int k = 1;; k++) {
        ModelImageSlot *slot = sceneLayerSlot(layer, k);
        int isDisplace = slot && slot->mode == MODEL_IMAGE_DISPLACE;
        // Displace slots are passed over when another kind was met; otherwise only the first one
        // gets a pass. With no slots at all both pointers are null and match, so k = 1 still gives
        // a plain pass. Example: slot 1 decal at strength 0.5, slot 2 displace, slot 3 cube map
        // visits 0, 1 and 3.
        if ((otherMet && !isDisplace) || (!otherMet && slot == firstDisplace)) {
            if (visit)
                visit(data, slot, k);
            passes++;
        }
        if (!sceneLayerSlot(layer, k + 1))
            break;
    }
    return passes;
}

static void sceneCountStoringPass(void *data, ModelImageSlot *slot, int passIndex)
{
    (void)slot;
    // Higher passes are visited but store nothing, so they must not add slots.
    if (passIndex < MODEL_PASS_COUNT)
        (*(int *)data)++;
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
        int passes = 0;
        sceneLayerPasses(layer, sceneCountStoringPass, &passes);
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
        // Example: 2 passes, a strip of 5 and a line of 4 give 2 * 5 + 4 = 14, or 28 when
        // mirrored.
        total += layer->mirror ? 2 * points : points;
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)sceneSlot(&model->children, i);
        if (child && child->model)
            total += sceneCountVertices(child->model);
    }
    return total;
}
