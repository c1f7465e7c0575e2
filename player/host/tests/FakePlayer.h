// A stand-in player module for the host's tests: it does what the test tells it and writes a
// line for each call it gets. The test executable defines the two functions below, and the
// module, loaded into it, calls them.
#pragma once

#include <string>

#include "player/module/PlayerApi.h"

namespace quindra::host::testing {

struct FakePlayerScript {
  int majorVersion = 7;
  module::Activation activation = module::Activation::Active;
  std::string loadError;  // the failure loadMovie reports; none when empty
  std::string playError;
  std::string gotoError;
  double frameRate = 50;
  canvas::RectF stage{0, 0, 550, 600};  // of each movie loaded
  bool ticksChange = false;  // whether each tick reports tickDirty as changed
  canvas::RectF tickDirty{};
  canvas::Color background{0x00, 0x66, 0xFF, 255};
  std::string traceOnTick;  // a line each tick traces; none when empty
  std::string spokenText;   // what the stage says in words
  bool still = false;       // what isStill answers
};

}  // namespace quindra::host::testing

extern "C" quindra::host::testing::FakePlayerScript* quindra_fake_player_script();
extern "C" void quindra_fake_player_record(const char* line);
