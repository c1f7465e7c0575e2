// Checks the movie's drawing files against the geometry they are meant to have.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "table/drawing/DrawingParser.h"
#include "table/drawing/Geometry.h"

namespace quindra::table {
namespace {

constexpr double kPanelWidth = 550;
constexpr double kPanelHeight = 600;
constexpr double kCornerRadius = 24;

Drawing load(const std::string& name) { return loadDrawing(std::string(QUINDRA_TABLE_DATA_DIR "/") + name); }

const Region& regionNamed(const Drawing& drawing, const std::string& name) {
  for (const Layer& layer : drawing.layers) {
    for (const Region& region : layer.regions) {
      if (region.name == name) {
        return region;
      }
    }
  }
  throw std::runtime_error("no region " + name);
}

bool inside(const Region& region, Point p) {
  int count = 0;
  for (const Contour& contour : region.contours) {
    count += encloses(contour, p) ? 1 : 0;
  }
  return count % 2 == 1;
}

bool insideRoundedPanel(Point p) {
  const double cx = std::clamp(p.x, kCornerRadius, kPanelWidth - kCornerRadius);
  const double cy = std::clamp(p.y, kCornerRadius, kPanelHeight - kCornerRadius);
  return p.x > 0 && p.x < kPanelWidth && p.y > 0 && p.y < kPanelHeight &&
         std::hypot(p.x - cx, p.y - cy) < kCornerRadius;
}

// Whether the contour runs through `chain` (start, control, end, control, end ...) as
// consecutive quadratic pieces.
bool runsThrough(const Contour& contour, const std::vector<Point>& chain) {
  const std::size_t pieces = (chain.size() - 1) / 2;
  for (std::size_t first = 0; first + pieces <= contour.segments.size(); ++first) {
    Point from = first == 0 ? contour.start : contour.segments[first - 1].end;
    bool match = from == chain[0];
    for (std::size_t k = 0; match && k < pieces; ++k) {
      const Segment& segment = contour.segments[first + k];
      match = segment.kind == Segment::Kind::Quad && segment.control == chain[2 * k + 1] &&
              segment.end == chain[2 * k + 2];
    }
    if (match) {
      return true;
    }
  }
  return false;
}

const std::vector<Point> kUpperCurve{{537.95, 2.25}, {332.4, 17.25}, {175.6, 173.25}, {87.8, 260.25},
                                     {42.75, 371.25}, {-0.75, 477.75}, {2.25, 586.5}};
const std::vector<Point> kLowerCurve{{9.75, 595.5},    {217.6, 581.25}, {373.65, 424.55}, {461.45, 336.75},
                                     {506.45, 227.25}, {550, 120},      {546.25, 11.25}};

TEST(MovieDrawingsTest, PanelBandsFollowTheTwoCurves) {
  const Drawing panel = load("panel.drawing");
  EXPECT_TRUE(runsThrough(regionNamed(panel, "upperBand").contours[0], kUpperCurve));
  EXPECT_TRUE(runsThrough(regionNamed(panel, "middleBand").contours[0], kUpperCurve));
  EXPECT_TRUE(runsThrough(regionNamed(panel, "middleBand").contours[0], kLowerCurve));
  EXPECT_TRUE(runsThrough(regionNamed(panel, "lowerBand").contours[0], kLowerCurve));
}

TEST(MovieDrawingsTest, PanelBandsTileTheRoundedRectangle) {
  const Drawing panel = load("panel.drawing");
  const Layer& bands = panel.layers.at(0);
  ASSERT_EQ(bands.regions.size(), 3u);
  double area = 0;
  for (const Region& band : bands.regions) {
    area += std::fabs(signedArea(band.contours.at(0)));
  }
  // The corners are quadratic pieces; at the top-right they bend out by up to 0.8 pixels to
  // meet the curves' given ends, which adds a few square pixels to the true rounded shape.
  const double rounded = kPanelWidth * kPanelHeight - (4 - std::numbers::pi) * kCornerRadius * kCornerRadius;
  EXPECT_NEAR(area, rounded, 20.0);

  // Every point of the panel in exactly one band, and none outside it.
  constexpr double kStep = 6.1;
  constexpr double kArcMargin = 1.0;
  for (double y = 0.3; y < kPanelHeight; y += kStep) {
    for (double x = 0.3; x < kPanelWidth; x += kStep) {
      const Point p{x, y};
      int count = 0;
      for (const Region& band : bands.regions) {
        count += inside(band, p) ? 1 : 0;
      }
      if (std::fabs(std::hypot(x - std::clamp(x, kCornerRadius, kPanelWidth - kCornerRadius),
                               y - std::clamp(y, kCornerRadius, kPanelHeight - kCornerRadius)) -
                    kCornerRadius) < kArcMargin) {
        continue;  // too close to a corner arc to judge
      }
      EXPECT_EQ(count, insideRoundedPanel(p) ? 1 : 0) << x << ", " << y;
    }
  }
}

TEST(MovieDrawingsTest, StripsAndHighlightLieWithinTheirBands) {
  const Drawing panel = load("panel.drawing");
  const struct {
    const char* part;
    const char* band;
  } kPlaces[] = {{"upperStrip", "middleBand"}, {"lowerStrip", "lowerBand"}, {"highlight", "upperBand"}};
  for (const auto& place : kPlaces) {
    const Region& part = regionNamed(panel, place.part);
    const Region& band = regionNamed(panel, place.band);
    for (const Point p : flattened(part.contours.at(0), 16)) {
      EXPECT_TRUE(inside(band, p)) << place.part << " at " << p.x << ", " << p.y;
    }
  }
  // The given points of the upper strip's outer edge, and the lower strip's cut ends.
  const Contour& upper = regionNamed(panel, "upperStrip").contours[0];
  EXPECT_EQ(upper.start, (Point{535.75, 10.5}));
  EXPECT_EQ(upper.segments[0].end, (Point{180.05, 178.5}));
  EXPECT_EQ(upper.segments[1].end, (Point{50.25, 372}));
  EXPECT_EQ(upper.segments[2].end, (Point{11.25, 583.5}));
  const PointBounds lower = boundsOf(regionNamed(panel, "lowerStrip").contours[0]);
  EXPECT_DOUBLE_EQ(lower.rect().right, 543.2);
  EXPECT_DOUBLE_EQ(lower.rect().bottom, 593.25);
  EXPECT_DOUBLE_EQ(lower.rect().left, 66);
}

TEST(MovieDrawingsTest, PanelHasItsPinkVariant) {
  const Drawing pink = inVariant(load("panel.drawing"), "pink", "panel.drawing");
  EXPECT_EQ(regionNamed(pink, "lowerBand").colour, (swf::Rgb{0xF8, 0xA8, 0xC4}));
}

TEST(MovieDrawingsTest, CellBevelTilesTheSquareUnderTheFace) {
  const Drawing cell = load("cell.drawing");
  ASSERT_EQ(cell.layers.size(), 3u);
  const Layer& bevel = cell.layers[0];
  double area = 0;
  for (const Region& triangle : bevel.regions) {
    area += std::fabs(signedArea(triangle.contours.at(0)));
  }
  EXPECT_DOUBLE_EQ(area, 40 * 40);
  for (double y = -19.5; y < 20; y += 1.3) {
    for (double x = -19.5; x < 20; x += 1.3) {
      int count = 0;
      for (const Region& triangle : bevel.regions) {
        count += inside(triangle, {x, y}) ? 1 : 0;
      }
      if (std::fabs(std::fabs(x) - std::fabs(y)) > 1e-9) {
        EXPECT_EQ(count, 1) << x << ", " << y;
      }
    }
  }
  // The face leaves a border of about 4 units; the wedges lie on it.
  const PointBounds face = boundsOf(regionNamed(cell, "face").contours.at(0));
  EXPECT_NEAR(face.rect().left + 20, 4.3, 0.01);
  EXPECT_NEAR(20 - face.rect().bottom, 4.05, 0.01);
  for (const char* wedge : {"innerShadow", "innerHighlight"}) {
    const PointBounds bounds = boundsOf(regionNamed(cell, wedge).contours.at(0));
    EXPECT_TRUE(bounds.rect().left >= face.rect().left && bounds.rect().right <= face.rect().right && bounds.rect().top >= face.rect().top &&
                bounds.rect().bottom <= face.rect().bottom)
        << wedge;
  }
  EXPECT_TRUE(inside(regionNamed(cell, "innerShadow"), {-14.5, -15}));
  EXPECT_FALSE(inside(regionNamed(cell, "innerShadow"), {-13, -13}));
  EXPECT_TRUE(inside(regionNamed(cell, "innerHighlight"), {14.5, 15}));
}

TEST(MovieDrawingsTest, DiscRimIsAboutFivePixels) {
  const Drawing disc = load("disc.drawing");
  const PointBounds rim = boundsOf(regionNamed(disc, "rim").contours.at(0));
  const PointBounds face = boundsOf(regionNamed(disc, "discFace").contours.at(0));
  EXPECT_NEAR((rim.rect().left + rim.rect().right) / 2, 277.65, 1e-9);
  EXPECT_NEAR((rim.rect().top + rim.rect().bottom) / 2, 313.91, 1e-9);
  EXPECT_NEAR(rim.rect().right - rim.rect().left, 2 * 107.29, 1e-9);
  EXPECT_NEAR(face.rect().bottom - face.rect().top, 2 * 104.63, 1e-9);
  EXPECT_NEAR(face.rect().left - rim.rect().left, 5.25, 1e-9);
  EXPECT_NEAR(rim.rect().bottom - face.rect().bottom, 5.25, 1e-9);
}

}  // namespace
}  // namespace quindra::table
