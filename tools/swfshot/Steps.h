// The step language of a shot run, shared with the reference player's scripts: pointer
// actions in stage pixels, keys, waits in milliseconds, and shots that name a picture.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "player/canvas/Geometry.h"
#include "player/engine/InputState.h"

namespace quindra::swfshot {

struct PointerStep {
  enum class Action : std::uint8_t { Move, Down, Up, Click };
  Action action = Action::Move;
  canvas::Point at;
  bool operator==(const PointerStep&) const = default;
};

struct WaitStep {
  double milliseconds = 0;
  bool operator==(const WaitStep&) const = default;
};

// Writes a picture named name.png; the name is a plain file name, no folders.
struct ShotStep {
  std::string name;
  bool operator==(const ShotStep&) const = default;
};

// Keys pressed and released one after the other, each held for holdMilliseconds: one for
// "key", one per character for "type".
struct KeyStep {
  std::vector<engine::KeyStroke> keys;
  double holdMilliseconds = 0;
  bool operator==(const KeyStep&) const = default;
};

using Step = std::variant<PointerStep, WaitStep, ShotStep, KeyStep>;

// A step file that cannot be run: what is wrong and which step (counted from 1) has it.
class StepError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A JSON array of steps, or an object whose "steps" member is one (any other member, such
// as the reference player's "config", is left to that player). Each step is an object with
// exactly one of: "move", "down", "up", "click": [x, y]; "wait": ms; "shot": "name";
// "key": "Enter" (a key name, see KeyNames.h); "type": "text", which may have "delay": ms
// beside it, how long each key is held (30 unless given).
std::vector<Step> parseSteps(const QByteArray& json);

}  // namespace quindra::swfshot
