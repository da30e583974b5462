// edit_test.cpp -- the current model: select, pivot and axis, move, rotate, scale, light, marks
#include "scene_support.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks the calls that edit a scene's current model, each test on a fresh context. SetUp loads a
// four-point model with one child and selects it; the edits then act on whichever model is
// current. Their effect is read back from that model's transform, from the pivot and axis kept in
// the context, or by sending a point through the work matrix. Pivot and axis outlast a single
// edit, so a test that loops over cases has to set them again.
class SceneEdit : public testing::Test {
protected:
    SceneContext ctx;
    int id = 0;
    void SetUp() override
    {
        memset(&ctx, 0, sizeof ctx);
        sceneTestStdout([&] { sceneInit(&ctx); });
        // The child's file has to exist before the parent that names it is loaded. Its point ids 7
        // and 9 do not occur in the parent, so a lookup of one of them shows that the child
        // answered.
        sceneTestWrite("kid.mod", "points\n7 3 4 5\n9 1 1 1\n");
        sceneTestWrite("unit.mod",
                       "points\n1 0 0 0\n2 2 0 0\n3 0 2 0\n4 2 2 2\n"
                       "layer body 1 1 1 doublesided\ntriangles\n1 1 2 3 4\n"
                       "child kid 10 0 0 1 1 1 0 0 0\n");
        id = sceneTestLoad(&ctx, "unit.mod");
        ASSERT_GT(id, 0);
        ASSERT_EQ(1, sceneSelect(&ctx, id));
    }
    void TearDown() override { sceneTestRelease(&ctx); }

    // Looked up on each call, so it follows a change of selection.
    SceneTransform *current() { return sceneTransformFor(&ctx, sceneCurrentModel(&ctx)); }
    // Where the current model's work matrix puts a point.
    void place(float x, float y, float z, float out[3])
    {
        const float p[3] = { x, y, z };
        gluiMatTransformPoint(&current()->workMatrix, p, out);
    }
    ModelChild *kid() { return (ModelChild *)gluiTableGet(&sceneFindModel(&ctx, id)->children, 0, 1); }
};

TEST_F(SceneEdit, SelectAcceptsRegisteredAndChildIdsOnly)
{
    int kidId = kid()->model->serialId;
    EXPECT_EQ(0, sceneSelect(&ctx, 0));
    EXPECT_EQ(0, sceneSelect(&ctx, -4));
    EXPECT_EQ(0, sceneSelect(&ctx, 9999));
    // A refused id leaves the earlier selection in place.
    EXPECT_EQ(id, ctx.currentId);
    EXPECT_EQ(1, sceneSelect(&ctx, kidId));
    EXPECT_EQ(kid()->model, sceneCurrentModel(&ctx));
}

TEST_F(SceneEdit, MoveAndScaleAddOrSet)
{
    // The last argument picks the mode: 1 adds to what is there, so two moves give 2, 4, 6; 0
    // replaces it, so y becomes 5 and not 9.
    sceneMoveCurrent(&ctx, 1, 2, 3, 1);
    sceneMoveCurrent(&ctx, 1, 2, 3, 1);
    SceneVec3 t = sceneGetCurrentTranslation(&ctx);
    EXPECT_EQ(2.0f, t.x);
    EXPECT_EQ(4.0f, t.y);
    EXPECT_EQ(6.0f, t.z);
    sceneMoveCurrent(&ctx, 5, 5, 5, 0);
    EXPECT_EQ(5.0f, sceneGetCurrentTranslation(&ctx).y);
    sceneScaleCurrent(&ctx, 2, 2, 2, 1);
    sceneScaleCurrent(&ctx, 2, 2, 2, 1);
    EXPECT_EQ(4.0f, current()->scale[0]);
    sceneScaleCurrent(&ctx, 0.5f, 0.5f, 0.5f, 0);
    EXPECT_EQ(0.5f, current()->scale[2]);
    // Scaled first, then translated: (2, 0, 0) -> (1, 0, 0) -> (6, 5, 5).
    float out[3];
    place(2, 0, 0, out);
    EXPECT_FLOAT_EQ(6.0f, out[0]);
    EXPECT_FLOAT_EQ(5.0f, out[1]);
    // The x translation sits at index 3 of the work matrix but at 12 of the GL one, because OpenGL
    // stores matrices column by column.
    EXPECT_EQ(current()->workMatrix.m[3], current()->glMatrix[12]);
    EXPECT_EQ(1, sceneSetCurrentLit(&ctx, 0));
    EXPECT_EQ(0, current()->lit);
}

// axisPoint is a point the axis runs towards from the pivot, not a direction, and is used only
// when axisSet is nonzero.
struct RotateRow {
    const char *name;
    float pivot[3];
    int axisSet;
    float axisPoint[3];
    float translation[3];
    const char *angleZ;
    float point[3];
    float expect[3];
};

// In the pivot row (2, 0, 0) lies (1, 0, 0) from the pivot, turns to (0, 1, 0) and lands on (1, 1,
// 0). In the next row the same offset is (0, 1, 0) in the frame, turns to (-1, 0, 0), and comes
// back as minus the first frame row, (0, 0, 1), which gives (1, 0, 1).
static const RotateRow kRotations[] = {
    // The rotation turns the translated point.
    { "origin", { 0, 0, 0 }, 0, { 0, 0, 0 }, { 5, 0, 0 }, "90", { 1, 0, 0 }, { 0, 6, 0 } },
    { "pivot", { 1, 0, 0 }, 0, { 0, 0, 0 }, { 0, 0, 0 }, "90", { 2, 0, 0 }, { 1, 1, 0 } },
    // Frame rows (0, 0, -1), (1, 0, 0), (0, 1, 0).
    { "pivot and axis", { 1, 0, 0 }, 1, { 1, 2, 0 }, { 0, 0, 0 }, "90", { 2, 0, 0 }, { 1, 0, 1 } },
    // An axis along z has no frame from (0, 0, 1); it turns as axes next to z do.
    { "axis along z", { 1, 0, 0 }, 1, { 1, 0, 3 }, { 0, 0, 0 }, "90", { 2, 0, 0 }, { 1, -1, 0 } },
    // A bad text keeps the texts before it: here none.
    { "bad text", { 0, 0, 0 }, 0, { 0, 0, 0 }, { 0, 0, 0 }, "9a", { 1, 0, 0 }, { 1, 0, 0 } },
};

TEST_F(SceneEdit, RotateAboutPivotAndAxis)
{
    for (const RotateRow &r : kRotations) {
        SCOPED_TRACE(r.name);
        sceneSetPivot(&ctx, r.pivot[0], r.pivot[1], r.pivot[2]);
        // The axis would otherwise carry over from the row before. The pivot is set first because
        // the axis is measured from it.
        ctx.axis[0] = ctx.axis[1] = ctx.axis[2] = 0.0f;
        if (r.axisSet)
            sceneSetAxisTowards(&ctx, r.axisPoint[0], r.axisPoint[1], r.axisPoint[2]);
        sceneMoveCurrent(&ctx, r.translation[0], r.translation[1], r.translation[2], 0);
        // Mode 0 drops the previous row's 90 degrees, so the bad text row ends with no turn at
        // all; the call still returns 1 there.
        ASSERT_EQ(1, sceneRotateCurrent(&ctx, "0", "0", r.angleZ, 0));
        float out[3];
        place(r.point[0], r.point[1], r.point[2], out);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(r.expect[i], out[i], 1e-5) << "component " << i;
    }
}

TEST_F(SceneEdit, AccumulatedRotationsCompose)
{
    sceneRotateCurrent(&ctx, "0", "0", "45", 1);
    sceneRotateCurrent(&ctx, "0", "0", "45", 1);
    // Kept as a copy, since the next call overwrites the current rotation.
    GluiMatrix twice = current()->rotation;
    sceneRotateCurrent(&ctx, "0", "0", "90", 0);
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(current()->rotation.m[i], twice.m[i], 1e-6) << i;
    EXPECT_EQ(0, sceneRotateCurrent(nullptr, "0", "0", "90", 0));
}

TEST_F(SceneEdit, AxisAndPivotFromPoints)
{
    sceneSetPivot(&ctx, 1, 0, 0);
    sceneSetAxisTowards(&ctx, 1, 2, 0);
    // From the pivot to (1, 2, 0) is (0, 2, 0), stored at length 1 as (0, 1, 0).
    EXPECT_FLOAT_EQ(1.0f, ctx.axis[1]);
    sceneSetAxisTowards(&ctx, 1, 0, 0);   // the pivot itself: no axis, no NaN
    EXPECT_EQ(0.0f, ctx.axis[0]);
    EXPECT_EQ(0.0f, ctx.axis[1]);
    EXPECT_EQ(0.0f, ctx.axis[2]);
    EXPECT_EQ(1, scenePivotAtPoint(&ctx, 4));
    EXPECT_EQ(2.0f, sceneGetPivot(&ctx).z);
    // An id found nowhere returns 0 and keeps the pivot taken from point 4, (2, 2, 2).
    EXPECT_EQ(0, scenePivotAtPoint(&ctx, 55));
    EXPECT_EQ(2.0f, sceneGetPivot(&ctx).z);
    float x = 0, y = 0, z = 0;
    EXPECT_EQ(1, sceneAxisToPoint(&ctx, 7, &x, &y, &z));   // only the child has point 7
    // These are the child's own coordinates, without the 10 along x of its placement.
    EXPECT_EQ(3.0f, x);
    EXPECT_EQ(4.0f, y);
    EXPECT_EQ(5.0f, z);
    // The squared length shows that the axis is a unit vector; its direction is not checked.
    EXPECT_NEAR(1.0f, ctx.axis[0] * ctx.axis[0] + ctx.axis[1] * ctx.axis[1] + ctx.axis[2] * ctx.axis[2], 1e-6);
    EXPECT_EQ(0, sceneAxisToPoint(&ctx, 55, &x, &y, &z));
}

TEST_F(SceneEdit, ChildEditGetsItsOwnTransform)
{
    Model *parent = sceneFindModel(&ctx, id);
    GluiMatrix before = sceneTransformFor(&ctx, parent)->workMatrix;
    Model *child = kid()->model;
    ASSERT_EQ(1, sceneSelect(&ctx, child->serialId));
    // -1 means the child has no transform of its own; the first edit makes one, a query does not.
    EXPECT_EQ(-1, child->transformIndex);
    SceneVec3 zero = sceneGetCurrentTranslation(&ctx);   // asks, makes nothing
    EXPECT_EQ(0.0f, zero.x);
    EXPECT_EQ(-1, child->transformIndex);
    EXPECT_EQ(1, sceneMoveCurrent(&ctx, 1, 0, 0, 1));
    ASSERT_NE(-1, child->transformIndex);
    EXPECT_EQ(1.0f, sceneTransformFor(&ctx, child)->translation[0]);
    // Moving the child must leave the parent's matrix the same byte for byte.
    EXPECT_EQ(0, memcmp(&before, &sceneTransformFor(&ctx, parent)->workMatrix, sizeof before));
}

TEST_F(SceneEdit, CentreAndClearMarks)
{
    sceneMoveCurrent(&ctx, 10, 0, 0, 0);
    // The box of the model (0..2) and its child (1..3, 1..4, 1..5 placed 10 along x),
    // moved by 10: x 10..23, y 0..4, z 0..5.
    SceneVec3 c = sceneCurrentCenter(&ctx);
    // The middle of that box: (10 + 23) / 2 = 16.5, 4 / 2 = 2, 5 / 2 = 2.5.
    EXPECT_FLOAT_EQ(16.5f, c.x);
    EXPECT_FLOAT_EQ(2.0f, c.y);
    EXPECT_FLOAT_EQ(2.5f, c.z);
    ModelPoint *p = modelFindPoint(sceneCurrentModel(&ctx), 1);
    // Marked by hand, so that the clearing below has a selected point to reset.
    p->selected = 1;
    sceneSetPivot(&ctx, 1, 1, 1);
    sceneSetAxisTowards(&ctx, 1, 5, 1);
    EXPECT_EQ(1, sceneClearMarks(&ctx));
    EXPECT_EQ(0, p->selected);
    EXPECT_EQ(0, ctx.currentId);
    EXPECT_EQ(0.0f, sceneGetPivot(&ctx).x);
    EXPECT_EQ(0.0f, ctx.axis[1]);
    // Nothing current now.
    EXPECT_EQ(nullptr, sceneCurrentModel(&ctx));
    // Without a current model each edit returns 0, and the centre is read as 0.
    EXPECT_EQ(0, sceneMoveCurrent(&ctx, 1, 1, 1, 1));
    EXPECT_EQ(0, sceneScaleCurrent(&ctx, 1, 1, 1, 1));
    EXPECT_EQ(0, sceneSetCurrentLit(&ctx, 1));
    EXPECT_EQ(0, scenePivotAtPoint(&ctx, 1));
    EXPECT_EQ(0.0f, sceneCurrentCenter(&ctx).x);
    EXPECT_EQ(0, sceneClearMarks(nullptr));
}
