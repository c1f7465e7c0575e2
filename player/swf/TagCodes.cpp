#include "player/swf/TagCodes.h"

#include <algorithm>
#include <iterator>

namespace quindra::swf {

namespace {

struct TagInfo {
  TagCode code;
  std::string_view name;
  std::string_view context;
};

constexpr TagInfo kTags[] = {
    {TagCode::End, "End", "End tag"},
    {TagCode::ShowFrame, "ShowFrame", "ShowFrame tag"},
    {TagCode::DefineShape, "DefineShape", "DefineShape tag"},
    {TagCode::SetBackgroundColor, "SetBackgroundColor", "SetBackgroundColor tag"},
    {TagCode::DefineText, "DefineText", "DefineText tag"},
    {TagCode::DoAction, "DoAction", "DoAction tag"},
    {TagCode::DefineShape2, "DefineShape2", "DefineShape2 tag"},
    {TagCode::PlaceObject2, "PlaceObject2", "PlaceObject2 tag"},
    {TagCode::RemoveObject2, "RemoveObject2", "RemoveObject2 tag"},
    {TagCode::DefineButton2, "DefineButton2", "DefineButton2 tag"},
    {TagCode::DefineEditText, "DefineEditText", "DefineEditText tag"},
    {TagCode::DefineSprite, "DefineSprite", "DefineSprite tag"},
    {TagCode::FrameLabel, "FrameLabel", "FrameLabel tag"},
    {TagCode::DefineFont2, "DefineFont2", "DefineFont2 tag"},
    {TagCode::ExportAssets, "ExportAssets", "ExportAssets tag"},
    {TagCode::DoInitAction, "DoInitAction", "DoInitAction tag"},
};

const TagInfo* find(std::uint16_t code) {
  const auto* info = std::find_if(std::begin(kTags), std::end(kTags), [code](const TagInfo& tag) {
    return static_cast<std::uint16_t>(tag.code) == code;
  });
  return info == std::end(kTags) ? nullptr : info;
}

}  // namespace

std::string tagName(std::uint16_t code) {
  const TagInfo* info = find(code);
  return info != nullptr ? std::string(info->name) : "tag " + std::to_string(code);
}

std::string_view tagContext(std::uint16_t code) {
  const TagInfo* info = find(code);
  return info != nullptr ? info->context : "tag";
}

}  // namespace quindra::swf
