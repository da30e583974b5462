// app_fixture.cpp -- small files in the test folder, trees as text, parsing with the kit handlers
#include "app_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/actions.h"
#include "app/kitdata.h"
#include "core/parse.h"
#include "tests/support/temp_folder.h"

// Gives the tests files and folders to work on, and turns part trees into text or counts that are
// easy to compare. The two text readers write their input to a file, reset the kit readers and run
// the parser with a handler that passes each command on to the application. File and parse
// failures are recorded as non-fatal test failures, so the calling test goes on.
std::string appFixtureDir()
{
    return testTempFolder();
}

// The path comes back even when the file could not be opened.
std::string appWriteFixtureBytes(const char *name, const std::string &bytes)
{
    std::string path = appFixtureDir() + name;
    // Binary mode keeps the bytes as given, with no newline translation.
    FILE *out = fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, out) << path;
    if (out) {
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
    }
    return path;
}

std::string appWriteFixture(const char *name, const std::string &text)
{
    return appWriteFixtureBytes(name, text);
}

std::string appMakeFixtureFolder(const char *name)
{
    std::string path = appFixtureDir() + name;
    std::error_code failed;
    // Removal comes first because create_directories returns false for a folder that already
    // exists; removing a missing one is no error.
    std::filesystem::remove_all(path, failed);
    EXPECT_FALSE(failed) << path;
    EXPECT_TRUE(std::filesystem::create_directories(path, failed)) << path;
    return path;
}

static int appFixtureDatabaseLine(void *userData)
{
    appAddDatabaseLine((AppPart **)userData);
    return 0;
}

AppPart *appReadTreeText(const std::string &text)
{
    std::string path = appWriteFixture("database.tcl", text);
    appResetKitReaders();
    AppPart *root = nullptr;
    EXPECT_EQ(1, parseFile(path.c_str(), "#", 1, appFixtureDatabaseLine, &root));
    return root;
}

// Carries both output pointers through the parser's single userData argument.
struct AppFixtureSlots {
    int        *count;
    AppAction **slots;
};

static int appFixtureActionsLine(void *userData)
{
    AppFixtureSlots *s = (AppFixtureSlots *)userData;
    appAddActionsLine(s->count, s->slots);
    return 0;
}

void appReadActionsText(const std::string &text, int *slotCount, AppAction **slots)
{
    std::string path = appWriteFixture("actions.tcl", text);
    appResetKitReaders();
    AppFixtureSlots s = { slotCount, slots };
    EXPECT_EQ(1, parseFile(path.c_str(), "#", 1, appFixtureActionsLine, &s));
}

// Writes siblings with spaces between them and children in brackets: a top holding grp, with p1
// and p2 in it, and leaf gives "top(grp(p1 p2) leaf)".
static void appListText(const AppPart *list, std::string *out)
{
    for (const AppPart *node = list; node; node = node->nextSibling) {
        if (node != list)
            *out += ' ';
        *out += node->id;
        if (node->firstChild) {
            *out += '(';
            appListText(node->firstChild, out);
            *out += ')';
        }
    }
}

std::string appTreeText(const AppPart *root)
{
    std::string out;
    appListText(root, &out);
    return out;
}

// Each node counts 1 plus its subtree, so top(grp(p1 p2) leaf) gives 5; null gives 0.
int appCountNodes(const AppPart *list)
{
    int count = 0;
    for (const AppPart *node = list; node; node = node->nextSibling)
        count += 1 + appCountNodes(node->firstChild);
    return count;
}
