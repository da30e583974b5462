// kitdata_state.cpp -- the kit data files read into AppState: line handlers, the three reads, lookups
#include "app/kitdata.h"

#include "app/actions.h"
#include "app/path.h"
#include "app/state.h"
#include "core/file.h"
#include "core/parse.h"
#include "core/strings.h"

int appOnDatabaseLine(void *state)
{
    if (state)
        appAddDatabaseLine(&((AppState *)state)->root);
    return 0;
}

int appOnCustomLine(void *state)
{
    (void)state;
    return 0;
}

int appOnActionsLine(void *state)
{
    AppState *app = (AppState *)state;
    if (app)
        appAddActionsLine(&app->actionSlotCount, app->actionSlots);
    return 0;
}

// The path is copied first: the reader's handlers may build kit paths of their own.
static int appReadKitFile(AppState *state, const char *name, ParseLineCallback handler)
{
    char path[APP_PATH_SIZE];
    gluiStrCopyN(appKitPath(name), path, sizeof path);
    return parseFile(path, "#", 1, handler, state);
}

int appReadKitFiles(AppState *state)
{
    if (!state || !fileExists(appKitPath("database.tcl")))
        return 0;
    appReadKitFile(state, "database.tcl", appOnDatabaseLine);
    appReadKitFile(state, "custom.tcl", appOnCustomLine);
    appReadKitFile(state, "actions.tcl", appOnActionsLine);
    return 1;
}

AppPart *appFindPart(const AppState *state, const char *id)
{
    if (!state)
        return nullptr;
    return appFindPartInTree(state->root, id);
}
