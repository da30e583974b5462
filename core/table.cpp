// table.cpp -- the generic slot table: fixed-size elements in used or free slots, keyed
#include "core/table.h"

#include "core/table_index.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// gluiTableFree leaves elementSize 0, so a freed or zeroed table is refused here until
// gluiTableInit runs again.
static int gluiTableReady(const GluiTable *table)
{
    return table && table->elementSize > 0;
}

// The arrays come with the first add. An initialised table without them is valid and counts as
// empty, so lookups and walks stop here instead of reading null.
static int gluiTableHasArrays(const GluiTable *table)
{
    return gluiTableReady(table) && table->capacity > 0 && table->data && table->keys;
}

static void *gluiTableElement(const GluiTable *table, int slot)
{
    // Both factors are widened before multiplying, so a large table's byte offset does not
    // overflow int. Slot 3 of 40-byte elements starts at byte 120.
    return (char *)table->data + (size_t)slot * (size_t)table->elementSize;
}

static int gluiTableUsed(const GluiTable *table, int slot)
{
    // Tables without keys share the integer entry layout, so only string tables need their own
    // cast.
    if (table->kind == GLUI_TABLE_STRKEY)
        return ((GluiTableStrKey *)table->keys)[slot].used;
    return ((GluiTableIntKey *)table->keys)[slot].used;
}

// A string key fits its field when it has at most 255 characters.
static int gluiTableKeyFits(const char *key)
{
    return key && strnlen(key, GLUI_TABLE_KEY_SIZE) < GLUI_TABLE_KEY_SIZE;
}

// Slot index of a used slot with the key, or -1.
static int gluiTableSlotOfInt(const GluiTable *table, int key)
{
    // The kind test keeps a key block from being read with the wrong entry layout. It also means a
    // table without keys never finds anything by integer.
    if (!gluiTableHasArrays(table) || table->kind != GLUI_TABLE_INTKEY)
        return -1;
    return gluiTableIndexSlotOfInt(table, key);
}

static int gluiTableSlotOfStr(const GluiTable *table, const char *key)
{
    if (!gluiTableHasArrays(table) || table->kind != GLUI_TABLE_STRKEY)
        return -1;
    return gluiTableIndexSlotOfStr(table, key);
}

int gluiTableInit(GluiTable *table, int elementSize, int kind)
{
    if (!table || elementSize <= 0 || kind < GLUI_TABLE_NOKEY || kind > GLUI_TABLE_STRKEY)
        return 0;
    // The old fields are overwritten, not released: a table that still holds arrays must go
    // through gluiTableFree or gluiTableClear first.
    table->kind = kind;
    table->keys = nullptr;
    table->cursor = 0;
    table->count = 0;
    table->elementSize = elementSize;
    table->capacity = 0;
    table->data = nullptr;
    return 1;
}

static int gluiTableAllocate(GluiTable *table)
{
    // Zeroed memory matters for the keys: used is 0 in every entry, so all slots start free.
    void *data = calloc(GLUI_TABLE_FIRST_CAPACITY, (size_t)table->elementSize);
    void *keys = calloc(1, gluiTableKeyBlockSize(table->kind, GLUI_TABLE_FIRST_CAPACITY));
    if (!data || !keys) {
        free(data);
        free(keys);
        return 0;
    }
    table->data = data;
    table->keys = keys;
    table->capacity = GLUI_TABLE_FIRST_CAPACITY;
    gluiTableIndexBuild(table);
    return 1;
}

// Doubles both arrays, new halves zeroed, and indexes the keys anew for the new size;
// on failure the table keeps its old capacity and index.
static int gluiTableGrow(GluiTable *table)
{
    // Keeps the doubled capacity within int.
    if (table->capacity > INT_MAX / 4)
        return 0;
    int oldCapacity = table->capacity;
    int newCapacity = oldCapacity * 2;
    size_t elementSize = (size_t)table->elementSize;
    size_t newBlock = gluiTableKeyBlockSize(table->kind, newCapacity);
    void *data = realloc(table->data, (size_t)newCapacity * elementSize);
    if (!data)
        return 0;
    // Stored at once because realloc has already given up the old block. If the key block then
    // fails to grow, the data array is merely larger than capacity says, and the table still
    // works.
    table->data = data;
    void *keys = realloc(table->keys, newBlock);
    if (!keys)
        return 0;
    table->keys = keys;
    // Growing may move both blocks, so element and key pointers handed out earlier are no longer
    // valid after an add that grows the table.
    memset((char *)data + (size_t)oldCapacity * elementSize, 0, (size_t)oldCapacity * elementSize);
    table->capacity = newCapacity;
    gluiTableIndexGrown(table, oldCapacity);
    return 1;
}

// Takes the lowest free slot, growing when all are used; -1 when memory runs out.
// Slots below the index's lowest free one are used, so the search starts there.
static int gluiTableTakeSlot(GluiTable *table)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    for (int i = index->lowestFree; i < table->capacity; i++) {
        if (!gluiTableUsed(table, i)) {
            // Slots before i were found used and the caller is about to fill i, so the next search
            // can start after it. With lowestFree 2, slots 2 and 3 used and 4 free, this returns 4
            // and stores 5. The caller must mark the slot used.
            index->lowestFree = i + 1;
            return i;
        }
    }
    // The old capacity is the number of the first new slot: a full table of 8 grows to 16 and
    // hands out slot 8.
    int slot = table->capacity;
    if (!gluiTableGrow(table))
        return -1;
    // The index is fetched again because it lives in the key block, which growing may have moved.
    gluiTableIndexOfBlock(table)->lowestFree = slot + 1;
    return slot;
}

// With integer keys, adding an existing key gives its present element and leaves the count alone.
// Without keys, each call takes a new slot and the key is stored but not compared.
void *gluiTableAdd(GluiTable *table, int key)
{
    if (!gluiTableReady(table) || table->kind == GLUI_TABLE_STRKEY)
        return nullptr;
    if (!gluiTableHasArrays(table)) {
        if (!gluiTableAllocate(table))
            return nullptr;
    } else if (table->kind == GLUI_TABLE_INTKEY) {
        int found = gluiTableSlotOfInt(table, key);
        if (found >= 0)
            return gluiTableElement(table, found);
    }
    int slot = gluiTableTakeSlot(table);
    if (slot < 0)
        return nullptr;
    // The entry's address is taken only after the slot, since taking one may move the key block.
    // The element's bytes are not cleared here, so a reused slot still holds what the removed
    // element left.
    GluiTableIntKey *entry = &((GluiTableIntKey *)table->keys)[slot];
    entry->used = 1;
    entry->key = key;
    table->count++;
    // The index is told only the slot number, so the entry must already hold its key.
    gluiTableIndexInsert(table, slot);
    return gluiTableElement(table, slot);
}

void *gluiTableAdd(GluiTable *table, const char *key)
{
    if (!gluiTableReady(table) || table->kind != GLUI_TABLE_STRKEY)
        return nullptr;
    // The first add allocates the arrays before the key is looked at, a refused key included.
    if (!gluiTableHasArrays(table) && !gluiTableAllocate(table))
        return nullptr;
    if (!gluiTableKeyFits(key))
        return nullptr;
    int found = gluiTableSlotOfStr(table, key);
    if (found >= 0)
        return gluiTableElement(table, found);
    int slot = gluiTableTakeSlot(table);
    if (slot < 0)
        return nullptr;
    GluiTableStrKey *entry = &((GluiTableStrKey *)table->keys)[slot];
    entry->used = 1;
    memcpy(entry->key, key, strlen(key) + 1);
    table->count++;
    gluiTableIndexInsert(table, slot);
    return gluiTableElement(table, slot);
}

// A freed slot may be the lowest free one.
static void gluiTableForgetSlot(GluiTable *table, int slot)
{
    GluiTableIndex *index = gluiTableIndexOfBlock(table);
    if (slot < index->lowestFree)
        index->lowestFree = slot;
}

int gluiTableRemove(GluiTable *table, int key)
{
    if (key < 1)
        return 0;   // the system's integer keys are positive ids
    int slot = gluiTableSlotOfInt(table, key);
    if (slot < 0)
        return 0;
    // Erased while the entry still holds its key, as the index is given only the slot.
    gluiTableIndexErase(table, slot);
    GluiTableIntKey *entry = &((GluiTableIntKey *)table->keys)[slot];
    entry->used = 0;
    entry->key = 0;
    table->count--;
    gluiTableForgetSlot(table, slot);
    return 1;
}

int gluiTableRemove(GluiTable *table, const char *key)
{
    int slot = gluiTableSlotOfStr(table, key);
    if (slot < 0)
        return 0;
    gluiTableIndexErase(table, slot);
    ((GluiTableStrKey *)table->keys)[slot].used = 0;   // the text bytes stay
    table->count--;
    gluiTableForgetSlot(table, slot);
    return 1;
}

// The element stays in the table's own array: use the pointer only until the table grows, is
// cleared or is freed.
void *gluiTableFind(GluiTable *table, int key)
{
    int slot = gluiTableSlotOfInt(table, key);
    return slot < 0 ? nullptr : gluiTableElement(table, slot);
}

void *gluiTableFind(GluiTable *table, const char *key)
{
    int slot = gluiTableSlotOfStr(table, key);
    return slot < 0 ? nullptr : gluiTableElement(table, slot);
}

// Moves the cursor to the first used slot at or after it and reports its key.
static void *gluiTableSettle(GluiTable *table, int *intKeyOut, const char **strKeyOut)
{
    while (table->cursor < table->capacity && !gluiTableUsed(table, table->cursor))
        table->cursor++;
    if (table->cursor >= table->capacity) {
        // Parking the cursor at capacity makes further gluiTableNext calls keep giving null. The
        // key outputs are left untouched at the end of a walk.
        table->cursor = table->capacity;
        return nullptr;
    }
    int slot = table->cursor;
    if (table->kind == GLUI_TABLE_STRKEY) {
        if (intKeyOut)
            *intKeyOut = 0;
        if (strKeyOut)
            *strKeyOut = ((GluiTableStrKey *)table->keys)[slot].key;
    } else {
        if (intKeyOut)
            *intKeyOut = ((GluiTableIntKey *)table->keys)[slot].key;
        if (strKeyOut)
            *strKeyOut = nullptr;
    }
    return gluiTableElement(table, slot);
}

// The cursor is part of the table, so one walk can run at a time; a nested walk over the same
// table would move the outer one.
void *gluiTableFirst(GluiTable *table, int *intKeyOut, const char **strKeyOut)
{
    if (!gluiTableHasArrays(table) || table->count == 0)
        return nullptr;
    table->cursor = 0;
    return gluiTableSettle(table, intKeyOut, strKeyOut);
}

void *gluiTableNext(GluiTable *table, int *intKeyOut, const char **strKeyOut)
{
    if (!gluiTableHasArrays(table))
        return nullptr;
    // Steps past the current slot whether or not it is still used, so the current element may be
    // removed during a walk. An add may fill a slot behind the cursor, which this walk then
    // misses.
    if (table->cursor < table->capacity)
        table->cursor++;
    return gluiTableSettle(table, intKeyOut, strKeyOut);
}

int gluiTableCount(const GluiTable *table)
{
    return gluiTableHasArrays(table) ? table->count : 0;
}

// Slot index, or with a non-zero ordinal the number of used slots before it.
static int gluiTableOrdinalOf(const GluiTable *table, int slot, int ordinal)
{
    if (slot < 0 || ordinal == 0)
        return slot;
    if (slot < gluiTableIndexOfBlock(table)->lowestFree)
        return slot;   // every slot before it is used
    // With slots 0, 1 and 4 used, slot 4 has ordinal 2.
    int before = 0;
    for (int i = 0; i < slot; i++)
        before += gluiTableUsed(table, i) ? 1 : 0;
    return before;
}

int gluiTableIndexOf(GluiTable *table, int key, int ordinal)
{
    return gluiTableOrdinalOf(table, gluiTableSlotOfInt(table, key), ordinal);
}

int gluiTableIndexOf(GluiTable *table, const char *key, int ordinal)
{
    return gluiTableOrdinalOf(table, gluiTableSlotOfStr(table, key), ordinal);
}

// Reverses gluiTableIndexOf when given the same ordinal flag: n is a slot number for 0, otherwise
// a position among the used slots.
void *gluiTableGet(GluiTable *table, int n, int ordinal)
{
    if (!gluiTableHasArrays(table) || table->count == 0 || n < 0)
        return nullptr;
    if (ordinal == 0) {
        if (n >= table->capacity || !gluiTableUsed(table, n))
            return nullptr;
        return gluiTableElement(table, n);
    }
    if (n < gluiTableIndexOfBlock(table)->lowestFree)
        return gluiTableElement(table, n);   // slots 0 to n are all used
    // With slots 0, 1 and 4 used, n = 2 passes two used slots and gives slot 4; n = 3 runs out and
    // gives null.
    int seen = 0;
    for (int i = 0; i < table->capacity; i++) {
        if (!gluiTableUsed(table, i))
            continue;
        if (seen == n)
            return gluiTableElement(table, i);
        seen++;
    }
    return nullptr;
}

int gluiTableCopy(const GluiTable *source, GluiTable *destination)
{
    if (!source || !destination)
        return 0;
    *destination = *source;
    // Dropped first so that the two tables never share arrays, even on an early return. The
    // destination must be a different table that owns no arrays, because its old pointers are
    // overwritten unreleased.
    destination->data = nullptr;
    destination->keys = nullptr;
    if (source->capacity <= 0 || !source->data || !source->keys) {
        destination->capacity = 0;
        destination->count = 0;
        return 1;
    }
    size_t dataSize = (size_t)source->capacity * (size_t)source->elementSize;
    size_t keySize = gluiTableKeyBlockSize(source->kind, source->capacity);   // the index too
    void *data = malloc(dataSize);
    void *keys = malloc(keySize);
    if (!data || !keys) {
        free(data);
        free(keys);
        memset(destination, 0, sizeof *destination);
        return 0;
    }
    // Elements are copied byte for byte, so pointers inside them lead to the same objects in both
    // tables.
    memcpy(data, source->data, dataSize);
    memcpy(keys, source->keys, keySize);
    destination->data = data;
    destination->keys = keys;
    gluiTableIndexCopied(destination);
    return 1;
}

int gluiTableFree(GluiTable *table)
{
    if (!table)
        return 0;
    // The index must be released before the key block that contains it is freed.
    if (table->keys && table->capacity > 0)
        gluiTableIndexRelease(table);
    free(table->data);
    free(table->keys);
    // Zeroing makes a second free harmless.
    memset(table, 0, sizeof *table);
    return 1;
}

size_t gluiTableHeldBytes(const GluiTable *table)
{
    if (!gluiTableHasArrays(table))
        return 0;
    return (size_t)table->capacity * (size_t)table->elementSize +
           gluiTableKeyBlockSize(table->kind, table->capacity) + gluiTableIndexOutsideBytes(table);
}

int gluiTableClear(GluiTable *table)
{
    if (!table)
        return 0;
    // Saved first because gluiTableFree zeroes the whole table. The cleared table holds no arrays,
    // and its next add starts again from the first capacity.
    int elementSize = table->elementSize;
    int kind = table->kind;
    gluiTableFree(table);
    gluiTableInit(table, elementSize, kind);
    return 1;
}
