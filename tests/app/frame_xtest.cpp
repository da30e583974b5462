// frame_xtest.cpp -- the frame and event handler in a real window: arrows, drag-mode buttons, reshape, keys
#include <gtest/gtest.h>

#include <string>

#include "app/kitdata.h"
#include "e2e/window_kit.h"

// Drives the running program with simulated clicks, raw mouse and key events and pumped frames,
// then reads the shared AppState and the elements it points to. The program is started once and
// left with the fence taken up, so a drag mode or window size left behind by one test is what the
// next one meets. Tests that need the part in hand first assert that placing is 1. Events change
// the state at once, while the look of the buttons follows in the next frame.
class KitFrame : public testing::Test {
protected:
    // The program started and a part of the base taken up, at difficulty 3.
    static void SetUpTestSuite()
    {
        testing::internal::CaptureStdout();
        folder = kitStartProgram("frame_window");
        int loaded = !folder.empty() && kitPumpUntilLoaded();
        // Ended before the early return, so the output is kept when loading fails too, and because
        // gtest allows one capture at a time and the reshape test starts its own.
        startOutput = testing::internal::GetCapturedStdout();
        if (!loaded)
            return;
        appGetState()->difficulty = 3;
        // Each click needs the panel that the one before brought up: the fence is a child of the
        // base, so its button comes only with the base's bar.
        kitClick("start", "splash");
        kitPumpUntilLoaded();
        kitPump(40);
        kitClick("base", "bottom");
        kitPumpUntilLoaded();
        kitPump(40);
        kitClick("fence", "bottom");
        kitPump(3);
    }
    static std::string folder;
    static std::string startOutput;   // standard output of the start-up and its first frames
};

std::string KitFrame::folder;
std::string KitFrame::startOutput;

TEST_F(KitFrame, StartUpLinesComeInTheirOrder)
{
    // the scene engine first, then the folders, and the first reshape only from the main loop
    const char *const lines[] = {
        "Rendering with OpenGL (direct mode)\n", "App folder .\n", "Model folder .\n",
        "Width: 1024, Height: 768\n",
    };
    // The search for a line starts one character past the start of the previous match, so a line
    // that was printed too early is not found.
    std::string::size_type at = 0;
    for (const char *line : lines) {
        std::string::size_type found = startOutput.find(line, at);
        // This has to stop the test: npos + 1 wraps to 0, and the next line would then be searched
        // from the beginning, whatever its order.
        ASSERT_NE(std::string::npos, found) << line << "in:\n" << startOutput;
        at = found + 1;
    }
    EXPECT_EQ(std::string::npos, startOutput.find("iOS mode enabled"));
    EXPECT_EQ(std::string::npos, startOutput.find("not found"));
}

TEST_F(KitFrame, ArrowsStandAroundThePartAndTheFrameDrawsIt)
{
    AppState *s = appGetState();
    ASSERT_EQ(1, s->placing);
    ASSERT_EQ(appFindPart(s, "fence"), s->currentPart);
    for (GluiElement *arrow : s->arrowButtons) {
        ASSERT_NE(nullptr, arrow);
        EXPECT_EQ(1, arrow->visible);
        EXPECT_FLOAT_EQ(0.45f, arrow->alpha);   // no move mode yet
        EXPECT_EQ(3, arrow->z);
    }
    // each pair is centred on the part's projected place, one either side (within what
    // the perspective does to a pair that points into the screen)
    const GluiElement *const *a = s->arrowButtons;
    // Elements 2n and 2n + 1 form the pair of axis n, so pair 0 sets the midpoint for the other
    // two.
    float midX = (a[0]->x + a[1]->x) / 2.0f, midY = (a[0]->y + a[1]->y) / 2.0f;
    for (int pair = 1; pair < 3; pair++) {
        EXPECT_NEAR(midX, (a[2 * pair]->x + a[2 * pair + 1]->x) / 2.0f, 12.0f) << pair;
        EXPECT_NEAR(midY, (a[2 * pair]->y + a[2 * pair + 1]->y) / 2.0f, 12.0f) << pair;
    }
    EXPECT_GT(a[1]->x - a[0]->x, 20);
    // no axis points at the viewer: each pair stands well apart, z's up the screen
    for (int pair = 0; pair < 3; pair++)
        EXPECT_GT(hypot(a[2 * pair + 1]->x - a[2 * pair]->x, a[2 * pair + 1]->y - a[2 * pair]->y), 40.0)
            << pair;
    EXPECT_GT(a[4]->y - a[5]->y, 40);
    std::vector<unsigned char> picture = kitReadPicture();
    // The square runs from 100 pixels before the midpoint to 132 past it. Only the near edges are
    // clamped to 0: with x0 = -20 the columns 0 to 212 are counted.
    int x0 = (int)midX - 100, y0 = (int)midY - 100;
    EXPECT_GT(kitCountDrawn(picture, x0 < 0 ? 0 : x0, y0 < 0 ? 0 : y0, x0 + 232, y0 + 232), 3000);
}

TEST_F(KitFrame, AnArrowMovesWhileHeldAStickyButtonStays)
{
    AppState *s = appGetState();
    ASSERT_EQ(1, s->placing);
    ASSERT_EQ(APP_DRAG_ROTATE, s->dragMode);
    GluiElement *red = s->arrowButtons[APP_ARROW_RED_PLUS];
    int x = red->x + red->width / 2, y = red->y + red->height / 2;
    kitRaw(0, 0, x, y);
    kitRaw(1, 0, x, y);   // arrows act on the press
    EXPECT_EQ(APP_DRAG_MOVE_X, s->dragMode);
    EXPECT_EQ(APP_DRAG_ROTATE, s->savedDragMode);
    kitPump(1);
    // Alpha follows the drag mode and not the pressed element, so the other red arrow and the
    // sticky red button light up as well.
    EXPECT_FLOAT_EQ(1.0f, s->arrowButtons[APP_ARROW_RED_MINUS]->alpha);
    EXPECT_FLOAT_EQ(0.45f, s->arrowButtons[APP_ARROW_GREEN_MINUS]->alpha);
    EXPECT_FLOAT_EQ(1.0f, s->stickyButtons[0]->alpha);
    kitRaw(1, 1, x, y);
    EXPECT_EQ(APP_DRAG_ROTATE, s->dragMode);
    EXPECT_EQ(0, s->savedDragMode);

    // A sticky button saves nothing, so the release that ends the click leaves the move mode on.
    ASSERT_TRUE(kitClick("stickygreen", "topright"));
    EXPECT_EQ(APP_DRAG_MOVE_Y, s->dragMode);
    EXPECT_EQ(0, s->savedDragMode);
    kitRaw(3, 0, 500, 300);   // presses are ignored in a move mode
    kitRaw(3, 1, 500, 300);
    EXPECT_EQ(APP_DRAG_MOVE_Y, s->dragMode);
    ASSERT_TRUE(kitClick("pan", "topright"));
    EXPECT_EQ(APP_DRAG_PAN, s->dragMode);
    ASSERT_TRUE(kitClick("rotate", "topright"));
    EXPECT_EQ(APP_DRAG_ROTATE, s->dragMode);
}

struct AdvanceCase {
    int mode;
    int inPlace[3];
    int expected;
};

// The search for an axis starts at the current one and goes x, y, z and round to x. From z with x
// and z in place it passes x and stops at y; a y that is not in place stays, and pan is no move
// mode, so the flags do not touch it.
static const AdvanceCase kAdvances[] = {
    {APP_DRAG_MOVE_X, {1, 0, 0}, APP_DRAG_MOVE_Y},
    {APP_DRAG_MOVE_X, {1, 1, 0}, APP_DRAG_MOVE_Z},
    {APP_DRAG_MOVE_Z, {0, 0, 1}, APP_DRAG_MOVE_X},
    {APP_DRAG_MOVE_Z, {1, 0, 1}, APP_DRAG_MOVE_Y},
    {APP_DRAG_MOVE_Y, {0, 0, 0}, APP_DRAG_MOVE_Y},
    {APP_DRAG_PAN, {1, 0, 0}, APP_DRAG_PAN},
};

TEST_F(KitFrame, TheFramePassesAMoveModeToTheNextAxisNotInPlace)
{
    AppState *s = appGetState();
    ASSERT_EQ(1, s->placing);
    int saved[3] = {s->inPlace[0], s->inPlace[1], s->inPlace[2]};
    for (const AdvanceCase &c : kAdvances) {
        SCOPED_TRACE(std::to_string(c.mode) + " with " + std::to_string(c.inPlace[0]) +
                     std::to_string(c.inPlace[1]) + std::to_string(c.inPlace[2]));
        s->dragMode = c.mode;
        for (int k = 0; k < 3; k++)
            s->inPlace[k] = c.inPlace[k];
        // A case before may have hidden some of these, so they are all shown again and what is
        // hidden afterwards is this frame's doing.
        for (GluiElement *sticky : s->stickyButtons)
            gluiSetElementVisible(sticky, 1);
        kitPump(1);
        EXPECT_EQ(c.expected, s->dragMode);
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(!c.inPlace[k], s->stickyButtons[k]->visible) << "sticky " << k;
            EXPECT_EQ(!c.inPlace[k], s->arrowButtons[2 * k]->visible) << "arrow " << k;
        }
    }
    for (int k = 0; k < 3; k++)
        s->inPlace[k] = saved[k];
    s->dragMode = APP_DRAG_ROTATE;
    kitPump(1);
}

TEST_F(KitFrame, AllThreeInPlaceLeaveTheMoveModesForRotate)
{
    AppState *s = appGetState();
    ASSERT_EQ(1, s->placing);
    int saved[3] = {s->inPlace[0], s->inPlace[1], s->inPlace[2]};
    s->placing = 0;   // or the frame would glue the part
    for (int k = 0; k < 3; k++)
        s->inPlace[k] = 1;
    // With no axis left to go to, each move mode falls back to rotate, and the same frame already
    // lights the rotate button.
    for (int mode : {APP_DRAG_MOVE_X, APP_DRAG_MOVE_Y, APP_DRAG_MOVE_Z}) {
        SCOPED_TRACE(mode);
        s->dragMode = mode;
        kitPump(1);
        EXPECT_EQ(APP_DRAG_ROTATE, s->dragMode);
        EXPECT_FLOAT_EQ(1.0f, s->dragButtons[0]->alpha);
    }
    for (int k = 0; k < 3; k++) {
        s->inPlace[k] = saved[k];
        gluiSetElementVisible(s->stickyButtons[k], 1);
    }
    // Set again only after the flags are restored: a frame that sees placing with all three in
    // place would glue the part.
    s->placing = 1;
    kitPump(1);
}

struct HighlightCase {
    int mode;
    int lit;   // index of the lit button among rotate, pan, zoom, stickyred, stickygreen, stickyblue
};

static const HighlightCase kHighlights[] = {
    {APP_DRAG_ROTATE, 0}, {APP_DRAG_PAN, 1}, {APP_DRAG_ZOOM, 2},
    {APP_DRAG_MOVE_X, 3}, {APP_DRAG_MOVE_Y, 4}, {APP_DRAG_MOVE_Z, 5},
};

TEST_F(KitFrame, TheFrameLightsTheButtonsOfTheModeAndTheDragMode)
{
    AppState *s = appGetState();
    ASSERT_EQ(1, s->placing);
    ASSERT_EQ(APP_MODE_BUILD, s->mode);
    for (const HighlightCase &c : kHighlights) {
        SCOPED_TRACE(c.mode);
        s->dragMode = c.mode;
        kitPump(1);
        // Guards the index: a move mode whose axis is in place would be passed on by the frame,
        // and another button than c.lit would be bright.
        ASSERT_EQ(c.mode, s->dragMode);
        GluiElement *const buttons[6] = {s->dragButtons[0], s->dragButtons[1], s->dragButtons[2],
                                         s->stickyButtons[0], s->stickyButtons[1], s->stickyButtons[2]};
        for (int i = 0; i < 6; i++) {
            ASSERT_NE(nullptr, buttons[i]);
            EXPECT_FLOAT_EQ(i == c.lit ? 1.0f : 0.45f, buttons[i]->alpha) << "button " << i;
        }
        for (int i = 0; i < 3; i++) {
            ASSERT_NE(nullptr, s->modeButtons[i]);
            EXPECT_FLOAT_EQ(i == 0 ? 1.0f : 0.45f, s->modeButtons[i]->alpha) << "mode " << i;
        }
    }
    s->dragMode = APP_DRAG_ROTATE;
    kitPump(1);
}

struct TouchCase {
    const char *label;
    int         mode, saved;       // before the click
    int         button;            // 0..2 rotate, pan, zoom; 3..5 the sticky ones; 6 the red arrow
    int         finalMode, finalSaved;   // after the release
};

// In the third case zoom is saved on the press and returned on the release. In the fourth the
// arrow is pressed in move y, and the release does not bring y back.
static const TouchCase kTouches[] = {
    {"a view button forgets a saved mode", APP_DRAG_ROTATE, APP_DRAG_ZOOM, 1, APP_DRAG_PAN, 0},
    {"a sticky button forgets a saved mode", APP_DRAG_PAN, APP_DRAG_ROTATE, 5, APP_DRAG_MOVE_Z, 0},
    {"a held arrow returns to the view mode it left", APP_DRAG_ZOOM, 0, 6, APP_DRAG_ZOOM, 0},
    {"an arrow in a lasting move mode keeps its axis", APP_DRAG_MOVE_Y, 0, 6, APP_DRAG_MOVE_X, 0},
};

TEST_F(KitFrame, TouchModeButtonsSetAndSaveTheDragMode)
{
    AppState *s = appGetState();
    ASSERT_EQ(1, s->placing);
    for (const TouchCase &c : kTouches) {
        SCOPED_TRACE(c.label);
        s->dragMode = c.mode;
        s->savedDragMode = c.saved;
        kitPump(1);
        GluiElement *const buttons[7] = {s->dragButtons[0], s->dragButtons[1], s->dragButtons[2],
                                         s->stickyButtons[0], s->stickyButtons[1], s->stickyButtons[2],
                                         s->arrowButtons[APP_ARROW_RED_PLUS]};
        GluiElement *b = buttons[c.button];
        ASSERT_NE(nullptr, b);
        ASSERT_EQ(1, b->visible);
        int x = b->x + b->width / 2, y = b->y + b->height / 2;
        // No frame runs between these events and the checks, so the change must come from the
        // event handler itself.
        kitRaw(0, 0, x, y);
        kitRaw(1, 0, x, y);
        kitRaw(1, 1, x, y);
        EXPECT_EQ(c.finalMode, s->dragMode);
        EXPECT_EQ(c.finalSaved, s->savedDragMode);
    }
    s->dragMode = APP_DRAG_ROTATE;
    s->savedDragMode = 0;
    kitPump(1);
}

TEST_F(KitFrame, AReshapeRebuildsTheScreenAndPlacingGoesOn)
{
    AppState *s = appGetState();
    ASSERT_EQ(1, s->placing);
    s->renderOptions.wireframe = 1;
    s->inPlace[1] = 1;   // as if y had been placed
    testing::internal::CaptureStdout();
    // GLUT only notes the request; the reshape callback comes later from the main loop. At most
    // 200 frames are pumped, so a resize that never comes fails the checks and does not hang.
    glutReshapeWindow(800, 600);
    for (int i = 0; i < 200 && s->width != 800; i++)
        kitPump(1);
    kitPump(2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Width: 800, Height: 600\n")) << out;
    EXPECT_EQ(800, s->width);
    EXPECT_EQ(600, s->height);
    EXPECT_EQ(0, s->renderOptions.wireframe);
    EXPECT_EQ(1, s->placing);
    // The buttons are read through the state again, since the rebuild makes new ones; y, marked in
    // place, stays hidden among them.
    EXPECT_EQ(1, s->stickyButtons[0]->visible);
    EXPECT_EQ(0, s->stickyButtons[1]->visible);
    EXPECT_EQ(1, s->arrowButtons[APP_ARROW_BLUE_MINUS]->visible);
    GluiElement *fence = gluiFindPanelElement("fence", "bottom");
    ASSERT_NE(nullptr, fence);   // the group bar of the part, for the new size
    EXPECT_EQ(100, fence->width);   // B = 128 x 800 / 1024
    // 600 - (100 + 7.8125) = 492.1875, cut to 492.
    EXPECT_EQ(492, fence->y);   // trunc(H - (B + m)), m = 7.8125

    glutReshapeWindow(1024, 768);
    for (int i = 0; i < 200 && s->width != 1024; i++)
        kitPump(1);
    EXPECT_EQ(1024, s->width);
    EXPECT_EQ(1, s->placing);
}

TEST_F(KitFrame, SpaceTogglesFullScreen)
{
    AppState *s = appGetState();
    ASSERT_EQ(0, s->fullScreen);   // started with -window
    // The key takes effect without a frame, and the state and the GLUI shell must agree on it.
    kitRaw(0, 0, 10, 10, ' ');
    EXPECT_EQ(1, s->fullScreen);
    EXPECT_EQ(1, gluiGetShell()->fullScreen);
    kitPump(5);
    kitRaw(0, 0, 10, 10, ' ');
    EXPECT_EQ(0, s->fullScreen);
    EXPECT_EQ(0, gluiGetShell()->fullScreen);
    kitPump(5);
}
