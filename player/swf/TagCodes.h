// Tag type codes of the tags the model has a structure for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quindra::swf {

enum class TagCode : std::uint16_t {
  End = 0,
  ShowFrame = 1,
  DefineShape = 2,
  SetBackgroundColor = 9,
  DefineText = 11,
  DoAction = 12,
  DefineShape2 = 22,
  PlaceObject2 = 26,
  RemoveObject2 = 28,
  DefineButton2 = 34,
  DefineEditText = 37,
  DefineSprite = 39,
  FrameLabel = 43,
  DefineFont2 = 48,
  ExportAssets = 56,
  DoInitAction = 59,
};

// The tag's name for messages and dumps ("DefineShape2"), or "tag N" for any other code.
std::string tagName(std::uint16_t code);

// What errors inside a tag's body call it ("DefineShape2 tag"); "tag" for other codes.
std::string_view tagContext(std::uint16_t code);

}  // namespace quindra::swf
