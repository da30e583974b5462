// input.h -- raw input records, events for the application's handler, and the input dispatcher
#pragma once

#include "toolkit/panel.h"

enum {
    GLUI_EVENT_MOVE = 0,      // pointer moved with no button held (no coordinates)
    GLUI_EVENT_DRAG = 1,      // pointer moved, or a key came, while a button is held
    GLUI_EVENT_BUTTON = 2,    // press (button 1 left, 2 middle, 3 right) or release (button 0)
    GLUI_EVENT_KEY = 3,       // character code or GLUT special-key code
    GLUI_EVENT_RESHAPE = 5,   // window size changed
    GLUI_EVENT_DISPLAY = 6,   // redraw asked for, or a panel drag scrolled a scrollable panel
    GLUI_EVENT_IDLE = 7,
};

enum { GLUI_DRAG_THRESHOLD = 5 };   // pixels a press may stray before it drags its panel

// What one GLUT input callback reports.
struct GluiRawInput {
    int key;      // character code (0..255) or special-key code; 0 for no key
    int button;   // GLUT's button + 1 (1 left, 2 middle, 3 right); 0 for no button report
    int state;    // button report: 0 pressed, 1 released; motion: 1 when no button is
                  // down (GLUT's passive motion), else 0; 0 otherwise
    int x, y;     // pointer, window pixels, origin top left
};

// What the application's handler receives.
struct GluiEvent {
    int   kind;     // GLUI_EVENT_*
    int   x, y;     // pointer; 0 where the kind carries none
    int   key;      // GLUI_EVENT_KEY only
    float value;    // always 0
    int   button;   // GLUI_EVENT_BUTTON and GLUI_EVENT_DRAG only
};

static_assert(sizeof(GluiEvent) == 24, "six 32-bit fields");

typedef void (*GluiEventHandler)(GluiEvent &event);

// The dispatcher's memory between raw inputs.
struct GluiDragState {
    int        heldButton;   // button of the last press; 0 after a release
    GluiPanel *candidate;    // panel under the press, or null
    int        startX;       // the press point, then the last point of the panel drag
    int        startY;
    int        dragging;     // 1 once the press became a panel drag
    int        pressed;      // presses not yet matched by a release
};

// The one handler every event goes to; null: events are dropped.
void gluiSetEventHandler(GluiEventHandler handler);
GluiEventHandler gluiGetEventHandler();
// Hands a copy of the event to the handler, if one is set.
void gluiSendEvent(const GluiEvent *event);
// A zeroed display event to the handler at once; nothing is asked of GLUT.
void gluiPostRedisplay();

// The input dispatcher: widgets first, then the event; null is ignored. Motion with no
// button down ends a press whose release never came: the handler gets that release.
void gluiOnInput(const GluiRawInput *input);
// The dispatcher's state (for inspection); never null.
const GluiDragState *gluiGetDragState();
// Clears the state (start of the toolkit, tests).
void gluiResetDragState();
// A panel being deleted: the drag state lets go of it.
void gluiDragForgetPanel(const GluiPanel *panel);
