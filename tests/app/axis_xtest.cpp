// axis_xtest.cpp -- a copy of the kit without its axis model, in a real window: the start-up
// line, and a part that can still be dragged into place and glued
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/kitdata.h"
#include "e2e/window_kit.h"
#include "tests/support/temp_folder.h"

// Starts the program once for the suite in a copied kit whose axis model has been removed, keeping
// what start-up printed. The first test searches that text; the second uses the running program to
// take up a part and move it home. An empty folder marks a failed setup, which both tests check
// before anything else.
class KitWithoutAxis : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = appMakeFixtureFolder("noaxis_window");
        std::error_code failed;
        // The order matters: the model is removed from the copy, and remove gives false if it was
        // not there. The working directory then becomes the copy, which the "./tavo" path in the
        // expected message relies on.
        if (!testCopyFolder(PLINDAR_DATA_DIR, folder) ||
            !std::filesystem::remove(folder + "/tavo/axis.mod", failed) || chdir(folder.c_str()) != 0) {
            folder.clear();
            return;
        }
        // Writable arrays, since argv takes char * and string literals are const.
        static char arg0[] = "plindar", arg1[] = "-window";
        char *argv[] = {arg0, arg1, nullptr};
        testing::internal::CaptureStdout();
        appInit(2, argv);
        startOutput = testing::internal::GetCapturedStdout();
        appBuildSplash();
        appBuildMainScreen();
        appLoadState();
        appGoHome();
    }
    static std::string folder;
    static std::string startOutput;
};

std::string KitWithoutAxis::folder;
std::string KitWithoutAxis::startOutput;

TEST_F(KitWithoutAxis, StartUpSaysSoOnce)
{
    ASSERT_FALSE(folder.empty());
    const std::string line = "axis model missing or flat: ./tavo/axis.mod\n";
    std::string::size_type at = startOutput.find(line);
    ASSERT_NE(std::string::npos, at) << startOutput;
    // Searching again from one character further on shows that the line is not repeated.
    EXPECT_EQ(std::string::npos, startOutput.find(line, at + 1));
}

TEST_F(KitWithoutAxis, APartIsStillDraggedIntoPlaceAndGlued)
{
    ASSERT_FALSE(folder.empty());
    AppState *s = appGetState();
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_TRUE(kitClick("start", "splash"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_TRUE(kitClick("base", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    ASSERT_TRUE(kitClick("plinth", "bottom"));
    kitPump(2);
    AppPart *plinth = appFindPart(s, "plinth");
    ASSERT_EQ(plinth, s->currentPart);
    EXPECT_EQ(0, s->axisModel);
    EXPECT_GT(s->arrowDistance, 10.0f);   // from the part's own box
    for (int k = 0; k < 3; k++)
        EXPECT_FLOAT_EQ(plinth->randomOffset[k], s->partOffset[k]) << "axis " << k;

    // the way a drag moves it: steps back along each axis until it snaps
    for (int i = 0; i < 200 && s->currentPart == plinth; i++) {
        // One axis moves per call, and the zero steps leave the others alone. Each call asks for
        // the whole way back but is limited to 5% of the arrow distance; offsets reach at most 70%
        // of it, so an axis takes about 14 calls and three about 42, well under 200.
        float step[3] = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 3; k++) {
            if (!s->inPlace[k]) {
                step[k] = -s->partOffset[k];
                break;
            }
        }
        appMovePart(s->partModel, step[0], step[1], step[2]);
    }
    EXPECT_EQ(1, plinth->placed);
    EXPECT_EQ(nullptr, s->currentPart);
    // Byte 3 is the first placed flag, after version, checksum and difficulty; -1 stands for a
    // saved state too short to hold it.
    EXPECT_EQ(1, kitSavedState(folder).size() > 3 ? (int)kitSavedState(folder)[3] : -1);
}
