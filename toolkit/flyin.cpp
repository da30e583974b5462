// flyin.cpp -- fly-in animation of elements, and gluiRandom on the platform's rand sequence
#include "toolkit/flyin.h"

#include <cstdio>

#include "platform/rand.h"
#include "toolkit/clock.h"
#include "toolkit/view.h"

float gluiElementElapsed(GluiElement *element)
{
    if (!element)
        return 0.0f;
    float previous = element->lastStepTime;
    element->lastStepTime = gluiTime();
    if (previous == 0.0f)
        return 0.0f;
    return element->lastStepTime - previous;
}

// One offset's step, a being the elapsed ms x 0.01. A step of more than the whole offset
// brings the element to rest instead of flinging it past, or further away than it was.
// v x damping x a is multiplied left to right: the float result depends on the order.
static float gluiFlyStep(float v, float damping, float a)
{
    if (v == 0.0f)
        return v;
    if (damping * a > 1.0f)
        return 0.0f;
    v = v - v * damping * a;
    if (v > -GLUI_FLYIN_SNAP && v < GLUI_FLYIN_SNAP)
        v = 0.0f;
    return v;
}

void gluiAnimateElements(GluiElement *first)
{
    for (GluiElement *e = first; e; e = e->next) {
        float a = gluiElementElapsed(e) * 0.01f;
        e->offsetX = gluiFlyStep(e->offsetX, e->damping, a);
        e->offsetY = gluiFlyStep(e->offsetY, e->damping, a);
    }
}

void gluiScatterElement(GluiElement *element)
{
    if (!element)
        return;
    const GluiView *view = gluiGetView();
    float w = (float)view->windowWidth, h = (float)view->windowHeight;
    element->offsetX = gluiRandom(-w, w - (float)element->width);
    element->offsetY = gluiRandom(-h, h - (float)element->height);
    element->damping = gluiRandom(0.5f, 0.9f);
    element->lastStepTime = 0.0f;
}

void gluiSetElementMotion(GluiElement *element, float offsetX, float offsetY, float damping)
{
    if (!element)
        return;
    element->offsetX = offsetX;
    element->offsetY = offsetY;
    element->damping = damping;
    element->lastStepTime = 0.0f;
}

float gluiRandom(float low, float high)
{
    if (low > high) {
        printf("gluiRandom: bad values\n");
        return 0.0f;
    }
    float f = (float)platRand() / 32767.0f;
    return low + (high - low) * f;
}
