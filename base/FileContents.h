// A whole file read into memory or written from it, with an error that names the file when
// that cannot be done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quindra::base {

class FileError : public std::runtime_error {
public:
  FileError(const std::filesystem::path& file, const std::string& reason);

  const std::filesystem::path& file() const { return m_file; }
  // What went wrong, without the file's name: "cannot be opened".
  const std::string& reason() const { return m_reason; }

private:
  std::filesystem::path m_file;
  std::string m_reason;
};

// The file's bytes as they are (no line-end translation); a FileError when it is missing, a
// folder, or fails while it is read.
std::string readFileText(const std::filesystem::path& file);
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file);

// Makes bytes the whole of the file, replacing what was there; a FileError when it cannot be
// made or written.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
void writeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace quindra::base
