// panel.h -- named panels of UI elements: the panel list, fitting, scrolling, panel hit test
#pragma once

enum {
    GLUI_IMAGE = 0,
    GLUI_BUTTON = 1,
    GLUI_RADIO = 2,
    GLUI_TOGGLE = 3,
    GLUI_TEXT = 4,
};

enum {
    GLUI_MAX_Z = 1000,        // hit priority limit: deeper panels and elements are never hit
    GLUI_PANEL_MARGIN = 10,   // a new panel's margin, added on its right by the fit
};

// Called with (its own copy of) the activated element's name; the result is not read.
typedef int (*GluiElementCallback)(const char *name);

// One widget, owned by its panel's list.
struct GluiElement {
    char               *name;        // own copy; the key for activation and lookup
    int                 visible;
    int                 kind;        // GLUI_IMAGE .. GLUI_TEXT
    char               *group;       // own copy of a radio button's group; null otherwise
    float               offsetX, offsetY;  // fly-in offset added when drawing
    float               damping;     // fly-in damping
    int                 x, y, z;     // top-left corner in window pixels; hit priority (smaller wins)
    int                 width, height;
    int                 actOnPress;  // 1: activated already at the press
    int                 state;       // on/off of radio buttons and toggles
    int                 inLayout;    // 0: counts neither for the fit nor for scrolling
    int                 texture;     // drawn while the state is 0 (0: none)
    int                 onTexture;   // drawn while it is not; equal to texture without an on-image
    float               alpha;       // below 1: drawn blended
    char               *text;        // own copy; a text element's label
    int                 caret;       // 1: a text input, drawn with a caret
    float               lastStepTime;// fly-in clock, ms; 0 when a fly-in starts
    int                 alignment;   // text alignment (text.h); 0 for other kinds
    GluiElementCallback callback;    // null: none
    GluiElement        *next;        // next of the panel, in order of addition
};

// One panel, owned by the panel list.
struct GluiPanel {
    char        *name;           // own copy; compared exactly
    int          visible;        // hidden panels are neither drawn nor hit
    int          x, y;           // top-left corner, window pixels
    int          depth;          // hit priority, smaller wins; fixed at creation
    int          width, height;
    int          contentRight;   // extents of the visible in-layout elements, for scrolling
    int          contentBottom;
    int          margin;
    int          scrollX, scrollY;  // 0 or more
    GluiElement *elements;       // in order of addition
    GluiPanel   *next;           // next panel, in order of creation
};

// The first panel of the list (drawn first, lies lowest); null when empty.
GluiPanel *gluiFirstPanel();
// The panel of that name unchanged, else a new one appended; null for a null name.
GluiPanel *gluiCreatePanel(const char *name, int x, int y, int depth, int width, int height);
// First panel of that name; null when none or for a null name.
GluiPanel *gluiFindPanel(const char *name);
// Deletes the first panel of that name with its elements; 1, or 0 when none (or null).
int gluiDeletePanel(const char *name);
// Deletes every panel (the toolkit's start).
void gluiDeleteAllPanels();
void gluiSetPanelVisible(GluiPanel *panel, int visible);
void gluiSetPanelMargin(GluiPanel *panel, int margin);   // 0 or more; no refit
void gluiFitPanel(GluiPanel *panel);
void gluiFitAllPanels();                                  // each refitted and scrolled to 0, 0
// Scrolls within the content; 1 when the panel can scroll at all, 0 when not (or null).
int gluiScrollPanel(GluiPanel *panel, int dx, int dy);
// Visible panel of smallest depth (the later on ties) containing the point; null when none.
GluiPanel *gluiPanelAt(GluiPanel *first, int x, int y);
