#include "testing/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "base/FileContents.h"

namespace quindra::testing_support {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
  }
  m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

fs::path TemporaryFolder::write(const fs::path& name, std::string_view bytes) const {
  const fs::path file = m_path / name;
  fs::create_directories(file.parent_path());
  base::writeFile(file, bytes);
  return file;
}

fs::path TemporaryFolder::write(const fs::path& name, std::span<const std::uint8_t> bytes) const {
  const fs::path file = m_path / name;
  fs::create_directories(file.parent_path());
  base::writeFile(file, bytes);
  return file;
}

}  // namespace quindra::testing_support
