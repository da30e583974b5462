// state.cpp -- the one AppState, the pending-splash mark, clock and button size
#include "app/state.h"

#include "toolkit/clock.h"

static AppState  appStateRecord;      // the application's state for the whole run
static GluiPanel appSplashMarkPanel;  // only its address is used: "splash pending"

AppState *appGetState()
{
    return &appStateRecord;
}

GluiPanel *appSplashPending()
{
    return &appSplashMarkPanel;
}

float appNowMs()
{
    return gluiTime();
}

int appButtonSize(float size)
{
    if (size > 128.0f)
        return 128;
    if (size < 64.0f)
        return 64;
    return (int)size;
}
