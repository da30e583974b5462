// table_random_test.cpp -- the slot table against a plain scanning table, step by step,
// over long random runs of every operation, for integer and string keys
#include "core/table.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

enum { ELEMENT_BYTES = 12 };

// The table as the slots describe it, every lookup a scan in slot order.
struct ScanSlot {
    bool used = false;
    int intKey = 0;
    std::string strKey;   // kept after a remove, as the key text is
    unsigned char bytes[ELEMENT_BYTES] = {};
};

struct ScanTable {
    int kind = GLUI_TABLE_INTKEY;
    int capacity = 0;
    int count = 0;
    int cursor = 0;
    std::vector<ScanSlot> slots;
};

// A key of either kind; the one that does not match the table's kind is unused.
struct Key {
    int number = 0;
    std::string text;
    bool null = false;   // a null string key
};

bool scanEqual(const ScanTable &s, const ScanSlot &slot, const Key &key)
{
    if (s.kind == GLUI_TABLE_STRKEY)
        return slot.strKey == key.text;
    return slot.intKey == key.number;
}

bool scanKeyFits(const ScanTable &s, const Key &key)
{
    return s.kind != GLUI_TABLE_STRKEY || (!key.null && key.text.size() <= 255);
}

int scanSlotOf(const ScanTable &s, const Key &key)
{
    if (s.capacity == 0 || s.kind == GLUI_TABLE_NOKEY || !scanKeyFits(s, key))
        return -1;
    for (int i = 0; i < s.capacity; i++) {
        if (s.slots[i].used && scanEqual(s, s.slots[i], key))
            return i;
    }
    return -1;
}

int scanAdd(ScanTable &s, const Key &key)
{
    if (s.capacity == 0) {
        s.capacity = 16;
        s.slots.assign(16, ScanSlot());
    } else {
        int found = scanSlotOf(s, key);
        if (found >= 0)
            return found;
    }
    if (!scanKeyFits(s, key))
        return -1;
    int slot = 0;
    while (slot < s.capacity && s.slots[slot].used)
        slot++;
    if (slot == s.capacity) {
        s.capacity *= 2;
        s.slots.resize(s.capacity);
    }
    s.slots[slot].used = true;
    s.slots[slot].intKey = key.number;
    s.slots[slot].strKey = key.text;
    s.count++;
    return slot;
}

int scanRemove(ScanTable &s, const Key &key)
{
    if (s.kind != GLUI_TABLE_STRKEY && key.number < 1)
        return 0;
    int slot = scanSlotOf(s, key);
    if (slot < 0)
        return 0;
    s.slots[slot].used = false;
    s.slots[slot].intKey = 0;
    s.count--;
    return 1;
}

int scanIndexOf(const ScanTable &s, const Key &key, int ordinal)
{
    int slot = scanSlotOf(s, key);
    if (slot < 0 || ordinal == 0)
        return slot;
    int before = 0;
    for (int i = 0; i < slot; i++)
        before += s.slots[i].used ? 1 : 0;
    return before;
}

int scanGet(const ScanTable &s, int n, int ordinal)
{
    if (s.count == 0 || n < 0)
        return -1;
    if (ordinal == 0)
        return n < s.capacity && s.slots[n].used ? n : -1;
    for (int i = 0, seen = 0; i < s.capacity; i++) {
        if (s.slots[i].used && seen++ == n)
            return i;
    }
    return -1;
}

int scanSettle(ScanTable &s)
{
    while (s.cursor < s.capacity && !s.slots[s.cursor].used)
        s.cursor++;
    return s.cursor < s.capacity ? s.cursor : -1;
}

int scanFirst(ScanTable &s)
{
    if (s.capacity == 0 || s.count == 0)
        return -1;
    s.cursor = 0;
    return scanSettle(s);
}

int scanNext(ScanTable &s)
{
    if (s.capacity == 0)
        return -1;
    if (s.cursor < s.capacity)
        s.cursor++;
    return scanSettle(s);
}

// The slot of an element the table gave, -1 for null.
int slotOf(const GluiTable &t, const void *element)
{
    if (!element)
        return -1;
    return (int)(((const char *)element - (const char *)t.data) / t.elementSize);
}

void *tableAdd(GluiTable *t, const Key &k)
{
    if (t->kind == GLUI_TABLE_STRKEY)
        return gluiTableAdd(t, k.null ? nullptr : k.text.c_str());
    return gluiTableAdd(t, k.number);
}

int tableRemove(GluiTable *t, const Key &k)
{
    if (t->kind == GLUI_TABLE_STRKEY)
        return gluiTableRemove(t, k.null ? nullptr : k.text.c_str());
    return gluiTableRemove(t, k.number);
}

void *tableFind(GluiTable *t, const Key &k)
{
    if (t->kind == GLUI_TABLE_STRKEY)
        return gluiTableFind(t, k.null ? nullptr : k.text.c_str());
    return gluiTableFind(t, k.number);
}

int tableIndexOf(GluiTable *t, const Key &k, int ordinal)
{
    if (t->kind == GLUI_TABLE_STRKEY)
        return gluiTableIndexOf(t, k.null ? nullptr : k.text.c_str(), ordinal);
    return gluiTableIndexOf(t, k.number, ordinal);
}

// Slot, key and element bytes of one iteration step agree with the reference's.
void expectStep(const GluiTable &t, const ScanTable &s, void *element, int slot, int intKey,
                const char *strKey)
{
    ASSERT_EQ(slot, slotOf(t, element));
    if (slot < 0)
        return;
    if (s.kind == GLUI_TABLE_STRKEY) {
        ASSERT_NE(nullptr, strKey);
        EXPECT_EQ(s.slots[slot].strKey, strKey);
    } else {
        EXPECT_EQ(s.slots[slot].intKey, intKey);
    }
}

// The whole table: header, every slot's state and bytes, the keys in slot order.
void expectSame(GluiTable *t, const ScanTable &s)
{
    ASSERT_EQ(s.capacity, t->capacity);
    ASSERT_EQ(s.count, gluiTableCount(t));
    for (int i = 0; i < s.capacity; i++) {
        void *element = gluiTableGet(t, i, 0);
        ASSERT_EQ(s.slots[i].used && s.count > 0, element != nullptr) << "slot " << i;
        const void *bytes = (const char *)t->data + (size_t)i * ELEMENT_BYTES;
        ASSERT_EQ(0, memcmp(bytes, s.slots[i].bytes, ELEMENT_BYTES)) << "bytes of slot " << i;
    }
}

// How keys are drawn for a stretch of a run: from a range of spread keys that starts
// after first, sometimes anywhere else; or (ascending) mostly the next new id, as
// points and serials come, with the ids given so far drawn again.
struct Phase {
    int spread = 40;
    int first = 0;
    bool wild = true;
    bool ascending = false;
    int given = 0;   // ascending: ids first + 1 .. first + given are drawn so far
};

Phase drawPhase(std::mt19937 &rng)
{
    static const int firsts[] = { 0, 0, 0, 1000000, INT_MAX - 600, INT_MIN + 10 };
    Phase p;
    p.spread = 8 << (rng() % 7);   // small tables full of repeats up to a few hundred keys
    p.first = firsts[rng() % 6];
    p.wild = rng() % 2;
    p.ascending = rng() % 3 == 0;
    return p;
}

// Keys drawn so that hits, misses, repeats and the edge keys all come up often.
Key drawKey(std::mt19937 &rng, int kind, Phase &phase)
{
    Key k;
    int pick = (int)(rng() % 100);
    int spread = phase.spread;
    if (kind != GLUI_TABLE_STRKEY && phase.ascending && pick >= 4) {
        if (pick < 50 && phase.given < 500)
            phase.given++;
        k.number = phase.first + 1 + (int)(rng() % (unsigned)(phase.given + 2));
        if (pick < 50)
            k.number = phase.first + phase.given;
        return k;
    }
    if (kind != GLUI_TABLE_STRKEY) {
        if (pick < 4)
            k.number = -(int)(rng() % 3);   // 0, -1, -2: added and found, never removed
        else if (pick < 8 && phase.wild)
            k.number = (int)rng();           // anywhere in the int range
        else
            k.number = phase.first + 1 + (int)(rng() % (unsigned)spread);
        return k;
    }
    if (pick < 2) {
        k.null = true;
    } else if (pick < 4) {
        k.text = std::string(255 + rng() % 3, 'k');   // 255 fits, longer is refused
    } else if (pick < 6) {
        k.text = "";
    } else {
        unsigned n = rng() % (unsigned)spread;
        k.text = (n % 2 ? "Part" : "part") + std::to_string(n / 2);   // case makes two keys
    }
    return k;
}

// One random run: every step is done on the table and on the reference and compared.
void runAgainstScan(int kind, unsigned seed, int steps)
{
    std::mt19937 rng(seed);
    GluiTable t;
    ASSERT_EQ(1, gluiTableInit(&t, ELEMENT_BYTES, kind));
    ScanTable s;
    s.kind = kind;
    unsigned stamp = 0;
    Phase phase;
    int largest = 0;
    for (int step = 0; step < steps; step++) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
        if (step % 2000 == 0)
            phase = drawPhase(rng);
        Key k = drawKey(rng, kind, phase);
        int op = (int)(rng() % 100);
        if (op < 40) {
            int expected = scanAdd(s, k);
            void *element = tableAdd(&t, k);
            ASSERT_EQ(expected, slotOf(t, element));
            if (element) {
                // a new stamp in the first bytes: a reused slot keeps the rest of its bytes
                stamp++;
                memcpy(element, &stamp, sizeof stamp);
                memcpy(s.slots[expected].bytes, &stamp, sizeof stamp);
            }
        } else if (op < 60) {
            ASSERT_EQ(scanRemove(s, k), tableRemove(&t, k));
        } else if (op < 72) {
            ASSERT_EQ(scanSlotOf(s, k), slotOf(t, tableFind(&t, k)));
        } else if (op < 80) {
            int ordinal = (int)(rng() % 3);   // 0 and two other values
            ASSERT_EQ(scanIndexOf(s, k, ordinal), tableIndexOf(&t, k, ordinal));
        } else if (op < 88) {
            int n = (int)(rng() % (unsigned)(s.capacity + 3)) - 1;
            int ordinal = (int)(rng() % 2);
            ASSERT_EQ(scanGet(s, n, ordinal), slotOf(t, gluiTableGet(&t, n, ordinal)));
        } else if (op < 94) {
            int intKey = 0;
            const char *strKey = nullptr;
            bool first = op < 91;
            int expected = first ? scanFirst(s) : scanNext(s);
            void *element = first ? gluiTableFirst(&t, &intKey, &strKey) : gluiTableNext(&t, &intKey, &strKey);
            expectStep(t, s, element, expected, intKey, strKey);
            ASSERT_EQ(s.cursor, t.cursor);
        } else if (op < 97) {
            // a copy has its own index: it answers alike, then the two go separate ways
            GluiTable copy;
            ASSERT_EQ(1, gluiTableCopy(&t, &copy));
            expectSame(&copy, s);
            ScanTable changed = s;
            Key other = drawKey(rng, kind, phase);
            int added = scanAdd(changed, other);
            void *element = tableAdd(&copy, other);
            ASSERT_EQ(added, slotOf(copy, element));
            if (element) {
                stamp++;
                memcpy(element, &stamp, sizeof stamp);
                memcpy(changed.slots[added].bytes, &stamp, sizeof stamp);
            }
            ASSERT_EQ(scanRemove(changed, k), tableRemove(&copy, k));
            expectSame(&copy, changed);
            expectSame(&t, s);
            if (rng() % 2) {
                gluiTableFree(&copy);
            } else {
                gluiTableFree(&t);   // go on with the copy
                t = copy;
                s = changed;
            }
        } else if (op < 98) {
            if (rng() % 8 != 0)
                continue;   // rare, so that tables grow to hundreds of slots between clears
            ASSERT_EQ(1, gluiTableClear(&t));
            s = ScanTable();
            s.kind = kind;
        } else {
            std::vector<int> expected, got;
            for (int slot = scanFirst(s); slot >= 0; slot = scanNext(s))
                expected.push_back(slot);
            int intKey = 0;
            const char *strKey = nullptr;
            for (void *e = gluiTableFirst(&t, &intKey, &strKey); e; e = gluiTableNext(&t, &intKey, &strKey)) {
                got.push_back(slotOf(t, e));
                expectStep(t, s, e, got.back(), intKey, strKey);
            }
            ASSERT_EQ(expected, got);
        }
        expectSame(&t, s);
        largest = std::max(largest, s.capacity);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GE(largest, 256) << "the run never reached a large table";
    gluiTableFree(&t);
}

}  // namespace

TEST(TableAgainstScan, IntegerKeys)
{
    for (unsigned seed : { 1u, 2u, 3u, 8u, 9u })
        runAgainstScan(GLUI_TABLE_INTKEY, seed, 20000);
}

TEST(TableAgainstScan, StringKeys)
{
    for (unsigned seed : { 4u, 5u, 6u })
        runAgainstScan(GLUI_TABLE_STRKEY, seed, 20000);
}

TEST(TableAgainstScan, NoKeys)
{
    runAgainstScan(GLUI_TABLE_NOKEY, 7u, 8000);
}

// Sixteen keys spanning just under, exactly and just over the bucket range of the grown
// table, the lowest key anywhere in the int range; then the 17th add grows it.
TEST(TableAgainstScan, KeysAtTheEdgesOfTheirRangeWhenGrowing)
{
    for (int low : { 1, -40, INT_MIN + 2, INT_MAX - 70 }) {
        for (int span : { 62, 63, 64, 65 }) {
            SCOPED_TRACE(std::to_string(low) + " + " + std::to_string(span));
            GluiTable t;
            gluiTableInit(&t, ELEMENT_BYTES, GLUI_TABLE_INTKEY);
            ScanTable s;
            std::vector<int> keys{ low + span };
            for (int i = 0; i < 15; i++)
                keys.push_back(low + i);
            keys.push_back(low + span - 1);
            keys.push_back(low + 30);
            for (int key : keys) {
                Key k;
                k.number = key;
                ASSERT_EQ(scanAdd(s, k), slotOf(t, gluiTableAdd(&t, key)));
            }
            for (int key = low - 2; key != low + span + 3; key++) {
                Key k;
                k.number = key;
                ASSERT_EQ(scanSlotOf(s, k), slotOf(t, gluiTableFind(&t, key))) << key;
            }
            ASSERT_EQ(scanRemove(s, Key{ low + span, "", false }), gluiTableRemove(&t, low + span));
            ASSERT_EQ(scanSlotOf(s, Key{ low + 3, "", false }), slotOf(t, gluiTableFind(&t, low + 3)));
            expectSame(&t, s);
            gluiTableFree(&t);
        }
    }
}

// Ids that run up slot by slot, then holes filled in and out of order, and ids that run
// down; every id near them is looked up after each step.
TEST(TableAgainstScan, IdsInAndOutOfSlotOrder)
{
    const std::vector<std::vector<int>> scripts = {
        { 10, 11, 12, -10, -11, 11, 13 },
        { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, -5, 5, 21, -21, 30, -3, 3 },
        { 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20 },
        { 1, 2, 3, -1, -2, 2, 1, 4, -4, 100, -100, 4 },
    };
    for (const std::vector<int> &script : scripts) {
        GluiTable t;
        gluiTableInit(&t, ELEMENT_BYTES, GLUI_TABLE_INTKEY);
        ScanTable s;
        for (size_t step = 0; step < script.size(); step++) {
            SCOPED_TRACE("step " + std::to_string(step));
            Key k{ script[step] < 0 ? -script[step] : script[step], "", false };
            if (script[step] > 0)
                ASSERT_EQ(scanAdd(s, k), slotOf(t, gluiTableAdd(&t, k.number)));
            else
                ASSERT_EQ(scanRemove(s, k), gluiTableRemove(&t, k.number));
            for (int key = 0; key <= 110; key++)
                ASSERT_EQ(scanSlotOf(s, Key{ key, "", false }), slotOf(t, gluiTableFind(&t, key))) << key;
        }
        gluiTableFree(&t);
    }
}
