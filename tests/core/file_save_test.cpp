// file_save_test.cpp -- a save's steps at the system (sync, rename, folder sync), its kept
// failure, and the removal of leftovers of saves that never reached their rename
#include "core/file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/sync.h"

namespace {

// One call of the save hook, copied into strings because the hook hands over bare pointers. A null
// target is kept as an empty string, and onDisk stays empty except for the file sync.
struct SeenStep {
    PlatSaveStep step;
    std::string  path, target;
    std::string  onDisk;   // the synced file's content at the moment of its sync
};

// The hook is a plain function without user data, so the records and the step chosen to fail live
// here. HookScope resets both, and the records stay readable after the scope has ended.
std::vector<SeenStep> seenSteps;
PlatSaveStep failingStep = (PlatSaveStep)0;

// Returning 0 makes the step count as failed, and 1 lets the save go on. With failingStep 0 no
// step of a save is refused, which the three-step test relies on.
int recordStep(PlatSaveStep step, const char *path, const char *target)
{
    SeenStep seen = { step, path, target ? target : "", "" };
    // The content must be read now: by the later steps the temporary name has been renamed away.
    if (step == PLAT_STEP_SYNC_FILE)
        seen.onDisk = coreReadFile(path);
    // Recorded before the verdict is returned, so a refused step is still the last entry of the
    // list.
    seenSteps.push_back(seen);
    return step != failingStep;
}

// Installs the recorder for one block. The destructor takes it out even when a failed ASSERT
// leaves the test early, so the hook does not reach the next test.
struct HookScope {
    explicit HookScope(PlatSaveStep fail)
    {
        seenSteps.clear();
        failingStep = fail;
        platSetSaveHook(recordStep);
    }
    ~HookScope() { platSetSaveHook(nullptr); }
};

// Lists a folder without its two dot entries, in the order fileListDir gives. A null list yields
// an empty vector, the same as an empty folder would.
std::vector<std::string> entriesOf(const std::string &folder)
{
    std::vector<std::string> names;
    char **list = fileListDir(folder.c_str());
    for (char **entry = list; entry && *entry; entry++) {
        if (strcmp(*entry, ".") && strcmp(*entry, ".."))
            names.push_back(*entry);
    }
    fileFreeList(list);
    return names;
}

// The id of a process that has ended and been reaped.
int endedProcessId()
{
    pid_t child = fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its id as a zombie and would look alive
    // to a check by id.
    waitpid(child, nullptr, 0);
    return (int)child;
}

}  // namespace

TEST(FileSaveSteps, CompleteFileIsSyncedBeforeTheRenameAndTheFolderAfter)
{
    std::string folder = coreFixturePath("steps");
    std::string path = coreWriteFile("steps/state.dat", "old content");
    HookScope hook((PlatSaveStep)0);
    ASSERT_EQ(1, fileSaveAll(path.c_str(), "new", 3));
    // ASSERT rather than EXPECT, because the lines below index three entries.
    ASSERT_EQ(3u, seenSteps.size());

    EXPECT_EQ(PLAT_STEP_SYNC_FILE, seenSteps[0].step);
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // check: the temporary file lies beside its target and adds .tmp and more to its name.
    EXPECT_EQ(0u, seenSteps[0].path.rfind(path + ".tmp", 0)) << seenSteps[0].path;
    EXPECT_EQ("new", seenSteps[0].onDisk) << "every byte is written before the sync";

    EXPECT_EQ(PLAT_STEP_RENAME, seenSteps[1].step);
    EXPECT_EQ(seenSteps[0].path, seenSteps[1].path) << "the synced file is the one renamed";
    EXPECT_EQ(path, seenSteps[1].target);

    EXPECT_EQ(PLAT_STEP_SYNC_FOLDER, seenSteps[2].step);
    EXPECT_EQ(folder, seenSteps[2].path);
    EXPECT_EQ("new", coreReadFile(path));
}

TEST(FileSaveSteps, AFailedStepIsReportedWithTheTargetAndTheReason)
{
    struct Case {
        PlatSaveStep fail;
        const char  *left;   // the target's content afterwards
    };
    const Case cases[] = {
        { PLAT_STEP_SYNC_FILE, "old" },
        { PLAT_STEP_RENAME, "old" },
        { PLAT_STEP_SYNC_FOLDER, "new" },   // renamed already: it stands, but is not sure to last
    };
    std::string folder = coreFixturePath("stepfail");
    // The file is written anew with "old" for each case, since the folder sync case leaves "new"
    // behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fail);
        std::string path = coreWriteFile("stepfail/state.dat", "old");
        {
            // The inner block ends the hook before the folder and the content are checked. For a
            // refused rename the records are the file sync, then the rename, and nothing more.
            HookScope hook(c.fail);
            EXPECT_EQ(0, fileSaveAll(path.c_str(), "new", 3));
            EXPECT_EQ(c.fail, seenSteps.back().step) << "no step after the failed one";
        }
        EXPECT_EQ(c.left, coreReadFile(path));
        EXPECT_EQ(std::vector<std::string>{ "state.dat" }, entriesOf(folder));
        // A step refused by the hook is reported as an I/O error, with the path the caller gave
        // and not the temporary name.
        EXPECT_EQ(path + ": " + strerror(EIO), fileLastFailure());
        EXPECT_EQ(0, fileOpenCount());
    }
}

TEST(FileSaveSteps, FailuresOfTheSystemNameTheFileAndWhy)
{
    // Writing keep inside it is what makes dir.tga a folder, despite its file-like name.
    std::string dir = coreWriteFile("why/dir.tga/keep", "keep");
    std::string folderTarget = coreFixturePath("why/dir.tga");
    std::string source = coreWriteFile("why/source.tga", "bytes");
    struct Case {
        const char *what;
        std::string source, target, failure;
    };
    // The failure names whichever side is at fault: the target in the first two cases, the source
    // in the last two.
    const Case cases[] = {
        { "target is a folder", source, folderTarget, folderTarget + ": " + strerror(EISDIR) },
        { "target's folder is missing", source, coreFixturePath("why/none/t.tga"),
          coreFixturePath("why/none/t.tga") + ": " + strerror(ENOENT) },
        { "source is missing", coreFixturePath("why/missing.tga"), coreFixturePath("why/t.tga"),
          coreFixturePath("why/missing.tga") + ": " + strerror(ENOENT) },
        { "source is a folder", folderTarget, coreFixturePath("why/t.tga"),
          folderTarget + ": " + strerror(EISDIR) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, fileCopy(c.source.c_str(), c.target.c_str()));
        EXPECT_EQ(c.failure, fileLastFailure());
    }
    // Checked once after the four refused copies: t.tga was not created, no temporary file stayed,
    // and the folder given as a target kept its content.
    EXPECT_EQ("keep", coreReadFile(dir));
    EXPECT_EQ((std::vector<std::string>{ "dir.tga", "source.tga" }), entriesOf(coreFixturePath("why")));
}

// The .dat name must match in full, while .tga matches by its ending, so sub/wood.tga passes too.
// The length check refuses a bare ".tga".
static int savedForTest(const char *relative)
{
    std::string name(relative);
    return name == "saved_state.dat" || (name.size() > 4 && name.compare(name.size() - 4, 4, ".tga") == 0);
}

TEST(FileStaleSaves, OnlyLeftoversOfSavedFilesWhoseRunEndedAreRemoved)
{
    std::string ended = std::to_string(endedProcessId());
    std::string running = std::to_string(getpid());
    // The accepted form is a saved name, .tmp, a process id, a dot and a number. In a.tmp.tga.tmp
    // the last .tmp is the divider, which leaves a.tmp.tga as the saved name.
    const std::vector<std::string> gone = {
        "saved_state.dat.tmp" + ended + ".1",
        "saved_state.dat.tmp" + ended + ".4294967295",
        "wood.tga.tmp" + ended + ".2",
        "sub/wood.tga.tmp" + ended + ".3",
        "sub/deeper/a.tmp.tga.tmp" + ended + ".7",
    };
    // These names miss the form by a small step, such as text after the number, no number, a zero
    // in front of the id or the number, letters for the id, capitals, or nothing before .tmp.
    const std::vector<std::string> kept = {
        "saved_state.dat",
        "sub/wood.tga",
        "saved_state.dat.tmp" + running + ".1",      // that run still saves
        "other.dat.tmp" + ended + ".1",              // not a file the program saves
        "saved_state.dat.tmp" + ended + ".1.bak",
        "saved_state.dat.tmp" + ended + ".",
        "saved_state.dat.tmp" + ended,
        "saved_state.dat.tmp0" + ended + ".1",
        "saved_state.dat.tmp" + ended + ".01",
        "saved_state.dat.tmpx.1",
        "saved_state.dat.TMP" + ended + ".1",
        ".tmp" + ended + ".1",
        "sub/deeper/deepest/wood.tga.tmp" + ended + ".1",   // below the depth walked
    };
    for (const std::string &name : gone)
        coreWriteFile("stale/" + name, "part");
    for (const std::string &name : kept)
        coreWriteFile("stale/" + name, "keep");
    std::string kit = coreBackslashes(coreFixturePath("stale"));

    // Depth 2 reaches sub/deeper, two folders below the start, but not deepest, which is the
    // third.
    EXPECT_EQ((int)gone.size(), fileRemoveStaleSaves(kit.c_str(), savedForTest, 2));
    for (const std::string &name : gone)
        EXPECT_EQ("<missing>", coreReadFile(coreFixturePath("stale/" + name))) << name;
    for (const std::string &name : kept)
        EXPECT_EQ("keep", coreReadFile(coreFixturePath("stale/" + name))) << name;
    // Nothing is left for a second pass, and a missing or null folder also counts as 0 removals.
    EXPECT_EQ(0, fileRemoveStaleSaves(kit.c_str(), savedForTest, 2));
    EXPECT_EQ(0, fileRemoveStaleSaves(coreFixturePath("stale/missing").c_str(), savedForTest, 2));
    EXPECT_EQ(0, fileRemoveStaleSaves(nullptr, savedForTest, 2));
    EXPECT_EQ(0, fileOpenCount());
}
