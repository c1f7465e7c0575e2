// What a screen reader gets of the window over AT-SPI: every control by its Italian name, in a
// role that tells the pupil what to do with it.
#include <gtest/gtest.h>

#include "app/tests/ProgramOnDesktop.h"

namespace quindra::e2e {
namespace {

struct NamedControl {
  const char* name;
  const char* role;  // empty where any role will do
};

constexpr NamedControl kControls[] = {
    {"Tavola pitagorica", ""},
    {"Comandi", ""},
    {"Primo fattore", "text"},
    {"Secondo fattore", "text"},
    {"Risultato", "text"},
    {"Verifica", "push button"},
    {"Azzera", "push button"},
    {"Esci", "push button"},
    {"Esito", ""},
    {"Risposte esatte", ""},
    {"Risposte sbagliate", ""},
    {"Calcolatrice", "text"},
};

constexpr const char* kLevelName = "Livello";

using ScreenReader = ProgramOnDesktop;

TEST_F(ScreenReader, GetsEveryControlByItsName) {
  ASSERT_TRUE(startProgram());
  ASSERT_TRUE(waitUntilReady());
  const auto tree = waitForTree("the panel's controls are published", [](const AccessibleTree& tree) {
    return tree.find("Calcolatrice") != nullptr;
  });
  ASSERT_TRUE(tree);
  for (const NamedControl& control : kControls) {
    const AccessibleNode* node = tree->find(control.name);
    ASSERT_TRUE(node) << "no accessible object named \"" << control.name << "\"";
    EXPECT_TRUE(node->has("showing")) << control.name;
    if (*control.role) {
      EXPECT_EQ(node->role, control.role) << control.name;
    }
  }
  // An editable combo box publishes its text ("0-10") as its name: the level box is named
  // by the label it is labelled by, or carries the name itself.
  EXPECT_TRUE(tree->findLabelled(kLevelName, "combo box")) << "no combo box named or labelled \"" << kLevelName << "\"";
}

}  // namespace
}  // namespace quindra::e2e
