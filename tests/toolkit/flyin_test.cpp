// flyin_test.cpp -- fly-in steps under a fake clock, scattering and gluiRandom
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

#include "platform/rand.h"

// One 40 x 30 image in one panel, with the toolkit's clock replaced by toolkitNow: time passes
// only when a test moves it.
class FlyIn : public testing::Test {
protected:
    void SetUp() override
    {
        toolkitResetState();
        toolkitUseFakeClock();
        // Not 0, so that a recorded step time can be told from the 0 that scattering leaves in
        // lastStepTime.
        toolkitNow = 1000.0f;
        panel = gluiCreatePanel("p", 0, 0, 0, 0, 0);
        e = gluiAddImage(panel, "e", 10, 10, 0, 40, 30, nullptr);
    }
    void TearDown() override { toolkitResetState(); }
    GluiPanel *panel = nullptr;
    GluiElement *e = nullptr;
};

// Each step takes away the part damping x elapsed ms x 0.01 of the offset: 100 - 100 x 0.1 = 90,
// and likewise -50 becomes -45.
TEST_F(FlyIn, OffsetsShrinkByElapsedTimeAndSnap)
{
    gluiSetElementMotion(e, 100.0f, -50.0f, 0.5f);
    gluiAnimateElements(e);   // the first step after a start moves nothing
    EXPECT_EQ(100.0f, e->offsetX);
    EXPECT_EQ(1000.0f, e->lastStepTime);
    toolkitNow += 20.0f;      // factor 0.5 x 20 x 0.01 = 0.1
    gluiAnimateElements(e);
    EXPECT_FLOAT_EQ(90.0f, e->offsetX);
    EXPECT_FLOAT_EQ(-45.0f, e->offsetY);
    // The step gives 3.2 x 0.9 = 2.88 and -3.3 x 0.9 = -2.97, both within 3 of zero, so both snap
    // to 0.
    e->offsetX = 3.2f;        // within 3 pixels after the step: rest
    e->offsetY = -3.3f;
    toolkitNow += 20.0f;
    gluiAnimateElements(e);
    EXPECT_EQ(0.0f, e->offsetX);
    EXPECT_EQ(0.0f, e->offsetY);
}

// Exact floats: offset x damping first, then x elapsed x 0.01 (the other order is one
// unit in the last place off for these rows).
TEST_F(FlyIn, StepValuesToTheLastBit)
{
    struct Case { float offset, damping, ms, after; };
    // First row: 100 x 0.9 = 90, x 45 = 4050, x 0.01 = 40.5, which leaves 59.5.
    const Case cases[] = {
        {100.0f, 0.9f, 45.0f, 59.5f},
        {-50.0f, 0.9f, 45.0f, -29.75f},
        {200.0f, 0.8f, 33.0f, 147.200012f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.damping << " " << c.ms);
        gluiSetElementMotion(e, c.offset, c.offset, c.damping);
        // Only records the time, so the next call covers exactly c.ms.
        gluiAnimateElements(e);
        toolkitNow += c.ms;
        gluiAnimateElements(e);
        EXPECT_EQ(c.after, e->offsetX);
        EXPECT_EQ(c.after, e->offsetY);
    }
}

TEST_F(FlyIn, SlowFrameNeverOvershoots)
{
    struct Case { float damping, ms; };
    // Each factor is above 1: 0.9 x 300 x 0.01 = 2.7 would carry an offset of 100 to -170. It has
    // to end at 0 instead.
    const Case cases[] = {{0.9f, 300.0f}, {0.5f, 250.0f}, {0.9f, 5000.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.damping << " " << c.ms);
        gluiSetElementMotion(e, 100.0f, -200.0f, c.damping);
        gluiAnimateElements(e);
        toolkitNow += c.ms;
        gluiAnimateElements(e);
        EXPECT_EQ(0.0f, e->offsetX);
        EXPECT_EQ(0.0f, e->offsetY);
    }
}

// Drawing a panel also moves its elements. A hidden element is stepped with the rest, but a hidden
// panel steps none of them.
TEST_F(FlyIn, HiddenPanelHoldsTheFlightHiddenElementKeepsFlying)
{
    GluiElement *hidden = gluiAddImage(panel, "h", 60, 10, 0, 40, 30, nullptr);
    gluiSetElementVisible(hidden, 0);
    gluiSetElementMotion(e, 100.0f, 0.0f, 0.5f);
    gluiSetElementMotion(hidden, 100.0f, 0.0f, 0.5f);
    gluiDrawPanel(panel);
    toolkitNow += 20.0f;
    gluiDrawPanel(panel);
    EXPECT_FLOAT_EQ(90.0f, e->offsetX);
    EXPECT_FLOAT_EQ(90.0f, hidden->offsetX);
    gluiSetPanelVisible(panel, 0);
    toolkitNow += 20.0f;
    gluiDrawPanel(panel);
    EXPECT_FLOAT_EQ(90.0f, e->offsetX);
    gluiSetPanelVisible(panel, 1);
    toolkitNow += 20.0f;      // the step covers all 40 ms since the last one
    gluiDrawPanel(panel);
    // The factor is 0.5 x 40 x 0.01 = 0.2, so 90 loses 18.
    EXPECT_FLOAT_EQ(72.0f, e->offsetX);
}

TEST_F(FlyIn, ScatterStaysInTheWindow)
{
    // A fixed seed makes the 500 draws the same on every run.
    platSrand(1);
    for (int i = 0; i < 500; i++) {
        // Given a value other than 0 so that the reset by the scatter can be seen.
        e->lastStepTime = 5.0f;
        gluiScatterElement(e);
        ASSERT_GE(e->offsetX, -1024.0f);
        // The upper bounds subtract the element's size: 984 across for a width of 40, 738 down for
        // a height of 30.
        ASSERT_LE(e->offsetX, 1024.0f - 40.0f);
        ASSERT_GE(e->offsetY, -768.0f);
        ASSERT_LE(e->offsetY, 768.0f - 30.0f);
        ASSERT_GE(e->damping, 0.5f);
        ASSERT_LE(e->damping, 0.9f);
        ASSERT_EQ(0.0f, e->lastStepTime);
    }
    gluiScatterElement(nullptr);
    gluiSetElementMotion(nullptr, 1, 1, 1);
    EXPECT_EQ(0.0f, gluiElementElapsed(nullptr));
}

// For a width of 3000 the upper bound, 1024 - 3000 = -1976, lies below the lower one, -1024.
// gluiRandom refuses such a range, so offsetX becomes 0, while the damping is still drawn.
TEST_F(FlyIn, ScatterOfAnElementWiderThanTwoWindows)
{
    GluiElement *huge = gluiAddImage(panel, "huge", 0, 0, 0, 3000, 10, nullptr);
    testing::internal::CaptureStdout();
    gluiScatterElement(huge);
    // The message appears once: the height of 10 leaves a valid range.
    EXPECT_EQ("gluiRandom: bad values\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0.0f, huge->offsetX);
    EXPECT_NE(0.0f, huge->damping);
}

TEST(GluiRandom, FollowsTheRandSequenceAndReachesItsBounds)
{
    platSrand(1);
    // The first values of the generator after seed 1. The range 0 to 32767 maps each onto itself,
    // so they come back unchanged.
    const int sequence[] = {41, 18467, 6334};
    for (int r : sequence)
        EXPECT_FLOAT_EQ((float)r, gluiRandom(0.0f, 32767.0f));
    // Equal bounds are valid and give that value; only a lower bound above the upper one is
    // refused, with a message and 0.
    EXPECT_EQ(5.0f, gluiRandom(5.0f, 5.0f));
    testing::internal::CaptureStdout();
    EXPECT_EQ(0.0f, gluiRandom(2.0f, 1.0f));
    EXPECT_EQ("gluiRandom: bad values\n", testing::internal::GetCapturedStdout());
}
