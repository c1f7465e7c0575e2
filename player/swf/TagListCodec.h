// Tag lists: record headers, dispatch to each tag kind's body, and the nested tag
// lists of sprites. A list ends with End; reading stops there.
#pragma once

#include <vector>

#include "player/swf/ByteReader.h"
#include "player/swf/ByteWriter.h"
#include "player/swf/Movie.h"

namespace quindra::swf {

// Reads the movie's own tag list; what it reads past (a sprite's list that ends without
// its End, spare bytes after a sprite or font) goes to warnings.
std::vector<Tag> readTagList(ByteReader& in, std::vector<ReadWarning>& warnings);
void writeTagList(ByteWriter& out, const std::vector<Tag>& tags);

}  // namespace quindra::swf
