#include "player/engine/InputObjects.h"

#include <algorithm>
#include <string>

#include "player/avm1/Broadcaster.h"
#include "player/avm1/Conversions.h"
#include "player/avm1/NativeClass.h"
#include "player/avm1/Runtime.h"
#include "player/avm1/TargetPath.h"
#include "player/avm1/Utf16.h"
#include "player/engine/DisplayContainer.h"
#include "player/engine/DisplayHitTest.h"
#include "player/engine/DisplayScriptObject.h"
#include "player/engine/MovieClip.h"
#include "player/engine/ScriptBridge.h"
#include "player/engine/TextField.h"

namespace quindra::engine {
namespace {

using avm1::Runtime;
using avm1::Value;
using Args = std::span<const Value>;

constexpr std::string_view kSetFocusMessage = "onSetFocus";
constexpr std::string_view kKillFocusHandler = "onKillFocus";

// Where in the selection calls' answers "no field has the focus" shows.
constexpr double kNoSelection = -1;

Value nothing(Runtime&, const Value&, Args) { return Value::undefined(); }

std::shared_ptr<DisplayObject> focused(const StageContext& context) {
  std::shared_ptr<DisplayObject> object = context.input.focus.lock();
  return object && !object->isRemoved() ? object : nullptr;
}

std::size_t textLength(const DisplayObject& object) {
  if (object.kind() != DisplayKind::TextField) return 0;
  return avm1::utf16Length(static_cast<const TextField&>(object).shownText());
}

// What setFocus accepts: text fields and buttons, and clips that take button events or
// ask for the focus with focusEnabled.
bool canTakeFocus(ScriptBridge& bridge, DisplayObject& object) {
  switch (object.kind()) {
    case DisplayKind::TextField:
    case DisplayKind::Button:
      return true;
    case DisplayKind::MovieClip:
      return bridge.hasButtonHandler(object) ||
             avm1::toBoolean(bridge.runtime().getMember(bridge.valueOf(&object), "focusEnabled"));
    default:
      return false;
  }
}

// The display object a path string or a script object names.
DisplayObject* targetOf(ScriptBridge& bridge, const Value& target) {
  if (target.isString()) {
    MovieClip* root = bridge.context().root;
    if (!root) return nullptr;
    avm1::Object* found = avm1::resolveTargetPath(bridge.runtime(), bridge.objectOf(*root), target.asString());
    return found ? ScriptBridge::displayObjectOf(Value::object(found)) : nullptr;
  }
  return ScriptBridge::displayObjectOf(target);
}

void changeFocus(ScriptBridge& bridge, avm1::Object* selection, const std::shared_ptr<DisplayObject>& next) {
  StageContext& context = bridge.context();
  const std::shared_ptr<DisplayObject> previous = focused(context);
  if (previous == next) return;
  context.input.focus = next;
  // A field takes the focus with all its text selected.
  context.input.selectionBegin = 0;
  context.input.selectionEnd = next ? textLength(*next) : 0;
  Runtime& runtime = bridge.runtime();
  const Value before = bridge.valueOf(previous.get());
  const Value after = next ? bridge.valueOf(next.get()) : Value::null();
  if (previous) {
    const Value arguments[] = {after};
    runtime.callMethod(before, kKillFocusHandler, arguments);
  }
  if (next) {
    const Value arguments[] = {previous ? before : Value::null()};
    runtime.callMethod(after, kSetFocusMessage, arguments);
  }
  const Value message[] = {Value::string(std::string(kSetFocusMessage)), previous ? before : Value::null(), after};
  runtime.callMethod(Value::object(selection), avm1::kBroadcastMessageName, message);
}

// The object drawn on top at the stage point, looked for from the highest depth down;
// nullptr when there is none.
std::shared_ptr<DisplayObject> topmostAt(const DisplayContainer& container, Point stagePoint) {
  const auto& children = container.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const std::shared_ptr<DisplayObject>& child = it->second;
    if (!child->isVisible() || child->clipDepth()) continue;
    if (child->kind() == DisplayKind::MovieClip) {
      if (std::shared_ptr<DisplayObject> found = topmostAt(static_cast<const DisplayContainer&>(*child), stagePoint)) {
        return found;
      }
    } else if (hitTestShown(*child, stagePoint)) {
      return child;
    }
  }
  return nullptr;
}

avm1::Object* installMouse(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  avm1::Object* mouse = runtime.newObject();
  avm1::makeBroadcaster(runtime, mouse);
  // The system pointer belongs to the host; hiding it is left to the host's own cursor.
  const avm1::NativeMethod methods[] = {{"show", nothing}, {"hide", nothing}};
  avm1::defineMethods(runtime, mouse, methods);
  return mouse;
}

avm1::Object* installKey(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  avm1::Object* key = runtime.newObject();
  avm1::makeBroadcaster(runtime, key);
  const avm1::NativeMethod methods[] = {
      {"isDown", [&bridge](Runtime& rt, const Value&, Args args) {
        const double code = avm1::toInteger(rt, avm1::argumentAt(args, 0));
        return Value::boolean(bridge.context().input.keysDown.contains(static_cast<int>(std::clamp(code, -1.0, 1e6))));
      }},
      {"isToggled", [](Runtime&, const Value&, Args) { return Value::boolean(false); }},
      {"getCode", [&bridge](Runtime&, const Value&, Args) {
        return Value::number(bridge.context().input.lastKey.code);
      }},
      {"getAscii", [&bridge](Runtime&, const Value&, Args) {
        return Value::number(bridge.context().input.lastKey.ascii);
      }},
  };
  avm1::defineMethods(runtime, key, methods);
  const avm1::NativeConstant constants[] = {
      {"BACKSPACE", Value::number(keys::kBackspace)}, {"TAB", Value::number(keys::kTab)},
      {"ENTER", Value::number(keys::kEnter)},         {"SHIFT", Value::number(keys::kShift)},
      {"CONTROL", Value::number(keys::kControl)},     {"CAPSLOCK", Value::number(keys::kCapsLock)},
      {"ESCAPE", Value::number(keys::kEscape)},       {"SPACE", Value::number(keys::kSpace)},
      {"PGUP", Value::number(keys::kPageUp)},         {"PGDN", Value::number(keys::kPageDown)},
      {"END", Value::number(keys::kEnd)},             {"HOME", Value::number(keys::kHome)},
      {"LEFT", Value::number(keys::kLeft)},           {"UP", Value::number(keys::kUp)},
      {"RIGHT", Value::number(keys::kRight)},         {"DOWN", Value::number(keys::kDown)},
      {"INSERT", Value::number(keys::kInsert)},       {"DELETEKEY", Value::number(keys::kDelete)},
  };
  avm1::defineConstants(key, constants);
  return key;
}

avm1::Object* installSelection(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  avm1::Object* selection = runtime.newObject();
  avm1::makeBroadcaster(runtime, selection);
  const auto selectionIndex = [&bridge](std::size_t InputState::*field) {
    return [&bridge, field](Runtime&, const Value&, Args) {
      if (!focused(bridge.context())) return Value::number(kNoSelection);
      return Value::number(static_cast<double>(bridge.context().input.*field));
    };
  };
  const avm1::NativeMethod methods[] = {
      {"getFocus", [&bridge](Runtime&, const Value&, Args) {
        const std::shared_ptr<DisplayObject> object = focused(bridge.context());
        return object ? Value::string(targetPath(*object, false)) : Value::null();
      }},
      {"setFocus", [&bridge, selection](Runtime&, const Value&, Args args) {
        const Value& target = avm1::argumentAt(args, 0);
        if (target.isNullish()) {
          changeFocus(bridge, selection, nullptr);
          return Value::boolean(false);
        }
        DisplayObject* object = targetOf(bridge, target);
        if (!object || object->isRemoved() || !canTakeFocus(bridge, *object)) return Value::boolean(false);
        changeFocus(bridge, selection, object->shared_from_this());
        return Value::boolean(true);
      }},
      {"getBeginIndex", selectionIndex(&InputState::selectionBegin)},
      {"getEndIndex", selectionIndex(&InputState::selectionEnd)},
      {"getCaretIndex", selectionIndex(&InputState::selectionEnd)},
      {"setSelection", [&bridge](Runtime& rt, const Value&, Args args) {
        StageContext& context = bridge.context();
        const std::shared_ptr<DisplayObject> object = focused(context);
        if (!object) return Value::undefined();
        const double length = static_cast<double>(textLength(*object));
        const auto clamped = [&](const Value& value) {
          return static_cast<std::size_t>(std::clamp(avm1::toInteger(rt, value), 0.0, length));
        };
        context.input.selectionBegin = clamped(avm1::argumentAt(args, 0));
        context.input.selectionEnd = std::max(context.input.selectionBegin, clamped(avm1::argumentAt(args, 1)));
        return Value::undefined();
      }},
  };
  avm1::defineMethods(runtime, selection, methods);
  return selection;
}

}  // namespace

InputObjects installInputObjects(ScriptBridge& bridge) {
  Runtime& runtime = bridge.runtime();
  InputObjects objects{installMouse(bridge), installKey(bridge), installSelection(bridge)};
  for (const auto& [name, object] : {std::pair{"Mouse", objects.mouse}, std::pair{"Key", objects.key},
                                     std::pair{"Selection", objects.selection}}) {
    runtime.global()->define(name, Value::object(object));
    runtime.addRoot(object);
  }
  return objects;
}

void focusOnPress(ScriptBridge& bridge, const InputObjects& objects, Point stagePoint) {
  StageContext& context = bridge.context();
  if (!context.root) return;
  std::shared_ptr<DisplayObject> pressed = topmostAt(*context.root, stagePoint);
  const bool onField = pressed && pressed->kind() == DisplayKind::TextField &&
                       static_cast<const TextField&>(*pressed).settings().selectable;
  if (onField) {
    if (focused(context) == pressed) return;
    changeFocus(bridge, objects.selection, pressed);
    // The caret goes to the end of the text pressed on.
    context.input.selectionBegin = context.input.selectionEnd;
    return;
  }
  const std::shared_ptr<DisplayObject> previous = focused(context);
  if (previous && previous->kind() == DisplayKind::TextField) changeFocus(bridge, objects.selection, nullptr);
}

InputMessage inputMessage(const InputObjects& objects, InputEvent event) {
  switch (event) {
    case InputEvent::MouseDown: return {objects.mouse, "onMouseDown", true};
    case InputEvent::MouseUp: return {objects.mouse, "onMouseUp", true};
    case InputEvent::MouseMove: return {objects.mouse, "onMouseMove", true};
    case InputEvent::KeyDown: return {objects.key, "onKeyDown", false};
    case InputEvent::KeyUp: return {objects.key, "onKeyUp", false};
  }
  return {objects.mouse, "onMouseMove", true};
}

}  // namespace quindra::engine
