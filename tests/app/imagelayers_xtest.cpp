// imagelayers_xtest.cpp -- a copy of the kit whose door is one part file of 300 layers
// showing one 1024 x 1024 picture, every second one with it as its alpha image too, in
// a real window with frames drawn: the layers share one texture of each form and one
// alpha-combined copy, so taking the door up keeps the viewer under 1 GB
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/kit_images.h"
#include "e2e/kit_measure.h"
#include "e2e/window_kit.h"
#include "model/image.h"

static void imagelayersPrepareKit(const std::string &folder)
{
    std::string kit = folder + "/tavo";
    ASSERT_TRUE(kitWritePicture(kit + "/doorpic.tga", 1024, 1024));
    std::string text = "points\n";
    for (int i = 0; i < 300; i++)
        text += kitSquarePoints(1 + 4 * i, (float)i);
    for (int i = 0; i < 300; i++) {
        text += kitSquareLayer("door" + std::to_string(i), 1 + 4 * i) + "image 1 doorpic.tga smooth x y\n";
        if (i % 2)
            text += "image 1 doorpic.tga alpha\n";
    }
    std::ofstream(kit + "/door.mod") << text;
}

TEST(KitOfALayeredPart, TakingUpAPartOfHundredsOfLayersShowingOnePictureStaysUnderAGigabyte)
{
    testing::internal::CaptureStdout();
    std::string folder = kitStartAtMainScreen("imagelayers_window", imagelayersPrepareKit);
    bool clicked = kitClick("tower", "bottom");
    bool loaded = kitPumpUntilLoaded();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(loaded);

    testing::internal::CaptureStdout();
    clicked = kitClick("door", "bottom");
    kitPump(5);
    out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(0, kitCountText(out, "model ./tavo/")) << out;
    AppState *s = appGetState();
    ASSERT_EQ(appFindPart(s, "door"), s->currentPart);
    Model *door = sceneFindModel(&s->scene, s->partModel);
    ASSERT_NE(nullptr, door);
    EXPECT_EQ(300, gluiTableCount(&door->layers));
    // two forms of the picture: as it is, and with its alpha image
    std::vector<unsigned int> names;
    kitSlotTextures(door, &names);
    ASSERT_EQ(300u, names.size());
    for (size_t i = 0; i < names.size(); i++) {
        EXPECT_NE(0u, names[i]) << i;
        EXPECT_EQ(names[i % 2], names[i]) << i;
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";
}
