// The table movie's fixed layout: its stage, timeline, character ids, depths and the
// places of what the timeline puts on the stage. Positions are stage pixels.
#pragma once

#include <cstdint>

#include "table/drawing/Drawing.h"

namespace quindra::table::layout {

inline constexpr double kStageWidth = 550;
inline constexpr double kStageHeight = 600;
inline constexpr std::uint8_t kSwfVersion = 7;
inline constexpr std::uint16_t kFrameRate = 12 << 8;  // 8.8 fixed point
inline constexpr std::uint16_t kFrameCount = 20;
inline constexpr int kMainFrame = 10;  // 1-based
inline constexpr swf::Rgb kBackground{0x00, 0x66, 0xFF};

// Character ids: what frame 1 defines, then what frame 10 does.
inline constexpr std::uint16_t kBluePanelId = 1;
inline constexpr std::uint16_t kPinkPanelId = 2;
inline constexpr std::uint16_t kTitleFontId = 3;
inline constexpr std::uint16_t kTitleShadowId = 4;
inline constexpr std::uint16_t kPromptShadowId = 5;
inline constexpr std::uint16_t kTitleId = 6;
inline constexpr std::uint16_t kPromptId = 7;
inline constexpr std::uint16_t kDiscId = 8;
inline constexpr std::uint16_t kStartButtonId = 9;
inline constexpr std::uint16_t kArialDeviceFontId = 10;
inline constexpr std::uint16_t kArialBlackDeviceFontId = 11;
inline constexpr std::uint16_t kCellPictureId = 12;
inline constexpr std::uint16_t kCellNumberId = 13;
inline constexpr std::uint16_t kCellTemplateId = 14;
inline constexpr std::uint16_t kFirstReadoutFieldId = 15;

// Timeline depths.
inline constexpr std::uint16_t kPanelDepth = 7;
inline constexpr std::uint16_t kStartButtonDepth = 8;
inline constexpr std::uint16_t kCellTemplateDepth = 8;

// The blue panel and the start button stand at the stage's middle; the button is scaled so
// that its pink panel, drawn at the blue panel's size in its own units, covers the stage.
inline constexpr Point kPanelOrigin{275, 300};
inline constexpr double kStartButtonScaleX = 0.847;
inline constexpr double kStartButtonScaleY = 0.8467;

// The cell template: placed above the stage's top edge at three quarters of its size.
inline constexpr Point kCellTemplatePosition{9.25, -31.15};
inline constexpr double kCellTemplateScale = 0.75;
// Inside the template (template units): the picture at depth 7, the number at depth 8.
inline constexpr std::uint16_t kCellPictureDepth = 7;
inline constexpr std::uint16_t kCellNumberDepth = 8;
inline constexpr Point kCellNumberPosition{-16.45, -11.45};
// Edit-text boxes reach 2 pixels round their placement point, as authoring tools make them.
inline constexpr double kFieldGutter = 2;

}  // namespace quindra::table::layout
