// table_index.cpp -- key-to-slot buckets of the slot table, kept in the key array's block
#include "core/table_index.h"

#include <cstdint>
#include <cstring>

enum {
    GLUI_INDEX_HASHED = 0,   // keys hashed into the buckets, linear probing
    GLUI_INDEX_DIRECT = 1,   // integer keys in base .. base + buckets - 1: bucket key - base
    GLUI_INDEX_EMPTY = 2,    // direct, the base set by the first key
};

static int gluiTableIndexed(int kind)
{
    return kind == GLUI_TABLE_INTKEY || kind == GLUI_TABLE_STRKEY;
}

size_t gluiTableKeyEntriesSize(int kind, int capacity)
{
    size_t entry = kind == GLUI_TABLE_STRKEY ? sizeof(GluiTableStrKey) : sizeof(GluiTableIntKey);
    return (size_t)capacity * entry;
}

static size_t gluiTableBucketsSize(int kind, int capacity)
{
    return gluiTableIndexed(kind) ? 2 * (size_t)capacity * sizeof(int) : 0;
}

static size_t gluiTableHashesSize(int kind, int capacity)
{
    return kind == GLUI_TABLE_STRKEY ? (size_t)capacity * sizeof(unsigned) : 0;
}

size_t gluiTableKeyBlockSize(int kind, int capacity)
{
    return gluiTableKeyEntriesSize(kind, capacity) + sizeof(GluiTableIndex) +
           gluiTableBucketsSize(kind, capacity) + gluiTableHashesSize(kind, capacity);
}

GluiTableIndex *gluiTableIndexOfBlock(const GluiTable *table)
{
    return (GluiTableIndex *)((char *)table->keys + gluiTableKeyEntriesSize(table->kind, table->capacity));
}

static int *gluiTableBuckets(const GluiTable *table)
{
    return (int *)(gluiTableIndexOfBlock(table) + 1);
}

// String tables keep each used slot's hash: probes compare it before the text, and
// growth and removal never hash a stored text again.
static unsigned *gluiTableHashes(const GluiTable *table)
{
    return (unsigned *)(gluiTableBuckets(table) + 2 * (size_t)table->capacity);
}

static unsigned gluiTableBucketCount(const GluiTable *table)
{
    return 2u * (unsigned)table->capacity;   // capacities are powers of two
}

static int gluiTableSlotKey(const GluiTable *table, int slot)
{
    return ((const GluiTableIntKey *)table->keys)[slot].key;
}

static int gluiTableSlotUsed(const GluiTable *table, int slot)
{
    if (table->kind == GLUI_TABLE_STRKEY)
        return ((const GluiTableStrKey *)table->keys)[slot].used;
    return ((const GluiTableIntKey *)table->keys)[slot].used;
}

// The bucket of an integer key in a direct index; the bucket count when out of range.
static unsigned gluiTableDirectBucket(const GluiTable *table, int key)
{
    unsigned offset = (unsigned)key - (unsigned)gluiTableIndexOfBlock(table)->base;
    return offset < gluiTableBucketCount(table) ? offset : gluiTableBucketCount(table);
}

static unsigned gluiTableHashInt(int key)
{
    uint32_t h = (uint32_t)key * 2654435761u;   // Fibonacci hashing
    return h ^ (h >> 15);
}

// 1 with the hash of a key that fits its field (255 characters at most), else 0;
// the text is read no further than its field would hold.
static int gluiTableHashStr(const char *key, unsigned *hashOut)
{
    uint32_t h = 2166136261u;   // FNV-1a
    const unsigned char *p = (const unsigned char *)key;
    for (int i = 0; p[i]; i++) {
        if (i == GLUI_TABLE_KEY_SIZE - 1)
            return 0;
        h = (h ^ p[i]) * 16777619u;
    }
    *hashOut = h ^ (h >> 15);
    return 1;
}

// The home bucket of a used slot's key in a hashed index.
static unsigned gluiTableHomeOf(const GluiTable *table, int slot)
{
    unsigned h;
    if (table->kind == GLUI_TABLE_STRKEY)
        h = gluiTableHashes(table)[slot];
    else
        h = gluiTableHashInt(gluiTableSlotKey(table, slot));
    return h & (gluiTableBucketCount(table) - 1);
}

// Records the used slot in a hashed index, its stored hash already set.
static void gluiTableIndexPlace(GluiTable *table, int slot)
{
    int *buckets = gluiTableBuckets(table);
    unsigned mask = gluiTableBucketCount(table) - 1;
    unsigned b = gluiTableHomeOf(table, slot);
    while (buckets[b] != 0)
        b = (b + 1) & mask;
    buckets[b] = slot + 1;
}

// Every used slot into the empty buckets, as the index's mode has it.
static void gluiTableIndexFill(GluiTable *table)
{
    int direct = gluiTableIndexOfBlock(table)->mode == GLUI_INDEX_DIRECT;
    for (int i = 0; i < table->capacity; i++) {
        if (!gluiTableSlotUsed(table, i))
            continue;
        if (direct)
            gluiTableBuckets(table)[gluiTableDirectBucket(table, gluiTableSlotKey(table, i))] = i + 1;
        else
            gluiTableIndexPlace(table, i);
    }
}

void gluiTableIndexInsert(GluiTable *table, int slot)
{
    if (!gluiTableIndexed(table->kind))
        return;
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    if (table->kind == GLUI_TABLE_STRKEY) {
        gluiTableHashStr(((const GluiTableStrKey *)table->keys)[slot].key, &gluiTableHashes(table)[slot]);
    } else if (index->mode != GLUI_INDEX_HASHED) {
        int key = gluiTableSlotKey(table, slot);
        if (index->mode == GLUI_INDEX_EMPTY) {
            index->mode = GLUI_INDEX_DIRECT;
            index->base = key;
        }
        unsigned b = gluiTableDirectBucket(table, key);
        if (b < gluiTableBucketCount(table)) {
            gluiTableBuckets(table)[b] = slot + 1;
            return;
        }
        // a key out of the range: hashed until the table grows (the slot is in already)
        index->mode = GLUI_INDEX_HASHED;
        memset(gluiTableBuckets(table), 0, gluiTableBucketsSize(table->kind, table->capacity));
        gluiTableIndexFill(table);
        return;
    }
    gluiTableIndexPlace(table, slot);
}

void gluiTableIndexBuild(GluiTable *table, int lowestFree)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    index->lowestFree = lowestFree;
    index->mode = table->kind == GLUI_TABLE_INTKEY ? GLUI_INDEX_EMPTY : GLUI_INDEX_HASHED;
    index->base = 0;
}

// Integer ids mostly run from some id upwards (points, serials): while every key lies
// within the bucket count of the lowest, each key has its own bucket and no probe.
void gluiTableIndexGrown(GluiTable *table, int oldCapacity)
{
    int kind = table->kind, capacity = table->capacity;
    char *block = (char *)table->keys;
    size_t oldEntries = gluiTableKeyEntriesSize(kind, oldCapacity);
    size_t newEntries = gluiTableKeyEntriesSize(kind, capacity);
    size_t oldHashes = oldEntries + sizeof(GluiTableIndex) + gluiTableBucketsSize(kind, oldCapacity);
    size_t newHashes = newEntries + sizeof(GluiTableIndex) + gluiTableBucketsSize(kind, capacity);
    size_t kept = gluiTableHashesSize(kind, oldCapacity);
    memmove(block + newHashes, block + oldHashes, kept);
    memset(block + newHashes + kept, 0, gluiTableHashesSize(kind, capacity) - kept);
    memset(block + oldEntries, 0, newHashes - oldEntries);   // new key entries, old index
    gluiTableIndexBuild(table, oldCapacity);   // a table grows only when every slot is used
    if (kind == GLUI_TABLE_INTKEY) {
        unsigned low = 0, high = 0;   // keys as offsets from INT_MIN, so that they order
        for (int i = 0; i < oldCapacity; i++) {
            unsigned key = (unsigned)gluiTableSlotKey(table, i) ^ 0x80000000u;
            if (i == 0 || key < low)
                low = key;
            if (i == 0 || key > high)
                high = key;
        }
        GluiTableIndex *index = gluiTableIndexOfBlock(table);
        index->base = (int)(low ^ 0x80000000u);
        if (high - low < gluiTableBucketCount(table)) {
            index->mode = GLUI_INDEX_DIRECT;
            int *buckets = gluiTableBuckets(table);
            for (int i = 0; i < oldCapacity; i++)
                buckets[(unsigned)gluiTableSlotKey(table, i) - (unsigned)index->base] = i + 1;
            return;
        }
        index->mode = GLUI_INDEX_HASHED;
    }
    if (gluiTableIndexed(kind))
        gluiTableIndexFill(table);
}

// Linear probing without tombstones: the entries after the hole move back into it
// unless their home bucket lies between the hole and where they sit.
void gluiTableIndexErase(GluiTable *table, int slot)
{
    if (!gluiTableIndexed(table->kind))
        return;
    int *buckets = gluiTableBuckets(table);
    if (gluiTableIndexOfBlock(table)->mode != GLUI_INDEX_HASHED) {
        buckets[gluiTableDirectBucket(table, gluiTableSlotKey(table, slot))] = 0;
        return;
    }
    unsigned mask = gluiTableBucketCount(table) - 1;
    unsigned hole = gluiTableHomeOf(table, slot);
    while (buckets[hole] != slot + 1) {
        if (buckets[hole] == 0)
            return;   // not recorded: nothing to forget
        hole = (hole + 1) & mask;
    }
    unsigned j = hole;
    for (;;) {
        j = (j + 1) & mask;
        if (buckets[j] == 0)
            break;
        unsigned home = gluiTableHomeOf(table, buckets[j] - 1);
        int stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays)
            continue;
        buckets[hole] = buckets[j];
        hole = j;
    }
    buckets[hole] = 0;
}

int gluiTableIndexSlotOfInt(const GluiTable *table, int key)
{
    const int *buckets = gluiTableBuckets(table);
    const GluiTableIndex *index = gluiTableIndexOfBlock(table);
    if (index->mode == GLUI_INDEX_DIRECT) {
        unsigned b = gluiTableDirectBucket(table, key);
        return b < gluiTableBucketCount(table) ? buckets[b] - 1 : -1;
    }
    if (index->mode == GLUI_INDEX_EMPTY)
        return -1;
    const GluiTableIntKey *keys = (const GluiTableIntKey *)table->keys;
    unsigned mask = gluiTableBucketCount(table) - 1;
    for (unsigned b = gluiTableHashInt(key) & mask; buckets[b] != 0; b = (b + 1) & mask) {
        int slot = buckets[b] - 1;
        if (keys[slot].key == key)
            return slot;
    }
    return -1;
}

int gluiTableIndexSlotOfStr(const GluiTable *table, const char *key)
{
    const int *buckets = gluiTableBuckets(table);
    const unsigned *hashes = gluiTableHashes(table);
    const GluiTableStrKey *keys = (const GluiTableStrKey *)table->keys;
    unsigned mask = gluiTableBucketCount(table) - 1;
    unsigned h;
    if (!key || !gluiTableHashStr(key, &h))
        return -1;
    for (unsigned b = h & mask; buckets[b] != 0; b = (b + 1) & mask) {
        int slot = buckets[b] - 1;
        if (hashes[slot] == h && strcmp(keys[slot].key, key) == 0)
            return slot;
    }
    return -1;
}
