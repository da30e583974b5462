// message_test.cpp -- the kept message and the names taken from a path
#include "model/model.h"
#include "support_images.h"

#include "core/file.h"
#include "core/parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Checks two kinds of text the model code keeps between calls: names cut from a path, and the
// current message. The path tests run modelBaseName and modelDirName over a table, the length
// limits and nested calls; both can return the same shared buffer, so a result is compared before
// the next call overwrites it. The message tests set, read back and clear the message, and the
// last one sets it from inside a file read to see the file and line added.
struct NameCase { const char *path; const char *base; const char *dir; };

// Names come back in lower case once something is cut; "A.MO" is returned as it stands. In
// "abcde\xy" the last four characters are "e\xy", so the base search misses the separator at index
// 5, while the folder search finds it.
static const NameCase kNames[] = {
    { "kits\\Wheel.MOD",      "wheel",       "kits\\" },
    { "d\\e.tga",             "e",           "d\\" },
    { "dir\\name.jpeg",       "name.jpeg",   "dir\\" },     // only three-letter extensions go
    { "Kits\\Parts\\12.mod",  "12",          "kits\\parts\\" },
    { "12.mod",               "12",          "" },
    { "A.MO",                 "A.MO",        "" },          // four characters: unchanged
    { "Ab/Cd/Ef.TGA",         "ef",          "ab/cd/" },
    { "abcde\\xy",            "abcde\\xy",   "abcde\\" },   // a separator in the last four does not count
};

TEST(ModelNames, BaseAndFolder)
{
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.path);
        const char *base = modelBaseName(c.path);
        ASSERT_NE(nullptr, base);
        EXPECT_STREQ(c.base, base);
        const char *dir = modelDirName(c.path);
        ASSERT_NE(nullptr, dir);
        EXPECT_STREQ(c.dir, dir);
    }
}

TEST(ModelNames, RefusedPaths)
{
    // 511 characters is the longest path taken; 512, an empty path and null give null.
    std::string longest(511, 'a');
    std::string tooLong(512, 'a');
    EXPECT_NE(nullptr, modelBaseName(longest.c_str()));
    EXPECT_NE(nullptr, modelDirName(longest.c_str()));
    for (const char *path : { (const char *)nullptr, "", tooLong.c_str() }) {
        SCOPED_TRACE(path ? strlen(path) : 0);
        EXPECT_EQ(nullptr, modelBaseName(path));
        EXPECT_EQ(nullptr, modelDirName(path));
    }
}

TEST(ModelNames, ShortPathIsTheCallersOwnText)
{
    // nothing is cut from four characters or fewer: the result is the argument itself,
    // which outlives the next call of either
    const char *path = "A.MO";
    const char *base = modelBaseName(path);
    EXPECT_EQ(path, base);
    modelDirName("Kits\\Other.mod");
    EXPECT_STREQ("A.MO", base);
}

TEST(ModelNames, NestedCallOnTheSharedBuffer)
{
    // the argument is the shared buffer's own previous result
    const char *dir = modelDirName("Parts\\Sub.dir\\file.mod");
    ASSERT_STREQ("parts\\sub.dir\\", dir);
    // The last four characters are "dir\", so the closing separator is passed over and the one
    // after "parts" is used.
    EXPECT_STREQ("sub.dir\\", modelBaseName(dir));
    EXPECT_STREQ("parts\\sub.dir\\", modelDirName(modelDirName("Parts\\Sub.dir\\file.mod")));
}

TEST(ModelMessage, KeptAloneOutsideARead)
{
    EXPECT_STREQ("could not find: a.mod", modelSetError("could not find: a.mod"));
    EXPECT_STREQ("could not find: a.mod", modelLastError());
    EXPECT_EQ(nullptr, modelSetError(nullptr));
    EXPECT_EQ(nullptr, modelLastError());
}

TEST(ModelMessage, ItsOwnTextAgain)
{
    modelSetError("layer does not exist");
    // Source and destination may be the same storage here, so the text must survive being set from
    // itself.
    EXPECT_STREQ("layer does not exist", modelSetError(modelLastError()));
    modelSetError(nullptr);
}

TEST(ModelMessage, LongTextIsCut)
{
    std::string text(1000, 'x');
    const char *kept = modelSetError(text.c_str());
    ASSERT_NE(nullptr, kept);
    // MODEL_ERROR_SIZE counts the terminating zero, so one character fewer is kept.
    EXPECT_EQ((size_t)MODEL_ERROR_SIZE - 1, strlen(kept));
    modelSetError(nullptr);
}

struct ReadSeen { std::string message; std::string file; };

static int modelTestFailOnSecondLine(void *userData)
{
    ReadSeen *seen = (ReadSeen *)userData;
    if (parseLineNumber() == 2) {
        // Both texts are copied into strings because they are compared after the read has ended.
        seen->file = parseFileName();
        seen->message = modelSetError("Bad point definition");
    }
    return 1;
}

TEST(ModelMessage, NamesFileAndLineDuringARead)
{
    fileInitTable();
    std::string path = modelTestPath("message_read.mod");
    ASSERT_TRUE(modelTestWriteText(path, "points\n1 2\n"));
    ReadSeen seen;
    parseFile(path.c_str(), "#", 1, modelTestFailOnSecondLine, &seen);
    EXPECT_EQ("Bad point definition (file: " + seen.file + ", line: 2)", seen.message);
    // the read is over: the next message stands alone
    EXPECT_STREQ("again", modelSetError("again"));
    modelSetError(nullptr);
}
