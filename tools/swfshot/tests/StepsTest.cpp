// The step language read from JSON: every step form, the reference player's object form,
// and step files that are refused with the step and the fault named.
#include "tools/swfshot/Steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quindra::swfshot {
namespace {

using Action = PointerStep::Action;

TEST(StepsTest, ReadsEveryStepForm) {
  const struct {
    const char* json;
    std::vector<Step> steps;
  } cases[] = {
      {"[]", {}},
      {R"([{"move": [1, 2]}, {"down": [3.5, 4]}, {"up": [5, 6]}, {"click": [-7, 8e2]}])",
       {PointerStep{Action::Move, {1, 2}}, PointerStep{Action::Down, {3.5, 4}}, PointerStep{Action::Up, {5, 6}},
        PointerStep{Action::Click, {-7, 800}}}},
      {R"([{"wait": 250}, {"wait": 0.5}, {"shot": "start screen"}])",
       {WaitStep{250}, WaitStep{0.5}, ShotStep{"start screen"}}},
      {R"({"config": {"scale": "noScale"}, "steps": [{"wait": 0}]})", {WaitStep{0}}},
      {R"([{"key": "Enter"}, {"key": "a"}, {"key": "ArrowLeft"}, {"key": "F5"}])",
       {KeyStep{{{13, 13}}, 0}, KeyStep{{{65, 97}}, 0}, KeyStep{{{37, 0}}, 0}, KeyStep{{{116, 0}}, 0}}},
      {R"([{"type": "4 x"}, {"type": "", "delay": 5}])",
       {KeyStep{{{52, 52}, {32, 32}, {88, 120}}, 30}, KeyStep{{}, 5}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseSteps(c.json), c.steps) << c.json;
  }
}

TEST(StepsTest, RefusesBadFilesNamingTheFault) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"", "not JSON"},
      {"[{\"wait\": 1}", "not JSON"},
      {R"({"wait": 1})", "expected an array of steps"},
      {R"({"steps": {"wait": 1}})", "expected an array of steps"},
      {"[1]", "step 1: a step is an object with exactly one member"},
      {"[{}]", "step 1: a step is an object with exactly one member"},
      {R"([{"wait": 1}, {"move": [1, 2], "steps": 5}])", "step 2: a step is an object with exactly one member"},
      {R"([{"wait": 1}, {"move": [1]}])", "step 2: \"move\" needs [x, y]"},
      {R"([{"down": [1, 2, 3]}])", "step 1: \"down\" needs [x, y]"},
      {R"([{"up": ["1", 2]}])", "step 1: \"up\" needs [x, y]"},
      {R"([{"click": {"x": 1, "y": 2}}])", "step 1: \"click\" needs [x, y]"},
      {R"([{"wait": -1}])", "step 1: \"wait\" needs a number of milliseconds"},
      {R"([{"wait": "100"}])", "step 1: \"wait\" needs a number of milliseconds"},
      {R"([{"wait": 1e12}])", "step 1: \"wait\" needs a number of milliseconds"},
      {R"([{"shot": ""}])", "step 1: \"shot\" needs a picture name"},
      {R"([{"shot": "../outside"}])", "step 1: \"shot\" needs a picture name"},
      {R"([{"shot": "a/b"}])", "step 1: \"shot\" needs a picture name"},
      {R"([{"shot": ".."}])", "step 1: \"shot\" needs a picture name"},
      {R"([{"shot": 3}])", "step 1: \"shot\" needs a picture name"},
      {R"([{"press": "Enter"}])", "step 1: unknown step \"press\""},
      {R"([{"key": "Enterr"}])", "step 1: \"key\" needs a key name"},
      {R"([{"key": "F13"}])", "step 1: \"key\" needs a key name"},
      {R"([{"key": 13}])", "step 1: \"key\" needs a key name"},
      {R"([{"key": "Enter", "delay": 5}])", "step 1: a step is an object with exactly one member"},
      {R"([{"type": 42}])", "step 1: \"type\" needs a text"},
      {R"([{"type": "42", "delay": -1}])", "step 1: \"delay\" needs a number of milliseconds"},
      {R"([{"type": "42", "wait": 1}])", "step 1: a step is an object with exactly one member"},
  };
  for (const auto& c : cases) {
    try {
      parseSteps(c.json);
      ADD_FAILURE() << c.json << ": accepted";
    } catch (const StepError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.json << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace quindra::swfshot
