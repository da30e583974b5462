// table.h -- the generic slot table every collection of the system lives in
#pragma once

#include <cstddef>

enum {
    GLUI_TABLE_NOKEY = 0,    // keys stored, never looked up
    GLUI_TABLE_INTKEY = 1,   // 32-bit integer keys
    GLUI_TABLE_STRKEY = 2,   // strings of at most 255 characters, compared exactly
};

enum { GLUI_TABLE_KEY_SIZE = 256, GLUI_TABLE_FIRST_CAPACITY = 16 };

struct GluiTableIntKey { int used; int key; };
struct GluiTableStrKey { int used; char key[GLUI_TABLE_KEY_SIZE]; };

// Element and key arrays grow by doubling, so element addresses change on growth.
// Finds and adds answer from an index kept in the key array's block (table_index.h),
// in step with every operation; code outside the table never writes a table's key
// array or header fields, or the index and the slots part ways.
struct GluiTable {
    int   kind;
    void *keys;         // GluiTableIntKey[] (kinds 0, 1) or GluiTableStrKey[] (kind 2)
    int   cursor;       // slot index of the one iteration cursor
    int   count;        // used slots
    int   elementSize;  // 0: not set up
    int   capacity;     // 0 until the first add, then 16, 32, ...
    void *data;
};

// Keys are an int for kinds 0 and 1, a string for kind 2 (the other form counts as a failure).
// String keys over 255 characters are refused by add (null) and never found.
int   gluiTableInit(GluiTable *table, int elementSize, int kind);
void *gluiTableAdd(GluiTable *table, int key);
void *gluiTableAdd(GluiTable *table, const char *key);
int   gluiTableRemove(GluiTable *table, int key);
int   gluiTableRemove(GluiTable *table, const char *key);
void *gluiTableFind(GluiTable *table, int key);
void *gluiTableFind(GluiTable *table, const char *key);
// keyOut: int for kinds 0 and 1 (intKeyOut), stored key text for kind 2 (strKeyOut); either may be null.
void *gluiTableFirst(GluiTable *table, int *intKeyOut, const char **strKeyOut);
void *gluiTableNext(GluiTable *table, int *intKeyOut, const char **strKeyOut);
int   gluiTableCount(const GluiTable *table);
int   gluiTableIndexOf(GluiTable *table, int key, int ordinal);
int   gluiTableIndexOf(GluiTable *table, const char *key, int ordinal);
void *gluiTableGet(GluiTable *table, int n, int ordinal);
int   gluiTableCopy(const GluiTable *source, GluiTable *destination);
int   gluiTableFree(GluiTable *table);
// Heap bytes the table holds now: element and key arrays, index; 0 before the first add.
size_t gluiTableHeldBytes(const GluiTable *table);
int   gluiTableClear(GluiTable *table);
