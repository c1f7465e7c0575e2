// Builds small SWF files byte by byte for tests that need exact, possibly broken, input.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "player/swf/Movie.h"
#include "player/swf/Writer.h"

namespace quindra::swf::testing {

using Bytes = std::vector<std::uint8_t>;

// Header fields after the length: an empty frame RECT (one byte), rate 12, one frame.
inline const Bytes kMinimalMovieHeader = {0x00, 0x00, 0x0C, 0x01, 0x00};
// Offset of the first tag in a file built by plainFile().
inline constexpr std::size_t kFirstTagOffset = 8 + 5;

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline void appendU32(Bytes& to, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A tag with a short header (body shorter than 63 bytes) or a long one.
inline Bytes tag(std::uint16_t code, const Bytes& body, bool longHeader = false) {
  Bytes out;
  const bool useLong = longHeader || body.size() >= 0x3F;
  const auto length = static_cast<std::uint16_t>(useLong ? 0x3F : body.size());
  const auto codeAndLength = static_cast<std::uint16_t>((code << 6) | length);
  out.push_back(static_cast<std::uint8_t>(codeAndLength & 0xFF));
  out.push_back(static_cast<std::uint8_t>(codeAndLength >> 8));
  if (useLong) appendU32(out, static_cast<std::uint32_t>(body.size()));
  append(out, body);
  return out;
}

inline const Bytes kEndTag = {0x00, 0x00};

// "FWS", version 7, the true length, kMinimalMovieHeader, then the tag bytes as given.
inline Bytes plainFile(const Bytes& tags) {
  Bytes file = {'F', 'W', 'S', 7};
  appendU32(file, static_cast<std::uint32_t>(8 + kMinimalMovieHeader.size() + tags.size()));
  append(file, kMinimalMovieHeader);
  append(file, tags);
  return file;
}

// The body of the one tag of a movie holding just that tag, as the writer wrote it (its
// empty frame RECT puts the tag where plainFile puts the first).
inline Bytes writtenBody(const Tag& tag) {
  Movie movie;
  movie.tags = {tag, End{}};
  const Bytes file = writeMovie(movie);
  const std::size_t at = kFirstTagOffset;
  std::size_t length = file.at(at) & 0x3F;
  std::size_t bodyStart = at + 2;
  if (length == 0x3F) {
    length = file.at(at + 2) | (file.at(at + 3) << 8) | (file.at(at + 4) << 16) |
             (static_cast<std::size_t>(file.at(at + 5)) << 24);
    bodyStart = at + 6;
  }
  return Bytes(file.begin() + bodyStart, file.begin() + bodyStart + length);
}

}  // namespace quindra::swf::testing
