#include "table/source/TextFile.h"

#include "base/FileContents.h"
#include "table/source/SourceError.h"

namespace quindra::table {

std::string readTextFile(const std::filesystem::path& file) {
  try {
    return base::readFileText(file);
  } catch (const base::FileError& error) {
    throw SourceError(file.string(), 0, error.reason());
  }
}

}  // namespace quindra::table
