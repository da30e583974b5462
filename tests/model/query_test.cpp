// query_test.cpp -- lookups, fallbacks, boxes, counts and texture names on models built in memory
#include "model/model.h"
#include "support_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

// Points 1..4 of a unit quad in z = 0, one layer "body" with a strip 1 2 3 4.
static Model *modelTestQuad(int mirror = 0, int axis = MODEL_AXIS_X)
{
    // The layer has to exist before its strip, since modelTestAddPolygon finds it by name and adds
    // nothing when it is missing. The strip makes two triangles over a box from (0, 0, 0) to (1,
    // 1, 0), and the tests below count on both. The caller frees the model.
    Model *model = modelCreate("quad.mod", nullptr, nullptr);
    modelTestAddPoint(model, 1, 0, 0, 0);
    modelTestAddPoint(model, 2, 1, 0, 0);
    modelTestAddPoint(model, 3, 0, 1, 0);
    modelTestAddPoint(model, 4, 1, 1, 0);
    modelTestAddLayer(model, "body", 0.2f, 0.3f, 0.4f, mirror, axis);
    modelTestAddPolygon(model, "body", { 1, 2, 3, 4 });
    return model;
}

// Expected values come as the whole minimum corner, then the whole maximum corner. The tolerance
// of 1e-5 absorbs the rounding of boxes that went through a matrix.
static void modelTestExpectBox(const float boxMin[3], const float boxMax[3],
                               float x0, float y0, float z0, float x1, float y1, float z1)
{
    EXPECT_NEAR(x0, boxMin[0], 1e-5f);
    EXPECT_NEAR(y0, boxMin[1], 1e-5f);
    EXPECT_NEAR(z0, boxMin[2], 1e-5f);
    EXPECT_NEAR(x1, boxMax[0], 1e-5f);
    EXPECT_NEAR(y1, boxMax[1], 1e-5f);
    EXPECT_NEAR(z1, boxMax[2], 1e-5f);
}

TEST(ModelLookups, LayerJointAndPoints)
{
    Model *model = modelTestQuad();
    // The last error outlives the call that set it, so it is cleared first; the null check after
    // the successful lookup then proves that finding a layer sets no message.
    modelSetError(nullptr);
    EXPECT_NE(nullptr, modelFindLayer(model, "body"));
    EXPECT_EQ(nullptr, modelLastError());
    // Layer names are matched with regard to case, so "Body" misses "body" and leaves the message
    // behind.
    EXPECT_EQ(nullptr, modelFindLayer(model, "Body"));
    EXPECT_STREQ("layer does not exist", modelLastError());
    // The joint "world" really is in the table, so the null result below comes from modelFindJoint
    // refusing that name and not from a missing record. "hip", added the same way, is found.
    ModelJoint *world = (ModelJoint *)gluiTableAdd(&model->joints, "world");
    ASSERT_NE(nullptr, world);
    gluiTableAdd(&model->joints, "hip");
    EXPECT_EQ(nullptr, modelFindJoint(model, "world"));
    EXPECT_NE(nullptr, modelFindJoint(model, "hip"));
    // Point 9 exists in the child alone. The plain lookup stays within the model's own table,
    // while the deep one goes on into the children; an id the model holds itself gives the same
    // record both ways.
    Model *child = modelCreate("child.mod", model, nullptr);
    modelTestAddPoint(child, 9, 9, 9, 9);
    modelTestAddChild(model, child, 0, 0, 0);
    EXPECT_EQ(nullptr, modelFindPoint(model, 9));
    ASSERT_NE(nullptr, modelFindPointDeep(model, 9));
    EXPECT_EQ(9.0f, modelFindPointDeep(model, 9)->x);
    EXPECT_EQ(modelFindPoint(model, 2), modelFindPointDeep(model, 2));
    // The child's point is left out: 4 is the quad alone, where a count over the tree would give
    // 5.
    EXPECT_EQ(4, modelPointCount(model));
    EXPECT_EQ(0, modelPointCount(nullptr));
    // The child hangs in the model's children table by now, so it goes with the model and must not
    // be freed separately.
    modelFree(model);
    modelSetError(nullptr);
}

// A null layer asks without a layer, and a null message means that the lookup must leave no error
// behind.
struct ColorCase { const char *layer; int point; float rgba[4]; const char *message; };

TEST(ModelLookups, ColorFallbacks)
{
    Model *model = modelTestQuad();
    ModelLayer *layer = modelFindLayer(model, "body");
    // modelTestAddLayer takes no alpha, so it is set here; the third case expects it as the fourth
    // component of the layer's own colour.
    layer->alpha = 0.6f;
    *(ModelColor *)gluiTableAdd(&layer->colors, 1) = ModelColor{ 1, 0, 0, 1 };
    *(ModelColor *)gluiTableAdd(&model->colors, 1) = ModelColor{ 0, 1, 0, 1 };
    *(ModelColor *)gluiTableAdd(&model->colors, 2) = ModelColor{ 0, 0, 1, 0.5f };
    const ColorCase cases[] = {
        { "body",    1, { 1, 0, 0, 1 },             nullptr },   // the layer's entry
        { "body",    2, { 0, 0, 1, 0.5f },          nullptr },   // then the model's
        { "body",    3, { 0.2f, 0.3f, 0.4f, 0.6f }, nullptr },   // then the layer's own colour
        { nullptr,   1, { 0, 1, 0, 1 },             nullptr },   // no layer: the model's
        { nullptr,   3, { 0.5f, 0.5f, 0.5f, 1 },    nullptr },   // the default
        { "nothing", 2, { 0, 0, 1, 0.5f },          "layer does not exist" },
        { "nothing", 3, { 0.5f, 0.5f, 0.5f, 1 },    "layer does not exist" },
    };
    for (const ColorCase &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.layer ? c.layer : "(none)") << " " << c.point);
        modelSetError(nullptr);
        // Values of -1 occur in no expected colour, so a component the lookup fails to write shows
        // up as a mismatch.
        float rgba[4] = { -1, -1, -1, -1 };
        // The result is 1 even for an unknown layer: a fallback colour still counts as an answer,
        // and only the message tells of the missing name. Of the calls here, the one with a null
        // model returns 0.
        EXPECT_EQ(1, modelPointColor(model, c.layer, c.point, rgba));
        for (int i = 0; i < 4; i++)
            EXPECT_FLOAT_EQ(c.rgba[i], rgba[i]);
        if (c.message)
            EXPECT_STREQ(c.message, modelLastError());
        else
            EXPECT_EQ(nullptr, modelLastError());
    }
    float rgba[4];
    EXPECT_EQ(0, modelPointColor(nullptr, "body", 1, rgba));
    modelFree(model);
    modelSetError(nullptr);
}

TEST(ModelLookups, NormalFallbacks)
{
    Model *model = modelTestQuad();
    ModelLayer *layer = modelFindLayer(model, "body");
    // Each of the three normals points along a different axis, so one component is enough to tell
    // which table answered: x for the layer's entry, y and z for the model's entries 1 and 2.
    ModelNormal *layerNormal = (ModelNormal *)gluiTableAdd(&layer->normals, 1);
    *layerNormal = ModelNormal{ 1, 0, 0 };
    ModelNormal *modelNormal = (ModelNormal *)gluiTableAdd(&model->normals, 1);
    *modelNormal = ModelNormal{ 0, 1, 0 };
    *(ModelNormal *)gluiTableAdd(&model->normals, 2) = ModelNormal{ 0, 0, 1 };
    EXPECT_EQ(1.0f, modelPointNormal(model, "body", 1)->x);
    EXPECT_EQ(1.0f, modelPointNormal(model, "body", 2)->z);
    EXPECT_EQ(1.0f, modelPointNormal(model, nullptr, 1)->y);
    // An unknown layer is treated like no layer and falls back to the model's normal.
    EXPECT_EQ(1.0f, modelPointNormal(model, "nothing", 1)->y);
    // Unlike colours, normals have no default. Point 3 has no entry in either table, so the result
    // is null and callers have to check it.
    EXPECT_EQ(nullptr, modelPointNormal(model, "body", 3));
    modelFree(model);
    modelSetError(nullptr);
}

TEST(ModelLookups, SlotsAndLines)
{
    Model *model = modelTestQuad();
    modelTestAddLayer(model, "wire", 1, 1, 1);
    modelTestAddLine(model, "body", { 1, 2 });
    modelTestAddLine(model, "wire", { 2, 3, 4 });
    modelTestAddLine(model, "wire", { 1 });
    // Line records are counted, not their points: "body" has one and "wire" two, the one with a
    // single point included. A null layer name sums over the layers, giving 3.
    EXPECT_EQ(1, modelCountLines(model, "body"));
    EXPECT_EQ(3, modelCountLines(model, nullptr));
    EXPECT_EQ(0, modelCountLines(model, "nothing"));
    // The slot gets number 2 while number 1 stays unused, so the lookups below show that slots go
    // by number and not by position.
    ModelImageSlot *slot = modelTestAddSlot(model, "body", 2);
    slot->mode = MODEL_IMAGE_REFLECT;
    slot->uAxis = MODEL_AXIS_Z;
    slot->vAxis = MODEL_AXIS_NEG_Y;
    slot->strength = 0.25f;
    snprintf(slot->mainTexture.name, sizeof slot->mainTexture.name, "env.tga");
    // Cleared after the line count of an unknown layer, so the null check below speaks for the
    // slot counts only: asking for the slots of a missing layer gives 0 without a message.
    modelSetError(nullptr);
    EXPECT_EQ(1, modelImageSlotCount(model, "body"));
    EXPECT_EQ(0, modelImageSlotCount(model, "nothing"));
    EXPECT_EQ(nullptr, modelLastError());
    // The starting values differ from both the slot's settings and the defaults, so an output that
    // was not written cannot pass by chance.
    int mode = -1, u = -1, v = -1;
    float strength = -1;
    EXPECT_STREQ("env.tga", modelImageSlotInfo(model, "body", 2, &mode, &u, &v, &strength));
    EXPECT_EQ(MODEL_IMAGE_REFLECT, mode);
    EXPECT_EQ(MODEL_AXIS_Z, u);
    EXPECT_EQ(MODEL_AXIS_NEG_Y, v);
    EXPECT_FLOAT_EQ(0.25f, strength);
    // Slot 1 does not exist. The call returns null but still overwrites the outputs with defaults:
    // decal mode, zero axes and strength 1, replacing what slot 2 had left there.
    EXPECT_EQ(nullptr, modelImageSlotInfo(model, "body", 1, &mode, &u, &v, &strength));
    EXPECT_EQ(MODEL_IMAGE_DECAL, mode);
    EXPECT_EQ(0, u);
    EXPECT_EQ(0, v);
    EXPECT_FLOAT_EQ(1.0f, strength);
    // With one output pointer null the call gives up before writing anything, even though slot 2
    // exists; 77 would be lost if the mode were stored first.
    mode = 77;
    EXPECT_EQ(nullptr, modelImageSlotInfo(model, "body", 2, &mode, &u, nullptr, &strength));
    EXPECT_EQ(77, mode);
    modelFree(model);
}

TEST(ModelBoxes, LayerBoxAndCentre)
{
    Model *model = modelTestQuad();
    // Point 5 is used by a line and by no polygon, so it widens the box only if lines are taken in
    // as well. The x range becomes -2 to 1, and the centre is the middle of the box, (-2 + 1) / 2
    // = -0.5, not the average of the points.
    modelTestAddPoint(model, 5, -2, 3, 4);
    modelTestAddLine(model, "body", { 5 });
    EXPECT_EQ(1, modelUpdateLayerBounds(model, "body"));
    ModelLayer *layer = modelFindLayer(model, "body");
    modelTestExpectBox(layer->boxMin, layer->boxMax, -2, 0, 0, 1, 3, 4);
    EXPECT_FLOAT_EQ(-0.5f, layer->center[0]);
    EXPECT_FLOAT_EQ(1.5f, layer->center[1]);
    EXPECT_FLOAT_EQ(2.0f, layer->center[2]);
    // a missing point leaves the box as it was
    modelTestAddPolygon(model, "body", { 1, 2, 99 });
    // Points 1 and 2 are found before 99 fails, so the new box may be stored only once all points
    // are resolved.
    EXPECT_EQ(0, modelUpdateLayerBounds(model, "body"));
    modelTestExpectBox(layer->boxMin, layer->boxMax, -2, 0, 0, 1, 3, 4);
    // A layer without polygons or lines has nothing to measure and reports 0, the same result as
    // for an unknown name.
    modelTestAddLayer(model, "empty", 1, 1, 1);
    EXPECT_EQ(0, modelUpdateLayerBounds(model, "empty"));
    EXPECT_EQ(0, modelUpdateLayerBounds(model, "nothing"));
    modelFree(model);
    modelSetError(nullptr);
}

TEST(ModelBoxes, MirroredLayersWidenTheModelBox)
{
    struct MirrorCase { int axis; float x0, y0, z0, x1, y1, z1; };
    // The triangle spans x 1 to 3, y 0 to 1 and z -1 to 2. Mirroring negates one axis and joins
    // both ranges: x gains -3 to -1 and becomes -3 to 3, y becomes -1 to 1, and z gains -2 to 1
    // and becomes -2 to 2.
    const MirrorCase cases[] = {
        { MODEL_AXIS_X,     -3, 0, -1, 3, 1, 2 },
        { MODEL_AXIS_Y,      1, -1, -1, 3, 1, 2 },
        { MODEL_AXIS_Z,      1, 0, -2, 3, 1, 2 },
        { MODEL_AXIS_NEG_X,  1, 0, -1, 3, 1, 2 },   // codes 4 to 6 add nothing
    };
    for (const MirrorCase &c : cases) {
        SCOPED_TRACE(c.axis);
        Model *model = modelCreate("m.mod", nullptr, nullptr);
        modelTestAddPoint(model, 1, 1, 0, -1);
        modelTestAddPoint(model, 2, 3, 1, 2);
        modelTestAddPoint(model, 3, 2, 0, 0);
        modelTestAddLayer(model, "glass", 1, 1, 1, 1, c.axis);
        modelTestAddPolygon(model, "glass", { 1, 2, 3 });
        EXPECT_EQ(1, modelUpdateBounds(model));
        modelTestExpectBox(model->boxMin, model->boxMax, c.x0, c.y0, c.z0, c.x1, c.y1, c.z1);
        // Point 42 does not exist, so the mirrored pass returns 0, and the box from the update
        // before must come through unchanged.
        modelTestAddLine(model, "glass", { 42 });
        EXPECT_EQ(0, modelBoundsAddMirrored(model));
        modelTestExpectBox(model->boxMin, model->boxMax, c.x0, c.y0, c.z0, c.x1, c.y1, c.z1);
        modelFree(model);
    }
}

TEST(ModelBoxes, TreeUnderAMatrix)
{
    // a model without points: the first child's box replaces the zero box
    Model *top = modelCreate("top.mod", nullptr, nullptr);
    Model *child = modelTestQuad();
    // The child's stored box has to be up to date first, because modelBoundsUnder works from
    // stored corners and not from the points of the child.
    EXPECT_EQ(1, modelUpdateBounds(child));
    modelTestAddChild(top, child, 10, 0, 0);
    GluiMatrix identity;
    gluiMatIdentity(&identity);
    // The walk down the tree applies the child's placement on the way. This copy proves that the
    // caller's matrix comes back as it was.
    GluiMatrix kept = identity;
    ModelBox box = modelBoundsUnder(top, &identity);
    // The quad's 0 to 1 moves by 10 to 10 to 11. Had the empty parent's zero box been joined in,
    // the minimum x would be 0.
    modelTestExpectBox(box.min, box.max, 10, 0, 0, 11, 1, 0);
    EXPECT_EQ(0, memcmp(&kept, &identity, sizeof kept));
    EXPECT_EQ(1, modelUpdateBounds(top));
    modelTestExpectBox(top->boxMin, top->boxMax, 10, 0, 0, 11, 1, 0);
    // a model with points keeps them inside the box
    modelTestAddPoint(top, 1, -1, -1, -1);
    EXPECT_EQ(1, modelUpdateBounds(top));
    modelTestExpectBox(top->boxMin, top->boxMax, -1, -1, -1, 11, 1, 0);
    // only the two stored corners are transformed: 45 degrees about z
    ModelChild *placement = (ModelChild *)gluiTableGet(&top->children, 0, 1);
    // The child's far corner (1, 1, 0) turns to x = c - c = 0 and y = c + c = 1.4142135, and its
    // near corner stays at the origin, hence the expected box of zero width in x.
    const float c = sqrtf(0.5f);
    const float rotation[9] = { c, -c, 0, c, c, 0, 0, 0, 1 };
    memcpy(placement->rotation, rotation, sizeof rotation);
    placement->position[0] = 0;
    // Without its point the top model adds nothing of its own again. Its stored box still runs
    // from -1 to 11 from the last update, and the result below shows that it is not used. A null
    // matrix also works as the starting point.
    gluiTableRemove(&top->points, 1);
    box = modelBoundsUnder(top, nullptr);
    modelTestExpectBox(box.min, box.max, 0, 0, 0, 0, 1.4142135f, 0);
    // The extent is maximum minus minimum for each axis: 0 in x and 1.4142135 in y.
    float extent[3];
    modelBoundsExtent(top, nullptr, extent);
    EXPECT_NEAR(0.0f, extent[0], 1e-5f);
    EXPECT_NEAR(1.4142135f, extent[1], 1e-5f);
    box = modelBoundsUnder(nullptr, nullptr);
    modelTestExpectBox(box.min, box.max, 0, 0, 0, 0, 0, 0);
    modelFree(top);
}

TEST(ModelCounts, TrianglesAndVertexEntries)
{
    struct CountCase { int mirror; int slots; float strength; int mode; int triangles; int vertices; };
    // A strip of 4 points gives 2 triangles and 4 vertex entries, and mirroring doubles both.
    // Smooth image passes multiply the vertex entries only: 8 entries times 2 slots make 16, and
    // one slot of strength 0.5 also reaches 16 through its extra pass. In the last two rows the
    // weak slot adds no pass.
    const CountCase cases[] = {
        { 0, 0, 1.0f, 0,                    2, 4 },
        { 1, 0, 1.0f, 0,                    4, 8 },
        { 1, 2, 1.0f, MODEL_IMAGE_SMOOTH,   4, 16 },
        { 1, 1, 0.5f, MODEL_IMAGE_SMOOTH,   4, 16 },   // a weak first pass adds one
        { 0, 1, 0.5f, MODEL_IMAGE_DISPLACE, 2, 4 },
        { 0, 1, 0.5f, 0,                    2, 4 },
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirror << " " << c.slots << " " << c.strength);
        Model *model = modelTestQuad(c.mirror);
        for (int n = 1; n <= c.slots; n++) {
            ModelImageSlot *slot = modelTestAddSlot(model, "body", n);
            slot->mode = c.mode;
            slot->strength = c.strength;
        }
        // Starting at -1 shows that the total is stored and not added to what the variable held.
        int triangles = -1;
        EXPECT_EQ(c.triangles, modelCountPrimitives(model, &triangles));
        EXPECT_EQ(c.triangles, triangles);
        EXPECT_EQ(c.vertices, modelCountVertices(model));
        modelFree(model);
    }
    // children count too, and lines add their points
    Model *top = modelTestQuad();
    modelTestAddLine(top, "body", { 1, 2, 3 });
    modelTestAddChild(top, modelTestQuad(1), 0, 0, 0);
    int triangles = 0;
    EXPECT_EQ(6, modelCountPrimitives(top, &triangles));
    EXPECT_EQ(4 + 3 + 8, modelCountVertices(top));
    EXPECT_EQ(1, modelResetRenderIndices(top));
    // The polygon checked belongs to the child, which proves that the reset goes down the tree.
    // The helper had zeroed its starts, so -1 can only come from the reset.
    ModelChild *placement = (ModelChild *)gluiTableGet(&top->children, 0, 1);
    ModelLayer *layer = modelFindLayer(placement->model, "body");
    ModelPolygon *polygon = (ModelPolygon *)gluiTableGet(&layer->polygons, 0, 1);
    for (int k = 0; k < MODEL_PASS_COUNT; k++)
        EXPECT_EQ(-1, polygon->passStarts[k]);
    EXPECT_EQ(0, modelResetRenderIndices(nullptr));
    modelFree(top);
}

// A slot of the layer with its textures named and, where asked, holding pixels.
static void modelTestNameSlot(Model *model, const char *layer, int number, const char *main,
                              const char *mirror, int mode = MODEL_IMAGE_SMOOTH)
{
    // One static pixel stands in for all images. It was not obtained from modelImageLoad, so
    // modelTestForgetPixels has to run before modelFree.
    static unsigned char pixel[3];
    ModelImageSlot *slot = modelTestAddSlot(model, layer, number);
    slot->mode = mode;
    if (main) {
        snprintf(slot->mainTexture.name, sizeof slot->mainTexture.name, "%s", main);
        // A cube map slot keeps its name but gets no pixels in the main texture.
        slot->mainTexture.pixels = mode == MODEL_IMAGE_CUBEMAP ? nullptr : pixel;
    }
    if (mirror) {
        snprintf(slot->mirrorTexture.name, sizeof slot->mirrorTexture.name, "%s", mirror);
        slot->mirrorTexture.pixels = pixel;
    }
    snprintf(slot->alphaTexture.name, sizeof slot->alphaTexture.name, "alpha.tga");
    slot->alphaTexture.pixels = pixel;   // alpha textures are never listed
}

// Takes the fake pixels back out so that freeing releases nothing.
static void modelTestForgetPixels(Model *model)
{
    // The loop runs over the capacity and not the number of entries, so unused places come back
    // null and are skipped.
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)gluiTableGet(&model->layers, i, 0);
        for (int j = 0; layer && j < layer->imageSlots.capacity; j++) {
            ModelImageSlot *slot = (ModelImageSlot *)gluiTableGet(&layer->imageSlots, j, 0);
            if (slot)
                slot->mainTexture.pixels = slot->mirrorTexture.pixels = slot->alphaTexture.pixels = nullptr;
        }
    }
    // Children are visited too, because freeing the top model frees them along with their
    // textures.
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)gluiTableGet(&model->children, i, 0);
        if (child && child->model)
            modelTestForgetPixels(child->model);
    }
}

TEST(ModelTextureNames, ListedInOrder)
{
    Model *model = modelTestQuad();
    EXPECT_EQ(nullptr, modelTextureNames(model));
    modelTestNameSlot(model, "body", 1, "a.tga", nullptr);
    // A space goes in front of a name, the first one included.
    EXPECT_STREQ(" a.tga", modelTextureNames(model));
    modelTestNameSlot(model, "body", 2, "b.tga", "m.tga");
    modelTestNameSlot(model, "body", 3, "sky", nullptr, MODEL_IMAGE_CUBEMAP);
    Model *child = modelTestQuad();
    modelTestNameSlot(child, "body", 1, "a.tga", nullptr);
    modelTestAddChild(model, child, 0, 0, 0);
    // The order is by slot, main texture before mirror texture, then the children. "a.tga" appears
    // twice because repeats are kept, while "sky" has no pixels and is left out.
    EXPECT_STREQ(" a.tga b.tga m.tga a.tga", modelTextureNames(model));
    modelTestForgetPixels(model);
    // The names are still in the slots; with the pixels gone nothing is listed, and the result is
    // null rather than an empty string.
    EXPECT_EQ(nullptr, modelTextureNames(model));
    EXPECT_EQ(nullptr, modelTextureNames(nullptr));
    modelFree(model);
}

TEST(ModelTextureNames, ALongListSkipsWhatDoesNotFit)
{
    Model *model = modelTestQuad();
    std::string name(120, 'n');
    // With its digit a name has 121 characters, and its leading space makes 122.
    for (int n = 1; n <= 9; n++)
        modelTestNameSlot(model, "body", n, (name + std::to_string(n)).c_str(), nullptr);
    // The short name sits in a later layer, so it is reached only after the ninth long one was
    // passed over.
    modelTestAddLayer(model, "tail", 1, 1, 1);
    modelTestNameSlot(model, "tail", 1, "t.tga", nullptr);
    const char *list = modelTextureNames(model);
    ASSERT_NE(nullptr, list);
    // eight names of 121 characters fit (976 bytes), the ninth not; the short one still does
    EXPECT_EQ(8u * 122 + 6, strlen(list));
    // Eight long entries take 976 characters, so the tail begins there. A ninth would have reached
    // 1098, while the 6 characters of the tail end at 982.
    EXPECT_STREQ(" t.tga", list + 8 * 122);
    modelTestForgetPixels(model);
    modelFree(model);
}

TEST(ModelVectors, NormalOfATriangle)
{
    // The edges p2 - p1 and p3 - p1 have the cross product (0, 0, 1), yet the expected normal is
    // (0, 0, -1): the function takes the opposite winding. Swapping two points would flip the
    // sign.
    const float p1[3] = { 0, 0, 0 }, p2[3] = { 1, 0, 0 }, p3[3] = { 0, 1, 0 };
    float n[3];
    // The output array is returned as well, so that a call can be used as an argument.
    EXPECT_EQ(n, modelTriangleNormal(n, p1, p2, p3));
    EXPECT_FLOAT_EQ(0.0f, n[0]);
    EXPECT_FLOAT_EQ(0.0f, n[1]);
    EXPECT_FLOAT_EQ(-1.0f, n[2]);
    // The length is 5, so 3 and 4 become 0.6 and 0.8.
    float v[3] = { 0, 3, 4 };
    modelNormalize(v);
    EXPECT_FLOAT_EQ(0.6f, v[1]);
    EXPECT_FLOAT_EQ(0.8f, v[2]);
    // A zero vector has no direction; it has to stay zero instead of being divided by its length.
    float zero[3] = { 0, 0, 0 };
    modelNormalize(zero);
    EXPECT_EQ(0.0f, zero[0]);
    EXPECT_EQ(0.0f, zero[2]);
    // a degenerate triangle gives a zero vector, not NaN
    modelTriangleNormal(n, p1, p2, p2);
    // With p3 equal to p2 both edges are the same and their cross product is zero, which reaches
    // the normalizing step as a zero length.
    EXPECT_FALSE(std::isnan(n[0]) || std::isnan(n[1]) || std::isnan(n[2]));
}
