#include "player/host/DeviceBytes.h"

#include <QFileDevice>

namespace quindra::host {

DeviceBytes::DeviceBytes(QIODevice& device) {
  if (auto* file = qobject_cast<QFileDevice*>(&device); file && !file->isSequential() && file->size() > 0) {
    m_mapped = file->map(0, file->size());
    if (m_mapped) {
      m_file = file;
      m_file->seek(m_file->size());
      m_bytes = std::as_bytes(std::span(m_mapped, static_cast<std::size_t>(m_file->size())));
      return;
    }
  }
  if (!device.isSequential()) device.seek(0);
  m_read = device.readAll();
  m_bytes = std::as_bytes(std::span(m_read.constData(), static_cast<std::size_t>(m_read.size())));
}

DeviceBytes::~DeviceBytes() {
  if (m_mapped) m_file->unmap(m_mapped);
}

}  // namespace quindra::host
