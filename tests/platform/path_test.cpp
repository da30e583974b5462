// path_test.cpp -- separators, letter-case fallback, regular files only, temp names
#include "platform/path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/support/temp_folder.h"

static std::string platTestDir()
{
    static std::string dir;
    if (dir.empty()) {
        dir = testTempPath("plat_path");
        mkdir(dir.c_str(), 0755);
        mkdir((dir + "/Tavo").c_str(), 0755);
        mkdir((dir + "/Tavo/GLUI").c_str(), 0755);
        FILE *f = fopen((dir + "/Tavo/GLUI/Icon.tga").c_str(), "wb");
        fputs("abc", f);
        fclose(f);
    }
    return dir;
}

static std::string platBackslashed(std::string path)
{
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

TEST(PlatPath, BackslashesAndCaseReachTheSameFile)
{
    std::string dir = platTestDir();
    const std::string names[] = {
        dir + "/Tavo/GLUI/Icon.tga",                    // as written
        platBackslashed(dir + "/Tavo/GLUI/Icon.tga"),   // system separators
        dir + "\\tavo\\glui\\icon.tga",                 // lower-cased folder names
        dir + "/TAVO/glui/ICON.TGA",
    };
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        FILE *f = platFopen(name.c_str(), "rb");
        ASSERT_NE(nullptr, f);
        char buf[4] = {0};
        EXPECT_EQ(3u, fread(buf, 1, 3, f));
        EXPECT_STREQ("abc", buf);
        fclose(f);
        EXPECT_EQ(3, platFileSize(name.c_str()));
    }
    char host[2048];
    ASSERT_EQ(1, platHostPath((dir + "\\tavo\\glui\\icon.tga").c_str(), host, sizeof host));
    EXPECT_EQ(dir + "/Tavo/GLUI/Icon.tga", std::string(host));
}

TEST(PlatPath, FoldersAndMissingFilesDoNotOpen)
{
    std::string dir = platTestDir();
    EXPECT_EQ(nullptr, platFopen((dir + "\\Tavo").c_str(), "rb"));
    EXPECT_EQ(nullptr, platFopen((dir + "\\Tavo\\missing.tga").c_str(), "rb"));
    EXPECT_EQ(nullptr, platFopen(nullptr, "rb"));
    EXPECT_EQ(-1, platFileSize((dir + "\\Tavo").c_str()));
    EXPECT_EQ(-1, platFileSize((dir + "\\nowhere\\x").c_str()));
    EXPECT_EQ(1, platIsFolder((dir + "\\tavo").c_str()));
    char tiny[8];
    EXPECT_EQ(0, platHostPath((dir + "/Tavo").c_str(), tiny, sizeof tiny));
}

// A folder is told by itself, however its path is written; a file or nothing is no folder.
TEST(PlatPath, AFolderIsKnownByItsIdentity)
{
    std::string dir = platTestDir();
    unsigned long long tavo = 0, other = 0;
    ASSERT_EQ(1, platFolderIdentity((dir + "/Tavo").c_str(), &tavo));
    EXPECT_NE(0ull, tavo);
    for (const std::string &name : { dir + "\\tavo\\", dir + "/Tavo/./GLUI/..", dir + "//TAVO//" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(1, platFolderIdentity(name.c_str(), &other));
        EXPECT_EQ(tavo, other);
    }
    EXPECT_EQ(1, platFolderIdentity((dir + "/Tavo/GLUI").c_str(), &other));
    EXPECT_NE(tavo, other);
    EXPECT_EQ(1, platFolderIdentity("", &other));   // the working folder
    for (const std::string &name : { dir + "/Tavo/GLUI/Icon.tga", dir + "/nowhere" }) {
        SCOPED_TRACE(name);
        other = 1;
        EXPECT_EQ(0, platFolderIdentity(name.c_str(), &other));
        EXPECT_EQ(0ull, other);
    }
}

TEST(PlatPath, CreateRenameRemove)
{
    std::string dir = platTestDir();
    std::string target = dir + "\\tavo\\saved.dat";  // created inside the existing "Tavo"
    char temp[2048];
    ASSERT_EQ(1, platTempNameBeside(target.c_str(), temp, sizeof temp));
    char other[2048];
    ASSERT_EQ(1, platTempNameBeside(target.c_str(), other, sizeof other));
    EXPECT_STRNE(temp, other);
    EXPECT_EQ(0, std::string(temp).rfind(target, 0));

    FILE *f = platFopen(temp, "wb");
    ASSERT_NE(nullptr, f);
    fputs("xy", f);
    fclose(f);
    ASSERT_EQ(1, platRename(temp, target.c_str()));
    EXPECT_EQ(2, platFileSize((dir + "/Tavo/saved.dat").c_str()));
    EXPECT_EQ(1, platRemove(target.c_str()));
    EXPECT_EQ(0, platRemove(target.c_str()));
    char small[8];
    EXPECT_EQ(0, platTempNameBeside(target.c_str(), small, sizeof small));
}
