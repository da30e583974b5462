// toolkit_fixture.cpp -- TGA fixtures, recorders, fake clock and input shorthands for the tests
#include "toolkit_fixture.h"

#include "tests/support/temp_folder.h"
#include "tests/support/tga_write.h"

#include <gtest/gtest.h>

#include <cstdio>

// Records what the toolkit reports and feeds it made-up input, so tests can check both without
// real devices. Handler and callback recorders append to these shared globals, which keep growing
// until toolkitResetState empties them; input shorthands all funnel through toolkitInput into
// gluiOnInput.
std::vector<GluiEvent> toolkitEvents;
std::vector<std::string> toolkitCalls;
std::vector<std::string> toolkitOrder;
float toolkitNow = 0.0f;

std::string toolkitWriteTGA(const char *fileName, int width, int height, int bits,
                            const std::vector<unsigned char> &rgba)
{
    std::string path = testTempPath(fileName);
    // A failed write marks the test failed but does not stop it; the path is returned regardless.
    EXPECT_TRUE(testWriteTga(path.c_str(), width, height, bits, rgba.data(), 4)) << path;
    return path;
}

std::string toolkitSolidTGA(const char *fileName, int width, int height, unsigned char r,
                            unsigned char g, unsigned char b)
{
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; i++) {
        rgba.push_back(r);
        rgba.push_back(g);
        rgba.push_back(b);
        rgba.push_back(255);
    }
    return toolkitWriteTGA(fileName, width, height, 24, rgba);
}

void toolkitRecordEvent(GluiEvent &event)
{
    toolkitEvents.push_back(event);
    toolkitOrder.push_back("event " + std::to_string(event.kind));
}

int toolkitRecordCall(const char *name)
{
    toolkitCalls.push_back(name);
    toolkitOrder.push_back(std::string("call ") + name);
    return 0;
}

static float toolkitFakeTime()
{
    return toolkitNow;
}

void toolkitUseFakeClock()
{
    gluiSetTimeSource(toolkitFakeTime);
}

void toolkitResetState(int width, int height)
{
    gluiDeleteAllPanels();
    gluiResetDragState();
    gluiSetEventHandler(toolkitRecordEvent);
    // Emptied after the panels are deleted, so anything recorded during that deletion is dropped
    // too.
    toolkitEvents.clear();
    toolkitCalls.clear();
    toolkitOrder.clear();
    GluiView *view = gluiGetView();
    view->windowWidth = width;
    view->windowHeight = height;
    gluiSetViewDefaults();
    gluiClearErrorLog();
    gluiSetTimeSource(nullptr);
    // Fly-in steps treat a last time of 0 as not started: stepping at 0, 100 and 150 gives elapsed
    // 0, 0 and 50.
    toolkitNow = 0.0f;
}

static void toolkitInput(int key, int button, int state, int x, int y)
{
    GluiRawInput raw = {key, button, state, x, y};
    gluiOnInput(&raw);
}

// Button must be non-zero: toolkitPress(0, 5, 6) would build the same record as toolkitMotion(5,
// 6).
void toolkitPress(int button, int x, int y) { toolkitInput(0, button, 0, x, y); }
void toolkitRelease(int button, int x, int y) { toolkitInput(0, button, 1, x, y); }
void toolkitMotion(int x, int y) { toolkitInput(0, 0, 0, x, y); }
void toolkitPassiveMotion(int x, int y) { toolkitInput(0, 0, 1, x, y); }
void toolkitKey(int key, int x, int y) { toolkitInput(key, 0, 0, x, y); }
