// frame_test.cpp -- frame logic without a GL context: fill frame, normal lines, depth buckets
#include "scene_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

class SceneFrame : public testing::Test {
protected:
    SceneContext ctx;
    void SetUp() override
    {
        memset(&ctx, 0, sizeof ctx);
        sceneTestStdout([&] { sceneInit(&ctx); });
        // A strip of 5 vertices; point 2 has a normal of the layer, point 3 one of the model.
        sceneTestWrite("strip.mod",
                       "points\n1 0 0 0\n2 3 0 0\n3 0 4 0\n4 3 4 0\n5 6 4 0\n"
                       "normals\n3 0 1 0\n"
                       "layer body 1 1 1 doublesided\nnormals\n2 1 0 0\n"
                       "triangles\n2 1 2 3 4 5\n");
    }
    void TearDown() override { sceneTestRelease(&ctx); }
};

TEST_F(SceneFrame, FirstFrameFillsLaterFramesOnlyDraw)
{
    int id = sceneTestLoad(&ctx, "strip.mod");
    ASSERT_GT(id, 0);
    ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), "body");
    ModelPolygon *strip = (ModelPolygon *)gluiTableGet(&layer->polygons, 0, 1);
    EXPECT_EQ(-1, strip->passStarts[1]);
    sceneDraw(&ctx);
    EXPECT_EQ(0, ctx.arrays.fillFlag);
    EXPECT_EQ(0, strip->passStarts[1]);   // no image slots: one plain pass, index 1
    EXPECT_EQ(-1, strip->passStarts[0]);
    EXPECT_EQ(5, ctx.arrays.vertexCount);
    EXPECT_EQ(6.0f, ctx.arrays.sceneVertexPositions[4 * 3]);
    EXPECT_EQ(1.0f, ctx.arrays.sceneVertexNormals[1 * 3]);       // the layer's normal of point 2
    EXPECT_EQ(1.0f, ctx.arrays.sceneVertexNormals[2 * 3 + 1]);   // the model's normal of point 3
    EXPECT_EQ(1.0f, ctx.arrays.sceneVertexNormals[0 * 3 + 2]);   // none: (0, 0, 1)
    EXPECT_EQ(0.5f, ctx.arrays.sceneVertexColors[0]);            // vertex colours off: grey
    sceneDraw(&ctx);
    EXPECT_EQ(5, ctx.arrays.vertexCount);
    EXPECT_EQ(0, gluiTableCount(&ctx.deferredLayers));
}

// The fill looks points up through an id index: what it stores must be what the plain
// lookups give, for ids far apart as well as close together.
TEST_F(SceneFrame, StoredVerticesMatchThePlainLookups)
{
    sceneTestWrite("sparse.mod",
                   "points\n5 0 0 0\n100000 1 0 0\n7 0 1 0\n3000000 1 1 0\n8 2 1 0\n"
                   "normals\n7 0 1 0\n5 1 0 0\n"
                   "colors\n8 10 20 30 255\n"
                   "layer body 1 0.5 0.25 doublesided\nnormals\n100000 0 0 -1\n"
                   "colors\n3000000 255 0 0 128\n"
                   "triangles\n2 5 100000 7 3000000 8\n2 8 7 5\n");
    int id = sceneTestLoad(&ctx, "sparse.mod");
    ASSERT_GT(id, 0);
    sceneSetVertexColors(&ctx, 1);
    sceneSetTransparency(&ctx, 0);   // drawn in the model walk, not deferred
    sceneDraw(&ctx);
    Model *model = sceneFindModel(&ctx, id);
    ModelLayer *layer = modelFindLayer(model, "body");
    int checked = 0;
    for (int s = 0; s < 2; s++) {
        ModelPolygon *strip = (ModelPolygon *)gluiTableGet(&layer->polygons, s, 1);
        ASSERT_GE(strip->passStarts[1], 0);
        for (int i = 0; i < strip->count; i++, checked++) {
            SCOPED_TRACE(strip->pointIds[i]);
            int slot = strip->passStarts[1] + i;
            ModelPoint *p = modelFindPoint(model, strip->pointIds[i]);
            EXPECT_EQ(p->x, ctx.arrays.sceneVertexPositions[slot * 3]);
            EXPECT_EQ(p->y, ctx.arrays.sceneVertexPositions[slot * 3 + 1]);
            ModelNormal *n = modelPointNormal(model, "body", strip->pointIds[i]);
            const float expectNormal[3] = { n ? n->x : 0.0f, n ? n->y : 0.0f, n ? n->z : 1.0f };
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(expectNormal[c], ctx.arrays.sceneVertexNormals[slot * 3 + c]);
            float rgba[4];
            modelPointColor(model, "body", strip->pointIds[i], rgba);
            for (int c = 0; c < 4; c++)
                EXPECT_EQ(rgba[c], ctx.arrays.sceneVertexColors[slot * 4 + c]);
        }
    }
    EXPECT_EQ(8, checked);
}

// A strip that does not fit whole gets no slots: drawn from where it began it would
// run past the vertices stored.
TEST_F(SceneFrame, StripThatDoesNotFitWholeGetsNoSlots)
{
    sceneTestWrite("two.mod", "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n"
                              "layer body 1 1 1 doublesided\ntriangles\n0 1 2 3\n0 3 2 1\n");
    int id = sceneTestLoad(&ctx, "two.mod");
    ASSERT_EQ(6, ctx.arrays.vertexCapacity);
    ctx.arrays.vertexCapacity = 5;   // room for one strip and a part of the other
    std::string out = sceneTestStdout([&] { sceneDraw(&ctx); });
    EXPECT_EQ("woops vert limit reached = 5\n", out);
    ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), "body");
    ModelPolygon *first = (ModelPolygon *)gluiTableGet(&layer->polygons, 0, 1);
    ModelPolygon *second = (ModelPolygon *)gluiTableGet(&layer->polygons, 1, 1);
    EXPECT_EQ(0, first->passStarts[1]);
    EXPECT_EQ(-1, second->passStarts[1]);
    EXPECT_EQ("", sceneTestStdout([&] { sceneDraw(&ctx); }));
}

TEST_F(SceneFrame, HiddenInTheFillFrameStaysWithoutSlots)
{
    int id = sceneTestLoad(&ctx, "strip.mod");
    sceneSetTriangles(&ctx, 0);
    sceneDraw(&ctx);
    sceneSetTriangles(&ctx, 1);
    sceneDraw(&ctx);
    ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), "body");
    ModelPolygon *strip = (ModelPolygon *)gluiTableGet(&layer->polygons, 0, 1);
    EXPECT_EQ(-1, strip->passStarts[1]);
    EXPECT_EQ(0, ctx.arrays.vertexCount);
}

TEST_F(SceneFrame, NormalLinesBuiltOnceThenDrawn)
{
    int id = sceneTestLoad(&ctx, "strip.mod");
    Model *model = sceneFindModel(&ctx, id);
    SceneTransform *t = sceneTransformFor(&ctx, model);
    sceneSetNormals(&ctx, 1);
    sceneSelect(&ctx, id);
    sceneDraw(&ctx);
    EXPECT_EQ(1, t->normalsDirty);   // a current model: no normal lines
    sceneClearMarks(&ctx);
    sceneDraw(&ctx);
    EXPECT_EQ(0, t->normalsDirty);
    EXPECT_EQ(10, t->normalLinePoints);   // 6 for the first triangle, 2 for each further vertex
    sceneDraw(&ctx);
    EXPECT_EQ(10, ctx.arrays.normalLineCount);
    // Point order: the first triangle's three vertices, then each newest vertex.
    const float *p = ctx.arrays.sceneNormalLinePositions;
    const float firstX[5] = { 0, 3, 0, 3, 6 };
    for (int v = 0; v < 5; v++)
        EXPECT_EQ(firstX[v], p[v * 6]) << v;
    // Mean edge of (0,0,0), (3,0,0), (0,4,0) is 4: the layer's own normal gives the full
    // length, the model's normal and the default 0.75 of it.
    EXPECT_FLOAT_EQ(3.0f + 4.0f, p[1 * 6 + 3]);
    EXPECT_FLOAT_EQ(4.0f + 3.0f, p[2 * 6 + 4]);
    EXPECT_FLOAT_EQ(3.0f, p[0 * 6 + 5]);
    EXPECT_EQ(1.0f, ctx.arrays.sceneNormalLineColors[1 * 8]);   // |n| as the colour
    // A new load rebuilds the arrays, and the lines with them.
    sceneTestLoad(&ctx, "strip.mod");
    t = sceneTransformFor(&ctx, model);
    EXPECT_EQ(1, t->normalsDirty);
}

TEST_F(SceneFrame, BuildNormalLinesCountsPointsPushed)
{
    int id = sceneTestLoad(&ctx, "strip.mod");
    Model *model = sceneFindModel(&ctx, id);
    ModelLayer *layer = modelFindLayer(model, "body");
    EXPECT_EQ(0, sceneBuildNormalLines(&ctx, model, layer, 0, 0));
    EXPECT_EQ(10, sceneBuildNormalLines(&ctx, model, layer, 1, 1));
    // The model-level flag: every line 0.75 of the edge, the layer's normal ignored.
    const float *p = ctx.arrays.sceneNormalLinePositions;
    EXPECT_FLOAT_EQ(3.0f, p[1 * 6 + 3]);
    EXPECT_FLOAT_EQ(3.0f, p[1 * 6 + 5]);
    // Room for 2 more points of the 12: the count is still 2 per strip vertex.
    int count = 0;
    std::string out = sceneTestStdout([&] { count = sceneBuildNormalLines(&ctx, model, layer, 1, 0); });
    EXPECT_EQ(10, count);
    EXPECT_EQ("woops normal limit reached = 12\n", out);
    EXPECT_EQ(12, ctx.arrays.normalLineCount);
}

// Normal lines belong to the whole model: a layer name only stops a model without it.
TEST_F(SceneFrame, NormalLinesCoverEveryLayerWhateverTheName)
{
    sceneTestWrite("twolayers.mod",
                   "points\n1 0 0 0\n2 3 0 0\n3 0 4 0\n4 3 4 0\n"
                   "layer body 1 1 1 doublesided\ntriangles\n2 1 2 3 4\n"
                   "layer rim 1 1 1 doublesided\ntriangles\n2 4 3 2\n");
    struct Row { const char *name; const char *layerName; int dirty; int points; };
    const Row rows[] = {
        { "no name", nullptr, 0, 8 + 6 },
        { "second layer's name", "rim", 0, 8 + 6 },
        { "a name the model lacks", "nope", 1, 0 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        sceneReset(&ctx, 0);
        int id = sceneTestLoad(&ctx, "twolayers.mod");
        ASSERT_GT(id, 0);
        Model *model = sceneFindModel(&ctx, id);
        sceneDrawNormals(&ctx, model, r.layerName);
        SceneTransform *t = sceneTransformFor(&ctx, model);
        EXPECT_EQ(r.dirty, t->normalsDirty);
        EXPECT_EQ(r.points, t->normalLinePoints);
        EXPECT_EQ(r.points, ctx.arrays.normalLineCount);
    }
}

TEST(SceneTriangleMeanEdge, MeanOfTheThreeEdges)
{
    const float a[3] = { 0, 0, 0 }, b[3] = { 3, 0, 0 }, c[3] = { 0, 4, 0 };
    EXPECT_FLOAT_EQ(4.0f, sceneTriangleMeanEdge(a, b, c));
}

TEST_F(SceneFrame, DepthSortBuckets)
{
    struct Row { const char *name; std::vector<float> keys; std::vector<int> buckets; std::vector<int> order; };
    const Row rows[] = {
        { "spread", { 0.25f, 0.75f, 0.5f }, { 0, 2047, 1023 }, { 1, 2, 0 } },
        { "equal", { 0.3f, 0.3f }, { 0, 0 }, { 0, 1 } },
        { "one", { 7.0f }, { 0 }, { 0 } },
        { "not a number", { NAN, 0.5f, 1.0f }, { 0, 0, 2047 }, { 2, 0, 1 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        gluiTableClear(&ctx.deferredLayers);
        std::vector<SceneDeferred *> records;
        for (float key : r.keys) {
            SceneDeferred *d = (SceneDeferred *)gluiTableAdd(&ctx.deferredLayers, 0);
            memset(d, 0, sizeof *d);
            d->depth = key;   // no model: drawing it does nothing
        }
        for (int i = 0; i < (int)r.keys.size(); i++)
            records.push_back((SceneDeferred *)gluiTableGet(&ctx.deferredLayers, i, 1));
        sceneDrawDeferred(&ctx);
        std::vector<SceneDeferred *> drawn;
        for (int b = SCENE_DEPTH_BUCKETS - 1; b >= 0; b--)
            for (SceneDeferred *d = ctx.depthBuckets[b]; d; d = d->next)
                drawn.push_back(d);
        ASSERT_EQ(r.order.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); i++)
            EXPECT_EQ(records[r.order[i]], drawn[i]) << i;
        for (size_t i = 0; i < records.size(); i++) {
            SceneDeferred *head = ctx.depthBuckets[r.buckets[i]];
            bool found = false;
            for (SceneDeferred *d = head; d; d = d->next)
                found = found || d == records[i];
            EXPECT_TRUE(found) << i;
        }
    }
    gluiTableClear(&ctx.deferredLayers);
}

TEST_F(SceneFrame, NestedDrawIsIgnoredAndNullsAreCalm)
{
    sceneDraw(nullptr);
    sceneDrawModel(&ctx, nullptr);
    sceneDrawDeferred(&ctx);
    sceneDrawNormals(&ctx, nullptr, nullptr);
    float out[3] = { 1, 2, 3 };
    sceneProjectToScreen(nullptr, out);
    EXPECT_EQ(1.0f, out[0]);
}
