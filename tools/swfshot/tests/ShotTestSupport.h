// What swfshot's tests share: the table movie the build writes, and colours read back from
// pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "player/canvas/Geometry.h"

namespace quindra::swfshot::testing {

std::vector<std::uint8_t> tableMovie();

// "#RRGGBB", for readable failures.
std::string hexOf(QRgb colour);
// The largest difference of the three channels.
int channelDistance(QRgb a, QRgb b);
// The image pixel under a stage point, at scale image pixels per stage pixel.
QRgb colourAtStage(const QImage& image, canvas::Point stagePoint, double scale);

}  // namespace quindra::swfshot::testing
