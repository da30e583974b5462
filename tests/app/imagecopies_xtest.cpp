// imagecopies_xtest.cpp -- a copy of the kit whose Tower places a textured leaf hundreds
// of times, in a real window with frames drawn: every copy shows its one picture through
// one GL texture, so starting, opening the Tower, taking up its body and opening the
// Tower again keep the viewer under 1 GB, and everything loads whole and quietly
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/kit_images.h"
#include "e2e/kit_measure.h"
#include "e2e/window_kit.h"

// A 1024 x 1024 picture (3 MB of file) on a leaf of two triangles, placed 300 times by
// the Tower's body and 300 times by its stand-by.
static void imagecopiesPrepareKit(const std::string &folder)
{
    std::string kit = folder + "/tavo";
    ASSERT_TRUE(kitWritePicture(kit + "/leafpic.tga", 1024, 1024));
    std::ofstream(kit + "/leaf.mod") << "points\n" << kitSquarePoints(1, 0) << kitSquareLayer("leaf", 1)
                                     << "image 1 leafpic.tga smooth x y\n";
    kitPlaceMany(kit + "/body.mod", "leaf", 300);
    kitPlaceMany(kit + "/l_body.mod", "leaf", 300);
}

// The GL textures that the slots of the part taken up hold.
static std::vector<unsigned int> imagecopiesPartTextures()
{
    AppState *s = appGetState();
    Model *model = sceneFindModel(&s->scene, s->partModel);
    std::vector<unsigned int> names;
    if (model)
        kitSlotTextures(model, &names, "leaf");
    return names;
}

static void imagecopiesExpectOneTexture(const std::vector<unsigned int> &names, size_t leaves)
{
    ASSERT_EQ(leaves, names.size());
    for (unsigned int name : names)
        EXPECT_EQ(names[0], name);
    EXPECT_NE(0u, names[0]);
    EXPECT_TRUE(glIsTexture(names[0]));
}

TEST(KitOfManyTexturedCopies, StartingOpeningTheTowerAndTakingUpItsBodyStayUnderAGigabyte)
{
    testing::internal::CaptureStdout();
    std::string folder = kitStartAtMainScreen("imagecopies_window", imagecopiesPrepareKit);
    kitPump(3);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(0, kitCountText(out, "model ./tavo/")) << out;   // nothing cut short
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";

    testing::internal::CaptureStdout();
    bool clicked = kitClick("tower", "bottom");
    bool loaded = kitPumpUntilLoaded();
    kitPump(3);
    out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(0, kitCountText(out, "model ./tavo/")) << out;
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";

    testing::internal::CaptureStdout();
    clicked = kitClick("body", "bottom");
    kitPump(5);
    out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(0, kitCountText(out, "model ./tavo/")) << out;
    AppState *s = appGetState();
    ASSERT_EQ(appFindPart(s, "body"), s->currentPart);
    // the body placed all its leaves, and they all show the one texture
    ASSERT_NO_FATAL_FAILURE(imagecopiesExpectOneTexture(imagecopiesPartTextures(), 300));
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";

    ASSERT_TRUE(kitClick("tower", "bottom"));
    ASSERT_TRUE(kitPumpUntilLoaded());
    kitPump(3);
    EXPECT_LT(kitPeakMb(), 1024.0) << "MiB at the peak";
}
