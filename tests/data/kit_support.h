// kit_support.h -- where the data tree lies, and small file helpers for its tests
#pragma once

#include <string>
#include <vector>

// The data folder of the source tree (the program's working-directory layout).
std::string kitDataDir();
// Every regular file below root, as paths relative to it with "/", sorted.
std::vector<std::string> kitListFiles(const std::string &root);
// The whole file; empty when it cannot be read.
std::vector<unsigned char> kitReadFile(const std::string &path);
bool kitFileExists(const std::string &path);
// Files of a folder whose names end in the suffix (not recursive), sorted.
std::vector<std::string> kitFilesEndingIn(const std::string &folder, const std::string &suffix);
