// menu_test.cpp -- menu state transitions over stand-in widgets, and the exit button's exit code
#include "app/screens.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/state.h"
#include "toolkit/glui.h"

// The menu's widgets as the main screen keeps them, made by hand: no window needed.
class Menu : public testing::Test {
protected:
    // Every button made here hangs on this panel, so SetUp must create it before the first call of
    // make().
    GluiPanel *panel = nullptr;

    // Gives a 10 x 10 button without images or callback; these tests look only at whether it is
    // visible, never at where it stands or what a click does.
    GluiElement *make(const char *name)
    {
        return gluiAddButton(panel, name, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr);
    }

    void SetUp() override
    {
        // The application state outlives a single test, so the defaults come first and the
        // hand-made widgets are stored over them.
        appSetDefaults();
        AppState *s = appGetState();
        s->splash = nullptr;
        gluiGetView()->windowWidth = 1024;
        gluiGetView()->windowHeight = 768;
        panel = gluiCreatePanel("topleft", 0, 0, 0, 1024, 138);
        s->fullScreenButton = make("fullscreen");
        s->webLinkButtons[0] = make(APP_WEB_LINK_PRODUCT);
        s->webLinkButtons[1] = make(APP_WEB_LINK_MAKER);
        // The four buttons share one name: the tests reach them through the state's array, not by
        // looking up a name.
        for (int i = 0; i < 4; i++)
            s->restartButtons[i] = make("diff");
        s->exitButton = make("cancel");
        for (int i = 0; i < 3; i++) {
            s->dragButtons[i] = make("drag");
            s->stickyButtons[i] = make("sticky");
            s->modeButtons[i] = make("mode");
        }
        s->barGlueButton = make("glue");
        s->mode = APP_MODE_BUILD;
    }

    void TearDown() override
    {
        gluiDeleteAllPanels();
        appSetDefaults();
    }

    // Which of the menu's parts are shown: the restart buttons, exit, full screen and
    // links, and the drag-mode buttons.
    void expectShown(int menu, int extras, int drag)
    {
        AppState *s = appGetState();
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(menu, s->restartButtons[i]->visible);
        EXPECT_EQ(menu, s->exitButton->visible);
        EXPECT_EQ(extras, s->fullScreenButton->visible);
        EXPECT_EQ(extras, s->webLinkButtons[1]->visible);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(drag, s->dragButtons[i]->visible);
    }
};

TEST_F(Menu, OpenCloseToggleAndReapply)
{
    // The steps run on one state, each starting where the last ended. No name applies the current
    // state again (1 stays 1 after two "open"), while "menu" and "toggle" flip it: 0, 1, 0, then
    // 1.
    struct Step { const char *name; int open; };
    const Step steps[] = {
        { nullptr, 0 }, { "open", 1 }, { "open", 1 }, { nullptr, 1 }, { "close", 0 },
        { "menu", 1 },  { "menu", 0 }, { "toggle", 1 }, { "close", 0 },
    };
    AppState *s = appGetState();
    for (const Step &st : steps) {
        SCOPED_TRACE(st.name ? st.name : "(none)");
        appSetMenuState(st.name);
        EXPECT_EQ(st.open, s->menuOpen);
        expectShown(st.open, st.open, !st.open);
    }
}

TEST_F(Menu, OpeningHidesTheStickyAndGlueButtonsClosingShowsTheStickyOnesWhilePlacing)
{
    AppState *s = appGetState();
    struct Case { int placing; int stickyAfterClose; };
    const Case cases[] = { { 1, 1 }, { 0, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.placing);
        s->placing = c.placing;
        // Shown by hand in each round, because the round before left the glue button hidden and a
        // hidden one would prove nothing about opening.
        for (int i = 0; i < 3; i++)
            gluiSetElementVisible(s->stickyButtons[i], 1);
        gluiSetElementVisible(s->barGlueButton, 1);
        appSetMenuState("open");
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(0, s->stickyButtons[i]->visible);
        EXPECT_EQ(0, s->barGlueButton->visible);
        appSetMenuState("close");
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(c.stickyAfterClose, s->stickyButtons[i]->visible);
        EXPECT_EQ(0, s->barGlueButton->visible);
    }
}

TEST_F(Menu, InIOSModeTheMissingWidgetsChangeNothing)
{
    AppState *s = appGetState();
    s->iosMode = 1;
    // Only the state's pointers are cleared; the buttons made in SetUp stay on the panel, which
    // TearDown deletes.
    s->fullScreenButton = s->webLinkButtons[0] = s->webLinkButtons[1] = nullptr;
    s->exitButton = nullptr;
    s->barGlueButton = nullptr;
    appSetMenuState("open");
    EXPECT_EQ(1, s->menuOpen);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(1, s->restartButtons[i]->visible);
    appSetMenuState("close");
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(0, s->restartButtons[i]->visible);
}

TEST(MenuExit, EndsTheProcessWithZero)
{
    // The call ends its process, so the death test runs it in a child and reads the exit code
    // there.
    EXPECT_EXIT(appOnExitButton("cancel"), testing::ExitedWithCode(0), "");
}
