// Which addresses a movie may load: only files inside its folder, unless the host allows more.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "player/avm1/FileAccess.h"
#include "testing/TemporaryFolder.h"

namespace quindra::avm1 {
namespace {

namespace fs = std::filesystem;

class FileAccessTest : public ::testing::Test {
protected:
  FileAccessTest() {
    m_root.write("movie/vars.txt", "a=1");
    m_root.write("movie/sub/deep.txt", "b=2");
    m_root.write("secret.txt", "s=1");
    fs::create_symlink(m_root / "secret.txt", m_root / "movie/link.txt");
    fs::create_directory_symlink(m_root.path(), m_root / "movie/up");
    access.movieFolder = m_root / "movie";
  }
  testing_support::TemporaryFolder m_root{"file-access"};
  FileAccess access;
};

TEST_F(FileAccessTest, FilesInsideTheFolderAreRead) {
  const char* const addresses[] = {"vars.txt", "./vars.txt", "sub/deep.txt", "sub/../vars.txt", "sub%2Fdeep.txt",
                                   "vars.txt?x=1#top", "file:vars.txt", "sub\\deep.txt"};
  for (const char* address : addresses) {
    const auto read = readLocalFile(access, address);
    EXPECT_TRUE(std::holds_alternative<std::string>(read)) << address;
  }
  EXPECT_EQ(std::get<std::string>(readLocalFile(access, "vars.txt")), "a=1");
}

TEST_F(FileAccessTest, AddressesOutsideTheFolderOrOnTheNetworkAreRefused) {
  const std::string absolute = (m_root / "movie/vars.txt").string();
  const std::string addresses[] = {"../secret.txt",
                                   "sub/../../secret.txt",
                                   "%2E%2E/secret.txt",
                                   "..\\secret.txt",
                                   absolute,
                                   "file://" + absolute,
                                   "file:///etc/passwd",
                                   "file://server/share/vars.txt",
                                   "C:\\vars.txt",
                                   "http://example.org/vars.txt",
                                   "https://example.org/vars.txt",
                                   "ftp://example.org/vars.txt",
                                   "javascript:alert(1)",
                                   "link.txt",
                                   "up/secret.txt",
                                   "",
                                   "?only=query",
                                   std::string("vars.txt\0x", 10)};
  for (const std::string& address : addresses) {
    EXPECT_TRUE(std::holds_alternative<FileRefusal>(resolveLocalFile(access, address))) << address;
  }
}

TEST_F(FileAccessTest, TheHostMayAllowFilesOutsideTheFolder) {
  access.outsideFolderAllowed = true;
  EXPECT_EQ(std::get<std::string>(readLocalFile(access, "../secret.txt")), "s=1");
  EXPECT_EQ(std::get<std::string>(readLocalFile(access, "link.txt")), "s=1");
  EXPECT_TRUE(std::holds_alternative<FileRefusal>(readLocalFile(access, "http://example.org/secret.txt")));
}

TEST_F(FileAccessTest, NothingLoadsWithoutAFolderOrPastTheSizeLimit) {
  EXPECT_TRUE(std::holds_alternative<FileRefusal>(readLocalFile(FileAccess{}, "vars.txt")));
  access.maxFileSize = 2;
  EXPECT_TRUE(std::holds_alternative<FileRefusal>(readLocalFile(access, "vars.txt")));
  EXPECT_TRUE(std::holds_alternative<FileRefusal>(readLocalFile(access, "missing.txt")));
  EXPECT_TRUE(std::holds_alternative<FileRefusal>(readLocalFile(access, "sub")));
}

}  // namespace
}  // namespace quindra::avm1
