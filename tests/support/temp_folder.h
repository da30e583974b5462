// temp_folder.h -- a fixture folder of this test process's own, and folders copied into fixtures
#pragma once

#include <string>

// A fresh folder under testing::TempDir() that belongs to this process alone: made on
// first use, removed with everything in it when the process ends. Ends with "/".
// Two build trees or users running the tests at once never share a fixture file.
std::string testTempFolder();
// testTempFolder() + name.
std::string testTempPath(const std::string &name);
// Copies everything inside folder from into folder to (made when missing), as
// "cp -R from/. to" would but without a shell, so neither path needs quoting. 1 when
// all was copied; 0 otherwise.
int testCopyFolder(const std::string &from, const std::string &to);
