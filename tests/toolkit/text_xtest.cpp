// text_xtest.cpp -- a looked-up font measures and renders text in a real window
#include "toolkit_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

class Text : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, toolkitOpenWindow(320, 240));
        ASSERT_EQ(1, gluiTextSelectFont(0));
        gluiTextSetAlign(GLUI_ALIGN_LEFT);
    }
};

static float textWidth(const char *text)
{
    float w = -1, h = -1;
    EXPECT_EQ(1, gluiTextMeasure(text, &w, &h));
    return w;
}

// Draws text on a cleared black frame at (x, y) in window pixels, with the mapping text
// elements use (y of the baseline downwards), and leaves the back buffer to be read.
static void drawTextAt(float x, float y, const char *text)
{
    toolkitResetState(320, 240);
    gluiSetClearColor(0, 0, 0);
    gluiClearFrame();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(2.0f / 320, 2.0f / 240, 1);
    glTranslatef(-160, 120, 0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    gluiTextSetPosition(x, y, 0);
    gluiTextDraw(text);
    glPopMatrix();
    glFinish();
    glReadBuffer(GL_BACK);
}

TEST_F(Text, MeasuresFollowTheGlyphsAndTheScale)
{
    float w = 0, h = 0;
    ASSERT_EQ(1, gluiTextMeasure("Plindar", &w, &h));
    EXPECT_GT(w, 60.0f);    // 36 points
    EXPECT_LT(w, 200.0f);
    EXPECT_GT(h, 20.0f);
    EXPECT_GT(textWidth("WWWW"), 2.0f * textWidth("iiii"));
    EXPECT_EQ(0.0f, textWidth(""));

    ASSERT_EQ(1, gluiFontSetScale(0, 2.0f, 0.5f, 1.0f));
    float w2 = 0, h2 = 0;
    gluiTextMeasure("Plindar", &w2, &h2);
    EXPECT_FLOAT_EQ(2.0f * w, w2);
    EXPECT_FLOAT_EQ(0.5f * h, h2);
    gluiFontSetScale(0, 1.0f, 1.0f, 1.0f);
}

TEST_F(Text, BytesAreCharactersOfTheirOwn)
{
    // as UTF-8 these bytes would be one broken sequence; here each is a Latin-1 letter
    float accented = textWidth("\xe9\xe9\xe9");
    float plain = textWidth("eee");
    EXPECT_GT(accented, 0.8f * plain);
    EXPECT_LT(accented, 1.2f * plain);
    EXPECT_GT(textWidth("a\xff"), textWidth("a"));
}

TEST_F(Text, SlotOneIsLoadedByTheWindow)
{
    const GluiFont *one = gluiFontSlot(1);
    EXPECT_EQ(1, one->loaded);
    EXPECT_EQ(36.0f, one->size);
    EXPECT_EQ(1.0f, one->scaleY);
    ASSERT_EQ(1, gluiTextSelectFont(1));
    EXPECT_GT(textWidth("Plindar"), 0.0f);
    gluiTextSelectFont(0);
}

TEST_F(Text, RenderDrawsWhiteAtThePosition)
{
    drawTextAt(50, 100, "HH");
    unsigned char rgba[4] = {};
    int white = 0;
    for (int y = 70; y < 100; y++) {
        for (int x = 50; x < 100; x++) {
            glReadPixels(x, 239 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            if (rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200)
                white++;
        }
    }
    EXPECT_GT(white, 50);   // above the baseline, right of the position
    glReadPixels(50, 239 - 110, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(0, rgba[0]);  // nothing below it
    gluiSwapBuffers();
}

// Text of any length is measured and drawn whole.
TEST_F(Text, LongTextIsMeasuredAndDrawnWhole)
{
    std::string thousand(1000, 'x'), twoThousand(2000, 'x');
    float w1000 = textWidth(thousand.c_str());
    float w2000 = textWidth(twoThousand.c_str());
    ASSERT_GT(w1000, 1000.0f);
    EXPECT_NEAR(2.0f * w1000, w2000, 2.0f * w1000 / 1000.0f);   // within two characters

    // 1,500 dots, then capitals: drawn from far left of the window, only the capitals
    // reach into it, and only when the text is drawn past its 1,024th character
    std::string dots(1000, '.');
    float dotsWidth = 1.5f * textWidth(dots.c_str());
    std::string text = std::string(1500, '.') + "MMMMMMMMMM";
    drawTextAt(100.0f - dotsWidth, 100, text.c_str());
    unsigned char rgba[4] = {};
    int white = 0;
    for (int y = 75; y < 90; y++) {   // above the dots, within the capitals
        for (int x = 90; x < 320; x++) {
            glReadPixels(x, 239 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            white += rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200;
        }
    }
    EXPECT_GT(white, 100);
    gluiSwapBuffers();
}
