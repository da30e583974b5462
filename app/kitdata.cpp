// kitdata.cpp -- node lines of "database.tcl" into the part tree, and the tree's lookups
#include "app/kitdata.h"

#include <cstdlib>
#include <cstring>

#include "app/actions.h"
#include "core/parse.h"
#include "core/strings.h"

static char appCurrentParent[APP_PART_ID_SIZE] = "root";  // ID of the node the next node line goes to
static int  appPartsMade = 0;                               // nodes of the tree being read

void appResetKitReaders()
{
    gluiStrCopyN("root", appCurrentParent, sizeof appCurrentParent);
    appPartsMade = 0;
    appResetActionReader();
}

static int appTokenEndsWith(const char *token, char c)
{
    size_t length = token ? strlen(token) : 0;
    return length > 0 && token[length - 1] == c;
}

// Index of the token after the display name: the name starts in token 1 (less its
// first character) and runs through the first token ending in "}". 0 when the name
// is never closed. A one-character token 1 leaves nothing to close the name there,
// so the name goes on into token 2.
static int appIdTokenIndex()
{
    int count = parseNumTokens();
    const char *first = parseGetToken(1);
    if (first && strlen(first) >= 2 && appTokenEndsWith(first, '}'))
        return 2;
    for (int i = 2; i < count; i++) {
        if (appTokenEndsWith(parseGetToken(i), '}'))
            return i + 1;
    }
    return 0;
}

// A new node from the line; IDs longer than the current-parent buffer are cut to
// fit it, so that a node's children still find it. Null when out of memory.
static AppPart *appMakePart(const char *idToken, int expected)
{
    char id[APP_PART_ID_SIZE];
    gluiStrCopyN(idToken, id, sizeof id);
    AppPart *node = (AppPart *)calloc(1, sizeof(AppPart));
    if (!node)
        return nullptr;
    node->id = gluiStrDup(id);
    node->parentId = gluiStrDup(appCurrentParent);
    node->expectedChildren = expected > 0 ? expected : 0;
    if (!node->id || !node->parentId) {
        free(node->id);
        free(node->parentId);
        free(node);
        return nullptr;
    }
    return node;
}

static void appAppendChild(AppPart *parent, AppPart *node)
{
    AppPart **link = &parent->firstChild;
    while (*link)
        link = &(*link)->nextSibling;
    *link = node;
}

// Moves the current parent up past every node that just became complete. Each step
// goes to a node earlier in depth-first order, so the climb ends; the bound is a guard.
static void appClimbCompleteParents(AppPart *root, AppPart *parent)
{
    for (int steps = 0; steps <= appPartsMade + 1 && appPartChildrenComplete(parent); steps++) {
        AppPart *up = appFindPartInTree(root, parent->parentId);
        if (!up)
            return;
        gluiStrCopyN(up->id, appCurrentParent, sizeof appCurrentParent);
        if (strcmp(up->parentId, "root") == 0)
            return;
        parent = up;
    }
}

// Links the node into the tree; 0 when its parent is not found (the node is dropped).
static int appLinkPart(AppPart **root, AppPart *node)
{
    if (!*root) {
        *root = node;
        return 1;
    }
    AppPart *parent = appFindPartInTree(*root, appCurrentParent);
    if (!parent)
        return 0;
    appAppendChild(parent, node);
    appClimbCompleteParents(*root, parent);
    return 1;
}

void appAddDatabaseLine(AppPart **root)
{
    if (!root || parseTokenIs("set", 0))
        return;
    if (!parseTokenIs("{", 0) || parseNumTokens() < 2)
        return;
    int k = appIdTokenIndex();
    if (k <= 0 || k >= parseNumTokens() || appPartsMade >= APP_PART_LIMIT)
        return;
    int expected = parseGetInt(k + 13);
    AppPart *node = appMakePart(parseGetToken(k), expected);
    if (!node)
        return;
    if (appLinkPart(root, node)) {
        appPartsMade++;
    } else {
        // Dropped with its subtree: the buffer still takes its ID below, so its
        // descendants look for a parent that is not in the tree.
        free(node->id);
        free(node->parentId);
        free(node);
        node = nullptr;
    }
    if (expected > 0) {
        char id[APP_PART_ID_SIZE];
        gluiStrCopyN(parseGetToken(k), id, sizeof id);
        gluiStrCopyN(id, appCurrentParent, sizeof appCurrentParent);
    }
}

AppPart *appFindPartIn(AppPart *list, const char *id)
{
    if (!id)
        return nullptr;
    for (AppPart *node = list; node; node = node->nextSibling) {
        if (strcmp(node->id, id) == 0)
            return node;
        AppPart *found = appFindPartIn(node->firstChild, id);
        if (found)
            return found;
    }
    return nullptr;
}

AppPart *appFindPartInTree(AppPart *root, const char *id)
{
    if (!id)
        return nullptr;
    if (strcmp(id, "root") == 0)
        return root;
    return appFindPartIn(root, id);
}

int appCountChildren(const AppPart *node)
{
    int count = 0;
    for (const AppPart *child = node ? node->firstChild : nullptr; child; child = child->nextSibling)
        count++;
    return count;
}

int appCountUnplacedChildren(const AppPart *node)
{
    int count = 0;
    for (const AppPart *child = node ? node->firstChild : nullptr; child; child = child->nextSibling)
        count += child->placed == 0;
    return count;
}

int appPartChildrenComplete(const AppPart *node)
{
    if (!node)
        return 0;
    if (node->expectedChildren == 0)
        return 1;
    if (!node->firstChild)
        return 0;
    return appCountChildren(node) == node->expectedChildren;
}

void appFreePartTree(AppPart *root)
{
    while (root) {
        AppPart *next = root->nextSibling;
        appFreePartTree(root->firstChild);
        free(root->id);
        free(root->parentId);
        free(root);
        root = next;
    }
}
