// toolkit_fixture.h -- what the toolkit tests share: TGA fixtures, recorders, a fake clock, the window
#pragma once

#include <string>
#include <vector>

#include "toolkit/glui.h"

// Writes an uncompressed TGA into the process's own fixture folder and gives its path.
// rgba: width x height pixels of 4 bytes, top row first; bits 24 drops the alpha.
std::string toolkitWriteTGA(const char *fileName, int width, int height, int bits,
                            const std::vector<unsigned char> &rgba);
// A one-colour image of 24 bits.
std::string toolkitSolidTGA(const char *fileName, int width, int height, unsigned char r,
                            unsigned char g, unsigned char b);

// Every event the recording handler saw, and every callback name, in order; toolkitOrder
// holds both as "event <kind>" and "call <name>", to check which came first.
extern std::vector<GluiEvent> toolkitEvents;
extern std::vector<std::string> toolkitCalls;
extern std::vector<std::string> toolkitOrder;
void toolkitRecordEvent(GluiEvent &event);
int  toolkitRecordCall(const char *name);

// The fake clock: gluiTime gives toolkitNow while it is installed.
extern float toolkitNow;
void toolkitUseFakeClock();

// Panels deleted, drag state cleared, recording handler set, records emptied, the
// view width x height with defaults, error log emptied, the platform clock back.
void toolkitResetState(int width = 1024, int height = 768);

// Raw input shorthands for driving the dispatcher.
void toolkitPress(int button, int x, int y);
void toolkitRelease(int button, int x, int y);
void toolkitMotion(int x, int y);          // a button down (GLUT's motion)
void toolkitPassiveMotion(int x, int y);   // no button down (GLUT's passive motion)
void toolkitKey(int key, int x, int y);

// Window tests (one window per process). Opens it on the first call through gluiInit
// with the recording handler and waits until GLUT has shown it; 1 when it is up.
int  toolkitOpenWindow(int width, int height);
// Runs GLUT's pending callbacks a few times.
void toolkitPump(int rounds);
// Draws n frames the way the application does (clear, then gluiFinishFrame), then the
// same picture once more into the back buffer, left there for reading.
void toolkitDrawFrames(int n);
// RGBA of the drawn picture at window pixel (x, y), origin top left.
void toolkitReadPixel(int x, int y, unsigned char rgba[4]);
