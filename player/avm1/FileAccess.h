// Which local files a movie's scripts may load (loadVariables, LoadVars, MovieClipLoader,
// loadMovie): there is no network, and only files inside the movie's folder unless the host
// allows more. A host that gives no folder lets nothing load.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace quindra::avm1 {

struct FileAccess {
  std::filesystem::path movieFolder;  // relative addresses start here; empty: none
  bool outsideFolderAllowed = false;  // absolute paths and .. out of the folder too
  std::size_t maxFileSize = std::size_t{1} << 24;
};

// Why an address was refused, in words for a diagnostic.
struct FileRefusal {
  std::string reason;
};

// The file an address of a script names, after its escapes are read, its query and
// fragment dropped and the path normalised with symbolic links followed; or why it may not
// be read. Addresses are relative paths or file: URLs.
std::variant<std::filesystem::path, FileRefusal> resolveLocalFile(const FileAccess& access, std::string_view address);

// The file's bytes, or why they cannot be had (refused, missing, too big).
std::variant<std::string, FileRefusal> readLocalFile(const FileAccess& access, std::string_view address);

}  // namespace quindra::avm1
