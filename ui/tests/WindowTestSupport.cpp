/*
 * Supplies what the window's tests build on: a time of day that stands still, a cursor file made
 * in memory, and a window whose error messages collect in a list beside it.
 */
#include "ui/tests/WindowTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace quindra::ui::testing {

quiz::UtcTimeOfDay fixedTime() {
  using namespace std::chrono;
  return quiz::UtcTimeOfDay(hours(12) + minutes(34) + seconds(56) + milliseconds(789));
}

// An icon file as Qt writes it, made a cursor: type 2, and the entry's planes and bit count
// read as the hotspot.
QByteArray cursorFile(QPoint hotspot) {
  QImage picture(32, 32, QImage::Format_ARGB32);
  picture.fill(qRgba(200, 0, 200, 255));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "ico");
  writer.write(picture);
  QByteArray file = buffer.data();
  constexpr qsizetype kTypeAt = 2;
  // The file header takes 6 bytes, and the planes field lies 4 bytes into the first entry.
  constexpr qsizetype kHotspotAt = 6 + 4;
  qToLittleEndian<quint16>(2, file.data() + kTypeAt);
  qToLittleEndian<quint16>(static_cast<quint16>(hotspot.x()), file.data() + kHotspotAt);
  qToLittleEndian<quint16>(static_cast<quint16>(hotspot.y()), file.data() + kHotspotAt + 2);
  return file;
}

std::unique_ptr<TestWindow> makeWindow(FormServices services) {
  auto window = std::make_unique<TestWindow>();
  services.clock = fixedTime;
  // The lambda keeps a pointer to errors, so the TestWindow must stay at its heap address; moving
  // its contents to another object would leave the pointer dangling.
  services.showError = [errors = &window->errors](const QString& message) { errors->append(message); };
  window->form = std::make_unique<TForm1>(nullptr, std::move(services));
  return window;
}

}  // namespace quindra::ui::testing
