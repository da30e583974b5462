// draw_xtest.cpp -- panels drawn in a real window, checked pixel by pixel
#include "toolkit_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Each test draws into the same kind of 320 x 240 window and reads pixels back, so positions in
// the tests are window pixels. The reset on both sides keeps panels of one test out of the next.
class Drawing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, toolkitOpenWindow(320, 240));
        toolkitResetState(320, 240);
        // Set after the reset, so the blue is in force when the test body draws.
        gluiSetClearColor(0.0f, 0.0f, 1.0f);   // blue shows through what is transparent
    }
    void TearDown() override { toolkitResetState(320, 240); }
};

// Checks one window pixel, y counted down from the top. Each channel may be 3 off, which leaves
// room for rounding in blending and in the frame buffer; the trace prints the colour found when a
// check fails.
static void drawingExpectPixel(int x, int y, int r, int g, int b)
{
    unsigned char rgba[4];
    toolkitReadPixel(x, y, rgba);
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y << " is " << (int)rgba[0]
                                    << " " << (int)rgba[1] << " " << (int)rgba[2]);
    EXPECT_NEAR(r, rgba[0], 3);
    EXPECT_NEAR(g, rgba[1], 3);
    EXPECT_NEAR(b, rgba[2], 3);
}

// 8 x 8: the top half red, the bottom half green.
static std::string drawingRedOverGreen()
{
    // Rows are appended from the top down, so y 0 to 3 are the red ones.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            rgba.insert(rgba.end(), {(unsigned char)(y < 4 ? 255 : 0),
                                     (unsigned char)(y < 4 ? 0 : 255), 0, 255});
        }
    }
    return toolkitWriteTGA("redgreen.tga", 8, 8, 24, rgba);
}

// 8 x 8: the left half black, the right half green.
static std::string drawingBlackAndGreen()
{
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++)
            rgba.insert(rgba.end(), {0, (unsigned char)(x < 4 ? 0 : 255), 0, 255});
    }
    return toolkitWriteTGA("blackgreen.tga", 8, 8, 24, rgba);
}

// Four 40 x 40 buttons stand in one row at y 20, one for each way a quad can get its colour:
// image, image with alpha, image with a keyed colour, no image. The samples stay well inside each
// area, away from edges where texture filtering could mix colours.
TEST_F(Drawing, ImagesAlphaAndColourKey)
{
    std::string redGreen = drawingRedOverGreen();
    std::string white = toolkitSolidTGA("white.tga", 8, 8, 255, 255, 255);
    std::string blackGreen = drawingBlackAndGreen();
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    gluiAddButton(p, "image", 20, 20, 0, 40, 40, redGreen.c_str(), nullptr, nullptr);
    GluiElement *dim = gluiAddButton(p, "dim", 80, 20, 0, 40, 40, white.c_str(), nullptr, nullptr);
    gluiSetElementAlpha(dim, 0.45f);
    GluiElement *keyed = gluiAddButton(p, "keyed", 140, 20, 0, 40, 40, blackGreen.c_str(),
                                       nullptr, nullptr);
    // The key works on the textures the element already has, so it follows the creation of the
    // button.
    gluiSetElementInvisibleColor(keyed, 0.0f, 0.0f, 0.0f);
    GluiElement *plain = gluiAddButton(p, "plain", 200, 20, 0, 40, 40, "missing.tga", nullptr,
                                       nullptr);
    // Makes sure the missing file really left no texture, or the white pixel checked below would
    // prove nothing.
    ASSERT_EQ(0, plain->texture);
    toolkitDrawFrames(2);

    drawingExpectPixel(40, 25, 255, 0, 0);     // the first image row lies along the top
    // The 8 image rows cover 40 pixels, 5 each, so red ends at y 40 and y 55 is well within the
    // green.
    drawingExpectPixel(40, 55, 0, 255, 0);
    // Red and green are 0.45 x 255 = 114.75, rounded to 115; blue gets 0.45 x 255 from the white
    // and 0.55 x 255 from the background, 255 again.
    drawingExpectPixel(100, 40, 115, 115, 255);   // white at 0.45 over blue
    drawingExpectPixel(145, 40, 0, 0, 255);    // keyed black: the background shows
    // The green half has another colour than the key and must stay opaque.
    drawingExpectPixel(175, 40, 0, 255, 0);
    drawingExpectPixel(220, 40, 255, 255, 255);   // no texture: a plain quad
    // Left of and above all four buttons: only the clear colour.
    drawingExpectPixel(10, 10, 0, 0, 255);
}

// Follows two elements of one panel through scrolling and then a fly-in. The toggle starts with
// state 1 and so shows its green on-image; the other is taken out of the layout, which frees it
// from the scroll.
TEST_F(Drawing, StateScrollAndFlyIn)
{
    std::string red = toolkitSolidTGA("red.tga", 4, 4, 255, 0, 0);
    std::string green = toolkitSolidTGA("green.tga", 4, 4, 0, 255, 0);
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiElement *toggle = gluiAddToggle(p, "t", 100, 100, 0, 20, 20, red.c_str(), green.c_str(),
                                        nullptr, 1);
    GluiElement *fixed = gluiAddImage(p, "fixed", 200, 100, 0, 20, 20, red.c_str());
    gluiSetElementInLayout(fixed, 0);
    p->scrollX = 40;
    p->scrollY = 25;
    toolkitDrawFrames(2);
    // The toggle moves from 100..120 to 60..80 across and from 100..120 to 125..145 down; the
    // sample is its centre.
    drawingExpectPixel(70, 135, 0, 255, 0);    // on-image; 40 left and 25 down
    // Its unscrolled place must be empty.
    drawingExpectPixel(110, 110, 0, 0, 255);
    drawingExpectPixel(210, 110, 255, 0, 0);   // out of layout: not scrolled
    // Scrolling shifts only where the element is drawn; offsetX belongs to the fly-in.
    EXPECT_EQ(0, toggle->offsetX);

    // a fly-in draws the element at its offset until it has come to rest
    p->scrollX = p->scrollY = 0;
    gluiSetElementMotion(fixed, -150.0f, 0.0f, 0.05f);   // slow, so one step moves it little
    toolkitDrawFrames(1);
    // With offset -150 the image spans x 50 to 70 instead of 200 to 220. It flies to the right, so
    // x 62 stays covered until it has moved 12 pixels.
    drawingExpectPixel(62, 110, 255, 0, 0);
    drawingExpectPixel(210, 110, 0, 0, 255);
    // Only the damping is raised; a new gluiSetElementMotion would start the flight over.
    fixed->damping = 0.9f;
    // These frames run on real time, so their number isn't known. The limit of 60 ends the loop if
    // the element never comes to rest.
    for (int i = 0; i < 60 && fixed->offsetX != 0.0f; i++)
        toolkitDrawFrames(1);
    EXPECT_EQ(0.0f, fixed->offsetX);
    // One more frame, so the pixel is read from a frame begun with the element at rest.
    toolkitDrawFrames(1);
    drawingExpectPixel(210, 110, 255, 0, 0);
}

// Covers both ways to hide: element a is hidden in a visible panel, while b is itself visible in a
// hidden panel. The samples are the centres of the two images, 20 + 15 and 80 + 15 across, 150 +
// 15 down.
TEST_F(Drawing, HiddenPanelsAndElementsAreNotDrawn)
{
    std::string red = toolkitSolidTGA("red.tga", 4, 4, 255, 0, 0);
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    GluiElement *a = gluiAddImage(p, "a", 20, 150, 0, 30, 30, red.c_str());
    GluiPanel *q = gluiCreatePanel("q", 0, 0, 0, 0, 0);
    gluiAddImage(q, "b", 80, 150, 0, 30, 30, red.c_str());
    gluiSetElementVisible(a, 0);
    gluiSetPanelVisible(q, 0);
    toolkitDrawFrames(2);
    drawingExpectPixel(35, 165, 0, 0, 255);
    drawingExpectPixel(95, 165, 0, 0, 255);
}

// The brightest pixels of a row band, as the range of columns they cover.
static void drawingTextColumns(int top, int bottom, int *left, int *right)
{
    const GluiView *view = gluiGetView();
    int w = view->windowWidth, h = view->windowHeight;
    std::vector<unsigned char> rgba((size_t)w * h * 4);
    glReadBuffer(GL_BACK);
    // Rows without padding, as the indexing below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    *left = w;
    *right = -1;
    // The band takes in top but not bottom. If nothing bright is found, left stays at w and right
    // at -1, so left > right means no text.
    for (int y = top; y < bottom; y++) {
        // OpenGL returns the bottom row first: in a window 240 high, y 80 is row 159 of the
        // buffer.
        const unsigned char *row = &rgba[(size_t)(h - 1 - y) * w * 4];
        for (int x = 0; x < w; x++) {
            // Both red and green must be bright, which the blue background never is.
            if (row[x * 4] > 128 && row[x * 4 + 1] > 128) {
                if (x < *left)
                    *left = x;
                if (x > *right)
                    *right = x;
            }
        }
    }
}

// Draws the same word at x 160 with each alignment and compares the columns it covers with the
// measured width.
TEST_F(Drawing, TextElementsAlignOnTheirPosition)
{
    struct Case { int alignment; const char *what; };
    const Case cases[] = {
        {GLUI_ALIGN_LEFT, "left"}, {GLUI_ALIGN_CENTER, "centre"}, {GLUI_ALIGN_RIGHT, "right"},
    };
    gluiTextSelectFont(0);
    float width = 0, height = 0;
    ASSERT_EQ(1, gluiTextMeasure("Plindar", &width, &height));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the label of the previous round, whose pixels would widen the range found.
        toolkitResetState(320, 240);
        GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
        gluiAddText(p, "label", 160, 120, 0, 10, 10, "Plindar", c.alignment);
        toolkitDrawFrames(2);
        int left = 0, right = 0;
        drawingTextColumns(80, 130, &left, &right);
        // Stops when no text was drawn, before the comparisons report misleading distances.
        ASSERT_GE(right, left);
        // For a width of 60 the text would start at 160, 130 or 100.
        float start = c.alignment == GLUI_ALIGN_LEFT     ? 160.0f
                      : c.alignment == GLUI_ALIGN_CENTER ? 160.0f - width / 2
                                                         : 160.0f - width;
        // The 4 pixels allow for the blank margins of the glyphs and their soft edges.
        EXPECT_NEAR(start, left, 4.0);
        EXPECT_NEAR(start + width, right, 4.0);
    }
}

// The caret is found only by its effect: it makes the bright columns reach further right than the
// measured text.
TEST_F(Drawing, TextInputDrawsACaretAfterItsText)
{
    GluiPanel *p = gluiCreatePanel("p", 0, 0, 0, 0, 0);
    gluiAddTextInput(p, "input", 40, 200, 0, 10, 10, "ab", GLUI_ALIGN_LEFT);
    toolkitDrawFrames(2);
    float w = 0, h = 0;
    gluiTextSelectFont(0);
    gluiTextMeasure("ab", &w, &h);
    int left = 0, right = 0;
    drawingTextColumns(160, 210, &left, &right);
    EXPECT_NEAR(40, left, 4.0);
    EXPECT_GT(right, 40 + (int)w);   // the caret lies past the text
    // An upper bound too, so that a caret drawn far from the text fails.
    EXPECT_LT(right, 40 + (int)w + 20);
}
