#include "ui/CursorFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>
#include <cstdint>

namespace quindra::ui {

namespace {

// ICONDIR: reserved, type, image count; then one ICONDIRENTRY per image.
constexpr qsizetype kDirectoryBytes = 6;
constexpr qsizetype kTypeAt = 2;
constexpr qsizetype kCountAt = 4;
constexpr std::uint16_t kCursorType = 2;
constexpr std::uint16_t kIconType = 1;
// ICONDIRENTRY: width, height, colour count, reserved (a byte each), hotspot x and y (where
// an icon keeps planes and bit count), the image's byte count and its offset in the file.
constexpr qsizetype kEntryBytes = 16;
constexpr qsizetype kWidthAt = 0;
constexpr qsizetype kHeightAt = 1;
constexpr qsizetype kHotspotXAt = 4;
constexpr qsizetype kHotspotYAt = 6;
constexpr qsizetype kImageBytesAt = 8;
constexpr qsizetype kImageOffsetAt = 12;
constexpr int kFullSide = 256;  // a side of 0 in an entry

// Far more sizes than any cursor carries; a count beyond it is damage, not a cursor.
constexpr int kMaxImages = 64;
// The largest file read: many full-size 32-bit images. Bounds what a stray file costs.
constexpr qint64 kMaxFileBytes = qint64{4} << 20;

std::uint16_t u16(QByteArrayView file, qsizetype at) { return qFromLittleEndian<quint16>(file.data() + at); }
std::uint32_t u32(QByteArrayView file, qsizetype at) { return qFromLittleEndian<quint32>(file.data() + at); }
int side(QByteArrayView file, qsizetype at) {
  const int stored = static_cast<unsigned char>(file[at]);
  return stored == 0 ? kFullSide : stored;
}

}  // namespace

std::variant<CursorEntry, QString> readCursorEntry(QByteArrayView file) {
  const qint64 fileBytes = file.size();
  if (fileBytes < kDirectoryBytes) {
    return QStringLiteral("%1 bytes: shorter than the %2-byte directory header").arg(fileBytes).arg(kDirectoryBytes);
  }
  if (u16(file, 0) != 0) return QStringLiteral("the directory's reserved field at byte 0 is not 0");
  const std::uint16_t type = u16(file, kTypeAt);
  if (type != kCursorType) {
    return type == kIconType ? QStringLiteral("an icon (type 1), not a cursor (type 2)")
                             : QStringLiteral("type %1 at byte %2, not a cursor (type 2)").arg(type).arg(kTypeAt);
  }
  const int count = u16(file, kCountAt);
  if (count == 0) return QStringLiteral("the directory lists no image");
  if (count > kMaxImages) return QStringLiteral("%1 images listed, more than %2").arg(count).arg(kMaxImages);
  const qint64 directoryEnd = kDirectoryBytes + qint64{count} * kEntryBytes;
  if (directoryEnd > fileBytes) {
    return QStringLiteral("the directory of %1 entries ends at byte %2, past the file's end at %3")
        .arg(count)
        .arg(directoryEnd)
        .arg(fileBytes);
  }

  const QByteArrayView entry = file.sliced(kDirectoryBytes, kEntryBytes);
  const qint64 imageBytes = u32(entry, kImageBytesAt);
  const qint64 imageOffset = u32(entry, kImageOffsetAt);
  if (imageBytes == 0) return QStringLiteral("the first image has no bytes");
  if (imageOffset < directoryEnd) {
    return QStringLiteral("the first image starts at byte %1, inside the directory ending at %2")
        .arg(imageOffset)
        .arg(directoryEnd);
  }
  if (imageOffset > fileBytes || imageBytes > fileBytes - imageOffset) {
    return QStringLiteral("the first image, %1 bytes at byte %2, reaches past the file's end at %3")
        .arg(imageBytes)
        .arg(imageOffset)
        .arg(fileBytes);
  }
  const QSize size(side(entry, kWidthAt), side(entry, kHeightAt));
  const QPoint hotspot(u16(entry, kHotspotXAt), u16(entry, kHotspotYAt));
  if (hotspot.x() >= size.width() || hotspot.y() >= size.height()) {
    return QStringLiteral("the hotspot %1,%2 lies outside the %3 x %4 image")
        .arg(hotspot.x())
        .arg(hotspot.y())
        .arg(size.width())
        .arg(size.height());
  }
  return CursorEntry{size, hotspot};
}

std::variant<CursorPicture, QString> decodeCursorFile(QByteArrayView file) {
  auto entry = readCursorEntry(file);
  if (const auto* problem = std::get_if<QString>(&entry)) return *problem;
  const CursorEntry& first = std::get<CursorEntry>(entry);

  // The reader wants a device; the bytes are not copied.
  QByteArray data = QByteArray::fromRawData(file.data(), file.size());
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "cur");
  reader.setDecideFormatFromContent(false);
  QImage image = reader.read();
  if (image.isNull()) return QStringLiteral("the picture cannot be decoded: %1").arg(reader.errorString());
  // The hotspot was checked against the entry's size; a picture of another size (a PNG
  // image inside, say) would leave it unchecked.
  if (image.size() != first.size) {
    return QStringLiteral("the picture is %1 x %2, its entry says %3 x %4")
        .arg(image.width())
        .arg(image.height())
        .arg(first.size.width())
        .arg(first.size.height());
  }
  return CursorPicture{std::move(image), first.hotspot};
}

std::optional<QPoint> readCursorHotspot(QByteArrayView file) {
  const auto entry = readCursorEntry(file);
  if (const auto* first = std::get_if<CursorEntry>(&entry)) return first->hotspot;
  return std::nullopt;
}

std::optional<QCursor> loadCursorFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Read with a bound: a device or a pipe under the name may report no size and never end.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return std::nullopt;
  auto decoded = decodeCursorFile(bytes);
  auto* picture = std::get_if<CursorPicture>(&decoded);
  if (!picture) return std::nullopt;
  return QCursor(QPixmap::fromImage(std::move(picture->image)), picture->hotspot.x(), picture->hotspot.y());
}

}  // namespace quindra::ui
