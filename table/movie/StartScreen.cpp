#include "table/movie/StartScreen.h"

#include <optional>
#include <string>

#include "table/drawing/DrawingParser.h"
#include "table/drawing/Geometry.h"
#include "table/movie/MovieLayout.h"
#include "table/movie/Placement.h"
#include "table/shape/ShapeEncoder.h"
#include "table/text/TextSetting.h"

namespace quindra::table {
namespace {

constexpr std::uint8_t kLatinLanguage = 1;
constexpr const char* kEmbeddedFontName = "Arial";
constexpr const char* kPinkVariant = "pink";

// The button's layers, bottom to top, all drawn in stage pixels.
constexpr std::uint16_t kButtonLayers[] = {layout::kPinkPanelId, layout::kTitleShadowId, layout::kPromptShadowId,
                                           layout::kTitleId,     layout::kPromptId,      layout::kDiscId};

swf::Matrix startButtonPlacement() {
  return placementMatrix(layout::kPanelOrigin, layout::kStartButtonScaleX, layout::kStartButtonScaleY);
}

// The same layers in every state: nothing changes on hovering or pressing, and the hit
// area is the whole start screen. The records undo the button's placement, so that what
// is drawn in stage pixels lands where it was drawn.
swf::DefineButton2 startButton() {
  swf::DefineButton2 button;
  button.buttonId = layout::kStartButtonId;
  button.trackAsMenu = false;
  const swf::Matrix toButtonFrame = inverseOf(startButtonPlacement());
  std::uint16_t depth = 1;
  for (const std::uint16_t characterId : kButtonLayers) {
    swf::ButtonRecord record;
    record.stateUp = record.stateOver = record.stateDown = record.stateHitTest = true;
    record.characterId = characterId;
    record.depth = depth++;
    record.matrix = toButtonFrame;
    button.records.push_back(record);
  }
  return button;  // no actions of its own: the frame 1 script gives it its onRelease
}

swf::PlaceObject2 place(std::uint16_t depth, std::uint16_t characterId, const swf::Matrix& matrix,
                        std::optional<std::string> name = std::nullopt) {
  swf::PlaceObject2 placement;
  placement.depth = depth;
  placement.characterId = characterId;
  placement.matrix = matrix;
  placement.name = std::move(name);
  return placement;
}

}  // namespace

std::vector<swf::Tag> startScreenTags(const TableMovieSources& sources) {
  const Transform aroundPanelOrigin = Transform::translation(-layout::kPanelOrigin.x, -layout::kPanelOrigin.y);
  const Drawing pink = inVariant(sources.panel, kPinkVariant, "panel.drawing");

  const StaticText& title = sources.texts.named("title");
  const StaticText& prompt = sources.texts.named("prompt");
  const StaticText& titleShadow = sources.texts.named("titleShadow");
  const StaticText& promptShadow = sources.texts.named("promptShadow");
  const swf::DefineFont2 font = embedFont({title, prompt, titleShadow, promptShadow}, *sources.titleFont,
                                          {kEmbeddedFontName, true, kLatinLanguage}, layout::kTitleFontId);

  std::vector<swf::Tag> tags;
  tags.push_back(swf::SetBackgroundColor{{layout::kBackground.r, layout::kBackground.g, layout::kBackground.b}});
  tags.push_back(swf::FrameLabel{"start", false});
  tags.push_back(encodeShape(transformed(sources.panel, aroundPanelOrigin), layout::kBluePanelId));
  tags.push_back(encodeShape(pink, layout::kPinkPanelId));
  tags.push_back(font);
  tags.push_back(setText(titleShadow, *sources.titleFont, font, layout::kTitleShadowId));
  tags.push_back(setText(promptShadow, *sources.titleFont, font, layout::kPromptShadowId));
  tags.push_back(setText(title, *sources.titleFont, font, layout::kTitleId));
  tags.push_back(setText(prompt, *sources.titleFont, font, layout::kPromptId));
  tags.push_back(encodeShape(sources.disc, layout::kDiscId));
  tags.push_back(startButton());
  tags.push_back(place(layout::kPanelDepth, layout::kBluePanelId, placementMatrix(layout::kPanelOrigin)));
  tags.push_back(place(layout::kStartButtonDepth, layout::kStartButtonId, startButtonPlacement(), "btn"));
  tags.push_back(swf::DoAction{sources.frame1Actions});
  tags.push_back(swf::ShowFrame{});
  return tags;
}

}  // namespace quindra::table
