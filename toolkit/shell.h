// shell.h -- the window and its GLUT callbacks, full screen, the main loop
#pragma once

#include "toolkit/input.h"

typedef void (*GluiShellCallback)(int unused);            // the shell passes 0
typedef void (*GluiInputCallback)(const GluiRawInput *input);

// The shell's state; all zero until the window is opened.
struct GluiShell {
    GluiShellCallback initCallback;
    GluiShellCallback displayCallback;
    GluiShellCallback reshapeCallback;
    GluiShellCallback idleCallback;
    GluiInputCallback inputCallback;
    int               windowWidth;    // size outside full screen, pixels
    int               windowHeight;
    int               fullScreen;     // 0 or 1
};

// Opens the window, registers the callbacks, loads font slots 0 and 1, and stores the
// one event handler. Called once, before any other toolkit operation but the text's own.
void gluiInit(const char *title, int width, int height, int fullScreen, GluiEventHandler handler);
void gluiMainLoop();                               // does not return
void gluiSetFullScreen(int on);
void gluiQueryWindowSize(int *width, int *height); // as GLUT reports it; null outs skipped
void gluiGetWindowSize(int *width, int *height);   // the same, for the application
void gluiSwapBuffers();

// Generic window opening used by gluiInit.
void gluiOpenWindow(const char *title, GluiShellCallback init, GluiShellCallback display,
                    GluiShellCallback reshape, GluiInputCallback input, GluiShellCallback idle,
                    int width, int height, int fullScreen);

// The shell callbacks gluiInit installs.
void gluiOnInit(int unused);      // GL state and view defaults, once the window exists
void gluiOnDisplay(int unused);   // GLUI_EVENT_DISPLAY
void gluiOnReshape(int unused);   // window size, viewport, GLUI_EVENT_RESHAPE
void gluiOnIdle(int unused);      // GLUI_EVENT_IDLE

// GLUT's callbacks, turned into raw input or shell calls. Exposed so the shell can be
// driven without a window; the application never calls them.
void gluiGlutDisplay();
void gluiGlutReshape(int width, int height);
void gluiGlutKeyboard(unsigned char key, int x, int y);
void gluiGlutSpecial(int key, int x, int y);
void gluiGlutMouse(int button, int state, int x, int y);   // only left, middle, right pass
void gluiGlutMotion(int x, int y);          // a button is down
void gluiGlutPassiveMotion(int x, int y);   // no button is down
void gluiGlutIdle();

// The shell's state; never null.
GluiShell *gluiGetShell();
