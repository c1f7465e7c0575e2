// A pupil's round: the table brought up from the start screen, a cell's product read under the
// pointer, one answer right and one wrong, and the counts that follow them.
#include <gtest/gtest.h>

#include <charconv>

#include "app/tests/ProgramOnDesktop.h"

namespace quindra::e2e {
namespace {

constexpr const char* kMovie = "Tavola pitagorica";
constexpr const char* kFirstFactor = "Primo fattore";
constexpr const char* kSecondFactor = "Secondo fattore";
constexpr const char* kAnswer = "Risultato";
constexpr const char* kCheck = "Verifica";
constexpr const char* kVerdict = "Esito";
constexpr const char* kRightCount = "Risposte esatte";
constexpr const char* kWrongCount = "Risposte sbagliate";
constexpr const char* kPrompt = "clicca per iniziare";

// The cell hovered: row 3, column 7.
constexpr int kRow = 3;
constexpr int kColumn = 7;
constexpr const char* kReadout = "3 x 7 = 21";

// Anti-aliased text has a core of pixels in the ink's own colour.
constexpr int kInkTolerance = 40;
constexpr int kInkPixelsOfAReadout = 20;

int inkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.rect().contains(x, y) && closeTo(image.pixel(x, y), kReadoutInk, kInkTolerance)) ++count;
    }
  }
  return count;
}

std::optional<long> numberIn(const AccessibleTree& tree, const char* name) {
  const AccessibleNode* node = tree.find(name);
  if (!node) return std::nullopt;
  long value = 0;
  const std::string& text = node->text;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class PupilRound : public ProgramOnDesktop {
protected:
  // Starts the program and clicks its start screen; true once the table shows.
  bool bringUpTheTable() {
    if (!startProgram() || !waitUntilReady()) return false;
    if (!waitForScreen("1-start-screen", [&](const QImage& image) { return showsAll(image, kStartScreen); })) {
      return false;
    }
    const auto onScreen = stage();
    if (!onScreen || !clickAt(onScreen->toScreen(kStartScreen.front().stage))) return false;
    return waitForScreen("2-table-screen", [&](const QImage& image) {
             return showsAll(image, kTableScreen) && showsNone(image, kStartScreen);
           }).has_value();
  }

  // Types answer into the answer box, where the pupil's typing replaces what it holds, and
  // clicks "VERIFICA"; true once the counts read right and wrong.
  bool answer(long value, const std::string& verdict, int right, int wrong, const std::string& shot) {
    if (!typeText(std::to_string(value))) return false;
    const auto typed = waitForTree("the answer box holds " + std::to_string(value),
                                   [&](const AccessibleTree& tree) { return numberIn(tree, kAnswer) == value; });
    if (!typed) return false;
    if (!clickAt(typed->find(kCheck)->centre())) return false;
    const bool judged = waitForTree("the verdict " + verdict + " and the counts " + std::to_string(right) + " and " +
                                        std::to_string(wrong),
                                    [&](const AccessibleTree& tree) {
                                      const AccessibleNode* said = tree.find(kVerdict);
                                      const AccessibleNode* rightCount = tree.find(kRightCount);
                                      const AccessibleNode* wrongCount = tree.find(kWrongCount);
                                      const AccessibleNode* focused = tree.focused();
                                      return said && rightCount && wrongCount && focused &&
                                             said->description == verdict &&
                                             rightCount->description == std::to_string(right) &&
                                             wrongCount->description == std::to_string(wrong) &&
                                             focused->name == kAnswer;
                                    }).has_value();
    screenshot(shot);
    return judged;
  }

  std::optional<long> product() {
    const auto tree = waitForTree("both factors show whole numbers", [](const AccessibleTree& tree) {
      return numberIn(tree, kFirstFactor) && numberIn(tree, kSecondFactor);
    });
    if (!tree) return std::nullopt;
    return *numberIn(*tree, kFirstFactor) * *numberIn(*tree, kSecondFactor);
  }
};

TEST_F(PupilRound, ReadsACellAndAnswersOneRightAndOneWrong) {
  ASSERT_TRUE(bringUpTheTable());
  const auto onScreen = stage();
  ASSERT_TRUE(onScreen);
  const QRect readout = onScreen->toScreen(kReadoutLeft, kReadoutTop, kReadoutRight, kReadoutBottom);
  // The click was over the header column: the readout is blank there.
  ASSERT_TRUE(waitForScreen("3-blank-readout", [&](const QImage& image) { return inkPixels(image, readout) == 0; }));
  ASSERT_TRUE(moveTo(onScreen->toScreen(bodyCellCentre(kRow, kColumn))));
  ASSERT_TRUE(waitForScreen("4-readout",
                            [&](const QImage& image) { return inkPixels(image, readout) >= kInkPixelsOfAReadout; }));

  // The click on the movie took the focus: the pupil clicks into the answer box and selects
  // what it holds before typing.
  const auto tree = waitForTree("the answer box is on the screen", [](const AccessibleTree& tree) {
    return tree.find(kAnswer) && tree.find(kCheck);
  });
  ASSERT_TRUE(tree);
  ASSERT_TRUE(clickAt(tree->find(kAnswer)->centre()));
  ASSERT_TRUE(pressKeys("ctrl+a"));

  const auto first = product();
  ASSERT_TRUE(first);
  ASSERT_TRUE(answer(*first, "ESATTO!", 1, 0, "5-right-answer"));
  // After a check the answer box has the focus with its text selected: typing replaces it.
  const auto second = product();
  ASSERT_TRUE(second);
  ASSERT_TRUE(answer(*second + 1, "SBAGLIATO!", 1, 1, "6-wrong-answer"));
}

// The movie control publishes the texts its movie shows as its accessible description.
TEST_F(PupilRound, HearsThePromptAndTheProductUnderThePointer) {
  ASSERT_TRUE(startProgram());
  ASSERT_TRUE(waitUntilReady());
  EXPECT_TRUE(waitForTree(std::string("the movie says \"") + kPrompt + "\"", [](const AccessibleTree& tree) {
    const AccessibleNode* movie = tree.find(kMovie);
    return movie && movie->description.find(kPrompt) != std::string::npos;
  }));
  ASSERT_TRUE(waitForScreen("1-start-screen", [&](const QImage& image) { return showsAll(image, kStartScreen); }));
  const auto onScreen = stage();
  ASSERT_TRUE(onScreen);
  ASSERT_TRUE(clickAt(onScreen->toScreen(kStartScreen.front().stage)));
  ASSERT_TRUE(waitForScreen("2-table-screen", [&](const QImage& image) { return showsAll(image, kTableScreen); }));
  ASSERT_TRUE(moveTo(onScreen->toScreen(bodyCellCentre(kRow, kColumn))));
  EXPECT_TRUE(waitForTree(std::string("the movie says \"") + kReadout + "\"", [](const AccessibleTree& tree) {
    const AccessibleNode* movie = tree.find(kMovie);
    return movie && movie->description.find(kReadout) != std::string::npos;
  }));
  screenshot("3-readout");
}

}  // namespace
}  // namespace quindra::e2e
