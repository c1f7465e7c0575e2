/*
 * Writes files in a temporary folder and reads them back through both readers, then provokes
 * failures and checks the path, reason and message each error carries.
 */
#include "base/FileContents.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "testing/TemporaryFolder.h"

namespace quindra::base {
namespace {

namespace fs = std::filesystem;

class FileContentsTest : public ::testing::Test {
protected:
  testing_support::TemporaryFolder m_folder{"quindra-base"};
};

TEST_F(FileContentsTest, ReadsAndWritesEveryByteAsItIs) {
  // The explicit length of 12 keeps the zero byte and what follows it; without it the string would
  // stop after the line end. The space after \xFF also ends the hex escape, which would otherwise
  // take in the "e".
  const std::string contents("line\r\n\0\xFF end", 12);
  const fs::path file = m_folder / "bytes";
  writeFile(file, contents);
  EXPECT_EQ(readFileText(file), contents);
  const std::vector<std::uint8_t> bytes(contents.begin(), contents.end());
  EXPECT_EQ(readFileBytes(file), bytes);

  // Writing again replaces the whole file.
  writeFile(file, std::span(bytes).first(4));
  // Four bytes replace twelve, so any remainder of the old contents would show here.
  EXPECT_EQ(readFileText(file), "line");
  writeFile(file, "");
  EXPECT_EQ(readFileText(file), "");
}

TEST_F(FileContentsTest, AFileThatCannotBeReadOrWrittenIsAnErrorNamingIt) {
  const auto read = [](const fs::path& file) { readFileBytes(file); };
  const auto write = [](const fs::path& file) { writeFile(file, "text"); };
  struct Case {
    std::function<void(const fs::path&)> act;
    fs::path file;
    const char* reason;
  };
  // The third case fails because its parent folder does not exist and opening a stream for writing
  // does not create one.
  const Case cases[] = {
      {read, m_folder / "missing", "cannot be opened"},
      {read, m_folder.path(), "is a folder, not a file"},
      {write, m_folder / "missing" / "file", "cannot be made"},
      {write, m_folder.path(), "cannot be made"},
  };
  for (const Case& c : cases) {
    try {
      c.act(c.file);
      // Records the failure without leaving the loop, so the remaining cases still run.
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
