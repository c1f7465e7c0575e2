/*
 * Gathers a flat tag list into a pending frame that each ShowFrame closes, and looks up frames by
 * label. The frames point at the tags rather than copying them, so the vector given to
 * buildTimeline must outlive the timeline and keep its elements in place.
 */
#include "player/engine/Timeline.h"

#include <algorithm>
#include <cctype>

namespace quindra::engine {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // Taking unsigned char keeps bytes above 127 from reaching std::tolower as negative values,
  // which it does not accept.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool isControlTag(const swf::Tag& tag) {
  return std::holds_alternative<swf::PlaceObject2>(tag) || std::holds_alternative<swf::RemoveObject2>(tag) ||
         std::holds_alternative<swf::DoAction>(tag) || std::holds_alternative<swf::SetBackgroundColor>(tag);
}

}  // namespace

std::optional<std::size_t> Timeline::findLabel(std::string_view name) const {
  // When two labels match, the earlier one in the list wins.
  for (const Label& label : labels) {
    if (sameIgnoringCase(label.name, name)) return label.frame;
  }
  return std::nullopt;
}

Timeline buildTimeline(const std::vector<swf::Tag>& tags) {
  Timeline timeline;
  Timeline::Frame pending;
  for (const swf::Tag& tag : tags) {
    if (std::holds_alternative<swf::End>(tag)) break;
    if (std::holds_alternative<swf::ShowFrame>(tag)) {
      timeline.frames.push_back(std::move(pending));
      pending = {};
    } else if (const auto* label = std::get_if<swf::FrameLabel>(&tag)) {
      // The count of closed frames is the index of the pending one: after two ShowFrames a label
      // gets frame 2.
      timeline.labels.push_back({label->name, timeline.frames.size()});
    } else if (const auto* init = std::get_if<swf::DoInitAction>(&tag)) {
      pending.initActions.push_back(init);
    } else if (isControlTag(tag)) {
      pending.controlTags.push_back(&tag);
    }
  }
  if (timeline.frames.empty()) timeline.frames.push_back(std::move(pending));
  // A label after the last ShowFrame names no frame that exists.
  std::erase_if(timeline.labels, [&](const Timeline::Label& label) { return label.frame >= timeline.frames.size(); });
  return timeline;
}

const Timeline& emptyTimeline() {
  static const Timeline kEmpty{.frames = {Timeline::Frame{}}, .labels = {}};
  return kEmpty;
}

}  // namespace quindra::engine
