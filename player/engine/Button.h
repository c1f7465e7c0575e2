// A button instance (DefineButton2): shows the records of its up, over or down state and
// is hit where the records of its hit state are. The pointer tracking that moves it
// between states lives in ButtonTracker.
#pragma once

#include <cstddef>
#include <vector>

#include "player/engine/Characters.h"
#include "player/engine/DisplayContainer.h"

namespace quindra::engine {

class Button final : public DisplayContainer {
public:
  enum class Look : std::uint8_t { Up, Over, Down };

  Button(StageContext& context, std::uint16_t characterId, int nesting, const ButtonCharacter& button,
         MovieHandle movie);

  const swf::DefineButton2& definition() const { return *m_button.definition; }
  Look look() const { return m_look; }
  // Shows the records of that state; children stay as they are when the state shows the
  // same records as the one before (a button whose states all look alike).
  void setLook(Look look);
  bool hitTest(Point stagePoint) const;
  // A disabled button takes no pointer.
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }

  void onPlaced() override;

private:
  void showLook(Look look);

  std::vector<std::size_t> recordsOf(Look look) const;

  const ButtonCharacter& m_button;
  MovieHandle m_movie;  // whose characters its records show
  Look m_look = Look::Up;
  bool m_enabled = true;
  std::vector<std::size_t> m_shownRecords;  // indexes into the definition's records
};

}  // namespace quindra::engine
