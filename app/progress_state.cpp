// progress_state.cpp -- the kit's progress file for the application's tree and difficulty
#include "app/path.h"
#include "app/progress.h"
#include "app/state.h"

void appSaveState()
{
    AppState *state = appGetState();
    appSaveStateFile(appKitPath("saved_state.dat"), state->root, state->difficulty);
}

void appLoadState()
{
    AppState *state = appGetState();
    appLoadStateFile(appKitPath("saved_state.dat"), state->root, &state->difficulty);
}
