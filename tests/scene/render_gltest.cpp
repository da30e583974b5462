// render_gltest.cpp -- real pixels from an offscreen context: textures, wireframe, blending, mirror, limits
#include "scene_support.h"

#include "model/image.h"
#include "model/load.h"
#include "scene/textures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

static const char *kQuad =
    "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n"
    "layer face 1 1 1 doublesided\ntriangles\n1 1 2 3 4\n";

class SceneRender : public testing::Test {
protected:
    SceneContext ctx;
    void SetUp() override
    {
        ASSERT_TRUE(sceneTestGLContext());
        memset(&ctx, 0, sizeof ctx);
        sceneTestStdout([&] { sceneInit(&ctx); });
        resetScene();
        sceneTestWriteSolidTga("tex.tga", 4, 4, 200, 40, 90);
        sceneTestWrite("smooth.mod", std::string(kQuad) + "image 1 tex.tga smooth x y\n");
        sceneTestWrite("decal.mod", std::string(kQuad) + "image 1 tex.tga decal x y\n");
        sceneTestWrite("reflect.mod", std::string(kQuad) + "image 1 tex.tga reflect\n");
        sceneTestWrite("plain.mod", kQuad);
    }
    void TearDown() override { sceneTestRelease(&ctx); }

    // An emptied scene with the settings the program starts a group with, unlit.
    void resetScene()
    {
        sceneReset(&ctx, 1);
        sceneSetVertexColors(&ctx, 1);
        sceneSetNoCull(&ctx, 0);
        sceneSetLighting(&ctx, 0);
    }
    // Frames as the program draws them: the scene inside a pushed model-view matrix.
    void frames(int count, float left = 0, float right = 1, float bottom = 0, float top = 1)
    {
        for (int i = 0; i < count; i++) {
            sceneTestBeginFrame(left, right, bottom, top);
            glPushMatrix();
            sceneDraw(&ctx);
            glPopMatrix();
        }
    }
    ModelImageSlot *slotOf(int id)
    {
        ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), "face");
        return (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 1);
    }
    int litPixels()
    {
        static unsigned char image[SCENE_TEST_GL_SIZE * SCENE_TEST_GL_SIZE * 4];
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, SCENE_TEST_GL_SIZE, SCENE_TEST_GL_SIZE, GL_RGBA, GL_UNSIGNED_BYTE, image);
        int lit = 0;
        for (int i = 0; i < SCENE_TEST_GL_SIZE * SCENE_TEST_GL_SIZE; i++)
            lit += image[i * 4] || image[i * 4 + 1] || image[i * 4 + 2];
        return lit;
    }
};

static void expectColor(const unsigned char *rgba, int r, int g, int b, int tolerance = 3)
{
    EXPECT_NEAR(r, rgba[0], tolerance);
    EXPECT_NEAR(g, rgba[1], tolerance);
    EXPECT_NEAR(b, rgba[2], tolerance);
}

TEST_F(SceneRender, TexturedQuadShowsItsTexture)
{
    for (const char *face : { "right", "left", "back", "front", "top", "bottom" })
        sceneTestWriteSolidTga(std::string("sky_") + face + ".tga", 4, 4, 30, 60, 200);
    sceneTestWrite("cube.mod", std::string(kQuad) + "image 1 sky cubemap\n");
    struct Row {
        const char *name, *file;
        int textures, reflect, immediate;
        int rgb[3];
        int made;        // a GL texture was made for the slot
        GLint filter;    // its 2D filter; 0: not a 2D texture
    };
    const Row rows[] = {
        { "smooth", "smooth.mod", 1, 1, 0, { 200, 40, 90 }, 1, GL_LINEAR },
        { "decal", "decal.mod", 1, 1, 0, { 200, 40, 90 }, 1, GL_NEAREST },
        { "textures off", "smooth.mod", 0, 1, 0, { 255, 255, 255 }, 0, 0 },   // the layer's white
        { "immediate", "smooth.mod", 1, 1, 1, { 200, 40, 90 }, 1, GL_LINEAR },
        { "reflect", "reflect.mod", 1, 1, 0, { 200, 40, 90 }, 1, GL_LINEAR },
        { "reflect, textures off", "reflect.mod", 0, 1, 0, { 200, 40, 90 }, 1, GL_LINEAR },
        { "reflect off", "reflect.mod", 1, 0, 0, { 255, 255, 255 }, 0, 0 },   // strength 1: drawn untextured
        { "cube map", "cube.mod", 1, 1, 0, { 30, 60, 200 }, 1, 0 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        resetScene();
        sceneSetTextures(&ctx, r.textures);
        sceneSetReflect(&ctx, r.reflect);
        sceneSetImmediate(&ctx, r.immediate);
        int id = sceneTestLoad(&ctx, r.file);
        ASSERT_GT(id, 0);
        frames(2);
        unsigned char rgba[4];
        sceneTestPixel(32, 32, rgba);
        expectColor(rgba, r.rgb[0], r.rgb[1], r.rgb[2]);
        EXPECT_EQ(r.immediate ? 0 : 4, ctx.arrays.vertexCount);
        ModelImageSlot *slot = slotOf(id);
        if (!r.made) {
            EXPECT_EQ(nullptr, slot->glTextures);   // never bound: no texture made
            continue;
        }
        ASSERT_NE(nullptr, slot->glTextures);
        GLuint name = slot->glTextures[0];
        EXPECT_TRUE(glIsTexture(name));
        EXPECT_EQ(0u, slot->glTextures[1]);
        EXPECT_EQ(0, slot->needsUpload);
        if (r.filter) {
            GLint filter = 0;
            glBindTexture(GL_TEXTURE_2D, name);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
            EXPECT_EQ(r.filter, filter);
        }
        EXPECT_EQ(1, sceneRemoveModel(&ctx, id));
        EXPECT_FALSE(glIsTexture(name));
    }
}

TEST_F(SceneRender, UnlitModelIgnoresLighting)
{
    int id = sceneTestLoad(&ctx, "plain.mod");
    sceneSetLighting(&ctx, 1);   // no light is on: a lit model is nearly black
    frames(2);
    unsigned char rgba[4];
    sceneTestPixel(32, 32, rgba);
    EXPECT_LT(rgba[0], 60);
    sceneSelect(&ctx, id);
    sceneSetCurrentLit(&ctx, 0);
    frames(1);
    sceneTestPixel(32, 32, rgba);
    expectColor(rgba, 255, 255, 255);
    glDisable(GL_LIGHTING);
}

static void renderRepaint(ModelTexture *texture, unsigned char r, unsigned char g, unsigned char b)
{
    for (int i = 0; i < texture->width * texture->height * 3; i += 3) {
        texture->pixels[i] = r;
        texture->pixels[i + 1] = g;
        texture->pixels[i + 2] = b;
    }
}

// Each copy of a mirror layer with a mirror image has its own texture; a changed image
// reaches both, whichever is drawn first.
TEST_F(SceneRender, MirrorImageAndChangedImages)
{
    sceneTestWriteSolidTga("back.tga", 4, 4, 20, 200, 40);
    sceneTestWrite("sides.mod",
                   "points\n1 0.2 -0.5 0\n2 0.8 -0.5 0\n3 0.2 0.5 0\n4 0.8 0.5 0\n"
                   "layer face 1 1 1 doublesided mirror x\ntriangles\n1 1 2 3 4\n"
                   "image 1 tex.tga smooth x y\nmirrorimage back.tga\n");
    int id = sceneTestLoad(&ctx, "sides.mod");
    ASSERT_GT(id, 0);
    frames(2, -1, 1, -1, 1);
    unsigned char right[4], left[4];
    sceneTestPixel(48, 32, right);
    sceneTestPixel(16, 32, left);
    expectColor(right, 200, 40, 90);
    expectColor(left, 20, 200, 40);
    ModelImageSlot *slot = slotOf(id);
    GLuint names[2] = { slot->glTextures[0], slot->glTextures[1] };
    EXPECT_NE(0u, names[1]);
    // What an image set does to the slot: new pixels, marked for upload.
    renderRepaint(&slot->mirrorTexture, 250, 250, 0);
    slot->needsUpload = 1;
    frames(1, -1, 1, -1, 1);
    sceneTestPixel(16, 32, left);
    expectColor(left, 250, 250, 0);
    renderRepaint(&slot->mainTexture, 10, 220, 30);
    slot->needsUpload = 1;
    frames(1, -1, 1, -1, 1);
    sceneTestPixel(48, 32, right);
    expectColor(right, 10, 220, 30);
    EXPECT_EQ(names[0], slot->glTextures[0]);   // the same names, new pixels
    EXPECT_EQ(names[1], slot->glTextures[1]);
    EXPECT_EQ(0, slot->needsUpload);
}

// Models showing one picture in one form draw it through one GL texture and one
// transparent copy, which outlive every user but the last.
TEST_F(SceneRender, CopiesShowingOnePictureShareItsTextureUntilTheLastGoes)
{
    sceneTestWrite("keyed.mod", std::string(kQuad) + "image 1 tex.tga smooth x y\nimage 1 invisible 0 0 0\n");
    struct Case { const char *file; int copies; };   // copies: shared transparent copies
    for (const Case &c : { Case{ "smooth.mod", 0 }, Case{ "keyed.mod", 1 } }) {
        SCOPED_TRACE(c.file);
        int first = sceneTestLoad(&ctx, c.file), second = sceneTestLoad(&ctx, c.file);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        frames(2);
        GLuint name = slotOf(first)->glTextures[0];
        EXPECT_NE(0u, name);
        EXPECT_EQ(name, slotOf(second)->glTextures[0]);
        EXPECT_EQ(1, sceneTextureCount(&ctx));
        EXPECT_EQ(c.copies, modelImageDerivedCount());
        if (c.copies) {
            EXPECT_EQ(slotOf(first)->mainTexture.derivedPixels, slotOf(second)->mainTexture.derivedPixels);
        }
        sceneTestExpectPixel(32, 32, 200, 40, 90);

        // the other copy keeps the texture, and still draws it
        EXPECT_EQ(1, sceneRemoveModel(&ctx, first));
        frames(1);
        EXPECT_TRUE(glIsTexture(name));
        EXPECT_EQ(c.copies, modelImageDerivedCount());
        sceneTestExpectPixel(32, 32, 200, 40, 90);

        EXPECT_EQ(1, sceneRemoveModel(&ctx, second));
        EXPECT_FALSE(glIsTexture(name));
        EXPECT_EQ(0, sceneTextureCount(&ctx));
        EXPECT_EQ(0, modelImageDerivedCount());
        EXPECT_EQ(0, modelImageCount());
    }
}

// A picture's file painted over: a model loaded after it shows the new picture, while
// one that holds the old keeps showing it, each through a texture of its own; once the
// old picture's last user has gone its texture goes too.
TEST_F(SceneRender, APaintedPictureShowsInWhatIsLoadedAfter)
{
    sceneTestWriteSolidTga("paint.tga", 4, 4, 200, 30, 30);
    sceneTestWrite("painted.mod", std::string(kQuad) + "image 1 paint.tga smooth x y\nimage 1 invisible 0 0 1\n");
    int held = sceneTestLoad(&ctx, "painted.mod");
    frames(2);
    sceneTestExpectPixel(32, 32, 200, 30, 30);
    sceneTestWriteSolidTga("paint.tga", 8, 8, 30, 30, 200);
    int painted = sceneTestLoad(&ctx, "painted.mod");
    frames(2);
    sceneTestExpectPixel(32, 32, 30, 30, 200);   // drawn last, on top
    GLuint old = slotOf(held)->glTextures[0];
    EXPECT_NE(old, slotOf(painted)->glTextures[0]);
    EXPECT_EQ(2, sceneTextureCount(&ctx));
    EXPECT_EQ(1, sceneRemoveModel(&ctx, held));
    EXPECT_FALSE(glIsTexture(old));
    frames(1);
    sceneTestExpectPixel(32, 32, 30, 30, 200);
    EXPECT_EQ(1, sceneTextureCount(&ctx));
    EXPECT_EQ(1, sceneRemoveModel(&ctx, painted));
    EXPECT_EQ(0, modelImageCount());
}

TEST_F(SceneRender, WireframeDiffersFromFill)
{
    ASSERT_GT(sceneTestLoad(&ctx, "plain.mod"), 0);
    frames(2);
    int filled = litPixels();
    sceneSetWireframe(&ctx, 1);
    frames(1);
    int wire = litPixels();
    EXPECT_GT(filled, SCENE_TEST_GL_SIZE * SCENE_TEST_GL_SIZE * 9 / 10);
    EXPECT_GT(wire, 0);
    EXPECT_LT(wire, filled / 4);
    unsigned char rgba[4];
    sceneTestPixel(16, 48, rgba);   // inside the quad, off the strip's zig-zag
    expectColor(rgba, 0, 0, 0);
}

TEST_F(SceneRender, TransparentLayerBlendsOverWhatIsBehind)
{
    // The glass comes first in the file and in front: only a deferred draw blends it
    // over the wall drawn after it.
    sceneTestWrite("glass.mod",
                   "points\n1 0 0 0.5\n2 1 0 0.5\n3 0 1 0.5\n4 1 1 0.5\n"
                   "5 0 0 -0.5\n6 1 0 -0.5\n7 0 1 -0.5\n8 1 1 -0.5\n"
                   "layer glass 0 0 1 doublesided\ntransparency 0.5\ntriangles\n1 1 2 3 4\n"
                   "layer wall 1 0 0 doublesided\ntriangles\n1 5 6 7 8\n");
    struct Row { int transparency; int rgb[3]; };
    const Row rows[] = {
        { 1, { 128, 0, 128 } },
        { 0, { 0, 0, 255 } },   // opaque glass hides the wall
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.transparency);
        resetScene();
        sceneSetTransparency(&ctx, r.transparency);
        ASSERT_GT(sceneTestLoad(&ctx, "glass.mod"), 0);
        frames(2);
        unsigned char rgba[4];
        sceneTestPixel(32, 32, rgba);
        expectColor(rgba, r.rgb[0], r.rgb[1], r.rgb[2], 4);
    }
}

TEST_F(SceneRender, MirroredLayerDrawsItsMirrorCopy)
{
    sceneTestWrite("half.mod",
                   "points\n1 0.2 -0.5 0\n2 0.8 -0.5 0\n3 0.2 0.5 0\n4 0.8 0.5 0\n"
                   "layer half 0 1 0 doublesided mirror x\ntriangles\n1 1 2 3 4\n");
    struct Row { int mirror; int leftGreen; };
    const Row rows[] = { { 1, 255 }, { 0, 0 } };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.mirror);
        resetScene();
        sceneSetMirror(&ctx, r.mirror);
        ASSERT_GT(sceneTestLoad(&ctx, "half.mod"), 0);
        frames(2, -1, 1, -1, 1);
        unsigned char right[4], left[4];
        sceneTestPixel(48, 32, right);
        sceneTestPixel(16, 32, left);
        expectColor(right, 0, 255, 0);
        expectColor(left, 0, r.leftGreen, 0);
    }
}

TEST_F(SceneRender, ChildModelDrawnAtItsPlacementAndEditedInIt)
{
    sceneTestWrite("kid.mod", kQuad);
    sceneTestWrite("holder.mod", "points\n1 0 0 0\nchild kid 0.5 0 0 0.5 0.5 1 0 0 0\n");
    int id = sceneTestLoad(&ctx, "holder.mod");
    ASSERT_GT(id, 0);
    frames(2);
    unsigned char rgba[4];
    sceneTestPixel(48, 16, rgba);   // the child: x 0.5..1, y 0..0.5
    expectColor(rgba, 255, 255, 255);
    sceneTestPixel(16, 16, rgba);
    expectColor(rgba, 0, 0, 0);
    ASSERT_EQ(1, sceneSelect(&ctx, sceneFindIdByName(&ctx, "kid")));
    sceneMoveCurrent(&ctx, 0, 1, 0, 1);   // one child unit: half a scene unit up
    frames(1);
    sceneTestPixel(48, 48, rgba);
    expectColor(rgba, 255, 255, 255);
    sceneTestPixel(48, 16, rgba);
    expectColor(rgba, 0, 0, 0);
}

// A tree as deep as a load may go needs far more matrix levels than GL's model-view
// stack holds (32 at least): the nesting must not cost stack levels, or the pushes past
// the top fail and the pops take the view's own matrix with them.
TEST_F(SceneRender, ChildrenNestedAsDeepAsALoadGoesKeepTheViewAndTheirPlace)
{
    sceneTestWrite("leaf.mod", kQuad);
    const int depth = MODEL_LOAD_DEPTH_LIMIT;   // child levels below the top model
    for (int i = 0; i < depth; i++) {
        std::string next = i + 1 < depth ? "nest" + std::to_string(i + 1) + " 0 0 0 1 1 1"
                                         : std::string("leaf 0.5 0 0 0.5 0.5 1");
        sceneTestWrite("nest" + std::to_string(i) + ".mod",
                       "points\n1 0 0 0\nchild " + next + " 0 0 0\n");
    }
    int id = sceneTestLoad(&ctx, "nest0.mod");
    ASSERT_GT(id, 0);
    ASSERT_NE(0, sceneFindIdByName(&ctx, "leaf"));   // the whole chain loaded
    while (glGetError() != GL_NO_ERROR) {
    }
    for (int frame = 0; frame < 2; frame++) {   // the first fills the arrays
        sceneTestBeginFrame(0, 1, 0, 1);
        glTranslatef(0.0f, 0.5f, 0.0f);   // the view, kept from frame to frame
        glPushMatrix();
        sceneDraw(&ctx);
        glPopMatrix();
    }
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    EXPECT_EQ(0.5f, view[13]);
    EXPECT_EQ(1.0f, view[0]);
    GLint stackDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackDepth);
    EXPECT_EQ(1, stackDepth);
    unsigned char rgba[4];
    sceneTestPixel(48, 48, rgba);   // the leaf: x 0.5..1, y 0..0.5, lifted by the view
    expectColor(rgba, 255, 255, 255);
    sceneTestPixel(48, 16, rgba);
    expectColor(rgba, 0, 0, 0);
}

TEST_F(SceneRender, LimitMessagesWhenTheArraysAreFull)
{
    sceneTestWrite("strip.mod",
                   "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n"
                   "layer face 1 1 1 doublesided\ntriangles\n2 1 2 3 4\n");
    ASSERT_GT(sceneTestLoad(&ctx, "strip.mod"), 0);
    // A second model registered without a rebuild finds the arrays sized for the first.
    Model *extra = modelLoad((sceneTestDir() + "strip.mod").c_str(), nullptr);
    ASSERT_GT(sceneAddModel(&ctx, extra), 0);
    sceneSetNormals(&ctx, 1);
    std::string first = sceneTestStdout([&] { frames(1); });
    EXPECT_NE(std::string::npos, first.find("woops vert limit reached = 4\n"));
    size_t normal = first.find("woops normal limit reached = 9\n");
    EXPECT_NE(std::string::npos, normal);
    EXPECT_EQ(std::string::npos, first.find("woops normal", normal + 1));
    EXPECT_EQ(std::string::npos, first.find("woops reflect"));
    std::string later = sceneTestStdout([&] { frames(2); });
    EXPECT_EQ("", later);
    unsigned char rgba[4];
    sceneTestPixel(32, 32, rgba);
    expectColor(rgba, 255, 255, 255);   // the first model, from its slots
    // The next load sizes the arrays for both: no message.
    ASSERT_GT(sceneTestLoad(&ctx, "strip.mod"), 0);
    EXPECT_EQ("", sceneTestStdout([&] { frames(2); }));
}

// A layer whose only slot is 2 draws a plain pass 1 and then slot 2: the arrays must
// hold both, or a model loaded after it finds them full.
TEST_F(SceneRender, ModelAfterALayerWithOnlySlotTwoIsDrawn)
{
    sceneTestWrite("second.mod",
                   "points\n1 0 0 0\n2 0.5 0 0\n3 0 1 0\n4 0.5 1 0\n"
                   "layer face 1 1 1 doublesided\ntriangles\n1 1 2 3 4\n"
                   "image 2 tex.tga smooth x y\n");
    sceneTestWrite("right.mod",
                   "points\n1 0.5 0 0\n2 1 0 0\n3 0.5 1 0\n4 1 1 0\n"
                   "layer face 0 1 0 doublesided\ntriangles\n1 1 2 3 4\n");
    ASSERT_GT(sceneTestLoad(&ctx, "second.mod"), 0);
    ASSERT_GT(sceneTestLoad(&ctx, "right.mod"), 0);
    EXPECT_EQ("", sceneTestStdout([&] { frames(2); }));
    unsigned char left[4], right[4];
    sceneTestPixel(16, 32, left);    // slot 2's texture over the plain pass
    sceneTestPixel(48, 32, right);
    expectColor(left, 200, 40, 90);
    expectColor(right, 0, 255, 0);
}

TEST_F(SceneRender, ProjectionOverlayAndExtensions)
{
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    struct Row { float p[3], w[3]; };
    const Row rows[] = { { { 0, 0, 0 }, { 512, 384, 0.5f } }, { { 1, 1, 0 }, { 1024, 0, 0.5f } } };
    for (const Row &r : rows) {
        float out[3];
        sceneProjectToScreen(r.p, out);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(r.w[i], out[i], 1e-3) << i;
    }
    EXPECT_EQ(0, sceneDrawOverlay(&ctx));
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(1.0f / 512.0f, projection[0]);
    EXPECT_FLOAT_EQ(1.0f / 384.0f, projection[5]);
    glViewport(0, 0, SCENE_TEST_GL_SIZE, SCENE_TEST_GL_SIZE);

    std::string list = (const char *)glGetString(GL_EXTENSIONS);
    std::string firstWord = list.substr(0, list.find(' '));
    size_t end = list.find_last_not_of(' ');
    size_t lastStart = list.find_last_of(' ', end) + 1;
    std::string lastWord = list.substr(lastStart, end - lastStart + 1);
    EXPECT_EQ(1, sceneHasGLExtension(firstWord.c_str()));
    EXPECT_EQ(1, sceneHasGLExtension(lastWord.c_str()));
    EXPECT_EQ(0, sceneHasGLExtension(firstWord.substr(0, 5).c_str()));
    EXPECT_EQ(0, sceneHasGLExtension((firstWord + "x").c_str()));
    EXPECT_EQ(0, sceneHasGLExtension(""));
}
