// startup_test.cpp -- banner, start-up defaults and the command line
#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state.h"

// Checks the start-up code without a window: the banner text, the defaults written into the global
// AppState, and the options read from the command line. The defaults must be set before options
// are read, since options only overwrite some fields. Every command line case therefore begins
// with appSetDefaults.
TEST(AppStartup, BannerAndMouseHelp)
{
    testing::internal::CaptureStdout();
    appPrintBanner();
    std::string out = testing::internal::GetCapturedStdout();
    const std::string head = "Plindar (Tavomir) v6.2 ";
    ASSERT_EQ(head, out.substr(0, head.size()));
    std::string::size_type end = out.find('\n');
    ASSERT_NE(std::string::npos, end);
    EXPECT_GT(end, head.size());   // a notice follows the version, on the same line
    // Compares everything to the end of the output, so an extra line after the mouse help fails
    // too.
    EXPECT_EQ("\nLeft mouse = Rotate\nMiddle mouse = Pan\nRight mouse = Zoom\n",
              out.substr(end + 1));
}

TEST(AppStartup, DefaultsClearEverythingElse)
{
    AppState *s = appGetState();
    // Fills some fields with values unlike their defaults; on fresh zeroed memory the checks below
    // could pass without any clearing.
    s->placing = 1;
    s->menuOpen = 1;
    s->axisModel = 7;
    s->root = (AppPart *)s;   // anything non-null: must be cleared
    appSetDefaults();
    EXPECT_EQ(0.25f, s->clearColor[0]);
    EXPECT_EQ(0.25f, s->clearColor[1]);
    EXPECT_EQ(0.25f, s->clearColor[2]);
    EXPECT_EQ(APP_DRAG_ROTATE, s->dragMode);
    EXPECT_EQ(1024, s->width);
    EXPECT_EQ(768, s->height);
    EXPECT_EQ(1, s->fullScreen);
    EXPECT_EQ(2, s->difficulty);
    EXPECT_EQ(APP_MODE_BUILD, s->mode);
    // The splash field does not start as null but as a marker that says the splash is still to
    // come.
    EXPECT_EQ(appSplashPending(), s->splash);
    EXPECT_EQ(0, s->placing);
    EXPECT_EQ(0, s->menuOpen);
    EXPECT_EQ(0, s->axisModel);
    EXPECT_EQ(0, s->iosMode);
    EXPECT_EQ(nullptr, s->root);
}

// A command line, program name included, and the four fields it should leave in AppState. The
// label only names the case in a failure message.
struct CommandLineCase {
    const char              *label;
    std::vector<const char *> args;
    int                      fullScreen, ios, width, height;
};

static const CommandLineCase kCommandLines[] = {
    {"no arguments", {"plindar"}, 1, 0, 1024, 768},
    {"window", {"plindar", "-window"}, 0, 0, 1024, 768},
    {"later option wins", {"plindar", "-window", "-fullscreen"}, 1, 0, 1024, 768},
    {"iphone", {"plindar", "-iphone"}, 1, 1, 480, 320},
    {"iphone4s", {"plindar", "-iphone4s"}, 1, 1, 960, 640},
    {"iphone5", {"plindar", "-iphone5"}, 1, 1, 1136, 640},
    {"iphone then ipad", {"plindar", "-iphone", "-ipad"}, 1, 1, 1024, 768},
    {"ios keeps the window flag", {"plindar", "-window", "-iphone"}, 0, 1, 480, 320},
    {"exact spelling only", {"plindar", "-IPAD", "--window", "-window=1", "-iphone 5", ""},
     1, 0, 1024, 768},
    {"the program's own path counts", {"-iphone"}, 1, 1, 480, 320},
    {"null entries are skipped", {"plindar", nullptr, "-ipad"}, 1, 1, 1024, 768},
};

// Options apply from left to right. "-iphone" sets 480 by 320 and "-ipad" then replaces the size
// with 1024 by 768, while the iOS flag stays on.
TEST(AppStartup, CommandLine)
{
    for (const CommandLineCase &c : kCommandLines) {
        SCOPED_TRACE(c.label);
        // Without this, the iOS flag and size of one case would carry over into the next.
        appSetDefaults();
        std::vector<char *> argv;
        for (const char *a : c.args)
            argv.push_back((char *)a);
        // The list has no closing null pointer, unlike a real argv, so the reader must stop at the
        // count.
        appReadCommandLine((int)argv.size(), argv.data());
        const AppState *s = appGetState();
        EXPECT_EQ(c.fullScreen, s->fullScreen);
        EXPECT_EQ(c.ios, s->iosMode);
        EXPECT_EQ(c.width, s->width);
        EXPECT_EQ(c.height, s->height);
    }
    appSetDefaults();
    appReadCommandLine(3, nullptr);   // no list at all: nothing read, no crash
    EXPECT_EQ(0, appGetState()->iosMode);
}
