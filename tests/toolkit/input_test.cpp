// input_test.cpp -- the input dispatcher driven by raw input sequences
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

// A panel "bar" of three 50 x 50 buttons at x 100, 200, 300, y 100; content fits.
static GluiPanel *inputMakeBar()
{
    GluiPanel *bar = gluiCreatePanel("bar", 0, 0, 0, 0, 0);
    gluiAddButton(bar, "b0", 100, 100, 0, 50, 50, nullptr, nullptr, toolkitRecordCall);
    gluiAddButton(bar, "b1", 200, 100, 0, 50, 50, nullptr, nullptr, toolkitRecordCall);
    gluiAddButton(bar, "b2", 300, 100, 0, 50, 50, nullptr, nullptr, toolkitRecordCall);
    return bar;
}

// A panel "wide" of 30 buttons 60 pixels apart: wider than the window, so it scrolls.
static GluiPanel *inputMakeWideBar()
{
    GluiPanel *wide = gluiCreatePanel("wide", 0, 0, 0, 0, 0);
    for (int i = 0; i < 30; i++) {
        char name[16];
        snprintf(name, sizeof name, "w%d", i);
        gluiAddButton(wide, name, i * 60, 600, 0, 50, 50, nullptr, nullptr, toolkitRecordCall);
    }
    return wide;
}

class Dispatcher : public testing::Test {
protected:
    void SetUp() override { toolkitResetState(); }
    void TearDown() override { toolkitResetState(); }
};

TEST_F(Dispatcher, ActOnPressActivatesAtPressAndAgainAtRelease)
{
    inputMakeBar();
    gluiSetElementActOnPress(gluiFindElement("b1"), 1);
    toolkitPress(1, 210, 110);
    toolkitRelease(1, 210, 110);
    const std::vector<std::string> expected = {"call b1", "event 2", "call b1", "event 2"};
    EXPECT_EQ(expected, toolkitOrder);
    ASSERT_EQ(2u, toolkitEvents.size());
    EXPECT_EQ(1, toolkitEvents[0].button);
    EXPECT_EQ(210, toolkitEvents[0].x);
    EXPECT_EQ(0, toolkitEvents[1].button);
    EXPECT_EQ(110, toolkitEvents[1].y);
}

TEST_F(Dispatcher, PlainButtonActsOnReleaseOnly)
{
    inputMakeBar();
    toolkitPress(3, 110, 110);
    EXPECT_TRUE(toolkitCalls.empty());
    toolkitRelease(3, 110, 110);
    const std::vector<std::string> expected = {"event 2", "call b0", "event 2"};
    EXPECT_EQ(expected, toolkitOrder);
    EXPECT_EQ(3, toolkitEvents[0].button);
}

// The threshold is measured from the press point; only more than 5 pixels drags the panel.
TEST_F(Dispatcher, DragThreshold)
{
    struct Case { int dx, dy, dragging; };
    const Case cases[] = {
        {5, 0, 0}, {0, 5, 0}, {-5, -5, 0}, {6, 0, 1}, {0, -6, 1}, {-6, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        toolkitResetState();
        inputMakeBar();
        toolkitPress(1, 120, 120);
        toolkitMotion(120 + c.dx, 120 + c.dy);
        EXPECT_EQ(c.dragging, gluiGetDragState()->dragging);
        ASSERT_EQ(2u, toolkitEvents.size());
        // the content fits: drag events keep reaching the application either way
        EXPECT_EQ(GLUI_EVENT_DRAG, toolkitEvents[1].kind);
        EXPECT_EQ(1, toolkitEvents[1].button);
        EXPECT_EQ(120 + c.dx, toolkitEvents[1].x);
        toolkitRelease(1, 120, 120);
        EXPECT_EQ(c.dragging ? 0u : 1u, toolkitCalls.size());
        EXPECT_EQ(0, gluiGetDragState()->dragging);
        EXPECT_EQ(nullptr, gluiGetDragState()->candidate);
    }
}

TEST_F(Dispatcher, PanelDragOverScrollablePanelSendsDisplayInstead)
{
    GluiPanel *wide = inputMakeWideBar();
    toolkitPress(1, 130, 620);
    toolkitMotion(120, 620);   // 10 left: drag starts and scrolls by 10
    EXPECT_EQ(10, wide->scrollX);
    toolkitMotion(100, 625);   // from the last point: 20 more
    EXPECT_EQ(30, wide->scrollX);
    toolkitMotion(200, 625);   // back right past the start: clamped at 0
    EXPECT_EQ(0, wide->scrollX);
    toolkitMotion(250, 625);   // already at the limit: still a display event
    ASSERT_EQ(5u, toolkitEvents.size());
    EXPECT_EQ(GLUI_EVENT_BUTTON, toolkitEvents[0].kind);
    for (size_t i = 1; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GLUI_EVENT_DISPLAY, toolkitEvents[i].kind);
        EXPECT_EQ(0, toolkitEvents[i].x);
    }
    toolkitRelease(1, 250, 625);
    EXPECT_TRUE(toolkitCalls.empty());   // a panel drag activates nothing
    EXPECT_EQ(GLUI_EVENT_BUTTON, toolkitEvents.back().kind);
}

TEST_F(Dispatcher, PressOutsidePanelsThenReleaseOverWidgetActivates)
{
    inputMakeBar();
    toolkitPress(1, 700, 500);
    EXPECT_EQ(nullptr, gluiGetDragState()->candidate);
    toolkitMotion(400, 300);
    toolkitMotion(310, 110);
    toolkitRelease(1, 310, 110);
    EXPECT_EQ(std::vector<std::string>{"b2"}, toolkitCalls);
}

static int inputDeleteBar(const char *name)
{
    toolkitRecordCall(name);
    gluiDeletePanel("bar");
    return 0;
}

TEST_F(Dispatcher, CallbackMayDeleteItsOwnPanel)
{
    for (int onPress = 0; onPress < 2; onPress++) {
        SCOPED_TRACE(onPress ? "at press" : "at release");
        toolkitResetState();
        GluiPanel *bar = gluiCreatePanel("bar", 0, 0, 0, 0, 0);
        // a long name, so a freed name would be noticed by the sanitizer
        GluiElement *e = gluiAddButton(bar, "a-rather-long-button-name-of-the-bar", 100, 100,
                                       0, 50, 50, nullptr, nullptr, inputDeleteBar);
        gluiSetElementActOnPress(e, onPress);
        toolkitPress(1, 110, 110);
        // after a deletion at the press, a motion past the threshold must find no candidate;
        // otherwise stay within it, so the release activates
        int to = onPress ? 140 : 112;
        toolkitMotion(to, to);
        toolkitRelease(1, to, to);
        EXPECT_EQ(std::vector<std::string>{"a-rather-long-button-name-of-the-bar"}, toolkitCalls);
        EXPECT_EQ(nullptr, gluiFindPanel("bar"));
        EXPECT_EQ(nullptr, gluiGetDragState()->candidate);
        ASSERT_EQ(3u, toolkitEvents.size());
        EXPECT_EQ(GLUI_EVENT_DRAG, toolkitEvents[1].kind);
    }
}

// The application rebuilds its panels on some keys, also while a button is held.
static void inputRebuildOnKey(GluiEvent &event)
{
    toolkitRecordEvent(event);
    if (event.kind == GLUI_EVENT_KEY) {
        gluiDeletePanel("bar");
        inputMakeBar();
    }
}

TEST_F(Dispatcher, DeletingTheDragCandidateClearsTheDrag)
{
    inputMakeBar();
    gluiSetEventHandler(inputRebuildOnKey);
    toolkitPress(1, 130, 120);
    toolkitMotion(160, 120);
    EXPECT_EQ(1, gluiGetDragState()->dragging);
    toolkitKey('r', 160, 120);   // the handler rebuilds "bar" while the button is held
    EXPECT_EQ(GLUI_EVENT_KEY, toolkitEvents.back().kind);
    EXPECT_EQ(nullptr, gluiGetDragState()->candidate);
    EXPECT_EQ(0, gluiGetDragState()->dragging);
    toolkitMotion(180, 130);   // an ordinary drag event, nothing scrolled
    EXPECT_EQ(GLUI_EVENT_DRAG, toolkitEvents.back().kind);
    toolkitRelease(1, 110, 110);   // no panel drag any more: the release activates
    EXPECT_EQ(std::vector<std::string>{"b0"}, toolkitCalls);
}

TEST_F(Dispatcher, MotionAndKeys)
{
    inputMakeWideBar();
    toolkitMotion(300, 200);   // no button: a move without coordinates
    toolkitKey(101, 40, 50);   // special and ordinary keys alike
    toolkitKey(0, 40, 50);     // code 0: no key event
    ASSERT_EQ(3u, toolkitEvents.size());
    EXPECT_EQ(GLUI_EVENT_MOVE, toolkitEvents[0].kind);
    EXPECT_EQ(0, toolkitEvents[0].x);
    EXPECT_EQ(0, toolkitEvents[0].y);
    EXPECT_EQ(GLUI_EVENT_KEY, toolkitEvents[1].kind);
    EXPECT_EQ(101, toolkitEvents[1].key);
    EXPECT_EQ(40, toolkitEvents[1].x);
    EXPECT_EQ(GLUI_EVENT_MOVE, toolkitEvents[2].kind);

    toolkitPress(2, 130, 620);
    toolkitKey(0, 131, 620);     // held button, key 0: a drag event
    EXPECT_EQ(GLUI_EVENT_DRAG, toolkitEvents.back().kind);
    EXPECT_EQ(2, toolkitEvents.back().button);
    toolkitKey('x', 131, 620);   // within the threshold: the key itself
    EXPECT_EQ(GLUI_EVENT_KEY, toolkitEvents.back().kind);
    toolkitKey('x', 100, 620);   // the key's position scrolls the panel: display instead
    EXPECT_EQ(GLUI_EVENT_DISPLAY, toolkitEvents.back().kind);
    EXPECT_EQ(30, gluiFindPanel("wide")->scrollX);
    for (const GluiEvent &e : toolkitEvents)
        EXPECT_EQ(0.0f, e.value);
}

// Motion with no button down says every button is up. Presses whose release never came
// (X sends it to another window when this one is unmapped while the button is held) end
// there: one release event each, at the pointer, before the move; nothing is clicked.
TEST_F(Dispatcher, MotionWithNoButtonDownEndsPressesWhoseReleaseNeverCame)
{
    struct Press { int button, released; };
    struct Case { const char *what; std::vector<Press> presses; int lost; };
    const Case cases[] = {
        {"one press, its release lost", {{1, 0}}, 1},
        {"two buttons, both lost", {{1, 0}, {3, 0}}, 2},
        {"a lost release, then a click of the same button", {{1, 0}, {1, 1}}, 1},
        {"every release came", {{1, 1}, {2, 1}}, 0},
        {"no press", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        toolkitResetState();
        inputMakeBar();
        size_t clicks = 0;
        for (const Press &p : c.presses) {
            toolkitPress(p.button, 210, 110);   // over b1
            if (p.released) {
                toolkitRelease(p.button, 210, 110);
                clicks++;
            }
        }
        ASSERT_EQ(clicks, toolkitCalls.size());
        size_t before = toolkitEvents.size();
        toolkitPassiveMotion(310, 110);   // over b2
        EXPECT_EQ(clicks, toolkitCalls.size());
        ASSERT_EQ(before + c.lost + 1, toolkitEvents.size());
        for (int i = 0; i < c.lost; i++) {
            const GluiEvent &e = toolkitEvents[before + i];
            EXPECT_EQ(GLUI_EVENT_BUTTON, e.kind);
            EXPECT_EQ(0, e.button);
            EXPECT_EQ(310, e.x);
            EXPECT_EQ(110, e.y);
        }
        EXPECT_EQ(GLUI_EVENT_MOVE, toolkitEvents.back().kind);
        EXPECT_EQ(0, gluiGetDragState()->heldButton);
        EXPECT_EQ(nullptr, gluiGetDragState()->candidate);
        toolkitPassiveMotion(320, 110);   // nothing more to end
        ASSERT_EQ(before + c.lost + 2, toolkitEvents.size());
        EXPECT_EQ(GLUI_EVENT_MOVE, toolkitEvents.back().kind);
        // the next press starts afresh
        toolkitPress(2, 700, 500);
        toolkitMotion(705, 500);
        EXPECT_EQ(GLUI_EVENT_DRAG, toolkitEvents.back().kind);
        EXPECT_EQ(2, toolkitEvents.back().button);
        toolkitRelease(2, 705, 500);
        toolkitPassiveMotion(710, 500);
        EXPECT_EQ(GLUI_EVENT_BUTTON, toolkitEvents[toolkitEvents.size() - 2].kind);
        EXPECT_EQ(GLUI_EVENT_MOVE, toolkitEvents.back().kind);
    }
}

// A panel drag whose release never came ends too: the panel no longer follows the pointer.
TEST_F(Dispatcher, APanelDragWhoseReleaseNeverCameEndsAtMotionWithNoButtonDown)
{
    GluiPanel *wide = inputMakeWideBar();
    toolkitPress(1, 130, 620);
    toolkitMotion(120, 620);
    ASSERT_EQ(1, gluiGetDragState()->dragging);
    ASSERT_EQ(10, wide->scrollX);
    toolkitPassiveMotion(100, 620);
    EXPECT_EQ(10, wide->scrollX);
    EXPECT_EQ(0, gluiGetDragState()->dragging);
    EXPECT_TRUE(toolkitCalls.empty());
    EXPECT_EQ(GLUI_EVENT_BUTTON, toolkitEvents[toolkitEvents.size() - 2].kind);
    EXPECT_EQ(GLUI_EVENT_MOVE, toolkitEvents.back().kind);
}

TEST_F(Dispatcher, WithoutHandlerWidgetsStillActAndNothingScrolls)
{
    GluiPanel *wide = inputMakeWideBar();
    gluiSetEventHandler(nullptr);
    toolkitPress(1, 130, 620);
    toolkitMotion(100, 620);
    EXPECT_EQ(0, wide->scrollX);
    toolkitRelease(1, 100, 620);
    EXPECT_EQ(std::vector<std::string>{"w1"}, toolkitCalls);
    EXPECT_TRUE(toolkitEvents.empty());
    gluiPostRedisplay();
    EXPECT_TRUE(toolkitEvents.empty());
    gluiOnInput(nullptr);
}
