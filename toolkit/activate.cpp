// activate.cpp -- element lookups by name, hit tests, and activation of radios, toggles, callbacks
#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "toolkit/element.h"
#include "toolkit/view.h"

// Finds elements by name or by window position and carries out what a click on them means. Name
// lookups walk the panels in list order and the elements within each, so the first match wins when
// names repeat. Activation changes the state first and runs the callback last, so a callback
// already sees the new state.
static GluiElement *gluiFindInPanel(GluiPanel *panel, const char *name)
{
    for (GluiElement *e = panel->elements; e; e = e->next) {
        if (strcmp(e->name, name) == 0)
            return e;
    }
    return nullptr;
}

GluiElement *gluiFindElement(const char *name)
{
    if (!name)
        return nullptr;
    for (GluiPanel *panel = gluiFirstPanel(); panel; panel = panel->next) {
        GluiElement *e = gluiFindInPanel(panel, name);
        if (e)
            return e;
    }
    return nullptr;
}

GluiElement *gluiFindPanelElement(const char *name, const char *panelName)
{
    if (!name || !panelName)
        return nullptr;
    GluiPanel *panel = gluiFindPanel(panelName);
    return panel ? gluiFindInPanel(panel, name) : nullptr;
}

int gluiGetElementState(const char *name)
{
    const GluiElement *e = gluiFindElement(name);
    return e && e->state != 0;
}

// Works across all panels, so radios of one group may be spread over several of them.
void gluiClearRadioGroup(const char *group)
{
    if (!group)
        return;
    for (GluiPanel *panel = gluiFirstPanel(); panel; panel = panel->next) {
        for (GluiElement *e = panel->elements; e; e = e->next) {
            if (e->kind == GLUI_RADIO && e->group && strcmp(e->group, group) == 0)
                e->state = 0;
        }
    }
}

int gluiActivateElement(const char *name)
{
    GluiElement *e = gluiFindElement(name);
    if (!e)
        return 0;
    if (e->kind == GLUI_RADIO) {
        // This clears the element too, so a radio with a group always ends at 1, even when it was
        // on. Without a group nothing is cleared, and the next line flips it like a toggle.
        gluiClearRadioGroup(e->group);
        e->state = e->state == 0 ? 1 : 0;
    } else if (e->kind == GLUI_TOGGLE) {
        e->state = e->state == 0 ? 1 : 0;
    }
    if (!e->callback)
        return 1;
    // The callback may delete the element's panel (bars are rebuilt from callbacks):
    // it gets its own copy of the name, and nothing here touches the element after it.
    GluiElementCallback callback = e->callback;
    char *copy = gluiStrDup(e->name);
    if (!copy)
        return 1;
    callback(copy);
    free(copy);
    return 1;
}

int gluiElementHitTest(const GluiElement *element, int x, int y, int *bestZ)
{
    if (!element || !bestZ || !element->visible)
        return 0;
    int left = element->x, top = element->y;
    if (element->inLayout) {
        const GluiView *view = gluiGetView();
        // The same shift as in gluiDrawElement, so clicks follow the picture: x 100 with a scroll
        // of 30 is tested from 70.
        left -= view->drawScrollX;
        top += view->drawScrollY;
    }
    if (x < left || x > left + element->width || y < top || y > top + element->height)
        return 0;
    // A lower z is in front. On equal z the later element wins, which is also the one drawn last
    // and so on top.
    if (element->z > *bestZ)
        return 0;
    *bestZ = element->z;
    return 1;
}

GluiElement *gluiElementAt(GluiPanel *first, int x, int y)
{
    // An element at GLUI_MAX_Z can still be hit, because only a greater z is refused.
    int best = GLUI_MAX_Z;
    GluiElement *found = nullptr;
    for (GluiPanel *panel = first; panel; panel = panel->next) {
        if (!panel->visible)
            continue;
        gluiSetDrawScroll(panel->scrollX, panel->scrollY);
        for (GluiElement *e = panel->elements; e; e = e->next) {
            if (gluiElementHitTest(e, x, y, &best))
                found = e;
        }
    }
    return found;
}
