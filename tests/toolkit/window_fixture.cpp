// window_fixture.cpp -- the one freeglut window of a window-test process
#include "toolkit_fixture.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "platform/clock.h"

static int toolkitWindowUp = 0;   // 1 once the window was opened and shown

void toolkitPump(int rounds)
{
    for (int i = 0; i < rounds; i++) {
        glutMainLoopEvent();
        platSleep(2);
    }
}

static int toolkitSawDisplay()
{
    for (const GluiEvent &e : toolkitEvents) {
        if (e.kind == GLUI_EVENT_DISPLAY)
            return 1;
    }
    return 0;
}

int toolkitOpenWindow(int width, int height)
{
    if (toolkitWindowUp)
        return 1;
    toolkitEvents.clear();
    gluiInit("Plindar toolkit test", width, height, 0, toolkitRecordEvent);
    // the first display event comes once the X server mapped and exposed the window
    for (int i = 0; i < 2500 && !toolkitSawDisplay(); i++)
        toolkitPump(1);
    toolkitWindowUp = toolkitSawDisplay();
    return toolkitWindowUp;
}

void toolkitDrawFrames(int n)
{
    for (int i = 0; i < n; i++) {
        gluiClearFrame();
        gluiFinishFrame();
    }
    // The front buffer of an Xvfb window cannot be read back, and the back buffer is
    // undefined after a swap: the picture is drawn once more as gluiFinishFrame draws
    // it, and left unswapped for reading.
    gluiClearFrame();
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gluiDrawPanels(gluiFirstPanel());
    glFinish();
}

void toolkitReadPixel(int x, int y, unsigned char rgba[4])
{
    const GluiView *view = gluiGetView();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, view->windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
