// passes.cpp -- the texture passes of a layer
#include "model/passes.h"

// Walks a layer's image slots twice to settle its texture passes: first to learn whether it holds
// anything but displace slots, then by slot number to hand each pass to a callback. The stored
// count runs the same plan with a counting callback, so both follow one set of rules.
enum { MODEL_DISPLACE_SCAN_LIMIT = 5 };

static void *modelPassSlot(GluiTable *table, int i)
{
    return gluiTableGet(table, i, 0);
}

// Slot k of the layer; a slot of mode 0 counts as missing.
static ModelImageSlot *modelPassLayerSlot(ModelLayer *layer, int k)
{
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, k);
    return slot && slot->mode != MODEL_IMAGE_NONE ? slot : nullptr;
}

int modelLayerPassPlan(ModelLayer *layer, ModelPassVisit visit, void *data)
{
    if (!layer)
        return 0;
    ModelImageSlot *firstDisplace = nullptr;
    int displaceCount = 0, otherMet = 0;
    for (int i = 0; i < layer->imageSlots.capacity && displaceCount < MODEL_DISPLACE_SCAN_LIMIT; i++) {
        ModelImageSlot *slot = (ModelImageSlot *)modelPassSlot(&layer->imageSlots, i);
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
    ModelImageSlot *slot1 = modelPassLayerSlot(layer, 1);
    if (slot1 && slot1->strength < 1.0f && slot1->mode != MODEL_IMAGE_DISPLACE) {
        if (visit)
            visit(data, nullptr, 0);
        passes++;
    }
    for (int k = 1;; k++) {
        ModelImageSlot *slot = modelPassLayerSlot(layer, k);
        int isDisplace = slot && slot->mode == MODEL_IMAGE_DISPLACE;
        // Displace slots get no pass beside other slots: decal, displace, reflect gives passes 1
        // and 3. Among displace slots alone, only the first one met can match. A layer without
        // slots has null on both sides here and gets one plain pass with index 1.
        if ((otherMet && !isDisplace) || (!otherMet && slot == firstDisplace)) {
            if (visit)
                visit(data, slot, k);
            passes++;
        }
        if (!modelPassLayerSlot(layer, k + 1))
            break;
    }
    return passes;
}

static void modelPassCountStoring(void *data, ModelImageSlot *slot, int passIndex)
{
    (void)slot;
    if (passIndex < MODEL_PASS_COUNT)
        (*(int *)data)++;
}

// With a base pass and decal slots 1 to 5 the plan has six passes, but only indices 0 to 3 count
// here: 4.
int modelLayerStoredPasses(ModelLayer *layer)
{
    int passes = 0;
    modelLayerPassPlan(layer, modelPassCountStoring, &passes);
    return passes;
}
