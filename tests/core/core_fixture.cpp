// core_fixture.cpp -- fixture files for the core tests
#include "core_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

namespace {

std::string &fixtureFolder()
{
    static std::string folder;
    return folder;
}

// Removes the process's fixture folder once every test has run.
struct FixtureCleanup : ::testing::Environment {
    void TearDown() override
    {
        if (!fixtureFolder().empty())
            std::filesystem::remove_all(fixtureFolder());
    }
};

::testing::Environment *const fixtureCleanup =
    ::testing::AddGlobalTestEnvironment(new FixtureCleanup);

}  // namespace

std::string coreFixtureDir()
{
    std::string &folder = fixtureFolder();
    if (folder.empty()) {
        std::random_device random;
        std::string base = testing::TempDir();
        if (!base.empty() && base.back() == '/')
            base.pop_back();
        folder = base + "/plindar-core-" + std::to_string(random()) + std::to_string(random());
        std::filesystem::create_directories(folder);
    }
    return folder;
}

std::string coreFixturePath(const std::string &name)
{
    return coreFixtureDir() + "/" + name;
}

std::string coreWriteFile(const std::string &name, const std::string &bytes)
{
    std::string path = coreFixturePath(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    return path;
}

std::string coreReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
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
