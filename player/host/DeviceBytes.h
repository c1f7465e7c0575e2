// The whole of a device's bytes without copying them where it can: a file (a resource
// compiled in uncompressed among them) is mapped, any other device read from position 0
// (a sequential one: what is left of it). The device is left at its end either way.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstddef>
#include <span>

class QFileDevice;

namespace quindra::host {

class DeviceBytes {
public:
  explicit DeviceBytes(QIODevice& device);
  ~DeviceBytes();
  DeviceBytes(const DeviceBytes&) = delete;
  DeviceBytes& operator=(const DeviceBytes&) = delete;

  // Valid while this lives.
  std::span<const std::byte> bytes() const { return m_bytes; }

private:
  QFileDevice* m_file = nullptr;  // set while mapped
  uchar* m_mapped = nullptr;
  QByteArray m_read;
  std::span<const std::byte> m_bytes;
};

}  // namespace quindra::host
