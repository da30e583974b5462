// kitdata.h -- the part tree read from "database.tcl", its lookups and counts, the kit file handlers
#pragma once

struct AppState;
struct GluiElement;

enum {
    APP_PART_ID_SIZE = 64,   // current-parent buffer: IDs keep at most 63 characters
    APP_PART_LIMIT = 1021,   // nodes one tree takes (all the progress file can hold)
};

// One node of the part tree; made while "database.tcl" is read, never released.
struct AppPart {
    char        *id;               // heap copy; names the part's models, icon and buttons
    char        *parentId;         // heap copy of the current parent when read ("root" for the root)
    GluiElement *barButton;        // its button in the group bar; null at creation
    float        randomOffset[3];  // displacement drawn when last loaded for placing
    int          placed;           // 1 once glued (or so read from the progress file)
    int          loadedModel;      // model id progressive loading loaded for it; 0 none
    int          expectedChildren; // child count of its line; 0 for a leaf
    AppPart     *firstChild;       // children keep the order of their lines
    AppPart     *nextSibling;
};

// The line handlers parseFile calls; userData is the AppState. Always 0.
int appOnDatabaseLine(void *state);
int appOnCustomLine(void *state);      // reads nothing into the state
int appOnActionsLine(void *state);

// Reads the kit folder's "database.tcl", "custom.tcl" and "actions.tcl" in that order
// into the state; the delays stay as read (appNormaliseActionDelays follows). 0 with
// nothing read when "database.tcl" does not exist; 1 otherwise (the other two may be missing).
int appReadKitFiles(AppState *state);

// "root" gives the state's root; any other ID the first node in depth-first order
// with that ID; null when none (or for null arguments).
AppPart *appFindPart(const AppState *state, const char *id);

// The current line of "database.tcl" (the reader's tokens) added to the tree whose
// root *root holds. Lines other than node lines, and nodes past APP_PART_LIMIT, change nothing.
void appAddDatabaseLine(AppPart **root);
// The same lookup as appFindPart on a bare tree.
AppPart *appFindPartInTree(AppPart *root, const char *id);
// Searches a sibling list and each subtree, depth first; null when none matches.
AppPart *appFindPartIn(AppPart *list, const char *id);
// 0 for null or a node short of its expected children; 1 otherwise.
int appPartChildrenComplete(const AppPart *node);
// Children of the node (0 for null), and those of them not placed (0 for null).
int appCountChildren(const AppPart *node);
int appCountUnplacedChildren(const AppPart *node);

// The handlers' reading state back to its start: current parent "root", no slot,
// no last action, no pending delays, no nodes counted. Start-up needs no call.
void appResetKitReaders();
// Releases a tree (tests and fuzzers; the program keeps its tree to the end).
void appFreePartTree(AppPart *root);
