// kitdata_fuzz.cpp -- libFuzzer harness of the kit data handlers: any input as "database.tcl" and as "actions.tcl"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/kitdata.h"
#include "core/file.h"
#include "fuzz_support.h"
#include "core/parse.h"
#include "platform/path.h"

namespace {

// Runs each input through parseFile twice, first as a part tree and then as action slots, and
// checks the structures that the app's line handlers build. The handlers get the tree or the slots
// through parseFile's user pointer, and the check functions then walk every node and action. A
// broken rule aborts the process through FUZZ_CHECK. The path is a fixed pointer to a shared
// buffer, which fuzzWriteInput must fill before the first parse.
const char *const fuzzPath = fuzzInputPath;   // this process's input file

// One linked list of actions per slot, null for an empty slot. count is one more than the last
// slot in use, not the number of filled slots.
struct FuzzSlots {
    int        count;
    AppAction *heads[APP_ACTION_SLOTS];
};

// userData is the address of the root pointer, not the root, so the handler can set it when the
// first node arrives.
int databaseLine(void *userData)
{
    appAddDatabaseLine((AppPart **)userData);
    return 0;
}

int actionsLine(void *userData)
{
    FuzzSlots *slots = (FuzzSlots *)userData;
    appAddActionsLine(&slots->count, slots->heads);
    return 0;
}

void checkId(const char *id)
{
    FUZZ_CHECK(id != nullptr);
    size_t length = strlen(id);
    FUZZ_CHECK(length >= 1 && length <= APP_PART_ID_SIZE - 1);
}

// Every node once, children naming their parent (or "root" under the root), the
// lookups finding a node of each ID.
void checkList(AppPart *root, AppPart *parent, AppPart *list, std::set<AppPart *> *seen, int depth)
{
    FUZZ_CHECK(depth <= APP_PART_LIMIT);
    for (AppPart *node = list; node; node = node->nextSibling) {
        // insert reports false for a node met before, so a shared node or a loop in the links
        // stops the run here and cannot make the walk endless.
        FUZZ_CHECK(seen->insert(node).second);
        FUZZ_CHECK((int)seen->size() <= APP_PART_LIMIT);
        checkId(node->id);
        FUZZ_CHECK(node->parentId != nullptr && strlen(node->parentId) <= APP_PART_ID_SIZE - 1);
        // Nodes directly under the root may name it by its own ID or as "root"; deeper nodes must
        // give their parent's ID.
        if (parent)
            FUZZ_CHECK(strcmp(node->parentId, parent->id) == 0 ||
                       (parent == root && strcmp(node->parentId, "root") == 0));
        else
            FUZZ_CHECK(strcmp(node->parentId, "root") == 0);
        FUZZ_CHECK(node->expectedChildren >= 0);
        FUZZ_CHECK(node->placed == 0 && node->loadedModel == 0 && node->barButton == nullptr);
        // "root" always names the root, whatever a node calls itself.
        AppPart *found = appFindPartInTree(root, node->id);
        if (strcmp(node->id, "root") == 0)
            FUZZ_CHECK(found == root);
        else
            FUZZ_CHECK(found != nullptr && strcmp(found->id, node->id) == 0);
        int complete = appPartChildrenComplete(node);
        int children = appCountChildren(node);
        FUZZ_CHECK(complete == (node->expectedChildren == 0 || children == node->expectedChildren));
        // Nothing is placed after a parse, so the unplaced count must equal the full count.
        FUZZ_CHECK(appCountUnplacedChildren(node) == children);
        checkList(root, node, node->firstChild, seen, depth + 1);
    }
}

void checkTree(AppPart *root)
{
    // An input without a usable line builds no tree, which is a valid result.
    if (!root)
        return;
    FUZZ_CHECK(root->nextSibling == nullptr);
    FUZZ_CHECK(appFindPartInTree(root, "root") == root);
    std::set<AppPart *> seen;
    checkList(root, nullptr, root, &seen, 0);
}

// How many leading entries of p an action type uses. checkSlots requires the rest, up to 8, to be
// zero.
int numbersOf(int type)
{
    switch (type) {
    case APP_ACTION_XYZ:
    case APP_ACTION_MOVE: return 6;
    case APP_ACTION_TXYZ: return 7;
    case APP_ACTION_AXIS: return 8;
    default: return 0;
    }
}

// A delay after normalising: multiplied by 1 / the largest amount (none when that is 0),
// then held at the float range, and 0 where the product is no number.
void checkDelay(float before, float largest, float after)
{
    // With a largest amount of 2, a delay of 4 becomes 2. When the amount is so tiny that its
    // reciprocal is infinite, a delay of 1 is held at FLT_MAX and a delay of 0 gives 0 times
    // infinity, which must end as 0.
    FUZZ_CHECK(std::isfinite(after));
    float product = largest > 0.0f ? before * (1.0f / largest) : before;
    if (std::isfinite(product))
        FUZZ_CHECK(after == product);
    else if (std::isnan(product))
        FUZZ_CHECK(after == 0.0f);
    else
        FUZZ_CHECK(after == (product > 0.0f ? FLT_MAX : -FLT_MAX));
}

// Saves the delays first, since normalising overwrites them. Both walks go in the same order, so
// index i pairs each action with its old values, and the last check catches a changed number of
// actions.
void checkNormalisedDelays(FuzzSlots *slots)
{
    struct Before { float forward, backward, largest; };
    std::vector<Before> before;
    for (AppAction *head : slots->heads) {
        for (AppAction *a = head; a; a = a->next) {
            // Amounts of 1, -4 and 2 give 4, so a delay of 2 should become 0.5.
            float largest = std::max(std::fabs(a->p[0]), std::max(std::fabs(a->p[1]), std::fabs(a->p[2])));
            before.push_back({ a->forwardDelay, a->backwardDelay, largest });
        }
    }
    appNormaliseDelaysIn(slots->count, slots->heads);
    size_t i = 0;
    for (AppAction *head : slots->heads) {
        for (AppAction *a = head; a; a = a->next, i++) {
            checkDelay(before[i].forward, before[i].largest, a->forwardDelay);
            checkDelay(before[i].backward, before[i].largest, a->backwardDelay);
        }
    }
    FUZZ_CHECK(i == before.size());
}

void checkSlots(FuzzSlots *slots)
{
    FUZZ_CHECK(slots->count >= 0 && slots->count <= APP_ACTION_SLOTS);
    // Starts at -1 so that no actions at all gives a count of 0. With actions in slots 0 and 2
    // only, the count must be 3.
    int last = -1;
    for (int slot = 0; slot < APP_ACTION_SLOTS; slot++) {
        AppAction *head = slots->heads[slot];
        if (head)
            last = slot;
        for (AppAction *a = head; a; a = a->next) {
            FUZZ_CHECK(a->type >= APP_ACTION_XYZ && a->type <= APP_ACTION_MOVE);
            FUZZ_CHECK(a->state == APP_ACTION_REST);
            FUZZ_CHECK(a->objectName != nullptr && strlen(a->objectName) <= PARSE_TOKEN_SIZE - 1);
            for (int i = numbersOf(a->type); i < 8; i++)
                FUZZ_CHECK(a->p[i] == 0.0f);
            FUZZ_CHECK(a->progress == 0.0f && a->delayCounter == 0.0f);
        }
    }
    // an empty slot keeps its number: the count reaches the last slot holding actions
    FUZZ_CHECK(last + 1 == slots->count);
    checkNormalisedDelays(slots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzWriteInput("/tmp/plindar-kitdata-fuzz", data, size);

    appResetKitReaders();
    AppPart *root = nullptr;
    // Whatever bytes the input holds, even none, reading it must succeed; bad lines are the
    // handlers' business.
    FUZZ_CHECK(parseFile(fuzzPath, "#", 1, databaseLine, &root) == 1);
    checkTree(root);
    appFreePartTree(root);

    // The second pass starts from reset readers too, so the tree pass cannot influence it.
    appResetKitReaders();
    FuzzSlots slots = {};
    FUZZ_CHECK(parseFile(fuzzPath, "#", 1, actionsLine, &slots) == 1);
    checkSlots(&slots);
    appFreeActions(&slots.count, slots.heads);
    // Both parses must have closed their file, or handles would pile up over many inputs in one
    // process.
    FUZZ_CHECK(fileOpenCount() == 0);
    return 0;
}
