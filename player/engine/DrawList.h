// What one frame shows, as a flat list of drawing calls in painting order, and the area
// that differs between two such lists. The player keeps the list it last reported so that
// a host can repaint just what changed (a text field whose value changed: its box).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "player/engine/CanvasNames.h"

namespace quindra::engine {

class DrawIndex;

struct FillDraw {
  const Path* path = nullptr;  // owned by the movie's dictionary
  Color color;
  Transform toStage;
  // The outline of the shape layer the fill belongs to, where its fills share edges: the
  // layer's fills follow one another and are drawn as one (Canvas::fillRegions).
  const Path* outline = nullptr;
  bool operator==(const FillDraw& other) const {
    return path == other.path && color == other.color && toStage == other.toStage && outline == other.outline;
  }
};

struct TextDraw {
  TextRun run;
  Transform toStage;
  bool operator==(const TextDraw&) const = default;
};

struct DrawItem {
  // Which object drew it (its serial) and which part of it: matched across frames.
  std::uint64_t owner = 0;
  std::uint32_t part = 0;
  std::variant<FillDraw, TextDraw> draw;
  RectF bounds;  // stage pixels
};

// A text the frame shows, in words: a text field's value as shown, or a line of static text
// (whose glyphs are drawn as fills that say nothing themselves).
struct ShownText {
  std::uint64_t owner = 0;
  std::uint32_t part = 0;
  std::string text;  // UTF-8, never empty
  RectF bounds;      // stage pixels
};

// A text of a frame's list put in place of another, with what it replaced.
struct ReplacedText {
  std::size_t index = 0;  // into the frame's texts
  ShownText before;
};

struct DrawList {
  Color background;
  std::vector<DrawItem> items;
  std::vector<ShownText> texts;  // in painting order

  // Draws the items that meet clip (everything without one), after clearing to the background.
  // hidden, one flag per item as hiddenItems gives them for the canvas's device pixels, leaves
  // those out; without it they are worked out here, within the clip. index, made of this
  // list as it is, finds the items that meet the clip without a look at each.
  void render(Canvas& canvas, const std::optional<RectF>& clip, const std::vector<bool>* hidden = nullptr,
              const DrawIndex* index = nullptr) const;
};

// The area that must be repainted to turn before's items into after's, in stage pixels;
// empty when they show the same. The background is the caller's concern.
RectF changedArea(const DrawList& before, const DrawList& after);

// One object drawn again into a list of its own, put in place of what it drew before in the
// frame's list, item for item and text for text.
class DrawPatch {
public:
  // False, and the frame's list as it was, when redrawn does not line up with the items and
  // texts from firstItem and firstText (other counts, owners or parts). redrawn is left
  // with what was replaced.
  bool apply(DrawList& frame, DrawList& redrawn, std::size_t firstItem, std::size_t firstText);
  // What must be repainted for the items replaced so far, in stage pixels.
  RectF area() const;
  // The texts replaced so far, each with what the frame showed before the patch.
  const std::vector<ReplacedText>& replacedTexts() const { return m_replacedTexts; }
  // Whether a fill was replaced by other content: what the fills hide may have changed.
  bool replacedFills() const { return m_replacedFills; }
  // Whether an item was replaced by one of other bounds.
  bool movedItems() const { return m_movedItems; }
  // texts as they were before the patch, given the frame's texts now.
  std::vector<ShownText> textsBefore(const std::vector<ShownText>& texts) const;

private:
  RectF m_area;
  std::vector<ReplacedText> m_replacedTexts;
  bool m_replacedFills = false;
  bool m_movedItems = false;
};

}  // namespace quindra::engine
