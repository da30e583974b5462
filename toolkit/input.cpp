// input.cpp -- the input dispatcher: widget activation, panel drag-scrolling, events
#include "toolkit/input.h"

#include "toolkit/element.h"

static GluiEventHandler gluiHandler = nullptr;   // the application's one handler
static GluiDragState    gluiDrag;                // state from a press to its release

void gluiSetEventHandler(GluiEventHandler handler)
{
    gluiHandler = handler;
}

GluiEventHandler gluiGetEventHandler()
{
    return gluiHandler;
}

void gluiSendEvent(const GluiEvent *event)
{
    if (!gluiHandler || !event)
        return;
    GluiEvent copy = *event;
    gluiHandler(copy);
}

void gluiPostRedisplay()
{
    GluiEvent event = {};
    event.kind = GLUI_EVENT_DISPLAY;
    gluiSendEvent(&event);
}

const GluiDragState *gluiGetDragState()
{
    return &gluiDrag;
}

void gluiResetDragState()
{
    gluiDrag = GluiDragState{};
}

void gluiDragForgetPanel(const GluiPanel *panel)
{
    if (!panel || gluiDrag.candidate != panel)
        return;
    gluiDrag.candidate = nullptr;
    gluiDrag.dragging = 0;
}

// Activates the element under the point, by its name. The callback may free the
// element, its name with it: the name is only read before that.
static void gluiActivateAt(int x, int y, int pressOnly)
{
    GluiElement *e = gluiElementAt(gluiFirstPanel(), x, y);
    if (!e || (pressOnly && !e->actOnPress))
        return;
    gluiActivateElement(e->name);
}

// Widget steps of a button report.
static void gluiDispatchButton(const GluiRawInput *r)
{
    if (r->state == 1) {
        gluiDrag.heldButton = 0;
        if (gluiDrag.pressed > 0)
            gluiDrag.pressed--;
        if (!gluiDrag.dragging)
            gluiActivateAt(r->x, r->y, 0);
    }
    gluiDrag.candidate = nullptr;
    gluiDrag.dragging = 0;
    if (r->state == 0) {
        gluiDrag.heldButton = r->button;
        gluiDrag.pressed++;
        gluiDrag.candidate = gluiPanelAt(gluiFirstPanel(), r->x, r->y);
        if (gluiDrag.candidate) {
            gluiDrag.startX = r->x;
            gluiDrag.startY = r->y;
        }
        gluiActivateAt(r->x, r->y, 1);
    }
}

static int gluiStrayed(int from, int to)
{
    int d = from - to;
    return d > GLUI_DRAG_THRESHOLD || d < -GLUI_DRAG_THRESHOLD;
}

// Motion (or a key) with a button held: maybe start the panel drag, then scroll.
// 1 when the drag scrolled a panel that can scroll.
static int gluiDragMotion(const GluiRawInput *r)
{
    if (!gluiDrag.dragging && gluiDrag.candidate &&
        (gluiStrayed(gluiDrag.startX, r->x) || gluiStrayed(gluiDrag.startY, r->y)))
        gluiDrag.dragging = 1;
    if (!gluiDrag.dragging || !gluiDrag.candidate)
        return 0;
    int scrolled = gluiScrollPanel(gluiDrag.candidate, gluiDrag.startX - r->x,
                                   r->y - gluiDrag.startY);
    gluiDrag.startX = r->x;
    gluiDrag.startY = r->y;
    return scrolled;
}

// Motion with no button down while presses are still counted: their releases went
// elsewhere (X sends them to another window when this one is unmapped while a button is
// held). The drag ends, and the handler gets each release at the pointer, so whatever
// lasts until the last one ends too; no widget is activated, as none was released over.
static void gluiEndLostPresses(const GluiRawInput *r)
{
    int lost = gluiDrag.pressed;
    gluiDrag.heldButton = 0;
    gluiDrag.candidate = nullptr;
    gluiDrag.dragging = 0;
    gluiDrag.pressed = 0;
    for (int i = 0; i < lost; i++) {
        GluiEvent e = {};
        e.kind = GLUI_EVENT_BUTTON;
        e.x = r->x;
        e.y = r->y;
        gluiSendEvent(&e);
    }
}

void gluiOnInput(const GluiRawInput *r)
{
    if (!r)
        return;
    if (r->button != 0)
        gluiDispatchButton(r);
    else if (r->key == 0 && r->state == 1 && gluiDrag.pressed > 0)
        gluiEndLostPresses(r);
    if (!gluiHandler)
        return;
    int scrolled = 0;
    GluiEvent e = {};
    e.kind = GLUI_EVENT_MOVE;
    if (gluiDrag.heldButton != 0 && r->state == 0) {
        e.x = r->x;
        e.y = r->y;
        if (r->button != 0) {
            e.kind = GLUI_EVENT_BUTTON;
            e.button = r->button;
        } else {
            e.kind = GLUI_EVENT_DRAG;
            e.button = gluiDrag.heldButton;
            scrolled = gluiDragMotion(r);
        }
    }
    if (r->button != 0 && r->state == 1) {
        e = GluiEvent{};
        e.kind = GLUI_EVENT_BUTTON;
        e.x = r->x;
        e.y = r->y;
    }
    if (r->key != 0) {
        e = GluiEvent{};
        e.kind = GLUI_EVENT_KEY;
        e.x = r->x;
        e.y = r->y;
        e.key = r->key;
    }
    if (scrolled)
        gluiPostRedisplay();
    else
        gluiSendEvent(&e);
}
