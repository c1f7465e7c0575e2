// Pictures of the stage: the size and place of the stage in them, and a repaint of just
// what changed giving the same picture as drawing everything afresh.
#include "tools/swfshot/StageImage.h"

#include <gtest/gtest.h>

#include "tools/swfshot/tests/ShotTestSupport.h"
#include "tools/swfshot/tests/SmallMovie.h"

namespace quindra::swfshot {
namespace {

using testing::channelDistance;
using testing::hexOf;

constexpr canvas::Point kOnStartScreen{275, 300};
constexpr QSize kLandscape{1600, 1000};

class StageImageTest : public ::testing::Test {
protected:
  // Pixels that differ by more than rounding between two pictures of the same size.
  static int differences(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (channelDistance(a.pixel(x, y), b.pixel(x, y)) > 1) ++count;
      }
    }
    return count;
  }

  engine::Player player;
};

TEST_F(StageImageTest, StageSizeIsOneImagePixelPerStagePixel) {
  player.load(testing::smallMovie());
  EXPECT_EQ(stageImageSize(player), QSize(550, 600));
  const QImage image = renderStage(player, stageImageSize(player));
  const QPoint square = testing::kSmallMovieSquare.topLeft().toPoint();
  EXPECT_EQ(image.pixel(square) & RGB_MASK, testing::kSmallMovieSquareColour) << hexOf(image.pixel(square));
  EXPECT_EQ(image.pixel(square - QPoint(1, 1)) & RGB_MASK, testing::kSmallMovieBackground);
}

TEST_F(StageImageTest, RepaintOfTheChangedAreaMatchesAFreshPicture) {
  player.load(testing::tableMovie());
  player.mouseMove(kOnStartScreen);
  player.mouseDown(kOnStartScreen);
  player.mouseUp(kOnStartScreen);
  player.mouseMove({270, 150});
  player.tick();
  QImage repainted = renderStage(player, kLandscape);

  const struct {
    const char* what;
    canvas::Point pointer;
  } moves[] = {
      {"to the next cell", {300, 150}},
      {"off the body: the readout blanks", {30, 30}},
      {"to the bottom-right cell", {510, 510}},
  };
  for (const auto& move : moves) {
    player.mouseMove(move.pointer);
    const canvas::StageUpdate update = player.tick();
    ASSERT_TRUE(update.changed) << move.what;
    paintStage(player, repainted, update.dirty.inflated(1));
    EXPECT_EQ(differences(repainted, renderStage(player, kLandscape)), 0) << move.what;
  }
}

}  // namespace
}  // namespace quindra::swfshot
