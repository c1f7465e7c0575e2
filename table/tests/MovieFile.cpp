#include "table/tests/MovieFile.h"

#include "base/FileContents.h"
#include "player/swf/Reader.h"

namespace quindra::table::testing_support {

const std::vector<std::uint8_t>& builtMovieBytes() {
  static const std::vector<std::uint8_t> bytes = base::readFileBytes(QUINDRA_TABLE_MOVIE);
  return bytes;
}

const swf::Movie& builtMovie() {
  static const swf::Movie movie = swf::readMovie(builtMovieBytes());
  return movie;
}

std::vector<std::vector<swf::Tag>> framesOf(const std::vector<swf::Tag>& tags) {
  std::vector<std::vector<swf::Tag>> frames(1);
  for (const swf::Tag& tag : tags) {
    if (std::holds_alternative<swf::ShowFrame>(tag)) {
      frames.emplace_back();
    } else if (!std::holds_alternative<swf::End>(tag)) {
      frames.back().push_back(tag);
    }
  }
  if (frames.back().empty()) {
    frames.pop_back();  // nothing after the last ShowFrame but End
  }
  return frames;
}

const std::vector<std::vector<swf::Tag>>& builtFrames() {
  static const std::vector<std::vector<swf::Tag>> frames = framesOf(builtMovie().tags);
  return frames;
}

}  // namespace quindra::table::testing_support
