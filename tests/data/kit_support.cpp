// kit_support.cpp -- folder walks and whole-file reads for the data tests
#include "tests/data/kit_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// Locates the data folder and gives the tests sorted listings and raw file contents. The two
// listing functions hand an error_code to the folder iterator, so a folder that cannot be opened
// gives an empty list, not an exception. Callers therefore need their own check that something was
// found.
std::string kitDataDir()
{
    return DATA_DIR;
}

std::vector<std::string> kitListFiles(const std::string &root)
{
    std::vector<std::string> out;
    std::error_code error;
    // increment(error) replaces ++, which would throw on a failed step; a failure ends the walk
    // with the names found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file())
            out.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    // Folder order is unspecified, so sorting is what lets two listings be compared with ==.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<unsigned char> kitReadFile(const std::string &path)
{
    // Binary mode keeps line-end bytes unchanged on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool kitFileExists(const std::string &path)
{
    return std::filesystem::is_regular_file(path);
}

std::vector<std::string> kitFilesEndingIn(const std::string &folder, const std::string &suffix)
{
    std::vector<std::string> out;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // The length test guards the unsigned subtraction.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}
