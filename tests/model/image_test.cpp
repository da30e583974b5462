// image_test.cpp -- the shared image cache, pixel work, turns and cube maps
#include "model/model.h"
#include "support_images.h"

#include "core/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Each load takes one reference and each release gives one back. The entry goes with the last
// release, and a release that finds no entry returns 0.
TEST(ModelImageCache, OnePathSharesOneEntry)
{
    std::string path = modelTestPath("cache_shared.tga");
    ASSERT_TRUE(modelTestWriteSolidTga(path, 2, 3, 9, 8, 7));
    int before = modelImageCount();
    // Two pairs of sizes, so the second load has to fill in its own even though it gets pixels
    // that are already there.
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    unsigned char *first = modelImageLoad(path.c_str(), &w1, &h1);
    unsigned char *second = modelImageLoad(path.c_str(), &w2, &h2);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, w2);
    EXPECT_EQ(3, h2);
    EXPECT_EQ(9, first[0]);
    // Counts are compared with the number taken at the start, so entries held from elsewhere don't
    // upset the test.
    EXPECT_EQ(before + 1, modelImageCount());
    ASSERT_NE(nullptr, modelImageFind(path.c_str()));
    EXPECT_EQ(2, modelImageFind(path.c_str())->refCount);
    EXPECT_EQ(1, modelImageRelease(path.c_str()));
    // The count went from 2 to 1, so the entry must still be found here. If it were dropped now,
    // the other holder would be left with freed pixels.
    EXPECT_NE(nullptr, modelImageFind(path.c_str()));
    EXPECT_EQ(1, modelImageRelease(path.c_str()));
    EXPECT_EQ(nullptr, modelImageFind(path.c_str()));
    EXPECT_EQ(0, modelImageRelease(path.c_str()));
    EXPECT_EQ(before, modelImageCount());
}

TEST(ModelImageCache, EitherSeparatorNamesTheSameEntry)
{
    std::string slashes = modelTestPath("cache_sep.tga");
    std::string backslashes = modelTestSystemPath("cache_sep.tga");
    ASSERT_TRUE(modelTestWriteSolidTga(slashes, 1, 1, 1, 2, 3));
    int before = modelImageCount();
    int w = 0, h = 0;
    unsigned char *a = modelImageLoad(slashes.c_str(), &w, &h);
    unsigned char *b = modelImageLoad(backslashes.c_str(), &w, &h);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b);
    // The entry was made by the load with forward slashes, yet it holds the system spelling. Paths
    // are brought to one form before they are stored or compared.
    EXPECT_STREQ(backslashes.c_str(), modelImageFind(slashes.c_str())->path);
    // The two releases use the spellings in the opposite order to the loads, as either one reaches
    // the shared count.
    EXPECT_EQ(1, modelImageRelease(backslashes.c_str()));
    EXPECT_EQ(1, modelImageRelease(slashes.c_str()));
    EXPECT_EQ(before, modelImageCount());
}

// Every spelling of one file names one entry, so a kit holds each of its images once
// however its lines write the path; a file changed since it was read is read anew, and
// the holders of the old picture keep it until they give it back.
TEST(ModelImageCache, SpellingsOfOneFileNameOneEntry)
{
    std::string path = modelTestPath("cache_case.tga");
    ASSERT_TRUE(modelTestWriteSolidTga(path, 1, 1, 4, 5, 6));
    std::string folder = modelTestPath("");
    // The list covers a change of case, one or two "./" steps, a doubled slash and the system
    // separator, with the plain path again as the first.
    const std::string spellings[] = {
        path, modelTestPath("CACHE_CASE.tga"), folder + "./cache_case.tga", folder + ".//cache_case.tga",
        folder + "././cache_case.tga", modelTestSystemPath("cache_case.tga"),
    };
    int before = modelImageCount();
    int w = 0, h = 0;
    unsigned char *first = modelImageLoad(path.c_str(), &w, &h);
    ASSERT_NE(nullptr, first);
    for (const std::string &spelling : spellings) {
        EXPECT_EQ(first, modelImageLoad(spelling.c_str(), &w, &h)) << spelling;
        EXPECT_EQ(modelImageFind(path.c_str()), modelImageFind(spelling.c_str())) << spelling;
    }
    EXPECT_EQ(before + 1, modelImageCount());
    // One reference from the first load and one for each of the six spellings make 7. The lookups
    // in the loop add none.
    EXPECT_EQ(7, modelImageFind(path.c_str())->refCount);

    // painted over: the next load reads the new file, the old picture stays its holders'
    ASSERT_TRUE(modelTestWriteSolidTga(path, 2, 1, 7, 8, 9));
    // The load goes through a "./" spelling, so the check for a changed file has to work for more
    // than the spelling first used.
    unsigned char *painted = modelImageLoad(spellings[2].c_str(), &w, &h);
    ASSERT_NE(nullptr, painted);
    EXPECT_NE(first, painted);
    EXPECT_EQ(7, painted[0]);
    // The old pixels must still read 4, not 7: the new picture gets a buffer of its own and does
    // not overwrite the one its holders are using.
    EXPECT_EQ(4, first[0]);
    // Two entries now stand for one path, the old picture with 7 references and the new one with
    // 1.
    EXPECT_EQ(before + 2, modelImageCount());
    // The path now leads to the new picture, so holders of the old one give it back by its pixel
    // pointer. The seventh release removes it, and the eighth below finds nothing and returns 0.
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(1, modelImageReleasePixels(first));
    EXPECT_EQ(0, modelImageReleasePixels(first));
    // A release by path takes the new picture's only reference, which brings the count back to
    // where it began.
    EXPECT_EQ(1, modelImageRelease(spellings[1].c_str()));
    EXPECT_EQ(before, modelImageCount());
}

TEST(ModelImageCache, MissingFileKeepsTheReadersMessage)
{
    fileInitTable();
    // Cleared first, so the message checked below can only come from this load and not from an
    // earlier failure.
    modelSetError(nullptr);
    std::string path = modelTestPath("cache_missing.tga");
    int before = modelImageCount();
    // The sizes start at 5 so that the zeros below show that a failed load writes them, rather
    // than leaving them as they were.
    int w = 5, h = 5;
    EXPECT_EQ(nullptr, modelImageLoad(path.c_str(), &w, &h));
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_EQ(before, modelImageCount());
    ASSERT_NE(nullptr, modelLastError());
    // The path was given with forward slashes, but the message shows it in the system spelling.
    EXPECT_EQ("cannot open TGA file: " + modelTestSystemPath("cache_missing.tga"),
              std::string(modelLastError()));
    // A null path or a null size pointer gives null pixels, and releasing a null path returns 0.
    // None of these may crash.
    EXPECT_EQ(nullptr, modelImageLoad(nullptr, &w, &h));
    EXPECT_EQ(nullptr, modelImageLoad(path.c_str(), nullptr, &h));
    EXPECT_EQ(0, modelImageRelease(nullptr));
    EXPECT_EQ(nullptr, modelImageNormalMap(path.c_str()));
    modelSetError(nullptr);
}

// The texture only borrows the vector's bytes: the vector must outlive it, must not grow
// meanwhile, and needs width * height * 3 bytes. Nothing here may pass such a texture to code that
// frees its pixels.
static ModelTexture modelTestTexture(int width, int height, std::vector<unsigned char> &rgb)
{
    ModelTexture texture = {};
    texture.width = width;
    texture.height = height;
    texture.pixels = rgb.data();
    return texture;
}

TEST(ModelImagePixels, ColorKey)
{
    // The key is scaled to bytes and cut, not rounded: 0.5 * 255 = 127.5 becomes 127. So 255, 0,
    // 127 turns transparent, while 128 in blue or 254 in red, one step away, stays opaque. The
    // match has no tolerance.
    std::vector<unsigned char> rgb = { 255, 0, 127,  255, 0, 128,  254, 0, 127,  0, 0, 0 };
    ModelTexture texture = modelTestTexture(2, 2, rgb);
    unsigned char *rgba = modelImageColorKey(&texture, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(nullptr, rgba);
    const unsigned char expected[16] = { 255, 0, 127, 0,  255, 0, 128, 255,  254, 0, 127, 255,  0, 0, 0, 255 };
    EXPECT_EQ(0, memcmp(expected, rgba, sizeof expected));
    // The result is a new heap buffer that belongs to the caller, and the source texture keeps its
    // own pixels.
    free(rgba);
    ModelTexture empty = {};
    EXPECT_EQ(nullptr, modelImageColorKey(&empty, 0, 0, 0));
    EXPECT_EQ(nullptr, modelImageColorKey(nullptr, 0, 0, 0));
}

TEST(ModelImagePixels, AlphaCombine)
{
    std::vector<unsigned char> color = { 1, 2, 3,  4, 5, 6 };
    // Alpha is the mean of the three bytes with the fraction cut: (10 + 20 + 31) / 3 gives 20, and
    // (255 + 255 + 254) / 3 gives 254. Taking a single channel would miss at least one of them.
    std::vector<unsigned char> alpha = { 10, 20, 31,  255, 255, 254 };
    ModelTexture c = modelTestTexture(2, 1, color);
    ModelTexture a = modelTestTexture(2, 1, alpha);
    unsigned char *rgba = modelImageAlphaCombine(&c, &a);
    ASSERT_NE(nullptr, rgba);
    const unsigned char expected[8] = { 1, 2, 3, 20,  4, 5, 6, 254 };
    EXPECT_EQ(0, memcmp(expected, rgba, sizeof expected));
    free(rgba);
    // 1 x 2 has as many pixels as 2 x 1 but is still refused: width and height must each match,
    // not just their product.
    ModelTexture narrow = modelTestTexture(1, 2, alpha);
    EXPECT_EQ(nullptr, modelImageAlphaCombine(&c, &narrow));
    ModelTexture none = {};
    EXPECT_EQ(nullptr, modelImageAlphaCombine(&c, &none));
}

// Normal map of a height image written to a file and loaded through the cache.
static std::vector<unsigned char> modelTestNormalMap(const char *name, int width, int height,
                                                     const std::vector<int> &heights)
{
    // The height goes into the red byte alone. Green and blue are a constant 7, so a map made from
    // either of them would come out flat and fail the golden values.
    std::vector<unsigned char> rgb;
    for (int value : heights)
        rgb.insert(rgb.end(), { (unsigned char)value, 7, 7 });
    std::string path = modelTestPath(name);
    EXPECT_TRUE(modelTestWriteTga(path, width, height, rgb.data()));
    int w = 0, h = 0;
    EXPECT_NE(nullptr, modelImageLoad(path.c_str(), &w, &h));
    unsigned char *map = modelImageNormalMap(path.c_str());
    EXPECT_EQ(map, modelImageNormalMap(path.c_str()));   // made once
    std::vector<unsigned char> result;
    if (map)
        result.assign(map, map + (size_t)width * height * 4);
    // The map belongs to the cache entry and is not freed by the caller, so it is copied out
    // above, at four bytes a pixel, before this release drops the last reference.
    modelImageRelease(path.c_str());
    return result;
}

// The values fit x = own height - diagonal and y = right - own height, each over 255, with z = 1,
// scaled to length one. In the first map x = 0 and y = -1, so y and z have size 0.7071; times 127
// and cut that is 89, giving 128, 128 - 89 = 39 and 128 + 89 = 217. The 9 directly below is there
// to show that it is not read.
TEST(ModelImagePixels, NormalMapGolden)
{
    // row 0: 255 0 ; row 1: 9 255 -> pixel (0,0) sees right 0 and diagonal 255
    std::vector<unsigned char> map = modelTestNormalMap("normal_a.tga", 2, 2, { 255, 0, 9, 255 });
    ASSERT_EQ(16u, map.size());
    EXPECT_EQ((std::vector<unsigned char>{ 128, 39, 217, 255 }), std::vector<unsigned char>(map.begin(), map.begin() + 4));
    map = modelTestNormalMap("normal_b.tga", 2, 2, { 255, 255, 9, 0 });
    ASSERT_EQ(16u, map.size());
    EXPECT_EQ((std::vector<unsigned char>{ 217, 128, 217, 255 }), std::vector<unsigned char>(map.begin(), map.begin() + 4));
}

TEST(ModelImagePixels, NormalMapClampsAtTheEdges)
{
    // last column and last row take their own edge as neighbour: a map flat there
    // stays flat, though the next row starts lower
    std::vector<unsigned char> map = modelTestNormalMap("normal_edge.tga", 3, 2, { 10, 10, 200,  0, 0, 200 });
    ASSERT_EQ(24u, map.size());
    // Indexes run along the rows, row * 3 + column, so (1,2) is 5.
    const int flatPixels[] = { 2, 3, 5 };   // (0,2), (1,0), (1,2)
    for (int pixel : flatPixels) {
        SCOPED_TRACE(pixel);
        // A flat place points straight up: zero slopes give 128 and 128, a z of one gives 128 +
        // 127 = 255, and alpha is 255.
        EXPECT_EQ((std::vector<unsigned char>{ 128, 128, 255, 255 }),
                  std::vector<unsigned char>(map.begin() + pixel * 4, map.begin() + pixel * 4 + 4));
    }
    int before = modelImageCount();
    std::vector<unsigned char> flat = modelTestNormalMap("normal_flat.tga", 4, 4, std::vector<int>(16, 77));
    for (size_t i = 0; i < flat.size(); i += 4)
        EXPECT_EQ((std::vector<unsigned char>{ 128, 128, 255, 255 }),
                  std::vector<unsigned char>(flat.begin() + i, flat.begin() + i + 4));
    // The helper's load and release must balance, even though a normal map was made on the entry
    // in between.
    EXPECT_EQ(before, modelImageCount());
}

// The axis pair handed to the turn, the place a pixel starts from and the place it must end at, as
// row and column. On 8 x 8, (1, 2) lands in a different place for each of the eight cases, so no
// turn can pass for another.
struct TurnCase { int first, second; int r, c; int newR, newC; };

// 8 x 8: the pixel at (1, 2) moves to the place of the turn
static const TurnCase kTurns[] = {
    { MODEL_AXIS_X,     MODEL_AXIS_NEG_Y, 1, 2, 6, 2 },
    { MODEL_AXIS_Y,     MODEL_AXIS_X,     1, 2, 2, 1 },
    { MODEL_AXIS_Y,     MODEL_AXIS_NEG_X, 1, 2, 2, 6 },
    { MODEL_AXIS_NEG_X, MODEL_AXIS_Y,     1, 2, 1, 5 },
    { MODEL_AXIS_NEG_X, MODEL_AXIS_NEG_Y, 1, 2, 6, 5 },
    { MODEL_AXIS_NEG_Y, MODEL_AXIS_X,     1, 2, 5, 1 },
    { MODEL_AXIS_NEG_Y, MODEL_AXIS_NEG_X, 1, 2, 5, 6 },
    { MODEL_AXIS_Z,     MODEL_AXIS_X,     1, 2, 1, 2 },   // unsupported pair: no change
};

// Each pixel holds its own row in red and its column in green, so after a turn it still tells
// where it came from. Both must stay under 256 to fit a byte.
static std::vector<unsigned char> modelTestIndexPixels(int width, int height)
{
    std::vector<unsigned char> rgb((size_t)width * height * 3);
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            unsigned char *p = &rgb[((size_t)r * width + c) * 3];
            p[0] = (unsigned char)r;
            p[1] = (unsigned char)c;
            p[2] = 0;
        }
    return rgb;
}

TEST(ModelImageTurns, EveryPair)
{
    for (const TurnCase &t : kTurns) {
        SCOPED_TRACE(testing::Message() << t.first << "," << t.second);
        std::vector<unsigned char> rgb = modelTestIndexPixels(8, 8);
        // The turn works in place and returns the pointer it was given, for the unsupported pair
        // as well.
        EXPECT_EQ(rgb.data(), modelImageReorient(rgb.data(), 8, 8, t.first, t.second));
        // For example, MODEL_AXIS_Y with MODEL_AXIS_NEG_X sends row 1, column 2 to row 2, column 7
        // - 1 = 6, and the pixel found there must still read 1, 2.
        const unsigned char *p = &rgb[((size_t)t.newR * 8 + t.newC) * 3];
        EXPECT_EQ(t.r, p[0]);
        EXPECT_EQ(t.c, p[1]);
    }
}

TEST(ModelImageTurns, LeftUnchanged)
{
    struct Unchanged { int width, height, first, second; };
    const Unchanged cases[] = {
        { 7, 64, MODEL_AXIS_NEG_X, MODEL_AXIS_NEG_Y },   // under 8 pixels wide
        { 8, 16, MODEL_AXIS_Y, MODEL_AXIS_NEG_X },       // quarter turn of a non-square image
        { 16, 8, MODEL_AXIS_NEG_Y, MODEL_AXIS_NEG_X },   // diagonal mirror of one
    };
    // The first case asks for a half turn, which a non-square image can take, so only its width of
    // 7 can be what stops it. The other two would swap rows with columns, which doesn't fit in
    // place unless the sides are equal.
    for (const Unchanged &u : cases) {
        SCOPED_TRACE(testing::Message() << u.width << "x" << u.height);
        std::vector<unsigned char> rgb = modelTestIndexPixels(u.width, u.height);
        std::vector<unsigned char> before = rgb;
        modelImageReorient(rgb.data(), u.width, u.height, u.first, u.second);
        EXPECT_EQ(before, rgb);
    }
    // rows and columns keep their lengths: a non-square image still flips
    std::vector<unsigned char> rgb = modelTestIndexPixels(8, 16);
    modelImageReorient(rgb.data(), 8, 16, MODEL_AXIS_NEG_X, MODEL_AXIS_NEG_Y);
    // The half turn brings the last pixel of the 8 x 16 image, row 15 and column 7, to the front.
    EXPECT_EQ(15, rgb[0]);
    EXPECT_EQ(7, rgb[1]);
    EXPECT_EQ(nullptr, modelImageReorient(nullptr, 8, 8, MODEL_AXIS_X, MODEL_AXIS_NEG_Y));
}

// The index is compared with a MODEL_FACE value when one face is to be made odd, so the order here
// has to follow those values.
static const char *const kFaceSuffixes[6] = {
    "_right.tga", "_left.tga", "_back.tga", "_front.tga", "_top.tga", "_bottom.tga",
};

// By default oddFace is -1, which matches no face, and all six are size x size. Otherwise that one
// face gets oddWidth as its width and keeps its height. A failed ASSERT leaves only this helper;
// the calling test goes on.
static void modelTestWriteCube(const std::string &base, int size, int oddFace = -1, int oddWidth = 0)
{
    for (int face = 0; face < 6; face++)
        ASSERT_TRUE(modelTestWriteIndexTga(modelTestPath(base + kFaceSuffixes[face]),
                                           face == oddFace ? oddWidth : size, size));
}

TEST(ModelImageCube, FacesTurnedOnceAndShared)
{
    modelTestWriteCube("cube_shared", 8);
    std::string base = modelTestSystemPath("cube_shared");
    int before = modelImageCount();
    ModelTexture first = {}, second = {};
    ASSERT_EQ(1, modelImageLoadCube(base.c_str(), &first));
    ASSERT_EQ(1, modelImageLoadCube(base.c_str(), &second));
    // Two loaded cubes add six entries, one a face, because the second load takes references to
    // the faces of the first.
    EXPECT_EQ(before + 6, modelImageCount());
    EXPECT_EQ(8, first.width);
    EXPECT_EQ(8, first.height);
    // A cube keeps its pixels in faces, and the single-image pointer stays null.
    EXPECT_EQ(nullptr, first.pixels);
    for (int face = 0; face < 6; face++)
        EXPECT_EQ(first.faces[face], second.faces[face]);
    // pixel (r, c) of the file holds (r, c): row 0 of the turned face tells the turn
    const unsigned char *right = first.faces[MODEL_FACE_RIGHT];    // counter-clockwise
    // The file's top right pixel, row 0 and column 7, has come to the top left. These checks
    // follow both loads, so a second turn of the shared pixels would show up here.
    EXPECT_EQ(0, right[0]);
    EXPECT_EQ(7, right[1]);
    const unsigned char *left = first.faces[MODEL_FACE_LEFT];      // clockwise
    // The opposite turn brings up the bottom left pixel, row 7 and column 0.
    EXPECT_EQ(7, left[0]);
    EXPECT_EQ(0, left[1]);
    for (int face : { MODEL_FACE_BACK, MODEL_FACE_BOTTOM }) {      // half turn
        EXPECT_EQ(7, first.faces[face][0]);
        EXPECT_EQ(7, first.faces[face][1]);
    }
    for (int face : { MODEL_FACE_FRONT, MODEL_FACE_TOP }) {        // as read
        EXPECT_EQ(0, first.faces[face][0]);
        EXPECT_EQ(0, first.faces[face][1]);
        // Byte 4 is the green byte of the second pixel, which holds its column. The first pixel
        // alone would look the same after a mirror along the diagonal, but this byte would then be
        // 0.
        EXPECT_EQ(1, first.faces[face][4]);   // pixel (0, 1)
    }
    // The release clears the face pointers of this texture only. The second one still holds its
    // references, so the six entries stay until it is released too.
    EXPECT_EQ(1, modelImageReleaseCube(base.c_str(), &first));
    EXPECT_EQ(nullptr, first.faces[0]);
    EXPECT_EQ(before + 6, modelImageCount());
    EXPECT_EQ(1, modelImageReleaseCube(base.c_str(), &second));
    EXPECT_EQ(before, modelImageCount());
}

TEST(ModelImageCube, FailedCubeHoldsNothing)
{
    modelTestWriteCube("cube_notop", 8);
    std::remove(modelTestPath("cube_notop_top.tga").c_str());
    // The back face is 16 x 8 and the others are 8 x 8. All six files can be read, so this cube
    // fails on its shape and not on a missing file.
    modelTestWriteCube("cube_odd", 8, MODEL_FACE_BACK, 16);
    struct CubeCase { const char *base; const char *message; };
    const CubeCase cases[] = {
        { "cube_notop", "cannot open TGA file: " },
        { "cube_odd", "cube map faces must be square and of one size: " },
    };
    for (const CubeCase &c : cases) {
        SCOPED_TRACE(c.base);
        std::string base = modelTestSystemPath(c.base);
        int before = modelImageCount();
        ModelTexture texture = {};
        EXPECT_EQ(0, modelImageLoadCube(base.c_str(), &texture));
        // Faces that were loaded before the failure must be given back, or they would stay in the
        // cache with no holder left to release them.
        EXPECT_EQ(before, modelImageCount());
        for (int face = 0; face < 6; face++)
            EXPECT_EQ(nullptr, texture.faces[face]);
        ASSERT_NE(nullptr, modelLastError());
        // Only the start of the message is compared, as the path that follows it depends on the
        // test folder.
        EXPECT_EQ(0, strncmp(c.message, modelLastError(), strlen(c.message))) << modelLastError();
    }
    modelSetError(nullptr);
}

TEST(ModelImageCube, FacePaths)
{
    char out[64];
    EXPECT_EQ(1, modelImageCubeFacePath("sky", MODEL_FACE_BOTTOM, out, sizeof out));
    EXPECT_STREQ("sky_bottom.tga", out);
    // Faces run from 0 to 5, so 6 is refused.
    EXPECT_EQ(0, modelImageCubeFacePath("sky", 6, out, sizeof out));
    // "sky_right.tga" needs 13 characters and the closing zero, 14 bytes in all. With room for 8
    // the call fails instead of giving the path of some other file.
    EXPECT_EQ(0, modelImageCubeFacePath("sky", MODEL_FACE_RIGHT, out, 8));   // would be cut
}

TEST(ModelImageSlot, FreeGivesBackEverything)
{
    std::string dir = modelTestSystemPath("");
    ASSERT_TRUE(modelTestWriteSolidTga(modelTestPath("slot_main.tga"), 2, 2, 1, 1, 1));
    ASSERT_TRUE(modelTestWriteSolidTga(modelTestPath("slot_alpha.tga"), 2, 2, 90, 90, 90));
    modelTestWriteCube("slot_sky", 8);
    int before = modelImageCount();
    Model *model = modelCreate((dir + "slot.mod").c_str(), nullptr, nullptr);
    ASSERT_NE(nullptr, model);
    modelTestAddLayer(model, "body", 1, 1, 1);
    ModelImageSlot *slot = modelTestAddSlot(model, "body", 1);
    ASSERT_NE(nullptr, slot);
    int w = 0, h = 0;
    ModelTexture *main = &slot->mainTexture;
    snprintf(main->name, sizeof main->name, "slot_main.tga");
    main->pixels = modelImageLoad(modelPathJoin(model, main->name), &main->width, &main->height);
    snprintf(slot->mirrorTexture.name, sizeof slot->mirrorTexture.name, "slot_main.tga");
    // The mirror names the same file as the main texture but takes a reference of its own, since
    // each texture gives back one when the model is freed.
    slot->mirrorTexture.pixels = modelImageLoad(modelPathJoin(model, "slot_main.tga"), &w, &h);
    slot->mirrorTexture.width = w;
    slot->mirrorTexture.height = h;
    snprintf(slot->alphaTexture.name, sizeof slot->alphaTexture.name, "slot_alpha.tga");
    slot->alphaTexture.pixels = modelImageLoad(modelPathJoin(model, "slot_alpha.tga"), &w, &h);
    slot->alphaTexture.width = w;
    slot->alphaTexture.height = h;
    // Derived pixels are separate heap buffers and not cache entries, so the image count does not
    // show them. The slot takes them over, and the test must not free them itself.
    main->derivedPixels = modelImageAlphaCombine(main, &slot->alphaTexture);
    slot->mirrorTexture.derivedPixels = modelImageColorKey(&slot->mirrorTexture, 0, 0, 0);
    ModelUV *uv = (ModelUV *)gluiTableAdd(&slot->uvs, 1);
    ASSERT_NE(nullptr, uv);
    ModelImageSlot *sky = modelTestAddSlot(model, "body", 2);
    sky->mode = MODEL_IMAGE_CUBEMAP;
    snprintf(sky->mainTexture.name, sizeof sky->mainTexture.name, "slot_sky");
    ASSERT_EQ(1, modelImageLoadCube(modelPathJoin(model, "slot_sky"), &sky->mainTexture));
    // One entry for the picture shared by main and mirror, one for the alpha and six for the sky
    // make 8.
    EXPECT_EQ(before + 8, modelImageCount());
    // Freeing the model has to return both references to the shared picture as well as the alpha
    // and the six faces, or the count below stays above its start.
    EXPECT_EQ(1, modelFree(model));
    EXPECT_EQ(before, modelImageCount());
}

TEST(ModelImageSlot, FailedCubeDoesNotReleaseAnothersFaces)
{
    modelTestWriteCube("slot_other", 8);
    std::string base = modelTestSystemPath("slot_other");
    ModelTexture holder = {};
    ASSERT_EQ(1, modelImageLoadCube(base.c_str(), &holder));
    // Taken while the holder has its six faces, so this count includes them.
    int before = modelImageCount();
    // a cube slot whose load failed keeps the name but holds no faces
    Model *model = modelCreate((modelTestSystemPath("") + "other.mod").c_str(), nullptr, nullptr);
    modelTestAddLayer(model, "sky", 1, 1, 1);
    ModelImageSlot *slot = modelTestAddSlot(model, "sky", 1);
    slot->mode = MODEL_IMAGE_CUBEMAP;
    snprintf(slot->mainTexture.name, sizeof slot->mainTexture.name, "slot_other");
    // The slot's name leads to entries that exist, but it took no references to them. If they were
    // released by name alone, the holder's faces would be freed while it still points at them.
    modelFree(model);
    EXPECT_EQ(before, modelImageCount());
    EXPECT_EQ(1, modelImageFind((base + "_right.tga").c_str())->refCount);
    modelImageReleaseCube(base.c_str(), &holder);
    // The holder's release is the one that removes the faces, which leaves six fewer than were
    // counted above.
    EXPECT_EQ(before - 6, modelImageCount());
}
