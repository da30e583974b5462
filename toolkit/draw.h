// draw.h -- the end of a frame: UI panels drawn over the scene, presented, paced
#pragma once

#include "toolkit/panel.h"

enum { GLUI_FRAME_SLEEP_MS = 30 };   // pause after each presented frame

// Culling off, fill, every panel in list order, flush, swap, 30 ms sleep.
void gluiFinishFrame();
void gluiDrawPanels(GluiPanel *first);      // each from first on, in list order
void gluiDrawPanel(GluiPanel *panel);       // nothing for null or hidden
void gluiDrawElements(GluiElement *first);  // one fly-in step for all, then each drawn
void gluiDrawElement(GluiElement *element); // nothing for null or hidden
