// texture_xtest.cpp -- UI textures uploaded in a real window, with their colour keys
#include "toolkit_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

class Textures : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, toolkitOpenWindow(320, 240));
        gluiClearErrorLog();
    }
};

// The texture's level 0 as GL holds it, 4 bytes a pixel.
static std::vector<unsigned char> texturesReadBack(int name, int width, int height)
{
    std::vector<unsigned char> rgba((size_t)width * height * 4, 7);
    glBindTexture(GL_TEXTURE_2D, (GLuint)name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// 3 x 2: top row black, near-black, red; bottom row green, blue, white.
static const std::vector<unsigned char> kPixels = {
    0, 0, 0, 255,   0, 0, 1, 255,   255, 0, 0, 255,
    0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
};

TEST_F(Textures, UploadKeepsPixelsTopRowFirst)
{
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        std::string path = toolkitWriteTGA("six.tga", 3, 2, bits, kPixels);
        int name = gluiOpenTGA(path.c_str());
        ASSERT_GT(name, 0);
        const GluiTexture *t = gluiFindTexture(name);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(3, t->width);
        EXPECT_EQ(2, t->height);
        EXPECT_EQ(0, t->hasAlpha);   // the reader gives RGB either way
        EXPECT_EQ(255, t->pixels[6]);   // red is the third pixel of the first row
        EXPECT_EQ(kPixels, texturesReadBack(name, 3, 2));
        EXPECT_EQ(GL_TRUE, glIsTexture((GLuint)name));

        EXPECT_EQ(1, gluiCloseTGA(name));
        EXPECT_EQ(nullptr, gluiFindTexture(name));
        EXPECT_EQ(0, gluiCloseTGA(name));
        EXPECT_STREQ("Error in gluiCloseTGA (cannot find image)", gluiErrorMessage(0));
    }
}

TEST_F(Textures, SameFileTwiceMakesTwoTextures)
{
    std::string path = toolkitWriteTGA("six.tga", 3, 2, 24, kPixels);
    int a = gluiOpenTGA(path.c_str()), b = gluiOpenTGA(path.c_str());
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(gluiFindTexture(a)->pixels, gluiFindTexture(b)->pixels);
    gluiCloseTGA(a);
    gluiCloseTGA(b);
}

TEST_F(Textures, KeyedCopiesAreTransparentExactlyAtTheKey)
{
    std::string path = toolkitWriteTGA("six.tga", 3, 2, 24, kPixels);
    int source = gluiOpenTGA(path.c_str());
    int keyed = gluiSetInvisibleColorTGA(source, 0.0f, 0.0f, 0.0f);
    ASSERT_GT(keyed, 0);
    EXPECT_NE(source, keyed);
    EXPECT_EQ(1, gluiFindTexture(keyed)->hasAlpha);
    std::vector<unsigned char> expected = kPixels;
    expected[3] = 0;   // only the pure black pixel; near-black stays opaque
    EXPECT_EQ(expected, texturesReadBack(keyed, 3, 2));
    EXPECT_EQ(kPixels, texturesReadBack(source, 3, 2));   // the source is unchanged

    // keying the keyed copy again reads its 4-byte pixels and keeps the first key
    int twice = gluiSetInvisibleColorTGA(keyed, 1.0f, 0.0f, 0.0f);
    ASSERT_GT(twice, 0);
    expected[11] = 0;
    EXPECT_EQ(expected, texturesReadBack(twice, 3, 2));

    EXPECT_EQ(0, gluiSetInvisibleColorTGA(999999, 0, 0, 0));
    EXPECT_STREQ("Error in gluiSetInvisibleColorTGA (cannot find image)", gluiErrorMessage(0));
    for (int name : {source, keyed, twice})
        EXPECT_EQ(1, gluiCloseTGA(name));
}

TEST_F(Textures, BindingSetsTheBlendState)
{
    std::string path = toolkitWriteTGA("six.tga", 3, 2, 24, kPixels);
    int opaque = gluiOpenTGA(path.c_str());
    int keyed = gluiSetInvisibleColorTGA(opaque, 0, 0, 0);
    glEnable(GL_BLEND);
    EXPECT_EQ(1, gluiBindTexture(opaque));
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_BLEND));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_TEXTURE_2D));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(opaque, bound);
    EXPECT_EQ(1, gluiBindTexture(keyed));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_BLEND));
    EXPECT_EQ(1, gluiBindTexture(0));
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_BLEND));   // left as it was
    EXPECT_EQ(1, gluiInitTexture(opaque));
    EXPECT_EQ(0, gluiInitTexture(999999));
    EXPECT_STREQ("Error in gluiInitTexture (cannot find image)", gluiErrorMessage(0));
    gluiCloseTGA(opaque);
    gluiCloseTGA(keyed);
}

// An element without an on-image shares one texture: closed once, so nothing is logged.
TEST_F(Textures, DeletingAnElementClosesEachOfItsTexturesOnce)
{
    std::string path = toolkitWriteTGA("six.tga", 3, 2, 24, kPixels);
    struct Case { const char *what; const char *onImage; };
    const Case cases[] = {{"one image", nullptr}, {"with an on-image", path.c_str()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GluiPanel *p = gluiCreatePanel("closing", 0, 0, 0, 0, 0);
        GluiElement *e = gluiAddButton(p, "b", 0, 0, 0, 10, 10, path.c_str(), c.onImage,
                                       nullptr);
        int texture = e->texture, onTexture = e->onTexture;
        ASSERT_GT(texture, 0);
        EXPECT_EQ(c.onImage == nullptr, texture == onTexture);
        gluiClearErrorLog();
        EXPECT_EQ(1, gluiDeletePanel("closing"));
        EXPECT_EQ(nullptr, gluiFindTexture(texture));
        EXPECT_EQ(nullptr, gluiFindTexture(onTexture));
        EXPECT_STREQ("", gluiErrorMessage(0));
    }
}

// Registered textures and live GL textures among the names a test can have made.
static void texturesCount(int *registered, int *live)
{
    *registered = *live = 0;
    for (int name = 1; name < 4096; name++) {
        *registered += gluiFindTexture(name) != nullptr;
        *live += glIsTexture((GLuint)name) == GL_TRUE;
    }
}

// A screen rebuilt on every reshape keys its buttons each time: the textures the keyed
// copies replace go with them, so nothing piles up.
TEST_F(Textures, RebuildingAPanelOfKeyedButtonsKeepsTheTextureCount)
{
    std::string path = toolkitWriteTGA("six.tga", 3, 2, 24, kPixels);
    std::string onPath = toolkitWriteTGA("six_on.tga", 3, 2, 32, kPixels);
    int registered0 = 0, live0 = 0;
    texturesCount(&registered0, &live0);
    for (int round = 0; round < 20; round++) {
        GluiPanel *p = gluiCreatePanel("keyed", 0, 0, 0, 0, 0);
        for (int i = 0; i < 13; i++) {
            const char *onImage = i % 2 ? onPath.c_str() : nullptr;
            GluiElement *e = gluiAddButton(p, "k", i * 10, 0, 0, 10, 10, path.c_str(), onImage,
                                           nullptr);
            gluiSetElementInvisibleColor(e, 0.0f, 0.0f, 0.0f);
            ASSERT_EQ(1, gluiFindTexture(e->texture)->hasAlpha);
            ASSERT_EQ(1, gluiFindTexture(e->onTexture)->hasAlpha);
        }
        ASSERT_EQ(1, gluiDeletePanel("keyed"));
    }
    int registered = 0, live = 0;
    texturesCount(&registered, &live);
    EXPECT_EQ(registered0, registered);
    EXPECT_EQ(live0, live);
}
