// file_test.cpp -- open-file table, line reads, whole-file loads and saves, folder listing
#include "core/file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "tests/support/in_child.h"

namespace {

// A failed listing gives a null list and so an empty vector, so a caller can't tell a missing
// folder from one without entries. Tests that care about the failure call fileListDir themselves.
std::vector<std::string> listNames(const std::string &folder)
{
    std::vector<std::string> names;
    char **list = fileListDir(folder.c_str());
    // The list ends with a null entry. The check on entry itself covers a null list, which would
    // otherwise be read through.
    for (char **entry = list; entry && *entry; entry++)
        names.push_back(*entry);
    // Freed only now because push_back has copied each name into its own string. The call is also
    // made for a null list, which fileFreeList has to accept.
    fileFreeList(list);
    return names;
}

// Names of a folder apart from "." and "..": what a save may have left behind.
std::vector<std::string> realEntries(const std::string &folder)
{
    std::vector<std::string> names;
    for (const std::string &name : listNames(folder)) {
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

}  // namespace

TEST(FileTable, FiveSlotsThenRefusalAndLowestFreeReuse)
{
    // Starts from an empty table, since the loop below expects the first open to get handle 0 and
    // each later one the next number.
    fileInitTable();
    std::string path = coreWriteFile("table/a.txt", "a");
    int handles[FILE_SLOTS];
    for (int i = 0; i < FILE_SLOTS; i++) {
        handles[i] = fileOpen(path.c_str(), "rb");
        EXPECT_EQ(i, handles[i]);
    }
    // The plain 5 pins the table size: a changed FILE_SLOTS would pass the loop above but fail
    // here.
    EXPECT_EQ(5, fileOpenCount());
    EXPECT_EQ(-1, fileOpen(path.c_str(), "rb"));
    EXPECT_EQ(0, fileExists(path.c_str())) << "a full table makes every file count as missing";
    // Slot 2 is now the only hole, so the next open must return 2. That makes handles[2] valid
    // again, and the closing loop can expect success for each of the five.
    EXPECT_EQ(1, fileClose(handles[2]));
    EXPECT_EQ(2, fileOpen(path.c_str(), "rb"));
    for (int handle : handles)
        EXPECT_EQ(1, fileClose(handle));
    EXPECT_EQ(0, fileOpenCount());
}

TEST(FileTable, BadHandlesAreRefusedEverywhere)
{
    std::string path = coreWriteFile("table/b.txt", "b\n");
    int handle = fileOpen(path.c_str(), "rb");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(1, fileClose(handle));
    char buffer[8];
    // One value below the range, the first one past the last slot, and one that is in range but
    // already closed. The last shows that a stale handle is refused too, not just an impossible
    // one.
    for (int bad : { -1, 5, handle }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(nullptr, fileGetSlot(bad));
        EXPECT_EQ(0, fileClose(bad));
        EXPECT_EQ(0, fileRead(bad, buffer, 1, 1));
        EXPECT_EQ(0, fileWrite(bad, buffer, 1, 1));
        EXPECT_EQ(0, fileAtEnd(bad));
        EXPECT_EQ(nullptr, fileGets(buffer, sizeof buffer, bad));
    }
    EXPECT_EQ(0, fileOpenCount());
}

TEST(FileTable, PathsAreMappedAndBounded)
{
    std::string path = coreWriteFile("table/c.txt", "c");
    std::string back = coreBackslashes(path);
    EXPECT_EQ(1, fileExists(back.c_str()));
    std::string caller = path;
    int handle = fileOpen(caller.c_str(), "rb");
    EXPECT_GE(handle, 0);
    fileClose(handle);
    EXPECT_EQ(path, caller) << "the caller's string keeps its separators";

    EXPECT_EQ(-1, fileOpen(nullptr, "rb"));
    EXPECT_EQ(-1, fileOpen(path.c_str(), nullptr));
    EXPECT_EQ(-1, fileOpen(coreFixtureDir().c_str(), "rb")) << "a folder is not a file";
    // The file name alone has FILE_PATH_SIZE characters, so with folder and slash in front the
    // path is too long however short the temp dir is.
    std::string tooLong = coreFixtureDir() + "/" + std::string(FILE_PATH_SIZE, 'x');
    EXPECT_EQ(-1, fileOpen(tooLong.c_str(), "wb"));
    EXPECT_EQ(0, fileOpenCount());
}

// One file content and the lines expected from it. length is the buffer size told to fileGets and
// counts the terminator: with 4, a call gives at most three characters.
struct GetsCase {
    const char *name;
    const char *content;
    int length;
    std::vector<std::string> lines;
};

TEST(FileGets, StripsTrailingControlBytesOnly)
{
    // Space is not a control byte, so it stays at the end of a line, and a tab inside the text
    // stays as well. 0xE9 is negative where char is signed, so a signed comparison with space
    // would wrongly strip it. In the last case the reads take "abc", "def" and "gh\n", and the
    // newline then goes from the third.
    const GetsCase cases[] = {
        { "crlf", "abc\r\nnext\n", 64, { "abc", "next" } },
        { "blank kept", "abc \n", 64, { "abc " } },
        { "tabs and controls", "a\tb\t\x01\n", 64, { "a\tb" } },
        { "high bytes kept", "\xE9t\xE9\n", 64, { "\xE9t\xE9" } },
        { "no final newline", "one\ntwo", 64, { "one", "two" } },
        { "bounded pieces", "abcdefgh\n", 4, { "abc", "def", "gh" } },
    };
    for (const GetsCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = coreWriteFile("gets.txt", c.content);
        int handle = fileOpen(path.c_str(), "rb");
        ASSERT_GE(handle, 0);
        std::vector<std::string> got;
        // Must be at least as large as the largest length in the cases, because fileGets is told
        // c.length and not the real size.
        char buffer[64];
        while (fileGets(buffer, c.length, handle))
            got.push_back(buffer);
        // Asked before the close, since a closed handle answers 0 here.
        EXPECT_NE(0, fileAtEnd(handle));
        fileClose(handle);
        EXPECT_EQ(c.lines, got);
    }
}

TEST(FileWhole, SizeAndLoad)
{
    // The explicit length keeps the zero byte and what follows it; a plain literal would end after
    // "a".
    std::string bytes("a\0b\nc", 5);
    std::string path = coreWriteFile("whole/data.bin", bytes);
    std::string empty = coreWriteFile("whole/empty.bin", "");
    EXPECT_EQ(5, fileSize(coreBackslashes(path).c_str()));
    EXPECT_EQ(0, fileSize(coreFixturePath("whole/missing").c_str()));
    EXPECT_EQ(0, fileSize(nullptr));

    int size = -1;
    unsigned char *content = fileLoadAll(coreBackslashes(path).c_str(), &size);
    ASSERT_NE(nullptr, content);
    EXPECT_EQ(5, size);
    EXPECT_EQ(0, memcmp(bytes.data(), content, 5));
    free(content);

    content = fileLoadAll(empty.c_str(), &size);
    // An empty file still gives a buffer, so null means failure alone. The caller frees it even at
    // size 0.
    EXPECT_NE(nullptr, content);
    EXPECT_EQ(0, size);
    free(content);

    // What cannot be loaded still reports its size, 0 when there is no file.
    std::string missing = coreFixturePath("whole/missing");
    // The cast gives both list elements the same type; with a bare nullptr the loop's list type
    // could not be deduced.
    for (const char *unloadable : { missing.c_str(), (const char *)nullptr }) {
        SCOPED_TRACE(unloadable ? unloadable : "(null)");
        size = -1;
        EXPECT_EQ(nullptr, fileLoadAll(unloadable, &size));
        EXPECT_EQ(0, size);
    }
    EXPECT_EQ(nullptr, fileLoadAll(path.c_str(), nullptr));
    EXPECT_EQ(nullptr, fileLoadAll(coreFixtureDir().c_str(), &size));
    EXPECT_EQ(0, fileOpenCount());
}

// A FIFO in a kit is no file: whatever would read it says so at once, as for a file
// that is missing, and never waits for a writer (each call in a child of its own).
TEST(FileWhole, AFifoIsNoFileAndNothingWaitsForIt)
{
    std::string fifo = coreFixturePath("whole/pipe.tga");
    // Has to come before mkfifo, which creates no folders: this write makes "whole". It is also
    // the copy target that must survive the refused copy.
    coreWriteFile("whole/copy.tga", "old");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
    std::string shown = coreBackslashes(fifo);
    // Each child reports its result as text, which the parent compares in the same order.
    const std::function<std::string()> works[] = {
        [shown] { return "exists " + std::to_string(fileExists(shown.c_str())); },
        [shown] {
            int handle = fileOpen(shown.c_str(), "rb");
            return "open " + std::to_string(handle) + " " + strerror(errno) + ", " +
                   std::to_string(fileOpenCount()) + " open";
        },
        [shown] {
            int size = -1;
            unsigned char *content = fileLoadAll(shown.c_str(), &size);
            free(content);
            return std::string("load ") + (content ? "gave bytes" : "null") + " of " +
                   std::to_string(size);
        },
        [shown] {
            int copied = fileCopy(shown.c_str(), coreFixturePath("whole/copy.tga").c_str());
            return "copy " + std::to_string(copied) + ": " + fileLastFailure();
        },
    };
    std::vector<std::string> said = testInChildren({ std::begin(works), std::end(works) });
    EXPECT_EQ("exists 0", said[0]);
    EXPECT_EQ(std::string("open -1 ") + strerror(EINVAL) + ", 0 open", said[1]);
    EXPECT_EQ("load null of 0", said[2]);
    EXPECT_EQ("copy 0: " + shown + ": " + strerror(EINVAL), said[3]);
    EXPECT_EQ("old", coreReadFile(coreFixturePath("whole/copy.tga")));
}

TEST(FileSave, ReplacesTheWholeContentAndLeavesNoTemporaryFile)
{
    std::string folder = coreFixturePath("save");
    std::string path = coreWriteFile("save/state.dat", "a much longer old content");
    // Shorter than the old content, so a tail left from the old bytes would show.
    EXPECT_EQ(1, fileSaveAll(coreBackslashes(path).c_str(), "new", 3));
    EXPECT_EQ("new", coreReadFile(path));
    // Null bytes are accepted with size 0 and empty the file; with size 1 they are refused.
    EXPECT_EQ(1, fileSaveAll(path.c_str(), nullptr, 0));
    EXPECT_EQ("", coreReadFile(path));
    std::string fresh = coreFixturePath("save/fresh.dat");
    EXPECT_EQ(1, fileSaveAll(fresh.c_str(), "x\0y", 3));
    EXPECT_EQ(std::string("x\0y", 3), coreReadFile(fresh));
    // A leftover temporary file would appear as an extra name. The extra parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ((std::vector<std::string>{ "fresh.dat", "state.dat" }), realEntries(folder));
    EXPECT_EQ(0, fileOpenCount());
}

TEST(FileSave, FailuresKeepTheOldFile)
{
    std::string folder = coreFixturePath("savefail");
    std::string path = coreWriteFile("savefail/state.dat", "old");
    std::string sub = coreWriteFile("savefail/sub/keep.txt", "keep");

    EXPECT_EQ(0, fileSaveAll(nullptr, "x", 1));
    EXPECT_EQ(0, fileSaveAll(path.c_str(), nullptr, 1));
    EXPECT_EQ(0, fileSaveAll(path.c_str(), "x", -1));
    EXPECT_EQ(0, fileSaveAll(coreFixturePath("savefail/nofolder/x.dat").c_str(), "x", 1));
    EXPECT_EQ(0, fileSaveAll(coreFixturePath("savefail/sub").c_str(), "x", 1))
        << "a folder cannot be replaced by a file";
    EXPECT_EQ("keep", coreReadFile(sub));

    // A write that the file system cuts short (here by a file-size limit) must not
    // replace the old file, however the stream buffers it.
    struct rlimit old;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    struct rlimit small = old;
    // Only the soft limit drops; the hard one stays, so the old value can be set again without
    // privileges.
    small.rlim_cur = 16;
    // By default this signal ends the process. Ignored, the write past 16 bytes fails with an
    // error that fileSaveAll can report.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    std::string big(1000, 'z');
    int saved = fileSaveAll(path.c_str(), big.data(), (int)big.size());
    // Limit and handler are process-wide, so both are restored before the result is checked; a
    // failure report written to a file could otherwise hit the limit too.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(0, saved);

    EXPECT_EQ("old", coreReadFile(path));
    EXPECT_EQ((std::vector<std::string>{ "state.dat", "sub" }), realEntries(folder));
    EXPECT_EQ(0, fileOpenCount());
}

TEST(FileCopy, ReplacesTargetOrLeavesItAlone)
{
    std::string source = coreWriteFile("copy/source.tga", "source bytes");
    std::string target = coreWriteFile("copy/target.tga", "the old, longer target bytes");
    EXPECT_EQ(1, fileCopy(coreBackslashes(source).c_str(), coreBackslashes(target).c_str()));
    EXPECT_EQ("source bytes", coreReadFile(target));
    EXPECT_EQ("source bytes", coreReadFile(source));

    EXPECT_EQ(0, fileCopy(coreFixturePath("copy/missing.tga").c_str(), target.c_str()));
    EXPECT_EQ("source bytes", coreReadFile(target));
    // The copy does not create the missing target folder.
    EXPECT_EQ(0, fileCopy(source.c_str(), coreFixturePath("copy/none/t.tga").c_str()));
    EXPECT_EQ(0, fileOpenCount());
}

TEST(FileListDir, ListsEveryEntryInWalkOrder)
{
    coreWriteFile("list/b.tga", "");
    coreWriteFile("list/A.tga", "");
    coreWriteFile("list/sub/inner", "");
    std::string folder = coreFixturePath("list");
    // Capitals sort before small letters and creation order does not matter, as b.tga was written
    // first. "inner" is absent because subfolders are not entered.
    EXPECT_EQ((std::vector<std::string>{ ".", "..", "A.tga", "b.tga", "sub" }),
              listNames(coreBackslashes(folder)));

    EXPECT_EQ(nullptr, fileListDir(nullptr));
    EXPECT_EQ(nullptr, fileListDir(coreFixturePath("list/missing").c_str()));
    EXPECT_EQ(nullptr, fileListDir(coreFixturePath("list/b.tga").c_str()));
    std::string longName(261, 'd');
    EXPECT_EQ(nullptr, fileListDir(longName.c_str()));
    fileFreeList(nullptr);
}

TEST(FilePaths, ToBackslashes)
{
    // A writable array, since the conversion is done in place and returns the same pointer. The
    // backslash already there stays single.
    char path[] = "tavo/glui/a\\b.tga";
    EXPECT_EQ(path, fileToBackslashes(path));
    EXPECT_STREQ("tavo\\glui\\a\\b.tga", path);
    EXPECT_EQ(nullptr, fileToBackslashes(nullptr));
}
