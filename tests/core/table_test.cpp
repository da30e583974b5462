// table_test.cpp -- the slot table: growth, keys of three kinds, reuse, iteration, copies
#include "core/table.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Drives the slot table through sequences short enough that the slot of each key can be worked out
// by hand. A table is set up by init, gets its arrays on the first add, doubles when its slots are
// full and hands freed slots out again. Lookups, ordinals and iteration are then checked against
// those known slots, for integer, string and keyless tables. Tests that store values write an Item
// through the pointer that add or find returns. Clear keeps a table usable, while free leaves it
// refusing adds until it is set up again.
struct Item {
    int value;
    char tag[12];
};

// Collects the keys in slot order, not in the order they were added. The start value -99 is not a
// key used here, so it would show up in the result if the table failed to write the key.
std::vector<int> iterateInts(GluiTable *t)
{
    std::vector<int> keys;
    int key = -99;
    for (void *e = gluiTableFirst(t, &key, nullptr); e; e = gluiTableNext(t, &key, nullptr))
        keys.push_back(key);
    return keys;
}

}  // namespace

TEST(Table, InitRefusesBadArguments)
{
    GluiTable t;
    EXPECT_EQ(0, gluiTableInit(nullptr, 4, GLUI_TABLE_INTKEY));
    EXPECT_EQ(0, gluiTableInit(&t, 0, GLUI_TABLE_INTKEY));
    // 3 and -1 name none of the three key kinds.
    EXPECT_EQ(0, gluiTableInit(&t, 4, 3));
    EXPECT_EQ(0, gluiTableInit(&t, 4, -1));
    ASSERT_EQ(1, gluiTableInit(&t, sizeof(Item), GLUI_TABLE_INTKEY));
    EXPECT_EQ(0, gluiTableCount(&t));
    EXPECT_EQ(nullptr, gluiTableFirst(&t, nullptr, nullptr));
    EXPECT_EQ(nullptr, gluiTableFind(&t, 1));
    EXPECT_EQ(nullptr, gluiTableGet(&t, 0, 0));
    EXPECT_EQ(-1, gluiTableIndexOf(&t, 1, 0));
    // Init reserves no slots, and the lookups above must cope with that without reserving any
    // themselves.
    EXPECT_EQ(0, t.capacity);
    gluiTableFree(&t);
}

TEST(Table, GrowsByDoublingKeepingContents)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_INTKEY);
    Item *first = (Item *)gluiTableAdd(&t, 100);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(16, t.capacity);
    EXPECT_EQ(t.data, (void *)first) << "the first add takes slot 0";
    EXPECT_EQ(0, first->value) << "never-used slots come zeroed";
    first->value = 100;
    // Keys 101 to 115 take slots 1 to 15, which fills the first 16 slots exactly.
    for (int key = 101; key < 116; key++)
        ((Item *)gluiTableAdd(&t, key))->value = key;
    // No slot is free, so this add doubles the capacity to 32 and takes slot 16, the first of the
    // new half.
    Item *seventeenth = (Item *)gluiTableAdd(&t, 116);
    ASSERT_NE(nullptr, seventeenth);
    EXPECT_EQ(32, t.capacity);
    EXPECT_EQ(16, gluiTableIndexOf(&t, 116, 0));
    EXPECT_EQ(0, seventeenth->value);
    // Elements are fetched by key again instead of through first, since a pointer held across a
    // growth may no longer point into the table's data.
    for (int key = 100; key < 116; key++)
        EXPECT_EQ(key, ((Item *)gluiTableFind(&t, key))->value);
    EXPECT_EQ(17, gluiTableCount(&t));
    gluiTableFree(&t);
}

TEST(Table, IntKeysAreUniqueAndZeroOrNegativeCannotBeRemoved)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_INTKEY);
    Item *a = (Item *)gluiTableAdd(&t, 7);
    // Adding a key that is present returns its element and leaves the count alone.
    EXPECT_EQ(a, gluiTableAdd(&t, 7));
    EXPECT_EQ(1, gluiTableCount(&t));
    ASSERT_NE(nullptr, gluiTableAdd(&t, 0));
    ASSERT_NE(nullptr, gluiTableAdd(&t, -3));
    EXPECT_NE(nullptr, gluiTableFind(&t, 0));
    EXPECT_NE(nullptr, gluiTableFind(&t, -3));
    // Remove refuses integer keys below 1 even when they are present, so both elements stay and
    // the count is still 3.
    EXPECT_EQ(0, gluiTableRemove(&t, 0));
    EXPECT_EQ(0, gluiTableRemove(&t, -3));
    EXPECT_EQ(3, gluiTableCount(&t));
    EXPECT_EQ(1, gluiTableRemove(&t, 7));
    EXPECT_EQ(0, gluiTableRemove(&t, 7));
    EXPECT_EQ(nullptr, gluiTableFind(&t, 7));
    EXPECT_EQ(2, gluiTableCount(&t));
    gluiTableFree(&t);
}

TEST(Table, FreedSlotIsReusedWithItsOldBytes)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_INTKEY);
    // Key n lands in slot n - 1 with value n * 10, so key 3 is in slot 2 and holds 30.
    for (int key = 1; key <= 5; key++)
        ((Item *)gluiTableAdd(&t, key))->value = key * 10;
    EXPECT_EQ(1, gluiTableRemove(&t, 3));
    // Add takes the lowest free slot, here slot 2, rather than slot 5 after the last element. A
    // caller that needs a blank element must clear it itself, because the 30 of key 3 is still
    // there.
    Item *reused = (Item *)gluiTableAdd(&t, 9);
    EXPECT_EQ(2, gluiTableIndexOf(&t, 9, 0));
    EXPECT_EQ(30, reused->value) << "a reused slot is not cleared";
    EXPECT_EQ((std::vector<int>{ 1, 2, 9, 4, 5 }), iterateInts(&t));
    gluiTableFree(&t);
}

TEST(Table, IndexOfAndGetByOrdinal)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_INTKEY);
    for (int key = 1; key <= 3; key++)
        ((Item *)gluiTableAdd(&t, key))->value = key;
    // Slot 0 is now free, and keys 2 and 3 stay in slots 1 and 2. Slot numbers and ordinals differ
    // from here on.
    gluiTableRemove(&t, 1);
    EXPECT_EQ(1, gluiTableIndexOf(&t, 2, 0));
    // A last argument other than 0 asks for the number of used slots before the key. Key 2 in slot
    // 1 has none before it, so its ordinal is 0; key 3 in slot 2 has one, so the 5 below gives 1.
    EXPECT_EQ(0, gluiTableIndexOf(&t, 2, 1));
    EXPECT_EQ(1, gluiTableIndexOf(&t, 3, 5));
    // With 1 as the last argument, get counts used slots only: element 0 is key 2 from slot 1.
    EXPECT_EQ(2, ((Item *)gluiTableGet(&t, 0, 1))->value);
    EXPECT_EQ(3, ((Item *)gluiTableGet(&t, 1, 1))->value);
    EXPECT_EQ(nullptr, gluiTableGet(&t, 0, 0)) << "slot 0 is free";
    // Slot 16 is one past the capacity, and ordinal 2 asks for a third element where two are left.
    // Negative numbers are refused in both modes.
    const int badSlots[][2] = { { 16, 0 }, { -1, 0 }, { 2, 1 }, { -1, 1 } };
    for (const auto &row : badSlots) {
        SCOPED_TRACE(std::to_string(row[0]) + "/" + std::to_string(row[1]));
        EXPECT_EQ(nullptr, gluiTableGet(&t, row[0], row[1]));
    }
    gluiTableFree(&t);
}

TEST(Table, NoKeyTablesStoreButNeverLookUp)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_NOKEY);
    void *a = gluiTableAdd(&t, 5);
    // Without lookup there is no duplicate check, so the same number fills a second slot. The
    // number is still stored, and iteration gives it back.
    void *b = gluiTableAdd(&t, 5);
    EXPECT_NE(a, b);
    EXPECT_EQ(nullptr, gluiTableFind(&t, 5));
    EXPECT_EQ(0, gluiTableRemove(&t, 5));
    EXPECT_EQ(-1, gluiTableIndexOf(&t, 5, 0));
    EXPECT_EQ((std::vector<int>{ 5, 5 }), iterateInts(&t));
    EXPECT_EQ(nullptr, gluiTableAdd(&t, "name")) << "a string key on an int table";
    gluiTableFree(&t);
}

TEST(Table, StringKeysCompareExactlyWithinTheirField)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_STRKEY);
    Item *lower = (Item *)gluiTableAdd(&t, "wheel");
    Item *upper = (Item *)gluiTableAdd(&t, "Wheel");
    ASSERT_NE(nullptr, lower);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(lower, gluiTableAdd(&t, "wheel"));
    // 255 characters is the longest key accepted. One more is refused outright, not cut, as a cut
    // key would match the 255-character one.
    std::string longest(255, 'k');
    std::string tooLong(256, 'k');
    ASSERT_NE(nullptr, gluiTableAdd(&t, longest.c_str()));
    EXPECT_EQ(nullptr, gluiTableAdd(&t, tooLong.c_str()));
    EXPECT_EQ(nullptr, gluiTableFind(&t, tooLong.c_str())) << "not confused with its 255-character prefix";
    EXPECT_EQ(0, gluiTableRemove(&t, tooLong.c_str()));
    EXPECT_EQ(-1, gluiTableIndexOf(&t, tooLong.c_str(), 0));
    EXPECT_EQ(nullptr, gluiTableAdd(&t, (const char *)nullptr));
    EXPECT_EQ(nullptr, gluiTableFind(&t, (const char *)nullptr));
    EXPECT_EQ(-1, gluiTableIndexOf(&t, (const char *)nullptr, 0));
    EXPECT_EQ(nullptr, gluiTableAdd(&t, 3)) << "an int key on a string table";
    // The three accepted keys are in slots 0 to 2; none of the refused adds used up a slot.
    EXPECT_EQ(3, gluiTableCount(&t));

    std::vector<std::string> keys;
    const char *key = nullptr;
    int intKey = -1;
    for (void *e = gluiTableFirst(&t, &intKey, &key); e; e = gluiTableNext(&t, &intKey, &key))
        keys.push_back(key);
    EXPECT_EQ((std::vector<std::string>{ "wheel", "Wheel", longest }), keys);
    EXPECT_EQ(1, gluiTableRemove(&t, "Wheel"));
    EXPECT_EQ(nullptr, gluiTableFind(&t, "Wheel"));
    // The longest key stays in slot 2, but with slot 1 freed just one used slot comes before it.
    EXPECT_EQ(1, gluiTableIndexOf(&t, longest.c_str(), 1));
    gluiTableFree(&t);
}

TEST(Table, FirstStringAddAllocatesEvenForARefusedKey)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_STRKEY);
    EXPECT_EQ(nullptr, gluiTableAdd(&t, (const char *)nullptr));
    EXPECT_EQ(16, t.capacity) << "the arrays come before the key is looked at";
    EXPECT_EQ(0, gluiTableCount(&t));
    EXPECT_EQ(nullptr, gluiTableFirst(&t, nullptr, nullptr));
    EXPECT_EQ(t.data, gluiTableAdd(&t, "a")) << "slot 0 is still free";
    gluiTableFree(&t);
}

TEST(Table, IterationSurvivesAddsAndRemoves)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_INTKEY);
    // Keys 1 to 16 fill slots 0 to 15, so the table is full when the iteration starts.
    for (int key = 1; key <= 16; key++)
        gluiTableAdd(&t, key);
    std::vector<int> seen;
    int key = 0;
    for (void *e = gluiTableFirst(&t, &key, nullptr); e; e = gluiTableNext(&t, &key, nullptr)) {
        seen.push_back(key);
        // The cursor is on slot 1 and key 3 waits in slot 2, so the iteration must step over the
        // slot freed ahead of it.
        if (key == 2)
            gluiTableRemove(&t, 3);
        if (key == 16) {
            gluiTableAdd(&t, 17);   // takes freed slot 2, behind the cursor
            gluiTableAdd(&t, 18);   // grows: slot 16 lies ahead
        }
    }
    // Key 3 was removed before its turn and 17 went into a slot already passed. Key 18 is met
    // because the loop reads the grown capacity.
    std::vector<int> expected{ 1, 2 };
    for (int k = 4; k <= 16; k++)
        expected.push_back(k);
    expected.push_back(18);
    EXPECT_EQ(expected, seen);
    // A finished iteration stays finished: the cursor rests at the capacity, now 32, and another
    // step does not start over.
    EXPECT_EQ(nullptr, gluiTableNext(&t, &key, nullptr));
    EXPECT_EQ(t.capacity, t.cursor);
    gluiTableFree(&t);
}

TEST(Table, FreeClearAndCopy)
{
    GluiTable t;
    gluiTableInit(&t, sizeof(Item), GLUI_TABLE_STRKEY);
    ((Item *)gluiTableAdd(&t, "a"))->value = 1;

    GluiTable copy;
    ASSERT_EQ(1, gluiTableCopy(&t, &copy));
    EXPECT_NE(t.data, copy.data);
    ((Item *)gluiTableFind(&copy, "a"))->value = 2;
    // A value written through the copy must not reach the source, so the elements themselves are
    // duplicated.
    EXPECT_EQ(1, ((Item *)gluiTableFind(&t, "a"))->value);
    EXPECT_EQ(0, gluiTableCopy(nullptr, &copy));
    gluiTableFree(&copy);

    // The cursor travels with the copy: an iteration goes on in it where it stood.
    ((Item *)gluiTableAdd(&t, "b"))->value = 3;
    ((Item *)gluiTableAdd(&t, "c"))->value = 4;
    ASSERT_NE(nullptr, gluiTableFirst(&t, nullptr, nullptr));
    ASSERT_EQ(1, gluiTableCopy(&t, &copy));
    const char *next = nullptr;
    ASSERT_NE(nullptr, gluiTableNext(&copy, nullptr, &next));
    EXPECT_STREQ("b", next);
    gluiTableFree(&copy);

    // Clear drops the slots and takes the capacity back to 0, but keeps the element size and key
    // kind, so the add below needs no new init.
    EXPECT_EQ(1, gluiTableClear(&t));
    EXPECT_EQ(0, gluiTableCount(&t));
    EXPECT_EQ(0, t.capacity);
    ASSERT_NE(nullptr, gluiTableAdd(&t, "b")) << "a cleared table works at once";
    EXPECT_EQ((int)sizeof(Item), t.elementSize);

    // Copying a table that never had an add gives one with the same settings and no data. Its
    // first add then reserves the slots as usual.
    GluiTable empty;
    gluiTableInit(&empty, 8, GLUI_TABLE_INTKEY);
    GluiTable emptyCopy;
    ASSERT_EQ(1, gluiTableCopy(&empty, &emptyCopy));
    EXPECT_EQ(8, emptyCopy.elementSize);
    EXPECT_EQ(GLUI_TABLE_INTKEY, emptyCopy.kind);
    EXPECT_EQ(nullptr, emptyCopy.data);
    EXPECT_NE(nullptr, gluiTableAdd(&emptyCopy, 1));
    gluiTableFree(&emptyCopy);

    EXPECT_EQ(1, gluiTableFree(&t));
    // An element size of 0 marks the table as not set up, which is why the add below is refused
    // instead of reserving slots.
    EXPECT_EQ(0, t.elementSize);
    EXPECT_EQ(nullptr, gluiTableAdd(&t, "c"));
    EXPECT_EQ(nullptr, gluiTableFind(&t, "b"));
    EXPECT_EQ(0, gluiTableCount(&t));
    EXPECT_EQ(nullptr, gluiTableFirst(&t, nullptr, nullptr));
    // Clear succeeds on a freed table too, but it has no element size to carry over.
    EXPECT_EQ(1, gluiTableClear(&t));
    EXPECT_EQ(nullptr, gluiTableAdd(&t, "c")) << "clearing an unset table leaves it unset";
    EXPECT_EQ(0, gluiTableFree(nullptr));
    EXPECT_EQ(0, gluiTableClear(nullptr));
    EXPECT_EQ(0, gluiTableCount(nullptr));
}
