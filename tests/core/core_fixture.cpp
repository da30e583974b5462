// core_fixture.cpp -- fixture files for the core tests
#include "core_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

// Keeps the core tests' files in a temporary folder: names become paths there, and whole files are
// written or read as raw bytes. The last character of the folder name, taken to be its slash, is
// dropped because coreFixturePath adds one.
std::string coreFixtureDir()
{
    std::string folder = testTempFolder();
    folder.pop_back();
    return folder;
}

std::string coreFixturePath(const std::string &name)
{
    return coreFixtureDir() + "/" + name;
}

std::string coreWriteFile(const std::string &name, const std::string &bytes)
{
    std::string path = coreFixturePath(name);
    // The name may contain subfolders, which must exist before the file can be opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    return path;
}

std::string coreReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    // A marker text keeps a missing file distinct from an empty one.
    if (!in)
        return "<missing>";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string coreBackslashes(std::string path)
{
    for (char &c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}
