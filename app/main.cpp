// main.cpp -- the program entry: banner, start-up, first screen, saved progress, main loop
#include <cstdio>

#include "app/build.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "toolkit/shell.h"

int main(int argc, char **argv)
{
    // one console line at a time, also when the output goes to a file or a pipe
    setvbuf(stdout, nullptr, _IOLBF, 0);
    appPrintBanner();
    appInit(argc, argv);
    appBuildSplash();
    appBuildMainScreen();
    appLoadState();
    appGoHome();
    gluiMainLoop();
    return 0;
}
