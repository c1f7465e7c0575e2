#include "base/FileContents.h"

#include <gtest/gtest.h>

#include "testing/TemporaryFolder.h"

namespace quindra::base {
namespace {

namespace fs = std::filesystem;

class FileContentsTest : public ::testing::Test {
protected:
  fs::path write(const std::string& name, const std::string& contents) { return m_folder.write(name, contents); }

  testing_support::TemporaryFolder m_folder{"quindra-base"};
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
  for (const Case& c :
       {Case{m_folder / "missing", "cannot be opened"}, Case{m_folder.path(), "is a folder, not a file"}}) {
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
