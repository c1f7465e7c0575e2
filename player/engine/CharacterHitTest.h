// Whether a point lies on a character as drawn: shapes by their fill paths, text by its
// bounds, buttons by their hit state, sprites by what their first frame places.
#pragma once

#include <cstdint>

#include "player/engine/CanvasNames.h"
#include "player/engine/MovieDefinition.h"

namespace quindra::engine {

// point is in the character's own twips; nesting bounds how deep buttons and sprites
// inside one another are followed.
bool hitTestCharacter(const MovieDefinition& movie, std::uint16_t characterId, Point point, int nesting);

}  // namespace quindra::engine
