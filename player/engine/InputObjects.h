// The script objects of the pointer, the keyboard and the focus: Mouse (show, hide and
// its listeners' onMouseDown, onMouseUp, onMouseMove), Key (isDown, getCode, getAscii,
// isToggled, the key constants and its listeners' onKeyDown, onKeyUp) and Selection
// (getFocus, setFocus, the selection of the focused field and its listeners' onSetFocus).
#pragma once

#include "player/avm1/Object.h"
#include "player/engine/CanvasNames.h"
#include "player/engine/ScriptHost.h"

namespace quindra::engine {

class ScriptBridge;

struct InputObjects {
  avm1::Object* mouse = nullptr;
  avm1::Object* key = nullptr;
  avm1::Object* selection = nullptr;
};

// Puts the three on the global object; they stay roots, since a script may replace the
// globals and still expect its listeners to be told.
InputObjects installInputObjects(ScriptBridge& bridge);

// A press on a selectable text field drawn on top gives it the focus, its caret at the end
// of its text; a press anywhere else takes the focus from a text field that had it.
void focusOnPress(ScriptBridge& bridge, const InputObjects& objects, Point stagePoint);

// The object whose listeners hear of event, and the message they get; a pointer event's
// message is also the handler every clip is called by.
struct InputMessage {
  avm1::Object* broadcaster;
  std::string_view message;
  bool clipHandler;
};
InputMessage inputMessage(const InputObjects& objects, InputEvent event);

}  // namespace quindra::engine
