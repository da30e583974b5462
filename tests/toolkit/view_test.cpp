// view_test.cpp -- spin decay, rotation bookkeeping, fitting, pan and zoom (no window)
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

class View : public testing::Test {
protected:
    void SetUp() override
    {
        toolkitResetState();
        view = gluiGetView();
        view->spinA = view->spinB = 0.0f;
        view->rotatedThisFrame = 0;
        gluiMatIdentity(&view->rotation);
    }
    GluiView *view = nullptr;
};

TEST_F(View, SpinDecaysFrameByFrameAndEachAxisStopsOnItsOwn)
{
    gluiRotateView(1.0f, 0.012f);
    EXPECT_EQ(1, view->rotatedThisFrame);
    gluiSpinView(0.9f);   // the user rotated since the last frame: no spin step
    EXPECT_EQ(0, view->rotatedThisFrame);
    EXPECT_EQ(1.0f, view->spinA);
    gluiSpinView(0.9f);
    EXPECT_FLOAT_EQ(0.9f, view->spinA);
    EXPECT_FLOAT_EQ(0.0108f, view->spinB);
    gluiSpinView(0.9f);   // 0.00972 is below 0.01: b stops, a goes on
    EXPECT_EQ(0.0f, view->spinB);
    EXPECT_GT(view->spinA, 0.0f);
    int frames = 0;
    while (view->spinA != 0.0f && frames < 100) {
        gluiSpinView(0.9f);
        frames++;
    }
    EXPECT_EQ(42, frames);   // 0.9^44 < 0.01 <= 0.9^43, counted from 0.81
    EXPECT_EQ(0, view->rotatedThisFrame);
}

TEST_F(View, RotationEqualToTheSpinKeepsSpinning)
{
    gluiRotateView(2.0f, 0.0f);
    gluiSpinView(0.9f);   // the frame after the drag: no step
    gluiSpinView(0.9f);   // spin 2 x 0.9
    gluiRotateView(1.8f, 0.0f);   // exactly the spin: the flag stays 0
    EXPECT_EQ(0, view->rotatedThisFrame);
    gluiSpinView(0.9f);
    EXPECT_FLOAT_EQ(1.62f, view->spinA);
    gluiRotateView(0.0f, 0.0f);   // stops the spin
    EXPECT_EQ(0.0f, view->spinA);
    EXPECT_EQ(1, view->rotatedThisFrame);
}

TEST_F(View, ProcessorRotationTurnsAboutModelZThenScreenX)
{
    gluiRotateView(90.0f, 0.0f);
    gluiRotateView(0.0f, 90.0f);
    // Rx(90) x Rz(90): the model x axis (column 0) ends along screen z
    const GluiMatrix *r = gluiGetViewRotation();
    const float expected[16] = {0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i], r->m[i], 1e-6);
    }
}

TEST_F(View, ExtentsAndFitting)
{
    gluiSetViewExtents(1024, 768);
    EXPECT_FLOAT_EQ(1024.0f, view->extentX);
    EXPECT_FLOAT_EQ(768.0f, view->extentY);
    EXPECT_FLOAT_EQ(1536.0f, view->viewSize);
    gluiSetViewExtents(0, 768);   // changes nothing
    EXPECT_FLOAT_EQ(1536.0f, view->viewSize);

    view->zoom = 1.2f;
    gluiFitView(100.0f, 0);       // the aspect in floating point, not 1024 / 768 = 1
    EXPECT_FLOAT_EQ(105.0f * (1024.0f / 768.0f), view->extentX);
    EXPECT_FLOAT_EQ(105.0f, view->extentY);
    EXPECT_FLOAT_EQ(210.0f, view->viewSize);
    gluiFitView(50.0f, 1);        // smaller: nothing, the zoom included
    EXPECT_FLOAT_EQ(210.0f, view->viewSize);
    EXPECT_FLOAT_EQ(1.2f, view->zoom);
    gluiFitView(200.0f, 1);       // larger: the zoom shrinks by the ratio, unclamped
    EXPECT_FLOAT_EQ(420.0f, view->viewSize);
    EXPECT_FLOAT_EQ(0.6f, view->zoom);

    view->windowWidth = 600;      // portrait
    view->windowHeight = 800;
    gluiFitView(100.0f, 0);
    EXPECT_FLOAT_EQ(105.0f, view->extentX);
    EXPECT_FLOAT_EQ(140.0f, view->extentY);
}

TEST_F(View, ZeroHeightWindowNeverDividesByZero)
{
    view->windowWidth = 800;
    view->windowHeight = 0;
    gluiFitView(100.0f, 0);
    EXPECT_FLOAT_EQ(105.0f * 800.0f, view->extentX);
    EXPECT_FLOAT_EQ(210.0f, view->viewSize);
    gluiApplyProjection();   // no GL context here: only the arithmetic runs
}

TEST_F(View, PanZoomAndLimits)
{
    gluiPanView(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(-10.0f, view->panX);
    EXPECT_FLOAT_EQ(15.0f, view->panY);
    gluiSetZoomLimits(0.6f, 2.0f);
    EXPECT_FLOAT_EQ(1.2f, gluiGetZoom());   // not clamped by setting the limits
    struct Case { float dz, zoom; };
    const Case steps[] = {{10.0f, 1.3f}, {500.0f, 2.0f}, {-500.0f, 0.6f}, {20.0f, 0.8f}};
    for (const Case &c : steps) {
        SCOPED_TRACE(c.dz);
        gluiZoomView(c.dz);
        EXPECT_FLOAT_EQ(c.zoom, gluiGetZoom());
    }
    gluiSetZoomLimits(3.0f, 2.0f);   // crossed limits end at the maximum
    gluiZoomView(0.0f);
    EXPECT_FLOAT_EQ(2.0f, gluiGetZoom());
    gluiRotateView(5.0f, 0.0f);
    gluiResetView();
    EXPECT_EQ(0.0f, view->panX);
    EXPECT_FLOAT_EQ(1.2f, gluiGetZoom());
    EXPECT_EQ(5.0f, view->spinA);   // rotation and spin are not reset
}
