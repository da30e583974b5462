// assemble_xtest.cpp -- the whole bundled kit assembled in a real window by X input as a
// mouse sends it: clicks on the bars, drags of 3 to 6 pixels a motion event paced to the
// frames, and bursts of motion that run on past the place
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/groupbar.h"
#include "app/kitdata.h"
#include "e2e/window_kit.h"

static int dragEvents = 0;     // drag events that reached the application
static int buttonEvents = 0;   // button events that reached it

static void countThenHandle(GluiEvent &event)
{
    if (event.kind == GLUI_EVENT_DRAG)
        dragEvents++;
    else if (event.kind == GLUI_EVENT_BUTTON)
        buttonEvents++;
    appOnEvent(event);
}

static void screenPoint(int x, int y, int *sx, int *sy)
{
    *sx = glutGet(GLUT_WINDOW_X) + x;
    *sy = glutGet(GLUT_WINDOW_Y) + y;
}

// A real click at the centre of the element once it stands still, then one frame.
static int xClick(const char *name, const char *panel)
{
    GluiElement *e = kitSettled(name, panel);
    if (!e)
        return 0;
    int sx, sy;
    screenPoint(e->x + e->width / 2, e->y + e->height / 2, &sx, &sy);
    int ok = kitXInput("mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1",
                    &buttonEvents, 2);
    kitPump(1);
    return ok;
}

// Holds the button at a free point and moves along the screen direction of axis k towards
// the place, then releases. Paced: 3 to 6 pixels a motion event, a frame every 8 events,
// until the axis is in place or the part is glued. In a burst: one xdotool command of 5
// pixel moves that reach the place and go on as far again past it, read with no frame
// between them, as a quick hand sends them. Gives the motion events sent (-1 on failure).
static int xDragAxisHome(int k, int burst)
{
    AppState *s = appGetState();
    AppPart *part = s->currentPart;
    int steps = 0, pressed = 0;
    while (steps < 400 && s->currentPart == part && !s->inPlace[k]) {
        GluiMatrix m;
        gluiGetModelview(&m);
        float cx = m.m[k], cy = -m.m[k + 4];   // the axis on screen, y downwards
        float length = sqrtf(cx * cx + cy * cy);
        if (length < 1e-3f)
            return -1;
        int pixels = burst ? 5 : 3 + steps % 4;
        float toward = s->partOffset[k] > 0.0f ? -1.0f : 1.0f;
        int dx = (int)lroundf(toward * pixels * cx / length);
        int dy = (int)lroundf(toward * pixels * cy / length);
        int n = 1;
        if (burst) {
            float units = kitUnitsPerEvent(k, dx, dy);
            if (!(units > 0.0f))
                return -1;
            n = 2 * (int)ceilf(fabsf(s->partOffset[k]) / units) + 10;
        }
        if (!pressed) {
            int x, y, sx, sy;
            kitFreePoint(&x, &y, n * dx, n * dy);
            if (x < 0)
                return -1;
            screenPoint(x, y, &sx, &sy);
            if (!kitXInput("mousemove " + std::to_string(sx) + " " + std::to_string(sy) +
                            " mousedown 1",
                        &buttonEvents, 1))
                return -1;
            pressed = 1;
        }
        std::string moves;
        for (int i = 0; i < n; i++)
            moves += " mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy);
        if (!kitXInput(moves, &dragEvents, n))
            return -1;
        steps += n;
        if (burst)
            break;
        if (steps % 8 == 0)
            kitPump(1);
    }
    if (!pressed || !kitXInput("mouseup 1", &buttonEvents, 1))
        return -1;
    kitPump(1);
    return steps;
}

// Places the part just taken up: each axis out of place through its button at the top,
// dragged home paced to the frames or in bursts.
static void placeCurrentPart(int burst)
{
    AppState *s = appGetState();
    static const char *const sticky[3] = {"stickyred", "stickygreen", "stickyblue"};
    AppPart *part = s->currentPart;
    for (int k = 0; k < 3 && s->currentPart == part; k++) {
        if (s->inPlace[k])
            continue;
        ASSERT_TRUE(xClick(sticky[k], "topright")) << part->id << " " << k;
        ASSERT_GT(xDragAxisHome(k, burst), 0) << part->id << " " << k;
        ASSERT_TRUE(s->inPlace[k] || part->placed) << part->id << " " << k;
    }
    kitPump(2);
    ASSERT_EQ(1, part->placed) << part->id;
}

// The first unplaced child of the group the bar shows, as the bar offers it.
static AppPart *offeredChild()
{
    AppPart *group = appLastGroupShown();
    for (AppPart *c = group ? group->firstChild : nullptr; c; c = c->nextSibling) {
        if (!c->placed && gluiFindPanelElement(c->id, "bottom"))
            return c;
    }
    return nullptr;
}

static int allChildrenPlaced(const AppPart *node)
{
    for (const AppPart *c = node->firstChild; c; c = c->nextSibling) {
        if (!c->placed)
            return 0;
    }
    return 1;
}

TEST(KitAssembly, TheWholeKitIsPlacedByMouseAndSaved)
{
    std::string folder = kitStartProgram("assemble_window");
    ASSERT_FALSE(folder.empty());
    gluiSetEventHandler(countThenHandle);
    AppState *s = appGetState();
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_TRUE(xClick("start", "splash"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_TRUE(xClick("menu", "topleft"));
    ASSERT_TRUE(xClick("diff3", "topleft"));
    ASSERT_EQ(3, s->difficulty);
    ASSERT_TRUE(kitPumpUntilLoaded());

    int placements = 0;
    for (int round = 0; round < 100 && !allChildrenPlaced(s->root); round++) {
        AppPart *next = offeredChild();
        if (!next) {
            // nothing left here: back to the root, which offers the finished groups
            ASSERT_TRUE(xClick(s->root->id, "bottom"));
            ASSERT_TRUE(kitPumpUntilLoaded());
            continue;
        }
        ASSERT_TRUE(xClick(next->id, "bottom"));
        if (next->firstChild && !allChildrenPlaced(next)) {
            ASSERT_TRUE(kitPumpUntilLoaded());
            continue;
        }
        ASSERT_EQ(next, s->currentPart);
        placeCurrentPart(placements % 2);   // every other part in bursts
        if (HasFatalFailure())
            return;
        placements++;
        ASSERT_TRUE(kitPumpUntilLoaded());
    }
    EXPECT_EQ(18, placements);   // 14 parts and 4 sub-assemblies
    ASSERT_EQ(1, allChildrenPlaced(s->root));

    // version, checksum, difficulty 3, then the flags in post-order: every part placed,
    // the root (never placed itself) last
    std::string saved = kitSavedState(folder);
    ASSERT_EQ(22u, saved.size());
    EXPECT_EQ(1, saved[0]);
    EXPECT_EQ(3, saved[2]);
    for (int i = 3; i < 21; i++)
        EXPECT_EQ(1, saved[i]) << i;
    EXPECT_EQ(0, saved[21]);
    EXPECT_EQ(3 + 18, saved[1]);
}
