// A script host that runs nothing but logs what the engine asks of it, answers bound
// variables from a table, and lets a test react to a script or handler.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "player/engine/MovieClip.h"
#include "player/engine/ScriptHost.h"

namespace quindra::engine::testing {

// "_root" for the main timeline, else the instance name.
inline std::string nameOf(const DisplayObject& object) {
  return object.name().empty() && !object.parent() ? "_root" : object.name();
}

class FakeScripts final : public ScriptHost {
public:
  // Log lines: "run <target> #<first action byte>" and "<handler> <object>".
  std::vector<std::string> log;
  // Keyed by "<scope name> <path>".
  std::map<std::string, std::string> variables;
  std::function<void(MovieClip& target, std::uint8_t marker)> onRun;
  std::function<void(DisplayObject& object, std::string_view handler)> onHandler;
  // Handlers logged; onEnterFrame is left out unless asked for, to keep logs short.
  bool logEnterFrame = false;
  // The handlers objects have, as "<handler> <object>".
  std::set<std::string> handlers;
  // What handlerNamesVersion answers; while unset the engine asks every object each time.
  std::optional<std::uint64_t> namesVersion;
  // The objects mayHaveHandler was asked of, by name.
  std::vector<std::string> handlerAsks;

  void runActions(MovieClip& target, std::span<const std::uint8_t> actions) override {
    const std::uint8_t marker = actions.empty() ? 0 : actions.front();
    log.push_back("run " + nameOf(target) + " #" + std::to_string(marker));
    if (onRun) onRun(target, marker);
  }
  void callHandler(DisplayObject& object, std::string_view name) override {
    if (name != "onEnterFrame" || logEnterFrame) log.push_back(std::string(name) + " " + nameOf(object));
    if (onHandler) onHandler(object, name);
  }
  bool hasButtonHandler(DisplayObject& object) override {
    return std::any_of(kButtonEventHandlers.begin(), kButtonEventHandlers.end(), [&](std::string_view name) {
      return handlers.contains(std::string(name) + " " + nameOf(object));
    });
  }
  std::optional<std::uint64_t> handlerNamesVersion() const override { return namesVersion; }
  bool mayHaveHandler(DisplayObject& object, std::string_view name) override {
    handlerAsks.push_back(nameOf(object));
    return handlers.contains(std::string(name) + " " + nameOf(object));
  }
  std::optional<std::string> variableText(MovieClip& scope, std::string_view path) override {
    const auto found = variables.find(nameOf(scope) + " " + std::string(path));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  }
};

}  // namespace quindra::engine::testing
