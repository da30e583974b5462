// shell_test.cpp -- GLUT's callbacks turned into raw input, without a window
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

// Calls the GLUT callbacks directly and checks the raw input they pass to the shell's
// inputCallback. SetUp installs two recorders, which append each input to shellInputs and count
// reshapes in shellReshapes; both are shared by the tests and cleared before each one. The wheel
// test puts gluiOnInput in the recorder's place, so its clicks go on to the widgets.
static std::vector<GluiRawInput> shellInputs;
static int shellReshapes = 0;

static void shellRecordInput(const GluiRawInput *input)
{
    shellInputs.push_back(*input);
}

static void shellCountReshape(int)
{
    shellReshapes++;
}

// The shell's state outlives a test, so it is set back to a fresh GluiShell on both sides of each
// one. Without that, a fullScreen flag or a callback left by one test would reach the next.
class Shell : public testing::Test {
protected:
    void SetUp() override
    {
        shellInputs.clear();
        shellReshapes = 0;
        *gluiGetShell() = GluiShell{};
        gluiGetShell()->inputCallback = shellRecordInput;
        gluiGetShell()->reshapeCallback = shellCountReshape;
    }
    void TearDown() override { *gluiGetShell() = GluiShell{}; }
};

TEST_F(Shell, CallbacksBecomeRawInput)
{
    struct Case { const char *what; GluiRawInput expected; };
    gluiGlutKeyboard(200, 1, 2);
    gluiGlutSpecial(101, 3, 4);      // the up arrow shares the key field with 'e'
    gluiGlutMouse(0, 0, 5, 6);       // left pressed
    gluiGlutMouse(2, 1, 7, 8);       // right released
    gluiGlutMouse(1, 0, 9, 9);       // middle
    gluiGlutMotion(10, 11);
    gluiGlutPassiveMotion(12, 13);   // no button down: the state says so
    // Rows follow the order of the calls above. GLUT counts buttons from 0 and raw input from 1,
    // with 0 for no button: right released, gluiGlutMouse(2, 1, 7, 8), becomes button 3, state 1.
    const Case cases[] = {
        {"keyboard", {200, 0, 0, 1, 2}}, {"special", {101, 0, 0, 3, 4}},
        {"left", {0, 1, 0, 5, 6}},       {"right", {0, 3, 1, 7, 8}},
        {"middle", {0, 2, 0, 9, 9}},     {"motion", {0, 0, 0, 10, 11}},
        {"passive motion", {0, 0, 1, 12, 13}},
    };
    ASSERT_EQ(7u, shellInputs.size());
    for (size_t i = 0; i < 7; i++) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected.key, shellInputs[i].key);
        EXPECT_EQ(c.expected.button, shellInputs[i].button);
        EXPECT_EQ(c.expected.state, shellInputs[i].state);
        EXPECT_EQ(c.expected.x, shellInputs[i].x);
        EXPECT_EQ(c.expected.y, shellInputs[i].y);
    }
}

TEST_F(Shell, WheelTicksAndExtraButtonsNeverArrive)
{
    // GLUT reports wheel ticks as buttons 3 and 4. Counted from 1, the -1 would turn into 0, which
    // stands for no button.
    for (int button : {3, 4, 5, 6, 7, 8, -1})
        for (int state : {0, 1})
            gluiGlutMouse(button, state, 50, 50);
    EXPECT_TRUE(shellInputs.empty());
}

TEST_F(Shell, WheelOverAWidgetClicksNothing)
{
    toolkitResetState();
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    gluiAddButton(p, "b", 10, 10, 0, 50, 50, nullptr, nullptr, toolkitRecordCall);
    gluiGetShell()->inputCallback = gluiOnInput;
    gluiGlutMouse(3, 0, 20, 20);
    gluiGlutMouse(3, 1, 20, 20);
    gluiGlutMouse(4, 0, 20, 20);
    gluiGlutMouse(4, 1, 20, 20);
    EXPECT_TRUE(toolkitCalls.empty());
    EXPECT_TRUE(toolkitEvents.empty());
    // A left click at the same point does reach "b", which shows that the wheel calls were over
    // the button and still did nothing.
    gluiGlutMouse(0, 0, 20, 20);
    gluiGlutMouse(0, 1, 20, 20);
    EXPECT_EQ(std::vector<std::string>{"b"}, toolkitCalls);
    toolkitResetState();
}

TEST_F(Shell, ReshapeRemembersTheSizeOutsideFullScreen)
{
    gluiGlutReshape(640, 480);
    EXPECT_EQ(640, gluiGetShell()->windowWidth);
    gluiGetShell()->fullScreen = 1;
    gluiGlutReshape(1920, 1080);
    EXPECT_EQ(640, gluiGetShell()->windowWidth);
    EXPECT_EQ(480, gluiGetShell()->windowHeight);
    // The callback runs for both reshapes; full screen only keeps 1920 x 1080 from replacing the
    // remembered 640 x 480.
    EXPECT_EQ(2, shellReshapes);
    gluiGetShell()->inputCallback = nullptr;
    gluiGlutMotion(1, 1);   // no input callback: nothing
    gluiGlutDisplay();
    gluiGlutIdle();
}
