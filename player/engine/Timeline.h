// The frames of one timeline (the movie's own or a sprite's): per frame the control tags
// that the playhead carries out on entering it, and the frame labels.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/swf/Movie.h"

namespace quindra::engine {

struct Timeline {
  struct Frame {
    // PlaceObject2, RemoveObject2, DoAction and SetBackgroundColor, in file order; they point
    // into the swf::Movie that the MovieDefinition keeps.
    std::vector<const swf::Tag*> controlTags;
    // The frame's DoInitAction tags, in file order: each runs once, on the first entry.
    std::vector<const swf::DoInitAction*> initActions;
  };
  struct Label {
    std::string name;
    std::size_t frame = 0;  // from 0
  };

  std::vector<Frame> frames;  // never empty
  std::vector<Label> labels;

  std::size_t frameCount() const { return frames.size(); }
  // Labels match regardless of ASCII case, as SWF 7 players match them.
  std::optional<std::size_t> findLabel(std::string_view name) const;
};

// Splits a tag list at its ShowFrame tags. Control tags after the last ShowFrame are never
// shown and are dropped, except in a list with no ShowFrame at all, which makes one frame.
// Definition tags are left for the dictionary.
Timeline buildTimeline(const std::vector<swf::Tag>& tags);

// One frame with nothing in it: the timeline of a clip a script makes empty.
const Timeline& emptyTimeline();

}  // namespace quindra::engine
