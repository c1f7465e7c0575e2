// The program right after start-up, as the pupil and a screen reader find it.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "testing/Polling.h"
#include "app/tests/ProgramOnDesktop.h"

namespace quindra::e2e {
namespace {

using testing_support::kStepTimeout;
using testing_support::pollUntil;

// Compared whole with the window's title, so the three spaces between the version and the address
// have to match too.
constexpr const char* kWindowTitle = "Quindra 1.0   www.quindra.example";
// The upper limit for both factors in the range check below, not just for the first.
constexpr int kLargestFirstFactor = 10;

// Compares characters, not pointers, since each element is a std::string.
bool contains(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The number only when the whole text is one: "7" gives 7, while "", "7 " and "+7" give nothing,
// as does a value too large for an int. A minus sign is accepted, so callers have to check the
// range themselves.
std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

using ProgramStart = ProgramOnDesktop;

TEST_F(ProgramStart, FillsTheWorkAreaUnderItsTitle) {
  ASSERT_TRUE(startProgram());
  ASSERT_TRUE(waitUntilReady());
  ScreenView& screen = desktop().screen();
  // The window manager maximises it: the frame, title bar included, covers the work area.
  const bool maximised = pollUntil(kStepTimeout, [&] {
    // States and geometry are read afresh in each poll and must agree in the same one, because a
    // window manager can set the maximised states before the window has its final size.
    const auto states = screen.windowStates(window());
    return contains(states, "_NET_WM_STATE_MAXIMIZED_VERT") && contains(states, "_NET_WM_STATE_MAXIMIZED_HORZ") &&
           screen.clientRect(window()).marginsAdded(screen.frameExtents(window())) == screen.workArea();
  });
  // Taken before the expectations, so the picture is there whether they pass or fail.
  screenshot("started");
  EXPECT_TRUE(maximised) << "client " << screen.clientRect(window()).width() << "x"
                         << screen.clientRect(window()).height() << " at " << screen.clientRect(window()).x() << ","
                         << screen.clientRect(window()).y() << ", work area " << screen.workArea().width() << "x"
                         << screen.workArea().height();
  EXPECT_EQ(screen.windowTitle(window()), kWindowTitle);
}

TEST_F(ProgramStart, AsksAFirstQuestionOnTheMoviesStartScreen) {
  ASSERT_TRUE(startProgram());
  ASSERT_TRUE(waitUntilReady());
  // Waits only for the three nodes to exist. Their values are checked once afterwards, on the tree
  // that met the condition, which is why find() is dereferenced for these names without another
  // null check.
  const auto tree = waitForTree("the factors are drawn", [](const AccessibleTree& tree) {
    return tree.find("Primo fattore") && tree.find("Secondo fattore") && tree.find("Risultato");
  });
  ASSERT_TRUE(tree);
  for (const char* factor : {"Primo fattore", "Secondo fattore"}) {
    const auto value = wholeNumber(tree->find(factor)->text);
    ASSERT_TRUE(value) << factor << " shows \"" << tree->find(factor)->text << "\"";
    EXPECT_GE(*value, 0) << factor;
    EXPECT_LE(*value, kLargestFirstFactor) << factor;
  }
  EXPECT_EQ(tree->find("Risultato")->text, "0");
  EXPECT_TRUE(tree->find("Risultato")->has("focused"));
  // The wait above does not cover this node, so it is asserted before it is dereferenced.
  ASSERT_TRUE(tree->find("Esito"));
  EXPECT_EQ(tree->find("Esito")->description, "");

  EXPECT_TRUE(waitForScreen("start-screen", [&](const QImage& image) { return showsAll(image, kStartScreen); }));
}

// The count panes publish their captions as their accessible descriptions.
TEST_F(ProgramStart, CountsReadZero) {
  ASSERT_TRUE(startProgram());
  ASSERT_TRUE(waitUntilReady());
  // Either node may be absent from an early tree, so both pointers are tested before their
  // descriptions are read; a missing one just means another wait.
  EXPECT_TRUE(waitForTree("both counts read \"0\"", [](const AccessibleTree& tree) {
    const AccessibleNode* right = tree.find("Risposte esatte");
    const AccessibleNode* wrong = tree.find("Risposte sbagliate");
    return right && wrong && right->description == "0" && wrong->description == "0";
  }));
}

}  // namespace
}  // namespace quindra::e2e
