// Fuzz target for the cursor file reader: the header checks and Qt's decoding of the picture
// on arbitrary bytes. Any bytes may be refused; a crash, a sanitizer report or a cursor whose
// hotspot lies off its picture is a failure.
#include <QByteArrayView>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView file(data, static_cast<qsizetype>(size));
  const std::optional<QPoint> hotspot = quindra::ui::readCursorHotspot(file);
  const auto decoded = quindra::ui::decodeCursorFile(file);
  if (const auto* picture = std::get_if<quindra::ui::CursorPicture>(&decoded)) {
    if (!hotspot || *hotspot != picture->hotspot) std::abort();
    if (!QRect(QPoint(0, 0), picture->image.size()).contains(picture->hotspot)) std::abort();
  }
  return 0;
}
