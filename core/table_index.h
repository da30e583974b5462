// table_index.h -- the slot table's own index: key to slot, and the lowest slot that may be free
#pragma once

#include "core/table.h"

#include <cstddef>

// The index record lives in the key array's block, after the capacity key entries, so
// that it is allocated, copied and released with that array and no header field points
// at it. Integer keys that run up from some key slot by slot (points, serials) need no
// more: slot = key - base. Other keys get buckets of their own allocation, 2 x capacity:
// straight from key - base while the keys lie that close together, else hashed with
// linear probing. A bucket holds the integer key, or the string key's hash, beside the
// slot, so that a probe reads no key entry until the hash matches.
struct GluiTableBucket {
    unsigned tag;    // the integer key, or the hash of the string key
    int      slot;   // slot + 1; 0 for an empty bucket
};

struct GluiTableIndex {
    int              lowestFree;   // every slot below it is used
    int              mode;         // how keys are found (table_index.cpp)
    int              base;         // the key of slot 0 (by slot) or the lowest key (direct)
    int              lastFound;    // string tables: slot + 1 of the key found last, or 0;
                                   // asked first, as one name is often asked for again
    GluiTableBucket *buckets;      // null unless the mode needs buckets
};

// Bytes of the key array's block for the capacity: key entries and index record.
size_t gluiTableKeyBlockSize(int kind, int capacity);

// Bytes of the key entries alone. Inline: every lookup needs it.
inline size_t gluiTableKeyEntriesSize(int kind, int capacity)
{
    size_t entry = kind == GLUI_TABLE_STRKEY ? sizeof(GluiTableStrKey) : sizeof(GluiTableIntKey);
    return (size_t)capacity * entry;
}

inline GluiTableIndex *gluiTableIndexOfBlock(const GluiTable *table)
{
    return (GluiTableIndex *)((char *)table->keys + gluiTableKeyEntriesSize(table->kind, table->capacity));
}

// Sets up the index of a freshly allocated, all-zero block (no key used).
void gluiTableIndexBuild(GluiTable *table);
// The block was reallocated for the doubled capacity (already in the header), every old
// slot used: zeroes the new key entries and indexes the old ones anew.
void gluiTableIndexGrown(GluiTable *table, int oldCapacity);
// The block was copied byte for byte from another table's: gives the copy buckets of its own.
void gluiTableIndexCopied(GluiTable *table);
// Bytes of what the index holds outside the block.
size_t gluiTableIndexOutsideBytes(const GluiTable *table);
// Releases what the index holds outside the block.
void gluiTableIndexRelease(GluiTable *table);
// Records the key of the used slot, or forgets it (before the slot's key is cleared).
void gluiTableIndexInsert(GluiTable *table, int slot);
void gluiTableIndexErase(GluiTable *table, int slot);
// The used slot holding the key, or -1; the table has arrays and the key's kind. A null
// string key, or one longer than the field holds, is in no slot.
int  gluiTableIndexSlotOfInt(const GluiTable *table, int key);
int  gluiTableIndexSlotOfStr(const GluiTable *table, const char *key);
