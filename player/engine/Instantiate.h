// Makes the display objects of the stage: those of the movie's characters, and text fields
// made by scripts.
#pragma once

#include <cstdint>
#include <memory>

#include "player/engine/DisplayObject.h"

namespace quindra::engine {

class MovieClip;
class TextField;

// The character id of a clip that no character made (the main timeline, an empty clip).
inline constexpr std::uint16_t kNoCharacter = 0;

// An instance of the movie's character: nullptr, with a diagnostic, when the movie has no
// such character, the character is not placeable (a font), or the stage's limits on
// objects or nesting are reached. The clips and buttons made place their own children from
// the same movie.
std::shared_ptr<DisplayObject> instantiate(StageContext& context, const MovieHandle& movie, std::uint16_t characterId,
                                           int nesting);

// A text field made by a script over bounds (twips); nullptr, with a diagnostic, at the
// stage's limits.
std::shared_ptr<TextField> makeScriptTextField(StageContext& context, int nesting, const RectF& bounds);

// A clip of one empty frame (createEmptyMovieClip); nullptr, with a diagnostic, at the
// stage's limits.
std::shared_ptr<MovieClip> instantiateEmptyClip(StageContext& context, const MovieHandle& movie, int nesting);

}  // namespace quindra::engine
