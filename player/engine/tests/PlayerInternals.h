// What tests reach inside a player beyond what a host sees: its script bridge, its main
// timeline, its stage context, and a script host of the test's own in place of the bridge.
#pragma once

#include "player/engine/MovieClip.h"
#include "player/engine/Player.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/StageContext.h"

namespace quindra::engine::testing {

class PlayerInternals {
public:
  // The AVM1 side of the current movie.
  static ScriptBridge& scriptBridge(Player& player) { return *player.m_bridge; }
  // The main timeline; nullptr without a movie.
  static MovieClip* root(const Player& player) { return player.m_root.get(); }
  static StageContext& context(Player& player) { return player.m_context; }
  // The scripts go to host instead (nullptr goes back to the player's own); it must
  // outlive its use.
  static void setScriptHost(Player& player, ScriptHost* host) { player.setScriptHost(host); }
};

}  // namespace quindra::engine::testing
