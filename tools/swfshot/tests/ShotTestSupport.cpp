#include "tools/swfshot/tests/ShotTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/FileContents.h"

namespace quindra::swfshot::testing {

std::vector<std::uint8_t> tableMovie() {
  return base::readFileBytes(QUINDRA_TABLE_MOVIE);
}

std::string hexOf(QRgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", qRed(colour), qGreen(colour), qBlue(colour));
  return text;
}

int channelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QRgb colourAtStage(const QImage& image, canvas::Point stagePoint, double scale) {
  const int x = static_cast<int>(std::floor(stagePoint.x * scale));
  const int y = static_cast<int>(std::floor(stagePoint.y * scale));
  return image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

}  // namespace quindra::swfshot::testing
