// Every way of closing the window ends the program at once with exit code 0.
#include <gtest/gtest.h>

#include "app/tests/ProgramOnDesktop.h"

namespace quindra::e2e {
namespace {

enum class Closing { AltF4, EsciButton, WindowManager };

// name becomes the last part of the test's name, so it must hold only characters that GoogleTest
// accepts there.
struct ClosingCase {
  const char* name;
  Closing way;
};

class ProgramClose : public ProgramOnDesktop, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ProgramClose, EndsWithExitCodeZero) {
  ASSERT_TRUE(startProgram());
  // Keys go to the window that has the input focus, so the window must be active before Alt+F4 is
  // sent.
  ASSERT_TRUE(waitUntilReady());
  switch (GetParam().way) {
    case Closing::AltF4:
      ASSERT_TRUE(pressKeys("alt+F4"));
      break;
    case Closing::EsciButton: {
      const auto tree = waitForTree("the button \"ESCI\" is on the screen", [](const AccessibleTree& tree) {
        const AccessibleNode* button = tree.find("Esci", "push button");
        // The click below goes to the centre of these extents, which an empty rectangle would not
        // give.
        return button && !button->extents.isEmpty();
      });
      ASSERT_TRUE(tree);
      ASSERT_TRUE(clickAt(tree->find("Esci")->centre()));
      break;
    }
    case Closing::WindowManager:
      desktop().screen().requestClose(window());
      break;
  }
  // Nothing comes back while the program still runs, so this is asserted before the exit is looked
  // at.
  const auto ended = waitForExit();
  ASSERT_TRUE(ended) << "the program did not end";
  EXPECT_TRUE(ended->exited && ended->code == 0) << ended->describe();
}

// Gives names such as EveryWay/ProgramClose.EndsWithExitCodeZero/AltF4.
INSTANTIATE_TEST_SUITE_P(EveryWay, ProgramClose,
                         ::testing::Values(ClosingCase{"AltF4", Closing::AltF4},
                                           ClosingCase{"EsciButton", Closing::EsciButton},
                                           ClosingCase{"WindowManagersClose", Closing::WindowManager}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quindra::e2e
