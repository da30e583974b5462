// element.h -- UI elements: creators, setters, lookups, hit tests and activation by name
#pragma once

#include "toolkit/panel.h"

// Creators: z is lowered to 1000 at most, images open through the texture registry
// (a failed open leaves texture 0), the element joins the panel's list and the panel
// is refitted. A null panel gives an element of no list (the caller frees it).
// Null for a null name or when out of memory.
GluiElement *gluiAddImage(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                          int height, const char *image);
GluiElement *gluiAddButton(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                           int height, const char *image, const char *onImage,
                           GluiElementCallback callback);
// The group text is copied.
GluiElement *gluiAddRadio(GluiPanel *panel, const char *group, const char *name, int x, int y,
                          int z, int width, int height, const char *image, const char *onImage,
                          GluiElementCallback callback, int state);
GluiElement *gluiAddToggle(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                           int height, const char *image, const char *onImage,
                           GluiElementCallback callback, int state);
// alignment: GLUI_ALIGN_LEFT, _RIGHT or _CENTER (text.h); a null text stays none.
GluiElement *gluiAddText(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                         int height, const char *text, int alignment);
GluiElement *gluiAddTextInput(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                              int height, const char *text, int alignment);
// Appends to the panel's list and refits it; nothing when either is null.
void gluiAppendElement(GluiPanel *panel, GluiElement *element);

// Setters do nothing for a null element.
void gluiSetElementVisible(GluiElement *element, int visible);     // no refit
void gluiSetElementPosition(GluiElement *element, int x, int y, int z);   // z not clamped; no refit
// 1, or 0 when the element or an out reference is null.
int  gluiGetElementPosition(const GluiElement *element, int *x, int *y, int *z);
void gluiSetElementAlpha(GluiElement *element, float alpha);
void gluiSetElementActOnPress(GluiElement *element, int actOnPress);
void gluiSetElementInLayout(GluiElement *element, int inLayout);   // no refit
// Textures replaced by copies whose pixels of that colour are transparent (a copy that
// cannot be made leaves its texture as it was).
void gluiSetElementInvisibleColor(GluiElement *element, float r, float g, float b);
void gluiSetElementText(GluiElement *element, const char *text);   // copied; null: none
const char *gluiGetElementText(const GluiElement *element);        // null for none
// Closes its textures, releases its copies and the record; 1, or 0 for null.
int  gluiFreeElement(GluiElement *element);
// Frees the list from that element on; 1, or 0 for null.
int  gluiFreeElements(GluiElement *first);

// Lookups over every panel, hidden ones included; names compared exactly.
GluiElement *gluiFindElement(const char *name);                           // null: none
GluiElement *gluiFindPanelElement(const char *name, const char *panelName); // null: none
int  gluiGetElementState(const char *name);    // 1 when found with a non-zero state, else 0
// Radio buttons clear their group and turn on, toggles flip, then the callback runs with
// its own copy of the name. 1 when an element of that name exists, else 0.
int  gluiActivateElement(const char *name);
void gluiClearRadioGroup(const char *group);   // every radio of the group off; null: nothing
// Element of smallest z (the later on ties) under the point over all visible panels,
// under each panel's scroll; null when none.
GluiElement *gluiElementAt(GluiPanel *first, int x, int y);
// One element's test under the draw scroll; 1 and *bestZ := its z when hit, else 0.
int  gluiElementHitTest(const GluiElement *element, int x, int y, int *bestZ);
