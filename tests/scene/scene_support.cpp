// scene_support.cpp -- fixture files, context teardown and the offscreen GL context of the scene tests
#include "scene_support.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/egl_context.h"
#include "tests/support/temp_folder.h"

// Gives the scene tests their fixture files, a shared offscreen GL context and pixel checks.
// Fixtures are written to the process's folder and loaded from it by the same bare name. A pixel
// test gets the GL context and an initialised scene from SetUp, loads its models, draws them with
// frames(), which clears before each draw, and then reads pixels back. The GL context outlives the
// single test, so TearDown puts lighting, culling and polygon state back for the next one.
std::string sceneTestDir()
{
    return testTempFolder();
}

std::string sceneTestWrite(const std::string &name, const std::string &text)
{
    std::string path = sceneTestDir() + name;
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return "";
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may reach the disk only in fclose, so its result counts as much as that of
    // fwrite. The file is closed even when the write came up short.
    return fclose(f) == 0 && ok ? path : "";
}

bool sceneTestWriteSolidTga(const std::string &name, int width, int height, unsigned char r,
                            unsigned char g, unsigned char b)
{
    std::vector<unsigned char> bytes(18, 0);
    bytes[2] = 2;
    // Sizes are stored low byte first: a width of 300 becomes 44, then 1.
    bytes[12] = (unsigned char)(width & 0xFF);
    bytes[13] = (unsigned char)(width >> 8);
    bytes[14] = (unsigned char)(height & 0xFF);
    bytes[15] = (unsigned char)(height >> 8);
    bytes[16] = 24;
    for (int i = 0; i < width * height; i++) {
        bytes.push_back(b);
        bytes.push_back(g);
        bytes.push_back(r);
    }
    return !sceneTestWrite(name, std::string(bytes.begin(), bytes.end())).empty();
}

int sceneTestLoad(SceneContext *ctx, const std::string &name)
{
    std::string path = sceneTestDir() + name;
    std::string dir = sceneTestDir();
    dir.pop_back();
    return sceneLoadModel(ctx, path.c_str(), dir.c_str());
}

// With no model left, a rebuild frees the arrays.
void sceneTestRelease(SceneContext *ctx)
{
    sceneReset(ctx, 0);
    sceneBuildVertexArrays(ctx);
}

bool sceneTestGLContext()
{
    static int state = 0;   // 0 not tried, 1 current, -1 failed
    if (state)
        return state > 0;
    // Set before the attempt, so that a failure is remembered and later calls return false without
    // trying again.
    state = -1;
    if (!testOffscreenContext(SCENE_TEST_GL_SIZE, SCENE_TEST_GL_SIZE))
        return false;
    glViewport(0, 0, SCENE_TEST_GL_SIZE, SCENE_TEST_GL_SIZE);
    state = 1;
    return true;
}

void sceneTestBeginFrame(float left, float right, float bottom, float top)
{
    glViewport(0, 0, SCENE_TEST_GL_SIZE, SCENE_TEST_GL_SIZE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask: with depth writes left off, the old depths would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void sceneTestPixel(int x, int y, unsigned char rgba[4])
{
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void SceneGLTest::SetUp()
{
    ASSERT_TRUE(sceneTestGLContext());
    memset(&ctx, 0, sizeof ctx);
    sceneTestStdout([&] { sceneInit(&ctx); });
    resetScene();
}

void SceneGLTest::TearDown()
{
    sceneTestRelease(&ctx);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void SceneGLTest::resetScene()
{
    sceneReset(&ctx, 1);
    sceneSetVertexColors(&ctx, 1);
    sceneSetNoCull(&ctx, 0);
    sceneSetLighting(&ctx, 0);
}

void SceneGLTest::frames(int count, float left, float right, float bottom, float top)
{
    for (int i = 0; i < count; i++) {
        sceneTestBeginFrame(left, right, bottom, top);
        if (perspective) {
            // Replaces the box that sceneTestBeginFrame set, so the four box arguments have no
            // effect here. The view widens with distance: at z = -10 it spans -1 to 1.
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glFrustum(-0.1, 0.1, -0.1, 0.1, 1.0, 100.0);
            glMatrixMode(GL_MODELVIEW);
        }
        glPushMatrix();
        sceneDraw(&ctx);
        glPopMatrix();
    }
}

void SceneGLTest::lightFromFront(float d)
{
    const GLfloat diffuse[4] = { d, d, d, 1.0f };
    const GLfloat none[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    const GLfloat direction[4] = { 0.0f, 0.0f, 1.0f, 0.0f };
    // GL transforms a light position by the model-view matrix current at the glLightfv call, so
    // the identity keeps the light fixed to the viewer; w = 0 makes it a direction.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glEnable(GL_LIGHT0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void sceneTestExpectPixel(int x, int y, int r, int g, int b, int tolerance)
{
    unsigned char rgba[4];
    sceneTestPixel(x, y, rgba);
    EXPECT_NEAR(r, rgba[0], tolerance) << "at " << x << ", " << y;
    EXPECT_NEAR(g, rgba[1], tolerance) << "at " << x << ", " << y;
    EXPECT_NEAR(b, rgba[2], tolerance) << "at " << x << ", " << y;
}
