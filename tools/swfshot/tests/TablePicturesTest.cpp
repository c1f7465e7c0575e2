// The table movie's two screens as pictures: colours at points of the start screen's pink
// panel, the table screen's blue panel, one cell's face and bevel, and the readout's text.
// Drawn at four image pixels to a stage pixel, so that each point lies well inside its
// region and anti-aliased edges stay clear of it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "player/engine/Player.h"
#include "tools/swfshot/StageImage.h"
#include "tools/swfshot/StepRunner.h"
#include "tools/swfshot/tests/ShotTestSupport.h"

namespace quindra::swfshot {
namespace {

using canvas::Point;
using testing::channelDistance;
using testing::colourAtStage;
using testing::hexOf;

constexpr double kScale = 4;
constexpr QSize kImageSize{550 * 4, 600 * 4};
// Points sit a few pixels inside their regions: what is left is rounding and blending.
constexpr int kTolerance = 4;
constexpr QRgb kBackground = 0x0066FF;
constexpr QRgb kInk = 0x003300;  // the cells' numbers and the readout
constexpr int kInkTolerance = 40;
constexpr Point kStartClick{275, 300};
// The readout's five fields together, x 163.90 to 377.45, y 530.55 to 577.65.
constexpr QRectF kReadout{163.9, 530.55, 213.55, 47.1};

struct ColourPoint {
  const char* what;
  Point at;
  QRgb expected;
};

// Outside the rounded corners: the movie's background. Both screens show it.
const std::vector<ColourPoint> kCorners = {
    {"top-left corner", {1, 1}, kBackground},
    {"top-right corner", {549, 1}, kBackground},
    {"bottom-left corner", {1, 599}, kBackground},
    {"bottom-right corner", {549, 599}, kBackground},
};

const std::vector<ColourPoint> kPinkPanel = {
    {"upper-left band", {40, 200}, 0xFBE4E0},
    {"upper-left band, above the title", {150, 40}, 0xFBE4E0},
    {"middle band", {120, 420}, 0xFAD4D8},
    {"middle band, top right", {450, 100}, 0xFAD4D8},
    {"lower-right band", {500, 550}, 0xF8A8C4},
    {"lower-right band, right edge", {540, 400}, 0xF8A8C4},
    {"strip along the upper curve", {184, 183}, 0xFBDFDE},
    {"strip along the lower curve", {383, 433}, 0xF8BACC},
    {"highlight along the top", {200, 9}, 0xFBECE4},
    {"highlight along the left", {9, 200}, 0xFBECE4},
};

// The blue panel where the table leaves it free: round the cells and under them.
const std::vector<ColourPoint> kBluePanel = {
    {"upper-left band, left edge", {3, 300}, 0xB0E0EC},
    {"upper-left band, top edge", {200, 3}, 0xB0E0EC},
    {"middle band, under the table", {30, 560}, 0x78CBE0},
    {"middle band, right of the table", {538, 60}, 0x78CBE0},
    {"lower-right band, under the readout", {450, 560}, 0x069FC6},
    {"lower-right band, right of the table", {540, 400}, 0x069FC6},
    {"strip along the lower curve, right of the table", {541.5, 135}, 0x78CBE0},
    {"strip along the lower curve, under the table", {80.5, 591.8}, 0x78CBE0},
    {"highlight along the top", {200, 9}, 0xD1ECF4},
    {"highlight along the left", {9, 200}, 0xD1ECF4},
};

// One body cell, row 3 and column 7 (centre (270, 150), showing 21), in pixels from its
// centre: the cell is 30 pixels square, the face reaches about 11.8 pixels each way, and
// each wedge is about 1.3 pixels wide at its wide end.
constexpr Point kCellCentre{270, 150};
const std::vector<ColourPoint> kCell = {
    {"bevel, bottom triangle", {0, 13.5}, 0x009966},
    {"bevel, top triangle", {0, -13.5}, 0x009933},
    {"bevel, left triangle", {-13.5, 0}, 0x99CC00},
    {"bevel, right triangle", {13.5, 0}, 0x99CC00},
    {"face, left of the number", {-9, 0}, 0xFCE5A8},
    {"face, right of the number", {9, 0}, 0xFCE5A8},
    {"shadow along the top edge", {-7.5, -11.45}, 0xCEB77A},
    {"shadow along the left edge", {-11.15, -7.5}, 0xCEB77A},
    {"highlight along the bottom edge", {7.5, 11.45}, 0xFCE5ED},
    {"highlight along the right edge", {11.2, 7.5}, 0xFCE5ED},
};

// Where two fills of one shape meet: a point on the edge between them and the colours on
// either side. Each pixel near it must show the two colours mixed and nothing of what lies
// below (the stage's blue, or the blue panel under the pink one).
struct SharedEdge {
  const char* what;
  Point at;
  QRgb oneSide;
  QRgb otherSide;
};

// The pink panel's bands part along curves; these are their middles (t = 1/2).
const std::vector<SharedEdge> kPinkEdges = {
    {"upper-left band and middle band", {98.49, 266.25}, 0xFBE4E0, 0xFAD4D8},
    {"middle band and lower-right band", {204.65, 545.64}, 0xFAD4D8, 0xF8A8C4},
};

// The blue panel's curve between its middle and lower-right bands, where the table leaves
// it free: on its right (t = 1/2) and under the table (t = 3/4).
const std::vector<SharedEdge> kBlueEdges = {
    {"middle and lower-right band, right of the table", {538.175, 119.625}, 0x78CBE0, 0x069FC6},
    {"middle and lower-right band, under the table", {110.4, 579.5}, 0x78CBE0, 0x069FC6},
};

// The bevel's diagonals of the cell below, from its centre, between the face and the rim.
const std::vector<SharedEdge> kBevelEdges = {
    {"top and left triangles", {-13.875, -13.875}, 0x009933, 0x99CC00},
    {"bottom and left triangles", {-13.875, 13.875}, 0x009966, 0x99CC00},
    {"bottom and right triangles", {13.875, 13.875}, 0x009966, 0x99CC00},
};

class TablePicturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
    player.load(testing::tableMovie());
  }

  void run(const std::vector<Step>& steps) { runner.run(steps); }
  QImage picture() { return renderStage(player, kImageSize); }

  void expectColours(const QImage& image, const std::vector<ColourPoint>& points, Point origin = {0, 0}) {
    for (const ColourPoint& point : points) {
      const QRgb seen = colourAtStage(image, {origin.x + point.at.x, origin.y + point.at.y}, kScale);
      EXPECT_LE(channelDistance(seen, point.expected), kTolerance)
          << point.what << " at (" << point.at.x << ", " << point.at.y << "): " << hexOf(seen) << ", expected "
          << hexOf(point.expected);
    }
  }

  // Every image pixel within half a stage pixel of the point, channel by channel, between
  // the colours on either side.
  void expectOnlyBothSides(const QImage& image, const std::vector<SharedEdge>& edges, Point origin = {0, 0}) {
    constexpr int kReach = 2;  // image pixels: half a stage pixel
    for (const SharedEdge& edge : edges) {
      const QPoint centre = (QPointF(origin.x + edge.at.x, origin.y + edge.at.y) * kScale).toPoint();
      for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
          const QRgb seen = image.pixel(centre + QPoint(dx, dy));
          EXPECT_TRUE(between(seen, edge.oneSide, edge.otherSide))
              << edge.what << ", " << dx << " " << dy << " image pixels from (" << edge.at.x << ", " << edge.at.y
              << "): " << hexOf(seen) << ", not between " << hexOf(edge.oneSide) << " and " << hexOf(edge.otherSide);
        }
      }
    }
  }

  static bool between(QRgb seen, QRgb a, QRgb b) {
    for (const int shift : {16, 8, 0}) {
      const auto channel = [shift](QRgb colour) { return static_cast<int>((colour >> shift) & 0xFF); };
      const int low = std::min(channel(a), channel(b)) - kTolerance;
      const int high = std::max(channel(a), channel(b)) + kTolerance;
      if (channel(seen) < low || channel(seen) > high) return false;
    }
    return true;
  }

  // Pixels of the readout's area in the colour of its text.
  int inkInReadout(const QImage& image) {
    const QRect area((kReadout.topLeft() * kScale).toPoint(), (kReadout.bottomRight() * kScale).toPoint());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (channelDistance(image.pixel(x, y), kInk) <= kInkTolerance) ++count;
      }
    }
    return count;
  }

  engine::Player player;
  StepRunner runner{player, [](const std::string&) {}};
  std::vector<std::string> diagnostics;
};

TEST_F(TablePicturesTest, StartScreenShowsThePinkPanelsBands) {
  const QImage image = picture();
  ASSERT_EQ(image.size(), kImageSize);
  expectColours(image, kCorners);
  expectColours(image, kPinkPanel);
  EXPECT_EQ(inkInReadout(image), 0) << "no readout on the start screen";
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(TablePicturesTest, TableScreenShowsTheBluePanelRoundTheCells) {
  run({PointerStep{PointerStep::Action::Click, kStartClick}, WaitStep{100}});
  const QImage image = picture();
  expectColours(image, kCorners);
  expectColours(image, kBluePanel);
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(TablePicturesTest, CellShowsItsFaceAndFourBevelTriangles) {
  run({PointerStep{PointerStep::Action::Click, kStartClick}, WaitStep{100}});
  expectColours(picture(), kCell, kCellCentre);
}

TEST_F(TablePicturesTest, FillsOfOneShapeMeetWithoutASeam) {
  expectOnlyBothSides(picture(), kPinkEdges);
  run({PointerStep{PointerStep::Action::Click, kStartClick}, WaitStep{100}});
  const QImage table = picture();
  expectOnlyBothSides(table, kBlueEdges);
  expectOnlyBothSides(table, kBevelEdges, kCellCentre);
}

TEST_F(TablePicturesTest, ReadoutTextShowsOverTheBodyOnly) {
  run({PointerStep{PointerStep::Action::Click, kStartClick}});
  const struct {
    const char* where;
    Point pointer;
    bool shown;
  } cases[] = {
      {"over a body cell", {270, 150}, true},
      {"over the bottom-right body cell", {510, 510}, true},
      {"over a header cell of the top row", {135, 30}, false},
      {"over a header cell of the left column", {30, 135}, false},
      {"over the empty corner", {30, 30}, false},
      {"under the table", {275, 560}, false},
      {"outside the stage", {600, 300}, false},
  };
  for (const auto& c : cases) {
    run({PointerStep{PointerStep::Action::Move, c.pointer}, WaitStep{100}});
    const int ink = inkInReadout(picture());
    if (c.shown) {
      EXPECT_GT(ink, 0) << c.where;
    } else {
      EXPECT_EQ(ink, 0) << c.where;
    }
  }
}

}  // namespace
}  // namespace quindra::swfshot
