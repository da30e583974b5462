// dir_test.cpp -- folder walk: every entry, sorted, Windows error codes
#include "platform/dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// Walks a small fixture folder through the find calls and checks names, order and last-error
// codes, then the refusal of bad arguments. The opening call already delivers the first entry, so
// the loop records a name before it asks for the next.
TEST(PlatDir, ListsEveryEntrySortedCaseInsensitively)
{
    std::string dir = testTempPath("plat_dir");
    mkdir(dir.c_str(), 0755);
    // Created out of order, so the sorted result can't come from creation order. "A.tga" and
    // "a.tga" must be two files, which needs a case-sensitive file system.
    for (const char *name : {"b.tga", "A.tga", "a.tga", "C", "_x"}) {
        std::string path = dir + "/" + name;
        if (std::string(name) == "C")
            mkdir(path.c_str(), 0755);
        else
            fclose(fopen(path.c_str(), "wb"));
    }
    std::vector<std::string> seen;
    char name[260];
    PlatFind *find = platFindFirstFile((dir + "\\*").c_str(), name, sizeof name);
    ASSERT_NE(nullptr, find);
    do {
        // push_back copies the name out before the next call refills the same buffer.
        seen.push_back(name);
    } while (platFindNextFile(find, name, sizeof name));
    EXPECT_EQ(PLAT_ERROR_NO_MORE_FILES, platGetLastError());
    EXPECT_EQ(1, platFindClose(find));
    // Upper-cased order: "_" (0x5F) follows the letters; "A" and "a" tie, byte order decides.
    const std::vector<std::string> expected = {".", "..", "A.tga", "a.tga", "b.tga", "C", "_x"};
    EXPECT_EQ(expected, seen);
}

TEST(PlatDir, FailuresGiveNull)
{
    char name[8];
    EXPECT_EQ(nullptr, platFindFirstFile("/no/such/folder\\*", name, sizeof name));
    EXPECT_EQ(PLAT_ERROR_PATH_NOT_FOUND, platGetLastError());
    EXPECT_EQ(nullptr, platFindFirstFile(nullptr, name, sizeof name));
    EXPECT_EQ(nullptr, platFindFirstFile("/tmp", name, sizeof name));  // no "\*"
    EXPECT_EQ(0, platFindNextFile(nullptr, name, sizeof name));
    EXPECT_EQ(0, platFindClose(nullptr));
}
