// How scripts see a movie clip. A member name is looked up as SWF 7 does: the clip's own
// variables (the interpreter keeps those), then its children by instance name, then its
// built-in properties (_currentframe, _totalframes, _framesloaded, enabled, useHandCursor
// and those of every display object), then the MovieClip prototype's methods. The timeline
// actions of a script whose target the clip is act on its timeline.
#pragma once

#include "player/engine/DisplayScriptObject.h"

namespace quindra::engine {

class MovieClip;

class ClipScriptObject final : public DisplayScriptObject {
public:
  ClipScriptObject(ScriptBridge& bridge, MovieClip& clip, avm1::Object* prototype);

  std::string_view typeOf() const override { return "movieclip"; }
  std::optional<avm1::Value> getMember(avm1::Runtime& runtime, std::string_view name) override;
  void memberNames(std::vector<std::string>& names) const override;

  void gotoFrame(std::int32_t frame, bool play) override;
  bool gotoLabel(std::string_view label, bool play) override;
  void play() override;
  void stop() override;
  void nextFrame() override;
  void previousFrame() override;
  void duplicate(std::string_view newName, std::int32_t depth) override;
  void remove() override;

private:
  MovieClip& m_clip;
};

}  // namespace quindra::engine
