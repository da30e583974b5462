// texture_gltest.cpp -- textures in pixels: cube-map face order, colour-key upload, additive and reflection blending
#include "scene_support.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

// Checks texturing by drawing small generated models into the offscreen framebuffer and comparing
// single pixels. Each test writes its TGA images and a model that names them into the fixture
// folder, loads the model, draws two frames and reads pixels at points well inside the areas of
// interest. The images use strong primary colours, so a wrong face, swapped channels or a missing
// blend shifts a channel far beyond the default tolerance of 3.
class SceneTextureGL : public SceneGLTest {};

// A 24-bit TGA whose left half is one colour and right half another.
static bool textureWriteHalves(const std::string &name, const unsigned char left[3],
                               const unsigned char right[3])
{
    const int width = 4, height = 4;
    std::string bytes(18, '\0');
    bytes[2] = 2;
    // Both sizes are below 256, so their high bytes at 13 and 15 stay 0.
    bytes[12] = (char)width;
    bytes[14] = (char)height;
    bytes[16] = 24;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const unsigned char *c = x < width / 2 ? left : right;
            // TGA stores blue first, then green and red.
            bytes += (char)c[2];
            bytes += (char)c[1];
            bytes += (char)c[0];
        }
    }
    return !sceneTestWrite(name, bytes).empty();
}

// Six squares whose points all carry one normal each, along +x, -x, +y, -y, +z and -z:
// each normal picks one face of the cube map.
TEST_F(SceneTextureGL, CubeMapFaceOrder)
{
    struct Face { const char *name; unsigned char rgb[3]; };
    const Face faces[6] = {
        { "right", { 255, 0, 0 } }, { "left", { 0, 255, 0 } }, { "back", { 0, 0, 255 } },
        { "front", { 255, 255, 0 } }, { "top", { 0, 255, 255 } }, { "bottom", { 255, 0, 255 } },
    };
    for (const Face &f : faces)
        sceneTestWriteSolidTga(std::string("sky_") + f.name + ".tga", 4, 4, f.rgb[0], f.rgb[1], f.rgb[2]);
    struct Square { float normal[3]; int face; };
    // The last number indexes faces: +y expects top (4), while +z expects front (3) and -z back
    // (2).
    const Square squares[6] = {
        { { 1, 0, 0 }, 0 },  { { -1, 0, 0 }, 1 }, { { 0, 1, 0 }, 4 },
        { { 0, -1, 0 }, 5 }, { { 0, 0, 1 }, 3 },  { { 0, 0, -1 }, 2 },
    };
    std::string points = "points\n", normals = "normals\n", strips = "triangles\n";
    for (int i = 0; i < 6; i++) {
        // The squares tile the unit box in three columns and two rows: i = 4 covers x from 1/3 to
        // 2/3 and y from 0.5 to 1.
        float x0 = (float)(i % 3) / 3.0f, x1 = x0 + 1.0f / 3.0f;
        float y0 = (float)(i / 3) / 2.0f, y1 = y0 + 0.5f;
        const float corners[4][2] = { { x0, y0 }, { x1, y0 }, { x0, y1 }, { x1, y1 } };
        // A strip line starts with its image number, here matching image 1 below; the point ids
        // follow.
        std::string ids = "1";
        for (int c = 0; c < 4; c++) {
            int id = i * 4 + c + 1;
            points += std::to_string(id) + " " + std::to_string(corners[c][0]) + " " +
                      std::to_string(corners[c][1]) + " 0\n";
            // All four corners share one normal, so interpolation cannot tilt it towards another
            // face.
            normals += std::to_string(id) + " " + std::to_string(squares[i].normal[0]) + " " +
                       std::to_string(squares[i].normal[1]) + " " + std::to_string(squares[i].normal[2]) + "\n";
            ids += " " + std::to_string(id);
        }
        strips += ids + "\n";
    }
    sceneTestWrite("sky.mod", points + "layer sky 1 1 1 doublesided\n" + normals + strips +
                                  "image 1 sky cubemap\n");
    ASSERT_GT(sceneTestLoad(&ctx, "sky.mod"), 0);
    frames(2);
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(faces[squares[i].face].name);
        // The centre of the square in pixels: i = 4 gives x = 1.5 / 3 * 64 = 32 and y = 1.5 / 2 *
        // 64 = 48.
        int x = (int)(((float)(i % 3) + 0.5f) / 3.0f * SCENE_TEST_GL_SIZE);
        int y = (int)(((float)(i / 3) + 0.5f) / 2.0f * SCENE_TEST_GL_SIZE);
        const unsigned char *rgb = faces[squares[i].face].rgb;
        sceneTestExpectPixel(x, y, rgb[0], rgb[1], rgb[2]);
    }
}

// A colour key makes the key colour's texels clear: uploaded as RGBA, and blended with
// transparency on, the wall behind shows through them; off, the texels show as they are.
TEST_F(SceneTextureGL, ColourKeyUploadsAlpha)
{
    const unsigned char key[3] = { 0, 255, 0 }, red[3] = { 255, 0, 0 };
    textureWriteHalves("keyed.tga", key, red);
    // The sheet at z = 0.5 lies nearer the viewer than the wall at -0.5, so blue can appear only
    // where the sheet lets it through.
    sceneTestWrite("keyed.mod",
                   "points\n1 0 0 -0.5\n2 1 0 -0.5\n3 0 1 -0.5\n4 1 1 -0.5\n"
                   "5 0 0 0.5\n6 1 0 0.5\n7 0 1 0.5\n8 1 1 0.5\n"
                   "layer wall 0 0 1 doublesided\ntriangles\n1 1 2 3 4\n"
                   "layer sheet 1 1 1 doublesided\ntriangles\n1 5 6 7 8\n"
                   "image 1 keyed.tga smooth x y\nimage 1 invisible 0 1 0\n");
    struct Row { int transparency; int left[3]; };
    const Row rows[] = { { 1, { 0, 0, 255 } }, { 0, { 0, 255, 0 } } };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.transparency);
        resetScene();
        sceneSetTransparency(&ctx, r.transparency);
        int id = sceneTestLoad(&ctx, "keyed.mod");
        ASSERT_GT(id, 0);
        frames(2);
        // Columns 16 and 48 are the middles of the two halves, away from the seam where smooth
        // filtering would mix green and red.
        sceneTestExpectPixel(16, 32, r.left[0], r.left[1], r.left[2]);
        sceneTestExpectPixel(48, 32, 255, 0, 0);
        ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), "sheet");
        ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 1);
        ASSERT_NE(nullptr, slot->glTextures);
        GLint format = 0;
        glBindTexture(GL_TEXTURE_2D, slot->glTextures[0]);
        // Expected in both rows: the alpha channel is uploaded even with transparency off, when
        // only the blending differs.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(GL_RGBA, format);
    }
}

// A normal-map slot of a mirror layer: its main pixels are the RGBA normal map and go
// up as RGBA; its mirror image is read plain and goes up as RGB, as many bytes as it has.
TEST_F(SceneTextureGL, NormalMapAndItsMirrorImageUploadTheirOwnFormats)
{
    sceneTestWriteSolidTga("height.tga", 8, 8, 128, 128, 128);
    sceneTestWriteSolidTga("other.tga", 8, 8, 10, 200, 10);
    sceneTestWrite("bumpy.mod", "points\n1 0.2 -0.5 0\n2 0.8 -0.5 0\n3 0.2 0.5 0\n4 0.8 0.5 0\n"
                                "layer face 1 1 1 doublesided mirror x\ntriangles\n1 1 2 3 4\n"
                                "image 1 height.tga normal 1\nmirrorimage other.tga\n");
    int id = sceneTestLoad(&ctx, "bumpy.mod");
    ASSERT_GT(id, 0);
    frames(2, -1, 1, -1, 1);
    ModelLayer *layer = modelFindLayer(sceneFindModel(&ctx, id), "face");
    ModelImageSlot *slot = (ModelImageSlot *)gluiTableFind(&layer->imageSlots, 1);
    ASSERT_NE(nullptr, slot->glTextures);
    const GLint expected[2] = { GL_RGBA, GL_RGB };
    for (int side = 0; side < 2; side++) {
        ASSERT_NE(0u, slot->glTextures[side]) << side;
        GLint format = 0;
        glBindTexture(GL_TEXTURE_2D, slot->glTextures[side]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(expected[side], format) << side;
    }
}

// A reflection slot over a red texture: an additive one adds its colour (scaled by its
// strength) whatever the transparency flag; a plain one mixes by its strength.
TEST_F(SceneTextureGL, ReflectionSlotBlending)
{
    sceneTestWriteSolidTga("red.tga", 4, 4, 255, 0, 0);
    // One solid colour, so the result does not depend on which texture coordinates the reflection
    // yields.
    sceneTestWriteSolidTga("green.tga", 4, 4, 0, 255, 0);
    struct Row { const char *name, *slot2; int transparency; int rgb[3]; };
    // Additive at 0.5 keeps the red and adds half the green: 255, 128, 0. Reflect at 0.5 takes
    // half of each: 128, 128, 0. Reflect at 1 covers the red entirely.
    const Row rows[] = {
        { "additive", "image 2 green.tga additive 1\n", 1, { 255, 255, 0 } },
        { "additive, transparency off", "image 2 green.tga additive 1\n", 0, { 255, 255, 0 } },
        { "additive at half strength", "image 2 green.tga additive 0.5\n", 1, { 255, 128, 0 } },
        { "reflect at half strength", "image 2 green.tga reflect 0.5\n", 1, { 128, 128, 0 } },
        { "reflect, transparency off", "image 2 green.tga reflect 1\n", 0, { 0, 255, 0 } },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Clears out the previous row's model, which would otherwise be drawn at the same place
        // and depth.
        resetScene();
        sceneSetTransparency(&ctx, r.transparency);
        sceneTestWrite("shiny.mod",
                       std::string("points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\n"
                                   "layer face 1 1 1 doublesided\ntriangles\n1 1 2 3 4\n"
                                   "image 1 red.tga smooth x y\n") + r.slot2);
        ASSERT_GT(sceneTestLoad(&ctx, "shiny.mod"), 0);
        frames(2);
        sceneTestExpectPixel(32, 32, r.rgb[0], r.rgb[1], r.rgb[2]);
    }
}
