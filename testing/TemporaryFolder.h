// A folder of its own under the system's temporary folder, for the files one test writes:
// made afresh under a name no other can have (mkdtemp), so that tests running side by side,
// in this build or in another, never share one, and removed with all in it when it goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace quindra::testing_support {

class TemporaryFolder {
public:
  // A std::runtime_error when the folder cannot be made.
  explicit TemporaryFolder(std::string_view prefix = "quindra");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

  // Writes bytes to the file name inside the folder (making the folders on the way) and
  // returns its path.
  std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;
  std::filesystem::path write(const std::filesystem::path& name, std::span<const std::uint8_t> bytes) const;

private:
  std::filesystem::path m_path;
};

}  // namespace quindra::testing_support
