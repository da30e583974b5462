// fonts_test.cpp -- family lookup through fontconfig and its refusal of strangers
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

// fontconfig keeps its configuration for the process; letting it go after each
// test keeps the leak check about our own objects.
class PlatFonts : public testing::Test {
protected:
    void TearDown() override { platFontsRelease(); }
};

static std::string platTestBaseName(const char *path)
{
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

TEST_F(PlatFonts, FamiliesAndStandIns)
{
    struct Case { const char *name; int found; const char *file; };
    const Case cases[] = {
        {"Arial", 1, "LiberationSans-Regular.ttf"},           // the metric-compatible stand-in
        {"arial", 1, "LiberationSans-Regular.ttf"},           // families ignore case
        {"Liberation Sans", 1, "LiberationSans-Regular.ttf"},
        {"Courier New", 1, "LiberationMono-Regular.ttf"},
        {"No Such Font Family", 0, ""},                        // fontconfig offers a stranger
        {"Arimo Sans Fake", 0, ""},
        {"", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        char path[1024] = "junk";
        EXPECT_EQ(c.found, platFindFontFile(c.name, path, sizeof path));
        if (c.found) {
            EXPECT_EQ(c.file, platTestBaseName(path));
            FILE *file = fopen(path, "rb");
            EXPECT_NE(nullptr, file);
            if (file)
                fclose(file);
        } else {
            EXPECT_STREQ("", path);
        }
    }
}

TEST_F(PlatFonts, BadArgumentsAndShortBuffer)
{
    char path[1024] = "junk";
    EXPECT_EQ(0, platFindFontFile(nullptr, path, sizeof path));
    EXPECT_STREQ("", path);
    EXPECT_EQ(0, platFindFontFile("Arial", nullptr, 10));
    EXPECT_EQ(0, platFindFontFile("Arial", path, 0));
    char small[8] = "junk";
    EXPECT_EQ(0, platFindFontFile("Arial", small, sizeof small));
    EXPECT_STREQ("", small);
}

TEST_F(PlatFonts, LookupWorksAgainAfterRelease)
{
    char first[1024], second[1024];
    ASSERT_EQ(1, platFindFontFile("Arial", first, sizeof first));
    platFontsRelease();
    ASSERT_EQ(1, platFindFontFile("Arial", second, sizeof second));
    EXPECT_STREQ(first, second);
}
