// table_index.cpp -- how the slot table finds a key's slot without a scan
#include "core/table_index.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

enum {
    GLUI_INDEX_SCAN = 0,     // no index (no-key tables, or memory ran out): lookups scan
    GLUI_INDEX_EMPTY = 1,    // an integer table that has held no key yet
    GLUI_INDEX_BY_SLOT = 2,  // every used slot s holds the key base + s
    GLUI_INDEX_DIRECT = 3,   // buckets[key - base] for keys base .. base + buckets - 1
    GLUI_INDEX_HASHED = 4,   // keys hashed into the buckets, linear probing
};

size_t gluiTableKeyBlockSize(int kind, int capacity)
{
    return gluiTableKeyEntriesSize(kind, capacity) + sizeof(GluiTableIndex);
}

static size_t gluiTableBucketBytes(int capacity)
{
    return 2 * (size_t)capacity * sizeof(GluiTableBucket);
}

static unsigned gluiTableBucketCount(const GluiTable *table)
{
    return 2u * (unsigned)table->capacity;   // capacities are powers of two
}

static int gluiTableSlotUsed(const GluiTable *table, int slot)
{
    if (table->kind == GLUI_TABLE_STRKEY)
        return ((const GluiTableStrKey *)table->keys)[slot].used;
    return ((const GluiTableIntKey *)table->keys)[slot].used;
}

static int gluiTableSlotKey(const GluiTable *table, int slot)
{
    return ((const GluiTableIntKey *)table->keys)[slot].key;
}

static const char *gluiTableSlotText(const GluiTable *table, int slot)
{
    return ((const GluiTableStrKey *)table->keys)[slot].key;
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

// The home bucket of a hashed bucket's entry: string tables store the hash itself.
static unsigned gluiTableHomeOf(const GluiTable *table, const GluiTableBucket *bucket)
{
    unsigned h = table->kind == GLUI_TABLE_STRKEY ? bucket->tag : gluiTableHashInt((int)bucket->tag);
    return h & (gluiTableBucketCount(table) - 1);
}

static void gluiTableIndexPlace(GluiTable *table, unsigned tag, int slot)
{
    GluiTableBucket *buckets = gluiTableIndexOfBlock(table)->buckets;
    GluiTableBucket entry = { tag, slot + 1 };
    unsigned mask = gluiTableBucketCount(table) - 1;
    unsigned b = gluiTableHomeOf(table, &entry);
    while (buckets[b].slot != 0)
        b = (b + 1) & mask;
    buckets[b] = entry;
}

// The tag of a used slot's key; string texts are hashed.
static unsigned gluiTableTagOf(const GluiTable *table, int slot)
{
    unsigned h = 0;
    if (table->kind == GLUI_TABLE_STRKEY)
        gluiTableHashStr(gluiTableSlotText(table, slot), &h);
    else
        h = (unsigned)gluiTableSlotKey(table, slot);
    return h;
}

// Every used slot into the empty buckets, direct or hashed.
static void gluiTableIndexFill(GluiTable *table)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    for (int i = 0; i < table->capacity; i++) {
        if (!gluiTableSlotUsed(table, i))
            continue;
        unsigned tag = gluiTableTagOf(table, i);
        if (index->mode == GLUI_INDEX_DIRECT)
            index->buckets[tag - (unsigned)index->base] = { tag, i + 1 };
        else
            gluiTableIndexPlace(table, tag, i);
    }
}

static void gluiTableIndexToScan(GluiTable *table)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    free(index->buckets);
    index->buckets = nullptr;
    index->mode = GLUI_INDEX_SCAN;
}

// Chooses how an integer table's keys are found from the keys it holds and indexes them.
static void gluiTableIndexRebuildInt(GluiTable *table)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    int first = -1;
    unsigned bySlotBase = 0, low = 0, high = 0;   // low and high as offsets from INT_MIN
    int bySlot = 1;
    for (int i = 0; i < table->capacity; i++) {
        if (!gluiTableSlotUsed(table, i))
            continue;
        unsigned key = (unsigned)gluiTableSlotKey(table, i);
        if (first < 0) {
            first = i;
            bySlotBase = key - (unsigned)i;
            low = high = key ^ 0x80000000u;
        }
        bySlot = bySlot && key - bySlotBase == (unsigned)i;
        if ((key ^ 0x80000000u) < low)
            low = key ^ 0x80000000u;
        if ((key ^ 0x80000000u) > high)
            high = key ^ 0x80000000u;
    }
    if (first < 0 || bySlot) {
        free(index->buckets);
        index->buckets = nullptr;
        index->mode = first < 0 ? GLUI_INDEX_EMPTY : GLUI_INDEX_BY_SLOT;
        index->base = (int)bySlotBase;
        return;
    }
    size_t bytes = gluiTableBucketBytes(table->capacity);
    GluiTableBucket *buckets = (GluiTableBucket *)realloc(index->buckets, bytes);
    if (!buckets) {
        gluiTableIndexToScan(table);
        return;
    }
    memset(buckets, 0, bytes);
    index->buckets = buckets;
    unsigned count = gluiTableBucketCount(table), range = high - low;
    if (range < count) {
        // the spare room split below and above, so that keys coming in either
        // direction seldom leave the range
        index->mode = GLUI_INDEX_DIRECT;
        index->base = (int)((low - (count - 1 - range) / 2) ^ 0x80000000u);
    } else {
        index->mode = GLUI_INDEX_HASHED;
    }
    gluiTableIndexFill(table);
}

void gluiTableIndexBuild(GluiTable *table)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    index->lowestFree = 0;
    index->base = 0;
    index->lastFound = 0;
    index->buckets = nullptr;
    index->mode = GLUI_INDEX_SCAN;
    if (table->kind == GLUI_TABLE_INTKEY) {
        index->mode = GLUI_INDEX_EMPTY;
    } else if (table->kind == GLUI_TABLE_STRKEY) {
        index->buckets = (GluiTableBucket *)calloc(1, gluiTableBucketBytes(table->capacity));
        if (index->buckets)
            index->mode = GLUI_INDEX_HASHED;
    }
}

void gluiTableIndexGrown(GluiTable *table, int oldCapacity)
{
    char *block = (char *)table->keys;
    size_t oldEntries = gluiTableKeyEntriesSize(table->kind, oldCapacity);
    GluiTableIndex old;
    memcpy(&old, block + oldEntries, sizeof old);
    memset(block + oldEntries, 0, gluiTableKeyBlockSize(table->kind, table->capacity) - oldEntries);
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    *index = old;
    index->lowestFree = oldCapacity;   // a table grows only when every slot is used
    if (table->kind == GLUI_TABLE_INTKEY) {
        // by slot, and every slot used: so it stays; the new slots are all free
        if (old.mode != GLUI_INDEX_BY_SLOT)
            gluiTableIndexRebuildInt(table);
        return;
    }
    if (table->kind != GLUI_TABLE_STRKEY)
        return;
    index->buckets = (GluiTableBucket *)calloc(1, gluiTableBucketBytes(table->capacity));
    if (!index->buckets) {
        free(old.buckets);
        index->mode = GLUI_INDEX_SCAN;
        return;
    }
    index->mode = GLUI_INDEX_HASHED;
    if (!old.buckets) {
        gluiTableIndexFill(table);
        return;
    }
    // the old buckets hold every hash: no text is hashed again
    for (int b = 0; b < 2 * oldCapacity; b++) {
        if (old.buckets[b].slot != 0)
            gluiTableIndexPlace(table, old.buckets[b].tag, old.buckets[b].slot - 1);
    }
    free(old.buckets);
}

void gluiTableIndexCopied(GluiTable *table)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    if (!index->buckets)
        return;
    size_t bytes = gluiTableBucketBytes(table->capacity);
    GluiTableBucket *buckets = (GluiTableBucket *)malloc(bytes);
    if (!buckets) {
        index->buckets = nullptr;   // the source's stay the source's
        index->mode = GLUI_INDEX_SCAN;
        return;
    }
    memcpy(buckets, index->buckets, bytes);
    index->buckets = buckets;
}

size_t gluiTableIndexOutsideBytes(const GluiTable *table)
{
    return gluiTableIndexOfBlock(table)->buckets ? gluiTableBucketBytes(table->capacity) : 0;
}

void gluiTableIndexRelease(GluiTable *table)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    free(index->buckets);
    index->buckets = nullptr;
}

void gluiTableIndexInsert(GluiTable *table, int slot)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    if (table->kind == GLUI_TABLE_STRKEY) {
        if (index->mode == GLUI_INDEX_HASHED)
            gluiTableIndexPlace(table, gluiTableTagOf(table, slot), slot);
        return;
    }
    if (table->kind != GLUI_TABLE_INTKEY)
        return;
    unsigned key = (unsigned)gluiTableSlotKey(table, slot);
    unsigned offset = key - (unsigned)index->base;
    switch (index->mode) {
    case GLUI_INDEX_EMPTY:
        index->mode = GLUI_INDEX_BY_SLOT;
        index->base = (int)(key - (unsigned)slot);
        return;
    case GLUI_INDEX_BY_SLOT:
        if (offset != (unsigned)slot)
            gluiTableIndexRebuildInt(table);   // the slot is in already
        return;
    case GLUI_INDEX_DIRECT:
        if (offset < gluiTableBucketCount(table))
            index->buckets[offset] = { key, slot + 1 };
        else
            gluiTableIndexRebuildInt(table);
        return;
    case GLUI_INDEX_HASHED:
        gluiTableIndexPlace(table, key, slot);
        return;
    default:
        return;
    }
}

// Hashed buckets: linear probing without tombstones, so the entries after the hole
// move back into it unless their home bucket lies between the hole and where they sit.
static void gluiTableIndexUnplace(GluiTable *table, int slot)
{
    GluiTableBucket *buckets = gluiTableIndexOfBlock(table)->buckets;
    unsigned mask = gluiTableBucketCount(table) - 1;
    GluiTableBucket entry = { gluiTableTagOf(table, slot), slot + 1 };
    unsigned hole = gluiTableHomeOf(table, &entry);
    while (buckets[hole].slot != slot + 1) {
        if (buckets[hole].slot == 0)
            return;   // not recorded: nothing to forget
        hole = (hole + 1) & mask;
    }
    unsigned j = hole;
    for (;;) {
        j = (j + 1) & mask;
        if (buckets[j].slot == 0)
            break;
        unsigned home = gluiTableHomeOf(table, &buckets[j]);
        int stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays)
            continue;
        buckets[hole] = buckets[j];
        hole = j;
    }
    buckets[hole].slot = 0;
}

void gluiTableIndexErase(GluiTable *table, int slot)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    if (index->mode == GLUI_INDEX_HASHED)
        gluiTableIndexUnplace(table, slot);
    else if (index->mode == GLUI_INDEX_DIRECT)
        index->buckets[(unsigned)gluiTableSlotKey(table, slot) - (unsigned)index->base].slot = 0;
}

int gluiTableIndexSlotOfInt(const GluiTable *table, int key)
{
    const GluiTableIndex *index = gluiTableIndexOfBlock(table);
    unsigned offset = (unsigned)key - (unsigned)index->base;
    switch (index->mode) {
    case GLUI_INDEX_BY_SLOT:
        return offset < (unsigned)table->capacity && gluiTableSlotUsed(table, (int)offset) ? (int)offset : -1;
    case GLUI_INDEX_DIRECT:
        return offset < gluiTableBucketCount(table) ? index->buckets[offset].slot - 1 : -1;
    case GLUI_INDEX_HASHED: {
        unsigned mask = gluiTableBucketCount(table) - 1;
        for (unsigned b = gluiTableHashInt(key) & mask; index->buckets[b].slot != 0; b = (b + 1) & mask) {
            if (index->buckets[b].tag == (unsigned)key)
                return index->buckets[b].slot - 1;
        }
        return -1;
    }
    case GLUI_INDEX_SCAN:
        for (int i = 0; i < table->capacity; i++) {
            if (gluiTableSlotUsed(table, i) && gluiTableSlotKey(table, i) == key)
                return i;
        }
        return -1;
    default:
        return -1;
    }
}

int gluiTableIndexSlotOfStr(const GluiTable *table, const char *key)
{
    if (!key)
        return -1;
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    // a used slot with an equal text is the key's one slot, however old the hint
    int last = index->lastFound - 1;
    if (last >= 0 && last < table->capacity && gluiTableSlotUsed(table, last) &&
        strcmp(gluiTableSlotText(table, last), key) == 0)
        return last;
    unsigned h;
    if (!gluiTableHashStr(key, &h))
        return -1;
    if (index->mode != GLUI_INDEX_HASHED) {
        for (int i = 0; i < table->capacity; i++) {
            if (gluiTableSlotUsed(table, i) && strcmp(gluiTableSlotText(table, i), key) == 0)
                return i;
        }
        return -1;
    }
    unsigned mask = gluiTableBucketCount(table) - 1;
    for (unsigned b = h & mask; index->buckets[b].slot != 0; b = (b + 1) & mask) {
        int slot = index->buckets[b].slot - 1;
        if (index->buckets[b].tag == h && strcmp(gluiTableSlotText(table, slot), key) == 0) {
            index->lastFound = slot + 1;
            return slot;
        }
    }
    return -1;
}
