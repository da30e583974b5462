// modebar_test.cpp -- the mode column's layout per mode, the plain bottom bar, collapsing
#include "app/modebar.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "bar_fixture.h"
#include "toolkit/glui.h"

class ModeBar : public AppBarTest {
};

TEST_F(ModeBar, Units)
{
    struct Case { int w, h, B, S; float m; };
    // The sizes follow the width: B is an eighth and S a sixteenth, both held within 64 to 128,
    // and m is 10 * width / 1024. For 1024 this gives 128, 64 and 10; for 480 the margin is
    // 4.6875, which is not clamped or rounded.
    const Case cases[] = {
        { 1024, 768, 128, 64, 10.0f },
        { 480, 320, 64, 64, 4.6875f },     // 60 and 30 clamped up
        { 2048, 1536, 128, 128, 20.0f },   // 256 clamped down
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        appGetState()->width = c.w;
        appGetState()->height = c.h;
        AppUnits u = appGetUnits();
        EXPECT_EQ(c.B, u.B);
        EXPECT_EQ(c.S, u.S);
        EXPECT_FLOAT_EQ(c.m, u.m);
    }
}

TEST_F(ModeBar, ColumnPerModeWithTheCurrentModeAtTheBottom)
{
    // The order is a cycle of build, paint, play, started at the current mode and read from the
    // bottom row upwards.
    struct Case { int mode; const char *bottomUp[3]; };
    const Case cases[] = {
        { APP_MODE_BUILD, { "build", "paint", "play" } },
        { APP_MODE_PAINT, { "paint", "play", "build" } },
        { APP_MODE_PLAY, { "play", "build", "paint" } },
    };
    // With a 768 high window, 128 pixel buttons and a margin of 10, the bottom row is at 768 - 128
    // - 10 = 630. Each row above is 138 higher: 492, then 354.
    const int rows[3] = { 630, 492, 354 };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        AppState *state = appGetState();
        state->mode = c.mode;
        appResetBottomBar();
        for (int k = 0; k < 3; k++) {
            SCOPED_TRACE(c.bottomUp[k]);
            GluiElement *e = gluiFindPanelElement(c.bottomUp[k], "bottom");
            ASSERT_NE(nullptr, e);
            EXPECT_EQ(GLUI_RADIO, e->kind);
            EXPECT_STREQ("playmode", e->group);
            EXPECT_EQ(10, e->x);
            EXPECT_EQ(rows[k], e->y);
            EXPECT_EQ(128, e->width);
            // All three buttons are built, but only the one for the current mode, at k == 0, is
            // pressed, visible, part of the layout and opaque.
            EXPECT_EQ(k == 0, e->state);
            EXPECT_EQ(k == 0, e->visible);
            EXPECT_EQ(k == 0, e->inLayout);
            EXPECT_FLOAT_EQ(k == 0 ? 1.0f : 0.45f, e->alpha);
            EXPECT_EQ(appOnModeButton, e->callback);
        }
        // modeButtons is indexed by mode, not by row: build stays at 0 and play at 2 whichever of
        // them is at the bottom.
        EXPECT_EQ(gluiFindPanelElement("build", "bottom"), state->modeButtons[0]);
        EXPECT_EQ(gluiFindPanelElement("play", "bottom"), state->modeButtons[2]);
        GluiElement *top = gluiFindPanelElement("toplevel", "bottom");
        ASSERT_NE(nullptr, top);
        // The root's button stands right of the column, one margin further: 10 + 128 + 10 = 148.
        EXPECT_EQ(148, top->x);
        EXPECT_EQ(630, top->y);
        EXPECT_EQ(appIgnoreButton, top->callback);
        EXPECT_EQ(top, state->root->barButton);
        EXPECT_EQ(gluiFindPanel("bottom"), state->bottomPanel);
        // the hidden buttons count for neither the fit nor the scroll
        EXPECT_EQ(630, state->bottomPanel->y);
        // All three rows would span 354 to 758, which is 404 pixels; 128 is the height of the one
        // visible button.
        EXPECT_EQ(128, state->bottomPanel->height);
    }
}

TEST_F(ModeBar, ResetEndsPlacingAndDuringTheSplashBuildsNothing)
{
    AppState *state = appGetState();
    // The sticky buttons stand in a panel other than "bottom", so they can still be inspected
    // after the reset.
    GluiPanel *top = gluiCreatePanel("topright", 0, 0, 5, 1024, 138);
    for (int i = 0; i < 3; i++)
        state->stickyButtons[i] = gluiAddButton(top, "sticky", 0, 0, 0, 1, 1, nullptr, nullptr,
                                                nullptr);
    state->placing = 1;
    // With a splash pending, the reset still ends placing and hides the sticky buttons, but
    // creates no panel and leaves bottomPanel null.
    state->splash = appSplashPending();
    appResetBottomBar();
    EXPECT_EQ(0, state->placing);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(0, state->stickyButtons[i]->visible);
    EXPECT_EQ(nullptr, gluiFindPanel("bottom"));
    EXPECT_EQ(nullptr, state->bottomPanel);
}

TEST_F(ModeBar, CloseCollapsesAnExpandedColumn)
{
    AppState *state = appGetState();
    state->mode = APP_MODE_PAINT;
    appResetBottomBar();
    // The expanded column is set up by hand, buttons and flag together, so the test covers
    // collapsing alone.
    for (int i = 0; i < 3; i++)
        gluiSetElementVisible(state->modeButtons[i], 1);
    state->modeColumnExpanded = 1;
    // "close" is not a mode name: it collapses the column and leaves the mode as it was, so only
    // the paint button, index 1, stays visible.
    appOnModeButton("close");
    EXPECT_EQ(0, state->modeColumnExpanded);
    EXPECT_EQ(0, state->modeButtons[0]->visible);
    EXPECT_EQ(1, state->modeButtons[1]->visible);
    EXPECT_EQ(0, state->modeButtons[2]->visible);
    EXPECT_EQ(APP_MODE_PAINT, state->mode);
}

TEST_F(ModeBar, NoColumnOutsideTheThreeModes)
{
    AppState *state = appGetState();
    // Outside the three modes the bar still gets its root button, but the modeButtons entries are
    // null, so code using them has to check first.
    state->mode = 0;
    appResetBottomBar();
    EXPECT_EQ(nullptr, gluiFindPanelElement("build", "bottom"));
    EXPECT_NE(nullptr, gluiFindPanelElement("toplevel", "bottom"));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(nullptr, state->modeButtons[i]);
}
