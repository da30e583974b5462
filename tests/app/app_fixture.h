// app_fixture.h -- small files in the test folder, trees as text, parsing with the kit handlers
#pragma once

#include <string>

struct AppPart;
struct AppAction;

// This process's own folder inside testing::TempDir(), with a trailing "/"; removed at exit.
std::string appFixtureDir();
// Writes text to name inside appFixtureDir(); gives the full path.
std::string appWriteFixture(const char *name, const std::string &text);
// Writes raw bytes the same way.
std::string appWriteFixtureBytes(const char *name, const std::string &bytes);
// A fresh folder inside appFixtureDir() (emptied when it exists); gives its path.
std::string appMakeFixtureFolder(const char *name);

// Reads text as "database.tcl" from a fresh reader state into a new tree (may be null).
AppPart *appReadTreeText(const std::string &text);
// Reads text as "actions.tcl" from a fresh reader state into slots (16 entries).
void appReadActionsText(const std::string &text, int *slotCount, AppAction **slots);

// The tree as "id(child child(...))"; "" for null.
std::string appTreeText(const AppPart *root);
// Nodes of a sibling list and all subtrees.
int appCountNodes(const AppPart *list);
