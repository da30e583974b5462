// build_index.cpp -- key-to-slot lookups beside the integer-keyed tables of the model being parsed
#include "model/build_index.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// One key outside the direct range and its table slot.
struct ModelIndexPair {
    int key;
    int slot;   // -1 for an empty entry
};

// One indexed table, or (kind 0) the box record of one layer.
struct ModelIndexEntry {
    int             owner;       // layer slot + 1; 0 for the model level
    int             kind;        // MODEL_INDEX_*, 0 for a layer's box record
    int             slot;        // image slot number (uvs), else 0
    const void     *keysSeen;    // the table's key array and count when last seen
    int             countSeen;   // -1: not seen yet
    int             dense;       // every used slot lies below count: the next free slot is count
    int             keyed;       // direct and pairs hold every key of the table
    int            *direct;      // ids are mostly 1..n: direct[key] = slot + 1, 0 for none
    int             directSize;
    ModelIndexPair *pairs;       // the other keys, open addressing
    int             pairSize;    // 0 or a power of two, at least twice pairUsed
    int             pairUsed;
    int             boxMoves;    // box records: modelIndexMoves when the box was last up to date
    const ModelLayer *layerSeen; // the layer record and layer array it was last reached by:
    const void     *layersSeen;  // while neither moved, the same pointer is the same layer
};

enum { MODEL_INDEX_KINDS = MODEL_INDEX_UVS + 1 };
static_assert(MODEL_INDEX_KINDS == 8, "one -1 per kind below");

static Model           *modelIndexModel = nullptr;     // the model being indexed; null when none
static int              modelIndexSerial = 0;          // its serial id: a freed model's address may come back
static ModelIndexEntry *modelIndexEntries = nullptr;   // every index made for it
static int              modelIndexEntryCount = 0;
static int              modelIndexEntryCapacity = 0;
static int              modelIndexLast[MODEL_INDEX_KINDS] = { -1, -1, -1, -1, -1, -1, -1, -1 };  // entry used last per kind
static int              modelIndexMoves = 0;           // points moved so far in this model
static ModelLayer      *modelIndexLayerFound = nullptr;   // the layer modelIndexLayer found last,
static const void      *modelIndexLayersSeen = nullptr;   // in this layer array
static int              modelIndexLayerCount = -1;        // holding this many layers

static void modelIndexForget()
{
    modelIndexLayerFound = nullptr;
    modelIndexLayersSeen = nullptr;
    modelIndexLayerCount = -1;
    modelIndexEntryCount = 0;
    for (int &last : modelIndexLast)
        last = -1;
    modelIndexMoves = 0;
}

int modelIndexBegin(Model *model)
{
    if (!model)
        return 0;
    modelIndexEnd();
    modelIndexModel = model;
    modelIndexSerial = model->serialId;
    return 1;
}

void modelIndexEnd()
{
    for (int i = 0; i < modelIndexEntryCount; i++) {
        free(modelIndexEntries[i].direct);
        free(modelIndexEntries[i].pairs);
    }
    free(modelIndexEntries);
    modelIndexEntries = nullptr;
    modelIndexEntryCapacity = 0;
    modelIndexForget();
    modelIndexModel = nullptr;
    modelIndexSerial = 0;
}

int modelIndexActive(const Model *model)
{
    return model && model == modelIndexModel && model->serialId == modelIndexSerial;
}

// Slot of the layer record in the model's layer table, + 1; 0 for none; -1 when the
// pointer is not a record of that table.
static int modelIndexOwner(const Model *model, const ModelLayer *layer)
{
    if (!layer)
        return 0;
    const GluiTable *layers = &model->layers;
    if (!layers->data || layers->elementSize <= 0)
        return -1;
    intptr_t offset = (const char *)layer - (const char *)layers->data;
    if (offset < 0 || offset % layers->elementSize != 0)
        return -1;
    intptr_t slot = offset / layers->elementSize;
    return slot < layers->capacity ? (int)slot + 1 : -1;
}

static ModelIndexEntry *modelIndexNewEntry(int owner, int kind, int slot)
{
    if (modelIndexEntryCount == modelIndexEntryCapacity) {
        int capacity = modelIndexEntryCapacity ? modelIndexEntryCapacity * 2 : 16;
        void *grown = realloc(modelIndexEntries, (size_t)capacity * sizeof(ModelIndexEntry));
        if (!grown)
            return nullptr;
        modelIndexEntries = (ModelIndexEntry *)grown;
        modelIndexEntryCapacity = capacity;
    }
    ModelIndexEntry *entry = &modelIndexEntries[modelIndexEntryCount];
    memset(entry, 0, sizeof *entry);
    entry->owner = owner;
    entry->kind = kind;
    entry->slot = slot;
    entry->countSeen = -1;
    entry->boxMoves = -1;
    modelIndexLast[kind] = modelIndexEntryCount++;
    return entry;
}

// The entry of one table of the indexed model (made on first use); null when not indexing.
static ModelIndexEntry *modelIndexEntryFor(const Model *model, const ModelLayer *layer, int kind,
                                           int slot)
{
    if (!modelIndexActive(model) || kind < 0 || kind >= MODEL_INDEX_KINDS)
        return nullptr;
    int owner = modelIndexOwner(model, layer);
    if (owner < 0)
        return nullptr;
    if (kind != MODEL_INDEX_UVS)
        slot = 0;
    int last = modelIndexLast[kind];
    if (last >= 0 && modelIndexEntries[last].owner == owner && modelIndexEntries[last].slot == slot)
        return &modelIndexEntries[last];
    for (int i = 0; i < modelIndexEntryCount; i++) {
        ModelIndexEntry *entry = &modelIndexEntries[i];
        if (entry->kind == kind && entry->owner == owner && entry->slot == slot) {
            modelIndexLast[kind] = i;
            return entry;
        }
    }
    return modelIndexNewEntry(owner, kind, slot);
}

// modelIndexEntryFor without working out the layer's slot when the entry used last
// for this kind was reached by the same layer record in the same layer array.
static ModelIndexEntry *modelIndexEntryQuick(const Model *model, const ModelLayer *layer, int kind,
                                             int slot)
{
    if (modelIndexActive(model) && kind >= 0 && kind < MODEL_INDEX_KINDS && modelIndexLast[kind] >= 0) {
        ModelIndexEntry *last = &modelIndexEntries[modelIndexLast[kind]];
        if (last->layerSeen == layer && (!layer || last->layersSeen == model->layers.data) &&
            last->slot == (kind == MODEL_INDEX_UVS ? slot : 0))
            return last;
    }
    ModelIndexEntry *entry = modelIndexEntryFor(model, layer, kind, slot);
    if (entry) {
        entry->layerSeen = layer;
        entry->layersSeen = model->layers.data;
    }
    return entry;
}

static unsigned modelIndexHash(int key, int size)
{
    return ((unsigned)key * 2654435761u) & (unsigned)(size - 1);
}

static void modelIndexPairInsert(ModelIndexPair *pairs, int size, int key, int slot)
{
    unsigned i = modelIndexHash(key, size);
    while (pairs[i].slot >= 0)
        i = (i + 1) & (unsigned)(size - 1);
    pairs[i].key = key;
    pairs[i].slot = slot;
}

static int modelIndexPairsGrow(ModelIndexEntry *entry)
{
    int size = entry->pairSize ? entry->pairSize * 2 : 16;
    ModelIndexPair *pairs = (ModelIndexPair *)malloc((size_t)size * sizeof(ModelIndexPair));
    if (!pairs)
        return 0;
    for (int i = 0; i < size; i++)
        pairs[i].slot = -1;
    for (int i = 0; i < entry->pairSize; i++) {
        if (entry->pairs[i].slot >= 0)
            modelIndexPairInsert(pairs, size, entry->pairs[i].key, entry->pairs[i].slot);
    }
    free(entry->pairs);
    entry->pairs = pairs;
    entry->pairSize = size;
    return 1;
}

// The direct array reaches past key; only for keys near the table's size, so that
// scattered large ids cost no memory.
static int modelIndexDirectReach(ModelIndexEntry *entry, int key, int count)
{
    if (key <= 0 || key > 4 * count + 1024)
        return 0;
    int size = entry->directSize ? entry->directSize : 1024;
    while (size <= key)
        size *= 2;
    int *direct = (int *)realloc(entry->direct, (size_t)size * sizeof(int));
    if (!direct)
        return 0;
    memset(direct + entry->directSize, 0, (size_t)(size - entry->directSize) * sizeof(int));
    entry->direct = direct;
    entry->directSize = size;
    return 1;
}

// Records key at slot; 0 when out of memory.
static int modelIndexPut(ModelIndexEntry *entry, int key, int slot, int count)
{
    if ((key > 0 && key < entry->directSize) || modelIndexDirectReach(entry, key, count)) {
        entry->direct[key] = slot + 1;
        return 1;
    }
    if ((entry->pairUsed + 1) * 2 > entry->pairSize && !modelIndexPairsGrow(entry))
        return 0;
    modelIndexPairInsert(entry->pairs, entry->pairSize, key, slot);
    entry->pairUsed++;
    return 1;
}

// Table slot of the key, or -1. A key may sit among the pairs although the direct
// range has grown past it since it was recorded.
static int modelIndexLookup(const ModelIndexEntry *entry, int key)
{
    if (key > 0 && key < entry->directSize && entry->direct[key] > 0)
        return entry->direct[key] - 1;
    if (entry->pairUsed == 0)
        return -1;
    unsigned i = modelIndexHash(key, entry->pairSize);
    while (entry->pairs[i].slot >= 0) {
        if (entry->pairs[i].key == key)
            return entry->pairs[i].slot;
        i = (i + 1) & (unsigned)(entry->pairSize - 1);
    }
    return -1;
}

static void *modelIndexElement(const GluiTable *table, int slot)
{
    return (char *)table->data + (size_t)slot * (size_t)table->elementSize;
}

// Records every key of the table anew; 0 when out of memory.
static int modelIndexRekey(ModelIndexEntry *entry, const GluiTable *table)
{
    if (entry->direct)
        memset(entry->direct, 0, (size_t)entry->directSize * sizeof(int));
    for (int i = 0; i < entry->pairSize; i++)
        entry->pairs[i].slot = -1;
    entry->pairUsed = 0;
    entry->keyed = 0;
    const GluiTableIntKey *keys = (const GluiTableIntKey *)table->keys;
    for (int i = 0; keys && i < table->capacity; i++) {
        if (keys[i].used && !modelIndexPut(entry, keys[i].key, i, table->count))
            return 0;
    }
    entry->keyed = 1;
    return 1;
}

// Whether the table is dense, from its key array.
static int modelIndexDense(const GluiTable *table)
{
    const GluiTableIntKey *keys = (const GluiTableIntKey *)table->keys;
    int highest = -1;
    for (int i = 0; keys && i < table->capacity; i++) {
        if (keys[i].used)
            highest = i;
    }
    return highest + 1 == table->count;
}

// The entry, up to date with the table (and with every key recorded when needKeys);
// null when the table cannot be indexed.
static ModelIndexEntry *modelIndexReady(const Model *model, const ModelLayer *layer, int kind,
                                        int slot, const GluiTable *table, int needKeys)
{
    if (!table || table->kind != GLUI_TABLE_INTKEY || table->elementSize <= 0 || kind == 0)
        return nullptr;
    ModelIndexEntry *entry = modelIndexEntryQuick(model, layer, kind, slot);
    if (!entry)
        return nullptr;
    if (entry->countSeen != table->count || entry->keysSeen != table->keys) {
        entry->dense = modelIndexDense(table);
        entry->keyed = 0;
        entry->keysSeen = table->keys;
        entry->countSeen = table->count;
    }
    if (needKeys && !entry->keyed && !modelIndexRekey(entry, table)) {
        entry->countSeen = -1;
        return nullptr;
    }
    return entry;
}

ModelLayer *modelIndexLayer(Model *model, const char *name)
{
    // while no layer was added or removed and the array did not move, the record found
    // last is still the one of that name
    if (modelIndexActive(model) && name && modelIndexLayerFound &&
        modelIndexLayersSeen == model->layers.data && modelIndexLayerCount == model->layers.count &&
        strcmp(modelIndexLayerFound->name, name) == 0)
        return modelIndexLayerFound;
    ModelLayer *layer = modelFindLayer(model, name);
    if (layer && modelIndexActive(model)) {
        modelIndexLayerFound = layer;
        modelIndexLayersSeen = model->layers.data;
        modelIndexLayerCount = model->layers.count;
    }
    return layer;
}

ModelPoint *modelIndexPoint(Model *model, int pointId)
{
    // the lookup of every strip point: the entry used last for points, when it is
    // current, answers without the general path's checks
    int last = modelIndexLast[MODEL_INDEX_POINTS];
    if (last >= 0 && modelIndexActive(model)) {
        const ModelIndexEntry *entry = &modelIndexEntries[last];
        const GluiTable *table = &model->points;
        if (entry->owner == 0 && entry->keyed && entry->countSeen == table->count &&
            entry->keysSeen == table->keys) {
            int found = modelIndexLookup(entry, pointId);
            return found < 0 ? nullptr : (ModelPoint *)modelIndexElement(table, found);
        }
    }
    return (ModelPoint *)modelIndexFind(model, nullptr, MODEL_INDEX_POINTS, 0, &model->points, pointId);
}

void *modelIndexFind(Model *model, const ModelLayer *layer, int kind, int slot, GluiTable *table,
                     int key)
{
    ModelIndexEntry *entry = modelIndexReady(model, layer, kind, slot, table, 1);
    if (!entry)
        return gluiTableFind(table, key);
    int found = modelIndexLookup(entry, key);
    return found < 0 ? nullptr : modelIndexElement(table, found);
}

// Takes slot count directly when the table is dense and has room: the very slot
// gluiTableAdd would take after its two scans. Otherwise the table adds it itself.
static void *modelIndexPlace(ModelIndexEntry *entry, GluiTable *table, int key)
{
    GluiTableIntKey *keys = (GluiTableIntKey *)table->keys;
    int next = table->count;
    void *element;
    int placed;
    if (entry->dense && keys && next < table->capacity && !keys[next].used) {
        keys[next].used = 1;
        keys[next].key = key;
        table->count++;
        placed = next;
        element = modelIndexElement(table, next);
    } else {
        element = gluiTableAdd(table, key);
        if (!element)
            return nullptr;
        placed = (int)(((char *)element - (char *)table->data) / table->elementSize);
        entry->dense = entry->dense && placed == next;
    }
    if (entry->keyed && !modelIndexPut(entry, key, placed, table->count))
        entry->keyed = 0;
    entry->keysSeen = table->keys;
    entry->countSeen = table->count;
    return element;
}

void *modelIndexAdd(Model *model, const ModelLayer *layer, int kind, int slot, GluiTable *table,
                    int key)
{
    ModelIndexEntry *entry = modelIndexReady(model, layer, kind, slot, table, 1);
    if (!entry)
        return gluiTableAdd(table, key);
    int found = modelIndexLookup(entry, key);
    if (found >= 0)
        return modelIndexElement(table, found);
    return modelIndexPlace(entry, table, key);
}

void *modelIndexAppend(Model *model, const ModelLayer *layer, int kind, GluiTable *table, int key)
{
    ModelIndexEntry *entry = modelIndexReady(model, layer, kind, 0, table, 0);
    if (!entry)
        return gluiTableAdd(table, key);
    return modelIndexPlace(entry, table, key);
}

void modelIndexPointMoved(Model *model)
{
    if (modelIndexActive(model))
        modelIndexMoves++;
}

static void modelIndexLayerBoxDone(Model *model, const ModelLayer *layer)
{
    ModelIndexEntry *entry = modelIndexEntryQuick(model, layer, 0, 0);
    if (entry)
        entry->boxMoves = modelIndexMoves;
}

// Grows min..max by the points; started says whether the box holds a point yet.
// 0 for a missing point or id array.
static int modelIndexGrowBox(Model *model, const int *pointIds, int count, int *started,
                             float min[3], float max[3])
{
    if (!pointIds)
        return 0;
    for (int i = 0; i < count; i++) {
        const ModelPoint *point = modelIndexPoint(model, pointIds[i]);
        if (!point)
            return 0;
        const float p[3] = { point->x, point->y, point->z };
        for (int a = 0; a < 3; a++) {
            if (!*started || p[a] < min[a])
                min[a] = p[a];
            if (!*started || p[a] > max[a])
                max[a] = p[a];
        }
        *started = 1;
    }
    return 1;
}

static void modelIndexSetLayerBox(ModelLayer *layer, const float min[3], const float max[3])
{
    for (int a = 0; a < 3; a++) {
        layer->boxMin[a] = min[a];
        layer->boxMax[a] = max[a];
        layer->center[a] = min[a] + (max[a] - min[a]) * 0.5f;
    }
}

int modelIndexUpdateLayerBounds(Model *model, ModelLayer *layer)
{
    if (!model || !layer)
        return 0;
    float min[3] = { 0, 0, 0 }, max[3] = { 0, 0, 0 };
    int started = 0;
    // walked by slot index: the tables' one cursor stays the caller's
    for (int i = 0; i < layer->polygons.capacity; i++) {
        const ModelPolygon *polygon = (const ModelPolygon *)gluiTableGet(&layer->polygons, i, 0);
        if (polygon && !modelIndexGrowBox(model, polygon->pointIds, polygon->count, &started, min, max))
            return 0;
    }
    for (int i = 0; i < layer->lines.capacity; i++) {
        const ModelLine *line = (const ModelLine *)gluiTableGet(&layer->lines, i, 0);
        if (line && !modelIndexGrowBox(model, line->pointIds, line->count, &started, min, max))
            return 0;
    }
    if (!started)
        return 0;
    modelIndexSetLayerBox(layer, min, max);
    modelIndexLayerBoxDone(model, layer);
    return 1;
}

int modelIndexStripAdded(Model *model, ModelLayer *layer, const float stripMin[3],
                         const float stripMax[3])
{
    if (!model || !layer)
        return 0;
    int first = gluiTableCount(&layer->polygons) + gluiTableCount(&layer->lines) == 1;
    ModelIndexEntry *box = modelIndexEntryQuick(model, layer, 0, 0);
    if (!box || !(first || box->boxMoves == modelIndexMoves))
        return modelIndexUpdateLayerBounds(model, layer);
    // the same minimum and maximum as a recompute (a zero may keep another sign)
    float min[3], max[3];
    for (int a = 0; a < 3; a++) {
        min[a] = first || stripMin[a] < layer->boxMin[a] ? stripMin[a] : layer->boxMin[a];
        max[a] = first || stripMax[a] > layer->boxMax[a] ? stripMax[a] : layer->boxMax[a];
    }
    modelIndexSetLayerBox(layer, min, max);
    box->boxMoves = modelIndexMoves;
    return 1;
}
