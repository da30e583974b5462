// play_test.cpp -- play mode: slot clicks, action stepping on a fake clock, poses, the actions bar
#include "app/play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/actions.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "scene/scene.h"
#include "toolkit/glui.h"

// Tests play mode without a window: small models and action text are loaded, slots are clicked,
// and the actions are stepped on a clock the tests set by hand. A click stamps an action with the
// current time, and a step advances it by the time since its last stamp, at 0.0015 of the motion
// per millisecond. The resulting pose is read back by sending a model's own points through its
// matrix. The fixture builds and clears the shared state around each test, so the clock is set
// before a click or a step.
static float fakeNow = 0.0f;   // the clock the application reads during these tests
static float fakeClock() { return fakeNow; }

// A flap: point 1 at (10, 0, 0) and point 2 at (10, 0, 10) mark a hinge along z,
// point 3 lies on the origin, point 4 on the y axis.
static const char kFlap[] = "points\n1 10 0 0\n2 10 0 10\n3 0 0 0\n4 0 10 0\n"
                            "layer q 1 1 1 s\ntriangles\n1 1 2 3 4\n";

// The helpers work on the one shared application state, so a test that runs several cases has to
// free the actions and reset the scene itself between them.
class Play : public testing::Test {
protected:
    void SetUp() override
    {
        AppState *state = appGetState();
        // Defaults come first, since the mode, splash and window size set below are departures
        // from them.
        appSetDefaults();
        state->splash = nullptr;
        state->mode = APP_MODE_PLAY;
        // The actions bar test relies on this height for the vertical position of its buttons.
        gluiGetView()->windowWidth = 1024;
        gluiGetView()->windowHeight = 768;
        testing::internal::CaptureStdout();
        sceneInit(&state->scene);
        testing::internal::GetCapturedStdout();
        fakeNow = 1000.0f;
        gluiSetTimeSource(fakeClock);
        appMakeFixtureFolder("play");
    }

    void TearDown() override
    {
        AppState *state = appGetState();
        gluiDeleteAllPanels();
        // Actions, scene and part tree are released while the state still points at them, before
        // the defaults are put back.
        appFreeActions(&state->actionSlotCount, state->actionSlots);
        sceneReset(&state->scene, 0);
        sceneBuildVertexArrays(&state->scene);
        appFreePartTree(state->root);
        appSetDefaults();
        gluiSetTimeSource(nullptr);
    }

    // Loads kFlap as "<name>.mod" into the scene; its serial id.
    int load(const char *name)
    {
        std::string file = std::string("play/") + name + ".mod";
        std::string path = appWriteFixture(file.c_str(), kFlap);
        int id = sceneLoadModel(&appGetState()->scene, path.c_str(), nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // reported here and the id is returned anyway.
        EXPECT_GT(id, 0) << name;
        return id;
    }

    // Delays are written in the units of the motion they precede. The second call turns them into
    // fractions of that motion, which the step counts in.
    void actions(const std::string &text)
    {
        AppState *state = appGetState();
        appReadActionsText(text, &state->actionSlotCount, state->actionSlots);
        appNormaliseActionDelays();
    }

    // The index counts the entries kept in the slot's list. "also" and "noreverse" are entries of
    // their own, while a "delay" line is folded into the motion after it. Gives null when the list
    // is shorter than the index.
    AppAction *action(int slot, int index = 0)
    {
        AppAction *a = appGetState()->actionSlots[slot];
        for (int i = 0; a && i < index; i++)
            a = a->next;
        return a;
    }

    // Where the model's pose puts a point of its own.
    void placed(int id, float x, float y, float z, float out[3])
    {
        SceneContext *scene = &appGetState()->scene;
        SceneTransform *t = sceneTransformFor(scene, sceneFindModel(scene, id));
        ASSERT_NE(nullptr, t);
        float in[3] = { x, y, z };
        gluiMatTransformPoint(&t->workMatrix, in, out);
    }

    // Makes a single step however far the clock has moved, so a large jump tests the clamping at
    // the ends.
    void stepAt(float ms)
    {
        fakeNow = ms;
        appStepActions();
    }
};

// The tolerance absorbs float rounding in the matrices, and is far smaller than the effect of one
// degree on the points used here.
static void expectPoint(const float got[3], float x, float y, float z)
{
    EXPECT_NEAR(x, got[0], 1e-3f);
    EXPECT_NEAR(y, got[1], 1e-3f);
    EXPECT_NEAR(z, got[2], 1e-3f);
}

TEST_F(Play, ClicksRunASlotForwardAndBack)
{
    int flap = load("flap");
    actions("{ slot s 1\n{ xyz flap 90 0 0 0 0 0 }\n}\n");
    AppAction *a = action(0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1, appToggleActionSlot(0));
    EXPECT_EQ(APP_ACTION_FORWARD, a->state);
    // The stamp is taken at the click, so time that passed before it does not count as motion.
    EXPECT_EQ(1000.0f, a->lastStepMs);

    struct Step { float ms; float progress; int state; float degrees; };
    const Step forward[] = {
        { 1400.0f, 0.6f, APP_ACTION_FORWARD, 54.0f },
        { 1400.0f, 0.6f, APP_ACTION_FORWARD, 54.0f },   // the same millisecond: nothing
        { 2100.0f, 1.0f, APP_ACTION_END, 90.0f },       // past the end: exactly 1
        { 2500.0f, 1.0f, APP_ACTION_END, 90.0f },       // at its end it holds the pose
    };
    for (const Step &s : forward) {
        SCOPED_TRACE(s.ms);
        stepAt(s.ms);
        EXPECT_NEAR(s.progress, a->progress, 1e-4f);
        EXPECT_EQ(s.state, a->state);
        // point (0, 10, 0) turns about x, keeping its distance from the axis
        float p[3];
        placed(flap, 0, 10, 0, p);
        // At 54 degrees y is 10 * cos 54, about 5.88. The distance check below it catches a matrix
        // that scales as well as turns.
        EXPECT_NEAR(10.0f * cosf(s.degrees * (float)M_PI / 180.0f), p[1], 1e-3f);
        EXPECT_NEAR(10.0f, sqrtf(p[1] * p[1] + p[2] * p[2]), 1e-3f);
        EXPECT_NEAR(0.0f, p[0], 1e-3f);
    }

    // back again from the end
    fakeNow = 3000.0f;
    appToggleActionSlot(0);
    EXPECT_EQ(APP_ACTION_BACKWARD, a->state);
    stepAt(3200.0f);
    EXPECT_NEAR(1.0f - 0.3f, a->progress, 1e-4f);
    // a click while running reverses at once from the current progress
    appToggleActionSlot(0);
    EXPECT_EQ(APP_ACTION_FORWARD, a->state);
    stepAt(3300.0f);
    // The 100 ms since the second click add 0.15 to the 0.7 reached so far. The progress does not
    // restart from an end.
    EXPECT_NEAR(0.85f, a->progress, 1e-4f);
    appToggleActionSlot(0);
    stepAt(4300.0f);
    EXPECT_EQ(0.0f, a->progress);
    EXPECT_EQ(APP_ACTION_REST, a->state);
    float p[3];
    placed(flap, 0, 10, 0, p);
    expectPoint(p, 0, 10, 0);

    // slots out of range change nothing
    for (int slot : { -1, 1, 16, 1000 }) {
        // With one slot read, index 1 is already the first one out of range.
        SCOPED_TRACE(slot);
        EXPECT_EQ(0, appToggleActionSlot(slot));
        EXPECT_EQ(APP_ACTION_REST, a->state);
    }
}

TEST_F(Play, AnglesAdvanceInWholeDegrees)
{
    int flap = load("flap");
    actions("{ slot s 1\n{ xyz flap 90 0 0 0 0 0 }\n}\n");
    appToggleActionSlot(0);
    // The test tells 29 degrees from 29.97: y would be about 8.746 or 8.663, well outside the
    // tolerance.
    stepAt(1000.0f + 0.333f / APP_ACTION_SPEED);   // 29.97 degrees: 29
    float p[3];
    placed(flap, 0, 10, 0, p);
    EXPECT_NEAR(10.0f * cosf(29.0f * (float)M_PI / 180.0f), p[1], 1e-3f);
}

// Amounts and point numbers past the int range come from the kit's text: they are held
// at the range instead of being cast (undefined), and the step still poses the object.
TEST_F(Play, AmountsPastTheIntRangeAreHeld)
{
    int flap = load("flap");
    // The second action has its huge number where a pivot point belongs, so it names no point of
    // the flap.
    actions("{ slot s 1\n{ xyz flap 99999999999999999999.0 0 0 0 0 0 }\n"
            "{ txyz flap -99999999999.0 0 0 0 0 0 99999999999.0 }\n}\n");
    ASSERT_NE(nullptr, action(0, 1));
    // Reading keeps the amount as a large float; the limit is applied later, when the step turns
    // it into an integer.
    EXPECT_GT(action(0)->p[0], 1e19f);
    appToggleActionSlot(0);
    stepAt(1000.0f + 0.5f / APP_ACTION_SPEED);
    float p[3];
    placed(flap, 0, 10, 0, p);
    EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
}

TEST_F(Play, PivotAxisAndMove)
{
    // The point is given in the model's own coordinates, and expect is where the finished motion
    // should place it.
    struct Case { const char *what; const char *line; float point[3]; float expect[3]; };
    const Case cases[] = {
        // a quarter turn about z through point 1 (10, 0, 0): the origin goes to (10, -10, 0)
        // or (10, 10, 0); the pivot itself stays
        { "txyz about point 1, the pivot stays", "{ txyz flap 0 0 90 0 0 0 1 }",
          { 10, 0, 0 }, { 10, 0, 0 } },
        { "axis through points 1 and 2: the hinge stays", "{ axis flap 0 0 90 0 0 0 1 2 }",
          { 10, 0, 10 }, { 10, 0, 10 } },
        { "axis through points 1 and 2: the lower hinge stays", "{ axis flap 0 0 90 0 0 0 1 2 }",
          { 10, 0, 0 }, { 10, 0, 0 } },
        { "move sets the translation", "{ move flap 0 420 0 0 0 0 }", { 0, 0, 0 }, { 0, 420, 0 } },
        { "xyz turns about the object's own origin", "{ xyz flap 0 0 90 0 0 0 }",
          { 0, 0, 0 }, { 0, 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AppState *state = appGetState();
        appFreeActions(&state->actionSlotCount, state->actionSlots);
        sceneReset(&state->scene, 0);
        int flap = load("flap");
        actions(std::string("{ slot s 1\n") + c.line + "\n}\n");
        // The previous case left the clock at 3000, so it is set back before the click stamps the
        // new action.
        fakeNow = 1000.0f;
        appToggleActionSlot(0);
        stepAt(3000.0f);
        EXPECT_EQ(APP_ACTION_END, action(0)->state);
        float p[3];
        placed(flap, c.point[0], c.point[1], c.point[2], p);
        expectPoint(p, c.expect[0], c.expect[1], c.expect[2]);
        // and the motion did move the rest of the flap
        float o[3];
        placed(flap, 0, 10, 0, o);
        // Four of the five cases expect a point to stay put, which an action that did nothing
        // would also satisfy.
        EXPECT_GT(fabsf(o[0]) + fabsf(o[1] - 10.0f) + fabsf(o[2]), 1.0f);
    }
}

TEST_F(Play, ForwardDelayInTheUnitsOfTheMotion)
{
    load("flap");
    // a delay of 90 on a 90-degree turn lasts as long as the turn itself
    actions("{ slot s 1\n{ delay 90 0 45 0 }\n{ xyz flap 90 0 0 0 0 0 }\n}\n");
    AppAction *a = action(0);
    // Both delays are divided by the 90 degrees of the turn: 90 / 90 = 1 forward and 45 / 90 = 0.5
    // backward.
    EXPECT_FLOAT_EQ(1.0f, a->forwardDelay);
    EXPECT_FLOAT_EQ(0.5f, a->backwardDelay);
    appToggleActionSlot(0);
    stepAt(1600.0f);   // 0.9 of the delay
    EXPECT_EQ(0.0f, a->progress);
    // Another 100 ms takes the counter from 0.9 to 1.05. The surplus of 0.05 is not handed on to
    // the motion, which starts from 0 with the next step.
    stepAt(1700.0f);   // the counter passes the delay; this step goes to it whole
    EXPECT_EQ(0.0f, a->progress);
    EXPECT_NEAR(1.05f, a->delayCounter, 1e-4f);
    stepAt(1800.0f);
    EXPECT_NEAR(0.15f, a->progress, 1e-4f);
    stepAt(4000.0f);
    EXPECT_EQ(APP_ACTION_END, a->state);
    // back: the backward delay first, counted afresh from the click
    appToggleActionSlot(0);
    // The counter still held the forward delay's 1.05, which would have skipped the backward delay
    // had the click not cleared it.
    EXPECT_EQ(0.0f, a->delayCounter);
    // 300 ms brings the counter to 0.45, still short of 0.5.
    stepAt(4300.0f);
    stepAt(4400.0f);   // the counter grows to 0.6, past the delay of 0.5
    EXPECT_EQ(1.0f, a->progress);
    EXPECT_NEAR(0.6f, a->delayCounter, 1e-4f);
    stepAt(4500.0f);
    EXPECT_NEAR(1.0f - 0.15f, a->progress, 1e-4f);
}

TEST_F(Play, NoReverseActionsReturnToRestAtTheirEnd)
{
    int flap = load("flap");
    int other = load("other");
    // "noreverse" acts on the entries after it, so the turn of "other" before it ends in the usual
    // way.
    actions("{ slot s 1\n{ xyz other 90 0 0 0 0 0 }\n{ noreverse flap }\n"
            "{ xyz flap 90 0 0 0 0 0 }\n}\n");
    appToggleActionSlot(0);
    stepAt(3000.0f);
    // Index 1 is the "noreverse" entry itself, so the turn of the flap is index 2.
    AppAction *before = action(0), *after = action(0, 2);
    EXPECT_EQ(APP_ACTION_END, before->state);
    EXPECT_EQ(APP_ACTION_REST, after->state);
    EXPECT_EQ(0.0f, after->progress);
    float p[3];
    placed(flap, 0, 10, 0, p);
    expectPoint(p, 0, 10, 0);   // the start pose at once
    placed(other, 0, 10, 0, p);
    EXPECT_NEAR(0.0f, p[1], 1e-3f);
    // a further click starts it forward again (and sends the other one back)
    appToggleActionSlot(0);
    EXPECT_EQ(APP_ACTION_FORWARD, after->state);
    EXPECT_EQ(APP_ACTION_BACKWARD, before->state);
}

TEST_F(Play, ObjectsAreFoundByNameOrAsTheirStandByModel)
{
    // The action names "flap" but the loaded model is "l_flap", which is found by putting "l_"
    // before the name.
    int ghost = load("l_flap");
    actions("{ slot s 1\n{ move flap 0 30 0 0 0 0 }\n{ move nowhere 0 30 0 0 0 0 }\n}\n");
    appToggleActionSlot(0);
    stepAt(3000.0f);
    float p[3];
    placed(ghost, 0, 0, 0, p);
    expectPoint(p, 0, 30, 0);
    // an object under neither name does not advance and keeps its state
    AppAction *lost = action(0, 1);
    EXPECT_EQ(APP_ACTION_FORWARD, lost->state);
    EXPECT_EQ(0.0f, lost->progress);
    // The stamp stays at the click although 2000 ms have passed, so the step left this action
    // untouched.
    EXPECT_EQ(1000.0f, lost->lastStepMs);
}

TEST_F(Play, AlsoRepeatsTheMotionBeforeIt)
{
    int flap = load("flap");
    int twin = load("twin");
    actions("{ slot s 1\n{ txyz flap 0 0 90 0 0 0 1 }\n{ also twin }\n}\n");
    appToggleActionSlot(0);
    stepAt(1000.0f + 0.5f / APP_ACTION_SPEED);
    float a[3], b[3];
    placed(flap, 0, 0, 0, a);
    placed(twin, 0, 0, 0, b);
    // The twin is compared with the flap's actual pose, not a computed angle, so dropping
    // fractions of a degree cannot upset the result.
    expectPoint(b, a[0], a[1], a[2]);
    // The "also" entry keeps a progress of its own, alongside that of the motion it repeats.
    EXPECT_NEAR(0.5f, action(0, 1)->progress, 1e-4f);
}

TEST_F(Play, AlsoRepeatsTheMotionLastAppliedInTheStep)
{
    struct Case { const char *what; const char *text; int slots; };
    const Case cases[] = {
        { "a turn about an axis: its pivot and axis again",
          "{ slot s 1\n{ axis flap 0 0 90 0 0 0 1 2 }\n{ also twin }\n}\n", 1 },
        { "a move", "{ slot s 1\n{ move flap 0 30 0 0 0 0 }\n{ also twin }\n}\n", 1 },
        { "the action before it found no object: the last motion of an earlier slot",
          "{ slot a 1\n{ axis flap 0 0 90 0 0 0 1 2 }\n}\n"
          "{ slot b 1\n{ xyz nowhere 90 0 0 0 0 0 }\n{ also twin }\n}\n", 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AppState *state = appGetState();
        appFreeActions(&state->actionSlotCount, state->actionSlots);
        sceneReset(&state->scene, 0);
        int flap = load("flap");
        int twin = load("twin");
        actions(c.text);
        fakeNow = 1000.0f;
        for (int slot = 0; slot < c.slots; slot++)
            appToggleActionSlot(slot);
        stepAt(1000.0f + 0.5f / APP_ACTION_SPEED);
        // Three points that are not on one line fix a rigid pose, so a match on all of them means
        // the whole pose is the same.
        const float points[3][3] = { { 0, 0, 0 }, { 0, 10, 0 }, { 10, 0, 10 } };
        float moved = 0.0f;
        for (const float *q : points) {
            float a[3], b[3];
            placed(flap, q[0], q[1], q[2], a);
            placed(twin, q[0], q[1], q[2], b);
            expectPoint(b, a[0], a[1], a[2]);
            moved += fabsf(a[0] - q[0]) + fabsf(a[1] - q[1]) + fabsf(a[2] - q[2]);
        }
        // Two models that both stayed still would match as well, so the flap must have moved.
        EXPECT_GT(moved, 1.0f);
    }
}

TEST_F(Play, NoReverseHoldsOnlyWithinItsSlot)
{
    load("flap");
    load("other");
    actions("{ slot a 1\n{ noreverse flap }\n{ xyz flap 90 0 0 0 0 0 }\n}\n"
            "{ slot b 1\n{ xyz other 90 0 0 0 0 0 }\n}\n");
    appToggleActionSlot(0);
    appToggleActionSlot(1);
    stepAt(3000.0f);
    // Index 1 is the turn; index 0 is the "noreverse" entry.
    EXPECT_EQ(APP_ACTION_REST, action(0, 1)->state);
    EXPECT_EQ(APP_ACTION_END, action(1)->state);
    EXPECT_EQ(1.0f, action(1)->progress);
}

TEST_F(Play, AlsoWithNothingBeforeItMovesNothing)
{
    int twin = load("twin");
    actions("{ slot s 1\n{ also twin }\n}\n");
    appToggleActionSlot(0);
    stepAt(1300.0f);
    float p[3];
    placed(twin, 0, 10, 0, p);
    expectPoint(p, 0, 10, 0);
    // Progress still runs, 300 * 0.0015 = 0.45, although there is no motion to apply.
    EXPECT_NEAR(0.45f, action(0)->progress, 1e-4f);
}

TEST_F(Play, ResetPutsEveryActionAtRestAndItsObjectInItsStartPose)
{
    int flap = load("flap");
    int twin = load("twin");
    actions("{ slot a 1\n{ xyz flap 90 0 0 0 0 0 }\n{ also twin }\n}\n"
            "{ slot b 1\n{ move flap 1 0 0 0 0 0 }\n}\n");
    appToggleActionSlot(0);
    appToggleActionSlot(1);
    stepAt(1200.0f);
    float p[3];
    placed(flap, 0, 10, 0, p);
    // Makes sure there is a pose to undo, or the checks after the reset would prove nothing.
    ASSERT_GT(fabsf(p[2]), 1.0f);   // turned and moved
    appResetActions();
    for (int slot : { 0, 1 }) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(APP_ACTION_REST, action(slot)->state);
        EXPECT_EQ(0.0f, action(slot)->progress);
        EXPECT_EQ(1200.0f, action(slot)->lastStepMs);
    }
    // The twin was posed through "also" alone, so the reset has to reach the objects of those
    // entries too.
    for (int id : { flap, twin }) {
        SCOPED_TRACE(id);
        placed(id, 0, 10, 0, p);
        expectPoint(p, 0, 10, 0);
    }
}

TEST_F(Play, ActionsBarHoldsTheRootIconAndOneToggleASlot)
{
    AppState *state = appGetState();
    state->root = appReadTreeText("{ {R} mill 0 0 0 0 0 0 0 0 0 0 0 0 0 }\n");
    actions("{ slot a 1\n{ xyz flap 90 0 0 0 0 0 }\n}\n{ slot b 1\n{ move flap 1 0 0 0 0 0 }\n}\n"
            "{ slot c 1\n{ move flap 1 0 0 0 0 0 }\n}\n");
    // The slot is set running first, so the check after the build shows that building the bar puts
    // actions back to rest.
    appToggleActionSlot(2);
    appBuildActionsBar();
    EXPECT_EQ(APP_ACTION_REST, action(2)->state);
    GluiPanel *bottom = gluiFindPanel("bottom");
    ASSERT_NE(nullptr, bottom);
    EXPECT_EQ(bottom, state->bottomPanel);
    struct Expect { const char *name; int kind; int x; };
    // After the mode buttons at 10, each button starts 138 further on, its width of 128 plus a gap
    // of 10: 148, 286, 424, 562. Slot toggles are named by their index.
    const Expect expected[] = {
        { "play", GLUI_RADIO, 10 }, { "build", GLUI_RADIO, 10 }, { "paint", GLUI_RADIO, 10 },
        { "toplevel", GLUI_BUTTON, 148 }, { "0", GLUI_TOGGLE, 286 }, { "1", GLUI_TOGGLE, 424 },
        { "2", GLUI_TOGGLE, 562 },
    };
    GluiElement *e = bottom->elements;
    for (const Expect &x : expected) {
        SCOPED_TRACE(x.name);
        ASSERT_NE(nullptr, e);
        EXPECT_STREQ(x.name, e->name);
        EXPECT_EQ(x.kind, e->kind);
        EXPECT_EQ(x.x, e->x);
        if (x.kind != GLUI_RADIO) {
            // 768 less the button size of 128 and a margin of 10.
            EXPECT_EQ(630, e->y);
            EXPECT_EQ(128, e->width);
            EXPECT_EQ(appOnActionButton, e->callback);
            EXPECT_EQ(0, e->state);
            EXPECT_FLOAT_EQ(1.0f, e->alpha);
        }
        e = e->next;
    }
    // The list must end here, so a leftover or extra button fails the test.
    EXPECT_EQ(nullptr, e);
    EXPECT_EQ(gluiFindPanelElement("toplevel", "bottom"), state->root->barButton);
}
