#include "player/avm1/FileAccess.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "player/avm1/UrlEncoding.h"

namespace quindra::avm1 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileScheme = "file:";
constexpr std::string_view kAuthorityMark = "//";
constexpr std::size_t kDriveLetterLength = 1;  // "C:" reads as a scheme of one letter

bool isSchemeChar(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme before the first ':' when what stands there can be one; empty when none.
std::string_view schemeOf(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  for (std::size_t i = 0; i < colon; ++i) {
    if (!isSchemeChar(address[i], i == 0)) return {};
  }
  return address.substr(0, colon);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool isInside(const fs::path& file, const fs::path& folder) {
  auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  // A trailing separator leaves an empty last element on the folder.
  return folderEnd == folder.end() || (std::next(folderEnd) == folder.end() && folderEnd->empty());
}

}  // namespace

std::variant<fs::path, FileRefusal> resolveLocalFile(const FileAccess& access, std::string_view address) {
  if (access.movieFolder.empty()) return FileRefusal{"the host gives no folder to load files from"};
  std::string_view rest = address;
  if (const std::string_view scheme = schemeOf(rest); !scheme.empty()) {
    if (scheme.size() == kDriveLetterLength) return FileRefusal{"an absolute path is outside the movie's folder"};
    if (!equalsIgnoringCase(scheme, kFileScheme.substr(0, kFileScheme.size() - 1))) {
      return FileRefusal{"no network: only files beside the movie can be loaded"};
    }
    rest.remove_prefix(kFileScheme.size());
    if (rest.starts_with(kAuthorityMark)) {
      rest.remove_prefix(kAuthorityMark.size());
      // file://host/path: only the local host, which is written as nothing.
      const auto slash = rest.find('/');
      const std::string_view host = rest.substr(0, slash);
      if (!host.empty() && !equalsIgnoringCase(host, "localhost")) return FileRefusal{"no network: a file on another host"};
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path = unescapeText(rest);
  if (path.empty()) return FileRefusal{"no file named"};
  if (path.find('\0') != std::string::npos) return FileRefusal{"a file name with a zero byte"};
  std::replace(path.begin(), path.end(), '\\', '/');

  std::error_code error;
  const fs::path folder = fs::weakly_canonical(fs::absolute(access.movieFolder, error), error);
  if (error) return FileRefusal{"the movie's folder cannot be found"};
  const fs::path named(path);
  if (named.is_absolute() && !access.outsideFolderAllowed) return FileRefusal{"an absolute path is outside the movie's folder"};
  const fs::path file = fs::weakly_canonical(folder / named, error);
  if (error) return FileRefusal{"the path cannot be resolved"};
  if (!access.outsideFolderAllowed && !isInside(file, folder)) return FileRefusal{"the path leads outside the movie's folder"};
  return file;
}

std::variant<std::string, FileRefusal> readLocalFile(const FileAccess& access, std::string_view address) {
  auto resolved = resolveLocalFile(access, address);
  if (auto* refusal = std::get_if<FileRefusal>(&resolved)) return std::move(*refusal);
  const fs::path& file = std::get<fs::path>(resolved);
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return FileRefusal{"no such file"};
  const auto size = fs::file_size(file, error);
  if (error) return FileRefusal{"the file cannot be read"};
  if (size > access.maxFileSize) return FileRefusal{"the file is bigger than a movie may load"};
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || bytes.size() > access.maxFileSize) return FileRefusal{"the file cannot be read"};
  return bytes;
}

}  // namespace quindra::avm1
