// Reading a whole SWF file into the data model.
#pragma once

#include <cstdint>
#include <span>

#include "player/swf/FormatError.h"
#include "player/swf/Movie.h"

namespace quindra::swf {

// Reads an "FWS" or "CWS" movie. Throws FormatError, whose offset counts into the
// inflated file (the header included), on any malformed or truncated input; what players
// read past is accepted and listed in the movie's warnings.
Movie readMovie(std::span<const std::uint8_t> file);

}  // namespace quindra::swf
