// load.cpp -- a ".mod" file and its child models into a whole Model tree, loops and
// runaway trees refused
#include "model/load.h"

#include "core/file.h"
#include "core/strings.h"
#include "model/budget.h"
#include "model/failed.h"
#include "model/parse.h"

#include <cstdio>
#include <cstring>

// Room for the longest path after the message's own words: nothing is cut before
// modelSetError keeps its 255 characters.
enum { MODEL_LOAD_MESSAGE_SIZE = MODEL_PATH_SIZE + 64 };

// The load under way. A few small files can describe a tree too deep for the stack or
// too large for memory (a file placing the next one twice, twenty times over), so one
// load counts what it makes and what its child models cost. The message of the first
// bound met is kept here as well: every later child file's parse clears the slot, and
// the load gives it again at its end.
struct ModelLoadRun {
    int    calls;                            // entry calls under way; 0 between loads
    int    made;                             // models this load made and keeps
    size_t cost;                             // what its child models were counted for,
                                             // and the child parses that failed
    int    budgetSpent;                      // the budget a child passed, MODEL_SPENT_*:
                                             // the rest of the load makes no more
    char   message[MODEL_LOAD_MESSAGE_SIZE]; // the first bound met; "" when none
};
static ModelLoadRun modelLoadRun;

// Which budget a refused child would have passed.
enum { MODEL_SPENT_NONE, MODEL_SPENT_MODELS, MODEL_SPENT_MEMORY, MODEL_SPENT_LOAD };

// A child placement's file: the name as written and what was known before its parse.
struct ModelChildFile {
    const char *name;
    FileStamp   stamp;
};

static void modelLoadBegin()
{
    if (modelLoadRun.calls++ == 0) {
        modelLoadRun.made = 0;
        modelLoadRun.cost = 0;
        modelLoadRun.budgetSpent = MODEL_SPENT_NONE;
        modelLoadRun.message[0] = '\0';
    }
}

static void modelLoadEnd()
{
    if (--modelLoadRun.calls != 0)
        return;
    modelFailedForget();   // the next load sees any file put right since
    if (modelLoadRun.message[0])
        modelSetError(modelLoadRun.message);
}

Model *modelLoad(const char *path, const char *directory)
{
    modelSetError(nullptr);
    return modelLoadFile(path, nullptr, directory);
}

static size_t modelLoadLimitBytes()
{
    return (size_t)MODEL_LOAD_MEMORY_LIMIT_MB * 1024 * 1024;
}

// The budget a child of that cost would pass, or MODEL_SPENT_NONE when it fits.
static int modelLoadBudgetPassed(size_t bytes)
{
    int models = 0;
    modelChildBudgetInUse(&models, nullptr);
    if (models >= MODEL_CHILD_MODEL_BUDGET)
        return MODEL_SPENT_MODELS;
    if (!modelChildBudgetAllows(bytes))
        return MODEL_SPENT_MEMORY;
    if (bytes > modelLoadLimitBytes() - modelLoadRun.cost)
        return MODEL_SPENT_LOAD;
    return MODEL_SPENT_NONE;
}

static Model *modelLoadRefuseBudget(int passed, const char *name);

// Adds a parse's cost to what the load has spent, no further than the load's bound: a
// parse that failed is counted once its work is done, and may have passed it.
static void modelLoadSpend(size_t cost)
{
    size_t room = modelLoadLimitBytes() - modelLoadRun.cost;
    modelLoadRun.cost += cost < room ? cost : room;
}

// A model made by this load and not kept.
static Model *modelLoadDiscard(Model *model)
{
    modelFree(model);
    modelLoadRun.made--;
    return nullptr;
}

// The file's model, its children resolved. A child placement's copy is counted to the
// child budget once parsed, and refused when it would pass it; a child file whose
// parse fails is remembered, so that it is not read again for the next placement, and
// what it cost counts to the load as a kept copy's would: many broken files cannot
// make a load read without end.
static Model *modelLoadFileRun(const char *path, Model *parent, const char *directory,
                               const ModelChildFile *child)
{
    if (!path || !fileExists(path)) {
        char message[MODEL_LOAD_MESSAGE_SIZE];
        snprintf(message, sizeof message, "could not find: %s", path ? path : "");
        modelSetError(message);
        return nullptr;
    }
    Model *model = modelCreate(path, parent, directory);
    if (!model)
        return nullptr;
    modelLoadRun.made++;
    if (!modelParseFile(model, path)) {
        if (child) {
            modelFailedRemember(path, &child->stamp, modelLastError());
            modelLoadSpend(modelChildCost(model, (size_t)child->stamp.size));
        }
        return modelLoadDiscard(model);
    }
    if (child) {
        size_t fileBytes = (size_t)child->stamp.size;
        size_t cost = modelChildCost(model, fileBytes);
        int passed = modelLoadBudgetPassed(cost);
        if (passed != MODEL_SPENT_NONE) {
            modelLoadDiscard(model);
            return modelLoadRefuseBudget(passed, child->name);
        }
        modelChildBudgetCharge(model, cost);
        modelLoadRun.cost += cost;
    }
    modelResolveChildren(model);
    return model;
}

static Model *modelLoadFileAs(const char *path, Model *parent, const char *directory,
                              const ModelChildFile *child)
{
    modelLoadBegin();
    Model *model = modelLoadFileRun(path, parent, directory, child);
    modelLoadEnd();
    return model;
}

Model *modelLoadFile(const char *path, Model *parent, const char *directory)
{
    return modelLoadFileAs(path, parent, directory, nullptr);
}

// 1 when the base name is that of the model or of one of its ancestors.
static int modelLoadRepeats(const Model *model, const char *baseName)
{
    for (const Model *m = model; m; m = m->parent) {
        if (strcmp(m->baseName, baseName) == 0)
            return 1;
    }
    return 0;
}

// Child levels above the model: 0 for a top-level model.
static int modelLoadDepth(const Model *model)
{
    int depth = 0;
    for (const Model *m = model->parent; m; m = m->parent)
        depth++;
    return depth;
}

// A child dropped at a bound of the load: its message, kept for the end of the load
// when it is the first. Null, as for any child not loaded.
static Model *modelLoadRefuse(const char *message)
{
    if (!modelLoadRun.message[0])
        gluiStrCopyN(message, modelLoadRun.message, sizeof modelLoadRun.message);
    modelSetError(message);
    return nullptr;
}

// A child past a budget: that budget is spent for the rest of this load.
static Model *modelLoadRefuseBudget(int passed, const char *name)
{
    char message[MODEL_LOAD_MESSAGE_SIZE];
    if (passed == MODEL_SPENT_MODELS)
        snprintf(message, sizeof message, "Child in child more than %d child models in memory: %s",
                 MODEL_CHILD_MODEL_BUDGET, name);
    else if (passed == MODEL_SPENT_MEMORY)
        snprintf(message, sizeof message, "Child in child more than %d MB in child models: %s",
                 MODEL_CHILD_MEMORY_BUDGET_MB, name);
    else
        snprintf(message, sizeof message, "Child in child more than %d MB in one load: %s",
                 MODEL_LOAD_MEMORY_LIMIT_MB, name);
    modelLoadRun.budgetSpent = passed;
    return modelLoadRefuse(message);
}

// The child model of one placement, or null when it is missing, loops, would pass a
// bound of the load, fails or failed before in this load in the same version of its file.
static Model *modelLoadChild(Model *model, const char *name)
{
    char path[MODEL_PATH_SIZE];
    int length = snprintf(path, sizeof path, "%s.mod", modelPathJoin(model, name));
    if (length < 0 || length >= (int)sizeof path || !fileExists(path))
        return nullptr;
    const char *base = modelBaseName(path);
    char baseName[MODEL_NAME_SIZE];
    if (!base || !gluiStrCopyN(base, baseName, sizeof baseName))
        return nullptr;   // no name to tell a loop by: not followed
    if (modelLoadRepeats(model, baseName)) {
        char message[MODEL_LOAD_MESSAGE_SIZE];
        snprintf(message, sizeof message, "%s: %s", "Child in child endless loop", name);
        modelSetError(message);
        return nullptr;
    }
    char message[MODEL_LOAD_MESSAGE_SIZE];
    if (modelLoadDepth(model) + 1 > MODEL_LOAD_DEPTH_LIMIT) {
        snprintf(message, sizeof message, "Child in child deeper than %d levels: %s",
                 MODEL_LOAD_DEPTH_LIMIT, name);
        return modelLoadRefuse(message);
    }
    if (modelLoadRun.made >= MODEL_LOAD_MODEL_LIMIT) {
        snprintf(message, sizeof message, "Child in child more than %d models: %s",
                 MODEL_LOAD_MODEL_LIMIT, name);
        return modelLoadRefuse(message);
    }
    ModelChildFile child = { name, {} };
    if (!fileStamp(path, &child.stamp))
        return nullptr;   // gone since it was found: missing
    if (modelLoadRun.budgetSpent)
        return modelLoadRefuseBudget(modelLoadRun.budgetSpent, name);
    int passed = modelLoadBudgetPassed((size_t)child.stamp.size);
    if (passed != MODEL_SPENT_NONE)
        return modelLoadRefuseBudget(passed, name);
    // dropped as its parse would drop it, with the message that parse left
    const char *failure = nullptr;
    if (modelFailedRecall(path, &child.stamp, &failure)) {
        modelSetError(failure);
        return nullptr;
    }
    return modelLoadFileAs(path, model, nullptr, &child);
}

// The placement matrix: points scaled, then rotated, then moved.
static void modelLoadPlacementMatrix(const ModelChild *placement, GluiMatrix *out)
{
    gluiMatIdentity(out);
    gluiMatTranslate(out, placement->position[0], placement->position[1], placement->position[2]);
    GluiMatrix rotation;
    gluiMatIdentity(&rotation);
    gluiMatSetRotation3(&rotation, placement->rotation);
    gluiMatMultiply(&rotation, out, out);
    gluiMatScale(out, placement->scale[0], placement->scale[1], placement->scale[2]);
}

// Grows the model's box by the two transformed corners of each child's box.
static void modelLoadWidenBox(Model *model)
{
    int first = 1;
    for (int i = 0; i < model->children.capacity; i++) {
        const ModelChild *placement = (const ModelChild *)gluiTableGet(&model->children, i, 0);
        if (!placement || !placement->model)
            continue;
        GluiMatrix matrix;
        modelLoadPlacementMatrix(placement, &matrix);
        float low[3], high[3];
        gluiMatTransformPoint(&matrix, placement->model->boxMin, low);
        gluiMatTransformPoint(&matrix, placement->model->boxMax, high);
        if (first && modelPointCount(model) == 0)
            modelBoundsSet(model, low[0], low[1], low[2]);
        modelBoundsAdd(model, low[0], low[1], low[2]);
        modelBoundsAdd(model, high[0], high[1], high[2]);
        first = 0;
    }
}

void modelResolveChildren(Model *model)
{
    if (!model)
        return;
    modelLoadBegin();
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *placement = (ModelChild *)gluiTableGet(&model->children, i, 0);
        if (!placement || placement->model)
            continue;
        // copied: the child's load may not keep this record where it is
        char name[MODEL_NAME_SIZE];
        gluiStrCopyN(placement->name, name, sizeof name);
        int serial = placement->serial;
        Model *child = modelLoadChild(model, name);
        placement = (ModelChild *)gluiTableFind(&model->children, serial);
        if (child && placement)
            placement->model = child;
        else if (child)
            modelFree(child);
        else
            gluiTableRemove(&model->children, serial);
    }
    modelLoadWidenBox(model);
    modelLoadEnd();
}
