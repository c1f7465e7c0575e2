// Pictures of a player's stage in a QImage, drawn through the host's QPainter canvas under
// ShowAll: the whole stage, its aspect ratio kept, centred, the movie's background around it.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "player/engine/Player.h"

namespace quindra::swfshot {

// One image pixel to one stage pixel (at least 1 x 1).
QSize stageImageSize(const engine::Player& player);

// Paints the state of the player's last update into the image; with stageClip (stage
// pixels), only the image pixels it touches, each of them whole.
void paintStage(engine::Player& player, QImage& image, const std::optional<canvas::RectF>& stageClip = std::nullopt);

// Takes the player's update and draws all of it into a new image of that size; a null
// image when one that large cannot be had.
QImage renderStage(engine::Player& player, const QSize& size);

}  // namespace quindra::swfshot
