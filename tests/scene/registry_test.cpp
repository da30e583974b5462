// registry_test.cpp -- scene context and model registry: load, register, find, remove, release, extent
#include "scene_support.h"

#include "model/build.h"
#include "model/load.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// A quad spanning (0, 0, 0) to (w, h, d).
static std::string registryBox(float w, float h, float d)
{
    char text[512];
    // Only point 4 carries d, so the corners span the whole box, but the quad is flat in z only
    // when d is 0. For (4, 2, 1) the points are 0 0 0, 4 0 0, 0 2 0 and 4 2 1.
    snprintf(text, sizeof text,
             "points\n1 0 0 0\n2 %g 0 0\n3 0 %g 0\n4 %g %g %g\n"
             "layer body 1 1 1 doublesided\ntriangles\n1 1 2 3 4\n", w, h, w, h, d);
    return text;
}

// Gives each test a freshly initialised scene and the model files it loads by name. The files are
// written before any load, because a.mod and withbroken.mod refer to other files as children. No
// GL context is made, so these tests check records and return values, not drawing.
class SceneRegistry : public testing::Test {
protected:
    SceneContext ctx;
    void SetUp() override
    {
        // Whatever sceneInit does not set itself must read as zero, not as leftover memory.
        memset(&ctx, 0, sizeof ctx);
        // sceneInit prints a line; capturing it keeps it out of the test output.
        // InitPrintsAndStartsEmpty checks its text.
        sceneTestStdout([&] { sceneInit(&ctx); });
        sceneTestWrite("box421.mod", registryBox(4, 2, 1));
        sceneTestWrite("wide.mod", registryBox(80, 2, 1));
        sceneTestWriteSolidTga("skin.tga", 4, 4, 200, 40, 90);
        sceneTestWrite("skinned.mod", registryBox(1, 1, 0) + "image 1 skin.tga smooth x y\n");
        sceneTestWrite("b.mod", registryBox(1, 1, 1));
        // The child line gives the model name without its extension, then position 5 0 0, scale 1
        // 1 1 and no rotation.
        sceneTestWrite("a.mod", registryBox(1, 1, 1) + "child b 5 0 0 1 1 1 0 0 0\n");
        sceneTestWrite("broken.mod", "1 2 3\n");
        sceneTestWrite("withbroken.mod", registryBox(1, 1, 1) + "child broken 0 0 0 1 1 1 0 0 0\n");
    }
    void TearDown() override { sceneTestRelease(&ctx); }
};

// Uses a context of its own, since the output of the fixture's sceneInit was already consumed in
// SetUp.
TEST_F(SceneRegistry, InitPrintsAndStartsEmpty)
{
    SceneContext fresh;
    memset(&fresh, 0, sizeof fresh);
    std::string out = sceneTestStdout([&] { sceneInit(&fresh); });
    EXPECT_EQ("Rendering with OpenGL (direct mode)\n", out);
    EXPECT_FLOAT_EQ(100.0f, sceneGetExtent(&fresh));
    SceneVec3 c = sceneCenterAll(&fresh);
    EXPECT_EQ(0.0f, c.x);
    EXPECT_EQ(0.0f, c.y);
    EXPECT_EQ(0.0f, c.z);
    EXPECT_EQ(nullptr, sceneFindModel(&fresh, 1));
    EXPECT_EQ(0, fresh.currentId);
    const float yellow[4] = { 1, 1, 0, 1 };
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(yellow[i], fresh.boxColor[i]);
    EXPECT_EQ(0, sceneHasGLExtension("GL_EXT_texture_cube_map"));   // no GL context here
    EXPECT_EQ(1, fresh.flags[SCENE_CUBE_MAP_MISSING]);
    // TearDown releases only ctx, so this second context has to be released here.
    sceneTestRelease(&fresh);
}

// The extent starts at 100 and rises only when twice the largest size exceeds it: wide.mod is 80
// across, and 2 x 80 = 160.
TEST_F(SceneRegistry, LoadGrowsExtentByTwiceTheLargestSize)
{
    struct Row { const char *file; float extent; };
    const Row rows[] = {
        { "box421.mod", 100.0f },   // 2 x 4 = 8: the extent only grows
        { "wide.mod", 160.0f },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.file);
        // Empties the scene between rows, so each extent comes from one model alone.
        sceneReset(&ctx, 0);
        int id = sceneTestLoad(&ctx, r.file);
        ASSERT_GT(id, 0);
        EXPECT_FLOAT_EQ(r.extent, sceneGetExtent(&ctx));
        ASSERT_NE(nullptr, sceneFindModel(&ctx, id));
        EXPECT_EQ(id, sceneFindModel(&ctx, id)->serialId);
        SceneTransform *t = sceneTransformFor(&ctx, sceneFindModel(&ctx, id));
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(id, t->id);
        EXPECT_EQ(1, t->lit);
        EXPECT_EQ(1, t->normalsDirty);
        EXPECT_EQ(1, ctx.arrays.fillFlag);
    }
}

TEST_F(SceneRegistry, FailedLoadChangesNothing)
{
    int id = sceneTestLoad(&ctx, "wide.mod");
    // Taken after the good load: a failed one must not resize the arrays that the registered model
    // relies on.
    int capacity = ctx.arrays.vertexCapacity;
    // Two ways to fail: SetUp never writes missing.mod, while broken.mod exists but its content
    // cannot be parsed.
    for (const char *file : { "missing.mod", "broken.mod" }) {
        SCOPED_TRACE(file);
        EXPECT_EQ(0, sceneTestLoad(&ctx, file));
        ASSERT_NE(nullptr, ctx.statusText);
        EXPECT_STREQ("Load failed", ctx.statusText);
        EXPECT_FLOAT_EQ(160.0f, sceneGetExtent(&ctx));
        EXPECT_EQ(1, gluiTableCount(&ctx.models));
        EXPECT_EQ(capacity, ctx.arrays.vertexCapacity);
    }
    EXPECT_NE(nullptr, sceneFindModel(&ctx, id));
}

// A child that fails to load does not fail its parent: the parent still gets an id, and the status
// holds the child's parse error instead of "Load failed".
TEST_F(SceneRegistry, DroppedChildLeavesItsMessageAsStatus)
{
    EXPECT_GT(sceneTestLoad(&ctx, "withbroken.mod"), 0);
    ASSERT_NE(nullptr, ctx.statusText);
    EXPECT_NE(nullptr, strstr(ctx.statusText, "Bad point or triangle data"));
}

TEST_F(SceneRegistry, FindByNameAndChildById)
{
    int a = sceneTestLoad(&ctx, "a.mod");
    int b = sceneTestLoad(&ctx, "b.mod");
    // Loading the same file twice registers two separate models, each with its own id.
    int b2 = sceneTestLoad(&ctx, "b.mod");
    ASSERT_GT(a, 0);
    ASSERT_NE(b, b2);
    Model *modelA = sceneFindModel(&ctx, a);
    ModelChild *child = (ModelChild *)gluiTableGet(&modelA->children, 0, 1);
    ASSERT_NE(nullptr, child);
    ASSERT_NE(nullptr, child->model);
    // The child of A comes before the top-level b in the depth-first walk.
    EXPECT_EQ(child->model->serialId, sceneFindIdByName(&ctx, "b"));
    EXPECT_EQ(a, sceneFindIdByName(&ctx, "a"));
    // Names are matched case-sensitively.
    EXPECT_EQ(0, sceneFindIdByName(&ctx, "B"));
    EXPECT_EQ(child, sceneFindChildById(&ctx, child->model->serialId));
    EXPECT_EQ(nullptr, sceneFindChildById(&ctx, a));   // top-level models are not compared
    // sceneFindModel sees only top-level models, the reverse of sceneFindChildById; a caller with
    // an id of either kind needs both.
    EXPECT_EQ(nullptr, sceneFindModel(&ctx, child->model->serialId));
    EXPECT_EQ(nullptr, sceneFindModel(&ctx, 0));
    EXPECT_EQ(nullptr, sceneFindModel(&ctx, -1));
    EXPECT_NE(nullptr, sceneVertexPos(&ctx, modelA, 4));
    EXPECT_EQ(nullptr, sceneVertexPos(&ctx, modelA, 99));
    // Removing the first b leaves the second to be found by name after the child.
    EXPECT_EQ(1, sceneRemoveModel(&ctx, b));
    EXPECT_EQ(nullptr, sceneFindModel(&ctx, b));
    // The id is no longer registered, so a second removal reports 0, as does an id that was never
    // given out.
    EXPECT_EQ(0, sceneRemoveModel(&ctx, b));
    EXPECT_EQ(0, sceneRemoveModel(&ctx, 12345));
}

// Removing a parent must also drop the records made for its child: the link transform, and the
// child's own transform once it has been moved.
TEST_F(SceneRegistry, RemoveReleasesRecordsAndKeepsCurrentId)
{
    int a = sceneTestLoad(&ctx, "a.mod");
    Model *modelA = sceneFindModel(&ctx, a);
    ModelChild *child = (ModelChild *)gluiTableGet(&modelA->children, 0, 1);
    ASSERT_NE(nullptr, sceneChildTransformFor(&ctx, child));
    EXPECT_EQ(1, gluiTableCount(&ctx.childTransforms));
    ASSERT_EQ(1, sceneSelect(&ctx, child->model->serialId));
    ASSERT_EQ(1, sceneMoveCurrent(&ctx, 1, 0, 0, 1));   // the child gets its own transform
    // One transform for a, made by its load, and one for the moved child.
    EXPECT_EQ(2, gluiTableCount(&ctx.transforms));
    int current = ctx.currentId;
    EXPECT_EQ(1, sceneRemoveModel(&ctx, a));
    EXPECT_EQ(0, gluiTableCount(&ctx.transforms));
    EXPECT_EQ(0, gluiTableCount(&ctx.childTransforms));
    // The current id is left pointing at a model that is gone. Code that uses it has to go through
    // a lookup, which now gives null, and a move then returns 0.
    EXPECT_EQ(current, ctx.currentId);
    EXPECT_EQ(nullptr, sceneCurrentModel(&ctx));
    EXPECT_EQ(0, sceneMoveCurrent(&ctx, 1, 0, 0, 1));
}

TEST_F(SceneRegistry, LinkMatrixIsTranslateRotateScale)
{
    int a = sceneTestLoad(&ctx, "a.mod");
    ModelChild *child = (ModelChild *)gluiTableGet(&sceneFindModel(&ctx, a)->children, 0, 1);
    // Scale and rotation are changed before the first sceneChildTransformFor call, because later
    // calls hand back the record already built. An uneven scale also exposes a wrong order:
    // turning before scaling would give (5, 1, 0), not (5, 2, 0).
    child->scale[0] = 2.0f;
    const float turn[9] = { 0, -1, 0, 1, 0, 0, 0, 0, 1 };   // 90 degrees about z
    memcpy(child->rotation, turn, sizeof turn);
    SceneChildTransform *link = sceneChildTransformFor(&ctx, child);
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(link, sceneChildTransformFor(&ctx, child));   // built once
    const float p[3] = { 1, 0, 0 };
    float out[3];
    gluiMatTransformPoint(&link->linkMatrix, p, out);
    EXPECT_NEAR(5.0f, out[0], 1e-6);   // scaled to 2, turned onto y, moved by 5 on x
    EXPECT_NEAR(2.0f, out[1], 1e-6);
    EXPECT_NEAR(0.0f, out[2], 1e-6);
    // The x translation sits at index 3 in the row-major linkMatrix and at index 12 in the
    // column-major layout that OpenGL takes.
    EXPECT_EQ(link->linkMatrix.m[3], link->glMatrix[12]);
    EXPECT_EQ(nullptr, sceneChildTransformFor(&ctx, nullptr));
}

TEST_F(SceneRegistry, ReleaseFreesTexturesAndCloseEmptiesImageCache)
{
    int id = sceneTestLoad(&ctx, "skinned.mod");
    ASSERT_GT(id, 0);
    EXPECT_EQ(1, modelImageCount());
    Model *model = sceneFindModel(&ctx, id);
    ModelLayer *layer = modelFindLayer(model, "body");
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 1);
    ASSERT_NE(nullptr, slot);
    // Stands in for the table a draw would make, as there is no GL context here; the two names are
    // made up.
    slot->glTextures = (unsigned int *)calloc(MODEL_GL_TEXTURES, sizeof(unsigned int));
    slot->glTextures[0] = 5;   // main and mirror texture
    slot->glTextures[1] = 6;
    EXPECT_EQ(1, sceneReleaseModel(&ctx, model));
    EXPECT_EQ(nullptr, slot->glTextures);   // the table is freed (leak checks see it)
    // Release drops the scene's records but leaves the Model itself alive, so it can still be
    // read; -1 means it has no transform.
    EXPECT_EQ(-1, model->transformIndex);
    EXPECT_EQ(0, sceneReleaseModel(&ctx, nullptr));
    sceneTestLoad(&ctx, "skinned.mod");
    EXPECT_EQ(1, sceneCloseAll(&ctx));
    EXPECT_EQ(0, gluiTableCount(&ctx.models));
    EXPECT_EQ(0, modelImageCount());
    EXPECT_FLOAT_EQ(100.0f, sceneGetExtent(&ctx));
}

// A placement left without a model does not stop the release of the ones after it.
TEST_F(SceneRegistry, ReleaseGoesOnPastAPlacementWithoutModel)
{
    // modelLoad bypasses the scene, so the tree can be altered before sceneAddModel registers it.
    Model *parent = modelLoad((sceneTestDir() + "a.mod").c_str(), nullptr);
    ASSERT_NE(nullptr, parent);
    Model *second = modelLoad((sceneTestDir() + "skinned.mod").c_str(), nullptr);
    const float pos[3] = { 0, 0, 0 }, scale[3] = { 1, 1, 1 };
    const float rot[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    ModelChild *first = (ModelChild *)gluiTableGet(&parent->children, 0, 1);
    Model *detached = first->model;
    // The emptied placement comes first in the child table, ahead of the one added below. The
    // parent no longer reaches the detached model, so the test must free it at the end.
    first->model = nullptr;
    ASSERT_GT(modelAddChild(parent, second, "skinned", pos, scale, rot, "", 1.0f), 0);
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&modelFindLayer(second, "body")->imageSlots, 1);
    // No expectation looks at this table: if release stopped at the empty placement, it would show
    // up as a leak.
    slot->glTextures = (unsigned int *)calloc(MODEL_GL_TEXTURES, sizeof(unsigned int));
    int id = sceneAddModel(&ctx, parent);
    ASSERT_EQ(parent->serialId, id);
    EXPECT_EQ(1, sceneRemoveModel(&ctx, id));
    modelFree(detached);
}

TEST_F(SceneRegistry, ExtentFollowsTranslationAndCentre)
{
    int id = sceneTestLoad(&ctx, "wide.mod");
    ASSERT_EQ(1, sceneSelect(&ctx, id));
    // Loading wide.mod raised the extent to 160; back at 100, the effect of the moves can be seen.
    sceneResetExtent(&ctx, 100.0f);
    sceneMoveCurrent(&ctx, -30, 0, 0, 1);   // 80 - 30 = 50 on x
    EXPECT_FLOAT_EQ(100.0f, sceneGetExtent(&ctx));
    sceneRecomputeExtents(&ctx);
    EXPECT_FLOAT_EQ(100.0f, sceneGetExtent(&ctx));
    // A last argument of 0 sets the position instead of adding to it: x becomes 30, not -30 + 30 =
    // 0. The extent follows the farthest coordinate, not the size: 2 x 110 = 220.
    sceneMoveCurrent(&ctx, 30, 0, 0, 0);
    EXPECT_FLOAT_EQ(220.0f, sceneGetExtent(&ctx));
    SceneVec3 c = sceneCenterAll(&ctx);
    EXPECT_FLOAT_EQ(70.0f, c.x);   // box 30..110
    EXPECT_FLOAT_EQ(1.0f, c.y);
    EXPECT_FLOAT_EQ(0.5f, c.z);
    // sceneCenterAll also stores its result as the grid centre, and sceneResetExtent below sets
    // that back to zero.
    EXPECT_EQ(c.x, ctx.gridCenter[0]);
    sceneSetGridCenter(&ctx, 1, 2, 3);
    EXPECT_EQ(2.0f, ctx.gridCenter[1]);
    EXPECT_EQ(&ctx, sceneResetExtent(&ctx, 100.0f));
    EXPECT_EQ(0.0f, ctx.gridCenter[1]);
    EXPECT_EQ(nullptr, sceneResetExtent(nullptr, 1.0f));
    sceneSetGridCenter(nullptr, 1, 2, 3);
    sceneGrowExtent(&ctx, nullptr);
    EXPECT_EQ(0.0f, sceneGetExtent(nullptr));
}

TEST_F(SceneRegistry, ResetKeepsOrRestoresFlags)
{
    // Both flags are set to the opposite of their defaults, so keeping them (second argument 0)
    // and restoring them (1) give different results.
    sceneSetWireframe(&ctx, 1);
    sceneSetNoCull(&ctx, 0);
    sceneTestLoad(&ctx, "box421.mod");
    sceneSetPivot(&ctx, 1, 2, 3);
    sceneReset(&ctx, 0);
    EXPECT_EQ(1, ctx.flags[SCENE_WIREFRAME]);
    EXPECT_EQ(0, ctx.flags[SCENE_NO_CULL]);
    EXPECT_EQ(0, gluiTableCount(&ctx.models));
    EXPECT_EQ(2.0f, ctx.pivot[1]);   // the pivot survives a reset
    sceneReset(&ctx, 1);
    EXPECT_EQ(0, ctx.flags[SCENE_WIREFRAME]);
    EXPECT_EQ(1, ctx.flags[SCENE_NO_CULL]);
    EXPECT_EQ(nullptr, sceneReset(nullptr, 1));
}

TEST_F(SceneRegistry, StatusTextsAndNullArguments)
{
    sceneSetStatus(&ctx, "Ready");
    EXPECT_STREQ("Ready", ctx.statusText);
    // A null text leaves the previous status in place.
    sceneSetStatus(&ctx, nullptr);
    EXPECT_STREQ("Ready", ctx.statusText);
    sceneSetStatus(nullptr, "x");
    // sceneShowStatus does not replace the stored status text, unlike sceneSetStatus.
    sceneShowStatus(&ctx, "Loading...");
    EXPECT_STREQ("Ready", ctx.statusText);
    EXPECT_EQ(0, sceneAddModel(&ctx, nullptr));
    EXPECT_EQ(0, sceneLoadModel(nullptr, "x.mod", "."));
    EXPECT_EQ(nullptr, sceneTransformFor(nullptr, nullptr));
    EXPECT_EQ(0, sceneFindIdInModel(nullptr, "b"));
    EXPECT_EQ(nullptr, sceneFindChildInModel(nullptr, 1));
}
