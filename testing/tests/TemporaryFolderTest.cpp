#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/FileContents.h"

namespace quindra::testing_support {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolderTest, EachIsNewAndGoesWithAllInIt) {
  auto first = std::make_unique<TemporaryFolder>("quindra-folder-test");
  const TemporaryFolder second("quindra-folder-test");
  EXPECT_NE(first->path(), second.path());
  EXPECT_TRUE(fs::is_directory(first->path()));
  EXPECT_TRUE(fs::is_empty(first->path()));

  const fs::path kept = first->path();
  first->write("inner/file", "text");
  first.reset();
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_TRUE(fs::is_directory(second.path()));
}

TEST(TemporaryFolderTest, WritesTheBytesAsGivenAndMakesTheFoldersOnTheWay) {
  const TemporaryFolder folder("quindra-folder-test");
  const std::vector<std::uint8_t> bytes = {0x00, 0x0A, 0xFF};
  const fs::path file = folder.write("a/b/bytes.bin", bytes);
  EXPECT_EQ(file, folder.path() / "a/b/bytes.bin");
  EXPECT_EQ(base::readFileBytes(file), bytes);
  // Writing again replaces what was there.
  folder.write("a/b/bytes.bin", "new");
  EXPECT_EQ(base::readFileText(file), "new");
}

}  // namespace
}  // namespace quindra::testing_support
