// layer_gltest.cpp -- one layer in pixels: which passes draw, culling and front faces, lines, points, normal lines
#include "scene_support.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

class SceneLayerGL : public SceneGLTest {
protected:
    void SetUp() override
    {
        SceneGLTest::SetUp();
        sceneTestWriteSolidTga("red.tga", 4, 4, 255, 0, 0);
        sceneTestWriteSolidTga("green.tga", 4, 4, 0, 255, 0);
        sceneTestWriteSolidTga("blue.tga", 4, 4, 0, 0, 255);
        sceneTestWriteSolidTga("yellow.tga", 4, 4, 255, 255, 0);
    }
    ModelPolygon *firstStrip(int id, const char *layerName)
    {
        ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), layerName);
        return (ModelPolygon *)gluiTableGet(&layer->polygons, 0, 1);
    }
};

static const char *kSquare =
    "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n"
    "layer face 1 1 1 doublesided\ntriangles\n1 1 2 3 4\n";

// The passes a layer's slots give: what shows, which pass indexes stored the strip,
// and the arrays sized for exactly those passes.
TEST_F(SceneLayerGL, PassSelection)
{
    struct Row {
        const char *name, *images;
        int rgb[3];
        int stored[4];   // pass starts set, by pass index
    };
    const Row rows[] = {
        { "part-transparent slot 1: base pass under it", "image 1 red.tga smooth x y 0.5\n",
          { 255, 128, 128 }, { 1, 1, 0, 0 } },
        { "slot 1 at full strength: no base pass", "image 1 red.tga smooth x y\n",
          { 255, 0, 0 }, { 0, 1, 0, 0 } },
        { "slots 1 and 3: the run stops at the gap", "image 1 red.tga smooth x y\nimage 3 green.tga smooth x y\n",
          { 255, 0, 0 }, { 0, 1, 0, 0 } },
        { "displace slot alone: drawn untextured", "image 1 red.tga displace x y 1\n",
          { 255, 255, 255 }, { 0, 1, 0, 0 } },
        { "displace slot beside a smooth one: only the smooth one",
          "image 1 red.tga displace x y 1\nimage 2 green.tga smooth x y\n",
          { 0, 255, 0 }, { 0, 0, 1, 0 } },
        { "slots 1 to 4: the fourth draws nothing",
          "image 1 red.tga smooth x y\nimage 2 green.tga smooth x y\n"
          "image 3 blue.tga smooth x y\nimage 4 yellow.tga smooth x y\n",
          { 0, 0, 255 }, { 0, 1, 1, 1 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        resetScene();
        sceneTestWrite("passes.mod", std::string(kSquare) + r.images);
        int id = sceneTestLoad(&ctx, "passes.mod");
        ASSERT_GT(id, 0);
        EXPECT_EQ("", sceneTestStdout([&] { frames(2); }));
        sceneTestExpectPixel(32, 32, r.rgb[0], r.rgb[1], r.rgb[2]);
        ModelPolygon *strip = firstStrip(id, "face");
        int passes = 0;
        for (int k = 0; k < MODEL_PASS_COUNT; k++) {
            EXPECT_EQ(r.stored[k], strip->passStarts[k] >= 0) << "pass " << k;
            passes += r.stored[k];
        }
        EXPECT_EQ(4 * passes, ctx.arrays.vertexCount);
        EXPECT_EQ(4 * passes, ctx.arrays.vertexCapacity);
    }
    // The fourth slot's texture is still made, though its pass draws nothing.
    ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, sceneFindIdByName(&ctx, "passes")), "face");
    ModelImageSlot *slot4 = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 4);
    ASSERT_NE(nullptr, slot4->glTextures);
    EXPECT_TRUE(glIsTexture(slot4->glTextures[0]));
}

// A single-sided layer: its front faces run clockwise on screen. The back faces are
// culled unless culling is off, and then show as outlines. The mirrored copy turns
// the winding over and is drawn with counter-clockwise front faces, so it shows too.
TEST_F(SceneLayerGL, CullingAndTheMirroredFrontFace)
{
    sceneTestWrite("sides.mod",
                   "points\n1 0 0 0\n2 0.5 0 0\n3 0 1 0\n4 0.5 1 0\n"
                   "5 0.5 0 0\n6 1 0 0\n7 0.5 1 0\n8 1 1 0\n"
                   "layer face 1 1 1 singlesided\ntriangles\n"
                   "1 1 3 2 4\n"     // left half: clockwise, a front face
                   "1 5 6 7 8\n");   // right half: counter-clockwise, a back face
    struct Row { int noCull; int backOutline; };
    const Row rows[] = { { 0, 0 }, { 1, 1 } };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.noCull);
        resetScene();
        sceneSetNoCull(&ctx, r.noCull);
        ASSERT_GT(sceneTestLoad(&ctx, "sides.mod"), 0);
        frames(2);
        sceneTestExpectPixel(16, 32, 255, 255, 255);   // front face filled
        sceneTestExpectPixel(48, 20, 0, 0, 0);         // back face: never filled
        int outline = 0;   // lit pixels of the right half: the back face's edges
        for (int y = 0; y < SCENE_TEST_GL_SIZE; y++) {
            for (int x = 34; x < SCENE_TEST_GL_SIZE; x++) {
                unsigned char rgba[4];
                sceneTestPixel(x, y, rgba);
                outline += rgba[0] > 128;
            }
        }
        if (r.backOutline)
            EXPECT_GT(outline, 20);
        else
            EXPECT_EQ(0, outline);
    }

    sceneTestWrite("half.mod",
                   "points\n1 0.2 -0.5 0\n2 0.8 -0.5 0\n3 0.2 0.5 0\n4 0.8 0.5 0\n"
                   "layer half 0 1 0 singlesided mirror x\ntriangles\n1 1 3 2 4\n");
    resetScene();
    ASSERT_GT(sceneTestLoad(&ctx, "half.mod"), 0);
    frames(2, -1, 1, -1, 1);
    sceneTestExpectPixel(48, 32, 0, 255, 0);
    sceneTestExpectPixel(16, 32, 0, 255, 0);   // the mirrored copy, not culled
}

// Layer lines: in their points' colours with vertex colours on, black with them off,
// over the strip they cross; none with lines off.
TEST_F(SceneLayerGL, LayerLinesColours)
{
    sceneTestWrite("lined.mod",
                   "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n"
                   "5 0 0.5078125 0.1\n6 1 0.5078125 0.1\n"
                   "layer face 1 0 0 doublesided\ncolors\n5 0 255 0 255\n6 0 255 0 255\n"
                   "triangles\n1 1 2 3 4\nlines\n2 5 6\n");
    struct Row { const char *name; int vertexColors, lines; int line[3], strip[3]; };
    const Row rows[] = {
        { "vertex colours", 1, 1, { 0, 255, 0 }, { 255, 0, 0 } },
        { "vertex colours off", 0, 1, { 0, 0, 0 }, { 128, 128, 128 } },
        { "lines off", 1, 0, { 255, 0, 0 }, { 255, 0, 0 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        resetScene();
        sceneSetVertexColors(&ctx, r.vertexColors);
        sceneSetLines(&ctx, r.lines);
        ASSERT_GT(sceneTestLoad(&ctx, "lined.mod"), 0);
        frames(2);
        sceneTestExpectPixel(32, 32, r.line[0], r.line[1], r.line[2]);
        sceneTestExpectPixel(32, 16, r.strip[0], r.strip[1], r.strip[2]);
    }
}

// Points: every strip vertex as a dot in its colour; the model's own points (and its
// origin) in boxColor, only the current model's while one is current.
TEST_F(SceneLayerGL, PointsDisplay)
{
    sceneTestWrite("dots.mod",
                   "points\n1 0.25 0.25 0\n2 0.5 0.25 0\n3 0.25 0.5 0\n4 0.5 0.5 0\n5 0.75 0.75 0\n"
                   "layer face 1 0 0 doublesided\ntriangles\n1 1 2 3 4\n");
    sceneTestWrite("other.mod", "points\n1 0.4 0.1 0\n");
    struct Row { const char *name; int currentOther; int loose[3]; };
    const Row rows[] = {
        { "none current", 0, { 255, 255, 0 } },
        { "another model current", 1, { 0, 0, 0 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        resetScene();
        sceneSetTriangles(&ctx, 0);
        sceneSetPoints(&ctx, 1);
        ASSERT_GT(sceneTestLoad(&ctx, "dots.mod"), 0);
        int other = sceneTestLoad(&ctx, "other.mod");
        ASSERT_GT(other, 0);
        sceneSelect(&ctx, other);
        sceneMoveCurrent(&ctx, 0.5f, 0, 0, 0);   // its origin at (0.5, 0), its point at (0.9, 0.1)
        if (!r.currentOther)
            sceneClearMarks(&ctx);
        frames(2);
        sceneTestExpectPixel(16, 16, 255, 0, 0);   // a strip vertex
        sceneTestExpectPixel(32, 32, 255, 0, 0);
        sceneTestExpectPixel(24, 24, 0, 0, 0);     // no triangles
        sceneTestExpectPixel(48, 48, r.loose[0], r.loose[1], r.loose[2]);   // point 5, in no strip
        sceneTestExpectPixel(0, 0, r.loose[0], r.loose[1], r.loose[2]);     // the origin
        sceneTestExpectPixel(57, 6, 255, 255, 0);  // the other model's point and origin: always drawn
        sceneTestExpectPixel(32, 0, 255, 255, 0);
    }
}

// Normal lines: built in the first frame that shows them, drawn from the next, from
// each vertex along its normal, coloured by the normal; none while a model is current.
TEST_F(SceneLayerGL, NormalLinesDrawn)
{
    sceneTestWrite("normals.mod",
                   "points\n1 0.25 0.2578125 0\n2 0.25 0.6328125 0\n3 0.5 0.2578125 0\n"
                   "layer face 1 1 1 doublesided\nnormals\n1 1 0 0\n2 1 0 0\n3 1 0 0\n"
                   "triangles\n0 1 2 3\n");
    int id = sceneTestLoad(&ctx, "normals.mod");
    ASSERT_GT(id, 0);
    sceneSetTriangles(&ctx, 0);
    sceneSetNormals(&ctx, 1);
    frames(1);
    sceneTestExpectPixel(20, 16, 0, 0, 0);
    frames(1);
    sceneTestExpectPixel(20, 16, 255, 0, 0);   // from point 1 along +x
    sceneTestExpectPixel(40, 16, 255, 0, 0);   // from point 3
    sceneTestExpectPixel(20, 40, 255, 0, 0);   // from point 2
    sceneTestExpectPixel(20, 30, 0, 0, 0);
    sceneSelect(&ctx, id);
    frames(1);
    sceneTestExpectPixel(20, 16, 0, 0, 0);
}
