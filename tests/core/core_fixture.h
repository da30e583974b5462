// core_fixture.h -- fixture files for the core tests, in a fresh folder under the test temp dir
#pragma once

#include <string>

// A folder of this test process under testing::TempDir(), created on first use and
// removed when the tests end; ends without a separator.
std::string coreFixtureDir();
// coreFixtureDir() + "/" + name.
std::string coreFixturePath(const std::string &name);
// Writes bytes as the whole file (folders on the way created); gives the path.
std::string coreWriteFile(const std::string &name, const std::string &bytes);
// Whole content of a file; "<missing>" when it cannot be read.
std::string coreReadFile(const std::string &path);
// The path with every "/" turned into "\".
std::string coreBackslashes(std::string path);
