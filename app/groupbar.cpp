// groupbar.cpp -- the group bar: ancestors, the group itself and its children as part buttons
#include "app/groupbar.h"

#include <cstring>

#include "app/build.h"
#include "app/kitdata.h"
#include "app/modebar.h"
#include "app/options.h"
#include "app/paint.h"
#include "app/path.h"
#include "app/play.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "toolkit/glui.h"

static AppPart *appLastGroup = nullptr;   // the group whose bar was built last

AppPart *appLastGroupShown()
{
    return appLastGroup;
}

void appForgetLastGroup()
{
    appLastGroup = nullptr;
}

// Widget units of the current window size.
struct AppBarUnits {
    float b;   // B, the large button size
    float sm;  // S, the small button size
    float m;   // margin
    int   y;   // top of the bar's buttons
};

static AppBarUnits appBarUnits()
{
    const AppState *s = appGetState();
    float scale = (float)s->width / 1024.0f;
    AppBarUnits u;
    u.b = (float)appButtonSize(128.0f * scale);
    u.sm = (float)appButtonSize(64.0f * scale);
    u.m = 10.0f * scale;
    u.y = (int)((float)s->height - (u.b + u.m));
    return u;
}

static GluiElement *appAddPartButton(GluiPanel *panel, AppPart *part, int x, const AppBarUnits &u)
{
    GluiElement *b = gluiAddButton(panel, part->id, x, u.y, 0, (int)u.b, (int)u.b,
                                   appKitIconPath(part->id), nullptr, appOnGroupBarButton);
    part->barButton = b;
    return b;
}

// Parent IDs climbed from the node to the top-level node. Each step reaches a node
// earlier in depth-first order, so the climb ends; the bound guards a broken tree.
static int appCountAncestors(const AppPart *node)
{
    const AppState *s = appGetState();
    int i = 0;
    while (node && strcmp(node->parentId, "root") != 0 && i < APP_PART_LIMIT) {
        node = appFindPart(s, node->parentId);
        if (node)
            i++;
    }
    return i;
}

// The ancestors from the root at x0 to the parent; gives x after the parent.
static int appAddAncestors(GluiPanel *panel, AppPart *node, int i, int x0, const AppBarUnits &u)
{
    const AppState *s = appGetState();
    float step = u.b + u.m;
    int x = (int)((float)x0 + step * (float)(i - 1));
    AppPart *a = node;
    for (int k = 0; k < i; k++) {
        a = appFindPart(s, a->parentId);
        if (!a)
            break;
        gluiSetElementAlpha(appAddPartButton(panel, a, x, u), 0.45f);
        x = (int)((float)x - step);
    }
    return (int)((float)x + step * (float)(i + 1));
}

// The children after the node's button (in build mode only those not placed), flying
// in from the right; gives the x of the last button.
static int appAddChildren(GluiPanel *panel, AppPart *node, int x, const AppBarUnits &u)
{
    const AppState *s = appGetState();
    for (AppPart *c = node->firstChild; c; c = c->nextSibling) {
        if (s->mode == APP_MODE_BUILD && c->placed)
            continue;
        x = (int)((float)x + u.b + u.m);
        GluiElement *b = appAddPartButton(panel, c, x, u);
        gluiSetElementAlpha(b, 0.45f);
        gluiSetElementMotion(b, (float)x, 0.0f, 0.85f);
    }
    return x;
}

// The hidden glue button one step after x; gives its x.
static int appAddBarGlueButton(GluiPanel *panel, int x, const AppBarUnits &u)
{
    AppState *s = appGetState();
    x = (int)((float)x + u.b + u.m);
    GluiElement *glue = gluiAddButton(panel, "glue", x, u.y, 0, (int)u.sm, (int)u.sm,
                                      appUiPath("button_tick.tga"), nullptr, appGlueCurrentPart);
    gluiSetElementAlpha(glue, 1.0f);
    gluiSetElementVisible(glue, 0);
    s->barGlueButton = glue;
    return x;
}

// A finished root in build or play mode, and every bar of play mode, are other bars;
// gives 1 when one of those was built instead.
static int appBuildOtherBar(AppPart *node, int unplaced)
{
    AppState *s = appGetState();
    if (unplaced == 0 && node == s->root && s->mode == APP_MODE_BUILD) {
        appBuildViewOptionsBar();
        return 1;
    }
    if (s->mode == APP_MODE_PLAY) {
        appDeleteBottomPanel();
        appBuildActionsBar();
        return 1;
    }
    return 0;
}

void appBuildGroupBar(AppPart *node)
{
    AppState *s = appGetState();
    if (s->splash)
        return;
    if (!node)
        node = appLastGroup;
    if (!node)
        return;
    appLastGroup = node;
    if (s->bucketPanel)
        gluiSetPanelVisible(s->bucketPanel, 0);
    int unplaced = appCountUnplacedChildren(node);
    s->barGlueButton = nullptr;
    if (appBuildOtherBar(node, unplaced))
        return;
    // every reference into the old bar goes with it, the buttons of parts now left off too
    appDeleteBottomPanel();
    AppBarUnits u = appBarUnits();
    GluiPanel *panel = gluiCreatePanel("bottom", 0, u.y, 0, s->width, s->height);
    gluiSetPanelMargin(panel, (int)u.m);
    appAddModeButtons(panel);
    int x0 = (int)(u.b + 2.0f * u.m);
    int i = appCountAncestors(node);
    int x = i > 0 ? appAddAncestors(panel, node, i, x0, u) : x0;
    appAddPartButton(panel, node, x, u);
    x = appAddChildren(panel, node, x, u);
    if (s->mode == APP_MODE_BUILD && unplaced == 0)
        x = appAddBarGlueButton(panel, x, u);
    s->barEndX = (int)((float)x + u.b + u.m);
    s->bottomPanel = panel;
    if (s->mode == APP_MODE_PAINT)
        appBuildPaintBar();
}

int appOnGroupBarButton(const char *name)
{
    AppState *s = appGetState();
    AppPart *n = appFindPart(s, name);
    if (!n)
        return 0;
    if (n == s->root) {
        appPlaySound(APP_SOUND_SELECT);
        appResetBottomBar();
        s->pendingBar = APP_BAR_GROUP;
        s->pendingGroup = s->root;
        s->currentPart = nullptr;
        s->currentGroup = nullptr;
        appNavigateTo(s->root, 1);
        return 0;
    }
    if (n == s->currentPart)
        return 0;
    appPlaySound(APP_SOUND_SELECT);
    s->currentPart = nullptr;
    appSetMenuState("close");
    if (n == s->currentGroup) {
        appNavigateTo(n, 1);
        return 0;
    }
    appResetBottomBar();
    s->pendingBar = APP_BAR_GROUP;
    s->pendingGroup = n;
    appNavigateTo(n, 1);
    s->currentGroup = n;
    return 0;
}
