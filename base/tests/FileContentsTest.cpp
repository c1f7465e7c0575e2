#include "base/FileContents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace quindra::base {
namespace {

namespace fs = std::filesystem;

class FileContentsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = fs::temp_directory_path() /
               ("quindra-base-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }

  fs::path write(const std::string& name, const std::string& contents) {
    const fs::path file = m_folder / name;
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }

  fs::path m_folder;
};

TEST_F(FileContentsTest, ReadsEveryByteAsItIs) {
  const std::string contents("line\r\n\0\xFF end", 12);
  const fs::path file = write("bytes", contents);
  EXPECT_EQ(readFileText(file), contents);
  EXPECT_EQ(readFileBytes(file), std::vector<std::uint8_t>(contents.begin(), contents.end()));
  EXPECT_EQ(readFileText(write("empty", "")), "");
}

TEST_F(FileContentsTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
  struct Case {
    fs::path file;
    const char* reason;
  };
  for (const Case& c : {Case{m_folder / "missing", "cannot be opened"}, Case{m_folder, "is a folder, not a file"}}) {
    try {
      readFileBytes(c.file);
      ADD_FAILURE() << "no error for " << c.file;
    } catch (const FileError& error) {
      EXPECT_EQ(error.file(), c.file);
      EXPECT_EQ(error.reason(), c.reason);
      EXPECT_EQ(std::string(error.what()), c.file.string() + ": " + c.reason);
    }
  }
}

}  // namespace
}  // namespace quindra::base
