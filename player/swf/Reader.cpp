#include "player/swf/Reader.h"

#include <algorithm>
#include <string>

#include "player/swf/ByteReader.h"
#include "player/swf/ContainerFormat.h"
#include "player/swf/GeometryCodec.h"
#include "player/swf/Limits.h"
#include "player/swf/TagListCodec.h"
#include "player/swf/Zlib.h"

namespace quindra::swf {

namespace {

bool hasSignature(std::span<const std::uint8_t> file, const std::uint8_t (&signature)[kSignatureBytes]) {
  return std::equal(signature, signature + kSignatureBytes, file.begin());
}

Movie readBody(Header header, std::span<const std::uint8_t> body) {
  ByteReader in(body, kFileHeaderBytes, "movie header");
  header.frameSize = readRect(in);
  header.frameRate = in.u16();
  header.frameCount = in.u16();
  ByteReader tags = in.slice(in.position(), body.size(), "movie");
  Movie movie{header, {}, {}};
  movie.tags = readTagList(tags, movie.warnings);
  if (!tags.atEnd()) tags.fail(std::to_string(tags.remaining()) + " bytes after the End tag");
  return movie;
}

}  // namespace

Movie readMovie(std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderBytes) {
    throw FormatError("file of " + std::to_string(file.size()) +
                          " bytes is shorter than the 8-byte SWF header",
                      file.size());
  }
  Header header;
  if (hasSignature(file, kCompressedSignature)) {
    header.compressed = true;
  } else if (!hasSignature(file, kPlainSignature)) {
    throw FormatError("not a SWF file: the signature is neither FWS nor CWS", 0);
  }
  ByteReader fixed(file.first(kFileHeaderBytes), 0, "file header");
  fixed.seek(kVersionOffset);
  header.version = fixed.u8();
  header.fileLength = fixed.u32();
  if (header.fileLength < kFileHeaderBytes || header.fileLength > kMaxFileLength) {
    throw FormatError("file length field " + std::to_string(header.fileLength) +
                          " lies outside 8.." + std::to_string(kMaxFileLength),
                      kLengthOffset);
  }
  const std::size_t bodyLength = header.fileLength - kFileHeaderBytes;
  if (header.compressed) {
    const auto body = inflateExactly(file.subspan(kFileHeaderBytes), bodyLength, kFileHeaderBytes);
    return readBody(header, body);
  }
  if (header.fileLength != file.size()) {
    throw FormatError("file length field says " + std::to_string(header.fileLength) +
                          " bytes but the file has " + std::to_string(file.size()),
                      kLengthOffset);
  }
  return readBody(header, file.subspan(kFileHeaderBytes));
}

}  // namespace quindra::swf
