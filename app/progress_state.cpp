// progress_state.cpp -- the kit's progress file for the application's tree and difficulty
#include <cstdio>

#include "app/path.h"
#include "app/progress.h"
#include "app/state.h"
#include "core/file.h"

void appSaveState()
{
    AppState *state = appGetState();
    const char *path = appKitPath("saved_state.dat");
    if (appSaveStateFile(path, state->root, state->difficulty))
        return;
    // the glue stands on screen; the user must learn that the disk does not hold it
    if (appWritePlacedFlags(state->root, nullptr, 0) > APP_PROGRESS_FLAGS)
        printf("could not save progress: %s: more parts than the file holds\n", path);
    else
        printf("could not save progress: %s\n", fileLastFailure());
}

void appLoadState()
{
    AppState *state = appGetState();
    appLoadStateFile(appKitPath("saved_state.dat"), state->root, &state->difficulty);
}
