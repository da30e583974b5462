// temp_folder.h -- a fixture folder of this test process's own
#pragma once

#include <string>

// A fresh folder under testing::TempDir() that belongs to this process alone: made on
// first use, removed with everything in it when the process ends. Ends with "/".
// Two build trees or users running the tests at once never share a fixture file.
std::string testTempFolder();
// testTempFolder() + name.
std::string testTempPath(const std::string &name);
