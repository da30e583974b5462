// shell.cpp -- the one GLUT window: opening, GL set-up, callbacks into events, full screen
#include "toolkit/shell.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "core/matrix.h"
#include "core/strings.h"
#include "platform/leakcheck.h"
#include "toolkit/panel.h"
#include "toolkit/text.h"
#include "toolkit/view.h"

// Opens the GLUT window and turns GLUT's callbacks into toolkit events. gluiInit empties the
// panels and drag state and sets the handler before gluiOpenWindow creates the window, registers
// the gluiGlut functions and runs the init callback. From then on each gluiGlut function forwards
// to a callback stored in gluiShellState: display, reshape and idle end in an event for the
// application's handler, while keys, buttons and motion become a GluiRawInput for the dispatcher.
// Two sizes are kept: the view's follows the window, the shell's is the one to return to from full
// screen.
enum { GLUI_TITLE_SIZE = 256 };

static GluiShell gluiShellState;                 // callbacks and the remembered window size
static int       gluiShellOpened = 0;            // 1 once gluiOpenWindow cleared the state
static char      gluiTitle[GLUI_TITLE_SIZE];     // GLUT's one argument; it may keep the pointer

GluiShell *gluiGetShell()
{
    return &gluiShellState;
}

void gluiInit(const char *title, int width, int height, int fullScreen, GluiEventHandler handler)
{
    // The requested size is only a first value: gluiOnInit, run inside gluiOpenWindow, replaces it
    // by the size GLUT reports.
    GluiView *view = gluiGetView();
    view->windowWidth = width;
    view->windowHeight = height;
    gluiDeleteAllPanels();
    gluiResetDragState();
    gluiSetEventHandler(handler);
    gluiOpenWindow(title, gluiOnInit, gluiOnDisplay, gluiOnReshape, gluiOnInput, gluiOnIdle,
                   width, height, fullScreen);
    gluiFontInit();
    gluiFontLoad(1, "Arial", 36);
    gluiFontSetScale(1, 1.0f, 1.0f, 1.0f);
    gluiMatIdentity(&view->rotation);
}

void gluiOpenWindow(const char *title, GluiShellCallback init, GluiShellCallback display,
                    GluiShellCallback reshape, GluiInputCallback input, GluiShellCallback idle,
                    int width, int height, int fullScreen)
{
    GluiShell *s = &gluiShellState;
    if (!gluiShellOpened) {
        *s = GluiShell{};
        gluiShellOpened = 1;
    }
    s->initCallback = init;
    s->displayCallback = display;
    s->reshapeCallback = reshape;
    s->inputCallback = input;
    s->idleCallback = idle;

    gluiStrCopyN(title, gluiTitle, sizeof gluiTitle);
    int argc = 1;
    char *argv[] = {gluiTitle, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutCreateWindow(gluiTitle);
    platLeakCheckBeforeEarlierExitHandlers();   // ahead of freeglut's exit handler

    glutDisplayFunc(gluiGlutDisplay);
    glutReshapeFunc(gluiGlutReshape);
    glutKeyboardFunc(gluiGlutKeyboard);
    glutSpecialFunc(gluiGlutSpecial);
    glutMouseFunc(gluiGlutMouse);
    glutMotionFunc(gluiGlutMotion);
    glutPassiveMotionFunc(gluiGlutPassiveMotion);
    glutIdleFunc(gluiGlutIdle);

    s->windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    s->windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    s->fullScreen = fullScreen;
    if (fullScreen)
        gluiSetFullScreen(1);
    if (s->initCallback)
        s->initCallback(0);
}

// freeglut by default ends the process when the window is closed, so code after this call may not
// run.
void gluiMainLoop()
{
    glutMainLoop();
}

void gluiQueryWindowSize(int *width, int *height)
{
    if (width)
        *width = glutGet(GLUT_WINDOW_WIDTH);
    if (height)
        *height = glutGet(GLUT_WINDOW_HEIGHT);
}

void gluiGetWindowSize(int *width, int *height)
{
    gluiQueryWindowSize(width, height);
}

void gluiSwapBuffers()
{
    glutSwapBuffers();
}

// Back to the remembered size, centred on the screen.
static void gluiRestoreWindow(int w, int h)
{
    GluiShell *s = &gluiShellState;
    glutReshapeWindow(w, h);
    int sw = glutGet(GLUT_SCREEN_WIDTH), sh = glutGet(GLUT_SCREEN_HEIGHT);
    // Half the spare room on each side: 800 x 600 on a 1920 x 1080 screen goes to 560, 240.
    glutPositionWindow((sw - w) >> 1, (sh - h) >> 1);
    s->windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    s->windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    s->fullScreen = 0;
}

void gluiSetFullScreen(int on)
{
    GluiShell *s = &gluiShellState;
    if (on) {
        // Size and flag are set before the switch: gluiGlutReshape then sees fullScreen and does
        // not overwrite the remembered size with the screen's.
        s->windowWidth = glutGet(GLUT_WINDOW_WIDTH);
        s->windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
        s->fullScreen = 1;
        glutFullScreen();
        return;
    }
    s->fullScreen = 0;
    gluiRestoreWindow(s->windowWidth, s->windowHeight);
}

void gluiOnInit(int)
{
    gluiSetViewDefaults();
    int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, w, h);
    GluiView *view = gluiGetView();
    view->windowWidth = w;
    view->windowHeight = h;
    gluiSetViewExtents(w, h);
    // The clear colour is read from the view, so gluiSetViewDefaults has to come first.
    glClearColor(view->clearR, view->clearG, view->clearB, 0.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_DEPTH_TEST);
    // Texture rows are read without padding. With GL's default of 4, a row of 5 RGB pixels (15
    // bytes) would be taken as 16 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gluiSetupLights();
}

// Draws and swaps nothing itself; that is left to the handler.
void gluiOnDisplay(int)
{
    GluiEvent event = {};
    event.kind = GLUI_EVENT_DISPLAY;
    gluiSendEvent(&event);
}

void gluiOnIdle(int)
{
    GluiEvent event = {};
    event.kind = GLUI_EVENT_IDLE;
    gluiSendEvent(&event);
}

void gluiOnReshape(int)
{
    int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    // A window without width leaves the view at its last size and sends no event.
    if (w < 1)
        return;
    GluiView *view = gluiGetView();
    // The view is updated before the event goes out, so a handler that refits the panels already
    // works with the new size.
    view->windowWidth = w;
    view->windowHeight = h;
    glViewport(0, 0, w, h);
    GluiEvent event = {};
    event.kind = GLUI_EVENT_RESHAPE;
    gluiSendEvent(&event);
}

void gluiGlutDisplay()
{
    if (gluiShellState.displayCallback)
        gluiShellState.displayCallback(0);
}

void gluiGlutReshape(int width, int height)
{
    GluiShell *s = &gluiShellState;
    if (!s->fullScreen) {
        s->windowWidth = width;
        s->windowHeight = height;
    }
    if (s->reshapeCallback)
        s->reshapeCallback(0);
}

static void gluiShellInput(int key, int button, int state, int x, int y)
{
    if (!gluiShellState.inputCallback)
        return;
    // The record lives on the stack: the callback may read it only during the call.
    GluiRawInput raw = {key, button, state, x, y};
    gluiShellState.inputCallback(&raw);
}

void gluiGlutKeyboard(unsigned char key, int x, int y)
{
    gluiShellInput(key & 0xFF, 0, 0, x, y);
}

void gluiGlutSpecial(int key, int x, int y)
{
    gluiShellInput(key, 0, 0, x, y);
}

void gluiGlutMouse(int button, int state, int x, int y)
{
    // freeglut reports wheel ticks (3, 4) and extra buttons here too; the system has
    // only three buttons, and a tick must not click the widget under the pointer
    if (button != GLUT_LEFT_BUTTON && button != GLUT_MIDDLE_BUTTON && button != GLUT_RIGHT_BUTTON)
        return;
    // Shifted by one because 0 means no button report: GLUT's left button 0 becomes 1, the right
    // one 2 becomes 3. GLUT's state passes unchanged, 0 for down and 1 for up.
    gluiShellInput(0, button + 1, state, x, y);
}

// Serves motion with and without a button held; the dispatcher tells a drag from a move by its own
// heldButton.
void gluiGlutMotion(int x, int y)
{
    gluiShellInput(0, 0, 0, x, y);
}

// GLUT calls it when no button is down: the dispatcher learns of releases it never got.
void gluiGlutPassiveMotion(int x, int y)
{
    gluiShellInput(0, 0, 1, x, y);
}

void gluiGlutIdle()
{
    if (gluiShellState.idleCallback)
        gluiShellState.idleCallback(0);
}
