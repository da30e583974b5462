// loadqueue.cpp -- progressive loading: one child model per frame, then the pending bar
#include <cstdio>

#include "app/build.h"
#include "app/frame.h"
#include "app/groupbar.h"
#include "app/options.h"
#include "app/path.h"
#include "app/play.h"
#include "app/screens.h"
#include "app/state.h"
#include "core/strings.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

static AppPart *appLoadQueue = nullptr;   // next node whose model is loaded; null when none

AppPart *appLoadQueueHead()
{
    return appLoadQueue;
}

void appSetLoadQueue(AppPart *node)
{
    appLoadQueue = node;
}

void appLoadChildModel(AppPart *node)
{
    if (!node)
        return;
    AppState *s = appGetState();
    char path[APP_PATH_SIZE];
    const char *base = node->placed ? appKitPath(node->id) : appKitPath("l_");
    int n = node->placed ? snprintf(path, sizeof path, "%s.mod", base)
                         : snprintf(path, sizeof path, "%s%s.mod", base, node->id);
    // a cut path could name another file: it loads nothing, nor does a refused kit path
    // (the bare name would be looked up in the working directory)
    int fits = *base && n > 0 && n < (int)sizeof path;
    char folder[APP_PATH_SIZE];
    gluiStrCopyN(appKitPath(nullptr), folder, sizeof folder);
    node->loadedModel = fits ? sceneLoadModel(&s->scene, path, folder) : 0;
    if (fits)
        appReportModelLoad(path);   // a group's member cut short says so, as a part taken up does
    if (node->loadedModel > 0)
        appFitCameraToGroup();   // the whole group so far, above the bottom bar
    else
        appCentreViewOnScene();
}

void appLoadStep()
{
    AppState *s = appGetState();
    if (appLoadQueue) {
        AppPart *node = appLoadQueue;
        appLoadQueue = node->nextSibling;
        appLoadChildModel(node);
        return;
    }
    if (s->pendingBar == APP_BAR_NONE)
        return;
    s->loading = 0;
    if (s->splash)
        appAddSplashStartButton();
    int bar = s->pendingBar;
    // cleared first: the bar builders may navigate again and set a new one
    s->pendingBar = APP_BAR_NONE;
    if (bar == APP_BAR_GROUP)
        appBuildGroupBar(s->pendingGroup);
    else if (bar == APP_BAR_OPTIONS)
        appBuildViewOptionsBar();
    else if (bar == APP_BAR_ACTIONS)
        appBuildActionsBar();
}
