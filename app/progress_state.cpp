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
    char shown[APP_PATH_SIZE + 256];
    if (appWritePlacedFlags(state->root, nullptr, 0) > APP_PROGRESS_FLAGS)
        printf("could not save progress: %s: more parts than the file holds\n",
               appHostForm(path, shown, (int)sizeof shown));
    else
        printf("could not save progress: %s\n", appHostForm(fileLastFailure(), shown, (int)sizeof shown));
}

void appLoadState()
{
    AppState *state = appGetState();
    appLoadStateFile(appKitPath("saved_state.dat"), state->root, &state->difficulty);
}
