// kit_regen_test.cpp -- the generator remakes the committed data tree byte for byte
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/data/kit_support.h"
#include "tests/support/run_program.h"

TEST(KitRegen, GeneratorRemakesEveryFile)
{
    std::string out = KITGEN_OUT;
    std::filesystem::remove_all(out);
    ASSERT_EQ(0, testRunProgram({KITGEN_PATH, out}, out + ".log")) << "see " << out << ".log";

    std::vector<std::string> made = kitListFiles(out);
    std::vector<std::string> committed = kitListFiles(kitDataDir());
    ASSERT_FALSE(made.empty());
    // Every committed file comes from the generator (a stray file, such as a progress
    // file left by a run of the program, shows here).
    EXPECT_EQ(committed, made);
    for (const std::string &file : made) {
        SCOPED_TRACE(file);
        std::vector<unsigned char> fresh = kitReadFile(out + "/" + file);
        std::vector<unsigned char> old = kitReadFile(kitDataDir() + "/" + file);
        EXPECT_FALSE(fresh.empty());
        EXPECT_TRUE(fresh == old) << "regenerate data/ with plindar_kitgen";
    }
    std::filesystem::remove_all(out);
}
