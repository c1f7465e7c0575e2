/*
 * Connects the display list to the script runtime. A display object gets its script object on
 * first use, through objectOf, and frame scripts, handlers, constructors, timers and load
 * callbacks then run against such objects, a failure ending as one line in the context's report.
 * In the other direction it answers the display side's questions about variables and handlers,
 * reading property slots directly where no script may run. Frequent questions are answered from
 * kept results, which hold while counters such as m_stateVersion, the names-added version, a map's
 * write stamp or the display list's version stand still. Code added here that lets a script run
 * has to move m_stateVersion on, or old answers outlive the change.
 */
#include "player/engine/ScriptBridge.h"

#include <algorithm>
#include <string>
#include <vector>

#include "player/avm1/ArrayObject.h"
#include "player/avm1/Broadcaster.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/HostProxy.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/TargetPath.h"
#include "player/avm1/Utf16.h"
#include "player/engine/Button.h"
#include "player/engine/ClipMethods.h"
#include "player/engine/ClipScriptObject.h"
#include "player/engine/ColorObject.h"
#include "player/engine/ControlScriptObjects.h"
#include "player/engine/FieldMethods.h"
#include "player/engine/FieldProperties.h"
#include "player/engine/FieldTyping.h"
#include "player/engine/MovieClip.h"
#include "player/engine/MovieDefinition.h"
#include "player/engine/StageObject.h"
#include "player/engine/TextField.h"

namespace quindra::engine {

namespace {

using avm1::Value;

// What a field's listeners, itself the first, are told once a key typed into it changed its text.
constexpr std::string_view kChangedHandler = "onChanged";

// As far as the runtime follows a prototype chain (a script may make one a loop).
constexpr std::size_t kMostPrototypesSearched = 256;

bool isFunction(const Value& value) {
  const avm1::Object* object = value.objectOrNull();
  return object && object->isCallable();
}

// Among the object's own properties: a function under a button event's name. Most objects
// hold no function at all, which is quick to see.
bool holdsButtonHandler(const avm1::Object& object) {
  // One pass over the values settles the common case; only an object holding some function pays
  // for the seven look-ups by name. The second step is still needed: an object whose one function
  // is onEnterFrame passes the first test and fails the second.
  bool anyFunction = false;
  object.properties().forEachValue([&](const Value& value) { anyFunction = anyFunction || isFunction(value); });
  if (!anyFunction) return false;
  return std::any_of(kButtonEventHandlers.begin(), kButtonEventHandlers.end(), [&](std::string_view name) {
    const avm1::PropertyMap::Slot* slot = object.properties().find(name);
    return slot && isFunction(slot->value);
  });
}

// Whether the object has a slot of its own named like a button handler, whatever it holds.
bool namesButtonHandler(const avm1::Object& object) {
  const avm1::PropertyMap& names = object.properties();
  return names.size() > 0 && std::ranges::any_of(kButtonEventHandlers, [&](std::string_view name) {
           return names.find(name) != nullptr;
         });
}

// Whether the object or its prototypes have a slot of that name, whatever it holds. Only a
// slot can give a function: what a display object answers for itself (its children and
// properties) never is one, so a handler no slot names needs no look-up.
bool slotNamed(const avm1::Object& object, std::string_view name) {
  // Counts the object itself, so at most 256 objects are looked at. With a chain such as a, b, a
  // the walk would otherwise never end.
  std::size_t hops = 0;
  for (const avm1::Object* at = &object; at && hops < kMostPrototypesSearched; at = at->prototype(), ++hops) {
    if (at->properties().find(name)) return true;
  }
  return false;
}

// A class on the global object with an empty prototype, for objects whose methods are all
// in their properties.
avm1::Object* installPlainClass(avm1::Runtime& runtime, std::string_view name) {
  avm1::Object* prototype = runtime.newObject();
  avm1::installClass(runtime, {.name = name,
                               .prototype = prototype,
                               .call = [](avm1::Runtime&, const Value&, std::span<const Value>) {
                                 // Calling the class does nothing: the class is there so that
                                 // scripts can reach its prototype and add to it.
                                 return Value::undefined();
                               }});
  return prototype;
}

// The text a bound field shows for a value: primitives convert as scripts convert them;
// objects give their own string without running script methods.
std::string fieldText(avm1::Runtime& runtime, const Value& value) {
  avm1::Object* object = value.objectOrNull();
  if (!object) return avm1::toString(runtime, value);
  // An object wrapping the number 5 shows 5, like the plain number. Only an object with neither a
  // wrapped primitive nor a string of its own falls through to the fixed text.
  if (auto primitive = object->wrappedPrimitive()) return avm1::toString(runtime, *primitive);
  return object->intrinsicString().value_or("[object Object]");
}

}  // namespace

// Members are built in the order the class declares them, so m_runtime has to stay declared ahead
// of the interpreter, classes, text formats and timers that take it. The callbacks given out here
// capture this, so the bridge must stay at one address; its deleted copy operations see to that.
ScriptBridge::ScriptBridge(StageContext& context, avm1::RuntimeLimits limits)
    : m_context(context),
      m_runtime(limits),
      m_interpreter(m_runtime),
      m_classes(m_runtime, m_interpreter),
      m_textFormats(m_runtime),
      m_timers(m_runtime, m_interpreter, [this](const avm1::ScriptOutcome& outcome) {
        // A failed interval is reported against the root clip; while there is no root, the failure
        // is dropped.
        if (m_context.root) reportFailure(outcome, "interval", *m_context.root);
      }) {
  // The installers get the bridge while it is still being built, so they can rely only on what was
  // set up before them. MovieLoading takes the clip prototype by value of the pointer and must
  // come after it is set.
  m_clipPrototype = installClipMethods(*this);
  m_movieLoading = std::make_unique<MovieLoading>(*this, m_clipPrototype);
  m_buttonPrototype = installPlainClass(m_runtime, "Button");
  m_textFieldPrototype = installFieldMethods(*this);
  m_objectPrototype = m_runtime.objectPrototype();
  m_input = installInputObjects(*this);
  installColorClass(*this);
  m_stage = installStageObject(*this);
  m_runtime.loads().setDiagnosticSink([this](std::string_view message) { m_context.report(message); });
  // A script may overwrite the classes on the global object; the prototypes stay.
  for (avm1::Object* prototype : {m_clipPrototype, m_buttonPrototype, m_textFieldPrototype}) {
    m_runtime.addRoot(prototype);
  }
}

// Works in two halves: the host object, kept by the display object, and its script side, made by
// the runtime. They are tested separately, so a host object without a script side gets one without
// being made again. While both stand, each call gives the same pointer, and scripts see one
// identity per display object.
avm1::Object* ScriptBridge::objectOf(DisplayObject& object) {
  if (!object.scriptObject()) {
    switch (object.kind()) {
      case DisplayKind::MovieClip:
        object.setScriptObject(
            std::make_shared<ClipScriptObject>(*this, static_cast<MovieClip&>(object), m_clipPrototype));
        break;
      case DisplayKind::Button:
        object.setScriptObject(
            std::make_shared<ButtonScriptObject>(*this, static_cast<Button&>(object), m_buttonPrototype));
        break;
      case DisplayKind::TextField:
        object.setScriptObject(
            std::make_shared<TextFieldScriptObject>(*this, static_cast<TextField&>(object), m_textFieldPrototype));
        break;
      default:
        object.setScriptObject(std::make_shared<DisplayScriptObject>(*this, object, m_objectPrototype));
        break;
    }
  }
  // The cast is unchecked: whatever is given to setScriptObject has to be a DisplayScriptObject.
  auto& host = static_cast<DisplayScriptObject&>(*object.scriptObject());
  if (!host.scriptSide()) {
    host.setScriptSide(m_runtime.wrapHost(object.scriptObject()));
    // A field is the first listener of its own changes.
    if (object.kind() == DisplayKind::TextField) {
      // Done only when the script side is made, so listeners that a script adds later are not
      // wiped by another call. typeIntoFocusedField relies on this entry to reach the field's own
      // onChanged.
      const Value self = Value::object(host.scriptSide());
      host.scriptSide()->define(avm1::kListenersName, Value::object(m_runtime.newArray({self})));
    }
  }
  return host.scriptSide();
}

Value ScriptBridge::valueOf(DisplayObject* object) {
  return object ? Value::object(objectOf(*object)) : Value::undefined();
}

// Each step passes null on: a primitive has no object, an ordinary object is no proxy, and a
// proxy's host may be something other than a display object. The result is a borrowed pointer.
DisplayObject* ScriptBridge::displayObjectOf(const Value& value) {
  const auto* proxy = dynamic_cast<const avm1::HostProxy*>(value.objectOrNull());
  if (!proxy) return nullptr;
  const std::shared_ptr<avm1::HostObject> host = proxy->host();
  const auto* scriptObject = dynamic_cast<const DisplayScriptObject*>(host.get());
  return scriptObject ? &scriptObject->object() : nullptr;
}

avm1::CodeBuffer ScriptBridge::codeFor(std::span<const std::uint8_t> actions) {
  // The key is the address of the block's first byte, and the length is not compared. The movie's
  // bytes must therefore stay in place and unchanged as long as the bridge is used: another block
  // at the same address would run the code kept for the first.
  auto& code = m_code[actions.data()];
  if (!code) code = avm1::makeCode(std::vector<std::uint8_t>(actions.begin(), actions.end()));
  return code;
}

void ScriptBridge::runActions(MovieClip& target, std::span<const std::uint8_t> actions) {
  // Ends the answers kept under the old count, both chainNamesButtonHandler's and those of callers
  // that compare scriptStateVersion.
  ++m_stateVersion;
  m_prototypesWithButtonHandlers.clear();
  const avm1::ScriptOutcome outcome = m_interpreter.runActions(codeFor(actions), objectOf(target));
  reportFailure(outcome, "script", target);
}

void ScriptBridge::constructClip(MovieClip& clip, const avm1::Value& initObject) {
  ++m_stateVersion;
  m_prototypesWithButtonHandlers.clear();
  const avm1::ScriptOutcome outcome =
      m_classes.construct(*objectOf(clip), clip.movie()->linkageName(clip.characterId()), initObject);
  reportFailure(outcome, "constructor", clip);
}

void ScriptBridge::callHandler(DisplayObject& object, std::string_view name) {
  ++m_stateVersion;  // even the look-up may run a script (a getter)
  avm1::Object* self = objectOf(object);
  // Slots are checked first because most of the cost lies in the full look-up. A slot proves only
  // that the name exists: an onPress holding the number 3 gets past this line and stops at the
  // callable test below.
  if (!slotNamed(*self, name)) return;
  const Value handler = m_runtime.getMember(Value::object(self), name);
  avm1::Object* function = handler.objectOrNull();
  if (!function || !function->isCallable()) return;
  m_prototypesWithButtonHandlers.clear();
  // The handler gets the object as its this and no arguments.
  const avm1::ScriptOutcome outcome = m_interpreter.callFunction(handler, Value::object(self));
  reportFailure(outcome, name, object);
}

// Has to agree with the choice in objectOf. If the two differed, mayHaveHandler would answer from
// one prototype before scripts reach an object and from another afterwards.
const avm1::Object* ScriptBridge::prototypeOf(const DisplayObject& object) const {
  switch (object.kind()) {
    case DisplayKind::MovieClip: return m_clipPrototype;
    case DisplayKind::Button: return m_buttonPrototype;
    case DisplayKind::TextField: return m_textFieldPrototype;
    case DisplayKind::Shape:
    case DisplayKind::StaticText: break;
  }
  return m_objectPrototype;
}

// Looks at slots alone, so it may say yes for a value that is no function; callHandler settles
// that. It leaves m_stateVersion as it is, and an object without a script object is not given one
// just for being asked about.
bool ScriptBridge::mayHaveHandler(DisplayObject& object, std::string_view name) {
  // An object that scripts never reached has no names of its own, only its class's.
  if (!object.scriptObject()) {
    const avm1::Object* prototype = prototypeOf(object);
    return prototype && slotNamed(*prototype, name);
  }
  return slotNamed(*objectOf(object), name);
}

bool ScriptBridge::mayHaveButtonHandler(DisplayObject& object) {
  if (!object.scriptObject()) return chainNamesButtonHandler(prototypeOf(object));
  const avm1::Object* self = objectOf(object);
  // The object's own names are looked at each time and only the chain's answer is kept. Many clips
  // with the same prototype thus share one walk.
  return namesButtonHandler(*self) || chainNamesButtonHandler(self->prototype());
}

bool ScriptBridge::chainNamesButtonHandler(const avm1::Object* start) {
  if (!start) return false;
  // Objects are known by their addresses, which a collection may give to new ones; it runs
  // only within scripts.
  const std::pair now{m_stateVersion, avm1::PropertyMap::namesAddedVersion()};
  // The whole map goes when either count differs, since no entry records which objects its walk
  // passed through.
  if (m_chainsNamedAt != now) {
    m_chainsNamingButtonHandlers.clear();
    m_chainsNamedAt = now;
  }
  // Entered as false before the walk, which is already the right answer if nothing is found; a
  // find overwrites it. Only start gets an entry, not the prototypes passed on the way.
  const auto [known, fresh] = m_chainsNamingButtonHandlers.try_emplace(start, false);
  if (!fresh) return known->second;
  std::size_t hops = 0;
  for (const avm1::Object* at = start; at && hops < kMostPrototypesSearched; at = at->prototype(), ++hops) {
    if (namesButtonHandler(*at)) return known->second = true;
  }
  return false;
}

// The strict counterpart of mayHaveButtonHandler: the slot must hold a function. It makes the
// script object if there is none yet.
bool ScriptBridge::hasButtonHandler(DisplayObject& object) {
  const avm1::Object* self = objectOf(object);
  if (holdsButtonHandler(*self)) return true;
  std::size_t hops = 0;
  for (const avm1::Object* up = self->prototype(); up && hops < kMostPrototypesSearched; up = up->prototype(), ++hops) {
    // Kept per prototype rather than per chain. If the first prototype holds no handler and the
    // second does, a later clip with the same chain needs two map look-ups and no search of
    // properties.
    const auto [known, fresh] = m_prototypesWithButtonHandlers.try_emplace(up, false);
    if (fresh) known->second = holdsButtonHandler(*up);
    if (known->second) return true;
  }
  return false;
}

// A plain name such as displaynum stays whole and belongs to scope's own object; a path such as
// _root.colTxt is split, and its first part resolved from scope. The name comes back as a view, so
// the caller's path must outlive it. Callers have to test the object for null before using the
// name.
std::pair<avm1::Object*, std::string_view> ScriptBridge::variableSlot(MovieClip& scope, std::string_view path) {
  avm1::Object* target = objectOf(scope);
  std::string_view variable = path;
  if (const auto split = avm1::splitVariablePath(path)) {
    target = avm1::resolveTargetPath(m_runtime, target, split->target);
    variable = split->variable;
  }
  if (variable.empty()) target = nullptr;
  return {target, variable};
}

std::optional<std::string> ScriptBridge::variableText(MovieClip& scope, std::string_view path) {
  return readVariable(scope, path).text;
}

ScriptHost::VariableReading ScriptBridge::readVariable(MovieClip& scope, std::string_view path) {
  const auto [target, variable] = variableSlot(scope, path);
  if (!target) return {};
  // The variable alone: a child of the same name (a field named like its variable) is not it.
  const avm1::PropertyMap::Slot* slot = target->properties().find(variable);
  VariableReading reading;
  // A path through other objects depends on them too, and an object's text on the object.
  const bool ownVariable = variable.size() == path.size();
  // A missing variable is stamped too, so a caller may also keep the answer that there is no text
  // until the map is written to.
  if (ownVariable && !(slot && slot->value.isObject())) reading.stamp = target->properties().writeStamp();
  // A slot holding undefined counts as no variable, as it does in initVariable.
  if (slot && !slot->value.isUndefined()) reading.text = fieldText(m_runtime, slot->value);
  return reading;
}

std::optional<std::uint64_t> ScriptBridge::variablesStamp(MovieClip& scope) {
  // Taken from the same map that readVariable stamps for a plain name, which is what makes the two
  // stamps comparable.
  return objectOf(scope)->properties().writeStamp();
}

avm1::PropertyMap* ScriptBridge::variablesOf(MovieClip& scope) { return &objectOf(scope)->properties(); }

void ScriptBridge::broadcastInput(InputEvent event) {
  // typeIntoFocusedField reads the focus only after this call, so a key goes to whichever field
  // has the focus once the listeners are done.
  tellListeners(event);
  // The listeners hear of a key before the field it is typed into changes, and of a press
  // before the focus moves.
  if (event == InputEvent::KeyDown) typeIntoFocusedField();
  if (event == InputEvent::MouseDown) focusOnPress(*this, m_input, m_context.mouse);
}

void ScriptBridge::typeIntoFocusedField() {
  // The lock keeps the field alive through the scripts run below, even if one of them takes it off
  // the stage.
  const std::shared_ptr<DisplayObject> focused = m_context.input.focus.lock();
  if (!focused || focused->isRemoved() || focused->kind() != DisplayKind::TextField) return;
  auto& field = static_cast<TextField&>(*focused);
  if (!field.settings().input) return;
  InputState& input = m_context.input;
  // The edit works on UTF-16 text, and the selection's positions go with that form: é is two bytes
  // in the field's UTF-8 but one unit here. The text is turned back before it is shown.
  FieldEdit edit{avm1::toUtf16(field.text()), input.selectionBegin, input.selectionEnd};
  const bool changed = typeKey(edit, input.lastKey, field.settings());
  // Stored before the test for a change, because a key may move the selection and leave the text
  // alone.
  input.selectionBegin = edit.selectionBegin;
  input.selectionEnd = edit.selectionEnd;
  if (!changed) return;
  ++m_stateVersion;
  m_prototypesWithButtonHandlers.clear();
  // Comes before the broadcast, so that an onChanged handler finds the new text in place.
  setShownText(*this, m_runtime, field, avm1::toUtf8(edit.text));
  const Value self = valueOf(&field);
  // The first argument names the handler each listener is to have called; the field follows as
  // that handler's argument.
  const Value message[] = {Value::string(std::string(kChangedHandler)), self};
  const avm1::ScriptOutcome outcome =
      m_interpreter.callFunction(m_runtime.getMember(self, avm1::kBroadcastMessageName), self, message);
  if (!outcome.ok()) reportFailure(outcome, kChangedHandler, field);
}

void ScriptBridge::tellListeners(InputEvent event) {
  const InputMessage message = inputMessage(m_input, event);
  if (message.clipHandler && m_context.root) {
    // Copied: a handler may change what holds handlers.
    const std::vector<std::weak_ptr<MovieClip>> clips = clipsHolding(event, message.message);
    // Told in event order. An earlier handler may have removed or destroyed a later clip, hence
    // the lock and the test; a clip that a handler adds is not in the copy and first hears of the
    // next event.
    for (const std::weak_ptr<MovieClip>& held : clips) {
      const std::shared_ptr<MovieClip> clip = held.lock();
      if (clip && !clip->isRemoved()) callHandler(*clip, message.message);
    }
  }
  const avm1::ArrayObject* listeners = listenersOf(event, *message.broadcaster);
  // Only an array known to be empty ends here, leaving m_stateVersion alone, so pointer moves
  // nobody listens to do not cost the kept answers. Null means that no array was found, and the
  // broadcaster's own method then decides.
  if (listeners && listeners->elements().empty()) return;
  const Value broadcaster = Value::object(message.broadcaster);
  const Value broadcast = m_runtime.getMember(broadcaster, avm1::kBroadcastMessageName);
  if (!isFunction(broadcast)) return;
  ++m_stateVersion;
  m_prototypesWithButtonHandlers.clear();
  const Value name[] = {Value::string(std::string(message.message))};
  const avm1::ScriptOutcome outcome = m_interpreter.callFunction(broadcast, broadcaster, name);
  if (!outcome.ok() && m_context.root) reportFailure(outcome, message.message, *m_context.root);
}

const avm1::ArrayObject* ScriptBridge::listenersOf(InputEvent event, avm1::Object& broadcaster) {
  KnownListeners& known = m_knownListeners[static_cast<std::size_t>(event)];
  const avm1::PropertyMap& variables = broadcaster.properties();
  // The writes that matter are those to the broadcaster's variables: replacing the array moves the
  // stamp, while pushing to it does not, which is why the caller looks at the elements itself.
  if (known.stamp && known.stamp == variables.writeStamp()) return known.array;
  const avm1::Object* found = m_runtime.getMember(Value::object(&broadcaster), avm1::kListenersName).objectOrNull();
  const auto* array = dynamic_cast<const avm1::ArrayObject*>(found);
  // Read from the broadcaster's own plain slot, the array stays while its variables do; its
  // elements may change meanwhile, and are asked each time.
  const avm1::PropertyMap::Slot* slot = variables.find(avm1::kListenersName);
  // A getter may give another array at each read, and an inherited slot can change without moving
  // this map's stamp. In both cases nothing is kept, and the next event reads again.
  const bool ownSlot = slot && !slot->accessor && slot->value.objectOrNull() == found;
  known = ownSlot ? KnownListeners{variables.writeStamp(), array} : KnownListeners{};
  return array;
}

void ScriptBridge::stageResized() {
  // When this says no, nothing is looked up and the kept answers stand.
  if (!stageTellsOfResizing(m_runtime, m_stage)) return;
  const Value stage = Value::object(m_stage);
  const Value broadcast = m_runtime.getMember(stage, avm1::kBroadcastMessageName);
  if (!isFunction(broadcast)) return;
  ++m_stateVersion;
  m_prototypesWithButtonHandlers.clear();
  const Value name[] = {Value::string(std::string(kResizeMessage))};
  const avm1::ScriptOutcome outcome = m_interpreter.callFunction(broadcast, stage, name);
  if (!outcome.ok() && m_context.root) reportFailure(outcome, kResizeMessage, *m_context.root);
}

const std::vector<std::weak_ptr<MovieClip>>& ScriptBridge::clipsHolding(InputEvent event, std::string_view handler) {
  // Kept by event alone, so an event must always be asked about with the same handler name;
  // another name would get the first one's clips.
  PointerHandlerClips& found = m_pointerHandlerClips[static_cast<std::size_t>(event)];
  const std::uint64_t names = avm1::PropertyMap::namesAddedVersion();
  if (found.known && found.namesVersion == names && found.displayListVersion == m_context.displayListVersion) {
    return found.clips;
  }
  found.clips.clear();
  std::vector<std::shared_ptr<MovieClip>> clips;
  // The root is used untested here; tellListeners checks it before calling.
  collectClipsInEventOrder(std::static_pointer_cast<MovieClip>(m_context.root->shared_from_this()), clips);
  for (const std::shared_ptr<MovieClip>& clip : clips) {
    // The list may hold too many clips but should miss none: callHandler does nothing for a clip
    // whose slot turns out to hold no function.
    if (!clip->isRemoved() && mayHaveHandler(*clip, handler)) found.clips.push_back(clip);
  }
  found.known = true;
  // This count was read before the walk, so a name added during it leaves the entry behind, and
  // the next call searches again.
  found.namesVersion = names;
  found.displayListVersion = m_context.displayListVersion;
  return found.clips;
}

void ScriptBridge::runTimers() {
  if (m_timers.count() == 0) return;
  m_prototypesWithButtonHandlers.clear();
  // Moves on only when runDue says so; intervals that are merely waiting do not make callers read
  // everything again each frame.
  if (m_timers.runDue()) ++m_stateVersion;
}

void ScriptBridge::initVariable(MovieClip& scope, std::string_view path, const std::string& text) {
  const auto [target, variable] = variableSlot(scope, path);
  if (!target) return;
  const avm1::PropertyMap::Slot* slot = target->properties().find(variable);
  // Whatever a script put there first wins, an empty string or null included; only a missing or
  // undefined variable is given the text.
  if (slot && !slot->value.isUndefined()) return;
  ++m_stateVersion;
  // Stored as a string even when it looks like a number: 12 becomes the text 12.
  target->properties().set(variable, Value::string(text));
}

void ScriptBridge::deliverLoads() {
  // Comes before the test for pending loads, since these messages are owed even when no file is
  // waiting.
  m_movieLoading->sendLoadInits();
  if (m_runtime.loads().empty()) return;
  m_runtime.loads().deliver(m_runtime, [this](const avm1::PendingLoad& load, const Value& data) {
    // Done for each load, as each callback is a script run of its own and may change what the one
    // before it left.
    ++m_stateVersion;
    m_prototypesWithButtonHandlers.clear();
    const Value args[] = {data, load.extra, Value::string(load.address)};
    const avm1::ScriptOutcome outcome = m_interpreter.callFunction(Value::object(load.completion), load.self, args);
    if (!outcome.ok() && m_context.root) reportFailure(outcome, "a load's callback", *m_context.root);
  });
}

bool ScriptBridge::waitsForFrames() const {
  // An interval counts even when it is not yet due, since only later frames can bring it to its
  // time.
  return m_timers.count() > 0 || !m_runtime.loads().empty() || m_movieLoading->waitsForLoadInits();
}

void ScriptBridge::callMethod(const Value& object, std::string_view name, std::span<const Value> args) {
  // Comes before the look-up, which may itself run a getter.
  ++m_stateVersion;
  const avm1::ScriptOutcome outcome = m_interpreter.callFunction(m_runtime.getMember(object, name), object, args);
  // The value need not stand for a display object, so the failure is reported against the root
  // clip.
  if (!outcome.ok() && m_context.root) reportFailure(outcome, name, *m_context.root);
}

void ScriptBridge::reportFailure(const avm1::ScriptOutcome& outcome, std::string_view what,
                                 const DisplayObject& where) {
  // Good outcomes end here, so callers may pass any outcome; past this line the error is there to
  // be read. With onPress failing at offset 12, the report reads onPress of the object's path
  // ended at byte 12, then the message.
  if (outcome.ok()) return;
  m_context.report(std::string(what) + " of " + targetPath(where, false) + " ended at byte " +
                   std::to_string(outcome.error->offset) + ": " + outcome.error->message);
}

}  // namespace quindra::engine
