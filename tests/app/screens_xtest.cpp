// screens_xtest.cpp -- the splash and main screens and the menu, in a real window over a kit copy
#include "app/screens.h"

#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/build.h"
#include "app/frame.h"
#include "app/path.h"
#include "app/progress.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "platform/web.h"
#include "toolkit/glui.h"

#include "e2e/window_app.h"

// The 0 handed to appWindowStart is the same for every test here. The result is truthy on success,
// so each test asserts it before it touches the state or the window.
static int startApp()
{
    return appWindowStart(0);
}

static void drawFrames(int n)
{
    // Calls appDrawFrame directly and handles no window events itself, so a resize or a click
    // still waiting in the queue is not looked for here. Tests that need events use pump instead.
    for (int i = 0; i < n; i++)
        appDrawFrame();
}

// The panels drawn once more into the back buffer (the front one cannot be read back
// under Xvfb), fly-ins settled first; then the pixel at window point (x, y).
static void pixelAt(int x, int y, unsigned char rgba[4])
{
    // Clears the offsets in the live elements, not in a copy: a fly-in that was under way is over
    // after this call.
    for (GluiPanel *p = gluiFirstPanel(); p; p = p->next) {
        for (GluiElement *e = p->elements; e; e = e->next)
            e->offsetX = e->offsetY = 0.0f;
    }
    gluiClearFrame();
    // GL state outlives a frame, so culling and polygon mode are set here. Otherwise a setting
    // left over from earlier drawing could drop the panels' faces or draw them as outlines, and
    // the pixel would show the background.
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gluiDrawPanels(gluiFirstPanel());
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Window points count rows from the top, glReadPixels from the bottom: in a window 768 high, y
    // = 700 reads row 768 - 1 - 700 = 67.
    glReadPixels(x, gluiGetView()->windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

static bool isClearGrey(const unsigned char p[4])
{
    // Each channel may be 62 to 66, which leaves room for rounding of the clear colour; alpha is
    // not looked at. The bytes are promoted to int before the subtraction, so a value below 64
    // gives a negative difference for abs and does not wrap.
    return abs(p[0] - 64) <= 2 && abs(p[1] - 64) <= 2 && abs(p[2] - 64) <= 2;
}

// Gives null when the panel has no such element. Tests check that first where the element itself
// is in question, and dereference directly where an earlier step already relies on it.
static GluiElement *widget(const char *name, const char *panel)
{
    return gluiFindPanelElement(name, panel);
}

TEST(Screens, SplashComesFirstAndGetsItsStartButtonOnceLoaded)
{
    // The splash is expected to be up right after the start, with neither the main screen nor the
    // bottom bar built yet; the panel lookups below pin that order.
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    ASSERT_EQ(1024, state->width);
    ASSERT_EQ(768, state->height);
    ASSERT_NE(nullptr, gluiFindPanel("splash"));
    EXPECT_EQ(state->splash, gluiFindPanel("splash"));
    EXPECT_EQ(nullptr, gluiFindPanel("screen"));
    EXPECT_EQ(nullptr, gluiFindPanel("bottom"));
    GluiElement *white = widget("white", "splash");
    ASSERT_NE(nullptr, white);
    EXPECT_EQ(GLUI_IMAGE, white->kind);
    EXPECT_EQ(1024, white->width);
    GluiElement *welcome = widget("welcome", "splash");
    ASSERT_NE(nullptr, welcome);
    EXPECT_EQ(0, welcome->x);
    EXPECT_EQ(0, welcome->y);
    // 1.3333 x 768 = 1023.97, truncated to 1023. The picture therefore covers columns 0 to 1022
    // and leaves column 1023 to the white image, which is the column read below.
    EXPECT_EQ(1023, welcome->width);   // 1.3333 x 768, not 4 / 3
    EXPECT_EQ(768, welcome->height);
    EXPECT_EQ(appDismissSplash, welcome->callback);
    EXPECT_TRUE(appShowsImage(white->texture, appUiPath("solid_white.tga")));
    EXPECT_TRUE(appShowsImage(welcome->texture, appKitIconPath("splash")));
    // the last column is the white image behind the splash picture
    unsigned char p[4];
    pixelAt(1023, 700, p);
    EXPECT_EQ(255, p[0]);
    EXPECT_EQ(255, p[2]);

    drawFrames(8);   // the root's children load, one a frame
    GluiElement *start = widget("start", "splash");
    ASSERT_NE(nullptr, start);
    EXPECT_EQ(10, start->x);
    // The button sits in the lower left corner with a margin of 10: 768 - 128 - 10 = 630.
    EXPECT_EQ(630, start->y);
    EXPECT_EQ(128, start->width);
    EXPECT_TRUE(appShowsImage(start->texture, appUiPath("buildmode.tga")));
    // Loading the models adds the start button but must not bring up the bottom bar, which belongs
    // to the main screen.
    EXPECT_EQ(nullptr, gluiFindPanel("bottom"));
    // Called again although loading has already added the button. The elements are then counted by
    // name, because a lookup by name would give one element even if there were two.
    appAddSplashStartButton();   // only one
    int starts = 0;
    for (GluiElement *e = gluiFindPanel("splash")->elements; e; e = e->next)
        starts += strcmp(e->name, "start") == 0;
    EXPECT_EQ(1, starts);
}

// Resizes the window and waits for the reshape to reach the application.
static void reshapeTo(int w, int h)
{
    // GLUT only notes the request here; the new size reaches the state through the reshape
    // callback during a later pump. The wait gives up after 300 rounds without reporting it, so a
    // test that depends on the size has to assert it afterwards.
    glutReshapeWindow(w, h);
    for (int i = 0; i < 300 && (appGetState()->width != w || appGetState()->height != h); i++)
        pump(1);
}

TEST(Screens, APortraitSplashFitsTheWidth)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    ASSERT_NE(nullptr, state->splash);
    // Whatever the resize prints is captured and dropped. Googletest allows one capture of
    // standard output at a time, so each capture has to be ended before the next begins.
    testing::internal::CaptureStdout();
    reshapeTo(768, 1024);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(768, state->width);
    ASSERT_EQ(1024, state->height);
    ASSERT_NE(nullptr, state->splash);
    GluiElement *welcome = widget("welcome", "splash");
    ASSERT_NE(nullptr, welcome);
    EXPECT_EQ(0, welcome->x);
    // The width is the limit here: 768 / 1.3333 gives a height of 576, and the picture is centred
    // with (1024 - 576) / 2 = 224 above it.
    EXPECT_EQ(224, welcome->y);
    EXPECT_EQ(768, welcome->width);
    EXPECT_EQ(576, welcome->height);
    EXPECT_EQ(768, widget("white", "splash")->width);
    EXPECT_EQ(1024, widget("white", "splash")->height);
    GluiElement *start = widget("start", "splash");   // after a reshape, "start" is there
    ASSERT_NE(nullptr, start);
    EXPECT_EQ(920, start->y);   // B = 96, m = 7.5: 1024 - 103.5, truncated
    testing::internal::CaptureStdout();
    // Going back to landscape checks that the picture is fitted to the height again, and leaves
    // the window at its usual size.
    reshapeTo(1024, 768);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(1023, widget("welcome", "splash")->width);
}

// One expected element: where to look it up, its kind and its place in window pixels. The buttons
// are square, so size stands for both width and height.
struct Placement { const char *name, *panel; int kind, x, y, size; };

// Positions for a 1024 x 768 window with 128 pixel buttons and a margin of 10, so neighbours are
// 138 apart. The left row runs 10, 148, 286 and so on up to 700; the right row counts back from
// the edge, 1024 - 138 = 886, then 748, down to 196. The buttons of the "screen" panel are 64 wide
// and start at 0, 0.
static const Placement kMainScreen[] = {
    { "menu", "topleft", GLUI_BUTTON, 10, 10, 128 },
    { "fullscreen", "topleft", GLUI_TOGGLE, 10, 148, 128 },
    { APP_WEB_LINK_PRODUCT, "topleft", GLUI_BUTTON, 10, 286, 128 },
    { APP_WEB_LINK_MAKER, "topleft", GLUI_BUTTON, 10, 424, 128 },
    { "diff0", "topleft", GLUI_BUTTON, 148, 10, 128 },
    { "diff1", "topleft", GLUI_BUTTON, 286, 10, 128 },
    { "diff2", "topleft", GLUI_BUTTON, 424, 10, 128 },
    { "diff3", "topleft", GLUI_BUTTON, 562, 10, 128 },
    { "cancel", "topleft", GLUI_BUTTON, 700, 10, 128 },
    { "zoom", "topright", GLUI_RADIO, 886, 10, 128 },
    { "pan", "topright", GLUI_RADIO, 748, 10, 128 },
    { "rotate", "topright", GLUI_RADIO, 610, 10, 128 },
    { "stickyblue", "topright", GLUI_RADIO, 472, 10, 128 },
    { "stickygreen", "topright", GLUI_RADIO, 334, 10, 128 },
    { "stickyred", "topright", GLUI_RADIO, 196, 10, 128 },
    { "red", "screen", GLUI_BUTTON, 0, 0, 64 },
    { "green", "screen", GLUI_BUTTON, 0, 0, 64 },
    { "blue", "screen", GLUI_BUTTON, 0, 0, 64 },
    { "glue", "screen", GLUI_BUTTON, 0, 0, 64 },
};

TEST(Screens, MainScreenAfterTheSplash)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    // Called with an element's name, as the toolkit would call it for a click. It removes the
    // splash and builds the main screen at once, with no frame needed in between.
    appDismissSplash("start");
    EXPECT_EQ(nullptr, state->splash);
    EXPECT_EQ(nullptr, gluiFindPanel("splash"));
    for (const Placement &c : kMainScreen) {
        SCOPED_TRACE(c.name);
        GluiElement *e = widget(c.name, c.panel);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(c.kind, e->kind);
        EXPECT_EQ(c.x, e->x);
        EXPECT_EQ(c.y, e->y);
        EXPECT_EQ(c.size, e->width);
        EXPECT_EQ(c.size, e->height);
    }
    EXPECT_EQ(10, gluiFindPanel("screen")->depth);
    EXPECT_EQ(0, gluiFindPanel("topleft")->depth);
    EXPECT_EQ(5, gluiFindPanel("topright")->depth);
    EXPECT_EQ(1, widget("rotate", "topright")->state);
    EXPECT_EQ(0, widget("zoom", "topright")->state);
    EXPECT_STREQ("touchmode", widget("pan", "topright")->group);
    EXPECT_EQ(state->fullScreen, widget("fullscreen", "topleft")->state);
    // six arrows, two of each colour, acting on press, hidden until a part is placed
    int arrows = 0;
    // The panel's list is walked because two arrows share each colour's name, so a lookup by name
    // cannot reach both. The glue button is in the same list and is told apart by name, as it has
    // its own callback.
    for (GluiElement *e = gluiFindPanel("screen")->elements; e; e = e->next) {
        if (strcmp(e->name, "glue") == 0) {
            EXPECT_EQ(appGlueCurrentPart, e->callback);
            EXPECT_EQ(0, e->visible);
            continue;
        }
        arrows++;
        EXPECT_EQ(1, e->actOnPress);
        EXPECT_EQ(appOnTouchModeButton, e->callback);
    }
    EXPECT_EQ(6, arrows);
    for (int i = 0; i < APP_ARROW_COUNT; i++)
        EXPECT_NE(nullptr, state->arrowButtons[i]);
    // The state's arrays have a fixed order that other code indexes by number: red is the first
    // sticky button and zoom the third drag button. A change of order would send an action to the
    // wrong button.
    EXPECT_EQ(widget("stickyred", "topright"), state->stickyButtons[0]);
    EXPECT_EQ(widget("zoom", "topright"), state->dragButtons[2]);
    // the menu starts closed; a bottom bar follows the splash
    EXPECT_EQ(0, state->menuOpen);
    EXPECT_EQ(0, widget("diff0", "topleft")->visible);
    EXPECT_EQ(0, widget("fullscreen", "topleft")->visible);
    EXPECT_EQ(1, widget("rotate", "topright")->visible);
    EXPECT_NE(nullptr, gluiFindPanel("bottom"));
    drawFrames(8);
    // the menu button's black is keyed away: its corner shows the clear colour
    unsigned char p[4];
    // The button starts at 10, 10, so this point is three pixels inside its corner.
    pixelAt(13, 13, p);
    EXPECT_TRUE(isClearGrey(p)) << (int)p[0] << " " << (int)p[1] << " " << (int)p[2];
}

TEST(Screens, MainScreenImages)
{
    ASSERT_TRUE(startApp());
    // Dismisses the splash only if it is up, so the test holds whether the start leaves the splash
    // or the main screen showing.
    if (appGetState()->splash)
        appDismissSplash("start");
    // keyed: pure black drawn transparent
    struct Case { const char *name, *panel, *image; int keyed; };
    const Case cases[] = {
        { "menu", "topleft", "button_pldr.tga", 1 },
        { APP_WEB_LINK_PRODUCT, "topleft", "button_plindar.tga", 0 },
        { APP_WEB_LINK_MAKER, "topleft", "button_corvanta.tga", 0 },
        { "diff0", "topleft", "button_restart_d0.tga", 0 },
        { "diff1", "topleft", "button_restart_d1.tga", 0 },
        { "diff2", "topleft", "button_restart_d2.tga", 0 },
        { "diff3", "topleft", "button_restart_d3.tga", 0 },
        { "cancel", "topleft", "button_exit.tga", 0 },
        { "zoom", "topright", "button_zoom.tga", 1 },
        { "pan", "topright", "button_pan.tga", 1 },
        { "rotate", "topright", "button_rotate.tga", 1 },
        { "stickyblue", "topright", "button_move_blue.tga", 1 },
        { "stickygreen", "topright", "button_move_green.tga", 1 },
        { "stickyred", "topright", "button_move_red.tga", 1 },
        { "red", "screen", "button_move_red.tga", 1 },
        { "green", "screen", "button_move_green.tga", 1 },
        { "blue", "screen", "button_move_blue.tga", 1 },
        { "glue", "screen", "button_tick.tga", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GluiElement *e = widget(c.name, c.panel);
        ASSERT_NE(nullptr, e);
        // The keyed flag is part of the comparison, so the right picture loaded with the wrong
        // transparency fails as well.
        EXPECT_TRUE(appShowsImage(e->texture, appUiPath(c.image), c.keyed));
        EXPECT_EQ(e->texture, e->onTexture);   // no on-image
        // a web link opens the site of the name its button shows: "button_<name>.tga",
        // https://<name>.example/
        if (strncmp(c.name, "https://", 8) == 0) {
            // Cuts the name out of the image's file name: "button_" takes 7 characters and ".tga"
            // 4, so a name of 18 characters gives 18 - 11 = 7 characters from index 7.
            std::string image = c.image, site = "https://" + image.substr(7, image.size() - 11) + ".example/";
            // Only the start of the address is compared, so a link may go on to a page within the
            // site.
            EXPECT_EQ(site, std::string(c.name).substr(0, site.size()));
        }
    }
    // the full-screen toggle shows "on_" while off and "off_" while on
    GluiElement *full = widget("fullscreen", "topleft");
    ASSERT_NE(nullptr, full);
    EXPECT_TRUE(appShowsImage(full->texture, appUiPath("on_fullscreen.tga")));
    EXPECT_TRUE(appShowsImage(full->onTexture, appUiPath("off_fullscreen.tga")));
}

// The name goes to appSetMenuState and may be null; open is the menuOpen value expected after that
// call.
struct MenuStep { const char *name; int open; };

TEST(Screens, MenuStatesAndWhatTheyShow)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash("start");
    // The steps run in sequence, each from the state the one before left. "open" and "close" are
    // given twice to show that repeating them changes nothing, and null must keep the menu as it
    // is, once open and once closed. "toggle" is expected to close only because "menu" has just
    // opened it.
    const MenuStep steps[] = {
        { "open", 1 }, { "open", 1 }, { nullptr, 1 }, { "close", 0 }, { "close", 0 },
        { "menu", 1 }, { "toggle", 0 }, { nullptr, 0 },
    };
    for (const MenuStep &s : steps) {
        SCOPED_TRACE(s.name ? s.name : "(none)");
        appSetMenuState(s.name);
        EXPECT_EQ(s.open, state->menuOpen);
        for (const char *name : { "diff0", "diff3", "cancel", "fullscreen", APP_WEB_LINK_MAKER })
            EXPECT_EQ(s.open, widget(name, "topleft")->visible) << name;
        // The drag mode buttons are the reverse of the menu entries: they make way while the menu
        // is open and come back when it closes.
        for (const char *name : { "rotate", "pan", "zoom" })
            EXPECT_EQ(!s.open, widget(name, "topright")->visible) << name;
    }
    // pixels: the exit button's red shows only while the menu is open
    unsigned char p[4];
    appSetMenuState("open");
    // The centre of the exit button: it starts at 700, 10 and is 128 wide, so 700 + 64 = 764 and
    // 10 + 64 = 74.
    pixelAt(764, 74, p);
    EXPECT_GT(p[0], 150);
    EXPECT_LT(p[1], 80);
    appSetMenuState("close");
    pixelAt(764, 74, p);
    EXPECT_TRUE(isClearGrey(p));
}

TEST(Screens, MenuHidesTheStickyButtonsWhilePlacingAndCollapsesTheModeColumn)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash("start");
    // The flag is set by hand, without a part being placed, so only the menu's effect on the
    // sticky buttons is tested. It is cleared again below, before the other cases run.
    state->placing = 1;
    appSetMenuState("open");
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(0, state->stickyButtons[i]->visible);
    appSetMenuState("close");
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(1, state->stickyButtons[i]->visible);
    state->placing = 0;

    struct Case { const char *name; int collapses; };
    // "toggle" follows "open", so it closes the menu here and must still collapse the column.
    // Collapsing thus depends on the name given, not on whether the menu ends up open; "close" and
    // null leave the column alone.
    const Case cases[] = { { "close", 0 }, { "open", 1 }, { "toggle", 1 }, { nullptr, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(none)");
        // The column is expanded again before each case, flag and buttons both, or a collapse in
        // one case would carry over into the next.
        state->modeColumnExpanded = 1;
        for (int i = 0; i < 3; i++)
            gluiSetElementVisible(state->modeButtons[i], 1);
        appSetMenuState(c.name);
        EXPECT_EQ(!c.collapses, state->modeColumnExpanded);
        EXPECT_EQ(!c.collapses, state->modeButtons[2]->visible);
    }
    appSetMenuState("close");

    // the bucket goes with any menu change
    GluiPanel *bucket = gluiCreatePanel("bucket", 0, 0, 0, 64, 64);
    state->bucketPanel = bucket;
    // Null leaves the menu state unchanged, yet the bucket panel is still hidden.
    appSetMenuState(nullptr);
    EXPECT_EQ(0, bucket->visible);
    gluiDeletePanel("bucket");
    // The panel has just been deleted, so the state must not keep pointing at it: the next menu
    // change would use the pointer.
    state->bucketPanel = nullptr;
}

// Reads in binary so that two files can be compared byte for byte. A file that is missing gives an
// empty string, which is why the caller checks for that before comparing.
static std::string fileBytes(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts through the whole tree: each sibling adds its own flag and the count of its children. A
// null list gives 0, which ends the recursion at parts without children.
static int countPlaced(const AppPart *list)
{
    int n = 0;
    for (const AppPart *p = list; p; p = p->nextSibling)
        n += p->placed + countPlaced(p->firstChild);
    return n;
}

TEST(Screens, RestartClearsThePlacedFlagsInMemoryOnly)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash("start");
    // Parts are marked before the save so that the file holds placed flags. Had nothing been
    // placed, a restart that rewrote the file could leave the same bytes and go unnoticed.
    for (AppPart *p = state->root->firstChild; p; p = p->nextSibling)
        p->placed = 1;
    appSaveState();
    std::string saved = fileBytes("tavo/saved_state.dat");
    ASSERT_FALSE(saved.empty());
    appSetMenuState("open");
    appOnRestartButton("diff3");
    EXPECT_EQ(3, state->difficulty);
    EXPECT_EQ(0, countPlaced(state->root));
    EXPECT_EQ(0, state->menuOpen);
    // The restart also goes back to the top group, whichever group was open before.
    EXPECT_EQ(state->root, state->currentGroup);
    EXPECT_EQ(saved, fileBytes("tavo/saved_state.dat"));
    appOnRestartButton("diff9");   // not a level: the difficulty stays
    EXPECT_EQ(3, state->difficulty);
    appOnRestartButton("diff0");
    EXPECT_EQ(0, state->difficulty);
    appOnRestartButton("diff2");
    drawFrames(8);
    // Takes the saved state away so that a later start in this folder does not load it.
    remove("tavo/saved_state.dat");
}

TEST(Screens, FullScreenToggleAndWebLinks)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash("start");
    // "true" is the standard program that does nothing and exits with 0, so a link starts a real
    // child process but no browser.
    platWebSetOpener("true");
    state->fullScreen = 0;
    appSetMenuState("open");
    appOnFullscreenButton("fullscreen");
    EXPECT_EQ(1, state->fullScreen);
    // The flag is kept twice, in the application state and in the toolkit's shell, and both have
    // to change together.
    EXPECT_EQ(1, gluiGetShell()->fullScreen);
    EXPECT_EQ(0, state->menuOpen);
    pump(20);

    // The id of the last opener process serves as the evidence: a new id means that a link started
    // a program, an unchanged one that it did not.
    int before = platWebLastChild();
    appOnWebLinkButton(APP_WEB_LINK_PRODUCT);   // leaves full screen first
    EXPECT_EQ(0, state->fullScreen);
    EXPECT_EQ(0, gluiGetShell()->fullScreen);
    int opened = platWebLastChild();
    EXPECT_NE(before, opened);
    appOnWebLinkButton(APP_WEB_LINK_MAKER);
    EXPECT_NE(opened, platWebLastChild());
    // only web addresses reach the opener
    opened = platWebLastChild();
    for (const char *name : { "file:///etc/passwd", "menu", "; rm -rf ~" }) {
        SCOPED_TRACE(name);
        appOnWebLinkButton(name);
        EXPECT_EQ(opened, platWebLastChild());
    }
    pump(20);
    // Null brings back the default opener, xdg-open, for the tests that follow.
    platWebSetOpener(nullptr);
}

// A web link clicked with standard output going to a file, read until the console line
// about the page came (at once, or later from the thread that waits for the opener) or
// the opener was reaped and a fifth of a second passed (at most 5 s); gives that output.
static std::string outputOfWebLink(const char *address)
{
    std::string path = appFixtureDir() + "web_link_output.txt";
    // Text still in the stdio buffer has to go out before descriptor 1 changes, or earlier output
    // would land in the file and be taken for the link's.
    fflush(stdout);
    int saved = dup(1);
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (saved < 0 || file < 0)
        return "(standard output not redirected)";
    // Redirects the descriptor itself, not just the stdio stream, so output from any thread and
    // from a child that inherits descriptor 1 reaches the file too.
    dup2(file, 1);
    close(file);
    int before = platWebLastChild();
    appOnWebLinkButton(address);
    std::string text;
    // 500 rounds of 10 ms make the 5 s limit. Once the opener is gone, 20 further rounds give the
    // waiting thread its fifth of a second to print.
    for (int i = 0, reaped = 0; i < 500 && reaped < 20; i++) {
        fflush(stdout);
        text = fileBytes(path.c_str());
        if (text.find("could not open web page") != std::string::npos)
            break;
        int child = platWebLastChild();
        // Signal 0 sends nothing and only asks whether the process exists. One that has ended but
        // has not been waited for still exists, so ESRCH means it has been reaped. The comparison
        // with the earlier id keeps a previous link's opener from being taken for this one.
        if (child != before && kill(child, 0) != 0 && errno == ESRCH)
            reaped++;
        usleep(10000);
    }
    // Flushed while descriptor 1 is still the file, so the remaining text does not spill onto the
    // console once the descriptor is put back.
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    remove(path.c_str());
    return text;
}

// A page that cannot be opened says so in one console line with the address and the
// reason: no opener on PATH, or an opener that ends with a failure; one that opens it
// says nothing.
TEST(Screens, AWebPageThatCannotBeOpenedSaysSoOnce)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash("start");
    std::string emptyFolder = appMakeFixtureFolder("no_programs");
    // A script that kills its own shell, so the opener ends by a signal and has no exit status to
    // report.
    std::string killSelf = appWriteFixture("kill_self", "#!/bin/sh\nkill -9 $$\n");
    chmod(killSelf.c_str(), 0755);
    // Copied into a string because setenv below may invalidate the pointer that getenv gave.
    std::string path = getenv("PATH") ? getenv("PATH") : "";
    // Null has a meaning in three fields: the default opener, PATH left as it is, and no message
    // expected.
    struct Case { const char *what; const char *opener; const char *pathVariable; const char *reason; };
    const Case cases[] = {
        { "no xdg-open", nullptr, emptyFolder.c_str(), "xdg-open: No such file or directory" },
        { "the opener fails", "false", nullptr, "false exited with status 1" },
        { "the opener is ended by a signal", killSelf.c_str(), nullptr, "ended by signal 9" },
        { "the opener opens it", "true", nullptr, nullptr },
    };
    const std::string head = std::string("could not open web page: ") + APP_WEB_LINK_MAKER + ": ";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platWebSetOpener(c.opener);
        if (c.pathVariable)
            setenv("PATH", c.pathVariable, 1);
        std::string output = outputOfWebLink(APP_WEB_LINK_MAKER);
        // PATH is put back right after the click, since the later cases have to find "false" and
        // "true" on it.
        setenv("PATH", path.c_str(), 1);
        platWebSetOpener(nullptr);
        std::string::size_type at = output.find("could not open web page");
        if (!c.reason) {
            EXPECT_EQ(std::string::npos, at) << output;
            continue;
        }
        ASSERT_NE(std::string::npos, at) << output;
        // If no newline follows, find gives npos and substr stops at the end of the output, so an
        // unfinished line is still compared.
        std::string line = output.substr(at, output.find('\n', at) - at);
        EXPECT_EQ(head, line.substr(0, head.size()));
        size_t n = strlen(c.reason);
        // Checks that the line ends with the reason. The size condition comes first: it keeps the
        // subtraction from wrapping on a short line and the reason from overlapping the head. What
        // stands between the two, such as the script's path, is not compared.
        EXPECT_TRUE(line.size() >= head.size() + n && line.compare(line.size() - n, n, c.reason) == 0)
            << line;
        // Searching again from one character past the first match finds a second message, if there
        // is one.
        EXPECT_EQ(std::string::npos, output.find("could not open web page", at + 1)) << output;
    }
    EXPECT_EQ(0, state->fullScreen);
}

TEST(Screens, iOSModeDropsFullScreenLinksAndExit)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash("start");
    state->iosMode = 1;
    // The mode is consulted when the buttons are built, so changing the flag needs a rebuild, here
    // and again at the end.
    appBuildMainScreen();
    const char *names = "";
    std::string got = names;
    for (GluiElement *e = gluiFindPanel("topleft")->elements; e; e = e->next)
        got += std::string(got.empty() ? "" : " ") + e->name;
    // Joining the names in list order checks in one comparison that nothing is missing, nothing is
    // extra and the order is kept.
    EXPECT_EQ("menu diff0 diff1 diff2 diff3", got);
    // The pointers to buttons that were not built have to be null, not left at elements of the
    // earlier screen; the menu is then opened and closed without them.
    EXPECT_EQ(nullptr, state->exitButton);
    EXPECT_EQ(nullptr, state->fullScreenButton);
    appSetMenuState("open");
    for (const char *name : { "diff0", "diff1", "diff2", "diff3" })
        EXPECT_EQ(1, widget(name, "topleft")->visible) << name;
    appSetMenuState("close");
    EXPECT_EQ(0, widget("diff0", "topleft")->visible);
    state->iosMode = 0;
    appBuildMainScreen();
    EXPECT_NE(nullptr, widget("cancel", "topleft"));
}

TEST(Screens, ReshapeRebuildsForTheNewSize)
{
    ASSERT_TRUE(startApp());
    AppState *state = appGetState();
    if (state->splash)
        appDismissSplash("start");
    glutReshapeWindow(480, 320);
    for (int i = 0; i < 300 && state->width != 480; i++)
        pump(1);
    ASSERT_EQ(480, state->width);
    ASSERT_EQ(320, state->height);
    // B = 64 and S = 64 (both clamped up), m = 4.6875, positions truncated step by step
    const Placement small[] = {
        { "menu", "topleft", GLUI_BUTTON, 4, 4, 64 },
        { "fullscreen", "topleft", GLUI_TOGGLE, 4, 72, 64 },
        { "diff0", "topleft", GLUI_BUTTON, 73, 4, 64 },
        { "cancel", "topleft", GLUI_BUTTON, 345, 4, 64 },
        { "zoom", "topright", GLUI_RADIO, 411, 4, 64 },
        { "pan", "topright", GLUI_RADIO, 342, 4, 64 },
        { "red", "screen", GLUI_BUTTON, 0, 0, 64 },
    };
    // Truncating at each step shows in the last button of the row: 73, then 73 + 68.6875 = 141,
    // 209, 277 and 345. Adding up the fractions first would give 348. From the right, 480 -
    // 68.6875 gives 411, and 411 - 68.6875 gives 342.
    for (const Placement &c : small) {
        SCOPED_TRACE(c.name);
        GluiElement *e = widget(c.name, c.panel);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(c.x, e->x);
        EXPECT_EQ(c.y, e->y);
        EXPECT_EQ(c.size, e->width);
    }
    glutReshapeWindow(1024, 768);
    for (int i = 0; i < 300 && state->width != 1024; i++)
        pump(1);
    // Back at 1024 the right row starts at its old place, so nothing of the small layout remains
    // in it.
    EXPECT_EQ(886, widget("zoom", "topright")->x);
}
