// options_test.cpp -- the view-options bar: locks by difficulty, toggles, locked buttons, fly-in
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "bar_fixture.h"
#include "toolkit/glui.h"

TEST(ViewOptions, UnlockedByDifficulty)
{
    // per difficulty, the options available in bar order
    const char *const available[4] = { "wireframe", "wireframe textures transparency",
                                       "wireframe textures transparency lighting reflect mirror",
                                       "wireframe textures transparency lighting reflect mirror "
                                       "normals points triangles lines" };
    // The unlocked names are joined with single spaces and compared as one string, which checks
    // the set, the names and their order together. Each difficulty keeps what the one below it
    // offers and adds more.
    for (int d = 0; d < 4; d++) {
        SCOPED_TRACE(d);
        std::string open;
        for (int i = 0; i < APP_VIEW_OPTION_COUNT; i++) {
            if (!appViewOptionLocked(i, d))
                open += std::string(open.empty() ? "" : " ") + appViewOptionName(i);
        }
        EXPECT_EQ(available[d], open);
    }
    // a difficulty read from the file as stored may lie outside 0..3
    EXPECT_EQ(0, appViewOptionLocked(9, 7));
    // Values outside the range act like the nearest end: 7 unlocks index 9, "lines", as 3 does,
    // and -1 keeps index 1, "textures", locked as 0 does.
    EXPECT_EQ(1, appViewOptionLocked(1, -1));
    // The valid indices are 0 to 9; one step past either end gives null instead of a name.
    EXPECT_EQ(nullptr, appViewOptionName(10));
    EXPECT_EQ(nullptr, appViewOptionName(-1));
}

class ViewOptionsBar : public AppBarTest {
};

TEST_F(ViewOptionsBar, TogglesForAvailableOptionsAndLockedButtonsForTheRest)
{
    // The bar is built again for each difficulty without clearing it here, so the panel and its
    // elements are looked up afresh in every round.
    for (int d = 0; d < 4; d++) {
        SCOPED_TRACE(d);
        AppState *state = appGetState();
        state->difficulty = d;
        appBuildViewOptionsBar();
        GluiPanel *bottom = gluiFindPanel("bottom");
        ASSERT_NE(nullptr, bottom);
        EXPECT_EQ(bottom, state->bottomPanel);
        EXPECT_EQ(nullptr, state->barGlueButton);
        GluiElement *top = gluiFindPanelElement("toplevel", "bottom");
        ASSERT_NE(nullptr, top);
        EXPECT_EQ(148, top->x);
        // The root's button shares its callback with the option toggles, so that callback has to
        // tell "toplevel" from an option.
        EXPECT_EQ(appOnViewOptionToggle, top->callback);
        EXPECT_EQ(top, state->root->barButton);
        ASSERT_NE(nullptr, gluiFindPanelElement("build", "bottom"));
        float damping = 0.5f;
        for (int i = 0; i < APP_VIEW_OPTION_COUNT; i++) {
            const char *name = appViewOptionName(i);
            SCOPED_TRACE(name);
            GluiElement *e = gluiFindPanelElement(name, "bottom");
            ASSERT_NE(nullptr, e);
            // A locked option keeps its place in the bar but becomes a plain, faded button with a
            // callback of its own.
            int locked = appViewOptionLocked(i, d);
            EXPECT_EQ(locked ? GLUI_BUTTON : GLUI_TOGGLE, e->kind);
            EXPECT_EQ(locked ? appOnLockedOptionButton : appOnViewOptionToggle, e->callback);
            EXPECT_FLOAT_EQ(locked ? 0.45f : 1.0f, e->alpha);
            EXPECT_EQ(0, e->state);
            // Options follow the root's button at steps of 128 + 10: the first is at 286 and the
            // tenth at 1528, past a 1024 pixel window.
            EXPECT_EQ(148 + (i + 1) * 138, e->x);
            EXPECT_EQ(630, e->y);
            EXPECT_EQ(128, e->width);
            // dropping in from above, each later one from higher and a little slower
            EXPECT_EQ(0.0f, e->offsetX);
            // The first option starts two window heights up, at -1536, and the tenth eleven, at
            // -8448. Damping falls by 0.01 per option, from 0.5 to 0.41.
            EXPECT_FLOAT_EQ(-768.0f * (float)(i + 2), e->offsetY);
            EXPECT_FLOAT_EQ(damping, e->damping);
            damping -= 0.01f;
        }
    }
}
