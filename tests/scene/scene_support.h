// scene_support.h -- fixtures of the scene tests: files in a private folder, context teardown, GL context
#pragma once

#include "scene/scene.h"

#include <string>

// This process's own fixture folder under testing::TempDir() (made once, removed at exit), with a "/".
std::string sceneTestDir();
// Writes text to a file of the folder; gives its full path ("" on failure).
std::string sceneTestWrite(const std::string &name, const std::string &text);
// A 24-bit TGA of one colour in the folder; true on success.
bool sceneTestWriteSolidTga(const std::string &name, int width, int height, unsigned char r,
                            unsigned char g, unsigned char b);
// Loads a fixture file into the scene with the folder as the model directory.
int  sceneTestLoad(SceneContext *ctx, const std::string &name);
// Frees everything the context holds (models, tables, arrays), so that nothing leaks.
void sceneTestRelease(SceneContext *ctx);
// Output printed to stdout by fn.
template <typename Fn> std::string sceneTestStdout(Fn fn);

// GL tests: one offscreen context (surfaceless Mesa, a pbuffer) per process, made on the
// first call; true when it is current. Viewport the whole pbuffer.
bool sceneTestGLContext();
enum { SCENE_TEST_GL_SIZE = 64 };
// Orthographic projection onto the box and an identity model-view; clears colour and depth.
void sceneTestBeginFrame(float left, float right, float bottom, float top);
// RGBA of a pixel (window coordinates from the bottom left).
void sceneTestPixel(int x, int y, unsigned char rgba[4]);

#include <gtest/gtest.h>

template <typename Fn> std::string sceneTestStdout(Fn fn)
{
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

// Fixture of the pixel tests: an emptied scene with the settings the program starts a
// group with (vertex colours on, culling on), unlit; GL lighting state put back after.
class SceneGLTest : public testing::Test {
protected:
    SceneContext ctx;
    void SetUp() override;
    void TearDown() override;
    void resetScene();
    // Frames as the program draws them: the scene inside a pushed model-view matrix,
    // under an orthographic box (z from -10 to 10), or with perspective set, under
    // glFrustum (-0.1, 0.1, -0.1, 0.1, 1, 100) and an identity view.
    void frames(int count, float left = 0, float right = 1, float bottom = 0, float top = 1);
    int  perspective = 0;
    // Light 0 from +z with diffuse d and no ambient light, colour material on: a lit
    // surface facing the viewer shows d times its colour.
    void lightFromFront(float d);
};
// Expects the pixel's RGB within tolerance.
void sceneTestExpectPixel(int x, int y, int r, int g, int b, int tolerance = 3);
