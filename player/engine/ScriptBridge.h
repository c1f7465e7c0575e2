// The engine's scripting side: an AVM1 runtime and interpreter whose host objects are the
// stage's clips, buttons and text fields. Frame scripts and button actions run here, with
// their target clip; handlers are the objects' function properties; a text field's bound
// variable is read from the variables of the clip its path names. A script that fails or
// runs away ends alone and is reported; the player goes on.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "player/avm1/Interpreter.h"
#include "player/avm1/Runtime.h"
#include "player/engine/InputObjects.h"
#include "player/engine/MovieLoading.h"
#include "player/engine/ClipClasses.h"
#include "player/engine/ScriptHost.h"
#include "player/engine/ScriptTimers.h"
#include "player/engine/StageContext.h"
#include "player/engine/TextFormatClass.h"

namespace quindra::avm1 {
class ArrayObject;
}  // namespace quindra::avm1

namespace quindra::engine {

class ScriptBridge final : public ScriptHost {
public:
  ScriptBridge(StageContext& context, avm1::RuntimeLimits limits = {});
  ScriptBridge(const ScriptBridge&) = delete;
  ScriptBridge& operator=(const ScriptBridge&) = delete;

  // Whoever reaches the runtime may change what scripts see: the state's version moves on.
  avm1::Runtime& runtime() {
    ++m_stateVersion;
    return m_runtime;
  }
  StageContext& context() const { return m_context; }
  const TextFormatClass& textFormats() const { return m_textFormats; }

  // The script object standing for the display object, made on first use.
  avm1::Object* objectOf(DisplayObject& object);
  // The same as a value: undefined for no object.
  avm1::Value valueOf(DisplayObject* object);
  // The display object a script value stands for, or nullptr.
  static DisplayObject* displayObjectOf(const avm1::Value& value);

  void runActions(MovieClip& target, std::span<const std::uint8_t> actions) override;
  void callHandler(DisplayObject& object, std::string_view name) override;
  bool hasButtonHandler(DisplayObject& object) override;
  std::optional<std::string> variableText(MovieClip& scope, std::string_view path) override;
  VariableReading readVariable(MovieClip& scope, std::string_view path) override;
  std::optional<std::uint64_t> variablesStamp(MovieClip& scope) override;
  avm1::PropertyMap* variablesOf(MovieClip& scope) override;
  void initVariable(MovieClip& scope, std::string_view path, const std::string& text) override;
  std::optional<std::uint64_t> scriptStateVersion() const override { return m_stateVersion; }
  std::optional<std::uint64_t> handlerNamesVersion() const override {
    return avm1::PropertyMap::namesAddedVersion();
  }
  bool mayHaveHandler(DisplayObject& object, std::string_view name) override;
  bool mayHaveButtonHandler(DisplayObject& object) override;
  void constructClip(MovieClip& clip) override { constructClip(clip, avm1::Value::undefined()); }
  // The same, with the members of an init object given before the constructor runs.
  void constructClip(MovieClip& clip, const avm1::Value& initObject);
  void broadcastInput(InputEvent event) override;
  void stageResized() override;
  void runTimers() override;
  void deliverLoads() override;
  bool waitsForFrames() const override;
  // Calls the object's method as a script of its own, reporting a failure.
  void callMethod(const avm1::Value& object, std::string_view name, std::span<const avm1::Value> args);

private:
  // The clips holding the event's handler and the listeners of its object hear of it.
  void tellListeners(InputEvent event);
  // Whether start or its prototypes have a slot named like a button handler.
  bool chainNamesButtonHandler(const avm1::Object* start);
  // The prototype an object of its kind has until scripts reach it.
  const avm1::Object* prototypeOf(const DisplayObject& object) const;
  // What broadcaster's _listeners holds when it is an array, as a script reads it.
  const avm1::ArrayObject* listenersOf(InputEvent event, avm1::Object& broadcaster);
  // The key last pressed edits the input field that has the focus; its listeners hear
  // onChanged of a change.
  void typeIntoFocusedField();
  // The object holding the variable a field's path names from scope, and its name there;
  // a null object when the path leads nowhere.
  std::pair<avm1::Object*, std::string_view> variableSlot(MovieClip& scope, std::string_view path);
  avm1::CodeBuffer codeFor(std::span<const std::uint8_t> actions);
  const std::vector<std::weak_ptr<MovieClip>>& clipsHolding(InputEvent event, std::string_view handler);
  void reportFailure(const avm1::ScriptOutcome& outcome, std::string_view what, const DisplayObject& where);

  StageContext& m_context;
  avm1::Runtime m_runtime;
  avm1::Interpreter m_interpreter;
  ClipClasses m_classes;
  TextFormatClass m_textFormats;
  avm1::Object* m_clipPrototype = nullptr;
  avm1::Object* m_buttonPrototype = nullptr;
  avm1::Object* m_textFieldPrototype = nullptr;
  avm1::Object* m_objectPrototype = nullptr;
  std::uint64_t m_stateVersion = 0;  // moves on as scripts run
  InputObjects m_input;
  avm1::Object* m_stage = nullptr;
  // The clips that may hold each pointer handler (by InputEvent), found again only once some
  // object gained a name or a display list changed: pointer moves ask often.
  struct PointerHandlerClips {
    std::uint64_t namesVersion = 0;
    std::uint64_t displayListVersion = 0;
    bool known = false;
    std::vector<std::weak_ptr<MovieClip>> clips;
  };
  static constexpr std::size_t kInputEvents = static_cast<std::size_t>(InputEvent::KeyUp) + 1;
  std::array<PointerHandlerClips, kInputEvents> m_pointerHandlerClips;
  // The listeners array of each event's input object, found where a read of it looks first
  // (its own slot, no getter) when its variables stood at stamp; nothing while stamp is 0.
  struct KnownListeners {
    std::uint64_t stamp = 0;
    const avm1::ArrayObject* array = nullptr;
  };
  std::array<KnownListeners, kInputEvents> m_knownListeners;
  ScriptTimers m_timers;
  std::unique_ptr<MovieLoading> m_movieLoading;
  // Whether a prototype holds a button handler itself, learnt since the last script ran:
  // only scripts change prototypes, and pointer events ask of every clip.
  std::map<const avm1::Object*, bool> m_prototypesWithButtonHandlers;
  // chainNamesButtonHandler's answers, learnt while the scripts' state and the handler names'
  // version stood at m_chainsNamedAt: a walk over the stage asks of every clip's prototypes.
  std::map<const avm1::Object*, bool> m_chainsNamingButtonHandlers;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> m_chainsNamedAt;
  // The movie's action blocks as the interpreter keeps code, made once per block.
  std::map<const std::uint8_t*, avm1::CodeBuffer> m_code;
};

}  // namespace quindra::engine
