// startup.cpp -- banner, AppState defaults, the command line and the start-up sequence
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/axis.h"
#include "app/frame.h"
#include "app/kitdata.h"
#include "app/path.h"
#include "app/play.h"
#include "app/state.h"
#include "core/file.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

static const char *const APP_PRODUCT_NAME = "Plindar";
static const char *const APP_KIT_NAME = "Tavomir";
static const char *const APP_VERSION = "6.2";
static const char *const APP_NOTICE = "interactive 3D model-kit viewer for Linux";

void appPrintBanner()
{
    printf("%s (%s) v%s %s\n", APP_PRODUCT_NAME, APP_KIT_NAME, APP_VERSION, APP_NOTICE);
    printf("\nLeft mouse = Rotate\nMiddle mouse = Pan\nRight mouse = Zoom\n");
}

void appSetDefaults()
{
    AppState *s = appGetState();
    *s = AppState{};
    s->clearColor[0] = 0.25f;
    s->clearColor[1] = 0.25f;
    s->clearColor[2] = 0.25f;
    s->dragMode = APP_DRAG_ROTATE;
    s->width = 1024;
    s->height = 768;
    s->fullScreen = 1;
    s->difficulty = 2;
    s->mode = APP_MODE_BUILD;
    s->splash = appSplashPending();
}

struct AppOption {
    const char *text;
    int         fullScreen;   // -1: unchanged
    int         ios;          // 1: iOS mode with the size below
    int         width, height;
};

// "-window" opens a window that is not full screen: a choice left open, and the only
// use the option can have given that full screen is the default.
static const AppOption APP_OPTIONS[] = {
    {"-fullscreen", 1, 0, 0, 0},
    {"-window", 0, 0, 0, 0},
    {"-ipad", -1, 1, 1024, 768},
    {"-iphone", -1, 1, 480, 320},
    {"-iphone4s", -1, 1, 960, 640},
    {"-iphone5", -1, 1, 1136, 640},
};

void appReadCommandLine(int argc, char **argv)
{
    AppState *s = appGetState();
    if (!argv)
        return;
    for (int i = 0; i < argc; i++) {
        const char *arg = argv[i];
        if (!arg || !arg[0])
            continue;
        for (const AppOption &o : APP_OPTIONS) {
            if (strcmp(arg, o.text) != 0)
                continue;
            if (o.fullScreen >= 0)
                s->fullScreen = o.fullScreen;
            if (o.ios) {
                s->iosMode = 1;
                s->width = o.width;
                s->height = o.height;
            }
        }
    }
}

// The kit stands with z up, and a horizontal drag turns the view about the model's z
// axis: the start-up view looks at it from the side, 20 degrees above the horizon,
// with its front turned 30 degrees away, so that no axis of a part being placed points
// straight at the viewer.
static const float APP_START_TURN = -30.0f;   // about the kit's upright axis
static const float APP_START_TILT = -70.0f;   // about the screen's x axis

static void appTiltStartView()
{
    gluiRotateView(APP_START_TURN, APP_START_TILT);
    gluiRotateView(0.0f, 0.0f);   // a set-up, not a drag: no spin follows
}

// Exits with 1 when the required data file is missing; the window is open by then.
static void appRequireKitData()
{
    const char *path = appKitPath("database.tcl");
    if (fileExists(path))
        return;
    char shown[APP_PATH_SIZE];
    printf("%s data files are not found...\n", APP_KIT_NAME);
    printf("%s\n", appHostForm(path, shown, (int)sizeof shown));
    fflush(stdout);
    exit(1);
}

void appInit(int argc, char **argv)
{
    AppState *s = appGetState();
    appSetDefaults();
    fileInitTable();
    appReadCommandLine(argc, argv);
    if (s->iosMode) {
        printf("iOS mode enabled\n");
        s->splash = nullptr;
    }
    appResetRenderOptions();
    sceneInit(&s->scene);
    gluiInit(APP_PRODUCT_NAME, s->width, s->height, s->fullScreen, appOnEvent);
    appTiltStartView();
    gluiSetZoomLimits(0.6f, 2.0f);
    s->uiFolder = "ui";
    s->appFolder = ".";
    s->modelFolder = ".";
    gluiGetWindowSize(&s->width, &s->height);
    printf("App folder %s\n", s->appFolder);
    printf("Model folder %s\n", s->modelFolder);
    appRequireKitData();
    appRemoveStaleSaves();
    appReadKitFiles(s);
    appNormaliseActionDelays();
    appCheckAxisModel();
}
