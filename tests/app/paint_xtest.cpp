// paint_xtest.cpp -- repainting a part end to end, in a real window over a copy of the kit
#include "app/paint.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/build.h"
#include "app/frame.h"
#include "app/groupbar.h"
#include "app/modebar.h"
#include "app/path.h"
#include "app/progress.h"
#include "app/screens.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "core/tga.h"
#include "toolkit/glui.h"

#include "e2e/window_app.h"
#include "e2e/window_kit.h"

// Drives paint mode in a live window: a texture button in the bottom bar opens the bucket panel, a
// bucket button copies its image over the part's texture file, and the tests then compare files,
// registry pixels and drawn colours. The tests work on one application state and one kit folder,
// so the later ones look at the mode, the bar or the current part first and navigate only when
// needed. Steps that change the mode or the part are followed by loadFully, so that the checks see
// finished bars and textures.
static int startApp()
{
    return appWindowStart(1);
}

// Reads in binary mode so that image bytes compare exactly. A file that cannot be opened gives an
// empty string.
static std::string fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Walks the panel's linked list of elements; a panel that is not found counts as 0.
static int countIn(const char *panelName)
{
    int n = 0;
    GluiPanel *panel = gluiFindPanel(panelName);
    for (GluiElement *e = panel ? panel->elements : nullptr; e; e = e->next)
        n++;
    return n;
}

// Adds 1 for each match instead of stopping at the first, so a bar rebuilt without dropping its
// old button would show up as 2.
static int countNamed(const char *name)
{
    int n = 0;
    GluiPanel *bottom = gluiFindPanel("bottom");
    for (GluiElement *e = bottom ? bottom->elements : nullptr; e; e = e->next)
        n += strcmp(e->name, name) == 0;
    return n;
}

// The first pixel of a UI texture, as the registry holds it.
static std::string firstPixel(const GluiElement *e)
{
    // A missing element, texture or pixel block ends as an empty string, so callers can tell "no
    // pixel" from a black one.
    GluiTexture *t = e ? gluiFindTexture(e->texture) : nullptr;
    if (!t || !t->pixels)
        return "";
    // The explicit length of 3 keeps colour components that are 0, which would otherwise end the
    // string.
    return std::string((const char *)t->pixels, 3);
}

TEST(PaintMode, ABucketImageReplacesThePartsTextureAndShowsAtOnce)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    appOnModeButton("paint");
    ASSERT_EQ(APP_MODE_PAINT, state->mode);
    loadFully();
    gluiActivateElement("tower");
    loadFully();
    gluiActivateElement("door");
    loadFully();
    GluiElement *button = gluiFindPanelElement("door.tga", "bottom");
    ASSERT_NE(nullptr, button);
    // Copied by value before painting, because the texture behind the button is replaced later in
    // the test.
    std::string before = firstPixel(button);
    ASSERT_FALSE(before.empty());

    // Capturing spans both activations, as the copy report checked below is printed while they
    // run.
    testing::internal::CaptureStdout();
    gluiActivateElement("door.tga");
    ASSERT_NE(nullptr, state->bucketPanel);
    EXPECT_EQ(1, state->bucketPanel->visible);
    EXPECT_EQ(14, state->bucketTotal);
    // The state's counter and the panel's real list are checked separately, so the two cannot
    // drift apart.
    EXPECT_EQ(14, countIn("bucket"));
    EXPECT_FLOAT_EQ(1.0f, gluiFindPanelElement("door.tga", "bottom")->alpha);
    gluiActivateElement("bucket.wood_painted.tga");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Copying wood_painted.tga\n"
                                          "Source ./tavo/textures/wood_painted.tga\n"
                                          "Target ./tavo/door.tga\n"))
        << out;
    EXPECT_EQ(fileBytes("tavo/textures/wood_painted.tga"), fileBytes("tavo/door.tga"));
    EXPECT_EQ(0, state->bucketPanel->visible);
    EXPECT_EQ("door", std::string(state->currentPart->id));

    // the part and its bars come back with the new image
    loadFully();
    EXPECT_EQ(1, countNamed("door.tga"));
    char path[] = "tavo/textures/wood_painted.tga";
    // Decoded with the toolkit's own reader, so the comparison is between decoded pixels and not
    // file bytes, which begin with a header.
    GluiImage *painted = gluiReadTGA(path, nullptr);
    ASSERT_NE(nullptr, painted);
    EXPECT_EQ(std::string((const char *)painted->pixels, 3),
              firstPixel(gluiFindPanelElement("door.tga", "bottom")));
    // Without this check the test would also pass if the door had started out with the same first
    // pixel.
    EXPECT_NE(before, firstPixel(gluiFindPanelElement("door.tga", "bottom")));
    // The caller owns both blocks; the pixels go first, since their pointer is lost with the
    // struct.
    free(painted->pixels);
    free(painted);

    // a bonus image too
    testing::internal::CaptureStdout();
    gluiActivateElement("door.tga");
    // The button name has the same form as for the textures folder, yet the source file lies in
    // the bonus folder.
    gluiActivateElement("bucket.tartan.tga");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fileBytes("tavo/bonus/tartan.tga"), fileBytes("tavo/door.tga"));
    loadFully();
}

TEST(PaintMode, BarAndBucketButtonsShowTheirFiles)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->mode != APP_MODE_PAINT) {
        appOnModeButton("paint");
        loadFully();
    }
    if (!gluiFindPanelElement("door.tga", "bottom")) {
        gluiActivateElement("tower");
        loadFully();
        gluiActivateElement("door");
        loadFully();
    }
    GluiElement *button = gluiFindPanelElement("door.tga", "bottom");
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(appShowsImage(button->texture, appKitPath("door.tga")));
    // Opens the bucket, whose buttons are looked up in the loop below.
    gluiActivateElement("door.tga");
    struct Case { const char *name, *folder, *file; };
    const Case cases[] = {
        { "bucket.brick_grey.tga", "textures", "brick_grey.tga" },
        { "bucket.wood_painted.tga", "textures", "wood_painted.tga" },
        { "bucket.candy_stripes.tga", "bonus", "candy_stripes.tga" },
        { "bucket.tartan.tga", "bonus", "tartan.tga" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GluiElement *e = gluiFindPanelElement(c.name, "bucket");
        ASSERT_NE(nullptr, e);
        std::string path = std::string(appAppFolderPath("tavo", c.folder)) + "\\" + c.file;
        EXPECT_TRUE(appShowsImage(e->texture, path.c_str()));
    }
    // No image is chosen in this test, and choosing one is what hides the bucket in the test
    // above, so the menu is closed explicitly.
    appSetMenuState("close");
}

// Mean colour of the scene pixels in the middle of the window (those that differ from
// the clear colour), as the frame draws them: the part shown in paint mode.
static void partColour(double rgb[3])
{
    for (int i = 0; i < 3; i++)
        appDrawFrame();
    std::vector<unsigned char> picture = kitReadPicture();
    const AppState *s = appGetState();
    long sum[3] = {0, 0, 0}, n = 0;
    // Samples a 200 by 200 square, 40000 pixels, so the window must measure at least 200 each way
    // for the indexes to stay inside the picture.
    for (int y = s->height / 2 - 100; y < s->height / 2 + 100; y++) {
        for (int x = s->width / 2 - 100; x < s->width / 2 + 100; x++) {
            const unsigned char *p = &picture[((size_t)y * s->width + x) * 3];
            // The clear colour is 64 in each component. A pixel of 68, 68, 68 differs by 12 and is
            // skipped; 69, 68, 68 differs by 13 and counts.
            if (abs(p[0] - 64) + abs(p[1] - 64) + abs(p[2] - 64) <= 12)
                continue;
            for (int k = 0; k < 3; k++)
                sum[k] += p[k];
            n++;
        }
    }
    // Also keeps the division below from a zero count. A failed ASSERT leaves just this function,
    // with rgb unset, so the caller has to check for the fatal failure.
    ASSERT_GT(n, 2000) << "the part is not drawn";
    for (int k = 0; k < 3; k++)
        rgb[k] = (double)sum[k] / (double)n;
}

// Chooses the part's texture and a bucket image for it; the part, drawn anew, takes the
// image's colour: its dominant component (0 red, 2 blue) well above the others.
static void paintAndExpectColour(const char *texture, const char *bucket, int dominant)
{
    testing::internal::CaptureStdout();
    // The results are kept and asserted after the capture ends, since an ASSERT returning in
    // between would leave stdout captured.
    int chosen = gluiActivateElement(texture), painted = gluiActivateElement(bucket);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(1, chosen);
    ASSERT_EQ(1, painted);
    loadFully();
    double rgb[3];
    ASSERT_NO_FATAL_FAILURE(partColour(rgb));
    // Maps 0 to 2 and 2 to 0, the opposite end of red and blue; 1 would map to itself, so green
    // cannot be passed as dominant.
    int other = 2 - dominant;
    // Ratios are used because lighting changes brightness. For averages 34, 38, 90 the blue must
    // exceed 1.4 * 34 = 47.6 here and 1.2 * 38 = 45.6 below.
    EXPECT_GT(rgb[dominant], 1.4 * rgb[other]) << rgb[0] << " " << rgb[1] << " " << rgb[2];
    EXPECT_GT(rgb[dominant], 1.2 * rgb[1]) << rgb[0] << " " << rgb[1] << " " << rgb[2];
}

// The part itself, drawn in the scene, takes the colour of the image chosen for it.
TEST(PaintMode, ThePartIsDrawnWithTheChosenImage)
{
    startApp();
    AppState *state = appGetState();
    if (state->mode != APP_MODE_PAINT) {
        appOnModeButton("paint");
        loadFully();
    }
    if (!state->currentPart || strcmp(state->currentPart->id, "door") != 0) {
        gluiActivateElement("tower");
        loadFully();
        gluiActivateElement("door");
        loadFully();
    }
    struct Case { const char *bucket; int dominant; };   // 0 red, 2 blue
    // The dominant component alternates red, blue, red, so a part still drawn with the previous
    // image fails the next case.
    const Case cases[] = {
        { "bucket.canvas_red.tga", 0 },       // 119, 51, 33 on average
        { "bucket.starry_night.tga", 2 },     // 34, 38, 90
        { "bucket.candy_stripes.tga", 0 },    // 240, 142, 150
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bucket);
        ASSERT_NO_FATAL_FAILURE(paintAndExpectColour("door.tga", c.bucket, c.dominant));
    }
}

// A texture that the four sails share, painted on one of them: the sail painted, drawn
// anew, takes the colour of the chosen image.
TEST(PaintMode, APaintedSharedTextureShowsOnThePartPainted)
{
    startApp();
    AppState *state = appGetState();
    if (state->mode != APP_MODE_PAINT) {
        appOnModeButton("paint");
        loadFully();
    }
    for (const char *step : { "windmill", "cap", "sails", "sail_se" }) {
        // Tested before each step, so nothing is activated when an earlier test has already left
        // the sail selected.
        if (state->currentPart && strcmp(state->currentPart->id, "sail_se") == 0)
            break;
        ASSERT_EQ(1, gluiActivateElement(step)) << step;
        loadFully();
    }
    ASSERT_STREQ("sail_se", state->currentPart->id);
    struct Case { const char *bucket; int dominant; };   // 0 red, 2 blue
    // Blue comes first and red second, so the second case cannot pass on the first one's image.
    for (const Case &c : { Case{ "bucket.starry_night.tga", 2 }, Case{ "bucket.canvas_red.tga", 0 } }) {
        SCOPED_TRACE(c.bucket);
        ASSERT_NO_FATAL_FAILURE(paintAndExpectColour("sailcloth.tga", c.bucket, c.dominant));
    }
}
