// text_test.cpp -- font slots: loading by path and by family, failures, ranges (no window)
#include "toolkit_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/fonts.h"
#include "tests/support/temp_folder.h"

// Loads fonts into numbered slots and checks the slot table and the text state. Both outlive a
// single test, so SetUp runs gluiFontInit each time, and the tests count on it to leave Arial
// loaded in slot 0 and that slot selected, even after a test that selected slot 2 or unloaded slot
// 0. The slots are emptied once, after the last test, before the platform's font support is
// released.
class Fonts : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, gluiFontInit()); }
    static void TearDownTestSuite()
    {
        for (int slot = 0; slot < GLUI_FONT_SLOTS; slot++)
            gluiFontUnload(slot);
        platFontsRelease();
    }
};

TEST_F(Fonts, InitLoadsArialIntoSlotZero)
{
    const GluiFont *f = gluiFontSlot(0);
    EXPECT_EQ(1, f->loaded);
    EXPECT_NE(nullptr, f->font);
    EXPECT_EQ(36.0f, f->size);
    EXPECT_EQ(1.0f, f->scaleX);
    // Liberation Sans commonly stands in for Arial on Linux; a system that resolves the family to
    // another font fails here.
    EXPECT_NE(std::string::npos, std::string(f->path).find("LiberationSans"));
    const GluiTextState *t = gluiGetTextState();
    EXPECT_EQ(1.0f, t->r);
    EXPECT_EQ(0, t->slot);
    EXPECT_EQ(0, t->alignment);
    EXPECT_EQ(0, gluiFontSlot(1)->loaded);
    // An empty slot has scale 0, and loading sets it to 1.
    EXPECT_EQ(0.0f, gluiFontSlot(1)->scaleX);
}

TEST_F(Fonts, SlotsOutsideTheTableAreRefused)
{
    // A marker: y must still be 5 after the refused calls.
    gluiFontSetPosition(4, 5, 6);
    for (int slot : {-1, 13, 1000}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(0, gluiFontLoad(slot, "Arial", 20));
        EXPECT_EQ(0, gluiFontSelect(slot));
        EXPECT_EQ(0, gluiFontSetScale(slot, 2, 2, 2));
        gluiFontUnload(slot);
        EXPECT_EQ(nullptr, gluiFontSlot(slot));
    }
    // gluiFontUnload gives no result to check, so a wrong unload would show here.
    EXPECT_EQ(1, gluiFontSlot(0)->loaded);
    EXPECT_EQ(0, gluiGetTextState()->slot);
    EXPECT_EQ(5.0f, gluiGetTextState()->y);
}

TEST_F(Fonts, PathsInTheSystemFormLoad)
{
    // a copy of the font under a name of our own, named with "\" separators
    std::string source = gluiFontSlot(0)->path;
    std::string copy = testTempPath("Plain.ttf");
    // With an error code the copy reports failure through the assertion instead of throwing.
    std::error_code error;
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error))
        << source << ": " << error.message();
    // A cut-off copy would fail to load and look like a path problem.
    ASSERT_EQ(fs::file_size(source), fs::file_size(copy));
    std::string systemPath = copy;
    for (char &c : systemPath) {
        if (c == '/')
            c = '\\';
    }
    EXPECT_EQ(1, gluiTextLoadFont(2, systemPath.c_str(), 20));
    // The slot keeps the path as it was given, backslashes included.
    EXPECT_STREQ(systemPath.c_str(), gluiFontSlot(2)->path);
    EXPECT_EQ(1, gluiTextSelectFont(2));
    EXPECT_EQ(2, gluiGetTextState()->slot);
    EXPECT_EQ(1, gluiFileExists(systemPath.c_str()));
    EXPECT_EQ(0, gluiFileExists(nullptr));
}

TEST_F(Fonts, FailedLoadsLeaveTheSlotEmpty)
{
    std::string junk = testTempPath("junk.ttf");
    FILE *file = fopen(junk.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    fputs("not a font at all", file);
    fclose(file);
    struct Case { const char *name; };
    // Three different failures: an unknown family, a readable file that is no font, and no name.
    // Each must clear the font loaded just before it.
    const Case cases[] = {{"No Such Font Family"}, {junk.c_str()}, {nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        ASSERT_EQ(1, gluiFontLoad(3, "Arial", 24));
        EXPECT_EQ(0, gluiFontLoad(3, c.name, 24));
        EXPECT_EQ(0, gluiFontSlot(3)->loaded);
        EXPECT_EQ(nullptr, gluiFontSlot(3)->font);
        EXPECT_EQ(0, gluiFontSelect(3));   // the current slot stays
        EXPECT_EQ(0, gluiGetTextState()->slot);
        EXPECT_EQ(0, gluiFontSetScale(3, 1, 1, 1));
    }
}

TEST_F(Fonts, NameLengthLimit)
{
    ASSERT_EQ(1, gluiFontLoad(4, "Arial", 24));
    std::string path = gluiFontSlot(4)->path;
    // One character over the limit is refused and the old path stays; exactly the limit is tried,
    // fails, and leaves its name in the slot.
    std::string tooLong(GLUI_FONT_NAME_MAX + 1, 'a');
    EXPECT_EQ(0, gluiFontLoad(4, tooLong.c_str(), 24));
    EXPECT_EQ(path, gluiFontSlot(4)->path);   // refused before anything was tried
    std::string longest(GLUI_FONT_NAME_MAX, 'a');
    EXPECT_EQ(0, gluiFontLoad(4, longest.c_str(), 24));
    EXPECT_EQ(longest, gluiFontSlot(4)->path);   // tried
}

TEST_F(Fonts, MeasureNeedsAFontAndOuts)
{
    // 7 marks the outputs: a null output leaves the other untouched, while null text or a missing
    // font sets them to 0.
    float w = 7, h = 7;
    EXPECT_EQ(0, gluiFontMeasure("x", nullptr, &h));
    EXPECT_EQ(7.0f, h);
    EXPECT_EQ(0, gluiTextMeasure(nullptr, &w, &h));
    EXPECT_EQ(0.0f, w);
    gluiFontUnload(0);
    w = h = 7;
    EXPECT_EQ(0, gluiFontMeasure("x", &w, &h));
    EXPECT_EQ(0.0f, w);
    EXPECT_EQ(0.0f, h);
    // Without a font or a window, these calls pass simply by returning.
    gluiFontRender("nothing to draw with");
    gluiFontRender(nullptr);
}
