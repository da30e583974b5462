// deferred_gltest.cpp -- transparent layers drawn after the model walk: their own lighting, far-to-near order
#include "scene_support.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

class SceneDeferredGL : public SceneGLTest {
protected:
    // Selects the model, sets its lit value and leaves nothing current.
    void setLit(int id, int lit)
    {
        ASSERT_EQ(1, sceneSelect(&ctx, id));
        sceneSetCurrentLit(&ctx, lit);
        sceneClearMarks(&ctx);
    }
    // The pixel of the glass, on its own, at the spot the tests read.
    void glassAlone(int lit, unsigned char rgba[4])
    {
        resetScene();
        sceneSetLighting(&ctx, 1);
        int glass = sceneTestLoad(&ctx, "glass.mod");
        ASSERT_GT(glass, 0);
        setLit(glass, lit);
        frames(2);
        sceneTestPixel(48, 32, rgba);
    }
};

// A deferred layer is drawn after every model (and the normal lines): it must be lit as
// its own model is, whatever the last model drawn left.
TEST_F(SceneDeferredGL, TransparentLayerKeepsItsModelsLighting)
{
    lightFromFront(0.5f);
    sceneTestWrite("glass.mod",
                   "points\n1 0 0 0.5\n2 1 0 0.5\n3 0 1 0.5\n4 1 1 0.5\n"
                   "layer glass 0 0.6 1 doublesided\ntransparency 0.5\ntriangles\n1 1 2 3 4\n");
    sceneTestWrite("wall.mod",   // the left half only: the glass is read on the right
                   "points\n1 0 0 -0.5\n2 0.5 0 -0.5\n3 0 1 -0.5\n4 0.5 1 -0.5\n"
                   "layer wall 1 0 0 doublesided\ntriangles\n1 1 2 3 4\n");
    struct Row {
        const char *name;
        int glassLit, wallLit, glassFirst, normals;
    };
    const Row rows[] = {
        { "lit glass, unlit wall drawn last", 1, 0, 1, 0 },
        { "unlit glass, lit wall drawn last", 0, 1, 1, 0 },
        { "lit glass drawn last", 1, 0, 0, 0 },
        { "both lit, normals on", 1, 1, 1, 1 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        unsigned char alone[4];
        glassAlone(r.glassLit, alone);
        resetScene();
        sceneSetLighting(&ctx, 1);
        sceneSetNormals(&ctx, r.normals);
        int first = sceneTestLoad(&ctx, r.glassFirst ? "glass.mod" : "wall.mod");
        int second = sceneTestLoad(&ctx, r.glassFirst ? "wall.mod" : "glass.mod");
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        setLit(r.glassFirst ? first : second, r.glassLit);
        setLit(r.glassFirst ? second : first, r.wallLit);
        frames(3);   // normal lines: built in one frame, drawn from the next
        sceneTestExpectPixel(48, 32, alone[0], alone[1], alone[2]);
        unsigned char wall[4];
        sceneTestPixel(16, 32, wall);
        EXPECT_GT(wall[0], 40);   // the wall shows through the glass
    }
    // The two lit values do look different here.
    unsigned char lit[4], unlit[4];
    glassAlone(1, lit);
    glassAlone(0, unlit);
    EXPECT_GT(unlit[2] - lit[2], 40);
}

// Two models under different matrices: the far layer is drawn first and shows through
// the near one. Each layer lies 5 units off its model's origin.
TEST_F(SceneDeferredGL, FarLayerOfAnotherModelIsDrawnFirst)
{
    perspective = 1;
    sceneTestWrite("near.mod",
                   "points\n1 -2 -2 -5\n2 2 -2 -5\n3 -2 2 -5\n4 2 2 -5\n"
                   "layer near 1 0 0 doublesided\ntransparency 0.5\ntriangles\n1 1 2 3 4\n");
    sceneTestWrite("far.mod",
                   "points\n1 -4 -4 5\n2 4 -4 5\n3 -4 4 5\n4 4 4 5\n"
                   "layer far 0 0 1 doublesided\ntransparency 0.5\ntriangles\n1 1 2 3 4\n");
    struct Row { const char *first, *second; };
    const Row rows[] = { { "near.mod", "far.mod" }, { "far.mod", "near.mod" } };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.first);
        resetScene();
        int a = sceneTestLoad(&ctx, r.first);
        int b = sceneTestLoad(&ctx, r.second);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        int nearId = std::string(r.first) == "near.mod" ? a : b;
        ASSERT_EQ(1, sceneSelect(&ctx, nearId));
        sceneMoveCurrent(&ctx, 0, 0, -1.5f, 0);   // its layer at depth 6.5
        ASSERT_EQ(1, sceneSelect(&ctx, nearId == a ? b : a));
        sceneMoveCurrent(&ctx, 0, 0, -20.0f, 0);  // its layer at depth 15
        sceneClearMarks(&ctx);
        frames(2);
        sceneTestExpectPixel(32, 32, 128, 0, 64, 4);   // blue under red
    }
}

// One model, one model-view: the layers are drawn far to near whatever their file order,
// under an orthographic and a perspective projection.
TEST_F(SceneDeferredGL, LayersOfOneModelDrawnFarToNear)
{
    sceneTestWrite("stack.mod",
                   "points\n1 -1 -1 0\n2 1 -1 0\n3 -1 1 0\n4 1 1 0\n"
                   "5 -1 -1 0.5\n6 1 -1 0.5\n7 -1 1 0.5\n8 1 1 0.5\n"
                   "9 -1 -1 -0.5\n10 1 -1 -0.5\n11 -1 1 -0.5\n12 1 1 -0.5\n"
                   "layer mid 0 1 0 doublesided\ntransparency 0.5\ntriangles\n1 1 2 3 4\n"
                   "layer near 1 0 0 doublesided\ntransparency 0.5\ntriangles\n1 5 6 7 8\n"
                   "layer far 0 0 1 doublesided\ntransparency 0.5\ntriangles\n1 9 10 11 12\n");
    for (int p : { 0, 1 }) {
        SCOPED_TRACE(p ? "perspective" : "orthographic");
        resetScene();
        perspective = p;
        int id = sceneTestLoad(&ctx, "stack.mod");
        ASSERT_GT(id, 0);
        if (p) {
            ASSERT_EQ(1, sceneSelect(&ctx, id));
            sceneMoveCurrent(&ctx, 0, 0, -5.0f, 0);
            sceneClearMarks(&ctx);
        }
        frames(2, -1, 1, -1, 1);
        sceneTestExpectPixel(32, 32, 128, 64, 32, 4);   // blue, then green, then red
    }
}
