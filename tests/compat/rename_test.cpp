#include "compat/rename.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class RenameNoReplaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "compat-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir_;
};

TEST_F(RenameNoReplaceTest, MovesTheFileToAFreeName) {
    Write(Path("a"), "one");
    EXPECT_EQ(compat::RenameNoReplace(Path("a").c_str(), Path("b").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("a")));
    EXPECT_EQ(Read(Path("b")), "one");
}

TEST_F(RenameNoReplaceTest, NeverReplacesAnExistingFile) {
    Write(Path("a"), "one");
    Write(Path("b"), "two");
    EXPECT_EQ(compat::RenameNoReplace(Path("a").c_str(), Path("b").c_str()), EEXIST);
    EXPECT_EQ(Read(Path("a")), "one");
    EXPECT_EQ(Read(Path("b")), "two");
}

TEST_F(RenameNoReplaceTest, AMissingSourceIsENOENT) {
    EXPECT_EQ(compat::RenameNoReplace(Path("none").c_str(), Path("b").c_str()), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(Path("b")));
}

}  // namespace
