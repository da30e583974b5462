// path_test.cpp -- paths from the two roots, their two buffers each, refusals, button sizes
#include "app/path.h"

#include <gtest/gtest.h>

#include <string>

#include "app/state.h"

// Checks how paths are put together from the application root and the model root, how long the
// returned buffers stay valid, and what happens when a path does not fit. The fixture points the
// roots in the shared state at the working folder before a test and clears them afterwards. Two
// plain tests at the end need no roots: one for button sizes, one for the console form of a path.
class AppPaths : public testing::Test {
protected:
    void SetUp() override
    {
        state = appGetState();
        state->appFolder = ".";
        state->modelFolder = ".";
        state->uiFolder = "ui";
    }
    void TearDown() override
    {
        // The state borrows these pointers, and one test aims a root at a local string, so
        // clearing them keeps a dangling pointer from the next test.
        state->appFolder = nullptr;
        state->modelFolder = nullptr;
        state->uiFolder = nullptr;
    }
    AppState *state = nullptr;
};

TEST_F(AppPaths, JoinsRootSubfolderAndFile)
{
    // The path is held as a std::string because the table makes more calls than there are buffers,
    // and a plain pointer would show a later row's text.
    struct Row { const char *what; std::string path; const char *expected; };
    const Row rows[] = {
        { "kit file", appKitPath("database.tcl"), ".\\tavo\\database.tcl" },
        { "kit folder", appKitPath(nullptr), ".\\tavo" },
        { "interface image", appUiPath("button_tick.tga"), ".\\ui\\button_tick.tga" },
        { "sound", appAudioPath("done.wav"), ".\\audio\\done.wav" },
        { "kit image", appKitIconPath("splash"), ".\\tavo\\glui\\splash.tga" },
        { "application folder", appAppFolderPath("tavo", nullptr), ".\\tavo" },
        { "model folder", appModelFolderPath("tavo", "l_door.mod"), ".\\tavo\\l_door.mod" },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.expected, r.path);
    }
}

TEST_F(AppPaths, EachRootAlternatesItsTwoBuffers)
{
    char *first = appUiPath("a.tga");
    char *second = appUiPath("b.tga");
    EXPECT_STREQ(".\\ui\\a.tga", first);
    char *third = appUiPath("c.tga");
    EXPECT_EQ(first, third);                       // the third call overwrote the first
    EXPECT_STREQ(".\\ui\\b.tga", second);          // the second is intact
    EXPECT_STREQ(".\\ui\\c.tga", third);

    char *file = appKitPath("database.tcl");
    char *folder = appKitPath(nullptr);
    EXPECT_STREQ(".\\tavo\\database.tcl", file);
    EXPECT_STREQ(".\\tavo", folder);

    // The model root's pair is its own: application paths leave kit paths alone.
    char *kit = appKitPath("x.mod");
    // Three calls are enough to go through both application buffers, so a shared pair would have
    // overwritten x.mod.
    appAudioPath("select.wav");
    appKitIconPath("door");
    appUiPath("y.tga");
    EXPECT_STREQ(".\\tavo\\x.mod", kit);
}

TEST_F(AppPaths, TooLongIsRefusedNotCut)
{
    std::string longName(APP_PATH_SIZE, 'n');
    EXPECT_STREQ("", appKitPath(longName.c_str()));
    // One character is kept for the terminator, so this name fills the buffer exactly. The same
    // name with one more letter is refused as an empty string.
    std::string fits(APP_PATH_SIZE - 1 - 7, 'f');   // ".\tavo\" is 7 characters
    EXPECT_EQ(".\\tavo\\" + fits, std::string(appKitPath(fits.c_str())));
    EXPECT_STREQ("", appKitPath((fits + "g").c_str()));

    std::string longIcon(APP_ICON_FILE_SIZE, 'i');
    EXPECT_STREQ("", appKitIconPath(longIcon.c_str()));
    // The icon limit covers "glui\", the name and ".tga" without the root: 5 + 4 characters plus
    // the terminator.
    std::string iconFits(APP_ICON_FILE_SIZE - 1 - 9, 'i');   // "glui\" and ".tga"
    EXPECT_EQ(".\\tavo\\glui\\" + iconFits + ".tga", std::string(appKitIconPath(iconFits.c_str())));

    std::string longRoot(APP_PATH_SIZE, 'r');
    state->appFolder = longRoot.c_str();
    EXPECT_STREQ("", appAudioPath("done.wav"));
}

TEST_F(AppPaths, RootsNotYetSetCountAsTheWorkingFolder)
{
    state->appFolder = nullptr;
    state->modelFolder = nullptr;
    state->uiFolder = nullptr;
    EXPECT_STREQ(".\\tavo\\saved_state.dat", appKitPath("saved_state.dat"));
    // An unset interface folder joins as an empty name, which leaves two backslashes in a row.
    EXPECT_STREQ(".\\\\a.tga", appUiPath("a.tga"));
    state->modelFolder = "/srv/kits";
    EXPECT_STREQ("/srv/kits\\tavo", appKitPath(nullptr));
}

TEST(AppUnits, ButtonSizeClampsAndTruncates)
{
    struct Row { float size; int expected; };
    // Fractions are dropped, not rounded (127.9 gives 127), and the result stays within 64 to 128,
    // so 63.99 comes out as 64.
    const Row rows[] = {
        { 128.0f, 128 }, { 256.0f, 128 }, { 128.5f, 128 }, { 127.9f, 127 }, { 64.0f, 64 },
        { 63.99f, 64 }, { 60.0f, 64 }, { 30.0f, 64 }, { 0.0f, 64 }, { -5.0f, 64 }, { 100.7f, 100 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.size);
        EXPECT_EQ(r.expected, appButtonSize(r.size));
    }
}

TEST(AppConsolePaths, ShownInTheHostsForm)
{
    // Holds 15 characters and the terminator. The first path fits exactly; the second is cut after
    // "tavo/".
    char out[16];
    EXPECT_STREQ("./tavo/door.tga", appHostForm(".\\tavo\\door.tga", out, (int)sizeof out));
    EXPECT_STREQ("/srv/kits/tavo/", appHostForm("/srv/kits\\tavo\\x.tga", out, (int)sizeof out));   // cut
    EXPECT_STREQ("", appHostForm(nullptr, out, (int)sizeof out));
}
