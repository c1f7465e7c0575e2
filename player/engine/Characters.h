// The characters of a movie's dictionary, prepared for display: shapes with their fill
// paths resolved, fonts with glyph outlines, static text laid out in glyphs, and the
// buttons, text fields and sprites that are instantiated on placement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "player/engine/CanvasNames.h"
#include "player/engine/ShapeResolver.h"
#include "player/engine/Timeline.h"
#include "player/swf/Movie.h"

namespace quindra::engine {

struct ShapeCharacter {
  std::vector<FillPath> fills;
  std::vector<Path> outlines;  // per layer, as resolveShape gives them
  RectF bounds;  // twips, as the file states them
};

// Glyph outlines sit on an em square of kGlyphEmUnits units.
inline constexpr double kGlyphEmUnits = 1024;

struct FontCharacter {
  std::string name;
  bool bold = false;
  bool italic = false;
  std::vector<Path> glyphs;
  std::vector<std::uint16_t> codes;  // one per glyph
};

struct StaticTextCharacter {
  struct Glyph {
    const Path* outline = nullptr;  // owned by a FontCharacter of the same dictionary
    Transform placement;            // em units to the text's twips
    Color color;
  };
  // The characters of one line, from the fonts' code tables: a record that moves the pen
  // to another baseline starts a line.
  struct Line {
    std::string text;  // UTF-8
    RectF bounds;      // of its glyphs, the text's twips
  };
  RectF bounds;
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
};

struct ButtonCharacter {
  const swf::DefineButton2* definition = nullptr;
};

struct EditTextCharacter {
  const swf::DefineEditText* definition = nullptr;
  std::string fontName;  // of the font the field names; empty when it names none
  bool bold = false;
  bool italic = false;
};

struct SpriteCharacter {
  Timeline timeline;
};

using Character = std::variant<ShapeCharacter, FontCharacter, StaticTextCharacter, ButtonCharacter,
                               EditTextCharacter, SpriteCharacter>;

}  // namespace quindra::engine
