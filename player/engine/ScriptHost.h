// What the display side of the engine needs from scripting: running action blocks, calling
// event handlers, and reading the variables that text fields show. The AVM1 bridge
// implements it; tests put in fakes to watch the timeline alone.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quindra::engine {

inline constexpr std::array<std::string_view, 7> kButtonEventHandlers = {
    "onPress", "onRelease", "onReleaseOutside", "onRollOver", "onRollOut", "onDragOver", "onDragOut"};

inline constexpr std::string_view kUnloadHandler = "onUnload";

class DisplayObject;
class MovieClip;

}  // namespace quindra::engine

namespace quindra::avm1 {
class PropertyMap;
}  // namespace quindra::avm1

namespace quindra::engine {

// What the host tells the scripts' Mouse and Key listeners of.
enum class InputEvent { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp };

class ScriptHost {
public:
  virtual ~ScriptHost() = default;
  // Runs a frame script or a button's actions with target as the current timeline.
  virtual void runActions(MovieClip& target, std::span<const std::uint8_t> actions) = 0;
  // Calls the object's handler property of that name (onEnterFrame, onPress ...) when it has one.
  virtual void callHandler(DisplayObject& object, std::string_view name) = 0;
  // Whether the object has a handler for a button event (kButtonEventHandlers): a
  // function, its own or inherited. Asked of every clip on each pointer event.
  virtual bool hasButtonHandler(DisplayObject& object) = 0;
  // The text of the variable a field is bound to: path as the field names it ("displaynum",
  // "_root.colTxt"), looked up from scope. nullopt when there is no such variable.
  virtual std::optional<std::string> variableText(MovieClip& scope, std::string_view path) = 0;
  // variableText's answer, with a stamp when the text depends on nothing but scope's own
  // variables (path names one of them, and it holds no object): while variablesStamp(scope)
  // gives that stamp, reading again gives the same text.
  struct VariableReading {
    std::optional<std::string> text;
    std::optional<std::uint64_t> stamp;
  };
  virtual VariableReading readVariable(MovieClip& scope, std::string_view path) {
    return {variableText(scope, path), std::nullopt};
  }
  // The stamp of scope's own variables as they are now; nullopt from a host that cannot tell.
  virtual std::optional<std::uint64_t> variablesStamp(MovieClip& /*scope*/) { return std::nullopt; }
  // The map of scope's own variables, whose stamp variablesStamp gives, for a listener that
  // would hear of its writes; nullptr from a host that cannot tell.
  virtual avm1::PropertyMap* variablesOf(MovieClip& /*scope*/) { return nullptr; }
  // Gives that variable the text when it does not exist (a field placed with its initial text).
  virtual void initVariable(MovieClip& /*scope*/, std::string_view /*path*/, const std::string& /*text*/) {}
  // Gives a clip of a linked symbol the class registered for its linkage name: the class's
  // prototype, then a call of its constructor. Nothing for a host without classes.
  virtual void constructClip(MovieClip& clip) { (void)clip; }
  // A count that moves on whenever a script may have changed variables or handlers since it
  // was last read, so that what was read of them before still holds while it stands.
  // nullopt from a host that cannot tell: everything is asked again each time.
  virtual std::optional<std::uint64_t> scriptStateVersion() const { return std::nullopt; }
  // A count that moves on whenever an object may have gained a handler it did not have: a
  // name given to any script object or a prototype replaced. While it stands, an object that
  // mayHaveHandler said no of still has no such handler. nullopt from a host that cannot tell.
  virtual std::optional<std::uint64_t> handlerNamesVersion() const { return std::nullopt; }
  // False only when the object surely has no handler of that name, so that the frame tick
  // can leave it out; asks nothing of scripts.
  virtual bool mayHaveHandler(DisplayObject& /*object*/, std::string_view /*name*/) { return true; }
  // Whether mayHaveHandler may say yes of any button event's handler (kButtonEventHandlers).
  virtual bool mayHaveButtonHandler(DisplayObject& object) {
    return std::ranges::any_of(kButtonEventHandlers,
                               [&](std::string_view name) { return mayHaveHandler(object, name); });
  }
  // Tells every clip's handler of a pointer event (onMouseDown ...) and the listeners of
  // the pointer or the keyboard; the state is already in the stage context. Hosts without
  // handlers ignore it.
  virtual void broadcastInput(InputEvent) {}
  // Tells the scripts the host shows the stage at another size (StageContext::viewSize).
  virtual void stageResized() {}
  // Runs the scripts' intervals (setInterval) that the movie's timer has come to.
  virtual void runTimers() {}
  // Hands the files that scripts asked for before this frame to their callbacks.
  virtual void deliverLoads() {}
  // Whether the scripts wait for something a later frame brings: an interval, a file asked
  // for, a loaded movie's onLoadInit. True from a host that cannot tell.
  virtual bool waitsForFrames() const { return true; }
};

}  // namespace quindra::engine
