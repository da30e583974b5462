// panel.cpp -- the panel list: creation, deletion, fitting, scrolling, panel hit test
#include "toolkit/panel.h"

#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "toolkit/element.h"
#include "toolkit/input.h"
#include "toolkit/view.h"

// Keeps the named panels in one singly linked list and works out where they lie, how far they
// scroll and which one a point hits. Names stay unique because creation looks the name up first.
// Once a panel is fitted, its box and content extents come from its elements, and gluiScrollPanel
// and gluiPanelAt work from those numbers. A changed margin or element counts only from the next
// fit.
static GluiPanel *gluiPanels = nullptr;   // head of the panel list, in order of creation

GluiPanel *gluiFirstPanel()
{
    return gluiPanels;
}

GluiPanel *gluiFindPanel(const char *name)
{
    if (!name)
        return nullptr;
    for (GluiPanel *panel = gluiPanels; panel; panel = panel->next) {
        if (strcmp(panel->name, name) == 0)
            return panel;
    }
    return nullptr;
}

GluiPanel *gluiCreatePanel(const char *name, int x, int y, int depth, int width, int height)
{
    if (!name)
        return nullptr;
    GluiPanel *panel = gluiFindPanel(name);
    if (panel)
        return panel;
    panel = (GluiPanel *)calloc(1, sizeof(GluiPanel));
    if (!panel)
        return nullptr;
    panel->name = gluiStrDup(name);
    if (!panel->name) {
        free(panel);
        return nullptr;
    }
    panel->visible = 1;
    // Position and size hold until the first fit, which replaces them by the box round the
    // elements; depth stays.
    panel->x = x;
    panel->y = y;
    panel->depth = depth;
    panel->width = width;
    panel->height = height;
    panel->margin = GLUI_PANEL_MARGIN;
    GluiPanel **tail = &gluiPanels;
    while (*tail)
        tail = &(*tail)->next;
    *tail = panel;
    return panel;
}

// Frees a panel already unlinked from the list.
static void gluiFreePanel(GluiPanel *panel)
{
    // the dispatcher must not keep pointing into a panel a callback rebuilt
    gluiDragForgetPanel(panel);
    gluiFreeElements(panel->elements);
    free(panel->name);
    free(panel);
}

int gluiDeletePanel(const char *name)
{
    if (!name)
        return 0;
    // link is the pointer that leads to the panel, so unlinking the head needs no case of its own.
    for (GluiPanel **link = &gluiPanels; *link; link = &(*link)->next) {
        GluiPanel *panel = *link;
        if (strcmp(panel->name, name) != 0)
            continue;
        *link = panel->next;
        gluiFreePanel(panel);
        return 1;
    }
    return 0;
}

void gluiDeleteAllPanels()
{
    while (gluiPanels) {
        GluiPanel *panel = gluiPanels;
        // The head moves on before the free, so the list never leads to a freed panel.
        gluiPanels = panel->next;
        gluiFreePanel(panel);
    }
}

void gluiSetPanelVisible(GluiPanel *panel, int visible)
{
    if (panel)
        panel->visible = visible;
}

void gluiSetPanelMargin(GluiPanel *panel, int margin)
{
    if (panel && margin >= 0)
        panel->margin = margin;
}

// The box spans the visible in-layout elements and is cut to the window size, while the content
// extents keep the uncut reach. In a window 800 wide with margin 10, elements at x 20 (width 100)
// and x 700 (width 300) give x 20, contentRight 1010 and a width of 990 cut to 800. The scroll is
// left as it was.
void gluiFitPanel(GluiPanel *panel)
{
    if (!panel)
        return;
    const GluiView *view = gluiGetView();
    int w = view->windowWidth, h = view->windowHeight;
    // Inverted start values: with nothing to lay out, the same window leaves x 800 and width -790,
    // a box that no point falls in.
    int left = w, top = h, right = 0, bottom = 0;
    int contentRight = 0, contentBottom = 0;
    for (const GluiElement *e = panel->elements; e; e = e->next) {
        if (!e->visible || !e->inLayout)
            continue;
        if (e->x < left)
            left = e->x;
        if (e->y < top)
            top = e->y;
        if (e->x + e->width > right)
            right = e->x + e->width;
        if (e->y + e->height > bottom)
            bottom = e->y + e->height;
        if (e->x + e->width + panel->margin > contentRight)
            contentRight = e->x + e->width + panel->margin;
        if (e->y + e->height > contentBottom)
            contentBottom = e->y + e->height;
    }
    panel->x = left;
    panel->y = top;
    panel->width = right + panel->margin - left;
    panel->height = bottom - top;
    if (panel->width > w)
        panel->width = w;
    if (panel->height > h)
        panel->height = h;
    panel->contentRight = contentRight;
    panel->contentBottom = contentBottom;
}

void gluiFitAllPanels()
{
    for (GluiPanel *panel = gluiPanels; panel; panel = panel->next) {
        gluiFitPanel(panel);
        panel->scrollX = 0;
        panel->scrollY = 0;
    }
}

int gluiScrollPanel(GluiPanel *panel, int dx, int dy)
{
    if (!panel)
        return 0;
    panel->scrollX += dx;
    panel->scrollY += dy;
    if (panel->scrollX < 0)
        panel->scrollX = 0;
    if (panel->scrollY < 0)
        panel->scrollY = 0;
    // The scroll range is what the panel cannot show: 1010 - 800 = 210. Content ending inside the
    // box gives 0: a lone element at x 100, width 100, has contentRight 210 and panel width 110,
    // and 210 <= 100 + 110.
    int limitX = panel->contentRight - panel->width;
    if (limitX < 0 || panel->contentRight <= panel->x + panel->width)
        limitX = 0;
    int limitY = panel->contentBottom - panel->height;
    if (limitY < 0 || panel->contentBottom <= panel->y + panel->height)
        limitY = 0;
    if (panel->scrollX > limitX)
        panel->scrollX = limitX;
    if (panel->scrollY > limitY)
        panel->scrollY = limitY;
    // Tells whether there is room to scroll, not whether this call moved anything.
    return limitX > 0 || limitY > 0;
}

GluiPanel *gluiPanelAt(GluiPanel *first, int x, int y)
{
    int best = GLUI_MAX_Z;
    GluiPanel *found = nullptr;
    for (GluiPanel *panel = first; panel; panel = panel->next) {
        if (!panel->visible)
            continue;
        if (x < panel->x || x > panel->x + panel->width || y < panel->y ||
            y > panel->y + panel->height)
            continue;
        // The limit itself still counts: depth 1000 can be hit, 1001 cannot.
        if (panel->depth <= best) {
            found = panel;
            best = panel->depth;
        }
    }
    return found;
}
