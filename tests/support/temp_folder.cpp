// temp_folder.cpp -- the per-process fixture folder of the tests
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

static std::string testFolder;   // empty until first use
static pid_t testFolderOwner;    // a forked child that exits leaves the folder to its parent

static void testRemoveFolder()
{
    if (getpid() != testFolderOwner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(testFolder, ignored);
}

std::string testTempFolder()
{
    if (testFolder.empty()) {
        std::string base = testing::TempDir();
        if (!base.empty() && base.back() != '/')
            base += '/';
        // Lower case only: the model library lower-cases the folder names it keeps, and
        // tests compare those with the paths they wrote. mkdir fails on a name taken.
        std::random_device random;
        for (int attempt = 0; testFolder.empty(); attempt++) {
            char name[64];
            snprintf(name, sizeof name, "plindar_test_%ld_%08x", (long)getpid(), (unsigned)random());
            std::string folder = base + name;
            if (mkdir(folder.c_str(), 0700) == 0) {
                testFolder = folder + "/";
            } else if (errno != EEXIST || attempt == 100) {
                perror(folder.c_str());
                abort();   // every fixture would land somewhere shared
            }
        }
        testFolderOwner = getpid();
        atexit(testRemoveFolder);
    }
    return testFolder;
}

std::string testTempPath(const std::string &name)
{
    return testTempFolder() + name;
}

int testCopyFolder(const std::string &from, const std::string &to)
{
    std::error_code failed;
    std::filesystem::create_directories(to, failed);
    if (failed)
        return 0;
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          failed);
    return failed ? 0 : 1;
}
