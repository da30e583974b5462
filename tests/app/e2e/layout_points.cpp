// layout_points.cpp -- where the program test clicks: the application started in the given
// kit folder, then each named element found as the window tests find it, its centre printed
// ("point <name> <x> <y>") and clicked, in the order given. Any other line is the
// application's own output. Exit code 1, with a "layout:" line, when an element is missing.
//
//   app_layout_points <folder> <element>@<panel> ...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "window_kit.h"

// The element, once loading is over and it is shown; null when it never is.
static GluiElement *layoutAwait(const char *name, const char *panel)
{
    for (int frame = 0; frame < 600; frame++) {
        AppState *s = appGetState();
        GluiElement *e = gluiFindPanelElement(name, panel);
        if (e && e->visible && !s->loading && s->pendingBar == APP_BAR_NONE && !appLoadQueueHead())
            return e;
        kitPump(1);
        usleep(2000);
    }
    return nullptr;
}

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2 || chdir(argv[1]) != 0) {
        printf("layout: cannot enter the kit folder %s\n", argc < 2 ? "(none given)" : argv[1]);
        return 1;
    }
    char program[] = "plindar", window[] = "-window";
    char *appArgs[] = { program, window, nullptr };
    appInit(2, appArgs);
    appBuildSplash();
    appBuildMainScreen();
    appLoadState();
    appGoHome();
    kitPumpUntilLoaded();
    for (int i = 2; i < argc; i++) {
        std::string wanted = argv[i];
        size_t at = wanted.find('@');
        if (at == std::string::npos) {
            printf("layout: \"%s\" is not <element>@<panel>\n", argv[i]);
            exit(1);
        }
        std::string name = wanted.substr(0, at), panel = wanted.substr(at + 1);
        GluiElement *e = layoutAwait(name.c_str(), panel.c_str());
        if (!e) {
            printf("layout: no element \"%s\" shown in panel \"%s\"\n", name.c_str(), panel.c_str());
            exit(1);
        }
        printf("point %s %d %d\n", name.c_str(), e->x + e->width / 2, e->y + e->height / 2);
        kitClick(name.c_str(), panel.c_str());
        kitPumpUntilLoaded();
    }
    // the program's own way out: exit() with its models and panels alive
    exit(0);
}
