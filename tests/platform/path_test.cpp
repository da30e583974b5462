// path_test.cpp -- separators, letter-case fallback, regular files only, temp names
#include "platform/path.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/in_child.h"
#include "tests/support/temp_folder.h"

// Opens, measures, creates, renames and removes files below one fixture tree, naming them with
// either separator and in the wrong letter case. The tree is built on the first call of
// platTestDir and shared by later tests in the process, so a test has to leave
// "Tavo/GLUI/Icon.tga" as it found it; the create test removes its own file.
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

// Works on its own copy, since the path is taken by value.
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
        // One byte longer than the read and zeroed, so the three bytes end as a string.
        char buf[4] = {0};
        EXPECT_EQ(3u, fread(buf, 1, 3, f));
        EXPECT_STREQ("abc", buf);
        fclose(f);
        EXPECT_EQ(3, platFileSize(name.c_str()));
    }
    char host[2048];
    ASSERT_EQ(1, platHostPath((dir + "\\tavo\\glui\\icon.tga").c_str(), host, sizeof host));
    // The host path carries the spelling on disk: "\tavo\glui\icon.tga" comes back as
    // "/Tavo/GLUI/Icon.tga".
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
    // The folder exists, so the 0 is for the eight-byte buffer.
    EXPECT_EQ(0, platHostPath((dir + "/Tavo").c_str(), tiny, sizeof tiny));
}

static const char *const kEveryMode[] = {
    "r", "rb", "r+", "rb+", "w", "wb", "w+", "a", "ab", "a+",
};

// What platFopen gave: "opened", or the reason it did not.
static std::string platOpenOutcome(const std::string &path, const char *mode)
{
    errno = 0;
    FILE *f = platFopen(path.c_str(), mode);
    if (!f)
        return strerror(errno);
    fclose(f);
    return "opened";
}

// A FIFO opened for reading waits for a writer, and for writing for a reader: it is
// refused before that, in every mode, as a folder is; so is a device. Each open runs in
// a child of its own, so one that blocks fails instead of hanging.
TEST(PlatPath, FifosFoldersAndDevicesAreRefusedInEveryModeWithoutBlocking)
{
    std::string dir = platTestDir();
    struct Case {
        std::string what, path, mode, reason;
    };
    std::vector<Case> cases;
    int n = 0;
    for (const char *mode : kEveryMode) {
        std::string fifo = dir + "/Tavo/pipe" + std::to_string(n++) + ".tga";   // one each
        ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
        cases.push_back({ "a FIFO", platBackslashed(fifo), mode, strerror(EINVAL) });
        cases.push_back({ "a folder", dir + "\\tavo\\glui", mode, strerror(EISDIR) });
        cases.push_back({ "a device", "/dev/null", mode, strerror(EINVAL) });
    }
    std::vector<std::function<std::string()>> works;
    for (const Case &c : cases)
        works.push_back([c] { return platOpenOutcome(c.path, c.mode.c_str()); });
    std::vector<std::string> outcomes = testInChildren(works);
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(cases[i].what + " as \"" + cases[i].mode + "\"");
        EXPECT_EQ(cases[i].reason, outcomes[i]);
    }
    for (int i = 0; i < n; i++) {
        struct stat st;
        std::string fifo = dir + "/Tavo/pipe" + std::to_string(i) + ".tga";
        ASSERT_EQ(0, stat(fifo.c_str(), &st));
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << fifo;
        remove(fifo.c_str());
    }
}

static std::string platReadAll(FILE *f)
{
    std::string text;
    char buffer[64];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, got);
    return text;
}

// Each mode opens a regular file as fopen would: where it reads and writes, what it
// truncates, what it creates (0666 less the umask), what it refuses. The stream blocks.
TEST(PlatPath, RegularFilesOpenInEachModeAsFopenWould)
{
    std::string dir = platTestDir();
    std::string path = dir + "/Tavo/modes.dat";
    struct Case {
        const char *mode;
        int         exists;    // the file holds "old" before the open; else it is missing
        const char *write;     // written after the open
        const char *readBack;  // read from the start of the stream after the write; null: not read
        const char *after;     // the file then; null: refused, with reason
        int         reason;
    };
    const Case cases[] = {
        { "r", 1, "", "old", "old", 0 },
        { "rb", 1, "", "old", "old", 0 },
        { "r+", 1, "N", "Nld", "Nld", 0 },
        { "rb+", 1, "N", "Nld", "Nld", 0 },
        { "w", 1, "new", nullptr, "new", 0 },
        { "wb", 1, "", nullptr, "", 0 },
        { "w+", 1, "new", "new", "new", 0 },
        { "a", 1, "+", nullptr, "old+", 0 },
        { "ab", 1, "+", nullptr, "old+", 0 },
        { "a+", 1, "+", "old+", "old+", 0 },
        { "wx", 1, "", nullptr, nullptr, EEXIST },
        { "w", 0, "new", nullptr, "new", 0 },
        { "a", 0, "+", nullptr, "+", 0 },
        { "wx", 0, "x", nullptr, "x", 0 },
        { "r", 0, "", nullptr, nullptr, ENOENT },
        { "r+", 0, "", nullptr, nullptr, ENOENT },
        { "q", 1, "", nullptr, nullptr, EINVAL },
        { "", 1, "", nullptr, nullptr, EINVAL },
    };
    mode_t oldMask = umask(027);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.mode + "\"" + (c.exists ? " on a file" : " on no file"));
        remove(path.c_str());
        if (c.exists) {
            FILE *old = fopen(path.c_str(), "wb");
            ASSERT_NE(nullptr, old);
            fputs("old", old);
            fclose(old);
        }
        errno = 0;
        FILE *f = platFopen(platBackslashed(path).c_str(), c.mode);
        if (!c.after) {
            EXPECT_EQ(nullptr, f);
            EXPECT_EQ(c.reason, errno);
            if (f)
                fclose(f);
            continue;
        }
        ASSERT_NE(nullptr, f) << strerror(errno);
        EXPECT_EQ(0, fcntl(fileno(f), F_GETFL) & O_NONBLOCK);
        EXPECT_EQ(FD_CLOEXEC, fcntl(fileno(f), F_GETFD) & FD_CLOEXEC);
        EXPECT_EQ(strlen(c.write), fwrite(c.write, 1, strlen(c.write), f));
        if (c.readBack) {
            fseek(f, 0, SEEK_SET);
            EXPECT_EQ(c.readBack, platReadAll(f));
        }
        fclose(f);
        FILE *check = fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, check);
        EXPECT_EQ(c.after, platReadAll(check));
        fclose(check);
        struct stat st;
        ASSERT_EQ(0, stat(path.c_str(), &st));
        if (!c.exists) {
            EXPECT_EQ(0640u, st.st_mode & 07777);
        }
    }
    umask(oldMask);
    remove(path.c_str());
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
    // No file has been created under the first name yet, so the two must differ without one being
    // there.
    EXPECT_STRNE(temp, other);
    // rfind with position 0 matches only a prefix. Starting with the target's full path puts the
    // temporary file in the same folder, and so the rename stays on one file system.
    EXPECT_EQ(0, std::string(temp).rfind(target, 0));

    FILE *f = platFopen(temp, "wb");
    ASSERT_NE(nullptr, f);
    fputs("xy", f);
    fclose(f);
    ASSERT_EQ(1, platRename(temp, target.c_str()));
    EXPECT_EQ(2, platFileSize((dir + "/Tavo/saved.dat").c_str()));
    EXPECT_EQ(1, platRemove(target.c_str()));
    // The file is gone by now, and removing it again reports 0.
    EXPECT_EQ(0, platRemove(target.c_str()));
    char small[8];
    EXPECT_EQ(0, platTempNameBeside(target.c_str(), small, sizeof small));
}
