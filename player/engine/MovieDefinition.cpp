/*
 * Turns the parsed tags of a movie into what the stage plays: the dictionary of characters, the
 * export names in both directions and the main timeline. The constructor does all of it in one
 * pass over the tags in file order, going into sprites as it meets them. Texts and edit fields
 * look up their font in the dictionary while they are built, so a font has to be defined ahead of
 * them. Some characters point into the movie's tags and static text points at the glyphs of font
 * characters, so neither may move or change afterwards.
 */
#include "player/engine/MovieDefinition.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "player/avm1/Utf16.h"
#include "player/engine/SwfGeometry.h"
#include "player/engine/TextField.h"
#include "player/swf/Reader.h"

namespace quindra::engine {

namespace {

// Played when the header asks for zero frames per second.
constexpr double kDefaultFrameRate = 12;
// A header value of 6144 means 6144 / 256 = 24 frames per second.
constexpr double kFrameRateOne = 256;  // 8.8 fixed point
constexpr std::uint16_t kFirstPrintableCode = 0x20;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F would be where char is signed.
std::string asciiLower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

// Format errors of the reader become LoadError with the same reason and offset; other exceptions
// pass through unchanged.
std::shared_ptr<const MovieDefinition> MovieDefinition::fromBytes(std::span<const std::uint8_t> file,
                                                                  std::string url) {
  try {
    return std::make_shared<const MovieDefinition>(swf::readMovie(file), file.size(), std::move(url));
  } catch (const swf::FormatError& error) {
    throw LoadError(error.reason(), error.offset());
  }
}

MovieDefinition::MovieDefinition(swf::Movie movie, std::size_t fileSize, std::string url)
    : m_movie(std::move(movie)), m_fileSize(fileSize), m_url(std::move(url)) {
  const swf::Rect& frame = m_movie.header.frameSize;
  m_stageRect = {frame.xMin / kTwipsPerPixel, frame.yMin / kTwipsPerPixel, frame.xMax / kTwipsPerPixel,
                 frame.yMax / kTwipsPerPixel};
  m_frameRate = m_movie.header.frameRate == 0 ? kDefaultFrameRate : m_movie.header.frameRate / kFrameRateOne;
  // Built from m_movie's tags, not the parameter's, which has been moved from: timelines keep
  // pointing into them.
  m_rootTimeline = buildTimeline(m_movie.tags);
  define(m_movie.tags, 0);
}

// Names differing in ASCII case share one entry, so after exports of "Ball" and then "BALL" both
// spellings find the first.
std::optional<std::uint16_t> MovieDefinition::exportedCharacter(std::string_view linkageName) const {
  const auto found = m_exportsByLowerName.find(asciiLower(linkageName));
  if (found == m_exportsByLowerName.end()) return std::nullopt;
  return found->second;
}

const std::string* MovieDefinition::linkageName(std::uint16_t id) const {
  const auto found = m_linkageNames.find(id);
  return found == m_linkageNames.end() ? nullptr : &found->second;
}

// The pointer stays good as long as the movie does: map nodes don't move and no entry is erased.
const Character* MovieDefinition::character(std::uint16_t id) const {
  const auto found = m_characters.find(id);
  return found == m_characters.end() ? nullptr : &found->second;
}

void MovieDefinition::define(const std::vector<swf::Tag>& tags, int spriteNesting) {
  for (const swf::Tag& tag : tags) {
    if (const auto* shape = std::get_if<swf::DefineShape>(&tag)) {
      ResolvedShape resolved = resolveShape(*shape);
      m_characters.try_emplace(shape->shapeId, ShapeCharacter{std::move(resolved.fills),
                                                              std::move(resolved.outlines), toRect(shape->bounds)});
    } else if (const auto* font = std::get_if<swf::DefineFont2>(&tag)) {
      // glyphs and codes run in parallel: the same index gives a glyph's outline and its character
      // code.
      FontCharacter prepared{font->name, font->bold, font->italic, {}, {}};
      for (const swf::Glyph& glyph : font->glyphs) {
        prepared.glyphs.push_back(resolveGlyph(glyph.shape));
        prepared.codes.push_back(glyph.code);
      }
      m_characters.try_emplace(font->fontId, std::move(prepared));
    } else if (const auto* text = std::get_if<swf::DefineText>(&tag)) {
      defineText(*text);
    } else if (const auto* button = std::get_if<swf::DefineButton2>(&tag)) {
      m_characters.try_emplace(button->buttonId, ButtonCharacter{button});
    } else if (const auto* field = std::get_if<swf::DefineEditText>(&tag)) {
      EditTextCharacter prepared{field, {}, false, false};
      if (field->fontId) {
        // get_if gives nullptr both for an id not defined so far and for a character that is no
        // font; the field then keeps an empty font name and plain style.
        if (const auto* named = std::get_if<FontCharacter>(character(*field->fontId))) {
          prepared.fontName = named->name;
          prepared.bold = named->bold;
          prepared.italic = named->italic;
        }
      } else if (field->fontClass) {
        prepared.fontName = *field->fontClass;
      }
      m_characters.try_emplace(field->characterId, std::move(prepared));
    } else if (const auto* exports = std::get_if<swf::ExportAssets>(&tag)) {
      for (const swf::ExportAssets::Asset& asset : exports->assets) {
        m_exportsByLowerName.try_emplace(asciiLower(asset.name), asset.characterId);
        m_linkageNames.try_emplace(asset.characterId, asset.name);
      }
    } else if (const auto* sprite = std::get_if<swf::DefineSprite>(&tag)) {
      // The sprite is entered before the definitions inside it, so it keeps its id if one of them
      // uses the same.
      m_characters.try_emplace(sprite->spriteId, SpriteCharacter{buildTimeline(sprite->tags)});
      // The reader caps the nesting; definitions inside a sprite belong to the one dictionary.
      define(sprite->tags, spriteNesting + 1);
    }
  }
}

// Lays the glyphs out with a pen. Font, height, colour and position carry over from record to
// record until one sets them anew. Beside the glyphs to draw, it gathers the text and bounds of
// each line.
void MovieDefinition::defineText(const swf::DefineText& text) {
  StaticTextCharacter prepared{toRect(text.bounds), {}, {}};
  const Transform textMatrix = toTransform(text.matrix);
  const FontCharacter* font = nullptr;
  double height = 0;
  Color color{0, 0, 0, 255};
  double x = 0;
  double y = 0;
  std::u16string line;
  RectF lineBounds;
  const auto endLine = [&] {
    if (!line.empty()) prepared.lines.push_back({avm1::toUtf8(line), lineBounds});
    line.clear();
    lineBounds = {};
  };
  for (const swf::TextRecord& record : text.records) {
    if (record.font) {
      font = std::get_if<FontCharacter>(character(record.font->fontId));
      height = record.font->height;
    }
    if (record.color) color = toColor(*record.color);
    if (record.xOffset) x = *record.xOffset;
    if (record.yOffset) {
      // A change of y ends the line, while a record repeating the current y, say to change colour,
      // continues it.
      if (*record.yOffset != y) endLine();
      y = *record.yOffset;
    }
    for (const swf::GlyphEntry& entry : record.glyphs) {
      if (font && entry.index < font->glyphs.size()) {
        const double scale = height / kGlyphEmUnits;
        const Transform placement = textMatrix * Transform::translation(x, y) * Transform::scaling(scale, scale);
        prepared.glyphs.push_back({&font->glyphs[entry.index], placement, color});
        // A glyph without a printable code is still drawn and still widens the line's bounds, but
        // adds no character to its text.
        if (entry.index < font->codes.size() && font->codes[entry.index] >= kFirstPrintableCode) {
          line += static_cast<char16_t>(font->codes[entry.index]);
        }
        lineBounds = lineBounds.united(placement.mapRect(font->glyphs[entry.index].bounds));
      }
      // The pen moves even when the glyph was skipped for want of a font or a valid index, so
      // later glyphs keep their places: from x 100, an advance of 200 leads to 300.
      x += entry.advance;
    }
  }
  // No change of y follows the last line, so it is closed here.
  endLine();
  m_characters.try_emplace(text.characterId, std::move(prepared));
}

}  // namespace quindra::engine
