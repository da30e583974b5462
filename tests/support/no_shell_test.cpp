// no_shell_test.cpp -- fixture folders are copied and programs run whatever their paths hold
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

// Names a user's clone or a test's folder may have, each of which a shell command line
// built with one kind of quote breaks on.
static const char *const awkwardNames[] = {
    "it's $HOME kit", "say \"cheese\"", "`id` and $(id)", "-dash", "back\\slash; & |", "tab\there",
};

static void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that can't be opened reads as empty text, so a missing copy fails the comparison with
// "top" or "deep".
static std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(NoShell, ACopiedFolderHoldsEverythingWhateverItsPath)
{
    int row = 0;
    for (const char *name : awkwardNames) {
        SCOPED_TRACE(name);
        std::string from = testTempPath(std::to_string(row) + "from " + name);
        // Neither this folder nor "kit" inside it exists yet, so the copy has to make both levels.
        std::string to = testTempPath(std::to_string(row++) + "to " + name) + "/kit";
        ASSERT_EQ(0, mkdir(from.c_str(), 0755));
        ASSERT_EQ(0, mkdir((from + "/tavo").c_str(), 0755));
        writeFile(from + "/top.txt", "top");
        // The awkward name is also used below the top folder, so the recursion meets it as an
        // entry and not only in the two paths it is given.
        writeFile(from + "/tavo/" + name, "deep");

        EXPECT_EQ(1, testCopyFolder(from, to));
        EXPECT_EQ("top", readFile(to + "/top.txt"));
        EXPECT_EQ("deep", readFile(to + "/tavo/" + name));
    }
}

TEST(NoShell, ACopyFromAFolderThatIsNotThereFails)
{
    // testCopyFolder makes the target folder before it looks at the source, so the 0 comes from
    // the copy step.
    EXPECT_EQ(0, testCopyFolder(testTempPath("not there"), testTempPath("copy of nothing")));
}

TEST(NoShell, AProgramGetsItsArgumentsAsTheyAreAndItsOutputGoesToTheFile)
{
    int row = 0;
    for (const char *name : awkwardNames) {
        SCOPED_TRACE(name);
        std::string folder = testTempPath(std::to_string(row++) + "run " + name);
        ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
        std::string program = folder + "/" + name;
        // The script prints each argument on a line of its own, so one split at a space would show
        // as an extra line. Status 3 differs from both plain success and the -1 of a failed start.
        writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\"\nexit 3\n");
        ASSERT_EQ(0, chmod(program.c_str(), 0755));
        std::string output = folder + "/" + name + ".log";

        EXPECT_EQ(3, testRunProgram({program, name, "two words"}, output));
        // For "-dash" the file must hold "-dash", then "two words": the program's own path is not
        // among the printed arguments.
        EXPECT_EQ(std::string(name) + "\ntwo words\n", readFile(output));
    }
}

TEST(NoShell, AProgramThatIsNotThereGivesMinusOne)
{
    EXPECT_EQ(-1, testRunProgram({testTempPath("no such program")}));
}
