// The SHA-256 digest of code bytes, in lower-case hexadecimal. It comes from the system's
// libgcrypt, which the program's Qt already brings into the process and which uses the
// processor's SHA instructions where there are any.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <span>

namespace quindra::host {

QByteArray sha256Hex(std::span<const std::byte> bytes);

}  // namespace quindra::host
