/*
 * Shows a button's state by filling the container with fresh instances of the records that belong
 * to it, and remembers their indexes to tell whether another state would look the same. Hit
 * testing ignores those children: it works on the definition's hit records, so the hit area does
 * not depend on the look shown.
 */
#include "player/engine/Button.h"

#include <optional>

#include "player/engine/CharacterHitTest.h"
#include "player/engine/Instantiate.h"
#include "player/engine/SwfGeometry.h"

namespace quindra::engine {

Button::Button(StageContext& context, std::uint16_t characterId, int nesting, const ButtonCharacter& button,
               MovieHandle movie)
    : DisplayContainer(context, DisplayKind::Button, characterId, nesting), m_button(button), m_movie(std::move(movie)) {}

// setLook would do nothing here, as m_look already starts as Up, and the button would have no
// children.
void Button::onPlaced() { showLook(Look::Up); }

void Button::setLook(Look look) {
  if (look == m_look) return;
  // With a single record marked for both up and over, each state gives {0}, so the child is kept
  // rather than made anew.
  if (recordsOf(look) == m_shownRecords) {
    m_look = look;
    return;
  }
  showLook(look);
}

std::vector<std::size_t> Button::recordsOf(Look look) const {
  std::vector<std::size_t> indexes;
  const auto& records = definition().records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const swf::ButtonRecord& record = records[i];
    const bool shown = (look == Look::Up && record.stateUp) || (look == Look::Over && record.stateOver) ||
                       (look == Look::Down && record.stateDown);
    if (shown) indexes.push_back(i);
  }
  return indexes;
}

void Button::showLook(Look look) {
  m_look = look;
  m_shownRecords = recordsOf(look);
  removeAllChildren();
  for (const std::size_t index : m_shownRecords) {
    const swf::ButtonRecord& record = definition().records[index];
    const std::shared_ptr<DisplayObject> child = instantiate(context(), m_movie, record.characterId, nesting() + 1);
    if (!child) continue;
    child->setMatrix(toTransform(record.matrix));
    child->setColorTransform(ColorTransform::fromSwf(record.colorTransform));
    insertChild(record.depth, child);
  }
}

bool Button::hitTest(Point stagePoint) const {
  const Transform toStageHere = toStage();
  for (const swf::ButtonRecord& record : definition().records) {
    if (!record.stateHitTest) continue;
    // Takes the stage point back into the record's own space. A matrix without an inverse, such as
    // one scaled to zero, cannot be hit.
    const std::optional<Transform> inverse = (toStageHere * toTransform(record.matrix)).inverted();
    if (inverse && hitTestCharacter(*context().movie, record.characterId, inverse->apply(stagePoint),
                                    context().limits.maxNesting - nesting())) {
      return true;
    }
  }
  return false;
}

}  // namespace quindra::engine
