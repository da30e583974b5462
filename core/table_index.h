// table_index.h -- the slot table's own index: key to slot, and the lowest slot that may be free
#pragma once

#include "core/table.h"

#include <cstddef>

// The index lives in the key array's block, after the capacity key entries, so that it is
// allocated, copied and released with that array and no header field points at it:
//   a GluiTableIndex, then (kinds 1 and 2) 2 x capacity buckets, each 0 or slot + 1,
//   then (kind 2) capacity hashes of the slots' key texts.
// The buckets hash keys with linear probing; at most half of them are ever in use.
// Integer tables whose keys all lie within the bucket count of the lowest key use the
// buckets as a direct map from key - base instead (table_index.cpp).
struct GluiTableIndex {
    int lowestFree;   // every slot below it is used
    int mode;         // hashed, direct, or direct awaiting its first key
    int base;         // lowest key a direct index holds
};

// Bytes of the key array's block for the capacity: key entries and index.
size_t gluiTableKeyBlockSize(int kind, int capacity);
// Bytes of the key entries alone.
size_t gluiTableKeyEntriesSize(int kind, int capacity);
GluiTableIndex *gluiTableIndexOfBlock(const GluiTable *table);

// Sets up the index of a freshly allocated, all-zero block (no key used).
void gluiTableIndexBuild(GluiTable *table, int lowestFree);
// The block was reallocated for the doubled capacity (already in the header): zeroes the
// new key entries and indexes the old ones anew.
void gluiTableIndexGrown(GluiTable *table, int oldCapacity);
// Records the key of the used slot, or forgets it (before the slot's key is cleared).
void gluiTableIndexInsert(GluiTable *table, int slot);
void gluiTableIndexErase(GluiTable *table, int slot);
// The used slot holding the key, or -1; the table has arrays and the key's kind. A null
// string key, or one longer than the field holds, is in no slot.
int  gluiTableIndexSlotOfInt(const GluiTable *table, int key);
int  gluiTableIndexSlotOfStr(const GluiTable *table, const char *key);
