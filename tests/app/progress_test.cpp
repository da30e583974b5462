// progress_test.cpp -- "saved_state.dat": flag order, the bytes written, round trip, every fallback
#include "app/progress.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/kitdata.h"
#include "app/path.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "core/file.h"
#include "tests/support/in_child.h"

// Checks the progress file down to its bytes: version, checksum, difficulty, then one flag per
// part with children before their parent. Small trees are built from text, their placed marks set,
// and the file saved or loaded in a fixture folder. The first tests pass path, tree and difficulty
// directly; the later ones go through the shared application state, which they point at local
// strings and trees and reset to null before those go away. Failure cases check that the old file,
// the difficulty and the flags stay as they were.
static std::string nodeLine(const char *id, int count)
{
    return std::string("{ {") + id + "} " + id + " 0 0 0 0 0 0 0 0 0 0 0 0 " + std::to_string(count) + " }\n";
}

// R with A (leaf) and B (B1, B2): flag order A, B1, B2, B, R.
static AppPart *smallTree()
{
    // The last number on a line is the child count, and the children follow their parent: R takes
    // A and B, B takes B1 and B2. The text is thus parent first, while the flags are parent last.
    return appReadTreeText(nodeLine("R", 2) + nodeLine("A", 0) + nodeLine("B", 2) + nodeLine("B1", 0) +
                           nodeLine("B2", 0));
}

static std::string readBytes(const std::string &path)
{
    int size = 0;
    unsigned char *data = fileLoadAll(path.c_str(), &size);
    // A file that cannot be loaded gives an empty string, which the tests below also use as the
    // sign that a file is gone. The size is passed along because the content holds zero bytes.
    std::string bytes(data ? (const char *)data : "", data ? (size_t)size : 0);
    free(data);
    return bytes;
}

static std::string flagsOf(AppPart *root)
{
    unsigned char buffer[16];
    // The return value counts every node, even those that did not fit, so this helper suits trees
    // of at most 16 parts.
    int n = appWritePlacedFlags(root, buffer, sizeof buffer);
    return std::string((const char *)buffer, (size_t)n);
}

TEST(Progress, WritesVersionChecksumDifficultyAndPostOrderFlags)
{
    AppPart *root = smallTree();
    ASSERT_EQ("R(A B(B1 B2))", appTreeText(root));
    appFindPartInTree(root, "A")->placed = 1;
    appFindPartInTree(root, "B1")->placed = 1;
    std::string path = appFixtureDir() + "saved_state.dat";
    ASSERT_EQ(1, appSaveStateFile(path.c_str(), root, 3));
    // The checksum is the sum of the bytes after it: 3 + 1 + 1 + 0 + 0 + 0 = 5. The length 8 is
    // spelled out because the literal contains zeros.
    EXPECT_EQ(std::string("\x01\x05\x03\x01\x01\x00\x00\x00", 8), readBytes(path));
    appFreePartTree(root);
}

TEST(Progress, RoundTripRestoresDifficultyAndFlags)
{
    AppPart *root = smallTree();
    appFindPartInTree(root, "B2")->placed = 1;
    appFindPartInTree(root, "B")->placed = 1;
    std::string path = appFixtureDir() + "saved_state.dat";
    ASSERT_EQ(1, appSaveStateFile(path.c_str(), root, 1));
    // Clears the tree so that the flags found after the load can only have come from the file.
    appClearPlacedFlags(root);
    EXPECT_EQ(std::string(5, '\0'), flagsOf(root));
    // Starts at a value other than the saved 1, so that an untouched variable would be noticed.
    int difficulty = 2;
    ASSERT_EQ(1, appLoadStateFile(path.c_str(), root, &difficulty));
    EXPECT_EQ(1, difficulty);
    // B2 and B are the third and fourth in flag order.
    EXPECT_EQ(std::string("\x00\x00\x01\x01\x00", 5), flagsOf(root));
    appFreePartTree(root);
}

struct LoadCase {
    const char *what;
    std::string bytes;
    // The expected return value of the load: 1 when the file is accepted, 0 when it is ignored.
    int         taken;
    int         difficulty;   // after the load, from 2
    const char *flags;        // A, B1, B2, B, R after the load, from all 0
};

TEST(Progress, LoadTakesValidFilesAndIgnoresTheRest)
{
    const std::string valid("\x01\x05\x03\x01\x01\x00\x00\x00", 8);
    std::string badSum = valid;
    badSum[1] = 6;
    // Index 5 is B2's flag, after version, checksum, difficulty, A and B1. Setting it makes the
    // sum 6 while the file still says 5.
    std::string changedFlag = valid;
    changedFlag[5] = 1;
    std::string changedDifficulty = valid;
    changedDifficulty[2] = 2;
    // The version is not part of the sum, so the checksum 5 still matches and the version alone
    // must cause the refusal.
    std::string version2 = valid;
    version2[0] = 2;
    // Three bytes are the shortest file accepted. The two-byte case has a checksum of 0, which
    // fits an empty rest, so it is the length that rules it out. Flags absent from a short file
    // leave their parts unplaced. The extra byte in the last case must be in the sum: 3 + 1 + 1 +
    // 5 = 10, or 0x0A.
    const LoadCase cases[] = {
        { "valid", valid, 1, 3, "11000" },
        { "wrong checksum", badSum, 0, 2, "00000" },
        { "a flag changed", changedFlag, 0, 2, "00000" },
        { "the difficulty changed", changedDifficulty, 0, 2, "00000" },
        { "version 2", version2, 0, 2, "00000" },
        { "empty", "", 0, 2, "00000" },
        { "one byte", std::string("\x01", 1), 0, 2, "00000" },
        { "two bytes", std::string("\x01\x00", 2), 0, 2, "00000" },
        { "header only: difficulty, no flags", std::string("\x01\x01\x01", 3), 1, 1, "00000" },
        { "the root's flag missing", std::string("\x01\x05\x03\x01\x01\x00\x00", 7), 1, 3, "11000" },
        { "only two flags", std::string("\x01\x03\x01\x01\x01", 5), 1, 1, "11000" },
        { "difficulty 7 taken as stored", std::string("\x01\x08\x07\x01\x00\x00\x00\x00", 8), 1, 7, "10000" },
        { "a flag byte of 2 counts as placed", std::string("\x01\x05\x03\x00\x00\x02\x00\x00", 8), 1, 3, "00100" },
        { "bytes past the tree are summed and ignored", std::string("\x01\x0A\x03\x01\x01\x00\x00\x00\x05", 9), 1, 3, "11000" },
    };
    std::string path = appFixtureDir() + "saved_state.dat";
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.what);
        appWriteFixtureBytes("saved_state.dat", c.bytes);
        // A new tree for each case, so flags taken from one file cannot leak into the next.
        AppPart *root = smallTree();
        int difficulty = 2;
        EXPECT_EQ(c.taken, appLoadStateFile(path.c_str(), root, &difficulty));
        EXPECT_EQ(c.difficulty, difficulty);
        std::string flags;
        // Turns flag bytes 0 and 1 into digits. A stored 2 comes back as 1, since the flags are
        // written out from the tree again.
        for (char f : flagsOf(root))
            flags += (char)('0' + f);
        EXPECT_EQ(c.flags, flags);
        appFreePartTree(root);
    }
    int difficulty = 2;
    // The null tree is no obstacle here, because neither call gets as far as having flags to hand
    // out.
    EXPECT_EQ(0, appLoadStateFile((appFixtureDir() + "missing.dat").c_str(), nullptr, &difficulty));
    EXPECT_EQ(0, appLoadStateFile(nullptr, nullptr, &difficulty));
    EXPECT_EQ(2, difficulty);
}

TEST(Progress, FlagWalkersBoundedByTheirBuffers)
{
    AppPart *root = smallTree();
    // The nines act as markers: a byte still 9 afterwards was not written.
    unsigned char buffer[3] = { 9, 9, 9 };
    appFindPartInTree(root, "A")->placed = 1;
    EXPECT_EQ(5, appWritePlacedFlags(root, buffer, 2));   // counts all, writes two
    EXPECT_EQ(1, buffer[0]);
    EXPECT_EQ(0, buffer[1]);
    EXPECT_EQ(9, buffer[2]);
    // With no buffer the walker only counts, whatever size is given.
    EXPECT_EQ(5, appWritePlacedFlags(root, nullptr, 10));
    const unsigned char ones[5] = { 1, 1, 1, 1, 1 };
    // Two flags are offered for five parts: A and B1 take them, the other three keep their 0, and
    // the return value is still the full count.
    EXPECT_EQ(5, appReadPlacedFlags(root, ones, 2));
    EXPECT_EQ(std::string("\x01\x01\x00\x00\x00", 5), flagsOf(root));
    EXPECT_EQ(5, appReadPlacedFlags(root, nullptr, 5));
    EXPECT_EQ(0, appWritePlacedFlags(nullptr, buffer, 3));
    appFreePartTree(root);
}

TEST(Progress, TreeTooLargeForTheFileIsNotSaved)
{
    // The text holds the root plus APP_PROGRESS_FLAGS leaves, one node more than the limit, so the
    // reader has to leave one out.
    std::string text = nodeLine("R", 5000);
    for (int i = 0; i < APP_PROGRESS_FLAGS; i++)
        text += nodeLine(("p" + std::to_string(i)).c_str(), 0);
    AppPart *root = appReadTreeText(text);
    ASSERT_EQ(APP_PART_LIMIT, APP_PROGRESS_FLAGS);
    ASSERT_EQ(APP_PART_LIMIT, appCountNodes(root));   // the reader stops at what the file holds
    std::string path = appFixtureDir() + "saved_state.dat";
    EXPECT_EQ(1, appSaveStateFile(path.c_str(), root, 2));
    // Three header bytes, then one byte for each flag.
    EXPECT_EQ((size_t)(3 + APP_PROGRESS_FLAGS), readBytes(path).size());

    // One node more than the file holds (a tree not from the reader): the old file stays.
    AppPart extra = {};
    extra.id = (char *)"extra";
    // Links a node from the stack in front of the root's children, which takes the tree one past
    // the limit without the reader.
    extra.nextSibling = root->firstChild;
    root->firstChild = &extra;
    // Short known content in place of the file just saved, so any write by the refused save would
    // show.
    appWriteFixtureBytes("saved_state.dat", "old");
    EXPECT_EQ(0, appSaveStateFile(path.c_str(), root, 2));
    EXPECT_EQ("old", readBytes(path));
    // The stack node must be unlinked before the tree is freed, since it does not belong to the
    // heap.
    root->firstChild = extra.nextSibling;
    appFreePartTree(root);
}

TEST(Progress, FailedWriteKeepsTheOldFile)
{
    AppPart *root = smallTree();
    std::string path = appFixtureDir() + "saved_state.dat";
    const std::string old("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
    appWriteFixtureBytes("saved_state.dat", old);
    appFindPartInTree(root, "A")->placed = 1;

    // Files may not grow past 4 bytes: the new content cannot reach the disk.
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // Only the soft limit is lowered; with the hard limit kept, the process may raise it again
    // afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 4;
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the save can report.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    int result = appSaveStateFile(path.c_str(), root, 3);
    // Limit and handler are restored before any check, so that test output and later files are not
    // held to 4 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(0, result);
    EXPECT_EQ(old, readBytes(path));
    appFreePartTree(root);
}

TEST(Progress, SaveAndLoadOnTheKitFolderOfTheState)
{
    AppState *state = appGetState();
    std::string root = appMakeFixtureFolder("progress_kit");
    appMakeFixtureFolder("progress_kit/tavo");
    // The state holds a pointer into this local string, so the string must outlive the calls and
    // the pointer is cleared at the end.
    state->modelFolder = root.c_str();
    state->root = smallTree();
    state->difficulty = 0;
    appFindPartInTree(state->root, "B")->placed = 1;
    appSaveState();
    // Difficulty 0 and only B's flag, the fourth, give a checksum of 1.
    EXPECT_EQ(std::string("\x01\x01\x00\x00\x00\x00\x01\x00", 8), readBytes(root + "/tavo/saved_state.dat"));
    appClearPlacedFlags(state->root);
    state->difficulty = 2;
    appLoadState();
    EXPECT_EQ(0, state->difficulty);
    EXPECT_EQ(1, appFindPartInTree(state->root, "B")->placed);
    appFreePartTree(state->root);
    state->root = nullptr;
    state->modelFolder = nullptr;
}

// The progress file read at start-up: one that is no file, a FIFO too, counts as one
// that cannot be read (the difficulty and the flags stay), and the read never waits
// for a FIFO's writer (each start in a child of its own).
TEST(Progress, AProgressFileThatIsNoFileIsReadAsAnUnreadableOne)
{
    struct Case {
        const char *what;
        int         kind;   // 0: missing, 1: a folder, 2: a FIFO, 3: a valid file
        const char *result; // the difficulty, from 2, and the flags A, B1, B2, B, R, from all 0
    };
    const Case cases[] = {
        { "missing", 0, "2 00000" },
        { "a folder", 1, "2 00000" },
        { "a FIFO", 2, "2 00000" },
        { "a valid file", 3, "3 11000" },
    };
    std::vector<std::string> roots;
    std::vector<AppPart *> trees;
    std::vector<std::function<std::string()>> works;
    for (const Case &c : cases) {
        // Each kind gets a folder of its own, so a FIFO or folder made for one case is not in the
        // way of another.
        std::string name = "progress_nofile" + std::to_string(c.kind);
        std::string root = appMakeFixtureFolder(name.c_str());
        appMakeFixtureFolder((name + "/tavo").c_str());
        std::string file = root + "/tavo/saved_state.dat";
        if (c.kind == 1)
            appMakeFixtureFolder((name + "/tavo/saved_state.dat").c_str());
        else if (c.kind == 2)
            ASSERT_EQ(0, mkfifo(file.c_str(), 0644));
        else if (c.kind == 3)
            appWriteFixtureBytes((name + "/tavo/saved_state.dat").c_str(),
                                 std::string("\x01\x05\x03\x01\x01\x00\x00\x00", 8));
        roots.push_back(root);
    }
    for (const std::string &root : roots) {
        AppPart *tree = smallTree();   // here: the reader writes a fixture file of its own
        trees.push_back(tree);
        // The folder name is captured by value, so modelFolder points into the string that the
        // closure itself owns while it runs.
        works.push_back([root, tree] {
            AppState *state = appGetState();
            state->modelFolder = root.c_str();
            state->root = tree;
            state->difficulty = 2;
            appLoadState();
            std::string flags;
            for (char f : flagsOf(state->root))
                flags += (char)('0' + f);
            // Joins difficulty and flags into one string, such as "3 11000", because a child's
            // changes to the state are not visible in the parent.
            return std::to_string(state->difficulty) + " " + flags;
        });
    }
    std::vector<std::string> results = testInChildren(works);
    // Results are matched to cases by index, which holds because roots and works were filled in
    // case order.
    for (size_t i = 0; i < results.size(); i++)
        EXPECT_EQ(cases[i].result, results[i]) << cases[i].what;
    // The children worked on their own copies of the trees; the parent's still have to be freed
    // here.
    for (AppPart *tree : trees)
        appFreePartTree(tree);
}

// A glue whose save fails says so on the console, once, with the file and the reason;
// a save that works says nothing. The failures are ones that stop root too.
TEST(Progress, AFailedSaveSaysSoWithTheFileAndTheReason)
{
    AppState *state = appGetState();
    std::string root = appMakeFixtureFolder("progress_fail");
    std::string path = root + "/tavo/saved_state.dat";   // as the host writes it
    state->modelFolder = root.c_str();
    state->root = smallTree();
    struct Case {
        const char *what;
        const char *kitEntry;   // made inside the kit folder before the save; null: no kit folder
        std::string said;
    };
    // The first case blocks the save with a folder in the file's place, the second with a missing
    // parent folder. The expected text is the whole output, so a message printed twice would fail
    // too.
    const Case cases[] = {
        { "the progress file's place is a folder", "saved_state.dat",
          "could not save progress: " + path + ": " + strerror(EISDIR) + "\n" },
        { "no kit folder", nullptr,
          "could not save progress: " + path + ": " + strerror(ENOENT) + "\n" },
        { "a writable kit folder", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The second case needs the kit folder to be absent although the first one made it, so
        // each case relies on this call starting from an empty folder.
        appMakeFixtureFolder("progress_fail");
        // An empty entry is not the same as null: it makes just the kit folder, which is what the
        // working save needs.
        if (c.kitEntry)
            appMakeFixtureFolder(("progress_fail/tavo/" + std::string(c.kitEntry)).c_str());
        testing::internal::CaptureStdout();
        appSaveState();
        EXPECT_EQ(c.said, testing::internal::GetCapturedStdout());
    }
    appFreePartTree(state->root);
    state->root = nullptr;
    state->modelFolder = nullptr;
}

// Start-up clears the kit folder of the temporary files a run killed in mid-save left
// beside the progress file and the textures; nothing else is touched.
TEST(Progress, StartUpRemovesLeftoversOfKilledSavesOnly)
{
    // Produces the id of a process that has ended. The child leaves through _exit, so it runs no
    // exit handlers and does not flush the parent's buffered output a second time.
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child keeps its id as a zombie and would still look like an
    // existing process.
    waitpid(child, nullptr, 0);
    std::string ended = ".tmp" + std::to_string(child) + ".1";
    AppState *state = appGetState();
    std::string root = appMakeFixtureFolder("leftovers");
    appMakeFixtureFolder("leftovers/tavo/skins");
    appMakeFixtureFolder("leftovers/tavo/glui");
    state->modelFolder = root.c_str();
    // Covers the progress file, a texture at the top and one in a subfolder with its extension in
    // capitals.
    const std::string gone[] = { "saved_state.dat" + ended, "wood.tga" + ended, "skins/Bark.TGA" + ended };
    // Near misses: the real files themselves, leftovers with other extensions, a temporary name
    // carrying the id of this running process, and a name that goes on after the number.
    const std::string kept[] = {
        "saved_state.dat", "wood.tga", "database.tcl" + ended, "axis.mod" + ended,
        "glui/splash.tga.tmp" + std::to_string(getpid()) + ".1",
        "saved_state.dat" + ended + ".part",
    };
    for (const std::string &name : gone)
        appWriteFixture(("leftovers/tavo/" + name).c_str(), "torn");
    for (const std::string &name : kept)
        appWriteFixture(("leftovers/tavo/" + name).c_str(), "keep");
    // The same name as a removable leftover, but one level above the kit folder, so it shows where
    // the cleaning stops.
    appWriteFixture(("leftovers/saved_state.dat" + ended).c_str(), "outside the kit folder");

    EXPECT_EQ(3, appRemoveStaleSaves());
    // The files were written with "torn" in them, so an empty read means that they were removed.
    for (const std::string &name : gone)
        EXPECT_EQ("", readBytes(root + "/tavo/" + name)) << name;
    for (const std::string &name : kept)
        EXPECT_EQ("keep", readBytes(root + "/tavo/" + name)) << name;
    EXPECT_EQ("outside the kit folder", readBytes(root + "/saved_state.dat" + ended));
    state->modelFolder = nullptr;
}
