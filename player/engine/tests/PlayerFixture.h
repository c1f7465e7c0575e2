// A player with the fake script host, and ways to read its display lists in tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/engine/Depth.h"
#include "player/engine/Player.h"
#include "player/engine/tests/FakeScripts.h"
#include "player/engine/tests/MovieBuilder.h"
#include "player/engine/tests/PlayerInternals.h"

namespace quindra::engine::testing {

class PlayerFixture : public ::testing::Test {
protected:
  PlayerFixture() { PlayerInternals::setScriptHost(player, &scripts); }

  void load(const Frames& frames) { player.load(bytes(frames)); }
  MovieClip& root() { return *PlayerInternals::root(player); }
  MovieClip& clip(const std::string& name) {
    auto* found = dynamic_cast<MovieClip*>(root().childNamed(name));
    if (!found) throw std::runtime_error("no clip " + name);
    return *found;
  }

  // "depth:character@x,y" per child, timeline depths as the file gives them, positions in
  // pixels; script depths are shown as "s<depth>".
  static std::vector<std::string> layout(const DisplayContainer& container) {
    std::vector<std::string> out;
    for (const auto& [depth, child] : container.children()) {
      const std::string where = isScriptDepth(depth) ? "s" + std::to_string(depth)
                                                     : std::to_string(depth + kTimelineDepthOffset);
      out.push_back(where + ":" + std::to_string(child->characterId()) + "@" +
                    std::to_string(static_cast<int>(child->matrix().tx / kTwips)) + "," +
                    std::to_string(static_cast<int>(child->matrix().ty / kTwips)));
    }
    return out;
  }

  FakeScripts scripts;
  Player player;
};

using Lines = std::vector<std::string>;

}  // namespace quindra::engine::testing
