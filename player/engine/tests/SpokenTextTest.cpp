#include "player/engine/SpokenText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quindra::engine {
namespace {

// A text by its owner, at a box of stage pixels.
ShownText text(std::uint64_t owner, std::string words, double left, double top, double right, double bottom) {
  return {owner, 0, std::move(words), {left, top, right, bottom}};
}

// A page in painting order: a title and its shadow, then a readout line of three fields
// given right to left, boxes of slightly different heights as a layout tool makes them.
std::vector<ShownText> page() {
  return {
      text(1, "titolo", 102, 12, 202, 42),  // the shadow, drawn first and a little lower
      text(2, "titolo", 100, 10, 200, 40),
      text(5, "40", 300, 531, 370, 577),
      text(4, "=", 280, 530, 300, 576),
      text(3, "5", 160, 532, 210, 578),
  };
}

TEST(SpokenText, AtFirstEveryLineIsSaidTopToBottomAndLeftToRight) {
  EXPECT_EQ(changedLines({}, page()), "titolo\n5 = 40");
}

TEST(SpokenText, TheSameTextsSayNothingNew) {
  EXPECT_EQ(changedLines(page(), page()), std::nullopt);
  EXPECT_EQ(changedLines({}, {}), std::nullopt);
}

TEST(SpokenText, EachChangeSaysTheLinesItFallsOnWhole) {
  struct Case {
    const char* what;
    std::vector<ShownText> after;
    std::string said;
  };
  std::vector<ShownText> productChanged = page();
  productChanged[2].text = "45";
  std::vector<ShownText> titleReplaced = page();
  titleReplaced[1].owner = 9;  // another object, showing the same
  std::vector<ShownText> fieldGone = page();
  fieldGone.erase(fieldGone.begin() + 3);
  std::vector<ShownText> readoutGone = page();
  readoutGone.resize(2);
  std::vector<ShownText> lineAdded = page();
  lineAdded.push_back(text(6, "nuovo", 0, 300, 50, 320));
  std::vector<ShownText> besideTheTitle = page();
  besideTheTitle.push_back(text(7, "accanto", 400, 20, 450, 35));
  const Case cases[] = {
      {"a field of the readout changes", productChanged, "5 = 45"},
      {"an object gives way to another with the same text", titleReplaced, "titolo"},
      {"a field of the readout goes away", fieldGone, "5 40"},
      {"the whole readout goes away", readoutGone, ""},
      {"a line appears between the others", lineAdded, "nuovo"},
      {"a text appears beside the title", besideTheTitle, "titolo accanto"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(changedLines(page(), c.after), c.said) << c.what;
  }
}

TEST(SpokenText, TextsPutInPlaceOfOthersSayWhatTheWholeListsSay) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, ShownText>> puts;  // an index into page(), the text put there
  };
  const Case cases[] = {
      {"nothing replaced", {}},
      {"a field of the readout changes", {{2, text(5, "45", 300, 531, 370, 577)}}},
      {"the same text again", {{3, text(4, "=", 280, 530, 300, 576)}}},
      {"the same text moved", {{4, text(3, "5", 160, 132, 210, 178)}}},
      {"a text moved to the title's line, changed",
       {{4, text(3, "6", 210, 10, 260, 40)}, {2, text(5, "42", 300, 531, 370, 577)}}},
  };
  for (const Case& c : cases) {
    const std::vector<ShownText> before = page();
    std::vector<ShownText> after = before;
    std::vector<ReplacedText> replaced;
    for (const auto& [index, now] : c.puts) {
      after[index] = now;
      replaced.push_back({index, before[index]});
    }
    EXPECT_EQ(linesChangedBy(replaced, after), changedLines(before, after)) << c.what;
  }
}

TEST(SpokenText, LinesKeptFromOneReadingToTheNextFollowTextsThatMove) {
  // Each step puts texts in place of others in the page as the steps before left it.
  const std::vector<std::vector<std::pair<std::size_t, ShownText>>> steps = {
      {{2, text(5, "45", 300, 531, 370, 577)}},
      {{4, text(3, "5", 210, 10, 260, 40)}},  // moved up beside the title, saying the same
      {{2, text(5, "46", 300, 531, 370, 577)}},
      {{4, text(3, "6", 210, 10, 260, 40)}},
  };
  TextLines lines;
  std::vector<ShownText> after = page();
  for (std::size_t step = 0; step < steps.size(); ++step) {
    const std::vector<ShownText> before = after;
    std::vector<ReplacedText> replaced;
    for (const auto& [index, now] : steps[step]) {
      after[index] = now;
      replaced.push_back({index, before[index]});
    }
    EXPECT_EQ(lines.linesChangedBy(replaced, after), changedLines(before, after)) << "step " << step;
  }
}

TEST(SpokenText, TheSameWordsSideBySideAreEachSaid) {
  const std::vector<ShownText> row{text(1, "0", 60, 20, 80, 40), text(2, "0", 90, 20, 110, 40)};
  EXPECT_EQ(changedLines({}, row), "0 0") << "only a text drawn over itself is read once";
}

}  // namespace
}  // namespace quindra::engine
