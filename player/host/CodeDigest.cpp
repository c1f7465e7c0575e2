#include "player/host/CodeDigest.h"

#include <gcrypt.h>

#include <array>

namespace quindra::host {

namespace {

constexpr std::size_t kSha256Bytes = 32;

// The library asks to be initialised once before use; the version check does that.
void initialiseLibraryOnce() {
  static const bool initialised = [] {
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
  }();
  (void)initialised;
}

}  // namespace

QByteArray sha256Hex(std::span<const std::byte> bytes) {
  initialiseLibraryOnce();
  std::array<char, kSha256Bytes> digest{};
  gcry_md_hash_buffer(GCRY_MD_SHA256, digest.data(), bytes.data(), bytes.size());
  return QByteArray(digest.data(), static_cast<qsizetype>(digest.size())).toHex();
}

}  // namespace quindra::host
