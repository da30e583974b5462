// arrays_test.cpp -- shared arrays: sizes, pushes and limits, environment coordinates, face normals
#include "scene_support.h"

#include "model/budget.h"

#include <gtest/gtest.h>

#include <cstring>

// A model of one layer whose strips have the given numbers of points, on a line of points 1..n.
static std::string arraysStrips(const std::vector<int> &strips, int mirror)
{
    // The strips all number their points from 1, so one point list as long as the longest strip
    // serves them all: strips of 40, 3 and 3 points need 40 points, not 46.
    int most = 0;
    for (int n : strips)
        most = n > most ? n : most;
    std::string text = "points\n";
    // The second coordinate alternates between 1 and 0, so the points zigzag and three in a row
    // always span a real triangle.
    for (int i = 1; i <= most; i++)
        text += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i % 2) + " 0\n";
    text += mirror ? "layer body 1 1 1 doublesided mirror x\n" : "layer body 1 1 1 doublesided\n";
    text += "triangles\n";
    for (int n : strips) {
        text += "2";
        for (int i = 1; i <= n; i++)
            text += " " + std::to_string(i);
        text += "\n";
    }
    return text;
}

// Gives each test its own context with no models loaded. The tests then load small models, whose
// strips decide how many slots the arrays get, and push into those slots directly instead of
// drawing.
class SceneArrays : public testing::Test {
protected:
    SceneContext ctx;
    void SetUp() override
    {
        // Cleared before sceneInit, so that capacities, counts and pointers start from zero; the
        // capture keeps what the init prints out of the test output.
        memset(&ctx, 0, sizeof ctx);
        sceneTestStdout([&] { sceneInit(&ctx); });
    }
    // Runs after a failed ASSERT too, so a test may stop early without releasing the context
    // itself.
    void TearDown() override { sceneTestRelease(&ctx); }
    // Every push stores the same vertex; tests that look into a slot rely on its third coordinate
    // being 3 and its texture coordinates 0.5.
    int push() { return scenePushVertex(&ctx, 1, 2, 3, 1, 1, 1, 1, 0, 0, 1, 0.5f, 0.5f); }
};

TEST_F(SceneArrays, SizedForEveryRegisteredModel)
{
    struct Row {
        const char *name;
        std::vector<std::vector<int>> models;   // strips of each model
        int mirror;
        int v, n;
    };
    // In the first three rows n is 3 x (triangles + 1), summed over the models: a strip of 5 has 3
    // triangles and gives 12, its mirrored form has 6 and gives 21. The short strips get 18
    // instead, two for each of their 9 vertices.
    const Row rows[] = {
        { "one strip of 5", { { 5 } }, 0, 5, 12 },
        { "mirrored", { { 5 } }, 1, 10, 21 },
        { "10 and 20 triangles", { { 12 }, { 22 } }, 0, 34, 33 + 63 },
        // Three short strips need 18 normal-line points, more than 3 x (3 + 1).
        { "short strips", { { 3, 3, 3 } }, 0, 9, 18 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Capacities add up over the loaded models, so each row must start from none; otherwise
        // the mirrored row would find 15 vertices instead of 10.
        sceneReset(&ctx, 0);
        for (size_t m = 0; m < r.models.size(); m++) {
            std::string name = "strips" + std::to_string(m) + ".mod";
            sceneTestWrite(name, arraysStrips(r.models[m], r.mirror));
            ASSERT_GT(sceneTestLoad(&ctx, name), 0);
        }
        EXPECT_EQ(r.v, ctx.arrays.vertexCapacity);
        EXPECT_EQ(r.n, ctx.arrays.normalLineCapacity);
        EXPECT_EQ(0, ctx.arrays.vertexCount);
        EXPECT_EQ(1, ctx.arrays.fillFlag);
        EXPECT_EQ(1, ctx.arrays.normalLinesUsable);
    }
}

// What the arrays take for a tree's child copies is within what the model library
// counted them for, however the copies' strips are cut: one long strip, many short
// ones, lines, mirrored and multi-pass layers. A file of long strips over three
// points is small beside what its triangles take to draw.
TEST_F(SceneArrays, ChildCopiesAreCountedForWhatTheArraysTakeToDrawThem)
{
    ASSERT_TRUE(sceneTestWriteSolidTga("tile.tga", 4, 4, 90, 90, 90));
    std::string dense = "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\nlayer d 1 1 1 s\ntriangles\n";
    // Each copy of this leaf has 40 x 255 = 10200 strip points and 40 x 253 = 10120 triangles, all
    // from three points. The ids cycle 1, 2, 3, so no triangle repeats a corner.
    for (int strip = 0; strip < 40; strip++) {
        dense += "2";
        for (int i = 0; i < 255; i++)
            dense += " " + std::to_string(1 + i % 3);
        dense += "\n";
    }
    std::string lines = arraysStrips({ 3 }, 0) + "lines\n1 1 2 3 1 2 3 1 2 3\n";
    std::string passes = arraysStrips({ 40, 3, 3 }, 1);
    // The image and transparency lines have to stand between the layer line and its triangles,
    // hence the insertion at the first and only "triangles".
    passes.insert(passes.find("triangles"), "image 1 tile.tga smooth x y\nimage 2 tile.tga smooth x y\n"
                                            "transparency 0.5\n");
    struct Row {
        const char *name;
        std::string leaf;
    };
    const Row rows[] = {
        { "long strips over three points", dense },
        { "short strips", arraysStrips({ 3, 3, 3, 3, 3, 3 }, 0) },
        { "a strip and lines", lines },
        { "mirrored, two images, see-through", passes },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        sceneReset(&ctx, 0);
        // Written before copies.mod is loaded, since that file names it twenty times as a child.
        sceneTestWrite("leaf.mod", r.leaf);
        std::string top = "points\n1 0 0 0\n";
        for (int i = 0; i < 20; i++)
            top += "child leaf " + std::to_string(i) + " 0 0 1 1 1 0 0 0\n";
        sceneTestWrite("copies.mod", top);
        ASSERT_GT(sceneTestLoad(&ctx, "copies.mod"), 0);
        size_t counted = 0;
        int copies = 0;
        // The tally takes no context. Finding 20 copies on every row, and not 40 on the second,
        // also shows that sceneReset gave back those of the row before.
        modelChildBudgetInUse(&copies, &counted);
        EXPECT_EQ(20, copies);
        // A vertex takes 15 floats and a normal-line point 7. With four-byte floats, 5 vertices
        // and 12 such points come to 300 + 336 = 636 bytes.
        size_t drawn = (size_t)ctx.arrays.vertexCapacity * 15 * sizeof(float) +
                       (size_t)ctx.arrays.normalLineCapacity * 7 * sizeof(float);
        EXPECT_GE(counted, drawn) << "counted " << counted << " bytes, the arrays take " << drawn;
    }
}

TEST_F(SceneArrays, PushesAreRefusedOutsideTheFillFrameAndWhenFull)
{
    // A refusal returns 0, which is also the index of the first slot, so the checks below look at
    // the printed text and vertexCount as well.
    EXPECT_EQ(0, push());   // no arrays yet: silent
    sceneTestWrite("five.mod", arraysStrips({ 5 }, 0));
    ASSERT_GT(sceneTestLoad(&ctx, "five.mod"), 0);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(i, push());
    // Slot 4 starts at 4 x 3 = 12 here, its second texture coordinate is at 4 x 2 + 1 = 9 and its
    // third environment coordinate at 4 x 3 + 2 = 14. That last one is still 0 because a push does
    // not set it.
    const float *slot4 = ctx.arrays.sceneVertexPositions + 12;
    EXPECT_EQ(3.0f, slot4[2]);
    EXPECT_EQ(0.5f, ctx.arrays.sceneVertexTexCoords[9]);
    EXPECT_EQ(0.0f, ctx.arrays.sceneVertexEnvCoords[14]);
    std::string out = sceneTestStdout([&] { EXPECT_EQ(0, push()); EXPECT_EQ(0, push()); });
    EXPECT_EQ("woops vert limit reached = 5\nwoops vert limit reached = 5\n", out);
    ctx.arrays.fillFlag = 0;
    // With the count back at 0 there is room again, so only the cleared fillFlag can be the cause
    // of the refusal.
    ctx.arrays.vertexCount = 0;
    out = sceneTestStdout([&] { EXPECT_EQ(0, push()); });
    EXPECT_EQ("", out);
    EXPECT_EQ(0, ctx.arrays.vertexCount);
}

TEST_F(SceneArrays, NormalLineLimitPrintsOnce)
{
    sceneTestWrite("five.mod", arraysStrips({ 5 }, 0));
    ASSERT_GT(sceneTestLoad(&ctx, "five.mod"), 0);
    std::string out = sceneTestStdout([&] {
        // The strip of 5 gives room for exactly 12 points. The next push prints and clears
        // normalLinesUsable, and the two after it are refused silently, unlike vertex pushes,
        // which print each time.
        for (int i = 0; i < 12; i++)
            EXPECT_EQ(i, scenePushNormalLine(&ctx, 1, 2, 3, 0.5f, 0.5f, 0.5f));
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(0, scenePushNormalLine(&ctx, 1, 2, 3, 0.5f, 0.5f, 0.5f));
    });
    EXPECT_EQ("woops normal limit reached = 12\n", out);
    EXPECT_EQ(0, ctx.arrays.normalLinesUsable);
    EXPECT_EQ(1.0f, ctx.arrays.sceneNormalLineColors[11 * 4 + 3]);
    // Building the arrays again makes the normal lines usable once more.
    sceneBuildVertexArrays(&ctx);
    EXPECT_EQ(1, ctx.arrays.normalLinesUsable);
}

TEST_F(SceneArrays, EnvironmentRangesAreChecked)
{
    sceneTestWrite("ten.mod", arraysStrips({ 10 }, 0));
    ASSERT_GT(sceneTestLoad(&ctx, "ten.mod"), 0);
    for (int i = 0; i < 10; i++)
        push();
    struct Row { int start, count, result; const char *printed; };
    // The limit is the 10 vertices just pushed: 6 + 4 fits, 7 + 4 does not. In the last row start
    // + count exceeds the largest 32-bit int; a wrapped sum would be negative and slip under a
    // plain comparison.
    const Row rows[] = {
        { 6, 4, 4, "" },   // ends at the last slot
        { 7, 4, 0, "woops reflect limit reached = 10\n" },
        { -1, 3, 0, "" },   // a strip without slots
        { 0, 0, 0, "" },
        { 2147483600, 100, 0, "woops reflect limit reached = 10\n" },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.start);
        std::string out = sceneTestStdout([&] {
            EXPECT_EQ(r.result, sceneFillEnvCoords(&ctx, r.start, r.count, 0));
        });
        EXPECT_EQ(r.printed, out);
    }
}

// No GL context in this test: the matrices read as the identity.
TEST(SceneEnvCoords, RulesUnderIdentityMatrices)
{
    struct Row { const char *name; float p[3], n[3]; int cube; float e[3]; };
    // The cube rows show the normal's third component negated into the second result and its
    // second component moved to the third.
    const Row rows[] = {
        { "facing", { 0, 0, -1 }, { 0, 0, 1 }, 0, { 1.5f, 1.5f, 0 } },
        { "side normal", { 0, 0, -1 }, { 1, 0, 0 }, 0, { 1.875f, 1.5f, 0 } },
        { "side point", { 1, 0, 0 }, { 1, 0, 0 }, 0, { 2.0f, 1.5f, 0 } },
        { "cube front", { 0, 0, 0 }, { 0, 0, 1 }, 1, { 0, -1, 0 } },
        { "cube top", { 0, 0, 0 }, { 0, 1, 0 }, 1, { 0, 0, 1 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const float *e = sceneEnvCoordsN(r.p, r.n, 1, r.cube);
        ASSERT_NE(nullptr, e);
        EXPECT_NEAR(r.e[0], e[0], 1e-6);
        EXPECT_NEAR(r.e[1], e[1], 1e-6);
        // The third value is compared for cube maps only; the other rows just list 0 there.
        if (r.cube) {
            EXPECT_NEAR(r.e[2], e[2], 1e-6);
        }
    }
    // Longer than the first scratch buffer of 32 entries.
    std::vector<float> positions(40 * 3, 0.0f), normals(40 * 3, 0.0f);
    for (int i = 0; i < 40; i++)
        normals[i * 3] = 1.0f;
    // The last of the 40 entries is the one checked, as it lies past the first 32. Its 1.875
    // matches the "side normal" row.
    const float *e = sceneEnvCoordsN(positions.data(), normals.data(), 40, 0);
    ASSERT_NE(nullptr, e);
    EXPECT_FLOAT_EQ(1.875f, e[39 * 3]);
    EXPECT_EQ(nullptr, sceneEnvCoordsN(positions.data(), normals.data(), 0, 0));
}

TEST(SceneFaceNormal, AxisPlanesGeneralAndDegenerate)
{
    struct Row { const char *name; float t[9]; float n[3]; };
    // The result is the cross product of the third point's edge with the second's, both from the
    // first point, so a counterclockwise triangle seen from +z faces -z. It is not scaled to unit
    // length: the general row gives (1, 1, -1). Points on a line fall back to (0, 0, 1).
    const Row rows[] = {
        { "z plane ccw", { 0, 0, 0, 1, 0, 0, 0, 1, 0 }, { 0, 0, -1 } },
        { "z plane cw", { 0, 0, 0, 0, 1, 0, 1, 0, 0 }, { 0, 0, 1 } },
        { "x plane", { 2, 0, 0, 2, 1, 0, 2, 0, 1 }, { -1, 0, 0 } },
        { "x plane reversed", { 2, 0, 0, 2, 0, 1, 2, 1, 0 }, { 1, 0, 0 } },
        { "y plane", { 0, 3, 0, 1, 3, 0, 0, 3, 1 }, { 0, 1, 0 } },
        { "general", { 0, 0, 0, 1, 0, 1, 0, 1, 1 }, { 1, 1, -1 } },
        { "on a line", { 0, 0, 0, 1, 1, 1, 2, 2, 2 }, { 0, 0, 1 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Filled with 9s, which no row expects, so a component left unwritten shows up.
        float n[3] = { 9, 9, 9 };
        EXPECT_EQ(n, sceneFaceNormal(n, r.t));
        for (int i = 0; i < 3; i++)
            EXPECT_FLOAT_EQ(r.n[i], n[i]) << i;
    }
    float n[3];
    // A null triangle gets the same fallback as a degenerate one.
    sceneFaceNormal(n, nullptr);
    EXPECT_EQ(1.0f, n[2]);
}

TEST(SceneTurnTest, ClockwiseTurns)
{
    struct Row { float p[6]; int cw; };
    // In the third row the heading goes from about -174 to 169 degrees. The plain difference of
    // 343 looks like a left turn, but across the wrap it is 17 degrees to the right. Going
    // straight on does not count as clockwise.
    const Row rows[] = {
        { { 0, 0, 1, 0, 1, -1 }, 1 },    // right turn
        { { 0, 0, 1, 0, 1, 1 }, 0 },     // left turn
        { { 0, 0, -1, -0.1f, -2, 0.1f }, 1 },   // right turn across the wrap at pi
        { { 0, 0, -1, 0, -1, 1 }, 1 },   // west, then north
        { { 0, 0, 1, 0, 2, 0 }, 0 },     // straight on
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.p[5]);
        EXPECT_EQ(r.cw, sceneTurnTest(r.p[0], r.p[1], r.p[2], r.p[3], r.p[4], r.p[5]));
    }
}
