// build_test.cpp -- the building operations: checks, derived boxes and flags, images, the lookup index
#include "model/build.h"
#include "model/build_box.h"
#include "support_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// Drives the model-building calls on small models and checks their results, the error text, the
// records left in the tables and the boxes and flags derived from them. Models get a path inside a
// fixture folder that is made on first use and removed at exit, so image names resolve to the
// files written there. The last error, the pending UVs and the image count are reached without a
// model, so tests reset the first two where leftovers would matter and free their models before
// expecting no images. The last test replays one random sequence on two models and compares them.
static std::string buildTestFolder;   // this run's own folder of fixtures

// Removes the fixtures when the run ends.
static void buildTestRemove()
{
    std::filesystem::remove_all(buildTestFolder);
}

// A folder of this run's own, with the images the tests use.
static std::string buildTestDir()
{
    // A reference, not a copy: the assignment below must reach the global, because the exit
    // handler reads the folder's name from there.
    std::string &dir = buildTestFolder;
    if (dir.empty()) {
        dir = modelTestPath("model_build_" + std::to_string(std::random_device{}()) + "/");
        std::filesystem::create_directories(dir);
        // Registered in the branch that runs once, so the handler is not queued again for each
        // model a test makes.
        atexit(buildTestRemove);
        std::vector<unsigned char> rgb(8 * 8 * 3, 0);
        // Steps by three bytes, so i / 3 is the pixel number: pixel 0 becomes (10, 0, 0), pixel 1
        // becomes (255, 0, 0), and green and blue stay 0 throughout.
        for (size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = (i / 3) % 2 ? 255 : 10;   // every other pixel is the key (255, 0, 0)
        }
        modelTestWriteTga(dir + "main.tga", 8, 8, rgb.data());
        // Solid in the key colour, so keying by (255, 0, 0) makes the whole mirror image
        // invisible. The grey 90 of the next file comes back later as an alpha value.
        modelTestWriteSolidTga(dir + "mirror.tga", 8, 8, 255, 0, 0);
        modelTestWriteSolidTga(dir + "alpha.tga", 8, 8, 90, 90, 90);
    }
    return dir;
}

// No m.mod is written: the path serves to place the model in the fixture folder. The caller owns
// the model and must pass it to modelFree.
static Model *buildTestModel()
{
    std::string path = buildTestDir() + "m.mod";
    return modelCreate(path.c_str(), nullptr, nullptr);
}

// A model with points 1..4 of a unit square and the layer "a".
static Model *buildTestSquare()
{
    Model *model = buildTestModel();
    modelAddPoint(model, 1, 0, 0, 0);
    modelAddPoint(model, 2, 1, 0, 0);
    modelAddPoint(model, 3, 0, 1, 0);
    modelAddPoint(model, 4, 1, 1, 0);
    // After the colour come the single-sided and mirror flags, both off here, so the model's box
    // is not widened by a mirrored copy.
    modelAddLayer(model, "a", 1, 0, 0, 0, 0, MODEL_AXIS_X);
    return model;
}

// Gives a missing message a text of its own, since building a std::string from a null pointer is
// undefined. "(none)" therefore means that no error is set.
static const char *buildTestError()
{
    const char *error = modelLastError();
    return error ? error : "(none)";
}

TEST(ModelBuildLayers, DuplicatesAndDefaults)
{
    Model *model = buildTestModel();
    // Plants a message, without which the null check after the first layer would pass even if
    // nothing had been cleared.
    modelSetError("earlier");
    ASSERT_EQ(1, modelAddLayer(model, "body", 0.5f, 2.0f, -1.0f, 1, 0, MODEL_AXIS_X));
    EXPECT_EQ(nullptr, modelLastError());   // a first layer line clears an earlier message
    ModelLayer *layer = modelFindLayer(model, "body");
    ASSERT_NE(nullptr, layer);
    EXPECT_STREQ("body", layer->name);
    EXPECT_EQ(2.0f, layer->green);   // not clamped
    EXPECT_EQ(1.0f, layer->alpha);
    EXPECT_EQ(1, layer->singleSided);
    EXPECT_EQ(0, layer->mirror);
    EXPECT_EQ(MODEL_AXIS_X, layer->mirrorAxis);
    EXPECT_EQ(0, layer->transparent);
    EXPECT_EQ(0, modelAddLayer(model, "body", 1, 1, 1, 0, 0, MODEL_AXIS_X));
    EXPECT_STREQ("duplicate layer name not allowed", buildTestError());
    // Clears the duplicate-name message, so that the null check below speaks for the long name
    // alone.
    modelSetError(nullptr);
    std::string longName(128, 'n');
    EXPECT_EQ(0, modelAddLayer(model, longName.c_str(), 1, 1, 1, 0, 0, MODEL_AXIS_X));
    EXPECT_EQ(nullptr, modelLastError());   // refused without a message
    // Dropping one character leaves 127, the longest name accepted; 128 is refused.
    EXPECT_EQ(1, modelAddLayer(model, longName.substr(1).c_str(), 1, 1, 1, 0, 0, MODEL_AXIS_X));
    modelFree(model);
}

TEST(ModelBuildLayers, TransparencyAndShaders)
{
    // Alpha becomes 1 - t, so 0.25 gives 0.75. A value outside 0 to 1 is refused and leaves both
    // alpha and the flag as they were.
    struct TransparencyCase { float t; int result; float alpha; int transparent; };
    const TransparencyCase cases[] = {
        { 0.25f, 1, 0.75f, 1 },
        { 0.0f, 1, 1.0f, 0 },
        { 1.5f, 0, 1.0f, 0 },
        { -0.1f, 0, 1.0f, 0 },
    };
    for (const TransparencyCase &c : cases) {
        SCOPED_TRACE(c.t);
        // A fresh model for each case: the transparent flag stays set once raised, so a shared
        // layer would carry the first case's result into the others.
        Model *model = buildTestSquare();
        EXPECT_EQ(c.result, modelSetTransparency(model, "a", c.t));
        ModelLayer *layer = modelFindLayer(model, "a");
        EXPECT_FLOAT_EQ(c.alpha, layer->alpha);
        EXPECT_EQ(c.transparent, layer->transparent);
        modelFree(model);
    }
    Model *model = buildTestSquare();
    ASSERT_EQ(1, modelSetTransparency(model, "a", 0.5f));
    ASSERT_EQ(1, modelSetTransparency(model, "a", 0.0f));
    EXPECT_EQ(1, modelFindLayer(model, "a")->transparent);   // never cleared
    EXPECT_EQ(0, modelSetTransparency(model, "none", 0.5f));
    EXPECT_STREQ("layer does not exist", buildTestError());

    EXPECT_EQ(1, modelAddShader(model, "a", "vertex", "v.vsh"));
    EXPECT_EQ(0, modelFindLayer(model, "a")->pixelShader);
    EXPECT_EQ(1, modelAddShader(model, "a", "pixel", "v.vsh"));   // same file: updated
    EXPECT_EQ(0, modelAddShader(model, "a", "geometry", "g.sh"));
    ModelLayer *layer = modelFindLayer(model, "a");
    EXPECT_EQ(1, layer->pixelShader);
    // Shaders are found by file name, so naming "v.vsh" again changed its kind in place, and the
    // refused "geometry" call left no record.
    EXPECT_EQ(1, gluiTableCount(&layer->shaders));
    ModelShader *shader = (ModelShader *)gluiTableFind(&layer->shaders, "v.vsh");
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ(MODEL_SHADER_PIXEL, shader->kind);
    EXPECT_STREQ("v.vsh", shader->fileName);
    modelFree(model);
}

TEST(ModelBuildPoints, BoxGrowsAndNeverShrinks)
{
    Model *model = buildTestModel();
    // Id 0 is not a usable point id. The refusal must not start the box either, or the first real
    // point would not be the whole box.
    EXPECT_EQ(0, modelAddPoint(model, 0, 1, 1, 1));
    ASSERT_EQ(1, modelAddPoint(model, 5, 2, 3, 4));
    EXPECT_EQ(2.0f, model->boxMin[0]);   // the first point is the box
    EXPECT_EQ(4.0f, model->boxMax[2]);
    // Point 6 takes the box to x = -1 and y = 5. Moving it to the origin then lowers the z minimum
    // to 0, while -1 and 5 remain although no point lies there any more.
    ASSERT_EQ(1, modelAddPoint(model, 6, -1, 5, 4));
    ASSERT_EQ(1, modelAddPoint(model, 6, 0, 0, 0));   // moved
    EXPECT_EQ(2, modelPointCount(model));
    EXPECT_EQ(0.0f, modelFindPoint(model, 6)->x);
    EXPECT_EQ(-1.0f, model->boxMin[0]);
    EXPECT_EQ(5.0f, model->boxMax[1]);
    EXPECT_EQ(0.0f, model->boxMin[2]);
    modelFree(model);
}

TEST(ModelBuildPoints, ColoursClampAndMarkTransparency)
{
    Model *model = buildTestSquare();
    int strip[3] = { 1, 2, 3 };
    // This strip must exist before the model-level colour is added: its use of point 3 is what
    // makes layer "a" transparent further down.
    ASSERT_NE(0, modelAddPolygon(model, "a", 3, strip, 0));
    modelAddLayer(model, "later", 1, 1, 1, 0, 0, MODEL_AXIS_X);

    // Out-of-range channels are clamped rather than refused: 2.0 becomes 1 and -1.0 becomes 0. The
    // full alpha leaves the layer opaque.
    ASSERT_EQ(1, modelAddColor(model, "a", 4, 2.0f, -1.0f, 0.5f, 1.0f));
    ModelColor *color = (ModelColor *)gluiTableFind(&modelFindLayer(model, "a")->colors, 4);
    ASSERT_NE(nullptr, color);
    EXPECT_EQ(1.0f, color->red);
    EXPECT_EQ(0.0f, color->green);
    EXPECT_EQ(0.5f, color->blue);
    EXPECT_EQ(1.0f, color->alpha);
    EXPECT_EQ(0, modelFindLayer(model, "a")->transparent);

    // model level: only layers whose strips already use the point
    ASSERT_EQ(1, modelAddColor(model, "", 3, 1, 1, 1, 0.5f));
    // Uses point 3 only after its half-transparent colour was stored, so "later" stays opaque:
    // adding a strip does not look back at model-level colours.
    int later[3] = { 3, 2, 4 };
    modelAddPolygon(model, "later", 3, later, 0);
    EXPECT_EQ(1, modelFindLayer(model, "a")->transparent);
    EXPECT_EQ(0, modelFindLayer(model, "later")->transparent);
    EXPECT_NE(nullptr, gluiTableFind(&model->colors, 3));

    ASSERT_EQ(1, modelAddColor(model, "later", 4, 1, 1, 1, -2.0f));   // judged before clamping
    EXPECT_EQ(1, modelFindLayer(model, "later")->transparent);

    // A colour needs an existing point, and the square has only 1 to 4. Normals differ here: the
    // next test gives one to the absent point 9.
    EXPECT_EQ(0, modelAddColor(model, "a", 9, 1, 1, 1, 1));
    EXPECT_STREQ("colour defined for an undefined point", buildTestError());
    EXPECT_EQ(0, modelAddColor(model, "a", 0, 1, 1, 1, 1));
    modelFree(model);
}

TEST(ModelBuildPoints, NormalsAreUnitLength)
{
    struct NormalCase { float in[3]; float out[3]; };
    // The vector (3, 4, 0) has length 5, hence 0.6 and 0.8. The same ratio at 1e30 must survive,
    // although 9e60 does not fit in a float. Input without a usable direction becomes (0, 0, 1).
    const NormalCase cases[] = {
        { { 0, 0, 5 }, { 0, 0, 1 } },
        { { 3, 4, 0 }, { 0.6f, 0.8f, 0 } },
        { { NAN, 1, 0 }, { 0, 0, 1 } },
        { { INFINITY, 0, 0 }, { 0, 0, 1 } },
        { { 0, 0, 0 }, { 0, 0, 1 } },            // no direction: a unit vector all the same
        { { 3e30f, 4e30f, 0 }, { 0.6f, 0.8f, 0 } },   // squares would overflow
    };
    Model *model = buildTestSquare();
    for (const NormalCase &c : cases) {
        SCOPED_TRACE(c.in[0]);
        // The empty layer name selects the model's own table. Each case reuses id 9, so from the
        // second one on this also checks that a normal is overwritten.
        ASSERT_EQ(1, modelAddNormal(model, "", 0, 9, c.in[0], c.in[1], c.in[2]));   // no such point needed
        ModelNormal *n = (ModelNormal *)gluiTableFind(&model->normals, 9);
        EXPECT_NEAR(c.out[0], n->x, 1e-6);
        EXPECT_NEAR(c.out[1], n->y, 1e-6);
        EXPECT_NEAR(c.out[2], n->z, 1e-6);
    }
    // The argument after the layer name picks the table: 0 stores in normals, 1 in surfaceNormals,
    // and 2 is refused below.
    ASSERT_EQ(1, modelAddNormal(model, "a", 1, 2, 0, 2, 0));
    EXPECT_NE(nullptr, gluiTableFind(&modelFindLayer(model, "a")->surfaceNormals, 2));
    EXPECT_EQ(nullptr, gluiTableFind(&modelFindLayer(model, "a")->normals, 2));
    EXPECT_EQ(0, modelAddNormal(model, "", 2, 2, 0, 0, 1));   // no third kind
    EXPECT_EQ(0, modelAddNormal(model, "", 0, 0, 0, 0, 1));
    modelFree(model);
}

TEST(ModelBuildStrips, RefusedStripsAddNothing)
{
    Model *model = buildTestSquare();
    struct StripCase { const char *what; const char *layer; std::vector<int> ids; int extra; };
    const StripCase cases[] = {
        { "missing point", "a", { 1, 2, 9 }, 0 },
        { "extra value 5", "a", { 1, 2, 3 }, 5 },
        { "negative extra", "a", { 1, 2, 3 }, -1 },
        { "two points", "a", { 1, 2 }, 0 },
        { "no such layer", "b", { 1, 2, 3 }, 0 },
    };
    for (const StripCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for every case, since most of them expect no message at all and would otherwise
        // see one left by an earlier call.
        modelSetError(nullptr);
        EXPECT_EQ(0, modelAddPolygon(model, c.layer, (int)c.ids.size(), c.ids.data(), c.extra));
        // Looks at layer "a" even when the case names "b", so a strip that landed in the wrong
        // layer would show too.
        EXPECT_EQ(0, gluiTableCount(&modelFindLayer(model, "a")->polygons));
        EXPECT_EQ(std::string(c.layer) == "b" ? "layer does not exist" : "(none)",
                  std::string(buildTestError()));
    }
    int one = 4;
    EXPECT_EQ(0, modelAddLine(model, "a", 0, &one, 0));
    // One point is enough for a line, while a polygon needs three. The extra value 4 is accepted
    // here and 5 was refused above, which marks the upper end of the range.
    int first = modelAddLine(model, "a", 1, &one, 4);
    EXPECT_NE(0, first);
    Model *other = buildTestSquare();
    int strip[3] = { 1, 2, 3 };
    // The counter is shared between models as well: this strip in another model follows directly
    // on the line's number. Points and layers, added in between, take no number.
    EXPECT_EQ(first + 1, modelAddPolygon(other, "a", 3, strip, 0));   // one counter for both kinds
    modelFree(other);
    modelFree(model);
}

TEST(ModelBuildStrips, LayerBoxAndMirroredModelBox)
{
    Model *model = buildTestModel();
    modelAddPoint(model, 1, 1, 0, 0);
    modelAddPoint(model, 2, 3, 2, 0);
    modelAddPoint(model, 3, 2, 1, 5);
    modelAddLayer(model, "m", 1, 1, 1, 0, 1, MODEL_AXIS_X);
    int strip[3] = { 1, 2, 3 };
    int serial = modelAddPolygon(model, "m", 3, strip, 2);
    ASSERT_NE(0, serial);
    ModelPolygon *polygon = (ModelPolygon *)gluiTableFind(&modelFindLayer(model, "m")->polygons, serial);
    ASSERT_NE(nullptr, polygon);
    EXPECT_EQ(3, polygon->count);
    EXPECT_EQ(2, polygon->extraValue);
    EXPECT_EQ(3, polygon->pointIds[2]);
    EXPECT_NE(strip, polygon->pointIds);   // its own copy
    EXPECT_EQ(0, polygon->passStarts[0]);
    EXPECT_EQ(-3.0f, model->boxMin[0]);    // the mirrored copy reaches x = -3
    EXPECT_EQ(3.0f, model->boxMax[0]);
    // The layer's box leaves the mirrored copy out: x from 1 to 3 gives the centre 2, and z from 0
    // to 5 gives 2.5. Only the model's box reaches to -3.
    ModelLayer *layer = modelFindLayer(model, "m");
    EXPECT_EQ(1.0f, layer->boxMin[0]);
    EXPECT_EQ(2.0f, layer->boxMax[1]);
    EXPECT_EQ(2.0f, layer->center[0]);
    EXPECT_EQ(2.5f, layer->center[2]);
    modelFree(model);
}

TEST(ModelBuildImages, PlanarProjection)
{
    const ModelBox box = { { 0, 0, 0 }, { 2, 4, 6 } };
    struct AxisCase { int axis; float value; };
    const AxisCase cases[] = {
        { MODEL_AXIS_X, 0.25f }, { MODEL_AXIS_NEG_X, 0.75f }, { MODEL_AXIS_Y, 0.25f },
        { MODEL_AXIS_NEG_Y, 0.75f }, { MODEL_AXIS_Z, 0.25f }, { MODEL_AXIS_NEG_Z, 0.75f },
        { MODEL_AXIS_NONE, 0.0f }, { 7, 0.0f },
    };
    for (const AxisCase &c : cases) {
        SCOPED_TRACE(c.axis);
        // X is measured from the minimum: 0.5 / 2 = 0.25. Y and Z are measured from the maximum:
        // (4 - 3) / 4 and (6 - 4.5) / 6 are both 0.25. A negative axis gives 1 minus that, and an
        // unknown axis such as 7 gives 0.
        ModelUV uv = modelPlanarUV(0.5f, 3.0f, 4.5f, &box, c.axis, c.axis);
        EXPECT_FLOAT_EQ(c.value, uv.u);
        EXPECT_FLOAT_EQ(c.value, uv.v);
    }
    ModelUV none = modelPlanarUV(1, 1, 1, nullptr, MODEL_AXIS_X, MODEL_AXIS_Y);
    EXPECT_EQ(0.0f, none.u);
    EXPECT_EQ(0.0f, none.v);
    const ModelBox flat = { { 0, 0, 0 }, { 2, 4, 0 } };   // no division by a zero extent
    // With no depth the position along z counts as 0, so Z, which runs down from 1, gives 1 and
    // its negative gives 0.
    ModelUV onFlat = modelPlanarUV(1, 1, 0, &flat, MODEL_AXIS_Z, MODEL_AXIS_NEG_Z);
    EXPECT_EQ(1.0f, onFlat.u);
    EXPECT_EQ(0.0f, onFlat.v);
}

TEST(ModelBuildImages, PendingUVsGoToTheNextNewSlot)
{
    // Pending UVs outlive the test that made them, so leftovers would spoil the counts below.
    modelClearPendingUVs();
    Model *model = buildTestSquare();
    // Layer "a" has no image slot 2 yet, so the UV is accepted but waits in the pending list.
    ASSERT_EQ(1, modelSetUV(model, "a", 2, 3, 0.25f, 0.5f));
    EXPECT_EQ(1, modelPendingUVCount());
    EXPECT_EQ(0, modelSetUV(model, "b", 2, 3, 0, 0));
    EXPECT_STREQ("cannot find layer for uvee", buildTestError());
    EXPECT_EQ(0, modelSetUV(model, "a", 2, 9, 0, 0));
    EXPECT_STREQ("uvee point not found in model", buildTestError());

    modelAddLayer(model, "other", 1, 1, 1, 0, 0, MODEL_AXIS_X);
    std::string main = "main.tga";
    // The waiting UV was given for slot 2 of "a", yet slot 5 of "other" receives it: what counts
    // is which slot is created next, not the layer or number named earlier.
    ASSERT_EQ(1, modelSetImage(model, "other", 5, main.c_str(), MODEL_IMAGE_SMOOTH, 0, 0, 1.0f));
    EXPECT_EQ(0, modelPendingUVCount());
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&modelFindLayer(model, "other")->imageSlots, 5);
    ModelUV *uv = (ModelUV *)gluiTableFind(&slot->uvs, 3);
    ASSERT_NE(nullptr, uv);
    EXPECT_EQ(0.25f, uv->u);
    EXPECT_EQ(0.5f, uv->v);

    ASSERT_EQ(1, modelSetUV(model, "other", 5, 4, 0.75f, 1.0f));   // the slot exists now
    EXPECT_EQ(0, modelPendingUVCount());
    // Point 3 came from the pending list and point 4 was stored directly.
    EXPECT_EQ(2, gluiTableCount(&slot->uvs));
    modelFree(model);
}

TEST(ModelBuildImages, SlotsTargetsAndRefusals)
{
    Model *model = buildTestSquare();
    int strip[4] = { 1, 2, 3, 4 };
    modelAddPolygon(model, "a", 4, strip, 0);
    struct RefusedCase { const char *what; const char *file; int type; int slot; };
    // The unreadable file must stay last, because the check after the loop expects the message it
    // leaves behind.
    const RefusedCase refused[] = {
        { "no file", nullptr, 2, 1 }, { "empty file", "", 2, 1 }, { "type 10", "main.tga", 10, 1 },
        { "slot 0", "main.tga", 2, 0 }, { "unreadable", "gone.tga", 2, 1 },
    };
    for (const RefusedCase &c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, modelSetImage(model, "a", c.slot, c.file, c.type, 0, 0, 1.0f));
    }
    EXPECT_NE(nullptr, strstr(buildTestError(), "gone.tga"));   // the reader's message

    // The type decides which texture is filled. A mirror image creates the slot but leaves its
    // drawing mode at none and its main texture unnamed.
    ASSERT_EQ(1, modelSetImage(model, "a", 3, "mirror.tga", MODEL_IMAGE_MIRROR, 0, 0, 0.5f));
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&modelFindLayer(model, "a")->imageSlots, 3);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(MODEL_IMAGE_NONE, slot->mode);
    EXPECT_STREQ("mirror.tga", slot->mirrorTexture.name);
    EXPECT_NE(nullptr, slot->mirrorTexture.pixels);
    EXPECT_STREQ("", slot->mainTexture.name);
    EXPECT_EQ(1, slot->needsUpload);

    ASSERT_EQ(1, modelSetImage(model, "a", 3, "main.tga", MODEL_IMAGE_DECAL, MODEL_AXIS_X, MODEL_AXIS_NONE, 0.5f));
    EXPECT_EQ(MODEL_IMAGE_DECAL, slot->mode);
    EXPECT_EQ(MODEL_AXIS_X, slot->uAxis);
    EXPECT_EQ(MODEL_AXIS_NONE, slot->vAxis);
    EXPECT_EQ(0.5f, slot->strength);
    EXPECT_EQ(8, slot->mainTexture.width);
    // One UV for each point the layer's strip uses. With an axis given, the image call makes them
    // itself, without any modelSetUV.
    EXPECT_EQ(4, gluiTableCount(&slot->uvs));   // projected over the quad
    ASSERT_EQ(1, modelSetImage(model, "a", 3, "main.tga", MODEL_IMAGE_NONE, 0, MODEL_AXIS_Y, 1.0f));
    EXPECT_EQ(MODEL_IMAGE_DECAL, slot->mode);   // type 0 keeps the mode, an axis 0 keeps the axis
    EXPECT_EQ(MODEL_AXIS_X, slot->uAxis);
    EXPECT_EQ(MODEL_AXIS_Y, slot->vAxis);
    // The slot loaded main.tga twice but holds one reference. A count of 2 would mean that
    // replacing a texture keeps the old reference, and the image would outlive the model.
    EXPECT_EQ(1, modelImageFind(modelPathJoin(model, "main.tga"))->refCount);   // released, then loaded again
    modelFree(model);
    // The slot held both a main and a mirror image, so zero shows that freeing the model gives
    // back each texture of a slot.
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelBuildImages, ColourKeysAndAlphaImages)
{
    Model *model = buildTestSquare();
    // Key channels are refused outside 0 to 1, unlike point colours, which are clamped.
    EXPECT_EQ(0, modelSetColorKey(model, "a", 1, 1.5f, 0, 0));
    EXPECT_STREQ("invisible color out of range (should be 0.0 to 1.0)", buildTestError());

    // a key before any image: the slot is made, mode 0, and later images are keyed
    ASSERT_EQ(1, modelSetColorKey(model, "a", 1, 1.0f, 0.0f, 0.0f));
    ModelLayer *layer = modelFindLayer(model, "a");
    EXPECT_EQ(1, layer->transparent);
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 1);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(MODEL_ALPHA_KEY, slot->alphaSource);
    ASSERT_EQ(1, modelSetImage(model, "a", 1, "main.tga", MODEL_IMAGE_SMOOTH, 0, 0, 1.0f));
    // The derived copy has four bytes a pixel with alpha last, so bytes 3 and 7 are the alphas of
    // the first two pixels.
    unsigned char *keyed = slot->mainTexture.derivedPixels;
    ASSERT_NE(nullptr, keyed);
    EXPECT_EQ(255, keyed[3]);   // pixel 0 is (10, 0, 0)
    EXPECT_EQ(0, keyed[7]);     // pixel 1 is the key

    // a mirror image keys only its own texture: the main texture keeps its copy
    ASSERT_EQ(1, modelSetImage(model, "a", 1, "mirror.tga", MODEL_IMAGE_MIRROR, 0, 0, 1.0f));
    // Compares the address, not the contents: the main texture's copy must be the very same
    // buffer, not one built again.
    EXPECT_EQ(keyed, slot->mainTexture.derivedPixels);
    ASSERT_NE(nullptr, slot->mirrorTexture.derivedPixels);
    EXPECT_EQ(0, slot->mirrorTexture.derivedPixels[3]);
    ASSERT_EQ(1, modelSetImage(model, "a", 1, "mirror.tga", MODEL_IMAGE_MIRROR, 0, 0, 1.0f));   // replaced, not leaked
    EXPECT_EQ(keyed, slot->mainTexture.derivedPixels);

    // a new key re-keys both textures
    ASSERT_EQ(1, modelSetColorKey(model, "a", 1, 10.0f / 255.0f, 0, 0));
    // The new key is red 10 of 255, which is pixel 0 of main.tga, so that turns invisible. The
    // mirror's red 255 no longer matches and becomes opaque.
    EXPECT_EQ(0, slot->mainTexture.derivedPixels[3]);
    EXPECT_EQ(255, slot->mirrorTexture.derivedPixels[3]);

    // an alpha image combines with the main texture
    ASSERT_EQ(1, modelSetImage(model, "a", 1, "alpha.tga", MODEL_IMAGE_ALPHA, 0, 0, 1.0f));
    // The image replaces the key as the source of alpha. The combined pixels belong to the main
    // texture, whose first alpha is now the grey 90, and the alpha texture keeps no derived copy.
    EXPECT_EQ(MODEL_ALPHA_IMAGE, slot->alphaSource);
    EXPECT_EQ(nullptr, slot->alphaTexture.derivedPixels);
    ASSERT_NE(nullptr, slot->mainTexture.derivedPixels);
    EXPECT_EQ(90, slot->mainTexture.derivedPixels[3]);
    modelFree(model);
    EXPECT_EQ(0, modelImageCount());
}

TEST(ModelBuildObjects, ChildrenAndCollides)
{
    Model *model = buildTestModel();
    // A single zero among the three scale factors, here y, is enough for a child or a collide
    // object to be refused.
    const float position[3] = { 1, 2, 3 }, scale[3] = { 1, 2, 1 }, zero[3] = { 1, 0, 1 };
    const float rotation[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    const float values[3] = { 1, 0, 0 };
    EXPECT_EQ(0, modelAddChild(model, nullptr, "c", position, zero, rotation, nullptr, 1.0f));
    std::string longName(128, 'c');
    // Neither the child's name nor the joint's may have 128 characters; the two calls try one
    // each.
    EXPECT_EQ(0, modelAddChild(model, nullptr, longName.c_str(), position, scale, rotation, nullptr, 1.0f));
    EXPECT_EQ(0, modelAddChild(model, nullptr, "c", position, scale, rotation, longName.c_str(), 1.0f));
    int serial = modelAddChild(model, nullptr, "wheel", position, scale, rotation, "hip", 1.0f);
    ASSERT_NE(0, serial);
    // Children are stored by number, so two may share a name. The refused calls came earlier, so
    // the numbers of these two are consecutive.
    EXPECT_EQ(serial + 1, modelAddChild(model, nullptr, "wheel", position, scale, rotation, nullptr, 1.0f));
    ModelChild *child = (ModelChild *)gluiTableFind(&model->children, serial);
    ASSERT_NE(nullptr, child);
    EXPECT_STREQ("wheel", child->name);
    EXPECT_STREQ("hip", child->jointName);
    // Adding a child by name leaves its model pointer null, so code that walks the children has to
    // allow for that.
    EXPECT_EQ(nullptr, child->model);
    EXPECT_EQ(2.0f, child->scale[1]);
    EXPECT_EQ(3.0f, child->position[2]);
    EXPECT_EQ(-1, child->childTransformIndex);
    EXPECT_EQ(1.0f, child->attachWeight);

    EXPECT_EQ(0, modelAddCollide(model, "box", MODEL_COLLIDE_BOX, position, zero, rotation, values, 1));
    int collide = modelAddCollide(model, "box", MODEL_COLLIDE_SPHERE, position, scale, rotation, values, 7);
    ASSERT_NE(0, collide);
    ModelCollide *object = (ModelCollide *)gluiTableFind(&model->collides, collide);
    EXPECT_EQ(MODEL_COLLIDE_SPHERE, object->type);
    EXPECT_EQ(7, object->value);
    EXPECT_STREQ("box", object->name);
    modelFree(model);
}

TEST(ModelBuildObjects, JointsAndWeights)
{
    Model *model = buildTestModel();
    const float factors[3] = { 2.0f, -1.0f, 0.5f };
    // A joint may not be its own parent. The parent need not exist, though: "world" and later
    // "spine" are accepted without any joint of that name.
    EXPECT_EQ(0, modelAddJoint(model, "hip", 0, 0, 0, "hip", factors));
    EXPECT_STREQ("Bad joint parent", buildTestError());
    ASSERT_EQ(1, modelAddJoint(model, "hip", 1, 2, 3, "world", factors));
    ModelJoint *joint = modelFindJoint(model, "hip");
    ASSERT_NE(nullptr, joint);
    EXPECT_EQ(1.0f, joint->factors[0]);
    EXPECT_EQ(0.0f, joint->factors[1]);
    EXPECT_EQ(0.5f, joint->factors[2]);
    // Element 7 is the y translation of a matrix stored row by row. The inverse undoes the joint's
    // position, so y = 2 becomes -2.
    EXPECT_EQ(-2.0f, joint->bindInverse.m[7]);
    // A new joint's pose starts neutral, with scale 1 and a rotation whose last diagonal element
    // is 1.
    EXPECT_EQ(1.0f, joint->poseScale[1]);
    EXPECT_EQ(1.0f, joint->poseRotation[8]);

    ASSERT_EQ(1, modelSetWeight(model, "hip", 7, 0.5f));
    // Weight 0 means removal. Removing a weight that was never set succeeds and must not create an
    // empty record, hence the count of 1.
    ASSERT_EQ(1, modelSetWeight(model, "hip", 8, 0.0f));   // nothing to remove
    EXPECT_EQ(1, gluiTableCount(&modelFindJoint(model, "hip")->weights));
    ASSERT_EQ(1, modelAddJoint(model, "hip", 4, 5, 6, "spine", factors));   // moved, weights kept
    joint = modelFindJoint(model, "hip");
    EXPECT_EQ(4.0f, joint->currentPosition[0]);
    EXPECT_STREQ("spine", joint->parentName);
    EXPECT_EQ(1, gluiTableCount(&joint->weights));
    ASSERT_EQ(1, modelSetWeight(model, "hip", 7, 0.0f));
    EXPECT_EQ(0, gluiTableCount(&joint->weights));
    EXPECT_EQ(0, modelSetWeight(model, "knee", 7, 1.0f));
    EXPECT_STREQ("cannot find joint", buildTestError());

    // "world" is never found, so each joint line sets its record up anew; what the
    // old record held is given back (the leak checker sees it otherwise)
    ASSERT_EQ(1, modelAddJoint(model, "world", 0, 0, 0, "root", factors));
    EXPECT_EQ(nullptr, modelFindJoint(model, "world"));
    // Read straight from the table, because modelFindJoint does not return "world" even though the
    // record is there.
    ModelJoint *world = (ModelJoint *)gluiTableFind(&model->joints, "world");
    ASSERT_NE(nullptr, world);
    // Put in by hand, since modelSetWeight refuses "world". It gives the old record something to
    // release when the joint is added again.
    ModelWeight *stray = (ModelWeight *)gluiTableAdd(&world->weights, 3);
    stray->pointId = 3;
    stray->weight = 1.0f;
    ASSERT_EQ(1, modelAddJoint(model, "world", 1, 0, 0, "root", factors));
    // Looked up again because the record was set up anew; the earlier pointer is not used past
    // that point.
    world = (ModelJoint *)gluiTableFind(&model->joints, "world");
    EXPECT_EQ(0, gluiTableCount(&world->weights));
    EXPECT_EQ(1.0f, world->position[0]);
    EXPECT_EQ(0, modelSetWeight(model, "world", 1, 1.0f));
    modelFree(model);
}

// The same random operations on a model whose layer boxes are grown strip by strip and
// on one whose boxes are recomputed give the same records and boxes: growing changes
// speed only.
static void buildTestRandomOps(Model *model, unsigned seed)
{
    unsigned state = seed;
    // Draws a number from 0 to n - 1. The sequence depends on the seed alone, and unsigned
    // arithmetic wraps without undefined behaviour. The low eight bits are dropped because they
    // repeat after short periods in such a generator.
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return (int)((state >> 8) % (unsigned)n);
    };
    modelAddLayer(model, "a", 1, 1, 1, 0, 1, MODEL_AXIS_Y);
    modelAddLayer(model, "b", 1, 1, 1, 0, 0, MODEL_AXIS_X);
    for (int i = 0; i < 600; i++) {
        // Points and polygons get three draws in ten each, lines, colours with normals, and UVs
        // one each. The last goes to images, but only one time in eight, so 600 steps load about
        // seven or eight.
        int op = next(10);
        const char *layer = next(2) ? "a" : "b";
        // With 120 ids for 600 steps, points are often moved after strips use them, and early
        // strips often name points that do not exist yet. Moved points and refused strips are thus
        // compared as well.
        int id = 1 + next(120);
        if (op < 3) {
            modelAddPoint(model, id, (float)next(50) - 25, (float)next(50), (float)next(9));
        } else if (op < 6) {
            // A braced list is evaluated from left to right, so the ids are drawn in a fixed
            // order. All four are drawn even when the strip takes only three.
            int ids[4] = { id, 1 + next(120), 1 + next(120), 1 + next(120) };
            modelAddPolygon(model, layer, 3 + next(2), ids, 0);
        } else if (op == 6) {
            int ids[2] = { id, 1 + next(120) };
            modelAddLine(model, layer, 2, ids, 0);
        } else if (op == 7) {
            modelAddColor(model, next(3) ? layer : "", id, 1, 0, 0, next(2) ? 1.0f : 0.5f);
            modelAddNormal(model, layer, next(2), id, 0, 1, 0);
        } else if (op == 8) {
            modelSetUV(model, layer, 1 + next(2), id, 0.5f, 0.25f);
        } else if (next(8) == 0) {
            modelSetImage(model, layer, 1 + next(2), "main.tga", MODEL_IMAGE_SMOOTH, MODEL_AXIS_X,
                          MODEL_AXIS_Z, 1.0f);
        }
    }
}

// Compares raw bytes slot by slot, so it suits only records without pointers, and both tables must
// have been filled in the same order. A failed ASSERT leaves this helper, not the test that called
// it.
static void buildTestExpectSameTable(GluiTable *a, GluiTable *b, size_t bytes)
{
    ASSERT_EQ(a->count, b->count);
    ASSERT_EQ(a->capacity, b->capacity);
    for (int i = 0; i < a->capacity; i++) {
        void *x = gluiTableGet(a, i, 0);
        void *y = gluiTableGet(b, i, 0);
        ASSERT_EQ(x == nullptr, y == nullptr) << "slot " << i;
        if (x) {
            EXPECT_EQ(0, memcmp(x, y, bytes)) << "slot " << i;
        }
    }
}

TEST(ModelLayerBox, GrownBoxesEqualRecomputedOnes)
{
    for (unsigned seed = 1; seed <= 4; seed++) {
        SCOPED_TRACE(seed);
        Model *plain = buildTestModel();
        Model *indexed = buildTestModel();
        modelClearPendingUVs();
        buildTestRandomOps(plain, seed);
        // UVs still waiting from the plain run would go into the first slot the second run
        // creates, and the two models would differ for a reason unrelated to boxes.
        modelClearPendingUVs();
        // Only the second model's run lies between Begin and End, so its layer boxes are grown
        // while those of the first, already complete, were recomputed.
        modelLayerBoxBegin(indexed);
        buildTestRandomOps(indexed, seed);
        modelLayerBoxEnd();
        buildTestExpectSameTable(&plain->points, &indexed->points, sizeof(ModelPoint));
        buildTestExpectSameTable(&plain->colors, &indexed->colors, sizeof(ModelColor));
        // Byte equality leaves no tolerance: even 0.0 against -0.0 would count as a difference.
        EXPECT_EQ(0, memcmp(plain->boxMin, indexed->boxMin, sizeof plain->boxMin));
        EXPECT_EQ(0, memcmp(plain->boxMax, indexed->boxMax, sizeof plain->boxMax));
        for (const char *name : { "a", "b" }) {
            SCOPED_TRACE(name);
            ModelLayer *p = modelFindLayer(plain, name);
            ModelLayer *q = modelFindLayer(indexed, name);
            EXPECT_EQ(0, memcmp(p->boxMin, q->boxMin, sizeof p->boxMin));
            EXPECT_EQ(0, memcmp(p->boxMax, q->boxMax, sizeof p->boxMax));
            EXPECT_EQ(0, memcmp(p->center, q->center, sizeof p->center));
            EXPECT_EQ(p->transparent, q->transparent);
            // Polygons and lines are compared by number only. Their records point to separate id
            // arrays, and their serials differ because the shared counter ran on between the two
            // runs.
            EXPECT_EQ(gluiTableCount(&p->polygons), gluiTableCount(&q->polygons));
            EXPECT_EQ(gluiTableCount(&p->lines), gluiTableCount(&q->lines));
            buildTestExpectSameTable(&p->colors, &q->colors, sizeof(ModelColor));
            buildTestExpectSameTable(&p->surfaceNormals, &q->surfaceNormals, sizeof(ModelNormal));
            for (int slotNumber = 1; slotNumber <= 2; slotNumber++) {
                ModelImageSlot *s = (ModelImageSlot *)gluiTableFind(&p->imageSlots, slotNumber);
                ModelImageSlot *t = (ModelImageSlot *)gluiTableFind(&q->imageSlots, slotNumber);
                ASSERT_EQ(s == nullptr, t == nullptr);
                if (s) {
                    buildTestExpectSameTable(&s->uvs, &t->uvs, sizeof(ModelUV));
                }
            }
        }
        modelFree(plain);
        modelFree(indexed);
        // Drops what the second run left waiting, so the next seed or a later test starts with an
        // empty list.
        modelClearPendingUVs();
    }
    EXPECT_EQ(0, modelImageCount());
}
