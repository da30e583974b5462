// view_xtest.cpp -- the view's GL matrices in a real window
#include "toolkit_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

// Compares the view's own bookkeeping with the matrices and state GL really holds, which needs a
// live context. SetUp opens the window or reuses the one already up, so GL state and the view
// carry over from test to test. Tests that change them therefore put back identity matrices, view
// defaults or a black clear colour at the end.
class ViewGL : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, toolkitOpenWindow(320, 240)); }
};

TEST_F(ViewGL, ProcessorRotationStaysInStepWithTheModelview)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluiMatIdentity(gluiGetViewRotation());
    const float turns[][2] = {{30, 0}, {0, 20}, {-15, 45}, {7.5f, -60}, {0, 0}, {90, 90}};
    for (const auto &t : turns)
        gluiRotateView(t[0], t[1]);
    // A last turn that is not zero leaves a spin behind. The first gluiSpinView only clears the
    // rotated flag; the next four turn by 2.7 and 3.6 degrees, then 0.9 times less each frame.
    gluiRotateView(3, 4);
    for (int i = 0; i < 5; i++)
        gluiSpinView(0.9f);
    GluiMatrix gl;
    gluiGetModelview(&gl);
    const GluiMatrix *mine = gluiGetViewRotation();
    for (int i = 0; i < 16; i++) {
        SCOPED_TRACE(i);
        // Both sides multiply floats over many turns, so they agree closely but not bit for bit.
        EXPECT_NEAR(mine->m[i], gl.m[i], 1e-4);
    }
    EXPECT_EQ(nullptr, gluiGetModelview(nullptr));
    glLoadIdentity();
    gluiMatIdentity(gluiGetViewRotation());
}

TEST_F(ViewGL, ProjectionPutsTheCameraAtItsDistance)
{
    GluiView *view = gluiGetView();
    struct Case { float zoom, viewSize, distance; };
    const Case cases[] = {
        {1.2f, 210.0f, 126.0f},   // size / 2 x zoom
        {0.75f, 200.0f, 50.0f},   // below 1: size / 2 x (2 zoom - 1)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        view->zoom = c.zoom;
        view->viewSize = c.viewSize;
        view->panX = 3.0f;
        view->panY = -2.0f;
        gluiApplyProjection();
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(GL_MODELVIEW, mode);
        // a point on the axis at the camera's distance projects to the window's centre;
        // the pan moves the camera
        GLfloat p[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        float z = -0.0f, x = 3.0f, y = -2.0f;   // the eye-space point (pan, -d + d)
        // GL stores matrices by column, so the row for x is elements 0, 4, 8 and 12, and the row
        // for w is 3, 7, 11 and 15.
        float clipX = p[0] * x + p[4] * y + p[8] * z + p[12];
        float clipW = p[3] * x + p[7] * y + p[11] * z + p[15];
        EXPECT_NEAR(0.0f, clipX, 1e-3);
        // In a perspective projection clip w is the depth in front of the eye, here 105 x 1.2 =
        // 126 and 100 x 0.5 = 50.
        EXPECT_NEAR(c.distance, clipW, 1e-3);
    }
    gluiSetViewDefaults();
}

TEST_F(ViewGL, InitialGLState)
{
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_COLOR_MATERIAL));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(GL_LEQUAL, func);
    GLfloat ambient[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(0.1f, ambient[0]);
    GLfloat clear[4];
    gluiSetClearColor(0.25f, 0.5f, 0.75f);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(0.5f, clear[1]);
    EXPECT_FLOAT_EQ(0.0f, clear[3]);
    EXPECT_FLOAT_EQ(0.75f, gluiGetView()->clearB);
    gluiSetClearColor(0, 0, 0);
}
