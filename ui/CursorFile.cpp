#include "ui/CursorFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace quindra::ui {

std::optional<QPoint> readCursorHotspot(QByteArrayView file) {
  if (file.size() < 22) return std::nullopt;
  const auto u16 = [&](qsizetype at) {
    return static_cast<int>(static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8);
  };
  if (u16(0) != 0 || u16(2) != 2 || u16(4) == 0) return std::nullopt;
  return QPoint(u16(6 + 4), u16(6 + 6));
}

std::optional<QCursor> loadCursorFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  const auto hotspot = readCursorHotspot(bytes);
  if (!hotspot) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "cur");
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return QCursor(QPixmap::fromImage(image), hotspot->x(), hotspot->y());
}

}  // namespace quindra::ui
