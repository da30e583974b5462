// flyin.h -- elements gliding into place, and the toolkit's uniform random number
#pragma once

#include "toolkit/panel.h"

// Offsets within this many pixels of rest snap to 0.
constexpr float GLUI_FLYIN_SNAP = 3.0f;

// One step for every element of the list, hidden ones too: each offset shrinks by
// damping x elapsed ms x 0.01 of itself (at most all of it) and snaps to 0 near rest.
void  gluiAnimateElements(GluiElement *first);
// Milliseconds since the element's last step (0 for its first step, or null); restarts it.
float gluiElementElapsed(GluiElement *element);
// A fly-in from a random place in the window, with a random damping of 0.5 to 0.9.
void  gluiScatterElement(GluiElement *element);
// A fly-in from the given offset; nothing for null.
void  gluiSetElementMotion(GluiElement *element, float offsetX, float offsetY, float damping);
// Uniform from low to high, both included; 0 (and a console line) when low > high.
float gluiRandom(float low, float high);
