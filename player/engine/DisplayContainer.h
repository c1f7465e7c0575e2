// A display object holding a display list of its own (movie clips and buttons): children
// keyed by script-visible depth, drawn from the lowest depth up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/engine/DisplayObject.h"

namespace quindra::engine {

// Where a removed clip waits for its onUnload: below every depth in use, as the original
// puts it.
inline constexpr std::int32_t unloadingDepth(std::int32_t depth) {
  constexpr std::int32_t kUnloadingBase = -32769;
  return kUnloadingBase - depth;
}

class DisplayContainer : public DisplayObject {
public:
  using Children = std::map<std::int32_t, std::shared_ptr<DisplayObject>>;
  using DisplayObject::DisplayObject;
  ~DisplayContainer() override;

  const Children& children() const { return m_children; }
  DisplayObject* childAt(std::int32_t depth) const;
  // The lowest child of that instance name: names match exactly, as in SWF 7 and later,
  // or without regard to ASCII case, as in earlier movies.
  DisplayObject* childNamed(std::string_view name, bool ignoringCase = false) const;
  // Puts child at depth, removing what was there; then the child's onPlaced runs.
  void insertChild(std::int32_t depth, const std::shared_ptr<DisplayObject>& child);
  // Takes the child at depth off the stage; false when there was none. A clip that waits
  // for its onUnload stays in the list, off the stage, at unloadingDepth(depth) until
  // detachChild.
  bool removeChild(std::int32_t depth);
  // Takes a child that left the stage off the list for good.
  void detachChild(const DisplayObject& child);
  // The child at `from` goes to `to`, and whatever stood at `to` to `from`; false when no
  // child stands at `from`.
  bool swapChildren(std::int32_t from, std::int32_t to);
  void removeAllChildren();

  // A shown child as the last update drew it, held compactly so that a search of a long
  // display list by area reads no child it passes over.
  struct DrawnChild {
    RectF bounds;  // stage pixels
    DisplayObject* object = nullptr;
    DisplayKind kind = DisplayKind::Shape;
    bool holdsButton = false;
  };
  // The children drawn at the last update (shown, no masks, on the stage), topmost first.
  // Only for a container with no mark of a change on it or inside it: what they drew then
  // is what they show. Gathered again only after the container was drawn whole or a child
  // drew over other bounds.
  std::span<const DrawnChild> drawnChildren() const;
  // What the drawn children cover together and whether one holds a button, as of the same
  // update as drawnChildren().
  struct DrawnCover {
    RectF bounds;
    bool holdsButton = false;
  };
  DrawnCover drawnCover() const;

  // The children marked changed, or holding a change, since the container was last drawn
  // whole or looked inside, lowest depth first; an update goes inside through them alone.
  // Taking them starts a new list; the span holds until the next take.
  std::span<DisplayObject* const> takeMarkedChildren();

  // Its children's, each through its matrix.
  RectF localBounds() const override;
  void draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) override;

protected:
  void markRemoved() override;

private:
  friend class DisplayObject;  // tells of a child's new name

  // Names hashed and compared with their ASCII case folded.
  struct FoldedNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct FoldedNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // Named children by their name's ASCII case folded, so that a name look-up on a long
  // display list needs no walk of it.
  using NameIndex = std::unordered_multimap<std::string, DisplayObject*, FoldedNameHash, FoldedNameEqual>;

  void forgetDrawnChildren() { m_drawnChildrenKept = false; }
  void unlistMark(DisplayObject& child);
  void indexName(DisplayObject& child);
  void unindexName(const DisplayObject& child);

  Children m_children;
  NameIndex m_names;
  mutable std::vector<DrawnChild> m_drawnChildren;
  mutable DrawnCover m_drawnCover;
  mutable bool m_drawnChildrenKept = false;
  std::vector<DisplayObject*> m_markedChildren;
  std::vector<DisplayObject*> m_takenMarks;
};

}  // namespace quindra::engine
