// The committed pictures as the program carries them: the count panes turn every pixel of a
// picture's bottom-left colour into their fill, and the window's icon has 16 colours.

#include "resources/ResourceLookup.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

namespace quindra::resources {
namespace {

constexpr QRgb kKeyColour = qRgb(255, 254, 255);
constexpr double kMaxKeyShare = 0.03;
constexpr int kIconSide = 32;

// Where a PNG file records its bit depth and colour type (in the IHDR chunk).
constexpr int kBitDepthOffset = 24;
constexpr int kColourTypeOffset = 25;
constexpr char kTrueColour = 2;

QByteArray resourceBytes(const QString& type, const QString& name) {
  const auto stream = openResource(type, name);
  EXPECT_NE(stream, nullptr) << type.toStdString() << " " << name.toStdString();
  return stream ? stream->readAll() : QByteArray();
}

struct CountPicture {
  const char* name;
  QSize size;

  friend void PrintTo(const CountPicture& picture, std::ostream* out) { *out << picture.name; }
};

class CountPictureTest : public testing::TestWithParam<CountPicture> {};

TEST_P(CountPictureTest, IsTwentyFourBitWithoutAlphaAtItsSize) {
  const QByteArray bytes = resourceBytes("pictures", GetParam().name);
  ASSERT_GT(bytes.size(), kColourTypeOffset);
  EXPECT_EQ(bytes[kBitDepthOffset], 8);
  EXPECT_EQ(bytes[kColourTypeOffset], kTrueColour);
  const QImage image = QImage::fromData(bytes, "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), GetParam().size);
  EXPECT_FALSE(image.hasAlphaChannel());
}

TEST_P(CountPictureTest, OnlyASprinkleTakesTheColourOfTheBottomLeftPixel) {
  const QImage image = QImage::fromData(resourceBytes("pictures", GetParam().name), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixel(0, image.height() - 1), kKeyColour);
  int keyPixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      keyPixels += image.pixel(x, y) == kKeyColour;
    }
  }
  EXPECT_LT(keyPixels, kMaxKeyShare * image.width() * image.height());
}

INSTANTIATE_TEST_SUITE_P(Pictures, CountPictureTest,
                         testing::Values(CountPicture{"sun.png", {80, 76}}, CountPicture{"monster.png", {80, 74}}),
                         [](const auto& info) {
                           const std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

TEST(IconTest, IsATileWithTransparentCornersInSixteenColours) {
  const QImage icon = QImage::fromData(resourceBytes("MAINICON", "icon.png"), "PNG");
  ASSERT_FALSE(icon.isNull());
  ASSERT_EQ(icon.size(), QSize(kIconSide, kIconSide));
  const QSet<QRgb> standard = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  for (int y = 0; y < kIconSide; ++y) {
    for (int x = 0; x < kIconSide; ++x) {
      const QRgb pixel = icon.pixel(x, y);
      const bool corner = (x == 0 || x == kIconSide - 1) && (y == 0 || y == kIconSide - 1);
      EXPECT_EQ(qAlpha(pixel), corner ? 0 : 255) << x << ", " << y;
      if (!corner) {
        EXPECT_TRUE(standard.contains(pixel)) << x << ", " << y << ": " << std::hex << pixel;
      }
    }
  }
}

}  // namespace
}  // namespace quindra::resources
