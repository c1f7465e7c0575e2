#include "player/engine/ClipScriptObject.h"

#include <algorithm>
#include <array>

#include "player/avm1/Conversions.h"
#include "player/engine/MovieClip.h"
#include "player/engine/MovieDefinition.h"
#include "player/engine/ScriptBridge.h"

namespace quindra::engine {

namespace {

using avm1::Value;
using Context = HostPropertyContext;

MovieClip& clipOf(const Context& c) { return static_cast<MovieClip&>(c.object); }

// What the frame properties read: scripts count frames from 1, and an unloaded clip has none.
Value currentFrameOf(const MovieClip& clip) {
  return Value::number(clip.isUnloaded() ? 0 : static_cast<double>(clip.currentFrame() + 1));
}
Value frameCountOf(const MovieClip& clip) {
  return Value::number(clip.isUnloaded() ? 0 : static_cast<double>(clip.frameCount()));
}

const std::array kClipProperties = {
    HostProperty{"_currentframe", [](const Context& c) { return currentFrameOf(clipOf(c)); }, nullptr},
    HostProperty{"_totalframes", [](const Context& c) { return frameCountOf(clipOf(c)); }, nullptr},
    HostProperty{"_framesloaded", [](const Context& c) { return frameCountOf(clipOf(c)); }, nullptr},
    HostProperty{"enabled", [](const Context& c) { return Value::boolean(clipOf(c).isEnabled()); },
                 [](const Context& c, const Value& v) { clipOf(c).setEnabled(avm1::toBoolean(c.runtime, v)); }},
    HostProperty{"useHandCursor", [](const Context& c) { return Value::boolean(clipOf(c).usesHandCursor()); },
                 [](const Context& c, const Value& v) { clipOf(c).setUsesHandCursor(avm1::toBoolean(c.runtime, v)); }},
    HostProperty{"_url", [](const Context& c) { return Value::string(clipOf(c).movie()->url()); }, nullptr},
};

const HostPropertyTable& clipProperties() {
  static const HostPropertyTable table(kClipProperties);
  return table;
}

}  // namespace

ClipScriptObject::ClipScriptObject(ScriptBridge& bridge, MovieClip& clip, avm1::Object* prototype)
    : DisplayScriptObject(bridge, clip, prototype, &clipProperties()), m_clip(clip) {}

std::optional<Value> ClipScriptObject::getMember(avm1::Runtime& runtime, std::string_view name) {
  if (DisplayObject* child = m_clip.childNamed(name, !runtime.rules().hasCaseSensitiveNames())) {
    return Value::object(bridge().objectOf(*child));
  }
  return DisplayScriptObject::getMember(runtime, name);
}

void ClipScriptObject::memberNames(std::vector<std::string>& names) const {
  for (const auto& [depth, child] : m_clip.children()) {
    if (!child->name().empty()) names.push_back(child->name());
  }
}

void ClipScriptObject::gotoFrame(std::int32_t frame, bool play) {
  m_clip.gotoFrame(static_cast<std::size_t>(std::max(frame, 0)), play);
}

bool ClipScriptObject::gotoLabel(std::string_view label, bool play) { return m_clip.gotoLabel(label, play); }
void ClipScriptObject::play() { m_clip.play(); }
void ClipScriptObject::stop() { m_clip.stop(); }
void ClipScriptObject::nextFrame() { m_clip.nextFrame(); }
void ClipScriptObject::previousFrame() { m_clip.previousFrame(); }
void ClipScriptObject::duplicate(std::string_view newName, std::int32_t depth) { m_clip.duplicate(newName, depth); }
void ClipScriptObject::remove() { m_clip.removeByScript(); }

}  // namespace quindra::engine
