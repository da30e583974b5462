// texture_test.cpp -- registry messages and colour keying, without a GL context
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/temp_folder.h"

// Before any open the registry does not exist: every operation is bad input. This test
// runs first in its process (the order of the file), before anything opens a texture.
TEST(TextureRegistry, BeforeTheFirstOpenEverythingIsBadInput)
{
    gluiClearErrorLog();
    struct Case { int result; const char *message; };
    const Case cases[] = {
        {gluiCloseTGA(5), "Error in gluiCloseTGA (bad input)"},
        {gluiInitTexture(5), "Error in gluiInitTexture (bad input)"},
        {gluiBindTexture(5), "Error in gluiBindTexture (bad input)"},
        {gluiSetInvisibleColorTGA(5, 0, 0, 0), "Error in gluiSetInvisibleColorTGA (bad input)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(0, c.result);
    }
    EXPECT_STREQ("Error in gluiSetInvisibleColorTGA (bad input)", gluiErrorMessage(0));
    EXPECT_STREQ("Error in gluiBindTexture (bad input)", gluiErrorMessage(1));
    EXPECT_STREQ("Error in gluiInitTexture (bad input)", gluiErrorMessage(2));
    EXPECT_STREQ("Error in gluiCloseTGA (bad input)", gluiErrorMessage(3));
    EXPECT_EQ(nullptr, gluiFindTexture(5));
}

TEST(TextureRegistry, OpenFailuresLeaveTheirMessages)
{
    gluiClearErrorLog();
    EXPECT_EQ(0, gluiOpenTGA(nullptr));
    EXPECT_STREQ("Error in gluiOpenTGA (no name) ", gluiErrorMessage(0));
    std::string missing = testTempPath("no_such.tga");
    EXPECT_EQ(0, gluiOpenTGA(missing.c_str()));
    std::string systemForm = missing;   // the reader names the path as the system keeps it
    for (char &c : systemForm) {
        if (c == '/')
            c = '\\';
    }
    EXPECT_EQ("cannot open TGA file: " + systemForm, gluiErrorMessage(0));
    // a readable file, but without a GL context no texture name can be made:
    // a failed open, and its pixels are released (the leak check sees to that)
    std::string good = toolkitSolidTGA("good.tga", 4, 2, 10, 20, 30);
    EXPECT_EQ(0, gluiOpenTGA(good.c_str()));
    EXPECT_STREQ("Error in gluiOpenTGA (cannot make texture)", gluiErrorMessage(0));
}

TEST(TextureRegistry, UnknownNamesOnceTheRegistryExists)
{
    gluiOpenTGA(nullptr);
    gluiOpenTGA("x");   // sets the registry up
    gluiClearErrorLog();
    EXPECT_EQ(0, gluiCloseTGA(77));
    EXPECT_STREQ("Error in gluiCloseTGA (cannot find image)", gluiErrorMessage(0));
    EXPECT_EQ(0, gluiCloseTGA(0));
    EXPECT_STREQ("Error in gluiCloseTGA (bad input)", gluiErrorMessage(0));
    EXPECT_EQ(0, gluiBindTexture(-1));
    EXPECT_STREQ("Error in gluiBindTexture (bad input)", gluiErrorMessage(0));
    EXPECT_EQ(0, gluiBindTexture(77));
    EXPECT_STREQ("Error in gluiBindTexture (cannot find image)", gluiErrorMessage(0));
    gluiClearErrorLog();
    EXPECT_EQ(1, gluiBindTexture(0));   // texturing off, nothing logged
    EXPECT_STREQ("", gluiErrorMessage(0));
}

TEST(TextureKeying, KeyBytes)
{
    struct Case { float component; int byte; };
    const Case cases[] = {
        {0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {2.0f, 254}, {-0.5f, 129},
        {1e20f, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_EQ(c.byte, gluiKeyByte(c.component));
    }
}

TEST(TextureKeying, ExactMatchesOnlyWithTheSourceStride)
{
    const unsigned char rgb[] = {0, 0, 0, 0, 0, 1, 9, 8, 7};
    unsigned char *keyed = gluiKeyPixels(rgb, 3, 1, 0, 0, 0, 0);
    ASSERT_NE(nullptr, keyed);
    const unsigned char expected[] = {0, 0, 0, 0, 0, 0, 1, 255, 9, 8, 7, 255};
    EXPECT_EQ(0, memcmp(expected, keyed, sizeof expected));
    free(keyed);

    // a keyed texture keyed again: 4 bytes a pixel, earlier transparency kept
    const unsigned char rgba[] = {0, 0, 0, 0, 9, 8, 7, 255, 1, 2, 3, 128};
    keyed = gluiKeyPixels(rgba, 3, 1, 1, 9, 8, 7);
    ASSERT_NE(nullptr, keyed);
    const unsigned char expectedAgain[] = {0, 0, 0, 0, 9, 8, 7, 0, 1, 2, 3, 128};
    EXPECT_EQ(0, memcmp(expectedAgain, keyed, sizeof expectedAgain));
    free(keyed);

    EXPECT_EQ(nullptr, gluiKeyPixels(rgb, -1, 1, 0, 0, 0, 0));
    keyed = gluiKeyPixels(nullptr, 0, 0, 0, 0, 0, 0);   // an empty image is fine
    EXPECT_NE(nullptr, keyed);
    free(keyed);
}
