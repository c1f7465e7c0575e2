// The table movie that the build writes, played end to end by the player's engine: the
// host's start sequence, the start screen, the click that builds the table, the readout under
// the pointer, and what the stage says in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "player/engine/Depth.h"
#include "player/engine/Player.h"
#include "player/engine/RecordingCanvas.h"
#include "player/engine/TextField.h"
#include "player/engine/tests/PlayerInternals.h"
#include "table/tests/MovieFile.h"

namespace quindra::table {
namespace {

using namespace engine;

using Lines = std::vector<std::string>;

constexpr std::size_t kHostStartFrame = 3;  // GotoFrame 3: the fourth frame
constexpr std::size_t kTableFrame = 9;      // frame 10
constexpr int kFactors = 16;
constexpr std::size_t kCells = 2 * kFactors + kFactors * kFactors;
constexpr double kCellPitch = 30;
constexpr Point kOnStartScreen{275, 300};
constexpr std::string_view kReadoutFont = "Arial";
constexpr Color kStartScreenPink{0xFB, 0xE4, 0xE0};  // the pink panel's upper-left band

struct Cell {
  std::string name;
  std::int32_t depth;
  double x;
  double y;
  int displaynum;
};

// The 288 cells, each with its name, depth, place on the stage in pixels and number: the
// header row and the header column from 0 to 15, then the body, row by row, their products.
std::vector<Cell> expectedCells() {
  std::vector<Cell> cells;
  for (int i = 0; i < kFactors; ++i) cells.push_back({"topcell" + std::to_string(i), i, 60 + kCellPitch * i, 30, i});
  for (int i = 0; i < kFactors; ++i) {
    cells.push_back({"sidecell" + std::to_string(i), 20 + i, 30, 60 + kCellPitch * i, i});
  }
  for (int r = 0; r < kFactors; ++r) {
    for (int k = 0; k < kFactors; ++k) {
      cells.push_back({"rownum" + std::to_string(r + 2) + std::to_string(k), 40 + 20 * r + k, 60 + kCellPitch * k,
                       60 + kCellPitch * r, r * k});
    }
  }
  return cells;
}

class TableMoviePlayTest : public ::testing::Test {
protected:
  TableMoviePlayTest() {
    player.setDiagnosticSink([this](std::string_view message) { diagnostics.emplace_back(message); });
    player.setLoop(false);
    player.load(testing_support::builtMovieBytes());
    player.play();
    player.gotoFrame(kHostStartFrame);
  }

  MovieClip& root() { return *engine::testing::PlayerInternals::root(player); }
  ScriptBridge& scriptBridge() { return engine::testing::PlayerInternals::scriptBridge(player); }
  void click(Point where) {
    player.mouseMove(where);
    player.mouseDown(where);
    player.mouseUp(where);
  }
  std::size_t scriptMadeClips() {
    return static_cast<std::size_t>(std::count_if(root().children().begin(), root().children().end(),
                                                  [](const auto& entry) { return isScriptDepth(entry.first); }));
  }
  // The readout fields as shown, left to right.
  Lines readout() {
    player.takeUpdate();
    RecordingCanvas canvas;
    player.render(canvas);
    std::vector<std::pair<double, std::string>> fields;
    for (const auto& call : canvas.calls()) {
      if (call.kind == RecordingCanvas::Call::Kind::Text && call.text.fontName == kReadoutFont) {
        fields.emplace_back(call.toStage.apply({call.text.box.left, 0}).x, call.text.text);
      }
    }
    std::sort(fields.begin(), fields.end());
    Lines texts;
    for (const auto& field : fields) texts.push_back(field.second);
    return texts;
  }
  bool showsColor(Color color) {
    player.takeUpdate();
    RecordingCanvas canvas;
    player.render(canvas);
    return std::any_of(canvas.calls().begin(), canvas.calls().end(), [color](const auto& call) {
      return call.kind == RecordingCanvas::Call::Kind::Fill && call.color == color;
    });
  }
  Lines readoutAt(Point pointer) {
    player.mouseMove(pointer);
    player.tick();
    return readout();
  }

  Player player;
  Lines diagnostics;
};

TEST_F(TableMoviePlayTest, TheHostsStartSequenceStandsOnTheFourthFrameUntilAClick) {
  EXPECT_EQ(player.currentFrame(), kHostStartFrame);
  for (int i = 0; i < 120; ++i) player.tick();
  EXPECT_EQ(player.currentFrame(), kHostStartFrame);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_NE(root().childNamed("btn"), nullptr);
  EXPECT_EQ(root().childNamed("tCell"), nullptr);
  EXPECT_EQ(scriptMadeClips(), 0u);
  EXPECT_TRUE(readout().empty()) << "no readout on the start screen";
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
  EXPECT_TRUE(showsColor(kStartScreenPink)) << "the start screen is drawn";
}

TEST_F(TableMoviePlayTest, FrameOnesScriptHasSetTheStartingValuesAndTheFunctions) {
  ScriptBridge& scripts = scriptBridge();
  for (const char* name : {"x", "y", "xAxisIncrement", "yAxisIncrement"}) {
    EXPECT_EQ(scripts.variableText(root(), name), "30") << name;
  }
  for (const char* function : {"displayCells", "displayAxis", "displayMiddle", "btn.onRelease"}) {
    EXPECT_EQ(scripts.variableText(root(), function), "[type Function]") << function;
  }
}

TEST_F(TableMoviePlayTest, HoveringAndPressingOnTheStartScreenChangeNothingShown) {
  player.takeUpdate();
  player.mouseMove(kOnStartScreen);
  player.mouseDown(kOnStartScreen);
  player.tick();
  EXPECT_FALSE(player.takeUpdate().changed);
}

TEST_F(TableMoviePlayTest, APressOnTheStartScreenReleasedOutsideDoesNothing) {
  player.mouseMove(kOnStartScreen);
  player.mouseDown(kOnStartScreen);
  player.mouseMove({700, 300});
  player.mouseUp({700, 300});
  player.tick();
  EXPECT_EQ(player.currentFrame(), kHostStartFrame);
  EXPECT_EQ(scriptMadeClips(), 0u);
  click({1, 1});  // outside the panel's rounded corner: the background shows there
  EXPECT_EQ(player.currentFrame(), kHostStartFrame);
}

TEST_F(TableMoviePlayTest, TheClickBuildsExactlyTheTableAndHidesTheTemplateBeforeTheNextFrame) {
  click(kOnStartScreen);
  ASSERT_TRUE(diagnostics.empty()) << diagnostics.front();
  EXPECT_EQ(player.currentFrame(), kTableFrame);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(root().childNamed("btn"), nullptr);
  EXPECT_FALSE(showsColor(kStartScreenPink)) << "the start screen is gone";
  ASSERT_EQ(scriptMadeClips(), kCells);

  const DisplayObject* cellTemplate = root().childNamed("tCell");
  ASSERT_NE(cellTemplate, nullptr);
  EXPECT_FALSE(cellTemplate->isVisible());
  ScriptBridge& scripts = scriptBridge();
  for (const Cell& expected : expectedCells()) {
    SCOPED_TRACE(expected.name);
    auto* cell = dynamic_cast<MovieClip*>(root().childAt(expected.depth));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name(), expected.name);
    EXPECT_DOUBLE_EQ(cell->matrix().tx / kTwipsPerPixel, expected.x);
    EXPECT_DOUBLE_EQ(cell->matrix().ty / kTwipsPerPixel, expected.y);
    EXPECT_NEAR(cell->matrix().a, 0.75, 1e-4) << "the template's scale";
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(scripts.variableText(*cell, "displaynum"), std::to_string(expected.displaynum));
  }
  // The header positions run on from their start of 30 and are not reset.
  EXPECT_EQ(scripts.variableText(root(), "x"), "510");
  EXPECT_EQ(scripts.variableText(root(), "y"), "510");
  EXPECT_EQ(readout(), (Lines{"", "", "", "", ""})) << "the readout starts blank";
}

TEST_F(TableMoviePlayTest, OnTheFirstFrameTheStartScreenWorksAsOnTheFourth) {
  player.load(testing_support::builtMovieBytes());
  EXPECT_EQ(player.currentFrame(), 0u);
  click(kOnStartScreen);
  EXPECT_EQ(player.currentFrame(), kTableFrame);
  EXPECT_EQ(scriptMadeClips(), kCells);
  EXPECT_TRUE(diagnostics.empty()) << diagnostics.front();
}

TEST_F(TableMoviePlayTest, EachCellShowsItsDisplaynumInItsOwnPlace) {
  click(kOnStartScreen);
  player.takeUpdate();
  RecordingCanvas canvas;
  player.render(canvas);
  // Each number field's box, centred on its cell to within a pixel, names the cell by the
  // nearest point of the cell grid.
  std::map<std::pair<double, double>, std::string> shown;
  for (const auto& call : canvas.calls()) {
    if (call.kind != RecordingCanvas::Call::Kind::Text || call.text.fontName == kReadoutFont) continue;
    const RectF& box = call.text.box;
    const Point centre = call.toStage.apply({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    const auto onGrid = [](double v) { return std::round(v / kCellPitch) * kCellPitch; };
    EXPECT_TRUE(shown.emplace(std::pair{onGrid(centre.x), onGrid(centre.y)}, call.text.text).second)
        << "two fields at " << centre.x << ", " << centre.y;
  }
  EXPECT_EQ(shown.size(), kCells);
  for (const Cell& expected : expectedCells()) {
    const auto found = shown.find({expected.x, expected.y});
    ASSERT_NE(found, shown.end()) << expected.name;
    EXPECT_EQ(found->second, std::to_string(expected.displaynum)) << expected.name;
  }
}

TEST_F(TableMoviePlayTest, TheReadoutFollowsThePointerOverTheBody) {
  click(kOnStartScreen);
  struct Case {
    Point pointer;
    Lines fields;  // row factor, times, column factor, equals, product
  };
  const Lines blank{"", "", "", "", ""};
  const Case cases[] = {
      {{45, 100}, blank},
      {{45.05, 100}, {"1", "x", "0", "=", "0"}},
      {{74.95, 100}, {"1", "x", "0", "=", "0"}},
      {{75, 100}, {"1", "x", "1", "=", "1"}},
      {{524.95, 100}, {"1", "x", "15", "=", "15"}},
      {{525, 100}, blank},
      {{100, 45}, blank},
      {{100, 45.05}, {"0", "x", "1", "=", "0"}},
      {{100, 74.95}, {"0", "x", "1", "=", "0"}},
      {{100, 75}, {"1", "x", "1", "=", "1"}},
      {{100, 524.95}, {"15", "x", "1", "=", "15"}},
      {{100, 525}, blank},
      {{270, 150}, {"3", "x", "7", "=", "21"}},
      {{520, 520}, {"15", "x", "15", "=", "225"}},
      {{524.95, 524.95}, {"15", "x", "15", "=", "225"}},  // the body's last corner
      {{200, 50}, {"0", "x", "5", "=", "0"}},             // row 0
      {{100, 30}, blank},   // the header row
      {{30, 100}, blank},   // the header column
      {{30, 30}, blank},    // the empty corner
      {{300, 555}, blank},  // the readout line below the table
      {{-10, -10}, blank},  // outside the stage
      {{600, 700}, blank},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readoutAt(c.pointer), c.fields) << c.pointer.x << ", " << c.pointer.y;
  }
}

TEST_F(TableMoviePlayTest, APointerRestingOverTheBodyFillsTheReadoutOnTheNextTick) {
  click({270, 150});
  EXPECT_EQ(readout(), (Lines{"", "", "", "", ""}));
  player.tick();
  EXPECT_EQ(readout(), (Lines{"3", "x", "7", "=", "21"}));
}

TEST_F(TableMoviePlayTest, ASecondClickChangesNothing) {
  click(kOnStartScreen);
  player.tick();
  player.takeUpdate();
  std::vector<std::uint64_t> serials;
  for (const auto& [depth, child] : root().children()) serials.push_back(child->serial());
  click(kOnStartScreen);
  player.tick();
  std::vector<std::uint64_t> after;
  for (const auto& [depth, child] : root().children()) after.push_back(child->serial());
  EXPECT_EQ(after, serials);
  EXPECT_EQ(player.currentFrame(), kTableFrame);
  EXPECT_FALSE(player.takeUpdate().changed);
}

TEST_F(TableMoviePlayTest, OnlyTheReadoutRepaintsWhenThePointerMovesOverTheTable) {
  click(kOnStartScreen);
  player.tick();
  player.takeUpdate();
  player.mouseMove({270, 150});
  const StageUpdate update = player.tick();
  EXPECT_TRUE(update.changed);
  EXPECT_GE(update.dirty.top, 525) << "the readout line lies below the table";
}

// What the stage says in words (Player::spokenText): the lettering of the start screen at
// first, the whole table once it is drawn, then the readout alone as the pointer moves.
TEST_F(TableMoviePlayTest, TheStartScreenSaysItsTitleAndItsPromptOnce) {
  player.takeUpdate();
  EXPECT_EQ(player.spokenText(), "quin\ndra\nclicca per iniziare") << "each shadow read once with its text";
}

TEST_F(TableMoviePlayTest, TheTableIsSaidRowByRowWhenItAppearsThenTheReadoutAlone) {
  click(kOnStartScreen);
  player.takeUpdate();
  const std::string table = player.spokenText();
  ASSERT_EQ(std::count(table.begin(), table.end(), '\n'), kFactors) << table;
  std::string headerRow = "0";
  std::string rowFive = "5 0";
  for (int i = 1; i < kFactors; ++i) {
    headerRow += " " + std::to_string(i);
    rowFive += " " + std::to_string(5 * i);
  }
  EXPECT_EQ(table.substr(0, table.find('\n')), headerRow);
  EXPECT_NE(table.find("\n" + rowFive + "\n"), std::string::npos) << table;

  player.mouseMove({300, 210});  // row 5, column 8
  player.tick();
  EXPECT_EQ(player.spokenText(), "5 x 8 = 40");
  player.mouseMove({330, 210});
  player.tick();
  EXPECT_EQ(player.spokenText(), "5 x 9 = 45") << "the whole line, not only the fields that changed";
  player.mouseMove({600, 700});
  player.tick();
  EXPECT_EQ(player.spokenText(), "") << "off the table the readout is blank";
}

}  // namespace
}  // namespace quindra::table
