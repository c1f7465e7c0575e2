// A display object holding a display list of its own (movie clips and buttons): children
// keyed by script-visible depth, drawn from the lowest depth up.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "player/engine/DisplayObject.h"

namespace quindra::engine {

class DisplayContainer : public DisplayObject {
public:
  using Children = std::map<std::int32_t, std::shared_ptr<DisplayObject>>;
  using DisplayObject::DisplayObject;
  ~DisplayContainer() override;

  const Children& children() const { return m_children; }
  DisplayObject* childAt(std::int32_t depth) const;
  // The lowest child of that instance name (names match exactly, as in SWF 7).
  DisplayObject* childNamed(std::string_view name) const;
  // Puts child at depth, removing what was there; then the child's onPlaced runs.
  void insertChild(std::int32_t depth, const std::shared_ptr<DisplayObject>& child);
  // Takes the child at depth off the list; false when there was none.
  bool removeChild(std::int32_t depth);
  void removeAllChildren();

  // Its children's, each through its matrix.
  RectF localBounds() const override;
  void draw(DrawSink& sink, const Transform& toStage, const ColorTransform& colors) override;

protected:
  void markRemoved() override;

private:
  Children m_children;
};

}  // namespace quindra::engine
