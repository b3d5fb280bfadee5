#include "app/assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using rowfall::ProgramFromArgv0;

// A prefix as the package lays it out: games/rowfall, and bin/rowfall pointing to it.
class ProgramFromArgv0Test : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rowfall-argv0-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        prefix = fs::canonical(pattern);
        fs::create_directories(prefix / "games");
        fs::create_directories(prefix / "bin");
        std::ofstream(prefix / "games" / "rowfall") << "#!/bin/sh\n";
        fs::permissions(prefix / "games" / "rowfall", fs::perms::owner_all);
        fs::create_symlink("../games/rowfall", prefix / "bin" / "rowfall");
        std::ofstream(prefix / "bin" / "not-executable") << "";
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(prefix);
    }
    fs::path prefix;
    std::string savedPath;
};

TEST_F(ProgramFromArgv0Test, FindsABareNameInPathAndResolvesLinks) {
    ::setenv("PATH", ("/nonexistent:" + (prefix / "bin").string()).c_str(), 1);
    EXPECT_EQ(ProgramFromArgv0("rowfall"), prefix / "games" / "rowfall");
    EXPECT_EQ(ProgramFromArgv0("not-executable"), fs::path());
    EXPECT_EQ(ProgramFromArgv0("missing"), fs::path());
    EXPECT_EQ(ProgramFromArgv0(""), fs::path());
    EXPECT_EQ(ProgramFromArgv0(nullptr), fs::path());
}

TEST_F(ProgramFromArgv0Test, TakesAPathAsGiven) {
    ::setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(ProgramFromArgv0((prefix / "bin" / "rowfall").c_str()), prefix / "games" / "rowfall");
}
