/*
 * Reads whole files into a string or a byte vector and replaces files with given bytes. Both
 * readers share one template and the byte writer hands over to the text writer, so each pair makes
 * the same checks and throws the same FileError.
 */
#include "base/FileContents.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace quindra::base {
namespace {

template <typename Container>
Container readWhole(const std::filesystem::path& file) {
  // Taking an error code keeps is_directory from throwing its own exception. A missing path counts
  // as no folder here and ends as "cannot be opened" below.
  std::error_code ignored;
  // A folder opens as a stream on Linux and then reads as nothing.
  if (std::filesystem::is_directory(file, ignored)) throw FileError(file, "is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError(file, "cannot be opened");
  Container contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw FileError(file, "cannot be read");
  return contents;
}

}  // namespace

FileError::FileError(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error(file.string() + ": " + reason), m_file(file), m_reason(reason) {}

std::string readFileText(const std::filesystem::path& file) { return readWhole<std::string>(file); }

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file) {
  return readWhole<std::vector<std::uint8_t>>(file);
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError(file, "cannot be made");
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
  // check that follows; the destructor would swallow it.
  out.close();
  if (!out) throw FileError(file, "cannot be written");
}

void writeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  writeFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace quindra::base
