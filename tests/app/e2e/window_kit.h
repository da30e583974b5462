// window_kit.h -- in-process window tests: the bundled kit started as the program starts it
#pragma once

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/build.h"
#include "app/frame.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/state.h"
#include "../app_fixture.h"
#include "xinput.h"
#include "scene/scene.h"
#include "tests/support/temp_folder.h"
#include "toolkit/glui.h"

// Changes a copy of the kit before the program starts on it.
typedef void (*KitPrepare)(const std::string &folder);

// Copies data/ into a fresh folder, makes it the working directory and runs the
// program's start-up in a window (1024 x 768, not full screen). Gives the folder.
static inline std::string kitStartProgram(const char *folderName, KitPrepare prepare = nullptr)
{
    std::string folder = appMakeFixtureFolder(folderName);
    if (!testCopyFolder(PLINDAR_DATA_DIR, folder) || chdir(folder.c_str()) != 0)
        return "";
    if (prepare)
        prepare(folder);
    static char arg0[] = "plindar";
    static char arg1[] = "-window";
    char *argv[] = {arg0, arg1, nullptr};
    appInit(2, argv);
    appBuildSplash();
    appBuildMainScreen();
    appLoadState();
    appGoHome();
    return folder;
}

// What GLUT's main loop does n times: pending window events, then the idle frame.
static inline void kitPump(int frames)
{
    for (int i = 0; i < frames; i++) {
        glutMainLoopEvent();
        appDrawFrame();
    }
}

// Frames until progressive loading is over and no bar is pending (at most 200).
static inline int kitPumpUntilLoaded()
{
    AppState *s = appGetState();
    for (int i = 0; i < 200; i++) {
        if (!s->loading && s->pendingBar == APP_BAR_NONE && !appLoadQueueHead())
            return 1;
        kitPump(1);
    }
    return 0;
}

static inline void kitRaw(int button, int state, int x, int y, int key = 0)
{
    GluiRawInput in = {key, button, state, x, y};
    gluiOnInput(&in);
}

// Frames until the element stands still (its fly-in over), at most 100; null when it
// is not there.
static inline GluiElement *kitSettled(const char *name, const char *panel)
{
    GluiElement *e = gluiFindPanelElement(name, panel);
    for (int i = 0; e && i < 100; i++) {
        int x = e->x, y = e->y;
        kitPump(1);
        e = gluiFindPanelElement(name, panel);
        if (e && e->x == x && e->y == y)
            break;
    }
    return e;
}

// A click at the centre of an element, through the toolkit's input dispatcher.
static inline int kitClick(const char *name, const char *panel)
{
    GluiElement *e = gluiFindPanelElement(name, panel);
    if (!e)
        return 0;
    int x = e->x + e->width / 2, y = e->y + e->height / 2;
    kitRaw(0, 0, x, y);
    kitRaw(1, 0, x, y);
    kitRaw(1, 1, x, y);
    return 1;
}

// The program started as above and taken past the splash to the main screen, loaded;
// an empty folder name when it did not get there.
static inline std::string kitStartAtMainScreen(const char *folderName, KitPrepare prepare = nullptr)
{
    std::string folder = kitStartProgram(folderName, prepare);
    if (folder.empty() || !kitPumpUntilLoaded())
        return "";
    kitClick("start", "splash");
    kitPumpUntilLoaded();
    return folder;
}

// The picture of the last frame drawn again into the back buffer (scene, then
// panels) and read back: RGB rows from the top.
static inline std::vector<unsigned char> kitReadPicture()
{
    AppState *s = appGetState();
    gluiClearFrame();
    appApplyProjection();
    glPushMatrix();
    gluiTranslateToCenter();
    sceneDraw(&s->scene);
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gluiDrawPanels(gluiFirstPanel());
    glFinish();
    int w = s->width, h = s->height;
    std::vector<unsigned char> rows((size_t)w * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    std::vector<unsigned char> top((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        std::copy(rows.begin() + (size_t)(h - 1 - y) * w * 3,
                  rows.begin() + (size_t)(h - y) * w * 3, top.begin() + (size_t)y * w * 3);
    return top;
}

// Pixels of the rectangle that differ from the clear colour (0.25 grey).
static inline int kitCountDrawn(const std::vector<unsigned char> &rgb, int x0, int y0, int x1,
                                int y1)
{
    int w = appGetState()->width, n = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            const unsigned char *p = &rgb[((size_t)y * w + x) * 3];
            int d = abs(p[0] - 64) + abs(p[1] - 64) + abs(p[2] - 64);
            n += d > 12;
        }
    }
    return n;
}

// The progress file of the kit copy, or "" when missing.
static inline std::string kitSavedState(const std::string &folder)
{
    FILE *in = fopen((folder + "/tavo/saved_state.dat").c_str(), "rb");
    if (!in)
        return "";
    std::string bytes;
    int c;
    while ((c = fgetc(in)) != EOF)
        bytes += (char)c;
    fclose(in);
    return bytes;
}

// A window point with no element and no panel under it, scanning a coarse grid from
// the middle band of the window, from which a drag of (travelX, travelY) pixels stays in
// the window (the X server holds the pointer at its edges) and ends on a free point too
// (a release over a button clicks it); (-1, -1) when none.
static inline void kitFreePoint(int *x, int *y, int travelX = 0, int travelY = 0)
{
    const AppState *s = appGetState();
    for (int gy = s->height / 4; gy < s->height * 3 / 4; gy += 17) {
        for (int gx = 20; gx < s->width - 20; gx += 23) {
            int ex = gx + travelX, ey = gy + travelY;
            if (ex < 0 || ex >= s->width || ey < 0 || ey >= s->height)
                continue;
            if (!gluiElementAt(gluiFirstPanel(), gx, gy) && !gluiPanelAt(gluiFirstPanel(), gx, gy) &&
                !gluiElementAt(gluiFirstPanel(), ex, ey) && !gluiPanelAt(gluiFirstPanel(), ex, ey)) {
                *x = gx;
                *y = gy;
                return;
            }
        }
    }
    *x = *y = -1;
}

static int kitPointerX = 0, kitPointerY = 0;   // where the last drag left the pointer

// One motion step of `pixels` along the window axis (x or y) on which axis k shows more,
// in the direction that brings the part towards its place.
static inline void kitStepTowardsPlace(int k, int pixels, int *dx, int *dy)
{
    GluiMatrix m;
    gluiGetModelview(&m);
    float alongX = m.m[k], alongY = -m.m[k + 4];
    int useX = fabsf(alongX) >= fabsf(alongY);
    float c = useX ? alongX : alongY;
    int step = (appGetState()->partOffset[k] > 0.0f) == (c > 0.0f) ? -pixels : pixels;
    *dx = useX ? step : 0;
    *dy = useX ? 0 : step;
}

// Drags the part along axis k (its move mode already on) by `pixels` per motion event,
// in the screen direction the model-view matrix gives that axis, until the axis is in
// place or the part is glued; then releases the button unless `release` is 0 (the
// pointer stays at kitPointerX, kitPointerY). Gives the number of motion events (-1: no
// free point).
static inline int kitDragAxisHome(int k, int limit, int pixels = 1, int release = 1)
{
    AppState *s = appGetState();
    int x, y;
    kitFreePoint(&x, &y);
    if (x < 0)
        return -1;
    AppPart *part = s->currentPart;
    kitRaw(0, 0, x, y);
    kitRaw(1, 0, x, y);
    int steps = 0;
    while (steps < limit && s->currentPart == part && !s->inPlace[k]) {
        int dx, dy;
        kitStepTowardsPlace(k, pixels, &dx, &dy);
        x += dx;
        y += dy;
        kitRaw(0, 0, x, y);
        steps++;
        if (steps % 8 == 0)
            kitPump(1);
    }
    kitPointerX = x;
    kitPointerY = y;
    if (release)
        kitRaw(1, 1, x, y);
    return steps;
}

// How far along axis k one motion event of (dx, dy) window pixels moves the part, as the
// drag handler reckons it under the current model-view: at most 5 e.
static inline float kitUnitsPerEvent(int k, int dx, int dy)
{
    GluiMatrix m;
    gluiGetModelview(&m);
    float t = fabsf((m.m[k] * (float)dx - m.m[k + 4] * (float)dy) * (gluiGetZoom() * 1.5f));
    float limit = fabsf(0.05f * appGetState()->arrowDistance);
    return t < limit ? t : limit;
}

// Holds the button at a free point and sends, with no frame between them, motion events of
// `pixels` along the screen direction of axis k (its move mode on) towards the place: twice
// as many as reach it and ten more, so the burst goes on well past it; then releases. Gives
// the events sent (-1: no free point, or the axis does not move on screen).
static inline int kitBurstPastPlace(int k, int pixels)
{
    AppState *s = appGetState();
    int dx, dy;
    kitStepTowardsPlace(k, pixels, &dx, &dy);
    float units = kitUnitsPerEvent(k, dx, dy);
    if (!(units > 0.0f))
        return -1;
    int n = 2 * (int)ceilf(fabsf(s->partOffset[k]) / units) + 10;
    int x, y;
    kitFreePoint(&x, &y, n * dx, n * dy);
    if (x < 0)
        return -1;
    kitRaw(0, 0, x, y);
    kitRaw(1, 0, x, y);
    for (int i = 0; i < n; i++) {
        x += dx;
        y += dy;
        kitRaw(0, 0, x, y);
    }
    kitRaw(1, 1, x, y);
    return n;
}

// Corners of the box of every loaded model that the view puts outside the window or
// behind the bottom bar (whose buttons start at H - (B + m)).
static inline int kitCornersOutOfView(std::string *where = nullptr)
{
    AppState *s = appGetState();
    ModelBox box;
    if (!sceneBoundsAll(&s->scene, &box))
        return 8;
    appApplyProjection();
    float unit = (float)s->width / 1024.0f;
    float barTop = (float)s->height - ((float)appButtonSize(128.0f * unit) + 10.0f * unit);
    int out = 0;
    for (int i = 0; i < 8; i++) {
        float p[3] = {(i & 1 ? box.max[0] : box.min[0]) - s->viewCenter[0],
                      (i & 2 ? box.max[1] : box.min[1]) - s->viewCenter[1],
                      (i & 4 ? box.max[2] : box.min[2]) - s->viewCenter[2]};
        float w[3];
        sceneProjectToScreen(p, w);
        out += !(w[0] >= 0.0f && w[0] <= (float)s->width && w[1] >= 0.0f && w[1] <= barTop);
        if (where)
            *where += " (" + std::to_string((int)w[0]) + ", " + std::to_string((int)w[1]) + ")";
    }
    return out;
}
