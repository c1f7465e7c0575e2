#include "player/host/CanvasRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quindra::host {
namespace {

using canvas::Path;
using canvas::PathCommand;
using Verb = canvas::PathCommand::Verb;

constexpr canvas::Color kRed{0xFF, 0, 0, 255};
constexpr canvas::Color kBlue{0, 0, 0xFF, 255};
const canvas::Transform kTwipsToStage = canvas::Transform::scaling(0.05, 0.05);
// Two device pixels to the stage pixel, the stage 10 device rows down.
const canvas::Transform kStageToDevice{2, 0, 0, 2, 0, 10};

// A square of stage pixels from (x, top) to (x + side, top + side), in twips.
Path square(double x, double top, double side) {
  const double l = x * 20, t = top * 20, r = (x + side) * 20, b = (top + side) * 20;
  return Path{{{Verb::MoveTo, {l, t}, {}}, {Verb::LineTo, {r, t}, {}}, {Verb::LineTo, {r, b}, {}},
               {Verb::LineTo, {l, b}, {}}},
              canvas::FillRule::EvenOdd,
              {l, t, r, b}};
}

std::string colourName(canvas::Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Writes each call down with what it was handed.
class CallLog final : public canvas::Canvas {
public:
  void clear(canvas::Color color) override { calls.push_back("clear " + colourName(color)); }
  void fillPath(const Path& path, canvas::Color color, const canvas::Transform& toStage) override {
    calls.push_back("fill " + describe(path) + " " + colourName(color) + " " + std::to_string(toStage.a));
  }
  void fillRegions(std::span<const canvas::RegionFill> regions, const Path& outline,
                   const canvas::Transform&) override {
    std::string call = "regions " + describe(outline);
    for (const canvas::RegionFill& region : regions) call += " " + describe(*region.path) + " " + colourName(region.color);
    calls.push_back(call);
  }
  void drawText(const canvas::TextRun& run, const canvas::Transform&) override {
    calls.push_back("text " + run.text + " " + run.fontName);
  }
  void pushClip(const canvas::RectF& r) override { calls.push_back("push " + std::to_string(r.right)); }
  void popClip() override { calls.push_back("pop"); }

  std::vector<std::string> calls;

private:
  static std::string describe(const Path& path) {
    return std::to_string(path.commands.size()) + "@" +
           (path.commands.empty() ? std::string("-") : std::to_string(path.commands.front().to.y));
  }
};

TEST(CanvasRecordTest, ReplaysEveryCallInItsOrderAfterWhatItWasHandedIsGone) {
  CanvasRecord record(kStageToDevice);
  {
    auto outline = std::make_unique<Path>(square(0, 0, 8));
    auto left = std::make_unique<Path>(square(0, 0, 4));
    auto right = std::make_unique<Path>(square(4, 0, 4));
    const std::vector<canvas::RegionFill> regions = {{left.get(), kRed}, {right.get(), kBlue}};
    auto run = std::make_unique<canvas::TextRun>();
    run->text = "5 x 8 = 40";
    run->fontName = "_sans";
    run->size = 240;
    record.pushClip({0, 0, 50, 50});
    record.clear(kBlue);
    record.fillPath(*outline, kRed, kTwipsToStage);
    record.fillRegions(regions, *outline, kTwipsToStage);
    record.drawText(*run, kTwipsToStage);
    record.popClip();
  }
  CallLog log;
  record.replay(log);
  const std::vector<std::string> expected = {
      "push 50.000000",
      "clear 0,0,255",
      "fill 4@0.000000 255,0,0 0.050000",
      "regions 4@0.000000 4@0.000000 255,0,0 4@0.000000 0,0,255",
      "text 5 x 8 = 40 _sans",
      "pop",
  };
  EXPECT_EQ(log.calls, expected);
  EXPECT_EQ(record.stageToDevicePixels(), kStageToDevice);
}

struct BandCase {
  double firstRow;
  double endRow;
  bool replayed;
};

// The square covers stage rows 10 to 20, device rows 30 to 50; an anti-aliased edge may touch
// the row on either side.
TEST(CanvasRecordTest, AFillIsLeftOutOfBandsItCannotReach) {
  CanvasRecord record(kStageToDevice);
  record.fillPath(square(0, 10, 10), kRed, kTwipsToStage);
  for (const BandCase& band : {BandCase{0, 29, false}, BandCase{0, 30, true}, BandCase{49, 60, true},
                               BandCase{51, 60, true}, BandCase{52, 60, false}, BandCase{35, 36, true}}) {
    CallLog log;
    record.replay(log, band.firstRow, band.endRow);
    EXPECT_EQ(log.calls.size(), band.replayed ? 1u : 0u) << band.firstRow << " to " << band.endRow;
  }
}

TEST(CanvasRecordTest, ClearsClipsAndWhatCannotBePlacedReachEveryBand) {
  CanvasRecord record(kStageToDevice);
  record.pushClip({0, 0, 10, 10});
  record.clear(kBlue);
  Path astray = square(0, 0, 1);
  astray.commands[2].to.y = std::numeric_limits<double>::quiet_NaN();
  record.fillPath(astray, kRed, kTwipsToStage);
  canvas::TextRun run;
  run.text = "turned";
  run.size = 240;
  run.box = {0, 0, 400, 300};
  record.drawText(run, canvas::Transform::rotation(0.5) * kTwipsToStage);
  record.popClip();
  CallLog log;
  record.replay(log, 1000, 1010);
  EXPECT_EQ(log.calls.size(), 5u);
}

// A text reaches from its box's top by a few em heights at most, whatever its box says.
TEST(CanvasRecordTest, ATextReachesTheBandsOfItsLineAlone) {
  CanvasRecord record(kStageToDevice);
  canvas::TextRun run;
  run.text = "40";
  run.size = 200;                  // 10 stage pixels
  run.box = {0, 2000, 4000, 2100};  // from stage row 100: device row 210
  record.drawText(run, kTwipsToStage);
  for (const BandCase& band : {BandCase{0, 160, false}, BandCase{200, 210, true}, BandCase{230, 240, true},
                               BandCase{300, 400, false}}) {
    CallLog log;
    record.replay(log, band.firstRow, band.endRow);
    EXPECT_EQ(log.calls.size(), band.replayed ? 1u : 0u) << band.firstRow << " to " << band.endRow;
  }
}

}  // namespace
}  // namespace quindra::host
