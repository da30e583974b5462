// kitdata_test.cpp -- part tree from "database.tcl": node lines, linking, lookups, the bundled kit
#include "app/kitdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/actions.h"
#include "app/state.h"
#include "app_fixture.h"

// A node line with the twelve reserved fields, as the kit files write them.
static std::string nodeLine(const char *name, const char *id, int count)
{
    // With a one-word name the ID is token 2 and the count token 15, counted from the opening
    // brace as 0; each further word in the name moves both by one.
    return std::string("{ {") + name + "} " + id + " 0 0 0 0 0 0 0 0 0 0 0 0 " +
           std::to_string(count) + " }\n";
}

struct TreeCase {
    const char *what;
    std::string text;
    const char *tree;
};

TEST(KitDataTree, BuildsFromDepthFirstListing)
{
    // A node goes below the last one if that one still expects children; otherwise the climb looks
    // upwards for a group short of its count. In R(A(B(B1) C)) the counts are R 2, A 2, B 1: B1
    // completes B, A has one of two, so C lands in A although R is short as well. A count closes a
    // group but not the root: with R 1, the nodes X and Y still go to R once A is complete.
    const TreeCase cases[] = {
        { "root with a group of two leaves and a leaf",
          nodeLine("R", "R", 2) + nodeLine("A", "A", 2) + nodeLine("A1", "A1", 0) +
              nodeLine("A2", "A2", 0) + nodeLine("B", "B", 0),
          "R(A(A1 A2) B)" },
        { "a two-token display name puts the ID in token 3 and the count in token 16",
          nodeLine("Tavomir windmill", "mill", 1) + nodeLine("Stone plinth", "plinth", 0),
          "mill(plinth)" },
        { "a line too short for the count is a leaf",
          nodeLine("R", "R", 3) + "{ {A} A }\n" + "{ {B} B 0 0 }\n" + nodeLine("C", "C", 0),
          "R(A B C)" },
        { "a node listed after its group is complete goes to the nearest incomplete ancestor",
          nodeLine("R", "R", 2) + nodeLine("A", "A", 2) + nodeLine("B", "B", 1) +
              nodeLine("B1", "B1", 0) + nodeLine("C", "C", 0),
          "R(A(B(B1) C))" },
        { "the climb goes on through every group that became complete",
          nodeLine("R", "R", 2) + nodeLine("A", "A", 1) + nodeLine("B", "B", 1) +
              nodeLine("B1", "B1", 0) + nodeLine("C", "C", 0),
          "R(A(B(B1)) C)" },
        { "a group short of its count keeps taking the following lines",
          nodeLine("R", "R", 1) + nodeLine("A", "A", 3) + nodeLine("A1", "A1", 0) +
              nodeLine("A2", "A2", 0) + nodeLine("B", "B", 0),
          "R(A(A1 A2 B))" },
        { "once the climb reaches a top-level node the root takes the rest",
          nodeLine("R", "R", 1) + nodeLine("A", "A", 1) + nodeLine("A1", "A1", 0) +
              nodeLine("X", "X", 0) + nodeLine("Y", "Y", 0),
          "R(A(A1) X Y)" },
        { "a root without a count takes every node",
          nodeLine("R", "R", 0) + nodeLine("A", "A", 0) + nodeLine("B", "B", 2) +
              nodeLine("B1", "B1", 0),
          "R(A B(B1))" },
        { "a count that is not an integer counts 0: a leaf",
          nodeLine("R", "R", 3) + "{ {A} A 0 0 0 0 0 0 0 0 0 0 0 0 2.0 }\n" + nodeLine("B", "B", 0) +
              nodeLine("C", "C", 0),
          "R(A B C)" },
        { "a negative count is a leaf",
          nodeLine("R", "R", 2) + nodeLine("A", "A", -3) + nodeLine("B", "B", 0),
          "R(A B)" },
        { "set lines, other first tokens and one-token lines change nothing",
          "set kit Tavomir\n" + nodeLine("R", "R", 1) + "{\n" + "x { {Q} Q 0 }\n" +
              "set { {S} S }\n" + nodeLine("A", "A", 0),
          "R(A)" },
        { "comment lines and leading blanks",
          "# { {Z} Z 0 0 0 0 0 0 0 0 0 0 0 0 0 }\n   " + nodeLine("R", "R", 1) + "  " +
              nodeLine("A", "A", 0),
          "R(A)" },
        { "a display name never closed skips the line",
          nodeLine("R", "R", 1) + "{ {Open name id 0 0 0 0 0 0 0 0 0 0 0 0 0\n" + nodeLine("A", "A", 0),
          "R(A)" },
        { "a display name closed by the last token leaves no ID: skipped",
          nodeLine("R", "R", 1) + "{ {Name}\n" + "{ {Two words}\n" + nodeLine("A", "A", 0),
          "R(A)" },
        { "a one-character token 1 leaves the name open into the next token",
          nodeLine("R", "R", 1) + "{ { spaced} A 0 0 0 0 0 0 0 0 0 0 0 0 0 }\n", "R(A)" },
        { "no node line: no tree", "set kit Tavomir\n# nothing\n", "" },
    };
    for (const TreeCase &c : cases) {
        SCOPED_TRACE(c.what);
        AppPart *root = appReadTreeText(c.text);
        // An EXPECT, so a wrong tree is still freed and the other cases still run.
        EXPECT_EQ(c.tree, appTreeText(root));
        appFreePartTree(root);
    }
}

TEST(KitDataTree, NodeFieldsAtCreation)
{
    AppPart *root = appReadTreeText(nodeLine("R", "R", 2) + nodeLine("A", "A", 0) + nodeLine("B", "B", 0));
    ASSERT_NE(nullptr, root);
    // The root has no parent node, so its parentId holds the text root, which the lookup also
    // accepts as a name.
    EXPECT_STREQ("root", root->parentId);
    EXPECT_EQ(2, root->expectedChildren);
    AppPart *a = root->firstChild;
    ASSERT_NE(nullptr, a);
    EXPECT_STREQ("R", a->parentId);
    EXPECT_EQ(nullptr, a->barButton);
    EXPECT_EQ(0, a->placed);
    EXPECT_EQ(0, a->loadedModel);
    EXPECT_EQ(0.0f, a->randomOffset[0] + a->randomOffset[1] + a->randomOffset[2]);
    appFreePartTree(root);
}

TEST(KitDataTree, LongIdsAreCutToTheParentBufferAndKeepTheirChildren)
{
    // One hundred characters are more than an ID holds; APP_PART_ID_SIZE - 1 of them remain, with
    // one place kept for the terminating zero. C must still end up below the shortened parent, and
    // B back at R.
    std::string longId(100, 'x');
    AppPart *root = appReadTreeText(nodeLine("R", "R", 2) + nodeLine("L", longId.c_str(), 1) +
                                    nodeLine("C", "C", 0) + nodeLine("B", "B", 0));
    ASSERT_NE(nullptr, root);
    std::string cut(APP_PART_ID_SIZE - 1, 'x');
    EXPECT_EQ("R(" + cut + "(C) B)", appTreeText(root));
    appFreePartTree(root);
}

TEST(KitDataTree, StopsTakingNodesAtTheLimit)
{
    std::string text = nodeLine("R", "R", 5000);
    // Fifty more leaves than the limit are listed. The root counts towards the limit, so one less
    // than APP_PART_LIMIT of them are taken and the rest are dropped without losing the tree.
    for (int i = 0; i < APP_PART_LIMIT + 50; i++)
        text += nodeLine("P", ("p" + std::to_string(i)).c_str(), 0);
    AppPart *root = appReadTreeText(text);
    EXPECT_EQ(APP_PART_LIMIT, appCountNodes(root));
    appFreePartTree(root);
}

TEST(KitDataLookup, FindsFirstInDepthFirstOrder)
{
    // Duplicate IDs: "D" is both a child of A and a later top-level node; "R" reappears below.
    AppPart *root = appReadTreeText(nodeLine("R", "R", 3) + nodeLine("A", "A", 2) + nodeLine("D", "D", 0) +
                                    nodeLine("R", "R", 0) + nodeLine("D", "D", 0) + nodeLine("E", "E", 0));
    ASSERT_EQ("R(A(D R) D E)", appTreeText(root));
    AppPart *a = root->firstChild;
    // A's child comes before A's sibling in depth-first order, so the deeper D wins over the
    // top-level one.
    EXPECT_EQ(a->firstChild, appFindPartInTree(root, "D"));
    // The search begins at the root itself, ahead of the second R below A.
    EXPECT_EQ(root, appFindPartInTree(root, "R"));
    EXPECT_EQ(root, appFindPartInTree(root, "root"));
    EXPECT_EQ(a->nextSibling->nextSibling, appFindPartInTree(root, "E"));
    EXPECT_EQ(nullptr, appFindPartInTree(root, "e"));   // case-sensitive
    EXPECT_EQ(nullptr, appFindPartInTree(root, "missing"));
    // A null name or a null tree gives null, so a lookup may come before a kit is read.
    EXPECT_EQ(nullptr, appFindPartInTree(root, nullptr));
    EXPECT_EQ(nullptr, appFindPartInTree(nullptr, "root"));
    EXPECT_EQ(nullptr, appFindPartIn(nullptr, "R"));
    appFreePartTree(root);
}

TEST(KitDataLookup, RootTextFindsTheRootWhateverItsId)
{
    // Here the ID is mill, so the match on root cannot come from the ID.
    AppPart *root = appReadTreeText(nodeLine("M", "mill", 1) + nodeLine("A", "A", 0));
    EXPECT_EQ(root, appFindPartInTree(root, "root"));
    EXPECT_EQ(root, appFindPartInTree(root, "mill"));
    appFreePartTree(root);
}

TEST(KitDataLookup, CountsAndCompleteness)
{
    // A still lacks a child when B is read, so B goes to A and R keeps one child of the three it
    // expects.
    AppPart *root = appReadTreeText(nodeLine("R", "R", 3) + nodeLine("A", "A", 2) + nodeLine("A1", "A1", 0) +
                                    nodeLine("B", "B", 0));
    // R expects 3 and has A, B; A expects 2 and took A1 and then B.
    ASSERT_EQ("R(A(A1 B))", appTreeText(root));
    AppPart *a = root->firstChild;
    struct Row { const char *what; const AppPart *node; int children, unplaced, complete; };
    a->firstChild->placed = 1;
    // Complete means as many children as expected: A has 2 of 2, the leaf 0 of 0, the root only 1
    // of 3. Whether they are placed plays no part, and null is not complete.
    const Row rows[] = {
        { "null", nullptr, 0, 0, 0 },
        { "root short of its count", root, 1, 1, 0 },
        { "group with its count", a, 2, 1, 1 },
        { "leaf", a->firstChild, 0, 0, 1 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.children, appCountChildren(r.node));
        EXPECT_EQ(r.unplaced, appCountUnplacedChildren(r.node));
        EXPECT_EQ(r.complete, appPartChildrenComplete(r.node));
    }
    AppPart empty = {};
    empty.expectedChildren = 2;
    EXPECT_EQ(0, appPartChildrenComplete(&empty));   // expects children and has none
    appFreePartTree(root);
}

// The bundled kit through the application's own reads and handlers.
class KitDataBundled : public testing::Test {
protected:
    void SetUp() override
    {
        state = appGetState();
        state->appFolder = PLINDAR_DATA_DIR;
        state->modelFolder = PLINDAR_DATA_DIR;
        appResetKitReaders();
    }
    void TearDown() override
    {
        // The state outlives the fixture, so what was read is freed and the pointers are set to
        // null; the next test would otherwise meet the old kit.
        appFreePartTree(state->root);
        state->root = nullptr;
        appFreeActions(&state->actionSlotCount, state->actionSlots);
        state->appFolder = nullptr;
        state->modelFolder = nullptr;
    }
    AppState *state = nullptr;
};

TEST_F(KitDataBundled, TavomirTreeAndActions)
{
    ASSERT_EQ(1, appReadKitFiles(state));
    EXPECT_EQ("windmill(base(plinth steps fence) tower(body door windows gallery sack) "
              "cap(hood windshaft sails(sail_ne sail_nw sail_sw sail_se)))",
              appTreeText(state->root));
    // The root is counted too: 1, then 4 for the base, 6 for the tower and 8 for the cap with its
    // sails.
    EXPECT_EQ(19, appCountNodes(state->root));
    EXPECT_EQ(state->root, appFindPart(state, "root"));
    AppPart *sails = appFindPart(state, "sails");
    ASSERT_NE(nullptr, sails);
    EXPECT_STREQ("cap", sails->parentId);
    EXPECT_EQ(4, sails->expectedChildren);
    EXPECT_EQ(nullptr, appFindPart(nullptr, "sails"));

    // One action as it should come out of the file; rows with the same slot stand in the order of
    // that slot's list.
    struct Expected { int slot; int type; const char *object; float p[8]; float forward; };
    const Expected actions[] = {
        { 0, APP_ACTION_NOREVERSE, "sails", { 0, 0, 0, 0, 0, 0, 0, 0 }, 0 },
        { 0, APP_ACTION_TXYZ, "sails", { 0, -360, 0, 0, 0, 0, 1, 0 }, 0 },
        { 1, APP_ACTION_XYZ, "cap", { 0, 0, -75, 0, 0, 0, 0, 0 }, 0 },
        { 2, APP_ACTION_AXIS, "door", { 0, 0, 100, 0, 0, 0, 29, 30 }, 0 },
        { 3, APP_ACTION_MOVE, "sack", { 0, 0, 420, 0, 0, 0, 0, 0 }, 210 },
    };
    ASSERT_EQ(4, state->actionSlotCount);
    AppAction *cursor[APP_ACTION_SLOTS];
    // The list heads are copied, so that walking them leaves the state's own lists whole for
    // TearDown to free.
    memcpy(cursor, state->actionSlots, sizeof cursor);
    for (const Expected &e : actions) {
        SCOPED_TRACE(e.object);
        AppAction *a = cursor[e.slot];
        ASSERT_NE(nullptr, a);
        // Moves this slot on to its next action, which the following row with the same slot is
        // compared with: noreverse, then txyz in slot 0.
        cursor[e.slot] = a->next;
        EXPECT_EQ(e.type, a->type);
        EXPECT_EQ(APP_ACTION_REST, a->state);
        EXPECT_STREQ(e.object, a->objectName);
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(e.p[i], a->p[i]) << "p" << i;
        EXPECT_EQ(e.forward, a->forwardDelay);
        EXPECT_EQ(0.0f, a->backwardDelay);
    }
    // Every list must be used up: a cursor left over would be an action that the table does not
    // have, or one in a slot past the fourth.
    for (AppAction *rest : cursor)
        EXPECT_EQ(nullptr, rest);
}

TEST_F(KitDataBundled, MissingDatabaseReadsNothing)
{
    appMakeFixtureFolder("nokit/tavo");
    // Only an actions file is written. With no database beside it the read returns 0 and even
    // these actions are not taken over.
    appWriteFixture("nokit/tavo/actions.tcl", "{ slot a 1\n  { xyz a 0 90 0 0 0 0 }\n}\n");
    std::string root = appFixtureDir() + "nokit";
    state->modelFolder = root.c_str();
    EXPECT_EQ(0, appReadKitFiles(state));
    EXPECT_EQ(nullptr, state->root);
    EXPECT_EQ(0, state->actionSlotCount);
    // root is destroyed at the end of this body, before TearDown runs, so the pointer into it is
    // cleared here.
    state->modelFolder = nullptr;
}

TEST_F(KitDataBundled, CustomFileChangesNothing)
{
    // With and without "custom.tcl" the same tree and slots come out.
    std::string root = appMakeFixtureFolder("custom");
    appMakeFixtureFolder("custom/tavo");
    // No actions file is written, and the read still returns 1 with no slots: the database alone
    // is enough.
    appWriteFixture("custom/tavo/database.tcl", nodeLine("R", "R", 1) + nodeLine("A", "A", 0));
    state->modelFolder = root.c_str();
    ASSERT_EQ(1, appReadKitFiles(state));
    std::string without = appTreeText(state->root);
    appFreePartTree(state->root);
    state->root = nullptr;
    appResetKitReaders();
    // Were this file read into the kit, node X or slot x would show in the tree text or in the
    // slot count.
    appWriteFixture("custom/tavo/custom.tcl", nodeLine("X", "X", 0) + "{ slot x 1\n  { xyz x 0 9 0 0 0 0 }\n");
    ASSERT_EQ(1, appReadKitFiles(state));
    EXPECT_EQ(without, appTreeText(state->root));
    // Makes sure that the two equal texts are a real tree and not two empty ones.
    EXPECT_EQ("R(A)", without);
    EXPECT_EQ(0, state->actionSlotCount);
    state->modelFolder = nullptr;
}
