// slots_test.cpp -- loads and removals touch only what changed: kept slots, packing on removal
#include "scene_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// This test links the scene with realloc wrapped (-Wl,--wrap=realloc): a test can make
// the next calls fail, as when memory runs out.
static int slotsFailReallocs = 0;   // calls still to fail
static int slotsFailedReallocs = 0;  // calls failed so far

extern "C" void *__real_realloc(void *p, size_t size);
extern "C" void *__wrap_realloc(void *p, size_t size)
{
    if (slotsFailReallocs > 0) {
        slotsFailReallocs--;
        slotsFailedReallocs++;
        return nullptr;
    }
    return __real_realloc(p, size);
}

// A layer of two strips (5 and 3 points) whose points sit at x = base + i, so that every
// model's stored positions tell whose they are.
static std::string slotsModel(int base)
{
    std::string text = "points\n";
    for (int i = 1; i <= 5; i++)
        text += std::to_string(i) + " " + std::to_string(base + i) + " " + std::to_string(i % 2) + " 0\n";
    return text + "layer body 1 1 1 doublesided\ntriangles\n2 1 2 3 4 5\n0 1 2 3\n";
}

class SceneSlots : public testing::Test {
protected:
    SceneContext ctx;
    void SetUp() override
    {
        memset(&ctx, 0, sizeof ctx);
        sceneTestStdout([&] { sceneInit(&ctx); });
        for (int m = 0; m < 4; m++)
            sceneTestWrite("m" + std::to_string(m) + ".mod", slotsModel(100 * m));
    }
    void TearDown() override { sceneTestRelease(&ctx); }

    std::vector<ModelPolygon *> strips(int id)
    {
        ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), "body");
        return { (ModelPolygon *)gluiTableGet(&layer->polygons, 0, 1),
                 (ModelPolygon *)gluiTableGet(&layer->polygons, 1, 1) };
    }
    // The stored x of each point of the model's strips, read through their pass starts.
    std::vector<float> storedX(int id)
    {
        std::vector<float> xs;
        for (ModelPolygon *p : strips(id)) {
            EXPECT_GE(p->passStarts[1], 0);
            for (int i = 0; p->passStarts[1] >= 0 && i < p->count; i++)
                xs.push_back(ctx.arrays.sceneVertexPositions[3 * (p->passStarts[1] + i)]);
        }
        return xs;
    }
    static std::vector<float> expectedX(int base)
    {
        return { base + 1.0f, base + 2.0f, base + 3.0f, base + 4.0f, base + 5.0f,
                 base + 1.0f, base + 2.0f, base + 3.0f };
    }
};

TEST_F(SceneSlots, LoadKeepsTheSlotsOfModelsAlreadyFilled)
{
    int a = sceneTestLoad(&ctx, "m0.mod");
    sceneDraw(&ctx);
    std::vector<int> startsA = { strips(a)[0]->passStarts[1], strips(a)[1]->passStarts[1] };
    // Stored data of a model are those of its own fill frame: a later change of the
    // colour flag reaches only models filled after it.
    sceneSetVertexColors(&ctx, 1);
    int b = sceneTestLoad(&ctx, "m1.mod");
    EXPECT_EQ(16, ctx.arrays.vertexCapacity);
    EXPECT_EQ(8, ctx.arrays.vertexCount);
    EXPECT_EQ(1, ctx.arrays.fillFlag);
    EXPECT_EQ(startsA[0], strips(a)[0]->passStarts[1]);
    EXPECT_EQ(-1, strips(b)[0]->passStarts[1]);
    EXPECT_EQ("", sceneTestStdout([&] { sceneDraw(&ctx); }));
    EXPECT_EQ(16, ctx.arrays.vertexCount);
    EXPECT_EQ(startsA[1], strips(a)[1]->passStarts[1]);
    EXPECT_EQ(8, strips(b)[0]->passStarts[1]);
    EXPECT_EQ(expectedX(0), storedX(a));
    EXPECT_EQ(expectedX(100), storedX(b));
    EXPECT_EQ(0.5f, ctx.arrays.sceneVertexColors[4 * startsA[0]]);        // grey, filled before
    EXPECT_EQ(1.0f, ctx.arrays.sceneVertexColors[4 * strips(b)[0]->passStarts[1]]);
    EXPECT_GE(ctx.arrays.vertexAllocated, ctx.arrays.vertexCapacity);
}

// Removing a model packs the slots of the others to the front; the next load is filled
// after them, and nothing reaches a limit.
TEST_F(SceneSlots, RemovalPacksTheOthersAndFreesItsSlots)
{
    int ids[3];
    for (int m = 0; m < 3; m++) {
        ids[m] = sceneTestLoad(&ctx, "m" + std::to_string(m) + ".mod");
        sceneDraw(&ctx);
    }
    ASSERT_EQ(24, ctx.arrays.vertexCount);
    EXPECT_EQ(1, sceneRemoveModel(&ctx, ids[1]));
    EXPECT_EQ(16, ctx.arrays.vertexCount);
    EXPECT_EQ(expectedX(0), storedX(ids[0]));
    EXPECT_EQ(expectedX(200), storedX(ids[2]));
    EXPECT_EQ(8, strips(ids[2])[0]->passStarts[1]);
    int d = sceneTestLoad(&ctx, "m3.mod");
    EXPECT_EQ(24, ctx.arrays.vertexCapacity);
    EXPECT_EQ("", sceneTestStdout([&] { sceneDraw(&ctx); }));
    EXPECT_EQ(24, ctx.arrays.vertexCount);
    EXPECT_EQ(16, strips(d)[0]->passStarts[1]);
    EXPECT_EQ(expectedX(300), storedX(d));
    // After a reset nothing keeps slots: the next load starts the arrays again.
    sceneReset(&ctx, 0);
    int e = sceneTestLoad(&ctx, "m1.mod");
    EXPECT_EQ(8, ctx.arrays.vertexCapacity);
    sceneDraw(&ctx);
    EXPECT_EQ(0, strips(e)[0]->passStarts[1]);
    EXPECT_EQ(expectedX(100), storedX(e));
}

// A pass not drawn in its model's fill frame gets its slots in the next fill frame,
// as when every model is filled again; the slots counted for it are still free.
TEST_F(SceneSlots, PassHiddenInItsFillFrameIsFilledInTheNext)
{
    int a = sceneTestLoad(&ctx, "m0.mod");
    sceneSetTriangles(&ctx, 0);
    sceneDraw(&ctx);
    EXPECT_EQ(-1, strips(a)[0]->passStarts[1]);
    sceneSetTriangles(&ctx, 1);
    int b = sceneTestLoad(&ctx, "m1.mod");
    EXPECT_EQ("", sceneTestStdout([&] { sceneDraw(&ctx); }));
    EXPECT_EQ(16, ctx.arrays.vertexCount);
    EXPECT_EQ(expectedX(0), storedX(a));
    EXPECT_EQ(expectedX(100), storedX(b));
}

// A removal that finds no memory to sort the runs leaves every slot where it was, the
// removed model's too: the next load must then build the arrays anew, or its strips
// would find the slots taken and go undrawn.
TEST_F(SceneSlots, RemovalOutOfMemoryMakesTheNextLoadBuildAnew)
{
    int a = sceneTestLoad(&ctx, "m0.mod");
    sceneDraw(&ctx);
    int b = sceneTestLoad(&ctx, "m1.mod");
    sceneDraw(&ctx);
    ASSERT_EQ(16, ctx.arrays.vertexCount);
    slotsFailReallocs = 1;
    slotsFailedReallocs = 0;
    EXPECT_EQ(1, sceneRemoveModel(&ctx, a));
    slotsFailReallocs = 0;
    ASSERT_EQ(1, slotsFailedReallocs);
    EXPECT_EQ(16, ctx.arrays.vertexCount);   // nothing packed
    EXPECT_EQ(expectedX(100), storedX(b));
    int c = sceneTestLoad(&ctx, "m2.mod");
    EXPECT_EQ(16, ctx.arrays.vertexCapacity);
    EXPECT_EQ("", sceneTestStdout([&] { sceneDraw(&ctx); }));
    EXPECT_EQ(16, ctx.arrays.vertexCount);
    EXPECT_EQ(expectedX(100), storedX(b));
    EXPECT_EQ(expectedX(200), storedX(c));
}
